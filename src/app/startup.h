// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;
class QCoreApplication;
class QLocale;
class QTranslator;

namespace nibruler {

class Program;

// The one line said on standard error when no window can be opened.
QString noDisplayMessage();

// Creates the QApplication. Where no display can be reached, says so in one line on standard error
// and ends the process with status 1, instead of Qt's abort.
QApplication *createApplication(int &argc, char **argv);

// Qt's own messages (its platform plugins' warnings and the like) are kept off standard error, where the
// program says only its own; critical and fatal ones still come through, and QT_LOGGING_RULES, when set,
// lets Qt say everything as it would.
void keepQtMessagesOffStandardError();

// Qt's own texts (the print, colour and file dialogs, the buttons of its dialogs) in the language of the
// locale, from Debian's Qt translations; the program's own texts stay as they are. The translator
// installed, owned by the application, or nothing when there is none for the language.
QTranslator *loadQtTranslations(QCoreApplication &application, const QLocale &locale);

// A design named on the command line: opened as "Open previously saved" opens it, then on to the
// line-set screen as Continue goes. A file that cannot be read shows its message (13 or 14), and the
// opening screen stays.
void openDesignFromOutside(Program &program, const QString &path);

} // namespace nibruler
