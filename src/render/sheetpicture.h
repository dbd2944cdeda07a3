// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settingsmodel.h"
#include "render/printersurface.h"
#include "render/sheetdrawing.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class QPainter;

namespace nibruler {

// Where a printout lands on its paper in one orientation, all in twips: what the printer object would
// do with the sheet, so that a picture of it can be drawn without printing.
struct SheetPaper
{
    QSizeF paper{8.5 * 1440, 11 * 1440}; // as oriented
    QPointF origin{360, 360}; // the printable corner, the drawing's (0, 0), from the paper's corner
    QRectF printable{-360, -360, 8.5 * 1440, 11 * 1440}; // where the ink reaches across, from the origin
    QMarginsF deadSpace{360, 360, 360, 360}; // the strips along the edges the printer cannot reach
    double dotsPerInch = 600;                // the printer's dot, which a DrawWidth counts
    PrinterScale scale; // the printer's own as oriented, which the sheet is corrected for
};

// The printer as a picture: the sheet drawn through a painter whose device shows the paper at some
// scale, with the printer's own paper, origin, printable edges and dot.
class PictureSurface : public PrinterSurface
{
public:
    // The painter maps twips from the paper's corner to its device.
    PictureSurface(QPainter &painter, const SheetPaper &paper);

    double TextWidth(const QString &text) const override;
    double printableLeft() const override { return m_paper.printable.left(); }
    double printableRight() const override { return m_paper.printable.right(); }
    std::optional<QRectF> paperArea() const override;

    // Draws what is still waiting; the picture is complete once this is done.
    void flush();

protected:
    void newPage() override { flush(); }
    void endDoc() override { flush(); }
    void abortDoc() override {}
    PrinterScale ownScale() const override { return m_paper.scale; }
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    double twipsPerDot() const { return 1440 / m_paper.dotsPerInch; }

    QPainter &m_painter;
    SheetPaper m_paper;
    double m_leastPen; // one pixel of the device, in twips: thinner lines would vanish
    QImage m_metrics;  // a device of the printer's resolution, for text measured as the printer does
    // Lines waiting to be drawn with one pen.
    QList<QLineF> m_lines;
    QList<QRect> m_bars; // in device pixels
    QTransform m_toDevice;
    double m_penWidth = -1;
    QColor m_penColour;
};

// The light tint of the strips the printer cannot reach.
inline const QColor kDeadSpaceTint{255, 226, 226};

// What the sheet holds on one page as a picture, and whether printing would refuse it.
struct SheetPictureInput
{
    SettingsModel model; // freshly read from the boxes, in the unit they are in
    SheetOptions options;
    SheetPaper paper;
};

// Printing would refuse the sheet: it holds more than a page may.
bool sheetRefused(const SheetPictureInput &input);

// Where the sheet's guide lines land against the picture's paper and printable edges.
GuideLineReach sheetGuideLineReach(const SheetPictureInput &input);

// The region (in device pixels of the whole page at that scale) of the paper at the given pixels per
// inch: white paper, the dead-space strips tinted, one copy of the sheet drawn as it prints. The model
// and options are copies: nothing of the input changes. The image carries the device pixel ratio.
QImage drawSheetPicture(const SheetPictureInput &input, double pixelsPerInch, const QRect &region,
                        qreal devicePixelRatio = 1);

// The whole page at the given pixels per inch.
QImage drawSheetPicture(const SheetPictureInput &input, double pixelsPerInch);

// The page's size in device pixels at that scale.
QSize sheetPictureSize(const SheetPaper &paper, double pixelsPerInch);

// Draws sheet pictures on a thread of its own, so that whoever asks never waits: a request replaces one
// not yet begun, and each picture drawn reaches the receiver's thread through its event loop, unless the
// receiver has gone by then.
class SheetRenderer
{
public:
    struct Job
    {
        SheetPictureInput input;
        double pixelsPerInch = 96; // device pixels
        QRect region;
        qreal devicePixelRatio = 1;
        quint64 generation = 0; // the asker's count of what it showed when it asked
    };
    using Delivery = std::function<void(const Job &job, const QImage &picture)>;

    SheetRenderer(QObject &receiver, Delivery deliver);
    // Waits for the picture under way.
    ~SheetRenderer();
    SheetRenderer(const SheetRenderer &) = delete;
    SheetRenderer &operator=(const SheetRenderer &) = delete;

    void request(Job job);

private:
    void run();

    QObject &m_receiver;
    Delivery m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_next;
    bool m_stopping = false;
    std::thread m_thread; // last, so that it starts when all else is ready
};

} // namespace nibruler
