#pragma once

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

// Lines along the top and the left of the printable area, captions and two short rulers, in the
// surface's current colour, font and line width.
void drawDeadSpaceTestPage(Surface &printer, const DeadSpaceTestPage &page);

// Sets the page's orientation, draws it and ends the job.
void PrintDeadSpaceTestPage(PrinterSurface &printer, const DeadSpaceTestPage &page);

} // namespace nibruler
