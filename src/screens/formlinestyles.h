// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/designdocument.h"
#include "model/linestyles.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace nibruler {

class Services;
class ShapeControl;
class Swatch;
class TextBox;

// The line-styles screen, "Line Styles", beside the layout screen: the dash and colour of each kind of
// guide line, the midline, the pen-angle guides, the x-height tint and the scale bar, with a sample of
// one line set drawn as it prints. A view of the document: every choice goes to it, and the screen
// shows what it holds after every change.
class FormLineStyles : public QWidget
{
    Q_OBJECT

public:
    explicit FormLineStyles(Services &services);

    // The screen's own preparation, once it exists: its size.
    void prepare();

    // The sample as last drawn.
    QImage sample() const { return m_sample; }

Q_SIGNALS:
    // Close, Escape or the window's frame.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend void SetLineStylesScreenBackground(FormLineStyles &screen, qint32 colour);
    friend void SetLineStylesScreenForeground(FormLineStyles &screen, qint32 colour);
    void createLines();
    void createExtras();
    void connectControls();
    void nameControls();
    void nameForScreenReaders();
    void showDesign();
    void drawSample();
    void change(const std::function<void(LineStyles &)> &edit);
    // The colour dialog for a kind's own colour or the tint, from the colour shown; false on a cancel.
    bool pickColour(qint32 shown, const std::function<void(LineStyles &, qint32)> &take);

    static constexpr std::size_t kKinds = kLineKindCount;
    static constexpr std::size_t kDashes = 3;

    QLabel *Label1;                                                 // "Line Styles"
    QLabel *Label2;                                                 // "Lines"
    QLabel *Label3;                                                 // "Style"
    QLabel *Label4;                                                 // "Colour"
    std::array<QLabel *, kKinds> Label5;                            // each kind's name
    std::array<std::array<QRadioButton *, kDashes>, kKinds> Option; // Solid, Dashed, Dotted
    std::array<QCheckBox *, kKinds> OwnColour;                      // Check1 to Check5
    std::array<Swatch *, kKinds> KindColour;                        // Picture1 to Picture5
    QLabel *Label6;                                                 // "Also Print"
    QCheckBox *Check6;                                              // the midline
    QCheckBox *Check7;                                              // the pen-angle guides
    QLabel *Label7;                                                 // the pen angle
    TextBox *Text1;                                                 // the pen angle, degrees
    QLabel *Label8;                                                 // the spacing
    TextBox *Text2;                                                 // the spacing, nib widths
    QCheckBox *Check8;                                              // the x-height tint
    Swatch *Picture6;                                               // its colour
    QCheckBox *Check9;                                              // the scale bar
    QLabel *Label9;                                                 // "Sample"
    QLabel *Picture7;                                               // the sample
    QToolButton *Command1;                                          // Close
    QLabel *Label10;                                                // "Close"
    std::array<ShapeControl *, 3> Shape;

    Services &m_services;
    DesignDocument &m_document;
    bool m_showing = false;
    QTimer m_sampleTimer;
    QImage m_sample;
};

// Paint the line-styles screen in the given colour value.
void SetLineStylesScreenBackground(FormLineStyles &screen, qint32 colour);
void SetLineStylesScreenForeground(FormLineStyles &screen, qint32 colour);

} // namespace nibruler
