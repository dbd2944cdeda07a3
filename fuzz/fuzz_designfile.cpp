// SPDX-License-Identifier: GPL-3.0-or-later
// A design file of any bytes opened into the screens, offscreen, of a program fresh from start-up
// under en_US, de_DE or ar_EG: a file that is refused shows one message (13 or 14) and changes nothing; a
// file that opens leaves the model finite, and what the program then saves opens again.
#include "fuzzsupport.h"
#include "model/messagesink.h"
#include "platform/dialogs.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/designformat.h"
#include "storage/preferences.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace nibruler;
using nibruler::fuzz::require;

namespace {

// Everything an opened file may change, as text.
QStringList design(Program &program)
{
    form1 &a = program.lineSetScreen();
    Form2 &b = program.layoutScreen();
    QStringList all;
    for (const QString &text : a.lineSetTexts().values)
        all << text;
    for (const QString &text : b.layoutTexts().values)
        all << text;
    all << QString::number(a.zoneCounts().ascenders) << QString::number(a.zoneCounts().descenders);
    for (int i = 0; i < int(LayoutOption::Count); ++i)
        all << QString::number(b.isChosen(LayoutOption(i)));
    for (PrintCheck check : {PrintCheck::Ladder, PrintCheck::X, PrintCheck::InclinedLines})
        all << QString::number(b.checkState(check));
    all << QString::number(program.screenColours().background)
        << QString::number(program.screenColours().text) << QString::number(b.lineColour()) << b.nibBrand()
        << b.nibSize();
    const SettingsModel &model = program.model;
    for (float value :
         {model.PrevSlopeLineSpacing, model.PrevPageHeight, model.PrevPageWidth, model.PrevNibWidth,
          model.PrevTopMargin, model.PrevLeftMargin, model.PrevLineLength, model.PrevTopDeadSpacePortrait,
          model.PrevLeftDeadSpacePortrait, model.PrevTopDeadSpaceLandscape, model.PrevLeftDeadSpaceLandscape})
        all << QString::number(double(value), 'g', 9);
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::ensureApplication();
    // A locale with ".", one with "," and one with digits of its own, chosen by the input so that a replay
    // runs it the same way.
    static const char *const locales[] = {"en_US", "de_DE", "ar_EG"};
    QLocale::setDefault(QLocale(QString::fromLatin1(locales[size % 3])));
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.nbr"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written");
        file.write(fuzz::bytesOf(data, size));
    }
    QFile::remove(folder.filePath(QStringLiteral("nibruler.ini")));

    RecordingMessageSink messages;
    SettingsPreferences preferences(folder.filePath(QStringLiteral("nibruler.ini")));
    ScriptedDialogs dialogs;
    Program program(messages, preferences, &dialogs);
    program.exitProgram = [](int) {
    };
    program.start();
    program.lineSetScreen();
    const QStringList before = design(program);
    messages.takeMessages();

    const bool opened = program.OpenSettingsFile(path);
    const DesignFileProblem problem = readDesignFile(path).problem;
    require(opened == (problem == DesignFileProblem::None), "a file opens exactly when the reader takes it");
    if (!opened) {
        const QList<Message> shown = messages.takeMessages();
        const int expected = problem == DesignFileProblem::NotNibruler ? 13 : 14;
        require(shown.size() == 1 && shown.constFirst().number == expected,
                "a refused file shows its message");
        require(design(program) == before, "a refused file changes nothing");
        return 0;
    }
    require(fuzz::finite(program.model), "an opened design leaves the model finite");

    const QString saved = folder.filePath(QStringLiteral("saved.nbr"));
    require(!program.SaveSettingsFile(saved), "an opened design can be saved");
    require(readDesignFile(saved).problem == DesignFileProblem::None, "what the program saves opens again");
    return 0;
}
