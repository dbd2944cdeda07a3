// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/printing.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/colours.h"
#include "render/deadspacepages.h"
#include "render/printprogress.h"
#include "render/sheetdrawing.h"
#include "render/sheetpicture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "units/units.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace nibruler {

namespace {

// The layout's paper (or the one chosen in the printer dialog) and dead spaces in inches, for a PDF
// that puts every line at its margin.
PdfPage pdfPage(const SettingsModel &model, Unit unit, const std::optional<QSizeF> &dialogPaper)
{
    const auto inInches = [unit](float value) {
        return inches(value, unit);
    };
    return PdfPage{dialogPaper.value_or(QSizeF(inInches(model.PageWidth), inInches(model.PageHeight))),
                   QPointF(inInches(model.LeftDeadSpacePortrait), inInches(model.TopDeadSpacePortrait)),
                   QPointF(inInches(model.LeftDeadSpaceLandscape), inInches(model.TopDeadSpaceLandscape))};
}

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

void warn(Program &program, const QString &text)
{
    program.messages.show(Message{0, QStringLiteral("Warning"), text, MessageIcon::Warning});
}

bool reportPrintFailure(Program &program, PrinterSurface &sheet)
{
    const std::optional<QString> failure = sheet.takeFailure();
    if (!failure)
        return false;
    warn(program, *failure);
    return true;
}

// A sheet that would hold more than a page can, or a file larger than its disk, is not begun.
bool refuseSheet(Program &program, const SheetEstimate &estimate, const QString &file)
{
    if (estimate.tooManyOperations()) {
        warn(program, heavySheetWording() + QStringLiteral(" Nothing was printed."));
        return true;
    }
    if (file.isEmpty())
        return false;
    const QString folder = QFileInfo(file).absolutePath();
    const QStorageInfo storage(folder);
    if (!storage.isValid() || estimate.pdfBytes <= storage.bytesAvailable())
        return false;
    // Named by its kind, PDF, SVG or PNG; the estimate is the PDF's, which the others do not fall below.
    const QString kind = QFileInfo(file).suffix().toUpper();
    // kB below 10 MB, MB to a tenth above; the size wanted rounded up and the space free rounded down, so
    // that the two never read the same.
    const auto size = [](qint64 bytes, bool up) {
        constexpr qint64 kMegabyte = qint64(1) << 20;
        const bool kilobytes = bytes < 10 * kMegabyte;
        const qint64 unit = kilobytes ? 1024 : kMegabyte;
        const qint64 scaled = kilobytes ? bytes : bytes * 10; // in tenths of a MB
        const qint64 steps = (scaled + (up ? unit - 1 : 0)) / unit;
        return kilobytes ? QStringLiteral("%1 kB").arg(steps)
                         : QStringLiteral("%1.%2 MB").arg(steps / 10).arg(steps % 10);
    };
    warn(program,
         QStringLiteral("The %1 file would take about %2, but only %3 are free in \"%4\". Print fewer "
                        "copies or choose another folder. Nothing was written.")
             .arg(kind.isEmpty() ? QStringLiteral("sheet") : kind, size(estimate.pdfBytes, true),
                  size(storage.bytesAvailable(), false), QDir::toNativeSeparators(folder)));
    return true;
}

// What the sheet takes from the screens besides the model, all but the angle, which wants the model
// freshly read.
SheetOptions optionsFromScreens(Program &program)
{
    const Form2 &layout = program.layoutScreen();
    const form1 &lineSet = program.lineSetScreen();
    SheetOptions options;
    options.copies = sheetCopies(layout.text(LayoutField::Copies));
    options.portrait = layout.orientation() == Orientation::Portrait;
    options.millimetre = layout.unit() == Unit::Millimetre;
    // Only a box fully ticked prints its element; a partly ticked one, as a file can set it, prints none.
    options.ladder = layout.checkState(PrintCheck::Ladder) == Qt::Checked;
    options.x = layout.checkState(PrintCheck::X) == Qt::Checked;
    options.inclined = layout.checkState(PrintCheck::InclinedLines) == Qt::Checked;
    options.lineColour = colourFromValue(layout.lineColour());
    options.caption = layout.text(LayoutField::Caption);
    options.baseLineWidth = printLineWidth(lineSet.text(LineSetField::BaseLineWidth));
    options.otherLineWidth = printLineWidth(lineSet.text(LineSetField::OtherLineWidth));
    options.inclinedLineWidth = printLineWidth(lineSet.text(LineSetField::InclinedLineWidth));
    return options;
}

double angleFromScreens(Program &program, const SettingsModel &model)
{
    return toDouble(program.lineSetScreen().text(LineSetField::SlopeAngle))
        .value_or(double(model.SlopeAngle));
}

} // namespace

QString heavySheetWording()
{
    return QStringLiteral(
               "This sheet would draw more than %1 lines and squares on each page, which would take "
               "too long to print and could fill the computer's memory. Print fewer line sets or "
               "fewer inclined lines, or leave out the ladder.")
        .arg(kMostOperationsPerPage);
}

SheetOptions sheetOptions(Program &program)
{
    SheetOptions options = optionsFromScreens(program);
    program.DrawLineSet();
    options.angleDegrees = angleFromScreens(program, program.model);
    return options;
}

SheetPictureInput sheetAsPrinted(Program &program)
{
    SheetPictureInput sheet;
    sheet.options = optionsFromScreens(program);
    sheet.model = program.model;
    program.ReadSettings(sheet.model);
    zeroUnusedZones(sheet.model, program.lineSetScreen().zoneCounts());
    sheet.options.angleDegrees = angleFromScreens(program, sheet.model);
    const PdfPage pdf = pdfPage(sheet.model, program.layoutScreen().unit(), program.printerDialogPaper());
    sheet.paper = program.printer().sheetPaper(
        sheet.options.portrait ? PrinterSurface::kPortrait : PrinterSurface::kLandscape, pdf);
    return sheet;
}

namespace {

struct PreparedSheet
{
    SheetOptions options;
    SheetEstimate estimate;
};

// The sheet's options, its paper where the sheet makes its own, and what it will draw; nothing when it
// is refused, which has been told.
std::optional<PreparedSheet> prepareSheet(Program &program, PrinterSurface &sheet, bool ownPaper)
{
    PreparedSheet prepared{sheetOptions(program), {}};
    if (ownPaper) {
        if (prepared.options.copies <= 0)
            return std::nullopt;
        sheet.setPdfPage(pdfPage(program.model, program.layoutScreen().unit(), program.printerDialogPaper()));
    }
    prepared.estimate = estimateGuidelineSheet(sheet, program.model, prepared.options);
    if (refuseSheet(program, prepared.estimate, QString()))
        return std::nullopt;
    return prepared;
}

bool drawSheet(Program &program, PrinterSurface &sheet, const PreparedSheet &prepared)
{
    const std::unique_ptr<PrintProgress> progress =
        program.printProgress && prepared.estimate.pages > 0
            ? program.printProgress(prepared.estimate.pages, prepared.estimate.takesAWhile())
            : nullptr;
    const bool finished = PrintGuidelineSheet(sheet, program.model, prepared.options, progress.get());
    return !reportPrintFailure(program, sheet) && finished && prepared.options.copies > 0;
}

} // namespace

bool printSheet(Program &program)
{
    Printer &sheet = program.printer();
    const std::optional<PreparedSheet> prepared = prepareSheet(program, sheet, sheet.isPdf());
    if (!prepared)
        return false;
    if (sheet.isPdf() && (!choosePdfFile(program, QStringLiteral("Save the guideline sheet as PDF")) ||
                          refuseSheet(program, prepared->estimate, sheet.pdfFile())))
        return false;
    return drawSheet(program, sheet, *prepared);
}

bool printSheetOn(Program &program, PrinterSurface &sheet, const QString &file)
{
    const std::optional<PreparedSheet> prepared = prepareSheet(program, sheet, !file.isEmpty());
    if (!prepared || (!file.isEmpty() && refuseSheet(program, prepared->estimate, file)))
        return false;
    return drawSheet(program, sheet, *prepared);
}

GuideLineReach guideLineReachOn(Program &program, PrinterSurface &sheet, bool ownPaper)
{
    const SheetOptions options = sheetOptions(program);
    if (ownPaper)
        sheet.setPdfPage(pdfPage(program.model, program.layoutScreen().unit(), program.printerDialogPaper()));
    return guideLineReach(sheet, program.model, options);
}

bool printTestPages(Program &program)
{
    Printer &test = program.printer();
    if (test.isPdf()) {
        // From the paper's corner, not the dead spaces already typed: measuring then gives the printer's.
        program.ReadSettings();
        PdfPage paper = pdfPage(program.model, program.layoutScreen().unit(), program.printerDialogPaper());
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
        if (reportPrintFailure(program, test))
            return false;
    }
    return true;
}

} // namespace nibruler
