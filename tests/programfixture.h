// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/localenumbers.h"
#include "model/messagesink.h"
#include "platform/dialogs.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A program on preferences of its own in a temporary folder (with the given values stored first), its
// messages recorded (or shown to the sink given), its dialogs answered by the test, its exit only
// noted, and the decimal separator of the test's locale.
struct ProgramFixture
{
    explicit ProgramFixture(const QMap<QString, QString> &stored = {}, nibruler::MessageSink *sink = nullptr)
        : program(sink ? *sink : messages, preferences, &dialogs)
    {
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            preferences.write(it.key(), it.value());
        program.exitProgram = [this](int code) {
            exitCodes.append(code);
        };
        program.model.DecimalSeparator = nibruler::userDecimalSeparator();
    }

    // The catalogue numbers of the messages shown so far (0 for the number checks' own).
    QList<int> numbers() const
    {
        QList<int> result;
        for (const nibruler::Message &message : messages.messages())
            result.append(message.number);
        return result;
    }

    // A screen shown and on the screen, as the user sees it.
    template <typename Window> static Window &shown(Window &window)
    {
        if (!window.isVisible()) {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("%s was not exposed", qPrintable(window.objectName()));
        }
        return window;
    }

    QTemporaryDir folder;
    nibruler::SettingsPreferences preferences{folder.filePath(QStringLiteral("nibruler.ini"))};
    nibruler::RecordingMessageSink messages;
    nibruler::ScriptedDialogs dialogs;
    nibruler::Program program;
    QList<int> exitCodes;
};

// A screen's control by its object name, as the screen names it ("Text3", "Check1", "Picture2").
// Tests reach controls this way, not through the screens' members; a missing control ends the test run.
template <typename Control = QWidget> Control *control(const QWidget &screen, const char *name)
{
    Control *found = screen.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(screen.objectName()), name);
    return found;
}

// One of a control array by its index: control<QLabel>(screen, "Label", 11) is "Label11".
template <typename Control = QWidget> Control *control(const QWidget &screen, const char *name, int index)
{
    const QByteArray indexed = QByteArray(name) + QByteArray::number(index);
    return control<Control>(screen, indexed.constData());
}

// Types the text into the box and moves the focus on, as the user leaving it does.
inline void typeAndLeave(QLineEdit *box, const QString &text, QWidget *next)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus(Qt::TabFocusReason);
}

// The locales whose numbers the program must read and write: a point, a comma, a comma with a blank
// for thousands, and the Arabic, Persian and Marathi digits and separators.
inline const QStringList kLocales{"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR", "mr_IN"};

// The command line's surroundings: a home of its own and no display.
inline QProcessEnvironment commandLineEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", QDir(home).filePath(".config"));
    environment.remove("DISPLAY");
    return environment;
}

// The program on the command line: its exit status and what it said.
struct Run
{
    int exitCode = -1;
    QByteArray errors;
};

// The program (the one under test unless another command that starts it is given) with a home of its
// own: its exit status and its standard error, or with a terminal under script(1), what the terminal
// showed.
inline Run runProgram(const QString &home, const QStringList &arguments, const QString &command = {})
{
    QProcess process;
    process.setProcessEnvironment(commandLineEnvironment(home));
#ifdef NIBRULER_PROGRAM
    process.start(command.isEmpty() ? QStringLiteral(NIBRULER_PROGRAM) : command, arguments);
#else
    process.start(command, arguments);
#endif
    if (!process.waitForFinished(120000))
        return {};
    return Run{process.exitCode(), process.readAllStandardError() + process.readAllStandardOutput()};
}
