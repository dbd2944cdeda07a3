// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settingsmodel.h"

#include <QString>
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

// How many decimals a length of the layout shows in a unit.
int displayDecimals(LayoutField length, Unit unit);

// Switching units converts every last accepted length in place (the values, never the texts, so going
// back and forth does not drift) and gives the lengths' texts; the fields that are no lengths stay empty.
LayoutTexts convertLengths(SettingsModel &model, Unit to);

// A click of a unit option: the allowance of the new unit, and the lengths converted unless a design
// file has just loaded them in that unit (SkipUnitConversion, which this clears). The lengths' texts when
// they were converted.
std::optional<LayoutTexts> switchUnit(SettingsModel &model, Unit to);

} // namespace nibruler
