#include "model/settingsmodel.h"

#include "model/geometry.h"
#include "model/localenumbers.h"
#include "model/numberchecks.h"

#include <cmath>

namespace nibruler {

namespace {

struct BoxCopy
{
    float SettingsModel::*copy;
    float SettingsModel::*lastAccepted; // nullptr: the box has none
};

// Indexed by SettingsBox.
constexpr std::array<BoxCopy, kSettingsBoxCount> kBoxCopies{{
    {&SettingsModel::Ascender2Nibs, nullptr},
    {&SettingsModel::Ascender1Nibs, nullptr},
    {&SettingsModel::XHeightNibs, nullptr},
    {&SettingsModel::Descender1Nibs, nullptr},
    {&SettingsModel::Descender2Nibs, nullptr},
    {&SettingsModel::Descender3Nibs, nullptr},
    {&SettingsModel::NibWidth, &SettingsModel::PrevNibWidth},
    {&SettingsModel::SlopeLineSpacing, &SettingsModel::PrevSlopeLineSpacing},
    {&SettingsModel::SlopeAngle, nullptr},
    {&SettingsModel::PageHeight, &SettingsModel::PrevPageHeight},
    {&SettingsModel::PageWidth, &SettingsModel::PrevPageWidth},
    {&SettingsModel::TopMargin, &SettingsModel::PrevTopMargin},
    {&SettingsModel::LeftMargin, &SettingsModel::PrevLeftMargin},
    {&SettingsModel::LineSetsWanted, nullptr},
    {&SettingsModel::Ascender3Nibs, nullptr},
    {&SettingsModel::SpaceNibs, nullptr},
    {&SettingsModel::LineLength, &SettingsModel::PrevLineLength},
    {&SettingsModel::TopDeadSpacePortrait, &SettingsModel::PrevTopDeadSpacePortrait},
    {&SettingsModel::LeftDeadSpacePortrait, &SettingsModel::PrevLeftDeadSpacePortrait},
    {&SettingsModel::LeftDeadSpaceLandscape, &SettingsModel::PrevLeftDeadSpaceLandscape},
    {&SettingsModel::TopDeadSpaceLandscape, &SettingsModel::PrevTopDeadSpaceLandscape},
}};

bool withinLimits(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber;
}

} // namespace

void ReadSettings(SettingsModel &model, const SettingsBoxTexts &texts)
{
    for (std::size_t i = 0; i < kBoxCopies.size(); ++i) {
        const BoxCopy &box = kBoxCopies[i];
        const std::optional<float> value = toSingle(texts[i]);
        if (value && withinLimits(*value))
            model.*box.copy = *value;
        else if (box.lastAccepted && withinLimits(model.*box.lastAccepted))
            model.*box.copy = model.*box.lastAccepted;
        // otherwise the previous copy stays
    }
    model.LineSetNibs = lineSetNibs(zoneHeights(model));
}

} // namespace nibruler
