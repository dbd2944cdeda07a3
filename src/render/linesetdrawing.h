// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/geometry.h"

#include <QColor>
#include <QRectF>

namespace nibruler {

class Surface;

// Where the leader lines of the line-set drawing end: the left edge of the frame round the nib-count
// boxes, and the edge of each zone's box, in twips on the line-set screen as they are at drawing time.
struct LeaderTargets
{
    double x = 0;            // left edge of Frame4
    double text16Top = 0;    // third ascender box
    double text1Top = 0;     // second ascender box
    double text2Top = 0;     // first ascender box
    double text3Top = 0;     // x-height box, for the x-height line
    double text3Bottom = 0;  // x-height box, for the base line
    double text4Bottom = 0;  // first descender box
    double text5Bottom = 0;  // second descender box
    double text6Bottom = 0;  // third descender box
    double text17Bottom = 0; // space box
};

struct LineSetDrawingInput
{
    ZoneHeights zones; // as ReadSettings read them, before the zones not in use are zeroed
    float lineSetNibs = 0;
    ZoneCounts counts;
    int baseLineWidth = 1;     // pixels
    int otherLineWidth = 1;    // other horizontal lines and the leaders
    int inclinedLineWidth = 1; // inclined lines
    double angleDegrees = 85;  // of the inclined lines, from the horizontal
    QColor textColour;
    LeaderTargets leaders;
    QRectF area; // the surface's extent; nothing is drawn outside it
};

struct LineSetDrawingResult
{
    ZoneHeights zones; // with the zones not in use set to 0
    bool ascender2Zeroed = false;
    bool ascender3Zeroed = false;
    bool descender2Zeroed = false;
    bool descender3Zeroed = false;
    double spaceMiddleY = 0; // where the "Space" label is centred
};

// The one line set of the line-set screen, to scale: the nib ladder, the guide lines of the zones in
// use with their leaders, the "X" in the x-height, four inclined lines. Heights and angles that would
// put lines far off the surface are clipped to it, so no value the boxes accept hangs or overflows.
LineSetDrawingResult drawLineSet(Surface &surface, const LineSetDrawingInput &input);

} // namespace nibruler
