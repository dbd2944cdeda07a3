#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace nibruler {

// A saved design as the settings file holds it: one value per line, in a fixed order. Only the newest
// version is written; all three are read.
enum class SettingsFileVersion
{
    V100,
    V104,
    V110
};

inline const QString kSettingsHeader110 = QStringLiteral("nibruler110");
inline const QString kSettingsHeader104 = QStringLiteral("nibruler104");
inline const QString kSettingsHeader100 = QStringLiteral("nibruler");

struct SettingsFileData
{
    SettingsFileVersion version = SettingsFileVersion::V110;

    // Lines 2 to 13, as text: form1's Text1 to Text6, Text9, Text14, Text16, Text17, Text19, Text20.
    std::array<QString, 12> lineSetTexts;
    // Lines 14 to 19: form1's Option3, Option4, Option5, Option6, Option7, Option8.
    std::array<bool, 6> lineSetOptions{};
    qint32 backgroundColour = 0; // line 20
    qint32 textColour = 0;       // line 21
    QString copies;              // line 22, Form2.Text1
    // Lines 23 to 28 and 30 to 32: the accepted lengths in the file's unit, at full precision.
    float slopeLineSpacing = 0;
    float pageHeight = 0;
    float pageWidth = 0;
    float nibWidth = 0;
    float topMargin = 0;
    float leftMargin = 0;
    QString lineSetsWanted; // line 29, Form2.Text15
    float lineLength = 0;
    float topDeadSpacePortrait = 0;
    float leftDeadSpacePortrait = 0;
    // Lines 33 to 38: Form2's Option1 (inch), Option2, Option3 (portrait), Option4, Option9 ("No"),
    // Option10 ("Yes").
    std::array<bool, 6> layoutOptions{};
    std::array<int, 3> checks{}; // lines 39 to 41: Check1, Check2, Check3 as 0, 1 or 2
    // Versions 104 and 110.
    qint32 lineColour = 0; // line 42
    QString caption;       // line 43
    // Version 110.
    QString brand; // line 44
    QString size;  // line 45
    QString Text6; // line 46, landscape left dead space
    QString Text8; // line 47, landscape top dead space
};

// The file's bytes: Windows-1252 text, CR LF after every line.
QByteArray encodeSettingsFile(const SettingsFileData &data);

enum class SettingsFileProblem
{
    None,
    NotNibruler, // line 1 is none of the three headers
    Unreadable,  // the file cannot be read, is shorter than its version, or holds a value that does not
                 // convert or that its box's check would refuse
};

struct SettingsFileRead
{
    SettingsFileProblem problem = SettingsFileProblem::None;
    SettingsFileData data;
    QString detail; // what went wrong, for the command line
};

// Reads and checks every line the header's version defines before anything is used: a length or count
// must pass the check of the box it goes into. Lines may end in CR LF or LF alone; numbers and flags may
// have blanks around them; lines after the version's last are never read.
SettingsFileRead decodeSettingsFile(const QByteArray &bytes);
SettingsFileRead readSettingsFile(const QString &path);

// Writes the file atomically: a save that fails or is interrupted leaves any old file as it was.
// Returns the reason of a failure.
std::optional<QString> writeSettingsFile(const QString &path, const SettingsFileData &data);

// The number forms of the file: a blank before a number that is not negative and one after every number.
QString fileNumber(float value);
QString fileNumber(qint64 value);

// Windows-1252, the code page the files have always been written in.
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace nibruler
