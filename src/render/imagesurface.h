// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/surface.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <optional>

class QPainter;
class QTransform;

namespace nibruler {

// Lines on a raster as a printer prints them, never fainter than one dot: at least one device pixel wide
// and in the full line colour. A line along an axis of the device is the band of whole device pixels
// nearest to it (its width rounded, at least one pixel); nothing for a line that is not.
std::optional<QRect> crispBar(const QTransform &toDevice, QPointF from, QPointF to, double width);
// Draws the line so on a painter whose transform maps its coordinates to device pixels; width in those
// coordinates. A slanting line is at least a pixel wide, without the grey of antialiasing while it is thin.
void drawCrispLine(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour);

// A persistent picture behind a screen or a picture box: 15 twips to the logical pixel, kept at the
// screen's device pixel ratio so lines stay sharp on high-DPI screens.
class ImageSurface : public Surface
{
public:
    ImageSurface(QSizeF sizeTwips, qreal devicePixelRatio = 1.0);

    // Resizes the picture (a cleared one) to the given size in twips.
    void resize(QSizeF sizeTwips);
    QSizeF sizeTwips() const { return m_sizeTwips; }
    // The device pixels to the logical pixel: a new ratio makes a cleared picture of the same size, for
    // its owner to draw again.
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(qreal ratio);

    QColor BackColor = Qt::white;
    QFont font;

    const QImage &image() const { return m_image; }

protected:
    void clear() override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    QSizeF m_sizeTwips;
    qreal m_devicePixelRatio;
    QImage m_image;
};

} // namespace nibruler
