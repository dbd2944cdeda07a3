// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/paperselection.h"

#include "model/localenumbers.h"

#include <algorithm>
#include <cmath>

namespace nibruler {

PaperFromPrinter paperFromPrinter(int orientation, int widthTwips, int heightTwips, Unit unit)
{
    PaperFromPrinter paper;
    // Any value other than 1 counts as landscape, so the sides are swapped below: a sheet reported
    // as 15840 by 12240 twips becomes 12240 wide and 15840 high.
    paper.portrait = orientation == 1;
    // The boxes describe the sheet held in portrait.
    const int portraitWidth = paper.portrait ? widthTwips : heightTwips;
    const int portraitHeight = paper.portrait ? heightTwips : widthTwips;
    paper.PrevPageWidth = float(portraitWidth) / float(kTwipsPerInch);
    paper.PrevPageHeight = float(portraitHeight) / float(kTwipsPerInch);
    if (unit == Unit::Inch) {
        // Only the text is cut; the Prev value keeps the full size, so a width of 11906 twips
        // shows as 8.2 but stays about 8.268.
        paper.pageWidthText = truncatedText(paper.PrevPageWidth, 1);
        paper.pageHeightText = truncatedText(paper.PrevPageHeight, 1);
    } else {
        const double width = convertLength(paper.PrevPageWidth, Unit::Inch, Unit::Millimetre);
        const double height = convertLength(paper.PrevPageHeight, Unit::Inch, Unit::Millimetre);
        paper.pageWidthText = doubleText(std::floor(width));
        paper.pageHeightText = doubleText(std::floor(height));
        // Replaces the inches only after both conversions have read them, and keeps the fraction
        // that the floored text drops.
        paper.PrevPageWidth = float(width);
        paper.PrevPageHeight = float(height);
    }
    return paper;
}

QString printerNameFromDevice(const QString &deviceName, const QString &previous)
{
    if (deviceName.size() == 1)
        return previous;
    // With neither separator both searches give -1, so the cut starts at 0 and the whole name is
    // kept.
    const qsizetype cut = std::max(deviceName.lastIndexOf(u'\\'), deviceName.lastIndexOf(u'/'));
    return deviceName.mid(cut + 1);
}

} // namespace nibruler
