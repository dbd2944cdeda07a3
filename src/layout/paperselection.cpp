#include "layout/paperselection.h"

#include "model/localenumbers.h"

#include <cmath>

namespace nibruler {

PaperFromPrinter paperFromPrinter(int orientation, int widthTwips, int heightTwips, Unit unit)
{
    PaperFromPrinter paper;
    paper.portrait = orientation == 1;
    // The boxes describe the sheet held in portrait.
    const int portraitWidth = paper.portrait ? widthTwips : heightTwips;
    const int portraitHeight = paper.portrait ? heightTwips : widthTwips;
    paper.PrevPageWidth = float(portraitWidth) / 1440;
    paper.PrevPageHeight = float(portraitHeight) / 1440;
    if (unit == Unit::Inch) {
        paper.Text4 = truncatedText(paper.PrevPageWidth, 1);
        paper.Text3 = truncatedText(paper.PrevPageHeight, 1);
    } else {
        paper.Text4 = doubleText(std::floor(double(paper.PrevPageWidth) * MillimetresPerInch));
        paper.Text3 = doubleText(std::floor(double(paper.PrevPageHeight) * MillimetresPerInch));
        paper.PrevPageWidth = float(double(paper.PrevPageWidth) * MillimetresPerInch);
        paper.PrevPageHeight = float(double(paper.PrevPageHeight) * MillimetresPerInch);
    }
    return paper;
}

} // namespace nibruler
