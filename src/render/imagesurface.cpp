// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/imagesurface.h"

#include "units/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace nibruler {

namespace {

// A painter in twips on the image. The painter applies the image's device pixel ratio itself, so a
// DrawWidth counts logical pixels.
void beginTwips(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
}

} // namespace

ImageSurface::ImageSurface(QSizeF sizeTwips, qreal devicePixelRatio) : m_devicePixelRatio(devicePixelRatio)
{
    resize(sizeTwips);
}

void ImageSurface::resize(QSizeF sizeTwips)
{
    m_sizeTwips = sizeTwips;
    const int width = std::max(1, int(std::ceil(sizeTwips.width() / kTwipsPerPixel * m_devicePixelRatio)));
    const int height = std::max(1, int(std::ceil(sizeTwips.height() / kTwipsPerPixel * m_devicePixelRatio)));
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(m_devicePixelRatio);
    m_image.fill(BackColor);
}

void ImageSurface::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    resize(m_sizeTwips);
}

void ImageSurface::clear()
{
    m_image.fill(BackColor);
}

void ImageSurface::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    QPainter painter(&m_image);
    beginTwips(painter);
    // Flat caps, so lines end where they should.
    painter.setPen(QPen(colour, effectiveDrawWidth() * kTwipsPerPixel, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
}

void ImageSurface::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    QPainter painter(&m_image);
    beginTwips(painter);
    painter.fillRect(QRectF(from, to).normalized(), colour);
}

double ImageSurface::drawText(const QString &text)
{
    QPainter painter(&m_image);
    beginTwips(painter);
    QFont sized = font;
    sized.setPointSizeF(FontSize > 0 ? FontSize : 1);
    painter.setFont(sized);
    painter.setPen(ForeColor);
    // Font metrics are in logical pixels; the painter works in twips.
    const QFontMetricsF metrics(sized, &m_image);
    const double height = metrics.height() * kTwipsPerPixel;
    const QRectF at(CurrentX, CurrentY, metrics.horizontalAdvance(text) * kTwipsPerPixel + 1, height);
    painter.save();
    painter.translate(at.topLeft());
    painter.scale(kTwipsPerPixel, kTwipsPerPixel);
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.restore();
    return height;
}

} // namespace nibruler
