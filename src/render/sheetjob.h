// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing a design's sheet without a screen: the options it prints with, its paper, the refusals and
// the job itself, on any sheet (a printer, a PDF, SVG or PNG pages).

#include "design/designdocument.h"
#include "model/messagesink.h"
#include "render/printersurface.h"
#include "render/printprogress.h"
#include "render/sheetdrawing.h"
#include "render/sheetpicture.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace nibruler {

// What hears of each page a sheet's print job has drawn, and may cancel it: made for each job with its
// pages and whether it takes a while. Empty, nobody hears.
using PrintProgressFactory = std::function<std::unique_ptr<PrintProgress>(int pages, bool takesAWhile)>;

// What the sheet of a design prints besides its model: copies, orientation, unit, the print check boxes,
// line colour, caption, line widths, angle and line styles.
SheetOptions sheetOptions(const Design &sheet);

// The layout's paper (or the one chosen in the printer dialog) and dead spaces in inches, for a PDF that
// puts every line at its margin.
PdfPage pdfPage(const Design &sheet);

// Why a sheet that would draw more than a page may is refused.
QString heavySheetWording();

// A sheet that would hold more than a page can, or a file larger than its disk (file empty: none), is
// refused with a warning; true when refused.
bool refuseSheet(MessageSink &messages, const SheetEstimate &estimate, const QString &file);

// A failure the sheet met, told as a warning; true when there was one.
bool reportPrintFailure(MessageSink &messages, PrinterSurface &sheet);

// A design's sheet ready to be drawn: its options and what it will draw.
struct PreparedSheet
{
    Design sheet; // the snapshot, its model converted as printing converts it
    SheetOptions options;
    SheetEstimate estimate;
    CarriedDesign design; // the design file of the sheet, as Save would write it now
};

// The sheet's options, its paper where the sheet makes its own, and what it will draw; nothing when it
// is refused, which has been told.
std::optional<PreparedSheet> prepareSheet(const Design &sheet, PrinterSurface &surface, bool ownPaper,
                                          MessageSink &messages);

// Draws a prepared sheet; false when it was cancelled or failed, a failure told.
bool drawSheet(PreparedSheet &prepared, PrinterSurface &surface, MessageSink &messages,
               const PrintProgressFactory &progress);

// The design's sheet on the surface given, without asking for anything: a printer (file empty), or a
// surface that writes the file named, on the layout's paper and dead spaces, checked against the free
// space of its folder.
bool printSheetOn(const Design &sheet, PrinterSurface &surface, const QString &file, MessageSink &messages,
                  const PrintProgressFactory &progress);

// Where the guide lines of the sheet printSheetOn would make land against its paper, worked out without
// drawing: on the layout's paper (or the printer dialog's) where the sheet makes its own, as a file does.
GuideLineReach guideLineReachOn(const Design &sheet, PrinterSurface &surface, bool ownPaper);

// One line set of the design as its sheet prints it, on a small paper of its own: the line set, nib,
// line widths, angle, styles and colours of the design, along a short stretch of line, without the
// ladder, the caption and the scale bar, which belong to the page rather than to a line set.
SheetPictureInput lineStyleSample(const Design &snapshot, double dotsPerInch);

} // namespace nibruler
