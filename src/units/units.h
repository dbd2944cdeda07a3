#pragma once

#include "model/settingsmodel.h"

#include <QString>
#include <array>
#include <optional>

namespace nibruler {

enum class Unit
{
    Inch,
    Millimetre
};

inline constexpr double kMillimetresPerInch = 25.4;

// Drawings, the printer and the screens' layout count in twips: 1440 to the inch, 20 to the point, and
// on screen 15 to the logical pixel (96 dpi; Qt scales for high-DPI screens).
inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kTwipsPerPoint = kTwipsPerInch / kPointsPerInch;
inline constexpr double kTwipsPerMillimetre = kTwipsPerInch / kMillimetresPerInch;
inline constexpr double kTwipsPerPixel = 15;

// A length in one unit given in another, in double precision.
double convertLength(double length, Unit from, Unit to);

// A length in the unit it is in given in inches: how dead spaces are stored and paper is printed.
double inches(double length, Unit unit);

// What the layout subtracts from the page length when counting line sets: 0.1 in, 2.5 mm.
float fitAllowance(Unit unit);

// The caption of the unit label after the paper boxes.
QString unitLabel(Unit unit);

// A value shown with the given decimals: Int(v * 10^decimals + 0.5) / 10^decimals, in double precision,
// as locale text without trailing zeros.
double roundedForDisplay(double value, int decimals);
QString displayText(double value, int decimals);

// A single cut to the given decimals, as locale text without trailing zeros. What is cut is the decimal
// the single stands for (its shortest text), so 0.7f shows 0.7 although its double is 0.69999999.
QString truncatedText(float value, int decimals);

// The length boxes of the layout screen that a unit switch converts, in the order it converts them.
enum class LengthBox
{
    SlopeLineSpacing,       // Text2
    PageHeight,             // Text3
    PageWidth,              // Text4
    NibWidth,               // Text7
    TopMargin,              // Text12
    LeftMargin,             // Text13
    LineLength,             // Text18
    TopDeadSpacePortrait,   // Text21
    LeftDeadSpacePortrait,  // Text22
    TopDeadSpaceLandscape,  // Text8
    LeftDeadSpaceLandscape, // Text6
};
inline constexpr int kLengthBoxCount = 11;

// The box's last accepted value in the settings model.
float &lastAccepted(SettingsModel &model, LengthBox box);
float lastAccepted(const SettingsModel &model, LengthBox box);

// How many decimals a length box shows in a unit.
int displayDecimals(LengthBox box, Unit unit);

// Switching units converts every last accepted length in place (the values, never the texts, so going
// back and forth does not drift) and gives the box texts, by LengthBox.
std::array<QString, kLengthBoxCount> convertLengths(SettingsModel &model, Unit to);

// A click of a unit option: the allowance of the new unit, and the lengths converted unless a settings
// file has just loaded them in that unit (SkipUnitConversion, which this clears). The box texts when the
// lengths were converted.
std::optional<std::array<QString, kLengthBoxCount>> switchUnit(SettingsModel &model, Unit to);

} // namespace nibruler
