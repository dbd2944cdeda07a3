#include "units/units.h"

#include "model/localenumbers.h"

#include <algorithm>
#include <cmath>

namespace nibruler {

namespace {

struct LengthBoxInfo
{
    float SettingsModel::*lastAccepted;
    int inchDecimals;
    int millimetreDecimals;
};

// Indexed by LengthBox.
constexpr std::array<LengthBoxInfo, kLengthBoxCount> kLengthBoxes{{
    {&SettingsModel::PrevSlopeLineSpacing, 2, 1},
    {&SettingsModel::PrevPageHeight, 1, 0},
    {&SettingsModel::PrevPageWidth, 1, 0},
    {&SettingsModel::PrevNibWidth, 3, 3},
    {&SettingsModel::PrevTopMargin, 2, 1},
    {&SettingsModel::PrevLeftMargin, 2, 1},
    {&SettingsModel::PrevLineLength, 2, 1},
    {&SettingsModel::PrevTopDeadSpacePortrait, 2, 1},
    {&SettingsModel::PrevLeftDeadSpacePortrait, 2, 1},
    {&SettingsModel::PrevTopDeadSpaceLandscape, 2, 1},
    {&SettingsModel::PrevLeftDeadSpaceLandscape, 2, 1},
}};

const LengthBoxInfo &info(LengthBox box)
{
    return kLengthBoxes[std::size_t(box)];
}

} // namespace

double convertLength(double length, Unit from, Unit to)
{
    if (from == to)
        return length;
    return to == Unit::Inch ? length / kMillimetresPerInch : length * kMillimetresPerInch;
}

double inches(double length, Unit unit)
{
    return convertLength(length, unit, Unit::Inch);
}

float fitAllowance(Unit unit)
{
    return unit == Unit::Inch ? 0.1f : 2.5f;
}

QString unitLabel(Unit unit)
{
    return unit == Unit::Inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

double roundedForDisplay(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    return std::floor(value * factor + 0.5) / factor;
}

QString displayText(double value, int decimals)
{
    return doubleText(roundedForDisplay(value, decimals));
}

QString truncatedText(float value, int decimals)
{
    const QString separator = userDecimalSeparator();
    const QString text = shortestText(value);
    const qsizetype point = text.indexOf(separator);
    if (point < 0)
        return text;
    QString kept = text.left(decimals > 0 ? point + 1 + decimals : point);
    const QString cut = text.mid(kept.size());
    // Cutting rounds down: a negative value cut short is one step further from zero.
    if (value < 0 && std::any_of(cut.cbegin(), cut.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        kept = QString::number(toDouble(kept).value_or(0) - std::pow(10.0, -decimals), 'f', decimals)
                   .replace(u'.', separator);
    if (kept.contains(separator)) {
        while (kept.endsWith(u'0'))
            kept.chop(1);
        if (kept.endsWith(separator))
            kept.chop(1);
    }
    return kept == QStringLiteral("-0") ? QStringLiteral("0") : kept;
}

float &lastAccepted(SettingsModel &model, LengthBox box)
{
    return model.*info(box).lastAccepted;
}

float lastAccepted(const SettingsModel &model, LengthBox box)
{
    return model.*info(box).lastAccepted;
}

int displayDecimals(LengthBox box, Unit unit)
{
    return unit == Unit::Inch ? info(box).inchDecimals : info(box).millimetreDecimals;
}

std::array<QString, kLengthBoxCount> convertLengths(SettingsModel &model, Unit to)
{
    std::array<QString, kLengthBoxCount> texts;
    for (int i = 0; i < kLengthBoxCount; ++i) {
        const auto box = LengthBox(i);
        float &value = lastAccepted(model, box);
        const Unit from = to == Unit::Inch ? Unit::Millimetre : Unit::Inch;
        value = static_cast<float>(convertLength(value, from, to));
        texts[std::size_t(i)] = displayText(value, displayDecimals(box, to));
    }
    return texts;
}

std::optional<std::array<QString, kLengthBoxCount>> switchUnit(SettingsModel &model, Unit to)
{
    model.FitAllowance = fitAllowance(to);
    const bool convert = model.SkipUnitConversion == 0;
    model.SkipUnitConversion = 0;
    if (!convert)
        return std::nullopt;
    return convertLengths(model, to);
}

} // namespace nibruler
