// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/sheetdrawing.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "render/colours.h"
#include "render/painting.h"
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

ScaleBar scaleBar(bool millimetre)
{
    if (millimetre)
        return {100 * kTwipsPerMillimetre, 10, QStringLiteral("100 mm")};
    return {4 * kTwipsPerInch, 8, QStringLiteral("4 in")};
}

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

    // The part of the line from `from` to `to` that can touch the paper, as the distances along it from
    // `from` where it enters and leaves: by its run across the page alone (acrossOnly), or by its run
    // over the paper. Nothing where it misses.
    std::optional<std::pair<double, double>> span(QPointF from, QPointF to, int drawWidth,
                                                  bool acrossOnly) const
    {
        const double length = QLineF(from, to).length();
        if (!m_area)
            return std::pair{0.0, length};
        const auto inside = segmentInside(from, to, *m_area, pen(drawWidth), acrossOnly);
        if (!inside)
            return std::nullopt;
        return std::pair{inside->first * length, inside->second * length};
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

// A dash pattern on the paper, in twips: ink, then a gap, from the start of every line.
struct DashPattern
{
    double ink = 0;
    double period = 0;
};

DashPattern dashPattern(LineDash dash)
{
    switch (dash) {
    case LineDash::Dashed:
        return {3 * kTwipsPerMillimetre, 5 * kTwipsPerMillimetre};
    case LineDash::Dotted:
        return {0.5 * kTwipsPerMillimetre, 1.5 * kTwipsPerMillimetre};
    case LineDash::Solid:
        break;
    }
    return {};
}

// The dashes of a line, counted from 0 at its start, that can touch the paper; first > last for none.
struct DashRange
{
    qint64 first = 0;
    qint64 last = -1;
    qint64 count() const { return std::max<qint64>(last - first + 1, 0); }
};

DashRange dashRange(const Paper &paper, QPointF from, QPointF to, const DashPattern &pattern, int drawWidth,
                    bool acrossOnly)
{
    const double length = QLineF(from, to).length();
    const std::optional<std::pair<double, double>> span = paper.span(from, to, drawWidth, acrossOnly);
    if (!span || !(length > 0))
        return {};
    // The last dash starts before the line's end; beyond a count of dashes no sheet prints, the range stops.
    constexpr double kMostDashes = 1e12;
    const double lastDash = std::min(std::ceil(length / pattern.period) - 1, kMostDashes);
    const double first = std::max(0.0, std::ceil((span->first - pattern.ink) / pattern.period));
    const double last = std::min(lastDash, std::floor(span->second / pattern.period));
    if (!(first <= last))
        return {};
    return {qint64(first), qint64(last)};
}

// The sheet's colour for the kind of line: its own, or the sheet's line colour.
QColor kindColour(const SheetOptions &options, LineKind kind)
{
    const qint32 colour = options.styles.colourOf(kind);
    return colour == kNoStyleColour ? options.lineColour : colourFromValue(colour);
}

// A guide line in the style of its kind, from its start (the left end, or the lower end of a slanted
// line): solid as always, or dashes on the paper with ink at the start and the last dash cut at the end.
// The current position is left at the line's end either way, where the caption's place depends on it.
void styledLine(PrinterSurface &printer, const Paper &paper, QPointF from, QPointF to,
                const SheetOptions &options, LineKind kind)
{
    const QColor colour = kindColour(options, kind);
    const LineDash dash = options.styles.dashOf(kind);
    if (dash == LineDash::Solid) {
        lineOnPaper(printer, paper, from, to, colour);
        return;
    }
    const DashPattern pattern = dashPattern(dash);
    const QLineF line(from, to);
    const double length = line.length();
    const DashRange range = dashRange(paper, from, to, pattern, printer.effectiveDrawWidth(), false);
    for (qint64 k = range.first; k <= range.last; ++k) {
        const double start = double(k) * pattern.period;
        const double end = std::min(start + pattern.ink, length);
        lineOnPaper(printer, paper, line.pointAt(start / length), line.pointAt(end / length), colour);
    }
    printer.CurrentX = to.x();
    printer.CurrentY = to.y();
}

// The operations a line of the kind draws, by its run across the page, as the estimate counts them.
qint64 styledLineOperations(const Paper &paper, QPointF from, QPointF to, const SheetOptions &options,
                            LineKind kind, int drawWidth)
{
    const LineDash dash = options.styles.dashOf(kind);
    if (dash == LineDash::Solid)
        return 1;
    return dashRange(paper, from, to, dashPattern(dash), drawWidth, true).count();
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

// The x-height's place in a line set, in nib widths from its top, summed as the guide lines' running
// offset sums it.
struct XHeightBand
{
    float waist = 0;
    float base = 0;
};

XHeightBand xHeightBand(const SettingsModel &model)
{
    float offset = 0;
    for (const float zone : {model.Ascender3Nibs, model.Ascender2Nibs, model.Ascender1Nibs})
        offset += zone;
    return {offset, offset + model.XHeightNibs};
}

// The pen-angle guides of a line set: from the base line at the guide lines' left end, then every spacing
// along it, up to the waist line at the pen angle; the same in every line set.
struct PenAngleGuides
{
    double run = 0;  // how far right of its foot a guide's upper end lies
    double step = 0; // between the feet of two guides
    int count = 0;
    QList<int> onPaper; // of them, those whose run across the page can touch the paper
};

PenAngleGuides penAngleGuides(const SettingsModel &model, const SheetOptions &options, const Paper &paper,
                              double x0, double x1)
{
    PenAngleGuides guides;
    const LineStyles &styles = options.styles;
    const double nibTwips = double(model.NibWidth) * kTwipsPerInch;
    const double rise = double(model.XHeightNibs) * nibTwips;
    guides.step = styles.penAngleSpacingNibs * nibTwips;
    if (!styles.penAngleGuides || !(rise > 0) || !(guides.step > 0) || model.LineSetsToPrint <= 0)
        return guides;
    guides.run = rise / std::tan(styles.penAngleDegrees * kPrintPi / 180);
    const double room = (x1 - x0 - guides.run) / guides.step;
    // A guide that ends on the guide lines' right end is drawn, whatever the last bits of the sum say.
    const double count = std::floor(room + 1e-6 * std::max(1.0, std::fabs(room))) + 1;
    guides.count = std::isfinite(count) && count > 0 ? int(std::min(count, kMostInclinedLines)) : 0;
    for (int j = 0; j < guides.count; ++j) {
        const double foot = x0 + j * guides.step;
        if (paper.across(foot, foot + guides.run, options.inclinedLineWidth))
            guides.onPaper.append(j);
    }
    return guides;
}

// Where the scale bar lies: its left end at the left margin, 3 mm above the lowest printable line the
// count knows (the page length less the top dead space it uses, mirrored at the foot).
QPointF scaleBarStart(const PrinterSurface &printer, const SettingsModel &model, const SheetOptions &options)
{
    const DeadSpaces dead = printerDeadSpaces(printer, model);
    const double pageLength = options.portrait ? model.PageHeight : model.PageWidth;
    const double countedDeadSpace =
        options.portrait ? model.TopDeadSpacePortrait : model.LeftDeadSpacePortrait;
    return QPointF((double(model.LeftMargin) - double(dead.left)) * kTwipsPerInch,
                   (pageLength - countedDeadSpace - double(dead.top)) * kTwipsPerInch -
                       kScaleBarAboveFootMm * kTwipsPerMillimetre);
}

// The bar, its ticks and its words: 1 + ticks + 1 operations.
void drawScaleBar(PrinterSurface &printer, const Paper &paper, const SettingsModel &model,
                  const SheetOptions &options)
{
    const ScaleBar bar = scaleBar(options.millimetre);
    const QPointF start = scaleBarStart(printer, model, options);
    const double y = start.y();
    const double right = start.x() + bar.lengthTwips;
    printer.DrawWidth = options.baseLineWidth;
    lineOnPaper(printer, paper, start, QPointF(right, y), options.lineColour);
    for (int i = 0; i <= bar.intervals; ++i) {
        const double x = start.x() + bar.lengthTwips * i / bar.intervals;
        const bool end = i == 0 || i == bar.intervals;
        const double height = (end ? kScaleBarEndTickMm : kScaleBarTickMm) * kTwipsPerMillimetre;
        lineOnPaper(printer, paper, QPointF(x, y), QPointF(x, y - height), options.lineColour);
    }
    // In the caption's font and size, its baseline on the bar; the caption's colour stays for the next
    // page.
    const QColor captionColour = printer.ForeColor;
    printer.ForeColor = options.lineColour;
    printer.CurrentX = right + kScaleBarTextGapMm * kTwipsPerMillimetre;
    printer.CurrentY = y - textAscent(printer);
    printer.Print(bar.words);
    printer.ForeColor = captionColour;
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

    // The guide lines and the X of every line set, and the caption: a dashed line a dash for each that
    // can touch the paper across the page, the same in every line set.
    const LineStyles &styles = options.styles;
    const DeadSpaces dead = printerDeadSpaces(printer, model);
    const float x0 = (model.LeftMargin - dead.left) * kSingleTwipsPerInch;
    const float x1 = model.LineLength * kSingleTwipsPerInch + x0;
    const auto across = [&](LineKind kind, int drawWidth) {
        return styledLineOperations(paper, QPointF(x0, 0), QPointF(x1, 0), options, kind, drawWidth);
    };
    qint64 perSet = (options.x ? 1 : 0) + across(LineKind::Base, options.baseLineWidth) +
                    across(LineKind::Waist, options.otherLineWidth) +
                    6 * across(LineKind::AscenderDescender, options.otherLineWidth);
    if (styles.midline)
        perSet += across(LineKind::Midline, options.otherLineWidth);
    if (styles.xHeightTint != kNoStyleColour)
        ++perSet;
    const float writtenHeight = lineSetHeight - model.SpaceNibs * nibTwips;
    const auto slanted = [&](double foot, double run, double rise) {
        return styledLineOperations(paper, QPointF(foot, rise), QPointF(foot + run, 0), options,
                                    LineKind::Inclined, options.inclinedLineWidth);
    };
    if (options.inclined && sets > 0) {
        const float left = deadSpaces(model, options.portrait).left;
        const InclinedLines lines = inclinedLines(model, options, paper, left, writtenHeight);
        for (const int j : lines.onPaper) {
            perSet += slanted(lines.xBottom(model, left, j), lines.t * double(writtenHeight), writtenHeight);
            if (perSet > kMostOperationsPerPage)
                break;
        }
    }
    const PenAngleGuides guides = penAngleGuides(model, options, paper, x0, x1);
    for (const int j : guides.onPaper) {
        perSet += slanted(x0 + j * guides.step, guides.run, double(model.XHeightNibs) * nibTwips);
        if (perSet > kMostOperationsPerPage)
            break;
    }
    qint64 operations = qint64(sets) * std::min(perSet, kMostOperationsPerPage + 1) + 1;
    if (styles.scaleBar)
        operations += 1 + scaleBar(options.millimetre).intervals + 1 + 1;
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

    const LineStyles &styles = options.styles;
    const XHeightBand band = xHeightBand(model);
    const PenAngleGuides guides = penAngleGuides(model, options, paper, x0, x1);

    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < sets; ++i) {
            const float top = y0 + float(i) * lineSetHeight;
            // What lies in the x-height comes first: the tint under every line, then the midline and the
            // pen-angle guides, so that the page's last drawing, which places the caption, is as before.
            const float waist = top + band.waist * nibTwips;
            const float base = top + band.base * nibTwips;
            if (styles.xHeightTint != kNoStyleColour)
                lineOnPaper(printer, paper, QPointF(x0, waist), QPointF(x1, base),
                            colourFromValue(styles.xHeightTint), true);
            if (styles.midline) {
                printer.DrawWidth = options.otherLineWidth;
                const double y = (double(waist) + double(base)) / 2;
                styledLine(printer, paper, QPointF(x0, y), QPointF(x1, y), options, LineKind::Midline);
            }
            if (!guides.onPaper.isEmpty()) {
                printer.DrawWidth = options.inclinedLineWidth;
                const double run = guides.run * (double(base) - double(waist)) /
                                   (double(model.XHeightNibs) * double(nibTwips));
                for (const int j : guides.onPaper) {
                    const double foot = double(x0) + j * guides.step;
                    styledLine(printer, paper, QPointF(foot, base), QPointF(foot + run, waist), options,
                               LineKind::Inclined);
                }
            }
            for (const GuideLineZone &line : kGuideLines) {
                model.PrintLineOffsetNibs = line.zone ? model.PrintLineOffsetNibs + model.*line.zone : 0;
                printer.DrawWidth = line.base ? options.baseLineWidth : options.otherLineWidth;
                const float y = top + model.PrintLineOffsetNibs * nibTwips;
                const LineKind kind = line.base ? LineKind::Base
                                      : line.zone == &SettingsModel::Ascender1Nibs
                                          ? LineKind::Waist
                                          : LineKind::AscenderDescender;
                styledLine(printer, paper, QPointF(x0, y), QPointF(x1, y), options, kind);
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
                    styledLine(printer, paper, QPointF(inclined.xBottom(model, screen.left, j), bottom),
                               topEnd(j), options, LineKind::Inclined);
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
        // After the caption, which keeps its place below what was drawn last.
        if (styles.scaleBar)
            drawScaleBar(printer, paper, model, options);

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
