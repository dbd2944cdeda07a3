// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settingsmodel.h"

#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>
#include <utility>

namespace nibruler {

// The zones of a line set from top to bottom, in nib widths. A zone not in use has height 0.
struct ZoneHeights
{
    double ascender3 = 0;
    double ascender2 = 0;
    double ascender1 = 0;
    double xHeight = 0;
    double descender1 = 0;
    double descender2 = 0;
    double descender3 = 0;
    double space = 0;
};

ZoneHeights zoneHeights(const SettingsModel &model);

// How many ascender and descender zones the line set has, each 1 to 3.
struct ZoneCounts
{
    int ascenders = 2;
    int descenders = 3;
};

// Whether the optional zones are in use; the first ascender, x-height, first descender and space
// always are.
inline bool ascender2InUse(ZoneCounts counts)
{
    return counts.ascenders >= 2;
}
inline bool ascender3InUse(ZoneCounts counts)
{
    return counts.ascenders >= 3;
}
inline bool descender2InUse(ZoneCounts counts)
{
    return counts.descenders >= 2;
}
inline bool descender3InUse(ZoneCounts counts)
{
    return counts.descenders >= 3;
}

// The zones the counts leave out hold no height, and the pitch is summed afresh: what the line-set
// screen's drawing makes of the model before a sheet is printed, and what a sheet drawn without it must
// do to a copy of the model.
void zeroUnusedZones(SettingsModel &model, ZoneCounts counts);

// From the base line up to the top line, and from the base line down to the lowest descender line.
double upperHeight(const ZoneHeights &zones);
double lowerHeight(const ZoneHeights &zones);

// The pitch from one line set to the next: every zone and the space, added in double precision.
float lineSetNibs(const ZoneHeights &zones);

// The guide lines from top to bottom; each lies at a whole-zone boundary.
enum class GuideLine
{
    TopOfAscender3,
    TopOfAscender2,
    TopOfAscender1,
    XHeight,
    Base,
    BottomOfDescender1,
    BottomOfDescender2,
    BottomOfDescender3,
    BottomOfSpace,
};
inline constexpr int kGuideLineCount = 9;

// Position of each guide line below the base line in nib widths (negative is above), by GuideLine.
std::array<double, kGuideLineCount> guideLinePositions(const ZoneHeights &zones);

// The line-set screen draws one line set at a fixed scale, base line 4000 twips from the top.
inline constexpr double kScreenBaseLineY = 4000;
inline constexpr double kScreenScaleNormal = 120; // twips per nib width
inline constexpr double kScreenScaleTall = 90;    // for line sets of more than 28 nib widths
inline constexpr double kScreenScaleLimitNibs = 28;

double screenScale(float lineSetNibs);
inline double screenY(double positionNibs, double scale)
{
    return kScreenBaseLineY + positionNibs * scale;
}

// The screen drawing and the printout have always used different values of pi.
inline constexpr double kScreenPi = 3.14159;
inline constexpr double kPrintPi = 3.14159265898;

// How far an inclined line runs sideways per unit it rises, for an angle in degrees from the
// horizontal: tan((90 - angle) * pi / 180). With the approximate pi it stays finite even at 0 degrees.
double slopeFactor(double angleDegrees, double pi);

// Where the segment from `from` to `to` enters and leaves the rectangle grown by `margin` on every side,
// as fractions of its length from `from` (Liang and Barsky); with acrossOnly by the left and right edges
// alone. Nothing where it misses.
std::optional<std::pair<double, double>> segmentInside(QPointF from, QPointF to, const QRectF &area,
                                                       double margin = 0, bool acrossOnly = false);

} // namespace nibruler
