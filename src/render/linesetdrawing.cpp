// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/linesetdrawing.h"

#include "model/geometry.h"
#include "render/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace nibruler {

namespace {

constexpr double kLadderX = 200;
constexpr double kLineStartX = 380;
constexpr double kLineEndX = 6000;
constexpr double kFontSizeX = 18;
// The inclined lines start this far right of the guide lines' start.
constexpr double kInclinedOffsets[] = {300, 1000, 1700, 2400};

// The part of the segment inside the rectangle (Liang-Barsky), or nothing when none of it is, or when
// an end point is not finite.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF from, QPointF to, const QRectF &area)
{
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y()))
        return std::nullopt;
    const auto inside = segmentInside(from, to, area);
    if (!inside)
        return std::nullopt;
    const QPointF d = to - from;
    return std::pair{from + inside->first * d, from + inside->second * d};
}

// Keeps references only, so the surface and the input must outlive it.
class LineSetPainter
{
public:
    LineSetPainter(Surface &surface, const LineSetDrawingInput &input) : m_surface(surface), m_input(input) {}

    void line(QPointF from, QPointF to)
    {
        if (const auto part = clipped(from, to, m_input.area))
            m_surface.Line(part->first, part->second, m_input.textColour);
    }

    // A guide line and its leader to the edge of the zone's box.
    void guideLine(double y, double boxEdgeY)
    {
        line(QPointF(kLineStartX, y), QPointF(kLineEndX, y));
        line(QPointF(kLineEndX, y), QPointF(m_input.leaders.x, boxEdgeY));
    }

    // The squares of the ladder alternate between two columns, one nib width each. Only those inside
    // the surface are drawn: a tall line set has hundreds of thousands.
    void ladder(double top, double scale, float squares)
    {
        // Written as a negation so that a NaN count is turned away too.
        if (!(squares > 0) || !std::isfinite(top))
            return;
        // A part square counts as a whole one: 12.5 squares give 13.
        const double count = std::ceil(double(squares)); // i = 0, 1, ... while i < squares
        const double firstVisible = std::floor((m_input.area.top() - top) / scale);
        const double pastLastVisible = std::ceil((m_input.area.bottom() - top) / scale);
        // Clamping before the cast makes the loop empty for a ladder wholly above or below the
        // area. With top -250, scale 100, 20 squares and an area from 0 to 1000, squares 2 to 12
        // are drawn.
        const auto first = static_cast<qint64>(std::clamp(firstVisible, 0.0, count));
        const auto last = static_cast<qint64>(std::clamp(pastLastVisible, 0.0, count));
        m_surface.DrawWidth = 1;
        for (qint64 i = first; i < last; ++i) {
            // The column follows the index from the ladder's top, so skipping hidden squares does
            // not swap the columns.
            const double left = i % 2 == 0 ? kLadderX : kLadderX + scale;
            const double y = top + double(i) * scale;
            m_surface.LineBox(QPointF(left, y), QPointF(left + scale, y + scale), m_input.textColour);
        }
    }

    void printX(double x, double y)
    {
        // Text far off the surface is not printed at all; a little above its top still shows.
        const QRectF reach = m_input.area.adjusted(-kFontSizeX * 40, -kFontSizeX * 40, 0, 0);
        if (!reach.contains(QPointF(x, y)))
            return;
        m_surface.CurrentX = x;
        m_surface.CurrentY = y;
        m_surface.FontSize = kFontSizeX;
        m_surface.ForeColor = m_input.textColour;
        m_surface.Print(QStringLiteral("X"));
    }

private:
    Surface &m_surface;
    const LineSetDrawingInput &m_input;
};

} // namespace

LineSetDrawingResult drawLineSet(Surface &surface, const LineSetDrawingInput &input)
{
    LineSetPainter painter(surface, input);
    LineSetDrawingResult result;
    ZoneHeights zones = input.zones;
    const LeaderTargets &leaders = input.leaders;

    surface.Cls();
    surface.AutoRedraw = true;
    const double scale = screenScale(input.lineSetNibs);

    // The ladder uses the heights as read, before the zones not in use are zeroed.
    const double ladderTop = kScreenBaseLineY - scale * upperHeight(zones);
    painter.ladder(ladderTop, scale, input.lineSetNibs - static_cast<float>(zones.space));

    // Set after the ladder, which changes the width to 1.
    surface.DrawWidth = input.baseLineWidth;
    painter.line(QPointF(kLineStartX, kScreenBaseLineY), QPointF(kLineEndX, kScreenBaseLineY));
    surface.DrawWidth = input.otherLineWidth;
    // The base line's leader has the other lines' width, so the two are drawn separately and not
    // by guideLine().
    painter.line(QPointF(kLineEndX, kScreenBaseLineY), QPointF(leaders.x, leaders.text3Bottom));

    // y grows downwards, so zones above the base line are subtracted.
    double y = kScreenBaseLineY - scale * zones.xHeight;
    painter.guideLine(y, leaders.text3Top);
    // Centres the X in the x-height: 180 twips is half of its 18 points. At scale 100 and an
    // x-height of 5 it is placed 250 + 180 = 430 above the base line.
    painter.printX(kLineStartX + scale / 2, y + scale * zones.xHeight / 2 - 180);

    y -= scale * zones.ascender1;
    painter.guideLine(y, leaders.text2Top);
    if (ascender2InUse(input.counts)) {
        y -= scale * zones.ascender2;
        painter.guideLine(y, leaders.text1Top);
    } else {
        zones.ascender2 = 0;
        result.ascender2Zeroed = true;
    }
    if (ascender3InUse(input.counts)) {
        y -= scale * zones.ascender3;
        painter.guideLine(y, leaders.text16Top);
    } else {
        zones.ascender3 = 0;
        result.ascender3Zeroed = true;
    }

    // Starts again from the base line, now adding heights downwards.
    y = kScreenBaseLineY + scale * zones.descender1;
    painter.guideLine(y, leaders.text4Bottom);
    if (descender2InUse(input.counts)) {
        y += scale * zones.descender2;
        painter.guideLine(y, leaders.text5Bottom);
    } else {
        zones.descender2 = 0;
        result.descender2Zeroed = true;
    }
    if (descender3InUse(input.counts)) {
        y += scale * zones.descender3;
        painter.guideLine(y, leaders.text6Bottom);
    } else {
        zones.descender3 = 0;
        result.descender3Zeroed = true;
    }

    y += scale * zones.space;
    painter.guideLine(y, leaders.text17Bottom);
    // y is already at the bottom of the space, so half its height is taken back.
    result.spaceMiddleY = y - scale * zones.space / 2;

    // Measured after the zeroing, so the inclined lines span only the zones in use, unlike the
    // ladder.
    const double upper = upperHeight(zones);
    const double lower = lowerHeight(zones);
    surface.DrawWidth = input.inclinedLineWidth;
    const double slope = slopeFactor(input.angleDegrees, kScreenPi);
    for (const double offset : kInclinedOffsets) {
        const double x = kLineStartX + offset;
        // The offset fixes the lower end; the upper end moves sideways by the full height times
        // the slope.
        painter.line(QPointF(x, kScreenBaseLineY + scale * lower),
                     QPointF(x + scale * (upper + lower) * slope, kScreenBaseLineY - scale * upper));
    }

    result.zones = zones;
    return result;
}

} // namespace nibruler
