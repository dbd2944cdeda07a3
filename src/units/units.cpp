// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/units.h"

#include "model/localenumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nibruler {

namespace {

// Converts layout lengths between inches and millimetres and formats them as locale text. A unit
// switch enters at switchUnit(), which sets the fit allowance and, unless told to skip, has
// convertLengths() change the accepted lengths in the model and return their texts. Rounding
// touches only those texts, while the model keeps the converted single.
struct Decimals
{
    LayoutField field;
    int inch;
    int millimetre;
};

// The fields that are no lengths show none of these.
constexpr std::array<Decimals, kFieldCount<LayoutField>> kDecimals{{
    {LayoutField::Copies, 0, 0},
    {LayoutField::SlopeLineSpacing, 2, 1},
    {LayoutField::PageHeight, 1, 0},
    {LayoutField::PageWidth, 1, 0},
    {LayoutField::NibWidth, 3, 3},
    {LayoutField::TopMargin, 2, 1},
    {LayoutField::LeftMargin, 2, 1},
    {LayoutField::LineLength, 2, 1},
    {LayoutField::LineSetsWanted, 0, 0},
    {LayoutField::TopDeadSpacePortrait, 2, 1},
    {LayoutField::LeftDeadSpacePortrait, 2, 1},
    {LayoutField::TopDeadSpaceLandscape, 2, 1},
    {LayoutField::LeftDeadSpaceLandscape, 2, 1},
    {LayoutField::Caption, 0, 0},
}};
// displayDecimals() indexes the table by the field's number, so a row out of order would give a
// length another field's decimals.
static_assert(inFieldOrder(kDecimals));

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
    // Halves go up, towards positive infinity: with no decimals 2.5 gives 3 and -2.5 gives -2.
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
    // With one decimal, 0.75 is kept as 0.7. For -0.75 the cut part "5" is not zero, so -0.7
    // becomes -0.8.
    const QString cut = text.mid(kept.size());
    // Cutting rounds down: a negative value cut short is one step further from zero.
    if (value < 0 && std::any_of(cut.cbegin(), cut.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        kept = QString::number(toDouble(kept).value_or(0) - std::pow(10.0, -decimals), 'f', decimals)
                   .replace(u'.', separator);
    // Zeros are dropped only after a separator; otherwise 10 would shrink to 1.
    if (kept.contains(separator)) {
        while (kept.endsWith(u'0'))
            kept.chop(1);
        if (kept.endsWith(separator))
            kept.chop(1);
    }
    return kept == QStringLiteral("-0") ? QStringLiteral("0") : kept;
}

int displayDecimals(LayoutField length, Unit unit)
{
    const Decimals &decimals = kDecimals[std::size_t(length)];
    return unit == Unit::Inch ? decimals.inch : decimals.millimetre;
}

LayoutTexts convertLengths(SettingsModel &model, Unit to)
{
    LayoutTexts texts;
    // The values are taken to be in the other unit; nothing here checks that they are.
    const Unit from = to == Unit::Inch ? Unit::Millimetre : Unit::Inch;
    for (LayoutField field : allFields<LayoutField>()) {
        if (!isLength(field))
            continue;
        float &value = lastAccepted(model, field);
        SettingsModel::UnitSwitch &last = model.LastUnitSwitch[field];
        // A value untouched since the last switch gets its earlier single back exactly, instead of
        // being computed again with new rounding. An edited value no longer equals last.to and is
        // converted.
        const float converted =
            last.made && value == last.to ? last.from : static_cast<float>(convertLength(value, from, to));
        // Recorded before value is overwritten, as it needs the old length too.
        last = {value, converted, true};
        value = converted;
        texts[field] = displayText(value, displayDecimals(field, to));
    }
    return texts;
}

std::optional<LayoutTexts> switchUnit(SettingsModel &model, Unit to)
{
    model.FitAllowance = fitAllowance(to);
    const bool convert = model.SkipUnitConversion == 0;
    // Cleared before the early return, so one request skips one switch only.
    model.SkipUnitConversion = 0;
    if (!convert)
        return std::nullopt;
    return convertLengths(model, to);
}

} // namespace nibruler
