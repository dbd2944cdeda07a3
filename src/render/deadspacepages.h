// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>

namespace nibruler {

class PrinterSurface;
class Surface;

// One dead-space test page: the orientation it is printed in and its two captions.
struct DeadSpaceTestPage
{
    int orientation;
    QString topCaption;
    QString leftCaption;
};

// The two test pages, portrait first, each a print job of its own.
DeadSpaceTestPage deadSpaceTestPage(int index);
inline constexpr int kDeadSpaceTestPageCount = 2;

// Where a test page's origin lies. A printer's origin is the corner of its printable area, so the lines
// drawn at 0 mark its dead space. A PDF has no dead space of its own: its page is drawn from the paper's
// corner, with scales from the paper's edges, so that printed at actual size on any printer the first
// mark that shows from each edge is that printer's dead space.
enum class TestPageOrigin
{
    PrintableCorner,
    PaperCorner
};

// Lines along the top and the left of the printable area, captions and two short rulers, in the
// surface's current colour, font and line width. From the paper's corner, scales from its edges too, and
// every text (with the short rulers) at least 13 mm in from the paper's edges, where every printer prints.
void drawDeadSpaceTestPage(Surface &printer, const DeadSpaceTestPage &page,
                           TestPageOrigin origin = TestPageOrigin::PrintableCorner);

// Sets the page's orientation, draws it and ends the job.
void PrintDeadSpaceTestPage(PrinterSurface &printer, const DeadSpaceTestPage &page,
                            TestPageOrigin origin = TestPageOrigin::PrintableCorner);

// The scale test's two bars, in whole millimetres: 200 across the paper and 250 down it, or the longest
// whole 10 mm that fits the printable area with room at both ends.
struct ScaleTestBars
{
    int horizontal = 200;
    int vertical = 250;
};
ScaleTestBars scaleTestBars(const QRectF &printable);

// The scale test: the two bars crossing in the middle of the printable area (twips from the origin, in
// portrait), each with a mark across each end and its nominal length beside it, and how to measure them.
void drawScaleTestPage(Surface &printer, const QRectF &printable);

// Draws the scale test in portrait as the printer prints it, without any correction of its scale, and
// ends the job.
void PrintScaleTestPage(PrinterSurface &printer, const QRectF &printable);

} // namespace nibruler
