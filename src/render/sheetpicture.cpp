// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/sheetpicture.h"

#include "render/imagesurface.h"
#include "render/painting.h"
#include "units/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace nibruler {

PictureSurface::PictureSurface(QPainter &painter, const SheetPaper &paper)
    : m_painter(painter), m_paper(paper), m_metrics(1, 1, QImage::Format_RGB32)
{
    setImageDotsPerInch(m_metrics, paper.dotsPerInch);
    m_painter.translate(paper.origin);
    // The sheet as it will land: drawn corrected, printed at the printer's scale.
    m_painter.setWorldTransform(scaleCorrection() * m_painter.worldTransform());
    m_toDevice = m_painter.combinedTransform();
    const double pixelsPerTwip = std::abs(m_painter.transform().m11());
    m_leastPen = pixelsPerTwip > 0 ? 1 / pixelsPerTwip : 0;
}

double PictureSurface::TextWidth(const QString &text) const
{
    return QFontMetricsF(printingFont(*this), &m_metrics).horizontalAdvance(text) * twipsPerDot();
}

std::optional<QRectF> PictureSurface::paperArea() const
{
    return QRectF(-m_paper.origin, m_paper.paper);
}

// Lines of one pen go to the painter together: one call for a thousand lines costs little more than one
// for one line, and a line along the paper's edges is filled as the bar it is, which is many times quicker
// than stroking it. They are all of one colour between the boxes and texts that end a batch, so drawing
// them together draws the very same pixels.
void PictureSurface::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    // A line no wider than a pixel of the picture is drawn one pixel wide, by the painter's quick path.
    const double width = effectiveDrawWidth() * twipsPerDot();
    const double penWidth = width > m_leastPen ? width : 0;
    if (m_penWidth != penWidth || m_penColour != colour) {
        flush();
        m_penWidth = penWidth;
        m_penColour = colour;
    }
    // Along the paper's edges, on whole pixels of the picture in the line's full colour, as a printer
    // never prints less than its dot.
    if (const std::optional<QRect> bar = crispBar(m_toDevice, from, to, width))
        m_bars.append(*bar);
    else
        m_lines.append(QLineF(from, to));
}

void PictureSurface::flush()
{
    if (!m_lines.isEmpty()) {
        QPen pen(m_penColour, m_penWidth, Qt::SolidLine, Qt::FlatCap);
        pen.setCosmetic(m_penWidth == 0);
        m_painter.setPen(pen);
        m_painter.drawLines(m_lines);
        m_lines.clear();
    }
    if (!m_bars.isEmpty()) {
        m_painter.save();
        m_painter.resetTransform();
        for (const QRect &bar : std::as_const(m_bars))
            m_painter.fillRect(bar, m_penColour);
        m_painter.restore();
        m_bars.clear();
    }
}

void PictureSurface::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    flush();
    m_painter.fillRect(QRectF(from, to).normalized(), colour);
}

double PictureSurface::drawText(const QString &text)
{
    flush();
    // As the printer draws it: the font sized for the printer's dots, the text placed in dots.
    const QFont font = printingFont(*this);
    return paintText(m_painter, *this, font, QFontMetricsF(font, &m_metrics), twipsPerDot(), text);
}

bool sheetRefused(const SheetPictureInput &input)
{
    QImage none(1, 1, QImage::Format_RGB32);
    QPainter painter(&none);
    PictureSurface surface(painter, input.paper);
    return estimateGuidelineSheet(surface, input.model, input.options).tooManyOperations();
}

GuideLineReach sheetGuideLineReach(const SheetPictureInput &input)
{
    QImage none(1, 1, QImage::Format_RGB32);
    QPainter painter(&none);
    PictureSurface surface(painter, input.paper);
    return guideLineReach(surface, input.model, input.options);
}

QSize sheetPictureSize(const SheetPaper &paper, double pixelsPerInch)
{
    const QSizeF size = paper.paper * (pixelsPerInch / kTwipsPerInch);
    return QSize(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
}

QImage drawSheetPicture(const SheetPictureInput &input, double pixelsPerInch, const QRect &region,
                        qreal devicePixelRatio)
{
    QImage image(region.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Text resolves at the printer's dots, as it prints; the painter scales it to the picture.
    setImageDotsPerInch(image, input.paper.dotsPerInch);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-QPointF(region.topLeft()));
        painter.scale(pixelsPerInch / kTwipsPerInch, pixelsPerInch / kTwipsPerInch);

        const SheetPaper &paper = input.paper;
        const QMarginsF &dead = paper.deadSpace;
        const double width = paper.paper.width();
        const double height = paper.paper.height();
        const double middle = std::max(height - dead.top() - dead.bottom(), 0.0);
        for (const QRectF &strip :
             {QRectF(0, 0, width, dead.top()), QRectF(0, height - dead.bottom(), width, dead.bottom()),
              QRectF(0, dead.top(), dead.left(), middle),
              QRectF(width - dead.right(), dead.top(), dead.right(), middle)})
            painter.fillRect(strip, kDeadSpaceTint);

        PictureSurface surface(painter, paper);
        SettingsModel model = input.model;
        SheetOptions options = input.options;
        options.copies = 1;
        PrintGuidelineSheet(surface, model, options);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage drawSheetPicture(const SheetPictureInput &input, double pixelsPerInch)
{
    return drawSheetPicture(input, pixelsPerInch,
                            QRect(QPoint(0, 0), sheetPictureSize(input.paper, pixelsPerInch)));
}

SheetRenderer::SheetRenderer(QObject &receiver, Delivery deliver)
    : m_receiver(receiver), m_deliver(std::move(deliver)), m_thread([this] { run(); })
{}

SheetRenderer::~SheetRenderer()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_next.reset();
    }
    m_wake.notify_one();
    m_thread.join();
}

void SheetRenderer::request(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_next = std::move(job);
    }
    m_wake.notify_one();
}

void SheetRenderer::run()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || m_next; });
        if (m_stopping)
            return;
        Job job = std::move(*m_next);
        m_next.reset();
        lock.unlock();
        const QImage picture =
            drawSheetPicture(job.input, job.pixelsPerInch, job.region, job.devicePixelRatio);
        QMetaObject::invokeMethod(
            &m_receiver, [deliver = m_deliver, job, picture] { deliver(job, picture); },
            Qt::QueuedConnection);
    }
}

} // namespace nibruler
