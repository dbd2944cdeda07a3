// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/printersurface.h"
#include "render/recordingsurface.h"

#include <limits>

namespace nibruler {

// A printer that prints nothing and keeps the list of operations, pages and jobs, for checking a
// printout by its numbers.
class RecordingPrinter : public PrinterSurface
{
public:
    const QList<SurfaceOp> &ops() const { return m_ops; }
    QList<SurfaceOp> opsOfKind(SurfaceOp::Kind kind) const { return nibruler::opsOfKind(m_ops, kind); }
    // The operations of one page of one job, both counted from 0.
    QList<SurfaceOp> pageOps(int job, int page, SurfaceOp::Kind kind) const;
    int jobs() const { return m_jobs; }
    // Pages of each job ended so far.
    const QList<int> &pagesPerJob() const { return m_pagesPerJob; }
    // The orientation each job was drawn in.
    const QList<int> &jobOrientations() const { return m_jobOrientations; }

    // Jobs abandoned; their operations are dropped.
    int abortedJobs() const { return m_abortedJobs; }

    // A printer that keeps portrait whatever it is asked.
    bool portraitOnly = false;
    void setOrientation(int orientation) override;

    // Each character half as wide as the font is high.
    double TextWidth(const QString &text) const override { return double(text.size()) * FontSize * 10; }
    // Without edges unless a test gives it some: every text keeps its place.
    double leftEdge = -std::numeric_limits<double>::infinity();
    double rightEdge = std::numeric_limits<double>::infinity();
    double printableLeft() const override { return leftEdge; }
    double printableRight() const override { return rightEdge; }
    // The sheet in the portrait and the landscape orientation; none by default.
    std::optional<QRectF> portraitPaper;
    std::optional<QRectF> landscapePaper;
    std::optional<QRectF> paperArea() const override;
    // The scale the printer prints at, measured in portrait; what is recorded is where each drawing lands
    // once corrected.
    PrinterScale scale;

protected:
    PrinterScale ownScale() const override { return m_orientation == kPortrait ? scale : scale.turned(); }
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    void record(SurfaceOp op);

    QList<SurfaceOp> m_ops;
    QList<int> m_opJob;
    QList<int> m_opPage;
    QList<int> m_pagesPerJob;
    QList<int> m_jobOrientations;
    int m_jobs = 0;
    int m_abortedJobs = 0;
    int m_page = 0;
    bool m_drawn = false;
};

} // namespace nibruler
