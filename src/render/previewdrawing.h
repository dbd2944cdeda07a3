// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview.h"
#include "render/surface.h"

namespace nibruler {

// The sheet with one block (or line) in the line colour per line set to be printed. The surface is
// expected cleared and sized to the layout's picture.
void drawPreviewPage(Surface &page, const PreviewLayout &layout, const QColor &lineColour);

// The drop shadow behind a sheet of the given picture size: ten lines each way, below in a darker and
// at the right in a lighter grey.
void drawPreviewShadow(Surface &shadow, double pictureWidth, double pictureHeight);

} // namespace nibruler
