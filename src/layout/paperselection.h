#pragma once

#include "units/units.h"

#include <QString>

namespace nibruler {

// What the printer's paper writes into the layout screen after the printer dialog: the orientation,
// the paper boxes (as held in portrait) and their last accepted values, in the current unit.
struct PaperFromPrinter
{
    bool portrait = true;
    float PrevPageWidth = 0;
    float PrevPageHeight = 0;
    QString Text4; // width
    QString Text3; // height
};

// From the printer's Orientation (1 portrait) and its paper as oriented, in twips: inches shown cut
// to one decimal, millimetres cut to whole ones.
PaperFromPrinter paperFromPrinter(int orientation, int widthTwips, int heightTwips, Unit unit);

} // namespace nibruler
