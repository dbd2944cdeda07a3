// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A design's file: saved from the document and opened into it.

#include <QString>
#include <optional>

namespace nibruler {

class DesignDocument;

// Writes the design to its file; the reason when it could not be written. An old file of that name is
// replaced only by a complete new one. The design saved is from now on the unchanged one.
std::optional<QString> saveDesignFile(DesignDocument &document, const QString &path);

// Reads a design file, or the design of the first sheet of a PDF the program made, into the document,
// or shows why it cannot (messages 13 and 14, with what is wrong on a line of its own; a PDF without a
// design says so) and changes nothing. True when the design was opened; it is then the unchanged one.
bool openDesignFile(DesignDocument &document, const QString &path);

// A design file's name as the user typed it, with ".nbr" added when it has no extension.
QString withDesignSuffix(const QString &fileName);

} // namespace nibruler
