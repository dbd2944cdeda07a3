// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/surface.h"

#include <QList>

namespace nibruler {

// One drawing operation as a recording surface keeps it.
struct SurfaceOp
{
    enum class Kind
    {
        Cls,
        Line,
        Box,
        Print,
        NewPage
    };
    Kind kind = Kind::Cls;
    QPointF from;
    QPointF to;
    QColor colour;
    int drawWidth = 1;
    double fontSize = 0;
    QString text;
};

// The operations of one kind, in the order they were drawn.
QList<SurfaceOp> opsOfKind(const QList<SurfaceOp> &ops, SurfaceOp::Kind kind);

// A surface that draws nothing and keeps the list of operations, for checking a drawing by its numbers.
class RecordingSurface : public Surface
{
public:
    const QList<SurfaceOp> &ops() const { return m_ops; }
    QList<SurfaceOp> opsOfKind(SurfaceOp::Kind kind) const { return nibruler::opsOfKind(m_ops, kind); }

protected:
    void clear() override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    QList<SurfaceOp> m_ops;
};

} // namespace nibruler
