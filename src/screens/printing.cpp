// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/printing.h"

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/deadspacepages.h"
#include "render/sheetjob.h"
#include "render/sheetpicture.h"
#include "screens/form2.h"
#include "screens/program.h"

#include <QDir>

namespace nibruler {

namespace {

// Sends the guideline sheet, the dead-space test pages or the scale test page to the program's one
// Printer, and gathers the same sheet data for showing without printing. Where the sheet or a
// dead-space page goes to a PDF, this function asks for the file first and stores the name in the
// printer, which also makes it the next suggestion. A cancel leaves the stored name alone and ends
// the job.
bool choosePdfFile(Program &program, const QString &title)
{
    Printer &pdf = program.printer();
    const QString suggested =
        pdf.pdfFile().isEmpty() ? QDir::home().filePath(QStringLiteral("guidelines.pdf")) : pdf.pdfFile();
    const std::optional<QString> name =
        program.dialogs.saveFileName(program.hasLayoutScreen() ? &program.layoutScreen() : nullptr, title,
                                     suggested, QStringLiteral("PDF files (*.pdf)"));
    if (!name)
        return false;
    pdf.setPdfFile(*name);
    return true;
}

} // namespace

SheetPictureInput sheetAsPrinted(Services &services)
{
    // Model, options and paper are all taken from this one snapshot, so they agree with each
    // other.
    const Design sheet = services.document.snapshot();
    SheetPictureInput picture;
    picture.model = sheet.model;
    picture.options = sheetOptions(sheet);
    picture.paper = services.printer().sheetPaper(
        picture.options.portrait ? PrinterSurface::kPortrait : PrinterSurface::kLandscape, pdfPage(sheet));
    return picture;
}

bool printSheet(Program &program)
{
    Printer &sheet = program.printer();
    // Preparing comes before the file question, so a sheet that gets no further than this never
    // asks for a name.
    std::optional<PreparedSheet> prepared =
        prepareSheet(program.document().snapshot(), sheet, sheet.isPdf(), program.messages);
    if (!prepared)
        return false;
    // The order matters: refuseSheet needs the name just chosen, and a cancel skips it. On a
    // printer neither is called.
    if (sheet.isPdf() && (!choosePdfFile(program, QStringLiteral("Save the guideline sheet as PDF")) ||
                          refuseSheet(program.messages, prepared->estimate, sheet.pdfFile())))
        return false;
    return drawSheet(*prepared, sheet, program.messages, program.printProgress);
}

bool printTestPages(Program &program)
{
    Printer &test = program.printer();
    if (test.isPdf()) {
        // From the paper's corner, not the dead spaces already typed: measuring then gives the printer's.
        program.ReadSettings();
        // The origins are cleared in this copy, which goes to the printer; the design keeps its
        // own values.
        PdfPage paper = pdfPage(program.document().snapshot());
        paper.portraitOrigin = paper.landscapeOrigin = QPointF(0, 0);
        test.setPdfPage(paper);
    }
    for (int index = 0; index < kDeadSpaceTestPageCount; ++index) {
        const DeadSpaceTestPage page = deadSpaceTestPage(index);
        if (test.isPdf() &&
            !choosePdfFile(program, page.orientation == PrinterSurface::kPortrait
                                        ? QStringLiteral("Save the portrait test page as PDF")
                                        : QStringLiteral("Save the landscape test page as PDF")))
            return false;
        PrintDeadSpaceTestPage(test, page,
                               test.isPdf() ? TestPageOrigin::PaperCorner : TestPageOrigin::PrintableCorner);
        // Checked after each page, so a failure stops the rest; pages already done stay done.
        if (reportPrintFailure(program.messages, test))
            return false;
    }
    return true;
}

QRectF portraitPrintableArea(Printer &printer)
{
    // The area is read with the printer turned to portrait, so the former orientation is kept and
    // put back before returning.
    const int orientation = printer.Orientation();
    printer.setOrientation(PrinterSurface::kPortrait);
    const QRectF printable = printer.printableTwips();
    printer.setOrientation(orientation);
    return printable;
}

ScaleTestBars scaleTestBarsOn(Printer &printer)
{
    return scaleTestBars(portraitPrintableArea(printer));
}

bool printScaleTestPage(Program &program)
{
    Printer &test = program.printer();
    // Takes the area from the same function as scaleTestBarsOn, so the bars reported there belong
    // to the page drawn here.
    PrintScaleTestPage(test, portraitPrintableArea(test));
    return !reportPrintFailure(program.messages, test);
}

} // namespace nibruler
