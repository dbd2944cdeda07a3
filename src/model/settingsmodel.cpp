// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settingsmodel.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "model/numberchecks.h"

#include <array>
#include <cmath>

namespace nibruler {

namespace {

// Turns the texts of the screen boxes into the numbers the settings model holds. Two tables pair
// each field with the model member for its copy and, for lengths, the member for its last accepted
// value. ReadSettings runs one template over both tables, then derives the line set height from
// the fresh copies. The layout table also serves isLength and the lastAccepted accessors, which
// index it by the enum's value, so its rows have to stay in field order.
template <typename Field> struct BoxCopy
{
    Field field;
    float SettingsModel::*copy;         // nullptr: the model keeps no copy
    float SettingsModel::*lastAccepted; // nullptr: the box has none
};

// No line set box has a last accepted value, so a refused text here leaves the previous copy in
// place. The three width rows have no copy, and readBoxes passes over them.
constexpr std::array<BoxCopy<LineSetField>, kFieldCount<LineSetField>> kLineSetCopies{{
    {LineSetField::ThirdAscender, &SettingsModel::Ascender3Nibs, nullptr},
    {LineSetField::SecondAscender, &SettingsModel::Ascender2Nibs, nullptr},
    {LineSetField::FirstAscender, &SettingsModel::Ascender1Nibs, nullptr},
    {LineSetField::XHeight, &SettingsModel::XHeightNibs, nullptr},
    {LineSetField::FirstDescender, &SettingsModel::Descender1Nibs, nullptr},
    {LineSetField::SecondDescender, &SettingsModel::Descender2Nibs, nullptr},
    {LineSetField::ThirdDescender, &SettingsModel::Descender3Nibs, nullptr},
    {LineSetField::Space, &SettingsModel::SpaceNibs, nullptr},
    {LineSetField::SlopeAngle, &SettingsModel::SlopeAngle, nullptr},
    {LineSetField::BaseLineWidth, nullptr, nullptr},
    {LineSetField::OtherLineWidth, nullptr, nullptr},
    {LineSetField::InclinedLineWidth, nullptr, nullptr},
}};
static_assert(inFieldOrder(kLineSetCopies));

constexpr std::array<BoxCopy<LayoutField>, kFieldCount<LayoutField>> kLayoutCopies{{
    {LayoutField::Copies, nullptr, nullptr},
    {LayoutField::SlopeLineSpacing, &SettingsModel::SlopeLineSpacing, &SettingsModel::PrevSlopeLineSpacing},
    {LayoutField::PageHeight, &SettingsModel::PageHeight, &SettingsModel::PrevPageHeight},
    {LayoutField::PageWidth, &SettingsModel::PageWidth, &SettingsModel::PrevPageWidth},
    {LayoutField::NibWidth, &SettingsModel::NibWidth, &SettingsModel::PrevNibWidth},
    {LayoutField::TopMargin, &SettingsModel::TopMargin, &SettingsModel::PrevTopMargin},
    {LayoutField::LeftMargin, &SettingsModel::LeftMargin, &SettingsModel::PrevLeftMargin},
    {LayoutField::LineLength, &SettingsModel::LineLength, &SettingsModel::PrevLineLength},
    {LayoutField::LineSetsWanted, &SettingsModel::LineSetsWanted, nullptr},
    {LayoutField::TopDeadSpacePortrait, &SettingsModel::TopDeadSpacePortrait,
     &SettingsModel::PrevTopDeadSpacePortrait},
    {LayoutField::LeftDeadSpacePortrait, &SettingsModel::LeftDeadSpacePortrait,
     &SettingsModel::PrevLeftDeadSpacePortrait},
    {LayoutField::TopDeadSpaceLandscape, &SettingsModel::TopDeadSpaceLandscape,
     &SettingsModel::PrevTopDeadSpaceLandscape},
    {LayoutField::LeftDeadSpaceLandscape, &SettingsModel::LeftDeadSpaceLandscape,
     &SettingsModel::PrevLeftDeadSpaceLandscape},
    {LayoutField::Caption, nullptr, nullptr},
}};
// A row out of order would make lastAccepted hand back another field's member without any sign of
// it; here it stops the build.
static_assert(inFieldOrder(kLayoutCopies));

// The limit is inclusive and goes by magnitude: 100000 and -100000 pass, 100001 does not. Zero and
// negative values pass, so this is wider than a check that refuses zero.
bool withinLimits(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber;
}

} // namespace

namespace {

template <typename Field, std::size_t N>
void readBoxes(SettingsModel &model, const std::array<BoxCopy<Field>, N> &copies,
               const FieldArray<Field, QString> &texts, const FieldArray<Field, bool> &asWritten = {})
{
    for (const BoxCopy<Field> &box : copies) {
        if (!box.copy)
            continue;
        const std::optional<float> value = toSingle(texts[box.field]);
        // The text has to convert even when it is marked as written. With 8.2677 last accepted and
        // "8.27" in the box, a marked text gives 8.2677 and an unmarked one 8.27.
        if (value && asWritten[box.field] && box.lastAccepted && withinLimits(model.*box.lastAccepted))
            model.*box.copy = model.*box.lastAccepted;
        else if (value && withinLimits(*value))
            model.*box.copy = *value;
        else if (box.lastAccepted && withinLimits(model.*box.lastAccepted))
            model.*box.copy = model.*box.lastAccepted;
        // otherwise the previous copy stays
    }
}

} // namespace

// The layout table alone decides what a length is: LineSetsWanted has a copy but no last accepted
// value, so it is not one.
bool isLength(LayoutField field)
{
    return kLayoutCopies[std::size_t(field)].lastAccepted != nullptr;
}

// For a field that is not a length the table holds nullptr, and applying that to the model is
// undefined behaviour, so isLength must hold first. Writing through the reference changes the
// fallback the next ReadSettings uses.
float &lastAccepted(SettingsModel &model, LayoutField field)
{
    return model.*kLayoutCopies[std::size_t(field)].lastAccepted;
}

float lastAccepted(const SettingsModel &model, LayoutField field)
{
    return model.*kLayoutCopies[std::size_t(field)].lastAccepted;
}

void ReadSettings(SettingsModel &model, const LineSetTexts &lineSet, const LayoutTexts &layout,
                  const FieldArray<LayoutField, bool> &asWritten)
{
    readBoxes(model, kLineSetCopies, lineSet);
    readBoxes(model, kLayoutCopies, layout, asWritten);
    // Has to follow the line set pass, since the heights are taken from the model and not from the
    // texts.
    model.LineSetNibs = lineSetNibs(zoneHeights(model));
}

} // namespace nibruler
