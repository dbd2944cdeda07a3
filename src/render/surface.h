// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

namespace nibruler {

// What every drawing of the program draws on: the line-set screen, the preview pictures and the
// printer. Coordinates are twips (1440 to the inch) from the top-left corner, y downwards; DrawWidth is
// in device pixels (screen pixels on screen, printer dots on paper).
class Surface
{
public:
    virtual ~Surface() = default;

    // Clears to the background colour and moves the current position to (0, 0).
    void Cls();

    bool AutoRedraw = false; // everything drawn persists until the next Cls
    int DrawWidth = 1;       // whole number, at least 1
    QColor ForeColor = Qt::black;
    double FontSize = 8.25; // points
    double CurrentX = 0;
    double CurrentY = 0;

    // Draws the text with its top-left corner at the current position, then moves to the start of the
    // next text line: CurrentX back to 0, CurrentY down by the text's height.
    void Print(const QString &text);

    // A straight line in the current DrawWidth; the current position becomes its end point.
    void Line(QPointF from, QPointF to, const QColor &colour);

    // The box with opposite corners from and to, filled with the colour; the current position becomes
    // the far corner.
    void LineBox(QPointF from, QPointF to, const QColor &colour);

    int effectiveDrawWidth() const { return DrawWidth < 1 ? 1 : DrawWidth; }

protected:
    virtual void clear() = 0;
    virtual void drawLine(QPointF from, QPointF to, const QColor &colour) = 0;
    virtual void fillBox(QPointF from, QPointF to, const QColor &colour) = 0;
    // Draws the text at the current position and returns its height in twips.
    virtual double drawText(const QString &text) = 0;
};

} // namespace nibruler
