// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/imagesurface.h"

#include "units/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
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

// A slanting line this many pixels wide or wider keeps its antialiased edges: its middle is full colour.
constexpr double kSmoothWidth = 2;

} // namespace

std::optional<QRect> crispBar(const QTransform &toDevice, QPointF from, QPointF to, double width)
{
    const bool across = from.y() == to.y(), down = from.x() == to.x();
    if (toDevice.type() > QTransform::TxScale || (!across && !down))
        return std::nullopt;
    const QPointF a = toDevice.map(from), b = toDevice.map(to);
    const bool horizontal = across && !(down && std::abs(b.y() - a.y()) > std::abs(b.x() - a.x()));
    const double thickness = width * std::abs(horizontal ? toDevice.m22() : toDevice.m11());
    const int pixels = std::max(1, int(std::lround(thickness)));
    const double middle = horizontal ? a.y() : a.x();
    const int first = int(std::lround(middle - pixels / 2.0));
    // The ends on pixel edges, the line at least a pixel long.
    const double start = std::min(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y());
    const double end = std::max(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y());
    const int from0 = int(std::lround(start));
    const int length = std::max(1, int(std::lround(end)) - from0);
    return horizontal ? QRect(from0, first, length, pixels) : QRect(first, from0, pixels, length);
}

void drawCrispLine(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour)
{
    const QTransform toDevice = painter.combinedTransform();
    if (const std::optional<QRect> bar = crispBar(toDevice, from, to, width)) {
        painter.save();
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(*bar, colour);
        painter.restore();
        return;
    }
    // The pen's width in device pixels is its width in the painter's units times the transform's scale.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const double pixels = width * scale;
    painter.save();
    const bool thin = pixels < kSmoothWidth;
    if (thin)
        painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, std::max(pixels, 1.0) / (scale > 0 ? scale : 1), Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
}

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
