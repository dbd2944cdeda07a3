// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Printing from the screens: the guideline sheet and the two dead-space test pages.

#include <QString>

namespace nibruler {

class PrinterSurface;
class Program;
struct GuideLineReach;
struct SheetOptions;
struct SheetPictureInput;

// What the sheet prints as the screens hold it now: copies, orientation, unit, the print check boxes,
// line colour, caption, line widths and angle. Draws the line set first, as the print button does, so
// that the model is freshly read from the boxes and the zones not in use are zeroed.
SheetOptions sheetOptions(Program &program);

// The sheet as Print would print it now, gathered without drawing anything or changing any value: a copy
// of the model read from the boxes, the options, and where the printer would put it on the paper.
SheetPictureInput sheetAsPrinted(Program &program);

// Why a sheet that would draw more than a page may is refused.
QString heavySheetWording();

// The guideline sheet on the program's printer, or into a PDF file the user names where no printer is
// installed. A sheet too heavy to print, or a PDF larger than its disk, is refused with a warning. False
// when nothing was printed or printing failed; a failure has been told to the user.
bool printSheet(Program &program);

// The guideline sheet as printSheet makes it, on the sheet given without asking for anything: a printer
// (file empty), or a surface that writes the file named, on the layout's paper and dead spaces, checked
// against the free space of its folder. Refused and failed as printSheet is.
bool printSheetOn(Program &program, PrinterSurface &sheet, const QString &file);

// Where the guide lines of the sheet printSheetOn would make on the sheet given land against its paper,
// worked out without drawing: on the paper of the layout (or the printer dialog) where the sheet makes its
// own, as a file does.
GuideLineReach guideLineReachOn(Program &program, PrinterSurface &sheet, bool ownPaper);

// The two dead-space test pages, each a print job of its own. False when the user cancelled a PDF file
// or printing failed.
bool printTestPages(Program &program);

} // namespace nibruler
