// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/sheetpicture.h"
#include "units/units.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace nibruler {

class PreferencesStore;
class Services;
class SheetCanvas;

// The sheet view: the page as Print will print it, drawn afresh after every change of the screens,
// beside the layout screen. It draws on copies: nothing it does changes a box, the model or the printer.
class SheetView : public QWidget
{
    Q_OBJECT

public:
    enum class Zoom
    {
        FitPage,
        FitWidth,
        TrueSize,
        Chosen // by the wheel or the zoom buttons
    };

    explicit SheetView(Services &services);
    ~SheetView() override;

Q_SIGNALS:
    // F1 in a dialog of the view's own (the calibration), which the view's own F1 does not reach.
    void helpRequested();

public:
    // Shown (and drawn) beside the layout screen where the screen has room, else over its edge.
    void showBeside(QWidget &layoutScreen);

    // Draws afresh once the event at hand is done; many changes in one event draw once.
    void scheduleRedraw();

    // What the view shows now: the sheet as last gathered, whether printing refuses it, the note under
    // the picture, the unit of the rulers and pointer.
    const SheetPictureInput &sheet() const { return m_sheet; }
    bool refused() const { return m_refused; }
    QString note() const;
    Unit unit() const { return m_unit; }
    // How often the sheet was gathered afresh.
    int redraws() const { return m_redraws; }
    // The page in the window is the sheet as last gathered, at the scale shown: the picture, drawn on a
    // thread of its own, has come.
    bool pictureCurrent() const;

    // The page as the view draws it, whole, at the given pixels per inch of paper.
    QImage pagePicture(double pixelsPerInch) const;

    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    // Multiplies the scale, keeping the given point of the page's picture (viewport pixels) in place.
    void zoomBy(double factor);
    // Logical pixels per inch of paper on screen, now; and what true size is on this screen.
    double pixelsPerInch() const;
    double trueSizePixelsPerInch() const;
    double calibration() const { return m_calibration; }
    // A bar of 10 cm shown at true size measured the given millimetres: the calibration is corrected
    // and kept.
    void calibrate(double measuredMillimetres);

    // The pointer's place on the paper, in the rulers' unit from the paper's top-left corner; empty off
    // the paper.
    QString pointerText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class SheetCanvas;
    void refresh();
    void zoomChanged();
    void showPointer(std::optional<QPointF> paperTwips);
    void askCalibration();
    QPushButton *zoomButton(const QString &text, const QString &accessible, const QString &tip,
                            const std::function<void()> &action);

    Services &m_services;
    QWidget *m_layoutScreen = nullptr;
    QTimer m_refresh;
    SheetPictureInput m_sheet;
    bool m_refused = false;
    GuideLineReach m_reach;
    Unit m_unit = Unit::Inch;
    int m_redraws = 0;
    Zoom m_zoom = Zoom::FitPage;
    double m_chosenPixelsPerInch = 96;
    double m_calibration = 1;
    std::optional<QPointF> m_pointer;
    SheetCanvas *m_canvas;
    QLabel *m_note;
    QLabel *m_zoomLabel;
    QLabel *m_pointerLabel;
};

} // namespace nibruler
