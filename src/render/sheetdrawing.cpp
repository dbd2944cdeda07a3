// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/sheetdrawing.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "render/printersurface.h"
#include "render/printprogress.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nibruler {

namespace {

// The sheet is counted in single precision, as printing has always counted it.
constexpr float kSingleTwipsPerInch = float(kTwipsPerInch);

struct DeadSpaces
{
    float left = 0;
    float top = 0;
};

DeadSpaces deadSpaces(const SettingsModel &model, bool portrait)
{
    if (portrait)
        return {model.LeftDeadSpacePortrait, model.TopDeadSpacePortrait};
    return {model.LeftDeadSpaceLandscape, model.TopDeadSpaceLandscape};
}

DeadSpaces printerDeadSpaces(const PrinterSurface &printer, const SettingsModel &model)
{
    return deadSpaces(model, printer.Orientation() == PrinterSurface::kPortrait);
}

void toInches(SettingsModel &model)
{
    const float mmPerInch = float(kMillimetresPerInch);
    for (float SettingsModel::*length :
         {&SettingsModel::NibWidth, &SettingsModel::PageHeight, &SettingsModel::PageWidth,
          &SettingsModel::TopMargin, &SettingsModel::LeftMargin, &SettingsModel::SlopeLineSpacing,
          &SettingsModel::LineLength, &SettingsModel::TopDeadSpacePortrait,
          &SettingsModel::LeftDeadSpacePortrait, &SettingsModel::TopDeadSpaceLandscape,
          &SettingsModel::LeftDeadSpaceLandscape})
        model.*length /= mmPerInch;
}

// The X is sized from the x-height; a line set of no height gives no usable size.
double xFontSize(const SettingsModel &model, float lineSetHeight)
{
    const double size = double(model.XHeightNibs) * double(lineSetHeight) / (double(model.LineSetNibs) * 50);
    return std::isfinite(size) && size > 0 ? size : 1;
}

// The caption starts where the page's last drawing ended. One that would run past the printable right
// edge moves left just enough to end there, but no further than the printable left edge.
double captionLeft(const PrinterSurface &printer, const QString &caption)
{
    const double width = printer.TextWidth(caption);
    if (printer.CurrentX + width <= printer.printableRight())
        return printer.CurrentX;
    return std::max(printer.printableRight() - width, printer.printableLeft());
}

// Calls square(row) for each square of the ladder in turn, row in nib widths from the top, until it
// returns false. The counter is a single, as the ladder has always been counted, so squares keep their
// columns; from 2^24 rows on adding one no longer moves it, and the ladder ends there.
template <typename Square> void forEachLadderRow(const SettingsModel &model, int sets, Square &&square)
{
    float row = 0;
    for (int i = 0; i < sets; ++i) {
        const float end = float(i + 1) * model.LineSetNibs - model.SpaceNibs;
        while (row < end) {
            if (!square(row))
                return;
            const float next = row + 1;
            if (next == row)
                return;
            row = next;
        }
        row += model.SpaceNibs;
    }
}

} // namespace

int sheetCopies(const QString &text1)
{
    const std::optional<float> value = toSingle(text1);
    if (!value)
        return 0;
    const double copies = std::floor(double(*value));
    if (copies <= 0)
        return 0;
    return int(std::min(copies, double(std::numeric_limits<qint16>::max())));
}

qint16 printLineWidth(const QString &text)
{
    const std::optional<double> value = toDouble(text);
    if (!value)
        return 1;
    // The current rounding mode is to nearest, ties to even.
    const double whole = std::nearbyint(*value);
    return qint16(std::clamp(whole, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

namespace {

// What printing does first: the orientation asked for, the lengths in inches, the pitch summed afresh.
void orientAndConvert(PrinterSurface &printer, SettingsModel &model, const SheetOptions &options)
{
    printer.setOrientation(options.portrait ? PrinterSurface::kPortrait : PrinterSurface::kLandscape);
    if (options.millimetre)
        toInches(model);
    model.LineSetNibs = model.Ascender3Nibs + model.Ascender2Nibs + model.Ascender1Nibs + model.XHeightNibs +
                        model.Descender1Nibs + model.Descender2Nibs + model.Descender3Nibs + model.SpaceNibs;
}

// The written height in nib widths, summed as the guide lines' running offset sums it.
float writtenNibs(const SettingsModel &model)
{
    float offset = 0;
    for (const float zone : {model.Ascender3Nibs, model.Ascender2Nibs, model.Ascender1Nibs, model.XHeightNibs,
                             model.Descender1Nibs, model.Descender2Nibs, model.Descender3Nibs})
        offset += zone;
    return offset;
}

// One guide line per zone boundary from the top, each zone's height added to the running offset.
struct GuideLineZone
{
    float SettingsModel::*zone;
    bool base;
};
constexpr GuideLineZone kGuideLines[] = {
    {nullptr, false},
    {&SettingsModel::Ascender3Nibs, false},
    {&SettingsModel::Ascender2Nibs, false},
    {&SettingsModel::Ascender1Nibs, false},
    {&SettingsModel::XHeightNibs, true},
    {&SettingsModel::Descender1Nibs, false},
    {&SettingsModel::Descender2Nibs, false},
    {&SettingsModel::Descender3Nibs, false},
};

// The sheet widened by the pen: what lies wholly beyond it would only cost time and memory.
class Paper
{
public:
    explicit Paper(const PrinterSurface &printer) : m_area(printer.paperArea()) {}

    bool across(double x1, double x2, int drawWidth) const
    {
        return !m_area || (std::max(x1, x2) >= m_area->left() - pen(drawWidth) &&
                           std::min(x1, x2) <= m_area->right() + pen(drawWidth));
    }
    bool touches(QPointF from, QPointF to, int drawWidth) const
    {
        return across(from.x(), to.x(), drawWidth) &&
               (!m_area || (std::max(from.y(), to.y()) >= m_area->top() - pen(drawWidth) &&
                            std::min(from.y(), to.y()) <= m_area->bottom() + pen(drawWidth)));
    }

private:
    // A printer dot is a 72nd of an inch at the coarsest: a point.
    static double pen(int drawWidth) { return kTwipsPerPoint * std::max(drawWidth, 1); }

    std::optional<QRectF> m_area;
};

// A line or a square where it can touch the paper; elsewhere only the current position it would leave,
// which the caption's place depends on.
void lineOnPaper(PrinterSurface &printer, const Paper &paper, QPointF from, QPointF to, const QColor &colour,
                 bool box = false)
{
    if (!paper.touches(from, to, printer.effectiveDrawWidth())) {
        printer.CurrentX = to.x();
        printer.CurrentY = to.y();
    } else if (box) {
        printer.LineBox(from, to, colour);
    } else {
        printer.Line(from, to, colour);
    }
}

// The inclined lines of a line set, in double precision as printing has always counted them, and those
// of them whose ends across the page can touch the paper: the same in every line set.
struct InclinedLines
{
    double t = 0;  // the tangent of the slope from the upright
    int count = 0; // lines a line set has
    QList<int> onPaper;
    float xBottom(const SettingsModel &model, float leftDeadSpace, int j) const
    {
        return (model.SlopeLineSpacing * float(j) + 2 * model.NibWidth + model.LeftMargin - leftDeadSpace) *
               kSingleTwipsPerInch;
    }
};

InclinedLines inclinedLines(const SettingsModel &model, const SheetOptions &options, const Paper &paper,
                            float leftDeadSpace, float writtenHeight)
{
    InclinedLines lines;
    const double theta = (90 - options.angleDegrees) * kPrintPi / 180;
    lines.t = std::tan(theta);
    const double count = std::floor((double(model.LineLength) - 2 * double(model.NibWidth) -
                                     double(writtenNibs(model)) * double(model.NibWidth) * lines.t) /
                                    double(model.SlopeLineSpacing)) +
                         1;
    const double drawn = std::isfinite(count) ? std::min(count, kMostInclinedLines) : 0;
    lines.count = drawn > 0 ? int(drawn) : 0;
    for (int j = 0; j < lines.count; ++j) {
        const float xb = lines.xBottom(model, leftDeadSpace, j);
        if (paper.across(xb, double(xb) + lines.t * double(writtenHeight), options.inclinedLineWidth))
            lines.onPaper.append(j);
    }
    return lines;
}

// What Qt's PDF engine writes, measured on dense sheets: 7 to 10 bytes a line or square once its page
// is compressed (the more so the closer the lines), a little for each page, the embedded font once.
constexpr qint64 kPdfBytesPerOperation = 10;
constexpr qint64 kPdfBytesPerPage = 1024;
constexpr qint64 kPdfBytesPerFile = 16 * 1024;
// A job of more operations than this takes more than a moment.
constexpr qint64 kOperationsOfAMoment = 200'000;

} // namespace

bool SheetEstimate::takesAWhile() const
{
    return tooManyOperations() || operationsPerPage * pages > kOperationsOfAMoment;
}

SheetEstimate estimateGuidelineSheet(PrinterSurface &printer, SettingsModel model,
                                     const SheetOptions &options)
{
    orientAndConvert(printer, model, options);
    SheetEstimate estimate;
    estimate.pages = std::max(options.copies, 0);
    const int sets = std::max<int>(model.LineSetsToPrint, 0);
    const float nibTwips = model.NibWidth * kSingleTwipsPerInch;
    const float lineSetHeight = model.LineSetNibs * model.NibWidth * kSingleTwipsPerInch;
    const Paper paper(printer);

    // The guide lines and the X of every line set, and the caption.
    qint64 operations = qint64(sets) * (8 + (options.x ? 1 : 0)) + 1;
    if (options.inclined && sets > 0) {
        const InclinedLines lines =
            inclinedLines(model, options, paper, deadSpaces(model, options.portrait).left,
                          lineSetHeight - model.SpaceNibs * nibTwips);
        operations += qint64(sets) * lines.onPaper.size();
    }
    if (options.ladder && operations <= kMostOperationsPerPage) {
        forEachLadderRow(model, sets,
                         [&operations](float) { return ++operations <= kMostOperationsPerPage; });
    }
    estimate.operationsPerPage = operations;
    if (estimate.pages > 0)
        estimate.pdfBytes = kPdfBytesPerFile +
                            qint64(estimate.pages) * (kPdfBytesPerPage + operations * kPdfBytesPerOperation);
    return estimate;
}

GuideLineReach guideLineReach(PrinterSurface &printer, SettingsModel model, const SheetOptions &options)
{
    orientAndConvert(printer, model, options);
    GuideLineReach reach;
    const int sets = std::max<int>(model.LineSetsToPrint, 0);
    if (sets == 0)
        return reach;
    // Placed in single precision as printing places them.
    const float nibTwips = model.NibWidth * kSingleTwipsPerInch;
    const float lineSetHeight = model.LineSetNibs * model.NibWidth * kSingleTwipsPerInch;
    const DeadSpaces dead = printerDeadSpaces(printer, model);
    const float x0 = (model.LeftMargin - dead.left) * kSingleTwipsPerInch;
    const float y0 = (model.TopMargin - dead.top) * kSingleTwipsPerInch;
    const float x1 = model.LineLength * kSingleTwipsPerInch + x0;
    const double left = std::min(x0, x1);
    const double right = std::max(x0, x1);
    const std::optional<QRectF> paper = printer.paperArea();
    // Every line of a sheet runs from x0 to x1: some length of it across the paper, one of them at a
    // height within it. A line of no length draws nothing (the pen's ends are flat), nor does one that
    // only touches the paper's edge.
    reach.onPaper =
        right > left && (!paper || std::min(right, paper->right()) > std::max(left, paper->left()));
    if (paper && reach.onPaper) {
        reach.onPaper = false;
        for (int i = 0; i < sets && !reach.onPaper; ++i) {
            const float top = y0 + float(i) * lineSetHeight;
            float offset = 0;
            for (const GuideLineZone &line : kGuideLines) {
                offset = line.zone ? offset + model.*line.zone : 0;
                const double y = top + offset * nibTwips;
                if (y >= paper->top() && y < paper->bottom()) {
                    reach.onPaper = true;
                    break;
                }
            }
        }
    }
    if (reach.onPaper)
        reach.pastPrintableRight = std::max(0.0, right - printer.printableRight());
    return reach;
}

QString guideLinesOffPaperWording()
{
    return QStringLiteral("No guide line lands on the paper: check the line length, the margins and the "
                          "dead spaces against the paper size.");
}

std::optional<QString> guideLinesPastEdgeWording(const GuideLineReach &reach, Unit unit)
{
    const int decimals = unit == Unit::Inch ? 2 : 1;
    const double length = convertLength(reach.pastPrintableRight / kTwipsPerInch, Unit::Inch, unit);
    if (!(roundedForDisplay(length, decimals) > 0))
        return std::nullopt;
    return QStringLiteral("the guide lines run %1 %2 past the printable right edge")
        .arg(displayText(length, decimals), unitLabel(unit));
}

bool PrintGuidelineSheet(PrinterSurface &printer, SettingsModel &model, const SheetOptions &options,
                         PrintProgress *progress)
{
    const int copies = options.copies;
    orientAndConvert(printer, model, options);
    printer.FontName = QStringLiteral("arial");

    const float nibTwips = model.NibWidth * kSingleTwipsPerInch;
    const float lineSetHeight = model.LineSetNibs * model.NibWidth * kSingleTwipsPerInch;
    const DeadSpaces screen = deadSpaces(model, options.portrait);
    const auto origin = [&printer, &model] {
        const DeadSpaces dead = printerDeadSpaces(printer, model);
        return QPointF((model.LeftMargin - dead.left) * kSingleTwipsPerInch,
                       (model.TopMargin - dead.top) * kSingleTwipsPerInch);
    };
    const float x0 = (model.LeftMargin - printerDeadSpaces(printer, model).left) * kSingleTwipsPerInch;
    const float y0 = (model.TopMargin - printerDeadSpaces(printer, model).top) * kSingleTwipsPerInch;
    const float x1 = model.LineLength * kSingleTwipsPerInch + x0;
    const qint16 sets = model.LineSetsToPrint;
    const Paper paper(printer);
    const float writtenHeight = lineSetHeight - model.SpaceNibs * nibTwips;
    const InclinedLines inclined = options.inclined && sets > 0
                                       ? inclinedLines(model, options, paper, screen.left, writtenHeight)
                                       : InclinedLines{};

    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < sets; ++i) {
            const float top = y0 + float(i) * lineSetHeight;
            for (const GuideLineZone &line : kGuideLines) {
                model.PrintLineOffsetNibs = line.zone ? model.PrintLineOffsetNibs + model.*line.zone : 0;
                printer.DrawWidth = line.base ? options.baseLineWidth : options.otherLineWidth;
                const float y = top + model.PrintLineOffsetNibs * nibTwips;
                lineOnPaper(printer, paper, QPointF(x0, y), QPointF(x1, y), options.lineColour);
            }

            if (options.x) {
                printer.CurrentX =
                    (3 * model.NibWidth + model.LeftMargin - screen.left) * kSingleTwipsPerInch;
                printer.CurrentY = (model.TopMargin - screen.top) * kSingleTwipsPerInch +
                                   float(i) * lineSetHeight +
                                   nibTwips * (model.Ascender3Nibs + model.Ascender2Nibs +
                                               model.Ascender1Nibs + model.XHeightNibs / 2 - 1);
                printer.FontSize = xFontSize(model, lineSetHeight);
                printer.ForeColor = options.lineColour;
                printer.Print(QStringLiteral("X"));
            }

            printer.DrawWidth = options.inclinedLineWidth;

            if (inclined.count > 0) {
                const float bottom = y0 + float(i + 1) * lineSetHeight - model.SpaceNibs * nibTwips;
                const auto topEnd = [&](int j) {
                    const float xb = inclined.xBottom(model, screen.left, j);
                    return QPointF(double(xb) + inclined.t * double(writtenHeight),
                                   double(bottom - writtenHeight));
                };
                for (const int j : inclined.onPaper) {
                    lineOnPaper(printer, paper, QPointF(inclined.xBottom(model, screen.left, j), bottom),
                                topEnd(j), options.lineColour);
                }
                // Where the last line of the set ends, drawn or not.
                const QPointF last = topEnd(inclined.count - 1);
                printer.CurrentX = last.x();
                printer.CurrentY = last.y();
            }
        }

        printer.DrawWidth = 1;
        if (options.ladder) {
            forEachLadderRow(model, sets, [&](float row) {
                const QPointF at = origin();
                const int column = std::floor(row / 2) == row / 2 ? 0 : 1;
                lineOnPaper(
                    printer, paper,
                    QPointF(at.x() + column * double(nibTwips), at.y() + double(row * nibTwips)),
                    QPointF(at.x() + (column + 1) * double(nibTwips), at.y() + double((row + 1) * nibTwips)),
                    options.lineColour, true);
                return true;
            });
        }

        printer.CurrentY += 50;
        printer.FontSize = 6;
        printer.CurrentX = captionLeft(printer, options.caption);
        printer.Print(options.caption);

        if (progress && !progress->pageDone(copy + 1)) {
            printer.AbortDoc();
            return false;
        }
        if (copy < copies - 1)
            printer.NewPage();
    }
    printer.EndDoc();
    return true;
}

} // namespace nibruler
