// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the guide lines of a sheet are styled: a dash pattern and a colour per kind of line, the midline,
// the pen-angle guides, the x-height tint and the scale bar. The defaults print the sheet as plain solid
// lines in the sheet's line colour, and a design that keeps them is saved as one without styles.

#include <QtGlobal>
#include <array>
#include <cstddef>

namespace nibruler {

// The kinds of line that carry a style of their own, in the order the design file holds them. The
// pen-angle guides are drawn in the inclined lines' style and colour, as they are at their width.
enum class LineKind
{
    Base,              // the base line of a line set
    Waist,             // the top of the x-height
    AscenderDescender, // every other horizontal line of a line set
    Midline,           // halfway between the base line and the waist line
    Inclined,          // the slanted lines, and the pen-angle guides
    Count
};

inline constexpr std::size_t kLineKindCount = static_cast<std::size_t>(LineKind::Count);

enum class LineDash
{
    Solid,
    Dashed, // 3 mm of ink, 2 mm of gap
    Dotted, // 0.5 mm of ink, 1 mm of gap
};

// A colour that stands for the sheet's line colour (a kind's colour) or for no tint at all.
inline constexpr qint32 kNoStyleColour = -1;

struct LineStyles
{
    bool midline = false;
    std::array<LineDash, kLineKindCount> dash{LineDash::Solid, LineDash::Solid, LineDash::Solid,
                                              LineDash::Solid, LineDash::Solid};
    // 0x00BBGGRR, or kNoStyleColour for the sheet's line colour.
    std::array<qint32, kLineKindCount> colour{kNoStyleColour, kNoStyleColour, kNoStyleColour, kNoStyleColour,
                                              kNoStyleColour};
    bool penAngleGuides = false;
    double penAngleDegrees = 45;    // 1 to 89, fractions allowed
    double penAngleSpacingNibs = 4; // nib widths between guides along the base line, 0.5 up
    bool scaleBar = false;
    qint32 xHeightTint = kNoStyleColour; // the band's colour, or none

    LineDash dashOf(LineKind kind) const { return dash[static_cast<std::size_t>(kind)]; }
    qint32 colourOf(LineKind kind) const { return colour[static_cast<std::size_t>(kind)]; }
    void setDash(LineKind kind, LineDash d) { dash[static_cast<std::size_t>(kind)] = d; }
    void setColour(LineKind kind, qint32 c) { colour[static_cast<std::size_t>(kind)] = c; }

    // Nothing styled: the sheet prints, and the design saves, as one without styles.
    bool isPlain() const { return *this == LineStyles{}; }

    friend bool operator==(const LineStyles &, const LineStyles &) = default;
};

// The pen angle and the guides' spacing the boxes accept.
inline constexpr double kLeastPenAngle = 1;
inline constexpr double kMostPenAngle = 89;
inline constexpr double kLeastPenAngleSpacing = 0.5;

// Lengths of the scale bar and the page it keeps clear, on the paper.
inline constexpr double kScaleBarClearanceMm = 12; // the page the count works with is this much shorter

} // namespace nibruler
