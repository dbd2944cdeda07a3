#include "render/deadspacepages.h"

#include "render/printersurface.h"
#include "units/units.h"

namespace nibruler {

namespace {

void printAt(Surface &printer, double x, double y, const QString &text)
{
    printer.CurrentX = x;
    printer.CurrentY = y;
    printer.Print(text);
}

} // namespace

DeadSpaceTestPage deadSpaceTestPage(int index)
{
    if (index == 0)
        return {PrinterSurface::kPortrait, QStringLiteral("Top Edge Dead Space in Portrait"),
                QStringLiteral("< Left Edge Dead Space in Portrait")};
    return {PrinterSurface::kLandscape, QStringLiteral("Left Edge Dead Space in Landscape"),
            QStringLiteral("< Top Edge Dead Space in Landscape")};
}

void drawDeadSpaceTestPage(Surface &printer, const DeadSpaceTestPage &page)
{
    const QColor colour = printer.ForeColor;
    printer.Line(QPointF(0, 0), QPointF(5000, 0), colour);
    printAt(printer, 720, 0, QStringLiteral("^"));
    printAt(printer, 720, 250, page.topCaption);
    printer.Line(QPointF(0, 1000), QPointF(1500, 1000), colour);
    // Tenths of an inch up from the ruler, millimetres down from it.
    for (int i = 0; i <= 10; ++i)
        printer.Line(QPointF(kTwipsPerInch / 10 * i, 1000), QPointF(kTwipsPerInch / 10 * i, 900), colour);
    printAt(printer, 1600, 700, QStringLiteral("tenths of an inch"));
    for (int i = 0; i <= 25; ++i)
        printer.Line(QPointF(kTwipsPerMillimetre * i, 1000), QPointF(kTwipsPerMillimetre * i, 1100), colour);
    printAt(printer, 1600, 900, QStringLiteral("millimetres"));
    printAt(printer, 0, 3000, page.leftCaption);
    printer.Line(QPointF(0, 2000), QPointF(0, 5000), colour);
}

void PrintDeadSpaceTestPage(PrinterSurface &printer, const DeadSpaceTestPage &page)
{
    printer.setOrientation(page.orientation);
    drawDeadSpaceTestPage(printer, page);
    printer.EndDoc();
}

} // namespace nibruler
