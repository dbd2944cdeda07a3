// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A design between the screens and its settings file: the screens turned into the file's data and back,
// saving and opening with and without the file dialogs.

#include "storage/settingsfile.h"

#include <QString>
#include <optional>

namespace nibruler {

class Program;

// What the line-set, layout and opening screens hold now, as a settings file stores it. Lengths are the
// values the layout rules last accepted; a margin below the dead space beside it (in the orientation
// chosen, as the file holds that dead space) is written as that dead space, which opening then accepts.
SettingsFileData designFromScreens(Program &program);

// Puts a design into the screens as the user would choose it, each option's own handling running, and
// then draws the line set and lays the page out once. From now on a PDF is made on the design's paper.
void designToScreens(Program &program, const SettingsFileData &data);

// Writes the design to a settings file; the reason when it could not be written. An old file of that
// name is replaced only by a complete new one.
std::optional<QString> saveDesignFile(Program &program, const QString &path);

// Reads a settings file into the screens, or shows why it cannot (messages 13 and 14) and changes
// nothing. True when the design was opened.
bool openDesignFile(Program &program, const QString &path);

// The open and save commands: the file dialog, then the file. Open without a file named says so
// (message 12); a save that fails says why. True when the design was saved.
void chooseAndOpenDesign(Program &program);
bool chooseAndSaveDesign(Program &program);

// A settings file's name as the user typed it, with ".nbr" added when it has no extension.
QString withSettingsSuffix(const QString &fileName);

} // namespace nibruler
