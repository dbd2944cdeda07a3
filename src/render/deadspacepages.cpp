// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/deadspacepages.h"

#include "model/localenumbers.h"
#include "render/printersurface.h"
#include "units/units.h"

#include <algorithm>

namespace nibruler {

namespace {

// Wider than the dead space of any common printer, so that text this far from the paper's edges prints
// everywhere.
constexpr double kClearOfDeadSpace = kTwipsPerMillimetre * 13;

void printAt(Surface &printer, double x, double y, const QString &text)
{
    printer.CurrentX = x;
    printer.CurrentY = y;
    printer.Print(text);
}

// Scales counted from the paper's own edges, for a page drawn from the paper's corner: printed, the
// marks that fall in the printer's dead space are lost, and the first that shows from an edge tells it.
// Millimetres on one side of each scale and tenths of an inch on the other, each an inch long, with long
// marks every 5 mm and every half inch. Only marks far enough from the edge to print on any printer are
// numbered: a number in the dead space would be lost with its mark.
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
        if (i % 5 == 0 && y - 90 >= kClearOfDeadSpace)
            printAt(printer, kTopScaleX - 700, y - 90, wholeText(i));
    }
    for (int i = 0; i <= 10; ++i) {
        const double y = kTwipsPerInch / 10 * i;
        printer.Line(QPointF(kTopScaleX, y), QPointF(kTopScaleX + tick(i, 5), y), colour);
        if (i % 2 == 0 && y - 90 >= kClearOfDeadSpace)
            printAt(printer, kTopScaleX + 320, y - 90, displayText(i / 10.0, 1));
    }
    printAt(printer, kTopScaleX - 700, kTwipsPerInch + 120, QStringLiteral("mm"));
    printAt(printer, kTopScaleX + 320, kTwipsPerInch + 120, QStringLiteral("inch"));
    // Right from the left edge: millimetres above the scale, tenths of an inch below.
    printer.Line(QPointF(0, kLeftScaleY), QPointF(kTwipsPerInch, kLeftScaleY), colour);
    for (int i = 0; i <= 25; ++i) {
        const double x = kTwipsPerMillimetre * i;
        printer.Line(QPointF(x, kLeftScaleY - tick(i, 5)), QPointF(x, kLeftScaleY), colour);
        if (i % 5 == 0 && x - 90 >= kClearOfDeadSpace)
            printAt(printer, x - 90, kLeftScaleY - 520, wholeText(i));
    }
    for (int i = 0; i <= 10; ++i) {
        const double x = kTwipsPerInch / 10 * i;
        printer.Line(QPointF(x, kLeftScaleY), QPointF(x, kLeftScaleY + tick(i, 5)), colour);
        if (i % 2 == 0 && x - 90 >= kClearOfDeadSpace)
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
    // From the paper's corner, the captions and the short rulers move in as one, clear of any printer's
    // dead space, so that the caption naming each box prints; the lines stay on the paper's edges.
    const double in = origin == TestPageOrigin::PaperCorner ? kTwipsPerInch * 3 / 4 : 0;
    const auto text = [&printer, in](double x, double y, const QString &what) {
        printAt(printer, in + x, in + y, what);
    };
    printer.Line(QPointF(0, 0), QPointF(5000, 0), colour);
    text(720, 0, QStringLiteral("^"));
    text(720, 250, page.topCaption);
    printer.Line(QPointF(in, in + 1000), QPointF(in + 1500, in + 1000), colour);
    // Tenths of an inch up from the ruler, millimetres down from it.
    for (int i = 0; i <= 10; ++i) {
        const double x = in + kTwipsPerInch / 10 * i;
        printer.Line(QPointF(x, in + 1000), QPointF(x, in + 900), colour);
    }
    text(1600, 700, QStringLiteral("tenths of an inch"));
    for (int i = 0; i <= 25; ++i) {
        const double x = in + kTwipsPerMillimetre * i;
        printer.Line(QPointF(x, in + 1000), QPointF(x, in + 1100), colour);
    }
    text(1600, 900, QStringLiteral("millimetres"));
    text(0, 3000, page.leftCaption);
    printer.Line(QPointF(0, 2000), QPointF(0, 5000), colour);
    if (origin == TestPageOrigin::PaperCorner)
        drawEdgeScales(printer);
}

namespace {

// Between a bar's end and the printable edge: a printer's margins may be a little optimistic.
constexpr double kBarClearance = kTwipsPerMillimetre;
constexpr double kTextInset = kTwipsPerMillimetre * 5;
constexpr double kEndMark = kTwipsPerMillimetre * 4; // each side of the bar
constexpr int kBarDots = 3;                          // a bar a ruler's edge lies against

int longestBar(double room, int most)
{
    const int tens = int((room - 2 * kBarClearance) / (kTwipsPerMillimetre * 10) + 1e-9);
    return std::clamp(tens * 10, 10, most);
}

} // namespace

ScaleTestBars scaleTestBars(const QRectF &printable)
{
    return {longestBar(printable.width(), 200), longestBar(printable.height(), 250)};
}

void drawScaleTestPage(Surface &printer, const QRectF &printable)
{
    const QColor colour = printer.ForeColor;
    const ScaleTestBars bars = scaleTestBars(printable);
    const QPointF middle = printable.center();
    const double across = bars.horizontal * kTwipsPerMillimetre / 2;
    const double down = bars.vertical * kTwipsPerMillimetre / 2;
    const int drawWidth = printer.DrawWidth;
    printer.DrawWidth = kBarDots;
    printer.Line(QPointF(middle.x() - across, middle.y()), QPointF(middle.x() + across, middle.y()), colour);
    printer.Line(QPointF(middle.x(), middle.y() - down), QPointF(middle.x(), middle.y() + down), colour);
    printer.DrawWidth = 1;
    // The marks across the ends are what is measured from: their middle is the bar's end.
    for (const double x : {middle.x() - across, middle.x() + across})
        printer.Line(QPointF(x, middle.y() - kEndMark), QPointF(x, middle.y() + kEndMark), colour);
    for (const double y : {middle.y() - down, middle.y() + down})
        printer.Line(QPointF(middle.x() - kEndMark, y), QPointF(middle.x() + kEndMark, y), colour);
    printer.DrawWidth = drawWidth;
    const auto length = [](int millimetres) {
        return wholeText(millimetres) + QStringLiteral(" mm");
    };
    printAt(printer, middle.x() - across + kEndMark, middle.y() - kEndMark - 200,
            QStringLiteral("Horizontal bar: ") + length(bars.horizontal));
    printAt(printer, middle.x() + kEndMark, middle.y() - down + kEndMark,
            QStringLiteral("Vertical bar: ") + length(bars.vertical));
    printAt(printer, printable.left() + kTextInset, printable.top() + kTextInset,
            QStringLiteral("Scale Test"));
    printAt(printer, printable.left() + kTextInset, printer.CurrentY,
            QStringLiteral("Measure each bar from the middle of one end mark to the other,"));
    printAt(printer, printable.left() + kTextInset, printer.CurrentY,
            QStringLiteral("in millimetres, and type the lengths into the Dead Space window."));
}

void PrintScaleTestPage(PrinterSurface &printer, const QRectF &printable)
{
    printer.setOrientation(PrinterSurface::kPortrait);
    const bool corrects = printer.correctsScale;
    printer.correctsScale = false;
    drawScaleTestPage(printer, printable);
    printer.EndDoc();
    printer.correctsScale = corrects;
}

void PrintDeadSpaceTestPage(PrinterSurface &printer, const DeadSpaceTestPage &page, TestPageOrigin origin)
{
    printer.setOrientation(page.orientation);
    drawDeadSpaceTestPage(printer, page, origin);
    printer.EndDoc();
}

} // namespace nibruler
