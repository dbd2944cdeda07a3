// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/units.h"

#include <QSizeF>
#include <QString>

namespace nibruler {

// What the printer dialog chose, read from the printer once it has adopted the choice.
struct PaperChoice
{
    int copies = 1;
    int orientation = 1; // the printer's Orientation: 1 portrait
    int widthTwips = 0;  // the paper as oriented
    int heightTwips = 0;
    QSizeF portraitInches; // the paper held in portrait, exactly
    QString deviceName;    // the printer's device name, "PDF" for a PDF
};

// What the printer's paper writes into the layout screen after the printer dialog: the orientation,
// the paper boxes (as held in portrait) and their last accepted values, in the current unit.
struct PaperFromPrinter
{
    bool portrait = true;
    float PrevPageWidth = 0;
    float PrevPageHeight = 0;
    QString pageWidthText;
    QString pageHeightText;
};

// From the printer's Orientation (1 portrait) and its paper as oriented, in twips: inches shown cut
// to one decimal, millimetres cut to whole ones.
PaperFromPrinter paperFromPrinter(int orientation, int widthTwips, int heightTwips, Unit unit);

// The printer's name as the user knows it: the part after the last backslash or slash of its device
// name. A name of one character leaves the previous one.
QString printerNameFromDevice(const QString &deviceName, const QString &previous);

} // namespace nibruler
