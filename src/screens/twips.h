// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/units.h"

#include <QRectF>
#include <QWidget>
#include <cmath>

namespace nibruler {

// Screens are laid out in twips; a control's place is the nearest logical pixel.
inline int pixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

inline void setTwipsGeometry(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

// A control's rectangle in twips, relative to its window, read at the moment of asking.
inline QRectF twipsGeometry(const QWidget *widget)
{
    const QPoint topLeft = widget->mapTo(widget->window(), QPoint(0, 0));
    return QRectF(topLeft.x() * kTwipsPerPixel, topLeft.y() * kTwipsPerPixel,
                  widget->width() * kTwipsPerPixel, widget->height() * kTwipsPerPixel);
}

} // namespace nibruler
