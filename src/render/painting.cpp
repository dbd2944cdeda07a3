// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painting.h"

#include "render/printersurface.h"

#include <cmath>

namespace nibruler {

namespace {

constexpr double kLargestFontSize = 2000; // points; beyond it fonts only cost time

} // namespace

void setImageDotsPerInch(QImage &image, double dotsPerInch)
{
    constexpr double kMetresPerInch = 0.0254;
    const int dotsPerMetre = int(std::lround(dotsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

QFont printingFont(const PrinterSurface &surface)
{
    QFont font(surface.FontName);
    font.setPointSizeF(std::clamp(surface.FontSize, 1.0, kLargestFontSize));
    return font;
}

double textAscent(const PrinterSurface &surface)
{
    // A device of one dot per twip: the font's metrics are those of a printer of fine dots.
    static thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        setImageDotsPerInch(image, 1440);
        return image;
    }();
    return QFontMetricsF(printingFont(surface), &device).ascent();
}

double paintText(QPainter &painter, const PrinterSurface &surface, const QFont &font,
                 const QFontMetricsF &metrics, double twipsPerDot, const QString &text)
{
    // Fonts are sized for the device's dots, so the text is drawn without the twips scale.
    painter.save();
    painter.translate(surface.CurrentX, surface.CurrentY);
    painter.scale(twipsPerDot, twipsPerDot);
    painter.setFont(font);
    painter.setPen(surface.ForeColor);
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.restore();
    return metrics.height() * twipsPerDot;
}

} // namespace nibruler
