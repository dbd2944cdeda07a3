// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A sheet's recorded page drawn as a hand-written Qt program would draw it: a painter in twips from the
// sheet's origin, each line with a flat-capped pen of its printer dots, each square filled, each text in
// Arial with its top-left corner at its place. The printer object draws the same way; these benchmarks
// compare it with this.

#include "render/recordingsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace nibruler::bench {

inline constexpr double kBenchTwipsPerInch = 1440;

// The painter's origin at the point given in inches on the paper, its unit a twip, on a device of that
// many dots to the inch.
inline void placeTwipsOrigin(QPainter &painter, QPointF originInches, int dotsPerInch)
{
    painter.resetTransform();
    painter.translate(originInches * dotsPerInch);
    painter.scale(dotsPerInch / kBenchTwipsPerInch, dotsPerInch / kBenchTwipsPerInch);
}

// The printed text's font: Arial at the size given, within the sizes a sheet prints.
inline QFont sheetFont(double points)
{
    QFont font(QStringLiteral("arial"));
    font.setPointSizeF(std::clamp(points, 1.0, 2000.0));
    return font;
}

// Draws recorded pages; keeps the fonts it has made from page to page, as a program drawing many pages
// would.
class PlainPage
{
public:
    enum class Lines
    {
        OneByOne, // a drawLine each, as the printer object draws them: the very same PDF
        Batched,  // each run of lines of one pen in one drawLines: the same lines, fewer PDF commands
    };
    explicit PlainPage(Lines lines = Lines::OneByOne) : m_lines(lines) {}

    // One page of operations on a painter placed by placeTwipsOrigin; texts are measured on the device.
    void draw(QPainter &painter, const QPaintDevice &device, const QList<SurfaceOp> &page, double twipsPerDot)
    {
        QList<QLineF> run;
        for (qsizetype i = 0; i < page.size(); ++i) {
            const SurfaceOp &op = page[i];
            switch (op.kind) {
            case SurfaceOp::Kind::Line:
                run.append(QLineF(op.from, op.to));
                if (m_lines == Lines::OneByOne || i + 1 == page.size() || !samePen(op, page[i + 1])) {
                    painter.setPen(QPen(op.colour, op.drawWidth * twipsPerDot, Qt::SolidLine, Qt::FlatCap));
                    painter.drawLines(run);
                    run.clear();
                }
                break;
            case SurfaceOp::Kind::Box:
                painter.fillRect(QRectF(op.from, op.to).normalized(), op.colour);
                break;
            case SurfaceOp::Kind::Print: {
                auto font = m_fonts.find(op.fontSize);
                if (font == m_fonts.end())
                    font = m_fonts.insert(op.fontSize, sheetFont(op.fontSize));
                // Fonts are sized for the device's dots, so the text is drawn without the twips scale.
                painter.save();
                painter.translate(op.from);
                painter.scale(twipsPerDot, twipsPerDot);
                painter.setFont(*font);
                painter.setPen(op.colour);
                painter.drawText(QPointF(0, QFontMetricsF(*font, &device).ascent()), op.text);
                painter.restore();
                break;
            }
            case SurfaceOp::Kind::NewPage:
            case SurfaceOp::Kind::Cls:
                break;
            }
        }
    }

private:
    static bool samePen(const SurfaceOp &line, const SurfaceOp &next)
    {
        return next.kind == SurfaceOp::Kind::Line && next.drawWidth == line.drawWidth &&
               next.colour == line.colour;
    }

    Lines m_lines;
    QHash<double, QFont> m_fonts;
};

} // namespace nibruler::bench
