// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace nibruler {

class PrinterSurface;

// An image whose fonts resolve at the given dots per inch, as a printer's do at its resolution.
void setImageDotsPerInch(QImage &image, double dotsPerInch);

// The font a printed sheet's text is in: the surface's FontName at its FontSize, within sizes that print.
QFont printingFont(const PrinterSurface &surface);

// How far the baseline of a text in the surface's font lies below its top, in twips, as paintText places
// it on a device of fine dots.
double textAscent(const PrinterSurface &surface);

// The text with its top-left corner at the surface's current position, on a painter in twips whose font
// is sized for the device's dots; its height in twips.
double paintText(QPainter &painter, const PrinterSurface &surface, const QFont &font,
                 const QFontMetricsF &metrics, double twipsPerDot, const QString &text);

} // namespace nibruler
