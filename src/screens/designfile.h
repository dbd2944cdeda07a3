// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saving and opening the program's design, with and without the file dialogs, and the screens painted
// in an opened design's colours.

#include <QString>
#include <optional>

namespace nibruler {

class Program;

// Writes the design to its file; the reason when it could not be written.
std::optional<QString> saveDesignFile(Program &program, const QString &path);

// Reads a design file into the program's document, or shows why it cannot (messages 13 and 14) and
// changes nothing; the screens take the design's colours. True when the design was opened.
bool openDesignFile(Program &program, const QString &path);

// The open and save commands: the file dialog, then the file. Open without a file named says so
// (message 12); a save that fails says why. True when the design was saved.
void chooseAndOpenDesign(Program &program);
bool chooseAndSaveDesign(Program &program);

} // namespace nibruler
