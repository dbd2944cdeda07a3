// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/sheetjob.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "render/colours.h"
#include "storage/designformat.h"
#include "units/units.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cmath>

namespace nibruler {

namespace {

// Turns a design into a print job: its fields become options and a page, what they would draw is
// estimated, and only then is the sheet drawn. printSheetOn runs the whole path: prepareSheet sets
// the page and then estimates, refuseSheet weighs the estimate, and drawSheet prints. Refusals and
// failures reach the caller's MessageSink as warnings, and nothing is kept here between calls. The
// guide line reach and the line style sample start from the same options as printing, so they
// follow what the sheet would show.
void warn(MessageSink &messages, const QString &text)
{
    messages.show(Message{0, QStringLiteral("Warning"), text, MessageIcon::Warning});
}

} // namespace

SheetOptions sheetOptions(const Design &sheet)
{
    SheetOptions options;
    options.copies = sheetCopies(sheet.layout[LayoutField::Copies]);
    options.portrait = sheet.orientation == Orientation::Portrait;
    options.millimetre = sheet.unit == Unit::Millimetre;
    // Only a box fully ticked prints its element; a partly ticked one, as a file can set it, prints none.
    options.ladder = sheet.checks[PrintCheck::Ladder] == Qt::Checked;
    options.x = sheet.checks[PrintCheck::X] == Qt::Checked;
    options.inclined = sheet.checks[PrintCheck::InclinedLines] == Qt::Checked;
    options.lineColour = colourFromValue(sheet.lineColour);
    options.caption = sheet.layout[LayoutField::Caption];
    options.baseLineWidth = printLineWidth(sheet.lineSet[LineSetField::BaseLineWidth]);
    options.otherLineWidth = printLineWidth(sheet.lineSet[LineSetField::OtherLineWidth]);
    options.inclinedLineWidth = printLineWidth(sheet.lineSet[LineSetField::InclinedLineWidth]);
    options.angleDegrees =
        toDouble(sheet.lineSet[LineSetField::SlopeAngle]).value_or(double(sheet.model.SlopeAngle));
    options.styles = sheet.lineStyles;
    return options;
}

PdfPage pdfPage(const Design &sheet)
{
    const SettingsModel &model = sheet.model;
    const auto inInches = [unit = sheet.unit](float value) {
        return inches(value, unit);
    };
    // The printer dialog's paper goes in unconverted, so it must already be in inches; the model's
    // lengths are converted from the design's unit. Portrait dead space comes before landscape.
    return PdfPage{
        sheet.printerDialogPaper.value_or(QSizeF(inInches(model.PageWidth), inInches(model.PageHeight))),
        QPointF(inInches(model.LeftDeadSpacePortrait), inInches(model.TopDeadSpacePortrait)),
        QPointF(inInches(model.LeftDeadSpaceLandscape), inInches(model.TopDeadSpaceLandscape))};
}

QString heavySheetWording()
{
    return QStringLiteral(
               "This sheet would draw more than %1 lines and squares on each page, which would take "
               "too long to print and could fill the computer's memory. Print fewer line sets or "
               "fewer inclined lines, or leave out the ladder.")
        .arg(kMostOperationsPerPage);
}

bool reportPrintFailure(MessageSink &messages, PrinterSurface &sheet)
{
    const std::optional<QString> failure = sheet.takeFailure();
    if (!failure)
        return false;
    warn(messages, *failure);
    return true;
}

bool refuseSheet(MessageSink &messages, const SheetEstimate &estimate, const QString &file)
{
    if (estimate.tooManyOperations()) {
        warn(messages, heavySheetWording() + QStringLiteral(" Nothing was printed."));
        return true;
    }
    // A printer has no file to weigh against a disk, so only the operation limit holds for it;
    // prepareSheet passes an empty name to get that check alone.
    if (file.isEmpty())
        return false;
    const QString folder = QFileInfo(file).absolutePath();
    const QStorageInfo storage(folder);
    // A folder whose storage cannot be determined does not stop the job, and a file that exactly
    // fills the free space is let through.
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
        // Adding unit - 1 before the whole-number division rounds up. 20,000,000 bytes are 190.7
        // tenths of a MB: wanted they read 19.1 MB, free 19.0 MB.
        const qint64 steps = (scaled + (up ? unit - 1 : 0)) / unit;
        return kilobytes ? QStringLiteral("%1 kB").arg(steps)
                         : QStringLiteral("%1.%2 MB").arg(steps / 10).arg(steps % 10);
    };
    warn(messages,
         QStringLiteral("The %1 file would take about %2, but only %3 are free in \"%4\". Print fewer "
                        "copies or choose another folder. Nothing was written.")
             .arg(kind.isEmpty() ? QStringLiteral("sheet") : kind, size(estimate.pdfBytes, true),
                  size(storage.bytesAvailable(), false), QDir::toNativeSeparators(folder)));
    return true;
}

std::optional<PreparedSheet> prepareSheet(const Design &sheet, PrinterSurface &surface, bool ownPaper,
                                          MessageSink &messages)
{
    PreparedSheet prepared{sheet, sheetOptions(sheet), {}, {}};
    if (ownPaper) {
        // Ends without a message. A printer with no copies goes on instead, and drawSheet then
        // returns false.
        if (prepared.options.copies <= 0)
            return std::nullopt;
        // Must come before the estimate, which is worked out against the surface's paper.
        surface.setPdfPage(pdfPage(sheet));
    }
    prepared.estimate = estimateGuidelineSheet(surface, sheet.model, prepared.options);
    if (refuseSheet(messages, prepared.estimate, QString()))
        return std::nullopt;
    // Encoded from the sheet passed in, whose model stays as the design has it, while printing
    // converts the one in prepared.
    prepared.design = CarriedDesign{encodeDesignFile(designFileData(sheet)), sheet.fileName,
                                    sheet.layout[LayoutField::Caption]};
    return prepared;
}

bool drawSheet(PreparedSheet &prepared, PrinterSurface &surface, MessageSink &messages,
               const PrintProgressFactory &progress)
{
    // An empty factory must not be called, and a job without pages gets no listener; the listener
    // lives until the drawing is over.
    const std::unique_ptr<PrintProgress> listener =
        progress && prepared.estimate.pages > 0
            ? progress(prepared.estimate.pages, prepared.estimate.takesAWhile())
            : nullptr;
    surface.carryDesign(prepared.design);
    // Printing changes this model in place and leaves millimetre lengths in inches, so a prepared
    // sheet can be drawn only once: a second run would convert them again.
    const bool finished =
        PrintGuidelineSheet(surface, prepared.sheet.model, prepared.options, listener.get());
    // The failure is asked for first, so that it is told even when the job was cancelled.
    return !reportPrintFailure(messages, surface) && finished && prepared.options.copies > 0;
}

bool printSheetOn(const Design &sheet, PrinterSurface &surface, const QString &file, MessageSink &messages,
                  const PrintProgressFactory &progress)
{
    std::optional<PreparedSheet> prepared = prepareSheet(sheet, surface, !file.isEmpty(), messages);
    // The operation limit was already passed in prepareSheet, so this second call adds the check
    // of the disk.
    if (!prepared || (!file.isEmpty() && refuseSheet(messages, prepared->estimate, file)))
        return false;
    return drawSheet(*prepared, surface, messages, progress);
}

GuideLineReach guideLineReachOn(const Design &sheet, PrinterSurface &surface, bool ownPaper)
{
    if (ownPaper)
        surface.setPdfPage(pdfPage(sheet));
    return guideLineReach(surface, sheet.model, sheetOptions(sheet));
}

namespace {

// The sample's stretch of line at most, and the room round the line set, in inches on the paper.
constexpr double kSampleLineInches = 3;
constexpr double kSampleRoomInches = 0.15;

} // namespace

SheetPictureInput lineStyleSample(const Design &snapshot, double dotsPerInch)
{
    Design sample = snapshot;
    sample.lineStyles.scaleBar = false;
    SheetPictureInput input;
    input.options = sheetOptions(sample);
    input.options.copies = 1;
    input.options.portrait = true;
    input.options.ladder = false;
    input.options.caption.clear();

    // The model's lengths are in the design's unit; the paper is worked out in inches.
    SettingsModel &model = input.model;
    model = sample.model;
    const double perInch = input.options.millimetre ? kMillimetresPerInch : 1;
    // Sizes are worked out in inches from here on and multiplied by perInch again when stored in
    // the model. A negative nib counts as zero.
    const double nib = std::max(double(model.NibWidth) / perInch, 0.0);
    const ZoneHeights zones = zoneHeights(model);
    const double written = nib * (upperHeight(zones) + lowerHeight(zones));
    // A 200 mm line is 7.87 in and is cut to 3 in, stored again as 76.2 mm; a shorter one keeps
    // its length.
    const double line = std::clamp(double(model.LineLength) / perInch, 0.0, kSampleLineInches);
    model.LineSetsToPrint = 1;
    // Both orientations are cleared, so that the margins alone place the line set, in step with
    // the paper's zero origin below.
    for (float SettingsModel::*dead :
         {&SettingsModel::TopDeadSpacePortrait, &SettingsModel::LeftDeadSpacePortrait,
          &SettingsModel::TopDeadSpaceLandscape, &SettingsModel::LeftDeadSpaceLandscape})
        model.*dead = 0;
    model.LeftMargin = model.TopMargin = float(kSampleRoomInches * perInch);
    model.LineLength = float(line * perInch);

    SheetPaper &paper = input.paper;
    // A 2 mm nib with zones adding up to 10 nib widths is 0.787 in high, which with the room makes
    // about 1566 twips. A height that is not finite counts as zero, leaving just the room.
    paper.paper = QSizeF((line + 2 * kSampleRoomInches) * kTwipsPerInch,
                         (std::isfinite(written) ? written : 0) * kTwipsPerInch +
                             2 * kSampleRoomInches * kTwipsPerInch);
    paper.origin = QPointF(0, 0);
    // The whole paper is printable, so no printer edge cuts the sample.
    paper.printable = QRectF(QPointF(0, 0), paper.paper);
    paper.deadSpace = QMarginsF();
    paper.dotsPerInch = dotsPerInch;
    return input;
}

} // namespace nibruler
