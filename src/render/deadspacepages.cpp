#include "render/deadspacepages.h"

#include "model/localenumbers.h"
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

// Scales counted from the paper's own edges, for a page drawn from the paper's corner: printed, the
// marks that fall in the printer's dead space are lost, and the first that shows from an edge tells it.
// Millimetres on one side of each scale and tenths of an inch on the other, each an inch long.
void drawEdgeScales(Surface &printer)
{
    constexpr double kTopScaleX = 6000;  // clear of the top line and its caption
    constexpr double kLeftScaleY = 6000; // below the left line
    constexpr double kShortTick = 120, kLongTick = 240;
    const QColor colour = printer.ForeColor;
    const auto tick = [](int i, int every) {
        return i % every == 0 ? kLongTick : kShortTick;
    };
    // Down from the top edge: millimetres to the left of the scale, tenths of an inch to the right.
    printer.Line(QPointF(kTopScaleX, 0), QPointF(kTopScaleX, kTwipsPerInch), colour);
    for (int i = 0; i <= 25; ++i) {
        const double y = kTwipsPerMillimetre * i;
        printer.Line(QPointF(kTopScaleX - tick(i, 5), y), QPointF(kTopScaleX, y), colour);
        if (i > 0 && i % 5 == 0)
            printAt(printer, kTopScaleX - 700, y - 90, wholeText(i));
    }
    for (int i = 0; i <= 10; ++i) {
        const double y = kTwipsPerInch / 10 * i;
        printer.Line(QPointF(kTopScaleX, y), QPointF(kTopScaleX + tick(i, 5), y), colour);
        if (i > 0 && i % 2 == 0)
            printAt(printer, kTopScaleX + 320, y - 90, displayText(i / 10.0, 1));
    }
    printAt(printer, kTopScaleX - 700, kTwipsPerInch + 120, QStringLiteral("mm"));
    printAt(printer, kTopScaleX + 320, kTwipsPerInch + 120, QStringLiteral("inch"));
    // Right from the left edge: millimetres above the scale, tenths of an inch below.
    printer.Line(QPointF(0, kLeftScaleY), QPointF(kTwipsPerInch, kLeftScaleY), colour);
    for (int i = 0; i <= 25; ++i) {
        const double x = kTwipsPerMillimetre * i;
        printer.Line(QPointF(x, kLeftScaleY - tick(i, 5)), QPointF(x, kLeftScaleY), colour);
        if (i > 0 && i % 5 == 0)
            printAt(printer, x - 90, kLeftScaleY - 520, wholeText(i));
    }
    for (int i = 0; i <= 10; ++i) {
        const double x = kTwipsPerInch / 10 * i;
        printer.Line(QPointF(x, kLeftScaleY), QPointF(x, kLeftScaleY + tick(i, 5)), colour);
        if (i > 0 && i % 2 == 0)
            printAt(printer, x - 90, kLeftScaleY + 300, displayText(i / 10.0, 1));
    }
    printAt(printer, kTwipsPerInch + 200, kLeftScaleY - 520, QStringLiteral("mm"));
    printAt(printer, kTwipsPerInch + 200, kLeftScaleY + 300, QStringLiteral("inch"));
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

void drawDeadSpaceTestPage(Surface &printer, const DeadSpaceTestPage &page, TestPageOrigin origin)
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
    if (origin == TestPageOrigin::PaperCorner)
        drawEdgeScales(printer);
}

void PrintDeadSpaceTestPage(PrinterSurface &printer, const DeadSpaceTestPage &page, TestPageOrigin origin)
{
    printer.setOrientation(page.orientation);
    drawDeadSpaceTestPage(printer, page, origin);
    printer.EndDoc();
}

} // namespace nibruler
