// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/surface.h"

namespace nibruler {

// Keeps the current position for the drawing calls subclasses implement: each method here draws
// first, then moves it.
void Surface::Cls()
{
    clear();
    CurrentX = 0;
    CurrentY = 0;
}

void Surface::Print(const QString &text)
{
    // drawText draws at the current position, so it must run before the move.
    const double height = drawText(text);
    CurrentX = 0;
    CurrentY += height;
}

void Surface::Line(QPointF from, QPointF to, const QColor &colour)
{
    drawLine(from, to, colour);
    CurrentX = to.x();
    CurrentY = to.y();
}

void Surface::LineBox(QPointF from, QPointF to, const QColor &colour)
{
    fillBox(from, to, colour);
    CurrentX = to.x();
    CurrentY = to.y();
}

} // namespace nibruler
