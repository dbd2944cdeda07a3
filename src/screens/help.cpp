// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/help.h"

#include "screens/controls.h"
#include "screens/program.h"

#include <QWidget>

namespace nibruler {

// Finds the help's contents page from the program's folder, gives each topic its page and ties F1
// on a screen to its topic through Program::showHelp.
QString helpFilePath(const QString &programFolder)
{
    qsizetype last = programFolder.size() - 1;
    // Blanks are skipped for the test alone: in "/opt/x/ " the slash is found at index 6, so none
    // is added. An empty or all-blank folder ends at -1 and gets the slash.
    while (last >= 0 && programFolder.at(last) == QLatin1Char(' '))
        --last;
    const bool endsInSeparator = last >= 0 && programFolder.at(last) == QLatin1Char('/');
    return programFolder + (endsInSeparator ? QString() : QStringLiteral("/")) +
           QLatin1String(kHelpContentsFromProgram);
}

QString helpTopicPage(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Contents:
        return QStringLiteral("index.html");
    case HelpTopic::OpeningScreen:
        return QStringLiteral("opening.html");
    case HelpTopic::LineSetScreen:
        return QStringLiteral("lineset.html");
    case HelpTopic::LayoutScreen:
        return QStringLiteral("layout.html");
    case HelpTopic::HandsScreen:
        return QStringLiteral("hands.html");
    case HelpTopic::PrinterPrompt:
        return QStringLiteral("printing.html#printer-prompt");
    case HelpTopic::DeadSpaceTest:
        return QStringLiteral("deadspace.html#test-pages");
    case HelpTopic::SheetView:
        return QStringLiteral("sheetview.html");
    case HelpTopic::LineStylesScreen:
        return QStringLiteral("linestyles.html");
    }
    // Serves values outside the enum. With no default case, compilers can warn of a topic left
    // out.
    return QStringLiteral("index.html");
}

void offerHelpKey(Program &program, QWidget &screen, HelpTopic topic)
{
    // The program is held by reference, so it must outlive the key's action.
    actOnKey(&screen, QKeySequence(Qt::Key_F1), [&program, topic] { program.showHelp(topic); });
}

} // namespace nibruler
