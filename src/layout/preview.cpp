// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/preview.h"

#include <cmath>

namespace nibruler {

namespace {
// Works out how a page is shown in the preview. previewScale picks the twips per unit from the
// page size, and previewLayout multiplies the model's lengths by such a scale and picks a block
// style from the result. Neither keeps state, so the scale passed in must belong to the same unit
// as the model's lengths.
constexpr double kSmallSpace = 35;    // twips
constexpr double kSmallBlock = 75;    // twips
constexpr double kBlockGap = 65;      // twips
constexpr double kPictureBorder = 50; // twips
} // namespace

PreviewScale previewScale(float pageHeight, float pageWidth, Unit unit)
{
    const bool inch = unit == Unit::Inch;
    // 431.8 mm is 17 inches, and both limits come to 3454.4 twips at full scale, so the scale does
    // not jump where reduction begins.
    const float limit = inch ? 17.0f : 431.8f;
    if (pageHeight <= limit && pageWidth <= limit)
        return {inch ? kPreviewTwipsPerInch : kPreviewTwipsPerMillimetre, false};
    // Only a side above the limit can be the larger one, so neither division is by zero.
    double scale = kPreviewLargestSide / double(std::max(pageHeight, pageWidth));
    // A 34-inch side gives 3454.4 / 34 = 101.6 twips per inch.
    return {scale, true};
}

PreviewLayout previewLayout(const SettingsModel &model, Orientation orientation, double scale)
{
    const bool portrait = orientation == Orientation::Portrait;
    const double vertical = std::max(0.0, double(portrait ? model.PageHeight : model.PageWidth));
    const double horizontal = std::max(0.0, double(portrait ? model.PageWidth : model.PageHeight));

    PreviewLayout layout;
    layout.pictureHeight = kPictureBorder + scale * vertical;
    layout.pictureWidth = kPictureBorder + scale * horizontal;

    const double space = scale * double(model.SpaceNibs) * double(model.NibWidth);
    layout.pitch = scale * double(model.NibWidth) * double(model.LineSetNibs);
    // The pitch already includes the space, so LineSetNibs must be up to date with SpaceNibs here.
    const double written = layout.pitch - space;
    layout.left = scale * double(model.LeftMargin);
    layout.right = layout.left + scale * double(model.LineLength);
    layout.top = scale * double(model.TopMargin);

    if (space < kSmallSpace && written < kSmallBlock) {
        layout.style = BlockStyle::Thin;
        // One pixel more for each full 35 twips: 20 gives 1, 40 gives 2 and 72 gives 3.
        layout.thinDrawWidth = int(std::floor(std::max(written, 0.0) / kSmallSpace)) + 1;
    } else if (space < kSmallSpace) {
        layout.style = BlockStyle::Spaced;
        // The whole pitch less the fixed gap: written 100 and space 20 give 55.
        layout.blockHeight = space + written - kBlockGap;
    } else {
        layout.style = BlockStyle::Blocks;
        layout.blockHeight = written;
    }
    layout.blocks = scale * double(model.LineLength) > 0 ? std::max<int>(0, model.LineSetsToPrint) : 0;
    return layout;
}

} // namespace nibruler
