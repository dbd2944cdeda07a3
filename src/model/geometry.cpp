// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace nibruler {

// Does the arithmetic of a line set in nib widths, and clips a segment to a rectangle. zoneHeights
// copies the model's heights into one struct, and the sums and guide-line positions are computed
// from that struct alone. zeroUnusedZones is the one function here that writes to the model.
// Positions count downwards from the base line, and screenScale and slopeFactor supply the factors
// for drawing them.
ZoneHeights zoneHeights(const SettingsModel &model)
{
    return ZoneHeights{model.Ascender3Nibs,  model.Ascender2Nibs,  model.Ascender1Nibs,  model.XHeightNibs,
                       model.Descender1Nibs, model.Descender2Nibs, model.Descender3Nibs, model.SpaceNibs};
}

void zeroUnusedZones(SettingsModel &model, ZoneCounts counts)
{
    if (!ascender2InUse(counts))
        model.Ascender2Nibs = 0;
    if (!ascender3InUse(counts))
        model.Ascender3Nibs = 0;
    if (!descender2InUse(counts))
        model.Descender2Nibs = 0;
    if (!descender3InUse(counts))
        model.Descender3Nibs = 0;
    // Has to come after the zones are cleared, since the sum reads them back from the model.
    model.LineSetNibs = lineSetNibs(zoneHeights(model));
}

double upperHeight(const ZoneHeights &zones)
{
    return zones.ascender2 + zones.ascender3 + zones.ascender1 + zones.xHeight;
}

double lowerHeight(const ZoneHeights &zones)
{
    return zones.descender2 + zones.descender1 + zones.descender3;
}

float lineSetNibs(const ZoneHeights &zones)
{
    const double sum = zones.ascender1 + zones.ascender2 + zones.xHeight + zones.descender1 +
                       zones.descender2 + zones.descender3 + zones.ascender3 + zones.space;
    // Rounded to single once, after the whole sum, so the steps between do not add rounding of
    // their own.
    return static_cast<float>(sum);
}

std::array<double, kGuideLineCount> guideLinePositions(const ZoneHeights &zones)
{
    // Heights above the base line are subtracted: x-height 5 and ascenders 3 and 2 give -5, -8 and
    // -10. A zone of height 0 puts its line on top of its neighbour.
    const double xLine = -zones.xHeight;
    const double ascender1Top = xLine - zones.ascender1;
    const double ascender2Top = ascender1Top - zones.ascender2;
    const double ascender3Top = ascender2Top - zones.ascender3;
    const double descender1Bottom = zones.descender1;
    const double descender2Bottom = descender1Bottom + zones.descender2;
    const double descender3Bottom = descender2Bottom + zones.descender3;
    return {ascender3Top,
            ascender2Top,
            ascender1Top,
            xLine,
            0.0,
            descender1Bottom,
            descender2Bottom,
            descender3Bottom,
            descender3Bottom + zones.space};
}

double screenScale(float lineSetNibs)
{
    // Exactly 28 nib widths still get the normal scale.
    return lineSetNibs > kScreenScaleLimitNibs ? kScreenScaleTall : kScreenScaleNormal;
}

double slopeFactor(double angleDegrees, double pi)
{
    // An upright line at 90 degrees gives about 0, and 45 degrees gives about 1.
    return std::tan((90.0 - angleDegrees) * pi / 180.0);
}

std::optional<std::pair<double, double>> segmentInside(QPointF from, QPointF to, const QRectF &area,
                                                       double margin, bool acrossOnly)
{
    const QPointF d = to - from;
    // The whole segment counts as inside at first, and each edge can only narrow that span.
    double enter = 0;
    double leave = 1;
    // Each edge cuts the segment's parameter.
    const auto edge = [&enter, &leave](double p, double q) {
        // The segment runs parallel to this edge, so it lies wholly on one side and there is
        // nothing to divide by.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        // A negative p means the segment crosses this edge inwards, which can only move the entry
        // later; a positive one moves the exit earlier.
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return true;
    };
    // From x = -10 to 30 across an area from 0 to 20 without margin, the left edge gives 10/40 =
    // 0.25 and the right edge 30/40 = 0.75.
    if (!edge(-d.x(), from.x() - (area.left() - margin)) || !edge(d.x(), area.right() + margin - from.x()))
        return std::nullopt;
    if (!acrossOnly &&
        (!edge(-d.y(), from.y() - (area.top() - margin)) || !edge(d.y(), area.bottom() + margin - from.y())))
        return std::nullopt;
    // Entry after exit means a miss; equal values are a mere touch and are still returned.
    if (enter > leave)
        return std::nullopt;
    return std::pair{enter, leave};
}

} // namespace nibruler
