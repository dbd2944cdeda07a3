// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/nibcatalogue.h"
#include "design/designdocument.h"
#include "layout/layoutrules.h"
#include "layout/paperselection.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QToolButton;

namespace nibruler {

struct PaperChoice;

class PictureBox;
class Services;
class TextBox;
class ShapeControl;
class Swatch;

// The layout screen: "3 - Layout", "4 - Preview", "5 - Print" and "6 - Finish".
class Form2 : public QWidget
{
    Q_OBJECT

public:
    // The screen shows the layout of the services' design document, and hands it what the user types,
    // picks and clicks.
    explicit Form2(Services &services);

    Unit unit() const;
    Orientation orientation() const;

    // The boxes by field. setText is the program's write, with no rule: a box left with that text
    // untouched keeps the accepted value the text shows rounded or cut.
    QString text(LayoutField field) const;
    void setText(LayoutField field, const QString &text);
    LayoutTexts layoutTexts() const;
    // Per box, whether it still holds the text the program last wrote into it, untouched by the user.
    LayoutFlags writtenBoxes() const;
    void setLayoutTexts(const LayoutTexts &texts);

    // The printer's name, or why sheets become PDF files (Label5).
    QString printerCaption() const;
    // How many line sets fit, and whether fewer are wanted (Label11).
    QString countQuestion() const;

    Qt::CheckState checkState(PrintCheck check) const;
    // A partly ticked state, as a file can hold it, makes the box take three states.
    void setCheckState(PrintCheck check, Qt::CheckState state);

    bool isChosen(LayoutOption option) const;
    // Chooses an option as a click would, so that its own handling runs.
    void choose(LayoutOption option);

    // The texts of the nib brand and size lists, typed or picked.
    QString nibBrand() const;
    QString nibSize() const;
    void setNibBrand(const QString &text);
    void setNibSize(const QString &text);

    // The colour value of the printed lines, as its swatch shows it.
    qint32 lineColour() const;
    void setLineColour(qint32 colour);

    // The line-set count and the preview.
    void UpdateLayout();

    // The margins checked against the dead spaces of the orientation shown, as a new orientation checks
    // them: a margin that does not clear its dead space is refused (message 5 or 11) and reset.
    void checkMargins();

    // The screen's own preparation, once it exists: its size and place.
    void prepare();

    // A sheet was written into a PDF file: the printer's label says where for a while.
    void tellSheetWritten(const QString &file);

Q_SIGNALS:
    // The screen's buttons that lead elsewhere (the sheet view from its preview picture or
    // Ctrl+Shift+P), and its window frame closed, which goes back as Back does.
    void printerRequested();
    void printRequested();
    void deadSpaceTestRequested();
    void saveRequested();
    void backRequested();
    void exitRequested();
    void helpRequested();
    void sheetViewRequested();
    // Ctrl+O, as on the line-set screen.
    void openRequested();
    // The line-styles screen, from its button in "5 - Print" or Ctrl+L.
    void lineStylesRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void SetLayoutScreenBackground(Form2 &screen, qint32 colour);
    friend void SetLayoutScreenForeground(Form2 &screen, qint32 colour);
    void nameControls();
    // The title, help, back and exit along the top.
    void createTopBar();
    // "3 - Layout": printer, paper, orientation, units, nib, lengths and the dead-space table.
    void createLayoutArea();
    // "4 - Preview": the page preview and the count question.
    void createPreviewArea();
    // "5 - Print": what prints besides the guide lines, the line colour, the copies.
    void createPrintArea();
    // "6 - Finish": save, back and exit.
    void createFinishArea();
    // The caption along the bottom.
    void createCaptionArea();
    // Every control hands its edits to the document, and the screen follows the document.
    void connectControls();
    // Accessible names, the Tab order and the keys.
    void setUpKeyboard();
    // What a screen reader says of the screen and its boxes and options.
    void nameForScreenReaders();
    QCheckBox *checkBox(PrintCheck check) const;
    QRadioButton *optionButton(LayoutOption option) const;
    TextBox *fieldBox(LayoutField field) const;
    // The controls as the document has the design now.
    void showDesign();
    void showCountQuestion();
    void pickLineColour();
    void drawPreview();

    // Lengths in the current unit.
    TextBox *Text3;  // paper height, sheet held in portrait
    TextBox *Text4;  // paper width, sheet held in portrait
    TextBox *Text7;  // nib width
    TextBox *Text12; // top margin from the paper's edge
    TextBox *Text13; // left margin from the paper's edge
    TextBox *Text18; // length of the horizontal guide lines
    TextBox *Text2;  // horizontal spacing of the inclined lines
    TextBox *Text21; // strip the printer cannot print along the top, portrait
    TextBox *Text22; // strip the printer cannot print along the left, portrait
    TextBox *Text6;  // strip the printer cannot print along the left, landscape
    TextBox *Text8;  // strip the printer cannot print along the top, landscape
    TextBox *Text1;  // number of copies
    TextBox *Text15; // wanted number of line sets, after "Yes"
    TextBox *Text5;  // caption printed at the bottom of the page

    QRadioButton *Option1;  // inch
    QRadioButton *Option2;  // millimetre
    QRadioButton *Option3;  // portrait
    QRadioButton *Option4;  // landscape
    QRadioButton *Option9;  // "No": as many line sets as fit
    QRadioButton *Option10; // "Yes": fewer line sets

    QCheckBox *Check1; // print the nib ladder
    QCheckBox *Check2; // print the "X"
    QCheckBox *Check3; // print the inclined lines

    QComboBox *Combo1; // nib brand
    QComboBox *Combo2; // nib size

    QGroupBox *Frame1; // measurement units
    QGroupBox *Frame2; // orientation
    QGroupBox *frame5; // the line-set count question

    Swatch *Picture1;     // colour of the printed lines
    PictureBox *Picture2; // the page preview
    PictureBox *Picture3; // the preview's drop shadow

    QToolButton *Command1;  // printer and paper
    QToolButton *Command2;  // print
    QToolButton *Command3;  // help
    QToolButton *Command4;  // save the design
    QToolButton *Command5;  // exit
    QToolButton *Command6;  // exit
    QToolButton *Command7;  // preview
    QToolButton *Command8;  // back to the line-set screen
    QToolButton *Command9;  // dead-space test pages
    QToolButton *Command10; // back to the line-set screen
    QToolButton *Command11; // line styles

    QLabel *Label[38];      // Label1 to Label37; Label[0] is unused
    ShapeControl *Shape[6]; // Shape1 to Shape5 frame the areas; Shape[0] is unused

    Services &m_services;
    DesignDocument &m_document;
    bool m_showing = false; // while the controls are set from the document
    QString m_writtenNote;  // where the last PDF went, shown in the printer's label for a while
    QString m_writtenNoteFile;
    QTimer *m_writtenNoteTimer = nullptr;
    std::optional<Orientation> m_shownOrientation;
    std::optional<bool> m_shownPaperBoxesEnabled;
};

// Paint the layout screen in the given colour value.
void SetLayoutScreenBackground(Form2 &screen, qint32 colour);
void SetLayoutScreenForeground(Form2 &screen, qint32 colour);

} // namespace nibruler
