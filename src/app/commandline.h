// SPDX-License-Identifier: GPL-3.0-or-later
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
        Svg,
        Png,
        Help,
        Version,
        Error
    };
    Mode mode = Mode::Window;
    QString output;      // the PDF, SVG or PNG file; "-" puts the PDF on standard output
    QStringList designs; // in their order; none: the default design
    QString printerName;
    int dpi = 300; // of a PNG
    QString error;
};

// The exit statuses: done, a design that cannot be opened or a sheet that cannot be made, a command
// line that is not understood.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments as the system passed them, as text that keeps every byte of a name that is not valid in
// the system's encoding (see fileNameFromBytes()).
QStringList argumentsFromBytes(const QList<QByteArray> &arguments);
// Why the names the command line gives cannot be taken as given: a file to write, or a printer, whose
// name is not valid in the system's encoding would be written under another name.
std::optional<QString> argumentEncodingError(const CommandLine &commandLine);

QString commandLineHelp();

// Makes the sheets as the print button would, without a window or a widget: opens each design in a
// document of its own, on the default design of a fresh start, which lays it out; weighs every design,
// then prints each one's sheet in turn. Returns the exit status.
int runWithoutWindow(const CommandLine &commandLine);

} // namespace nibruler
