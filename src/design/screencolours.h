// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace nibruler {

// The screens' design colours: background red 0, green 255, blue 255; text red 0, green 0, blue 128.
inline constexpr qint32 kDesignBackgroundColour = 16776960;
inline constexpr qint32 kDesignTextColour = 8388608;

// The two screen colours, as colour values (0x00BBGGRR or a system colour). The design holds them and
// the opening screen's swatches show them; each screen's colour procedures paint its controls in them.
struct ScreenColours
{
    qint32 background = kDesignBackgroundColour;
    qint32 text = kDesignTextColour;
};

// One of the two, as the opening screen's swatches choose them.
enum class ScreenColour
{
    Background,
    Text
};

} // namespace nibruler
