// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/designdocument.h"
#include "model/fields.h"
#include "model/geometry.h"
#include "render/imagesurface.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace nibruler {

class LineControl;
class Services;
struct LeaderTargets;
class TextBox;

// The thickness in pixels a line-thickness box stands for: its number rounded, at least 1.
int lineThickness(const QString &text);

// The line-set screen, step 2: the heights of one line set's zones in nib widths, how many ascender
// and descender zones it has, the thickness of its guide lines and the slope of its inclined lines,
// with the line set drawn to scale on its left.
class form1 : public QWidget
{
    Q_OBJECT

public:
    // The screen shows the line set of the services' design document, and hands it what the user types
    // and clicks.
    explicit form1(Services &services);

    // The persistent drawing behind the controls.
    ImageSurface &picture() { return m_picture; }

    // The zone counts as the options have them now.
    ZoneCounts zoneCounts() const;

    // The line set read afresh from the boxes and drawn, the zones not in use zeroed; waits while a
    // design is being put in.
    void DrawLineSet();

    // The boxes by field; setText writes a box as the program does, with no rule.
    QString text(LineSetField field) const;
    void setText(LineSetField field, const QString &text);
    LineSetTexts lineSetTexts() const;

    bool isChosen(LineSetOption option) const;
    // Chooses a zone count as a click of its option would, so that the screen's own handling runs.
    void choose(LineSetOption option);

    // The screen's own preparation, once it exists: its size, its place, the drawing.
    void prepare();

Q_SIGNALS:
    // The screen's buttons that lead elsewhere, and its window frame closed.
    void forwardRequested();
    void openingScreenRequested();
    void openRequested();
    void handsRequested();
    void helpRequested();
    void exitRequested();
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend void SetLineSetScreenBackground(form1 &screen, qint32 colour);
    friend void SetLineSetScreenForeground(form1 &screen, qint32 colour);
    void nameControls();
    // The three line widths with their samples.
    void createLineWidths();
    // The nib-count boxes beside the drawing, in the frame behind them.
    void createNibBoxes();
    // The zone counts and the angle of the inclined lines.
    void createOptions();
    // Presets, saved files and colours.
    void createSettingsFrame();
    // Every control hands its edits to the document, and the screen follows the document.
    void connectControls();
    // Accessible names, the Tab order and the keys.
    void setUpKeyboard();
    // What a screen reader says of the screen and its boxes and options.
    void nameForScreenReaders();
    // The controls as the document has the design now, and the drawing once it has been read afresh.
    void showDesign();
    void drawPicture();
    LeaderTargets leaderTargets() const;
    QRadioButton *optionButton(LineSetOption option) const;
    QList<QWidget *> frames() const;
    QList<QWidget *> options() const;

    void placeNibsFrame();
    void backToOpeningScreen();
    TextBox *fieldBox(LineSetField field) const;

    // Nib-count boxes, one per zone, in nib widths.
    TextBox *Text16; // third ascender
    TextBox *Text1;  // second ascender
    TextBox *Text2;  // first ascender
    TextBox *Text3;  // x-height
    TextBox *Text4;  // first descender
    TextBox *Text5;  // second descender
    TextBox *Text6;  // third descender
    TextBox *Text17; // space to the next line set
    TextBox *Text9;  // angle of the inclined lines, degrees from the horizontal
    // Line thicknesses in pixels.
    TextBox *Text14; // base line
    TextBox *Text19; // other horizontal lines
    TextBox *Text20; // inclined lines

    QGroupBox *Frame1;     // the angle of the inclined lines
    QGroupBox *Frame2;     // how many ascender zones
    QGroupBox *Frame3;     // how many descender zones
    QGroupBox *Frame4;     // round the visible nib-count boxes; the leaders end at its left edge
    QGroupBox *Frame5;     // presets, saved files and colours
    QGroupBox *Frame6;     // line thicknesses
    QRadioButton *Option3; // three ascenders
    QRadioButton *Option4; // two ascenders
    QRadioButton *Option8; // one ascender
    QRadioButton *Option5; // one descender
    QRadioButton *Option6; // two descenders
    QRadioButton *Option7; // three descenders
    // Samples of the three line thicknesses.
    LineControl *Line17;
    LineControl *Line18;
    LineControl *Line19;

    QLabel *Label1;  // a design-time "X", hidden by every drawing
    QLabel *Label2;  // "Angle to Horizontal"
    QLabel *Label3;  // "Degrees"
    QLabel *Label5;  // beside Display Changes
    QLabel *Label7;  // beside Go to Layout Screen
    QLabel *Label8;  // "Space" in the drawing's space zone, while it has no box beside it
    QLabel *Label9;  // "or Enter Your Own"
    QLabel *Label10; // beside Load Pre-Programmed settings
    QLabel *Label11; // base line thickness
    QLabel *Label12; // other horizontal lines' thickness
    QLabel *Label13; // inclined lines' thickness
    QLabel *Label14; // beside Open previously saved
    QLabel *Label15; // product name
    QLabel *Label16; // beside the x-height box
    QLabel *Label17; // beside the space box in its lowest position
    QLabel *Label18; // beside Change Colours
    QLabel *Label19; // arrow down to the nib-count boxes
    QLabel *lblStep2;
    QLabel *lblBack1;
    QLabel *lblForward1;
    QLabel *lblHelp1;
    QLabel *lblExit1;

    QToolButton *Command1; // Display Changes
    QToolButton *Command2; // open a saved design file
    QToolButton *Command3; // preset hands
    QToolButton *Command4; // back to the opening screen to change colours
    QToolButton *Command5; // help
    QToolButton *Command6; // exit without saving
    QToolButton *Command7; // forward to the layout screen
    QToolButton *Command8; // forward to the layout screen
    QToolButton *Command9; // back to the opening screen

    Services &m_services;
    DesignDocument &m_document;
    bool m_showing = false; // while the controls are set from the document
    ImageSurface m_picture;
    QButtonGroup *m_ascenders;
    QButtonGroup *m_descenders;
};

// Paint the line-set screen in the given colour value; its drawing takes the screen colours itself.
void SetLineSetScreenBackground(form1 &screen, qint32 colour);
void SetLineSetScreenForeground(form1 &screen, qint32 colour);

} // namespace nibruler
