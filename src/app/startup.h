#pragma once

#include <QString>

class QApplication;

namespace nibruler {

// The one line said on standard error when no window can be opened.
QString noDisplayMessage();

// Creates the QApplication. Where no display can be reached, says so in one line on standard error
// and ends the process with status 1, instead of Qt's abort.
QApplication *createApplication(int &argc, char **argv);

} // namespace nibruler
