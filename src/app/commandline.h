#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace nibruler {

// What the command line asks for.
struct CommandLine
{
    enum class Mode
    {
        Window,
        Pdf,
        Print,
        Help,
        Version,
        Error
    };
    Mode mode = Mode::Window;
    QString pdfFile;
    QString design; // empty: the default design
    QString printerName;
    QString error;
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

// Why the arguments, as the system passed them, cannot be taken as text: a file name that is not valid in
// the system's encoding would be read as another name.
std::optional<QString> argumentEncodingError(const QList<QByteArray> &arguments);

QString commandLineHelp();

// Prints the sheet as the print button would, without a window: builds the screens hidden, lays the
// design out and prints it. Returns the exit status.
int runWithoutWindow(const CommandLine &commandLine);

} // namespace nibruler
