// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing from the screens: the guideline sheet and the two dead-space test pages.

#include <QRectF>
#include <QString>

namespace nibruler {

class Printer;
class Program;
class Services;
struct ScaleTestBars;
struct SheetPictureInput;

// The sheet as Print would print it now, gathered without drawing anything or changing any value: the
// design's snapshot, its options, and where the printer would put it on the paper.
SheetPictureInput sheetAsPrinted(Services &services);

// The guideline sheet on the program's printer, or into a PDF file the user names where no printer is
// installed. A sheet too heavy to print, or a PDF larger than its disk, is refused with a warning. False
// when nothing was printed or printing failed; a failure has been told to the user. The design is not
// changed by printing.
bool printSheet(Program &program);

// The two dead-space test pages, each a print job of its own. False when the user cancelled a PDF file
// or printing failed.
bool printTestPages(Program &program);

// The printer's printable area in portrait, in twips from its origin, where the scale test is drawn.
QRectF portraitPrintableArea(Printer &printer);

// The bars the scale test prints on the printer's paper.
ScaleTestBars scaleTestBarsOn(Printer &printer);

// The scale test page on the program's printer, drawn without any correction. False when printing failed,
// which has been told.
bool printScaleTestPage(Program &program);

} // namespace nibruler
