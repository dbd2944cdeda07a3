// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/recordingsurface.h"

#include "units/units.h"

namespace nibruler {

// Turns clears, lines, boxes and text into list entries that copy the pen width and font size in
// force at the call, so later changes to the surface leave them untouched.
QList<SurfaceOp> opsOfKind(const QList<SurfaceOp> &ops, SurfaceOp::Kind kind)
{
    QList<SurfaceOp> result;
    for (const SurfaceOp &op : ops) {
        if (op.kind == kind)
            result.append(op);
    }
    return result;
}

void RecordingSurface::clear()
{
    m_ops.clear();
    // Added after the emptying, so a cleared list starts with this entry and holds nothing older.
    m_ops.append(SurfaceOp{SurfaceOp::Kind::Cls, {}, {}, {}, effectiveDrawWidth(), FontSize, {}});
}

void RecordingSurface::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    m_ops.append(SurfaceOp{SurfaceOp::Kind::Line, from, to, colour, effectiveDrawWidth(), FontSize, {}});
}

void RecordingSurface::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    m_ops.append(SurfaceOp{SurfaceOp::Kind::Box, from, to, colour, effectiveDrawWidth(), FontSize, {}});
}

double RecordingSurface::drawText(const QString &text)
{
    const QPointF at(CurrentX, CurrentY);
    // The text's extent isn't measured, so both ends hold the current position.
    m_ops.append(SurfaceOp{SurfaceOp::Kind::Print, at, at, ForeColor, effectiveDrawWidth(), FontSize, text});
    // Depends on the font size alone, even for empty text: size 6 gives 120 twips.
    return FontSize * kTwipsPerPoint;
}

} // namespace nibruler
