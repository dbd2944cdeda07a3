// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace nibruler {

namespace {

// System colour indices, by their long-standing numbers, mapped onto the desktop's palette.
QColor systemColour(int index)
{
    constexpr std::array<QPalette::ColorRole, 25> kRoles{
        QPalette::Mid,             // 0 scroll bars
        QPalette::Window,          // 1 desktop
        QPalette::Highlight,       // 2 active title bar
        QPalette::Mid,             // 3 inactive title bar
        QPalette::Window,          // 4 menu bar
        QPalette::Base,            // 5 window background
        QPalette::Shadow,          // 6 window frame
        QPalette::WindowText,      // 7 menu text
        QPalette::Text,            // 8 window text
        QPalette::HighlightedText, // 9 title bar text
        QPalette::Button,          // 10 active border
        QPalette::Button,          // 11 inactive border
        QPalette::Dark,            // 12 application workspace
        QPalette::Highlight,       // 13 highlight
        QPalette::HighlightedText, // 14 highlighted text
        QPalette::Button,          // 15 button face
        QPalette::Dark,            // 16 button shadow
        QPalette::PlaceholderText, // 17 grey text
        QPalette::ButtonText,      // 18 button text
        QPalette::WindowText,      // 19 inactive title bar text
        QPalette::Light,           // 20 button highlight
        QPalette::Shadow,          // 21 3D dark shadow
        QPalette::Midlight,        // 22 3D light
        QPalette::ToolTipText,     // 23 tooltip text
        QPalette::ToolTipBase,     // 24 tooltip background
    };
    const QPalette palette = QGuiApplication::palette();
    if (index < 0 || index >= int(kRoles.size()))
        return palette.color(QPalette::Window);
    return palette.color(kRoles[std::size_t(index)]);
}

} // namespace

QColor colourFromValue(qint32 value)
{
    if (value < 0)
        return systemColour(int(value & 0xFF));
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 colourValue(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return qint32(rgb.red()) | (qint32(rgb.green()) << 8) | (qint32(rgb.blue()) << 16);
}

} // namespace nibruler
