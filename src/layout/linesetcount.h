#pragma once

#include "model/settingsmodel.h"

namespace nibruler {

// What the line-set count works from, lengths in the current unit and heights in nib widths.
struct LineSetCountInput
{
    double pageLength = 0;   // the paper's length down the page in the chosen orientation
    double fitAllowance = 0; // kept free so that rounding never costs the last line set
    double topMargin = 0;
    double topDeadSpace = 0; // the unprintable strip at the top in the chosen orientation
    double nibWidth = 0;
    double lineSetNibs = 0; // pitch of one line set, its space included
    double spaceNibs = 0;
};

// How many whole line sets fit on the page: the last one needs no space below it. 0 when nothing
// sensible comes out (no line-set height, or a count beyond 16 bits), never an overflow.
qint16 lineSetsFit(const LineSetCountInput &input);

// The count for the page in portrait, the only orientation the layout screen offers so far.
LineSetCountInput portraitLineSetCount(const SettingsModel &model);

// The line-set count of UpdateLayout: sets LineSetsFit and, while no wanted number can be asked for,
// LineSetsToPrint to the same.
void updateLineSetCount(SettingsModel &model);

} // namespace nibruler
