// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fields.h"
#include "model/linestyles.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace nibruler {

// A saved design as the design file holds it: one value per line, in a fixed order. Only the two newest
// versions are written (110 where the line styles are plain, 120 otherwise); all four are read.
enum class DesignFileVersion
{
    V100,
    V104,
    V110,
    V120, // with line styles
};

inline const QString kDesignHeader120 = QStringLiteral("nibruler120");
inline const QString kDesignHeader110 = QStringLiteral("nibruler110");
inline const QString kDesignHeader104 = QStringLiteral("nibruler104");
inline const QString kDesignHeader100 = QStringLiteral("nibruler");

// The line-set screen's boxes in the order the file holds them.
inline constexpr std::array<LineSetField, kFieldCount<LineSetField>> kLineSetFileOrder{
    LineSetField::SecondAscender, LineSetField::FirstAscender,   LineSetField::XHeight,
    LineSetField::FirstDescender, LineSetField::SecondDescender, LineSetField::ThirdDescender,
    LineSetField::SlopeAngle,     LineSetField::BaseLineWidth,   LineSetField::ThirdAscender,
    LineSetField::Space,          LineSetField::OtherLineWidth,  LineSetField::InclinedLineWidth};
static_assert(everyFieldOnce(kLineSetFileOrder));

struct DesignFileData
{
    DesignFileVersion version = DesignFileVersion::V110;

    // Lines 2 to 13, as text, in the order of kLineSetFileOrder.
    LineSetTexts lineSetTexts;
    // Lines 14 to 19: which zone-count options are chosen.
    FieldArray<LineSetOption, bool> lineSetOptions;
    qint32 backgroundColour = 0; // line 20
    qint32 textColour = 0;       // line 21
    QString copies;              // line 22
    // Lines 23 to 28 and 30 to 32: the accepted lengths in the file's unit, at full precision.
    float slopeLineSpacing = 0;
    float pageHeight = 0;
    float pageWidth = 0;
    float nibWidth = 0;
    float topMargin = 0;
    float leftMargin = 0;
    QString lineSetsWanted; // line 29
    float lineLength = 0;
    float topDeadSpacePortrait = 0;
    float leftDeadSpacePortrait = 0;
    // Lines 33 to 38: which layout options are chosen.
    FieldArray<LayoutOption, bool> layoutOptions;
    // Lines 39 to 41: the check boxes as 0, 1 or 2 (partly ticked).
    FieldArray<PrintCheck, int> checks;
    // Versions 104 and 110.
    qint32 lineColour = 0; // line 42
    QString caption;       // line 43
    // Version 110.
    QString brand;                  // line 44
    QString size;                   // line 45
    QString leftDeadSpaceLandscape; // line 46
    QString topDeadSpaceLandscape;  // line 47
    // Version 120: lines 48 to 63. Plain styles are written as version 110, byte for byte as before.
    LineStyles lineStyles;
};

// The file's bytes, CR LF after every line: Windows-1252, as older versions wrote and read them, when
// every text fits in it (unless those bytes would read as UTF-8, as "Ã©" does); otherwise UTF-8, with no
// byte-order mark. Nothing is replaced by "?".
QByteArray encodeDesignFile(const DesignFileData &data);

enum class DesignFileProblem
{
    None,
    NotNibruler, // line 1 is none of the four headers
    Unreadable,  // the file cannot be read, is shorter than its version, or holds a value that does not
                 // convert or that its box's check would refuse
    NoPdfDesign, // a PDF that holds no design of ours
};

struct DesignFileRead
{
    DesignFileProblem problem = DesignFileProblem::None;
    DesignFileData data;
    QString detail; // what went wrong, for the command line
};

// Reads and checks every line the header's version defines before anything is used: a length or count
// must pass the check of the box it goes into. Lines may end in CR LF, CR or LF alone; numbers and flags
// may have blanks around them, which the texts read are without; lines after the version's last are never
// read. A refused file's detail names the line and quotes what it holds. A file that is valid UTF-8 with
// at least one character of more than one byte, or that starts with a UTF-8 byte-order mark, is read as
// UTF-8, any other as Windows-1252, whatever its version.
DesignFileRead decodeDesignFile(const QByteArray &bytes);
DesignFileRead readDesignFile(const QString &path);

// Writes the file atomically: a save that fails or is interrupted leaves any old file as it was.
// Returns the reason of a failure.
std::optional<QString> writeDesignFile(const QString &path, const DesignFileData &data);

// The number forms of the file: a blank before a number that is not negative and one after every number.
QString fileNumber(float value);
QString fileNumber(qint64 value);

// Windows-1252, the code page the files have always been written in; nothing when the text does not fit.
std::optional<QByteArray> toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace nibruler
