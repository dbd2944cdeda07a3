// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/recordingprinter.h"

#include "units/units.h"

namespace nibruler {

QList<SurfaceOp> RecordingPrinter::pageOps(int job, int page, SurfaceOp::Kind kind) const
{
    QList<SurfaceOp> result;
    // The three lists run in parallel: one index gives an operation, its job and its page.
    for (qsizetype i = 0; i < m_ops.size(); ++i) {
        if (m_opJob[i] == job && m_opPage[i] == page && m_ops[i].kind == kind)
            result.append(m_ops[i]);
    }
    return result;
}

void RecordingPrinter::setOrientation(int orientation)
{
    PrinterSurface::setOrientation(portraitOnly ? kPortrait : orientation);
}

// Every operation passes through here, which keeps the parallel lists the same length. The first
// one of a job also fixes the orientation noted for it, so a later turn does not change that
// entry.
void RecordingPrinter::record(SurfaceOp op)
{
    if (!m_drawn)
        m_jobOrientations.append(m_orientation);
    m_drawn = true;
    m_ops.append(std::move(op));
    m_opJob.append(m_jobs);
    m_opPage.append(m_page);
}

void RecordingPrinter::newPage()
{
    // Like a printer, a new page before any drawing starts the job with an empty first page.
    record(SurfaceOp{SurfaceOp::Kind::NewPage, {}, {}, {}, effectiveDrawWidth(), FontSize, {}});
    // Counted up after recording, so the NewPage operation belongs to the page it ends.
    ++m_page;
}

void RecordingPrinter::endDoc()
{
    if (!m_drawn)
        return;
    // m_page counts from 0, and a page begun by NewPage counts even when left empty: a line,
    // NewPage and EndDoc make two pages.
    m_pagesPerJob.append(m_page + 1);
    ++m_jobs;
    m_page = 0;
    m_drawn = false;
}

void RecordingPrinter::abortDoc()
{
    if (!m_drawn)
        return;
    // The job under way has its operations at the end of the lists, so removal stops at the first
    // one of an earlier job. m_jobs stays as it is, and the next job takes the same number.
    while (!m_opJob.isEmpty() && m_opJob.last() == m_jobs) {
        m_ops.removeLast();
        m_opJob.removeLast();
        m_opPage.removeLast();
    }
    m_jobOrientations.removeLast();
    ++m_abortedJobs;
    m_page = 0;
    m_drawn = false;
}

std::optional<QRectF> RecordingPrinter::paperArea() const
{
    return m_orientation == kPortrait ? portraitPaper : landscapePaper;
}

void RecordingPrinter::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    // With a horizontal scale of 1.25 and the paper's corner at x = -360, an x of 1000 is recorded
    // at 1000 * 0.8 - 72 = 728. The line width is recorded uncorrected.
    const QTransform corrected = scaleCorrection();
    record(SurfaceOp{SurfaceOp::Kind::Line,
                     corrected.map(from),
                     corrected.map(to),
                     colour,
                     effectiveDrawWidth(),
                     FontSize,
                     {}});
}

void RecordingPrinter::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    const QTransform corrected = scaleCorrection();
    record(SurfaceOp{SurfaceOp::Kind::Box,
                     corrected.map(from),
                     corrected.map(to),
                     colour,
                     effectiveDrawWidth(),
                     FontSize,
                     {}});
}

double RecordingPrinter::drawText(const QString &text)
{
    const QPointF at = scaleCorrection().map(QPointF(CurrentX, CurrentY));
    record(SurfaceOp{SurfaceOp::Kind::Print, at, at, ForeColor, effectiveDrawWidth(), FontSize, text});
    // The height comes from the font size alone, without font metrics or scale correction.
    return FontSize * kTwipsPerPoint;
}

} // namespace nibruler
