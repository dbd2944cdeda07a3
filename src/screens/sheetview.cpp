// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/sheetview.h"

#include "layout/layoutrules.h"
#include "model/localenumbers.h"
#include "screens/controls.h"
#include "screens/placement.h"
#include "screens/printing.h"
#include "screens/services.h"
#include "storage/preferences.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace nibruler {

namespace {

// Shows the sheet to be printed in a window of its own, with rulers, zoom, a note and the
// pointer's position on the paper. SheetView holds the sheet and decides the scale; the canvas and
// the rulers ask it for both whenever they paint. Its refresh takes the sheet anew from the
// services and ends in zoomChanged, which raises the canvas's generation; the next paint then
// sends the renderer a job, and take receives the picture. Lengths on the paper are kept in twips
// and become logical pixels through pixelsPerInch; device pixels serve only the picture.
constexpr int kRulerThickness = 24; // logical pixels
constexpr int kPagePadding = 16;    // round the page, logical pixels
// The scale is held between these two in every zoom mode, so it is never zero where a viewport
// distance is divided by it to give twips.
constexpr double kLeastPixelsPerInch = 4;
constexpr double kMostPixelsPerInch = 4800;
constexpr double kWheelStep = 1.25; // one notch of the wheel
constexpr double kBarMillimetres = 100;
const QColor kDesk(128, 128, 128);

} // namespace

// A ruler along the top or the left edge of the page, in the view's unit from the paper's edge.
class SheetRuler : public QWidget
{
public:
    SheetRuler(SheetCanvas &canvas, Qt::Orientation orientation, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The ruler keeps no scale or position of its own but reads them from the canvas at each
    // paint, so whatever changes them has to update the rulers too.
    SheetCanvas &m_canvas;
    Qt::Orientation m_orientation;
};

// The page on a grey desk, scrolled when larger than the window, with its rulers. The picture is kept
// at the current scale for the part of the page in sight and a margin round it, and drawn afresh, on the
// renderer's thread, only when the sheet or the scale has changed or the part in sight has moved beyond
// it; meanwhile the picture last drawn stands in, scaled.
class SheetCanvas : public QAbstractScrollArea
{
public:
    explicit SheetCanvas(SheetView &view)
        : QAbstractScrollArea(&view), m_view(view),
          m_renderer(*this,
                     [this](const SheetRenderer::Job &job, const QImage &picture) { take(job, picture); })
    {
        // A picture the arrow keys scroll.
        setAccessibleRole(this, QAccessible::Canvas);
        setObjectName(QStringLiteral("SheetCanvas"));
        setAccessibleName(QStringLiteral("Sheet as it will print"));
        setFocusPolicy(Qt::StrongFocus);
        // Room for the two rulers, which are children of the canvas and not of the viewport:
        // scrolling shifts what they show but not the rulers themselves.
        setViewportMargins(kRulerThickness, kRulerThickness, 0, 0);
        // Without tracking, moves would arrive only while a mouse button is held, and the
        // pointer's position would not follow.
        viewport()->setMouseTracking(true);
        viewport()->setAutoFillBackground(false);
        m_top = new SheetRuler(*this, Qt::Horizontal, this);
        m_left = new SheetRuler(*this, Qt::Vertical, this);
        m_top->setObjectName(QStringLiteral("TopRuler"));
        m_left->setObjectName(QStringLiteral("LeftRuler"));
    }

    // The sheet or the scale changed: the kept picture is stale, and shows only until the new one is
    // drawn.
    void invalidate()
    {
        // paintEvent compares this number with that of the picture shown and that of the job asked
        // for. Raising it puts both behind, so the next paint asks for a new picture.
        ++m_generation;
        placeScrollBars();
        viewport()->update();
        m_top->update();
        m_left->update();
    }

    // The page's size in logical pixels at the current scale.
    QSizeF pageSize() const { return m_view.sheet().paper.paper * (m_view.pixelsPerInch() / kTwipsPerInch); }

    // The page's top-left corner in viewport pixels.
    QPointF pageCorner() const
    {
        const QSizeF page = pageSize();
        const QSize port = viewport()->size();
        // Worked out for each axis alone. A page of 400 pixels in a port of 800 is centred at 200;
        // one of 1000, scrolled by 100, starts at 16 - 100 = -84. The padding counts as content,
        // so it can be scrolled into sight at both ends.
        const auto corner = [](double pageLength, int portLength, int scrolled) {
            const double content = pageLength + 2 * kPagePadding;
            return content <= portLength ? (portLength - pageLength) / 2 : kPagePadding - scrolled;
        };
        return QPointF(corner(page.width(), port.width(), horizontalScrollBar()->value()),
                       corner(page.height(), port.height(), verticalScrollBar()->value()));
    }

    // Twips on the paper from its corner at a viewport point.
    QPointF paperAt(QPointF viewportPoint) const
    {
        return (viewportPoint - pageCorner()) * (kTwipsPerInch / m_view.pixelsPerInch());
    }

    // Keeps the point of the page under a viewport point there while the scale changes.
    void keepInPlace(QPointF paperTwips, QPointF viewportPoint)
    {
        // The bars need the range of the new scale first, since setValue cuts a position to the
        // range in force.
        placeScrollBars();
        const QPointF moved = pageCorner() + paperTwips * (m_view.pixelsPerInch() / kTwipsPerInch);
        // How far the point has drifted. If it now lies at 340 and belongs at 300, the bar goes up
        // by 40 and the page moves left by 40. At the end of a bar's range, or on a centred page,
        // the point cannot be held exactly.
        const QPointF by = moved - viewportPoint;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(by.x())));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(by.y())));
    }

    QSize viewportSize() const { return viewport()->size(); }
    // The picture shown is the one of the sheet and scale shown, and none is being drawn.
    bool pictureCurrent() const
    {
        // A refused sheet has no picture to wait for. Otherwise a job still open counts as not
        // current, even if the picture shown has the right generation, because its region may be
        // wanting.
        return m_view.refused() || (!m_asked && m_shownGeneration == m_generation);
    }
    const SheetView &view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        const QRect port = viewport()->geometry();
        m_top->setGeometry(port.left(), port.top() - kRulerThickness, port.width(), kRulerThickness);
        m_left->setGeometry(port.left() - kRulerThickness, port.top(), kRulerThickness, port.height());
        // In the two fit modes the scale follows from the viewport's size, so the zoom label
        // changes as well; zoomChanged calls invalidate itself. In the other modes the scroll
        // ranges still depend on the size.
        if (m_view.zoom() == SheetView::Zoom::FitPage || m_view.zoom() == SheetView::Zoom::FitWidth)
            m_view.zoomChanged();
        else
            invalidate();
    }

    void scrollContentsBy(int, int) override
    {
        // The page is painted from the bars' positions, so a scroll only needs repaints. The
        // generation stays, and the kept picture goes on serving as long as its region covers the
        // part in sight.
        viewport()->update();
        m_top->update();
        m_left->update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), kDesk);
        if (m_view.refused())
            return;
        // The renderer works in device pixels, the painter in logical ones; at a ratio of 2 a
        // logical length of 100 is 200 pixels of the picture.
        const qreal ratio = viewport()->devicePixelRatioF();
        const QPointF corner = pageCorner();
        const QRectF pageRect(corner, pageSize());
        painter.fillRect(pageRect.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(pageRect, Qt::white);
        const QRectF seen = pageRect.intersected(QRectF(viewport()->rect()));
        if (seen.isEmpty())
            return;
        // In device pixels of the whole page at this scale.
        const double devicePixelsPerInch = m_view.pixelsPerInch() * ratio;
        const QRect pageDevice(QPoint(0, 0), sheetPictureSize(m_view.sheet().paper, devicePixelsPerInch));
        // Rounded outwards, so that pixels only partly in sight are included, then cut to the
        // page's picture, which the rounding may have passed.
        const QRect wanted = QRectF((seen.topLeft() - corner) * ratio, seen.size() * ratio)
                                 .toAlignedRect()
                                 .intersected(pageDevice);
        // Both tests are needed: the generation tells whether sheet and scale still hold, the
        // region whether the scrolling has stayed within what was drawn.
        const bool current =
            !m_picture.isNull() && m_shownGeneration == m_generation && m_shown.region.contains(wanted);
        // Keeps repaints that come while the renderer is at work, such as those of a scroll, from
        // sending the same job again and again.
        const bool asked = m_asked && m_asked->generation == m_generation && m_asked->region.contains(wanted);
        if (!current && !asked) {
            const QSize port = viewport()->size() * ratio;
            SheetRenderer::Job job;
            job.input = m_view.sheet();
            job.pixelsPerInch = devicePixelsPerInch;
            // Half a viewport more on each side. With 800 by 600 device pixels in sight in the
            // middle of a large page, 1600 by 1200 are drawn, and the page can be scrolled 400
            // sideways before another job is due.
            job.region =
                wanted.adjusted(-port.width() / 2, -port.height() / 2, port.width() / 2, port.height() / 2)
                    .intersected(pageDevice);
            job.devicePixelRatio = ratio;
            job.generation = m_generation;
            // Noted in the same terms as the job, since take recognises the answer by its
            // generation and region.
            m_asked = Asked{job.generation, job.region};
            m_renderer.request(std::move(job));
        }
        if (m_picture.isNull())
            return;
        // The picture last drawn, at the scale it was drawn for, until the one asked for comes.
        const double scale = devicePixelsPerInch / m_shown.pixelsPerInch / ratio;
        // The scale turns pixels of the kept picture into logical pixels now. A picture drawn at
        // 192 device pixels per inch on a screen of ratio 2 is painted at 0.5; after zooming in to
        // 240 it is stretched to 240 / 192 / 2 = 0.625 until its successor arrives.
        painter.drawImage(
            QRectF(corner + QPointF(m_shown.region.topLeft()) * scale, QSizeF(m_shown.region.size()) * scale),
            m_picture);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QAbstractScrollArea::wheelEvent(event);
            return;
        }
        // Qt reports 120 for one notch, and finer wheels and touchpads less. As an exponent this
        // gives matching steps: two notches zoom by 1.25 * 1.25 = 1.5625, half a notch twice by
        // 1.25 in all.
        const double notches = event->angleDelta().y() / 120.0;
        if (notches != 0)
            zoomAround(std::pow(kWheelStep, notches), event->position());
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_view.showPointer(paperAt(event->position()));
        QAbstractScrollArea::mouseMoveEvent(event);
    }

    bool viewportEvent(QEvent *event) override
    {
        // The pointer has left the page's window area, so its last position must not stay on the
        // label.
        if (event->type() == QEvent::Leave)
            m_view.showPointer(std::nullopt);
        // On a screen of another scale the page is drawn anew at its ratio.
        if (event->type() == QEvent::ScreenChangeInternal)
            invalidate();
        return QAbstractScrollArea::viewportEvent(event);
    }

private:
    void zoomAround(double factor, QPointF viewportPoint)
    {
        // Taken before the scale changes, as paperAt reckons with the scale in force; keepInPlace
        // then brings this point back under the pointer.
        const QPointF at = paperAt(viewportPoint);
        // Starts from the scale in use, which is within its limits, and not from the number last
        // chosen. At 4800, zooming in stores 6000 but still shows 4800, and the next step out
        // gives 3840 at once.
        m_view.m_chosenPixelsPerInch = m_view.pixelsPerInch() * factor;
        m_view.m_zoom = SheetView::Zoom::Chosen;
        m_view.zoomChanged();
        keepInPlace(at, viewportPoint);
    }

    void placeScrollBars()
    {
        // A refused sheet shows no page to scroll.
        const QSizeF page = m_view.refused() ? QSizeF(0, 0) : pageSize();
        const QSize port = viewport()->size();
        const auto place = [](QScrollBar *bar, double pageLength, int portLength) {
            // Rounded up so that the last part of a pixel can be reached. A page of 1000.4 pixels
            // makes 1001 + 32 = 1033; in a port of 800 the bar runs from 0 to 233. A page that
            // fits gets the range 0 to 0.
            const int content = int(std::ceil(pageLength)) + 2 * kPagePadding;
            bar->setRange(0, std::max(0, content - portLength));
            bar->setPageStep(portLength);
            bar->setSingleStep(std::max(1, portLength / 20));
        };
        place(horizontalScrollBar(), page.width(), port.width());
        place(verticalScrollBar(), page.height(), port.height());
    }

    // A picture drawn on the renderer's thread: shown, and current if nothing has changed since it was
    // asked for.
    void take(const SheetRenderer::Job &job, const QImage &picture)
    {
        // Taken even when the generation has moved on meanwhile: an older picture, scaled, still
        // stands in better than a yet older one. Its own generation is noted, so paintEvent does
        // not mistake it for the current one.
        m_picture = picture;
        m_shown = Shown{job.region, job.pixelsPerInch};
        m_shownGeneration = job.generation;
        // Only the answer to the latest job clears the note. An answer to an earlier one leaves
        // it, or the next paint would ask again for what is already being drawn.
        if (m_asked && m_asked->generation == job.generation && m_asked->region == job.region)
            m_asked.reset();
        viewport()->update();
    }

    // The job last sent, until its picture has come. A newer job overwrites it.
    struct Asked
    {
        quint64 generation = 0;
        QRect region;
    };
    struct Shown
    {
        QRect region;
        double pixelsPerInch = 96; // device pixels
    };

    SheetView &m_view;
    SheetRuler *m_top;
    SheetRuler *m_left;
    quint64 m_generation = 1; // counts the changes of sheet and scale
    QImage m_picture;
    Shown m_shown;
    // Behind m_generation from the start, so nothing counts as current before the first picture.
    quint64 m_shownGeneration = 0;
    std::optional<Asked> m_asked;
    SheetRenderer m_renderer; // last: its thread ends before the rest goes
};

SheetRuler::SheetRuler(SheetCanvas &canvas, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_canvas(canvas), m_orientation(orientation)
{
    setAccessibleName(orientation == Qt::Horizontal ? QStringLiteral("Ruler along the top edge")
                                                    : QStringLiteral("Ruler along the left edge"));
}

void SheetRuler::paintEvent(QPaintEvent *)
{
    const SheetView &view = m_canvas.view();
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    const bool across = m_orientation == Qt::Horizontal;
    painter.setPen(QColor(96, 96, 96));
    if (across)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
    if (view.refused())
        return;

    const Unit unit = view.unit();
    // At 96 pixels per inch this is 96 for inches, and 96 / 25.4, about 3.78, for millimetres.
    const double perUnit =
        view.pixelsPerInch() / convertLength(1, Unit::Inch, unit); // logical pixels per unit
    const double start = across ? m_canvas.pageCorner().x() : m_canvas.pageCorner().y();
    const double lengthTwips = across ? view.sheet().paper.paper.width() : view.sheet().paper.paper.height();
    const double length = convertLength(lengthTwips / kTwipsPerInch, Unit::Inch, unit);

    // Labels far enough apart to read, and the finest ticks between them that stay apart.
    const QList<double> steps = unit == Unit::Inch ? QList<double>{0.125, 0.25, 0.5, 1, 2, 5, 10, 20, 50}
                                                   : QList<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    // The smallest step whose labels lie at least 48 pixels apart; the largest stands if none
    // does. For inches at 96 pixels per inch, 0.25 gives 24 and is passed over, 0.5 gives 48 and
    // is taken.
    double labelStep = steps.last();
    for (const double step : steps) {
        if (step * perUnit >= 48) {
            labelStep = step;
            break;
        }
    }
    double tickStep = labelStep;
    // From the finest division to the coarsest, the first whose ticks are 5 pixels apart. A label
    // step of 0.5 inch at 96 pixels per inch gives 3 pixels in 16 parts and 6 in 8, so the ticks
    // are 0.0625 inch apart. If no division fits, there are ticks only at the labels.
    for (const int parts : unit == Unit::Inch ? QList<int>{16, 8, 4, 2} : QList<int>{10, 5, 2}) {
        if (labelStep / parts * perUnit >= 5) {
            tickStep = labelStep / parts;
            break;
        }
    }
    const int thickness = across ? height() : width();
    QFont small = font();
    small.setPointSizeF(7);
    painter.setFont(small);
    // The small addition keeps the tick at the paper's far edge when the division comes out a hair
    // below a whole number; the upper limit bounds the loop.
    const int ticks = int(std::floor(std::min(length / tickStep + 1e-9, 1e6)));
    const int perLabel = int(std::lround(labelStep / tickStep));
    for (int i = 0; i <= ticks; ++i) {
        const double at = start + i * tickStep * perUnit;
        // Ticks scrolled out of the ruler are passed over, yet still counted, as labels and half
        // ticks go by the number from the paper's edge.
        if (at < -1 || at > (across ? width() : height()) + 1)
            continue;
        const bool labelled = i % perLabel == 0;
        // The middle tick between labels, present only with an even division: with 8 ticks to a
        // label every fourth, with 5 none.
        const bool half = !labelled && perLabel % 2 == 0 && i % (perLabel / 2) == 0;
        const int tick = labelled ? thickness * 2 / 3 : half ? thickness / 2 : thickness / 4;
        if (across)
            painter.drawLine(QPointF(at, thickness - tick), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, at), QPointF(thickness, at));
        // The paper's edge itself gets a tick but no zero.
        if (labelled && i > 0) {
            const QString text = displayText(i * tickStep, 3);
            if (across) {
                painter.drawText(QPointF(at + 2, small.pointSizeF() + 3), text);
            } else {
                // On the left ruler the text is turned to read upwards, starting just above its
                // tick. The painter is restored so that the next tick is drawn unturned.
                painter.save();
                painter.translate(small.pointSizeF() + 3, at - 2);
                painter.rotate(-90);
                painter.drawText(QPointF(0, 0), text);
                painter.restore();
            }
        }
    }
}

SheetView::SheetView(Services &services)
    : QWidget(nullptr, Qt::Window), m_services(services),
      m_calibration(storedCalibration(services.preferences))
{
    announceAsWindow(this);
    setObjectName(QStringLiteral("SheetView"));
    setWindowTitle(QStringLiteral("Sheet as it will print"));
    setAccessibleName(windowTitle());
    // The view never keeps the program running, nor ends it.
    setAttribute(Qt::WA_QuitOnClose, false);

    // With an interval of 0 the timer fires once control is back in the event loop, so a run of
    // scheduleRedraw calls leads to a single refresh.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &SheetView::refresh);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(zoomButton(QStringLiteral("Fit Page"), QStringLiteral("Fit the page in the window"),
                                  QStringLiteral("Show the whole page"), [this] { setZoom(Zoom::FitPage); }));
    buttons->addWidget(zoomButton(QStringLiteral("Fit Width"), QStringLiteral("Fit the page's width"),
                                  QStringLiteral("Show the page as wide as the window"),
                                  [this] { setZoom(Zoom::FitWidth); }));
    buttons->addWidget(zoomButton(QStringLiteral("100 %"), QStringLiteral("True size"),
                                  QStringLiteral("Show the page at its true size"),
                                  [this] { setZoom(Zoom::TrueSize); }));
    buttons->addWidget(zoomButton(QStringLiteral("-"), QStringLiteral("Zoom out"),
                                  QStringLiteral("Smaller (Ctrl+wheel)"),
                                  [this] { zoomBy(1 / kWheelStep); }));
    buttons->addWidget(zoomButton(QStringLiteral("+"), QStringLiteral("Zoom in"),
                                  QStringLiteral("Larger (Ctrl+wheel)"), [this] { zoomBy(kWheelStep); }));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    // Wide enough for four digits from the start, so the label does not change its width with
    // common percentages.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));
    buttons->addWidget(m_zoomLabel);
    buttons->addStretch();
    buttons->addWidget(zoomButton(QStringLiteral("Calibrate..."), QStringLiteral("Calibrate the true size"),
                                  QStringLiteral("Measure a 10 cm bar so that 100 % is the true size on this "
                                                 "screen"),
                                  [this] { askCalibration(); }));

    m_canvas = new SheetCanvas(*this);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("SheetNote"));
    m_note->setWordWrap(true);
    m_note->setAccessibleName(QStringLiteral("Note on the sheet"));
    m_pointerLabel = new QLabel(this);
    m_pointerLabel->setObjectName(QStringLiteral("PointerLabel"));
    m_pointerLabel->setAccessibleName(QStringLiteral("Pointer position"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_note);
    layout->addWidget(m_pointerLabel);

    auto *zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
    connect(zoomIn, &QShortcut::activated, this, [this] { zoomBy(kWheelStep); });
    auto *zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, this, [this] { zoomBy(1 / kWheelStep); });
}

SheetView::~SheetView()
{
    // The view only watches the layout screen and does not own it.
    if (m_layoutScreen)
        m_layoutScreen->removeEventFilter(this);
}

QPushButton *SheetView::zoomButton(const QString &text, const QString &accessible, const QString &tip,
                                   const std::function<void()> &action)
{
    auto *button = new QPushButton(text, this);
    // The accessible wording serves as the object name too, so rewording it also changes the name
    // the button is found by.
    button->setObjectName(accessible);
    button->setAccessibleName(accessible);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void SheetView::showBeside(QWidget &layoutScreen)
{
    // Only one layout screen is watched at a time. The comparison also keeps a second call for the
    // same screen from doing the work again.
    if (m_layoutScreen != &layoutScreen) {
        if (m_layoutScreen)
            m_layoutScreen->removeEventFilter(this);
        m_layoutScreen = &layoutScreen;
        layoutScreen.installEventFilter(this);
    }
    // A view already on the screen keeps the place and size it has.
    if (!isVisible()) {
        // Placed by the size it will have, its frame as the layout screen's, never narrower than its
        // buttons.
        const QRect beside = layoutScreen.frameGeometry();
        // The window frame's share: an outer size of 816 by 639 round 800 by 600 leaves 16 by 39.
        // A window not yet shown has no frame of its own to measure.
        const QSize frame = beside.size() - layoutScreen.size();
        const QScreen *screen = layoutScreen.screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const int height = layoutScreen.height();
        // As high as the layout screen and four fifths of that in width: 480 by 600 beside a
        // height of 600, unless the buttons need more.
        const QSize wanted(std::max({320, height * 4 / 5, minimumSizeHint().width()}), height);
        const QRect placed = placeBeside(beside, wanted + frame, room);
        // resize takes the size without the frame, move the corner with it, so the frame is taken
        // off only here.
        resize((placed.size() - frame).expandedTo(minimumSizeHint()));
        move(placed.topLeft());
    }
    // Called directly because scheduleRedraw does nothing while the view is hidden; changes made
    // in that time are caught up with here.
    refresh();
    show();
    raise();
    activateWindow();
}

void SheetView::scheduleRedraw()
{
    if (isVisible())
        m_refresh.start();
}

void SheetView::refresh()
{
    // A refresh still waiting would only repeat this one.
    m_refresh.stop();
    // A design being put into the screens is drawn once it is all there.
    if (m_services.document.deferred())
        return;
    m_sheet = sheetAsPrinted(m_services);
    // These are worked out once for each sheet and kept beside it, so that the note, the rulers
    // and the pointer's text all speak of the same sheet until the next refresh.
    m_refused = sheetRefused(m_sheet);
    m_reach = sheetGuideLineReach(m_sheet);
    m_unit = m_services.document.design().unit;
    ++m_redraws;
    m_note->setText(note());
    m_note->setVisible(!m_note->text().isEmpty());
    // Last, because the fit scales depend on the new paper's size and the canvas has to ask for a
    // new picture even if the scale is unchanged.
    zoomChanged();
}

QString SheetView::note() const
{
    // The first case that holds gives the text, from the gravest down: a refused sheet makes the
    // others pointless, and without line sets there are no guide lines to speak of. An empty text
    // hides the label.
    if (m_refused)
        return QStringLiteral("The sheet is not shown. ") + heavySheetWording();
    if (m_sheet.model.LineSetsToPrint <= 0)
        return QStringLiteral("No line set is laid out: Print prints the caption alone.");
    if (!m_reach.onPaper)
        return guideLinesOffPaperWording();
    // The wording comes as a phrase, which is made a sentence here with a capital and a full stop.
    if (const std::optional<QString> past = guideLinesPastEdgeWording(m_reach, m_unit))
        return past->at(0).toUpper() + past->mid(1) + u'.';
    return {};
}

bool SheetView::pictureCurrent() const
{
    return m_canvas->pictureCurrent();
}

QImage SheetView::pagePicture(double pixelsPerInch) const
{
    // Draws the whole page at the scale asked for and returns it, apart from the canvas's kept
    // picture and without the limits on the view's own scale.
    return drawSheetPicture(m_sheet, pixelsPerInch);
}

double SheetView::trueSizePixelsPerInch() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const double physical = shown ? shown->physicalDotsPerInch() : 96;
    // The calibration multiplies what the screen reports: 96 reported and a factor of 1.25 make
    // 120 pixels to a true inch. A screen that reports nothing usable counts as 96.
    return (physical > 0 ? physical : 96) * m_calibration;
}

double SheetView::pixelsPerInch() const
{
    const QSizeF paper = m_sheet.paper.paper / kTwipsPerInch;
    // Less the padding on both sides, so that a fitted page keeps its grey border.
    const QSize port = m_canvas->viewportSize() - QSize(2 * kPagePadding, 2 * kPagePadding);
    double scale = m_chosenPixelsPerInch;
    switch (m_zoom) {
    case Zoom::FitPage:
        // The tighter direction decides. For paper of 8.5 by 11 inches and 850 by 660 pixels of
        // room, the width would allow 100 and the height 60, so 60 is used.
        scale = std::min(port.width() / paper.width(), port.height() / paper.height());
        break;
    case Zoom::FitWidth:
        scale = port.width() / paper.width();
        break;
    case Zoom::TrueSize:
        scale = trueSizePixelsPerInch();
        break;
    case Zoom::Chosen:
        break;
    }
    // Paper without a size makes the divisions above infinite or undefined, which clamp could not
    // put right, so the least scale is given. A viewport smaller than its padding gives a negative
    // scale, which clamp lifts to the least.
    return std::isfinite(scale) ? std::clamp(scale, kLeastPixelsPerInch, kMostPixelsPerInch)
                                : kLeastPixelsPerInch;
}

void SheetView::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    zoomChanged();
}

void SheetView::zoomBy(double factor)
{
    // Buttons and keys have no pointer position to zoom round, so the middle of the viewport is
    // held in place; otherwise the steps are those of the canvas's zoomAround.
    const QPointF middle(m_canvas->viewportSize().width() / 2.0, m_canvas->viewportSize().height() / 2.0);
    const QPointF at = m_canvas->paperAt(middle);
    m_chosenPixelsPerInch = pixelsPerInch() * factor;
    m_zoom = Zoom::Chosen;
    zoomChanged();
    m_canvas->keepInPlace(at, middle);
}

void SheetView::zoomChanged()
{
    // Relative to true size, not to the screen's nominal resolution: 150 pixels per inch where
    // true size is 120 reads 125 %.
    m_zoomLabel->setText(QString::number(std::lround(pixelsPerInch() / trueSizePixelsPerInch() * 100)) +
                         QStringLiteral(" %"));
    m_canvas->invalidate();
    // The text is made again even for an unmoved pointer, as a refresh may have brought another
    // unit or paper.
    showPointer(m_pointer);
}

void SheetView::showPointer(std::optional<QPointF> paperTwips)
{
    m_pointer = paperTwips;
    m_pointerLabel->setText(pointerText());
}

QString SheetView::pointerText() const
{
    // Positions on the grey desk lie outside the paper's rectangle and are left blank, like those
    // over a refused sheet.
    if (!m_pointer || m_refused || !QRectF(QPointF(0, 0), m_sheet.paper.paper).contains(*m_pointer))
        return QStringLiteral(" ");
    const int decimals = m_unit == Unit::Inch ? 2 : 1;
    const auto length = [this, decimals](double twips) {
        return displayText(convertLength(twips / kTwipsPerInch, Unit::Inch, m_unit), decimals) + u' ' +
               unitLabel(m_unit);
    };
    return QStringLiteral("%1 from the left edge, %2 from the top edge")
        .arg(length(m_pointer->x()), length(m_pointer->y()));
}

void SheetView::calibrate(double measuredMillimetres)
{
    // Written this way round, the test turns away not only zero and negative lengths but also a
    // value that is not a number.
    if (!(measuredMillimetres > 0))
        return;
    // The bar was drawn with the calibration in force, so the correction multiplies it. A bar
    // meant to be 100 mm that measures 80 gives a factor 1.25 times as large, and the next bar
    // comes out at 100.
    m_calibration = std::clamp(m_calibration * kBarMillimetres / measuredMillimetres, kLeastCalibration,
                               kMostCalibration);
    storeCalibration(m_services.preferences, m_calibration);
    zoomChanged();
}

namespace {

// A bar of the given length in logical pixels, with its ends marked, for measuring on the screen.
class CalibrationBar : public QWidget
{
public:
    CalibrationBar(double lengthPixels, QWidget *parent) : QWidget(parent), m_length(lengthPixels)
    {
        // Ten pixels to spare at each end, matching the offset of 10 at which paintEvent starts
        // the bar.
        setMinimumSize(int(std::ceil(lengthPixels)) + 20, 40);
        setAccessibleName(QStringLiteral("Bar 10 cm long at true size"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRectF(10, 15, m_length, 10), Qt::black);
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(10, 5), QPointF(10, 35));
        painter.drawLine(QPointF(10 + m_length, 5), QPointF(10 + m_length, 35));
    }

private:
    double m_length;
};

} // namespace

namespace {

// F1 pressed in a window, or in any of its controls that lets the key go by.
class HelpKey : public QObject
{
public:
    explicit HelpKey(std::function<void()> action) : m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the key press here, so the dialog does not handle it as well.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void SheetView::askCalibration()
{
    // Lives on the stack for the length of exec; the controls made below are its children and go
    // with it.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Calibrate the true size"));
    // The help it opens can be read while the dialog waits: the dialog holds only the view.
    dialog.setWindowModality(Qt::WindowModal);
    // A key of the dialog itself, not a shortcut: it works whichever window the desktop has made active.
    HelpKey helpKey([this] { Q_EMIT helpRequested(); });
    dialog.installEventFilter(&helpKey);
    auto *text = new QLabel(QStringLiteral("Measure the black bar with a ruler held against the screen and "
                                           "enter its length. It is 10 cm long when 100 % is true size."),
                            &dialog);
    text->setWordWrap(true);
    // At 120 pixels to a true inch the bar is 100 / 25.4 * 120, about 472 pixels long.
    auto *bar = new CalibrationBar(kBarMillimetres / kMillimetresPerInch * trueSizePixelsPerInch(), &dialog);
    auto *measured = new QDoubleSpinBox(&dialog);
    measured->setObjectName(QStringLiteral("MeasuredLength"));
    measured->setAccessibleName(QStringLiteral("Measured length of the bar in millimetres"));
    // The same limits, in millimetres, as calibrate sets on the factor.
    measured->setRange(kBarMillimetres * kLeastCalibration, kBarMillimetres * kMostCalibration);
    // The length in 0 to 9 with the user's separator, as every number the program shows.
    QLocale numbers = userDecimalSeparator() == QStringLiteral(",") ? QLocale(QLocale::German) : QLocale::c();
    // Group separators are refused in typing, so that where the comma is the decimal sign a point
    // is not read as a thousands mark.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    measured->setLocale(numbers);
    measured->setDecimals(1);
    measured->setSuffix(QStringLiteral(" mm"));
    // The length the bar should have: accepted unchanged, it multiplies the calibration by 1.
    measured->setValue(kBarMillimetres);
    auto *label = new QLabel(QStringLiteral("&Measured length:"), &dialog);
    label->setBuddy(measured);
    auto *answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(answer, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(measured);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(bar);
    layout->addLayout(row);
    layout->addWidget(answer);
    measured->setFocus();
    // A cancel leaves the calibration and its stored value alone.
    if (dialog.exec() == QDialog::Accepted)
        calibrate(measured->value());
}

void SheetView::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the view from whichever of its controls has the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SheetView::eventFilter(QObject *watched, QEvent *event)
{
    // The view goes with the layout screen, but not when that is only minimised.
    if (watched == m_layoutScreen && event->type() == QEvent::Hide && !event->spontaneous())
        hide();
    // The event is only observed, not held back, so the layout screen still handles its own
    // hiding.
    return QWidget::eventFilter(watched, event);
}

} // namespace nibruler
