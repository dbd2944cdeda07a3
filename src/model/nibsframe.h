// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/geometry.h"

namespace nibruler {

// The frame round the nib-count boxes of the line-set screen, in twips: each zone box not shown takes
// one row of 360 twips off it, an ascender row from its top.
struct NibsFrameGeometry
{
    double top = 0;
    double height = 0;
};

inline NibsFrameGeometry nibsFrameGeometry(ZoneCounts counts, double nibsFrameTop, double nibsFrameBaseHeight)
{
    constexpr double kRow = 360;
    return NibsFrameGeometry{nibsFrameTop + kRow * (3 - counts.ascenders),
                             nibsFrameBaseHeight + kRow * ((counts.ascenders - 1) + (counts.descenders - 1))};
}

} // namespace nibruler
