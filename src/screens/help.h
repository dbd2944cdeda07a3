// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace nibruler {

class Program;

// Where the help lives beside the program: its contents page, relative to the program's folder.
inline constexpr char kHelpContentsFromProgram[] = "../share/nibruler/help/index.html";

// The help's contents page for a program in the given folder: the folder, a "/" unless the folder
// already ends in one (trailing blanks aside), then the help's place relative to it. The folder's text
// is kept as it is, blanks and all.
QString helpFilePath(const QString &programFolder);

// The pages of the help that the screens open: the contents, and each screen's own topic.
enum class HelpTopic
{
    Contents,
    OpeningScreen,
    LineSetScreen,
    LayoutScreen,
    HandsScreen,
    PrinterPrompt,
    DeadSpaceTest,
    SheetView,
    LineStylesScreen,
};

// The page (and place on it) of a topic, relative to the help's folder.
QString helpTopicPage(HelpTopic topic);

// F1 on the screen opens the help at its topic.
void offerHelpKey(Program &program, QWidget &screen, HelpTopic topic);

} // namespace nibruler
