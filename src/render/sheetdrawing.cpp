#include "render/sheetdrawing.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "render/printersurface.h"
#include "units/units.h"

#include <cmath>
#include <limits>

namespace nibruler {

namespace {

constexpr float kTwipsPerInch = 1440;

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
    const float mmPerInch = float(MillimetresPerInch);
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

void PrintGuidelineSheet(PrinterSurface &printer, SettingsModel &model, const SheetOptions &options)
{
    const int copies = options.copies;
    printer.setOrientation(options.portrait ? PrinterSurface::kPortrait : PrinterSurface::kLandscape);
    printer.FontName = QStringLiteral("arial");

    if (options.millimetre)
        toInches(model);

    model.LineSetNibs = model.Ascender3Nibs + model.Ascender2Nibs + model.Ascender1Nibs + model.XHeightNibs +
                        model.Descender1Nibs + model.Descender2Nibs + model.Descender3Nibs + model.SpaceNibs;
    const float nibTwips = model.NibWidth * kTwipsPerInch;
    const float lineSetHeight = model.LineSetNibs * model.NibWidth * kTwipsPerInch;
    const DeadSpaces screen = deadSpaces(model, options.portrait);
    const auto origin = [&printer, &model] {
        const DeadSpaces dead = printerDeadSpaces(printer, model);
        return QPointF((model.LeftMargin - dead.left) * kTwipsPerInch,
                       (model.TopMargin - dead.top) * kTwipsPerInch);
    };
    const float x0 = (model.LeftMargin - printerDeadSpaces(printer, model).left) * kTwipsPerInch;
    const float y0 = (model.TopMargin - printerDeadSpaces(printer, model).top) * kTwipsPerInch;
    const float x1 = model.LineLength * kTwipsPerInch + x0;
    const qint16 sets = model.LineSetsToPrint;

    // One guide line per zone boundary from the top, each zone's height added to the running offset.
    const struct
    {
        float SettingsModel::*zone;
        bool base;
    } guideLines[] = {
        {nullptr, false},
        {&SettingsModel::Ascender3Nibs, false},
        {&SettingsModel::Ascender2Nibs, false},
        {&SettingsModel::Ascender1Nibs, false},
        {&SettingsModel::XHeightNibs, true},
        {&SettingsModel::Descender1Nibs, false},
        {&SettingsModel::Descender2Nibs, false},
        {&SettingsModel::Descender3Nibs, false},
    };

    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < sets; ++i) {
            const float top = y0 + float(i) * lineSetHeight;
            for (const auto &line : guideLines) {
                model.PrintLineOffsetNibs = line.zone ? model.PrintLineOffsetNibs + model.*line.zone : 0;
                printer.DrawWidth = line.base ? options.baseLineWidth : options.otherLineWidth;
                const float y = top + model.PrintLineOffsetNibs * nibTwips;
                printer.Line(QPointF(x0, y), QPointF(x1, y), options.lineColour);
            }

            if (options.x) {
                printer.CurrentX = (3 * model.NibWidth + model.LeftMargin - screen.left) * kTwipsPerInch;
                printer.CurrentY = (model.TopMargin - screen.top) * kTwipsPerInch + float(i) * lineSetHeight +
                                   nibTwips * (model.Ascender3Nibs + model.Ascender2Nibs +
                                               model.Ascender1Nibs + model.XHeightNibs / 2 - 1);
                printer.FontSize = xFontSize(model, lineSetHeight);
                printer.ForeColor = options.lineColour;
                printer.Print(QStringLiteral("X"));
            }

            printer.DrawWidth = options.inclinedLineWidth;
            const float writtenHeight = lineSetHeight - model.SpaceNibs * nibTwips;

            if (options.inclined) {
                const double theta = (90 - options.angleDegrees) * kPrintPi / 180;
                const double t = std::tan(theta);
                const double count =
                    std::floor((double(model.LineLength) - 2 * double(model.NibWidth) -
                                double(model.PrintLineOffsetNibs) * double(model.NibWidth) * t) /
                               double(model.SlopeLineSpacing)) +
                    1;
                const double drawn = std::isfinite(count) ? std::min(count, kMostInclinedLines) : 0;
                const float bottom = y0 + float(i + 1) * lineSetHeight - model.SpaceNibs * nibTwips;
                for (int j = 0; j < drawn; ++j) {
                    const float xb = (model.SlopeLineSpacing * float(j) + 2 * model.NibWidth +
                                      model.LeftMargin - screen.left) *
                                     kTwipsPerInch;
                    const double xt = double(xb) + t * double(writtenHeight);
                    printer.Line(QPointF(xb, bottom), QPointF(xt, double(bottom - writtenHeight)),
                                 options.lineColour);
                }
            }
        }

        printer.DrawWidth = 1;
        if (options.ladder) {
            forEachLadderRow(model, sets, [&](float row) {
                const QPointF at = origin();
                const int column = std::floor(row / 2) == row / 2 ? 0 : 1;
                printer.LineBox(
                    QPointF(at.x() + column * double(nibTwips), at.y() + double(row * nibTwips)),
                    QPointF(at.x() + (column + 1) * double(nibTwips), at.y() + double((row + 1) * nibTwips)),
                    options.lineColour);
                return true;
            });
        }

        printer.CurrentY += 50;
        printer.FontSize = 6;
        printer.Print(options.caption);

        if (copy < copies - 1)
            printer.NewPage();
    }
    printer.EndDoc();
}

} // namespace nibruler
