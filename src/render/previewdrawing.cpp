// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/previewdrawing.h"

#include <cmath>

namespace nibruler {

// Blocks run down from layout.top one pitch apart, and the count is cut at the picture's bottom.
// With top 100, pitch 300 and height 1000, ceil(900 / 300) = 3 blocks start at 100, 400 and 700.
// Without a positive pitch they would not move down the sheet, so at most one is drawn.
void drawPreviewPage(Surface &page, const PreviewLayout &layout, const QColor &lineColour)
{
    // Blocks below the sheet would be invisible; stop there so a huge count costs nothing.
    const int visible =
        layout.pitch > 0 ? int(std::min<double>(
                               layout.blocks, std::ceil((layout.pictureHeight - layout.top) / layout.pitch)))
                         : std::min(layout.blocks, 1);
    if (layout.style == BlockStyle::Thin)
        page.DrawWidth = layout.thinDrawWidth;
    // A top below the picture's bottom makes the count negative; it is then taken as none.
    for (int i = 0; i < std::max(0, visible); ++i) {
        const double y = layout.top + i * layout.pitch;
        if (layout.style == BlockStyle::Thin) {
            const double w = layout.thinDrawWidth / 2.0;
            page.Line({layout.left, y + w}, {layout.right, y + w}, lineColour);
        } else {
            page.LineBox({layout.left, y}, {layout.right, y + layout.blockHeight}, lineColour);
        }
    }
}

void drawPreviewShadow(Surface &shadow, double pictureWidth, double pictureHeight)
{
    const QColor below(153, 153, 153);
    const QColor right(204, 204, 204);
    for (int d = 0; d <= 90; d += 10)
        shadow.Line({double(d), pictureHeight + d}, {pictureWidth + 1 + d, pictureHeight + d}, below);
    // Each line ends where a lower one does: d = 30 here stops at (width + 20, height + 20), the
    // row of the lower line for d = 20.
    for (int d = 0; d <= 90; d += 10)
        shadow.Line({pictureWidth + d - 10, d - 10.0}, {pictureWidth + d - 10, pictureHeight + d - 10},
                    right);
}

} // namespace nibruler
