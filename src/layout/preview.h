// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/layoutrules.h"

namespace nibruler {

// The page preview's scale in screen twips per unit: 203.2 per inch, 8 per millimetre; a larger page is
// shrunk so that its larger side is 3454.4 twips (17 inches).
inline constexpr double kPreviewTwipsPerInch = 203.2;
inline constexpr double kPreviewTwipsPerMillimetre = 8;
inline constexpr double kPreviewLargestSide = 3454.4;

struct PreviewScale
{
    double twipsPerUnit = kPreviewTwipsPerInch;
    bool reduced = false;
};

PreviewScale previewScale(float pageHeight, float pageWidth, Unit unit);

// How the line sets are shown: one line each when they are too small for blocks, blocks with 65 twips
// between them when the space is too small to show, or blocks of their written height.
enum class BlockStyle
{
    Thin,
    Spaced,
    Blocks
};

struct PreviewLayout
{
    double pictureWidth = 0;  // twips, the sheet and a 50-twip border
    double pictureHeight = 0; // twips
    BlockStyle style = BlockStyle::Blocks;
    double left = 0;        // left edge of the blocks
    double right = 0;       // right edge of the blocks
    double top = 0;         // top of the first block
    double pitch = 0;       // from one block to the next
    double blockHeight = 0; // block styles
    int thinDrawWidth = 1;  // thin style, pixels
    int blocks = 0;         // how many line sets are drawn
};

PreviewLayout previewLayout(const SettingsModel &model, Orientation orientation, double scale);

} // namespace nibruler
