#pragma once

#include "model/localenumbers.h"
#include "model/messagesink.h"
#include "platform/dialogs.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

// A program on preferences of its own in a temporary folder (with the given values stored first), its
// messages recorded, its dialogs answered by the test, its exit only noted, and the decimal separator
// of the test's locale.
struct ProgramFixture
{
    explicit ProgramFixture(const QMap<QString, QString> &stored = {})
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
    nibruler::Program program{messages, preferences, &dialogs};
    QList<int> exitCodes;
};
