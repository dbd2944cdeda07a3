// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace nibruler {

// Colour values as screens, design files and preferences have always kept them: 0x00BBGGRR, or a
// negative system-colour value 0x80000000 + index, which takes the colour from the desktop's palette.
QColor colourFromValue(qint32 value);
qint32 colourValue(const QColor &colour);

} // namespace nibruler
