// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form9.h"

#include "model/localenumbers.h"
#include "platform/printer.h"
#include "render/colours.h"
#include "render/deadspacepages.h"
#include "screens/controls.h"
#include "screens/printing.h"
#include "screens/services.h"
#include "screens/twips.h"
#include "storage/printerscale.h"
#include "units/units.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

namespace nibruler {

// Builds the dialog in which the user prints dead-space test pages and, with a printer, types in
// measured bar lengths that become that printer's scale correction. The print buttons only emit
// signals, so printing is left to whoever is connected. Leaving a box leads to commitMeasurement,
// which stores the length through keepMeasuredScale; showCorrection then reads the stored scale
// back into the boxes and the note. The three scale methods ask printerName afresh on each call
// and do nothing when it is empty. The two bar lengths set here are shared by the captions, the
// storing and the showing, so they must be known before any of these.
Form9::Form9(Services &services) : QWidget(nullptr), m_services(services)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Dead Space"));
    setFont(screenFont());
    // Without a printer the scale test's controls are not shown, and the dialog is the shorter for it.
    const bool printer = !services.printer().isPdf();
    // In twips, like every place on this dialog. With a printer the Close row starts at 5100,
    // under the scale controls, and the window is 5700 tall; without one it moves up to 3660, just
    // under Label4, which ends at 3500, and the window is 4260 tall.
    const double closeTop = printer ? 5100 : 3660;
    setFixedSize(pixels(5400), pixels(closeTop + 600));
    Label1 = plainLabel(QStringLiteral("Check Dead Space"), this);
    QFont title = font();
    title.setBold(true);
    // Scales the point size, so screenFont has to give a font sized in points: Qt reports -1 here
    // for one sized in pixels.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label1->setFont(title);
    setTwipsGeometry(Label1, 240, 120, 4800, 400);
    // Each run of blanks in the instruction is a line break. Without a printer the pages become PDF files,
    // drawn from the paper's corner, which measure the printer they are printed on: the user is told how.
    Label2 = plainLabel(
        services.printer().isPdf()
            ? QStringLiteral(
                  "No printer is installed: click Button to save the Test Pages as PDF files.\n"
                  "Print each at actual size. On the scale from each edge of the paper, the first "
                  "mark that shows is the printer's dead space at that edge.\n"
                  "Type it into the box that edge's caption names, in the units selected in Units Box.")
            : QStringLiteral("Make sure Printer is switched ON and has at least two sheets of paper.    "
                             "                       Click Button. Printer will print Test Pages.       "
                             "  Measure dead space and enter measurements in appropriate boxes.        "
                             "Make sure measurement units (inch or mm) match Units selected Units Box.")
                  .replace(QRegularExpression(QStringLiteral(" {3,}")), QStringLiteral("\n")),
        this);
    // Only runs of three or more blanks became line breaks above; the single spaces remain, and
    // the text between the breaks still has to wrap to the label's width.
    Label2->setWordWrap(true);
    setTwipsGeometry(Label2, 840, 600, 4320, 2100);
    Command1 = newPictureButton(this, QStyle::SP_DialogApplyButton, 240, 1200, QString(), 450);
    // The button shows a picture and no text, so a screen reader has only this name to speak.
    Command1->setAccessibleName(QStringLiteral("Print Test Pages"));
    if (services.printer().isPdf())
        Command1->setToolTip(QStringLiteral(
            "No printer: the test pages are saved as PDF files, drawn from the paper's corner. Print them at "
            "actual size: on each scale from the paper's edge, the first mark that shows is that printer's "
            "dead space."));
    // The scale test, only with a printer: a PDF has no printer whose scale could be measured.
    Label4 = plainLabel(
        printer ? QStringLiteral("Scale Test: click Button to print a page with two bars. Measure each bar "
                                 "between the middles of its end marks and type its length in millimetres. "
                                 "Every later sheet on this printer is corrected for its scale.")
                : QStringLiteral("Scale Test: not offered, as no printer is installed. A PDF is never "
                                 "corrected for a printer's scale: print it at actual size."),
        this);
    // Label4 stays visible with or without a printer, since it also explains why the test is not
    // offered; it is therefore missing from the controls hidden below.
    Label4->setWordWrap(true);
    setTwipsGeometry(Label4, 840, 2700, 4320, 800);
    Command3 = newPictureButton(this, QStyle::SP_FileDialogDetailedView, 240, 2740, QString(), 450);
    Command3->setAccessibleName(QStringLiteral("Print Scale Test"));
    // Has to come before the captions of Label5 and Label6, which take the lengths into their text
    // once. Without a printer the fields keep the values given in the class, and the captions that
    // show them are hidden.
    if (printer) {
        const ScaleTestBars bars = scaleTestBarsOn(services.printer());
        m_horizontalBar = bars.horizontal;
        m_verticalBar = bars.vertical;
    }
    Label5 =
        plainLabel(QStringLiteral("Horizontal bar (%1 mm) measures").arg(wholeText(m_horizontalBar)), this);
    setTwipsGeometry(Label5, 840, 3570, 2700, 285);
    Text1 = newTextBox(this, "Text1", 3600, 3540, 900);
    Label6 = plainLabel(QStringLiteral("Vertical bar (%1 mm) measures").arg(wholeText(m_verticalBar)), this);
    setTwipsGeometry(Label6, 840, 3930, 2700, 285);
    Text2 = newTextBox(this, "Text2", 3600, 3900, 900);
    Label7 = plainLabel(QString(), this);
    setTwipsGeometry(Label7, 840, 4290, 4320, 285);
    Command4 = newPictureButton(this, QStyle::SP_DialogResetButton, 240, 4560, QString(), 450);
    Label8 = plainLabel(QStringLiteral("Remove Scale Correction"), this);
    setTwipsGeometry(Label8, 840, 4620, 3000, 300);
    // The scale controls are created in either case and merely hidden. The connections, tab order,
    // names and colour functions below can so use every pointer without asking whether there is a
    // printer.
    for (QWidget *control :
         std::initializer_list<QWidget *>{Command3, Label5, Text1, Label6, Text2, Label7, Command4, Label8})
        control->setVisible(printer);

    Command2 = newPictureButton(this, QStyle::SP_DialogCloseButton, 240, closeTop, QString(), 450);
    Label3 = plainLabel(QStringLiteral("Close"), this);
    setTwipsGeometry(Label3, 840, closeTop + 60, 1200, 300);
    // Qt fills a widget's own background from its palette only when this is set.
    for (QToolButton *button : {Command1, Command2, Command3, Command4})
        button->setAutoFillBackground(true);

    // The order matters: with direct connections, whatever handles the test pages has finished
    // before the dialog is asked to go. The scale test below asks for no closing, as its results
    // are typed in here.
    connect(Command1, &QToolButton::clicked, this, [this] {
        Q_EMIT testPagesRequested();
        Q_EMIT closeRequested();
    });
    connect(Command2, &QToolButton::clicked, this, &Form9::closeRequested);
    connect(Command3, &QToolButton::clicked, this, &Form9::scaleTestRequested);
    // The flag picks the axis: true for the horizontal bar in Text1, false for the vertical one in
    // Text2.
    connect(Text1, &TextBox::lostFocus, this, [this] { commitMeasurement(true); });
    connect(Text2, &TextBox::lostFocus, this, [this] { commitMeasurement(false); });
    connect(Command4, &QToolButton::clicked, this, &Form9::removeCorrection);
    Command2->setAccessibleName(Label3->text());
    Command4->setAccessibleName(Label8->text());
    nameForScreenReaders(Text1, QStringLiteral("Horizontal bar measured, in millimetres"), Label5);
    nameForScreenReaders(Text2, QStringLiteral("Vertical bar measured, in millimetres"), Label6);
    // Follows the dialog from top to bottom, with Close last although it was created before the
    // connections. Qt passes over hidden widgets when tabbing, so the chain also serves the dialog
    // without a printer.
    chainTabOrder({Command1, Command3, Text1, Text2, Command4, Command2});
    announceAsDialog(this);
    pressOnKey(this, QKeySequence(Qt::Key_Escape), Command2);
    nameControls({{Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Label4, "Label4"},
                  {Label5, "Label5"},
                  {Label6, "Label6"},
                  {Label7, "Label7"},
                  {Label8, "Label8"},
                  {Command1, "Command1"},
                  {Command2, "Command2"},
                  {Command3, "Command3"},
                  {Command4, "Command4"}});
    // Comes last because it writes to Text1, Text2, Label7 and Command4 and multiplies by the bar
    // lengths. Without a printer it returns at once.
    showCorrection();
}

// The queue the scale is kept for: the one the next job goes to, whichever the printer dialog chose since
// the window opened; none for a PDF.
QString Form9::printerName() const
{
    const Printer &printer = m_services.printer();
    return printer.isPdf() ? QString() : printer.DeviceName();
}

// Turns the stored factors back into lengths: a 200 mm bar with a factor of 0.995 is shown as 199
// mm. With nothing stored both boxes are emptied. Both are overwritten in either case, which a
// caller must allow for when one holds text not yet committed.
void Form9::showCorrection()
{
    const QString printer = printerName();
    if (printer.isEmpty())
        return;
    const std::optional<PrinterScale> scale = storedPrinterScale(m_services.preferences, printer);
    const auto measured = [](int bar, double factor) {
        return displayText(bar * factor, 1);
    };
    Text1->setText(scale ? measured(m_horizontalBar, scale->horizontal) : QString());
    Text2->setText(scale ? measured(m_verticalBar, scale->vertical) : QString());
    Label7->setText(scale && scale->corrects()
                        ? QStringLiteral("This printer's %1.").arg(printerScaleCaption(*scale))
                        : QStringLiteral("This printer's scale is not corrected."));
    // Follows whether a scale is stored, not whether it corrects anything: a stored scale for
    // which corrects() is false reads as not corrected in the note, yet can still be removed.
    Command4->setEnabled(scale.has_value());
}

// Stores one axis at a time. A refused entry is replaced by what is stored, an unchanged one ends
// the call silently, and only a newly kept one is announced by scaleCorrectionChanged.
void Form9::commitMeasurement(bool horizontal)
{
    TextBox *box = horizontal ? Text1 : Text2;
    const QString printer = printerName();
    // An empty or blank box counts as not measured. Clearing it therefore leaves the stored scale
    // in force; removing that is the work of Command4.
    if (printer.isEmpty() || box->text().trimmed().isEmpty())
        return;
    // The length printed goes along with the length typed, since the scale is the one against the
    // other. The text is passed on unparsed, with the decimal separator of the document's model.
    const MeasuredScale taken = keepMeasuredScale(
        m_services.preferences, m_services.messages, printer, horizontal, box->text(),
        horizontal ? m_horizontalBar : m_verticalBar, m_services.document.model().DecimalSeparator);
    if (taken == MeasuredScale::Refused) {
        showCorrection(); // the box as it was
        return;
    }
    if (taken == MeasuredScale::Unchanged)
        return;
    // The other box keeps its text as typed, to be committed in its turn.
    const QString other = (horizontal ? Text2 : Text1)->text();
    // Refreshes the note and the remove button, but also rewrites both boxes, so the other box's
    // text has to be saved before this call and put back after it.
    showCorrection();
    (horizontal ? Text2 : Text1)->setText(other);
    Q_EMIT scaleCorrectionChanged();
}

// Removes by printer name alone, so both axes go together. The refresh afterwards finds nothing
// stored, empties the boxes and disables the button, before listeners are told.
void Form9::removeCorrection()
{
    const QString printer = printerName();
    if (printer.isEmpty())
        return;
    removePrinterScale(m_services.preferences, printer);
    showCorrection();
    Q_EMIT scaleCorrectionChanged();
}

// Closed through its window frame, the dialog goes as Close makes it go.
void Form9::closeEvent(QCloseEvent *event)
{
    // Ignoring the event stops Qt from closing the window itself; what happens next is up to the
    // receiver of closeRequested.
    event->ignore();
    Q_EMIT closeRequested();
}

// Gives the colour to the dialog's own background only; no label or button is touched here.
void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour)
{
    setBackColor(&dialog, colourFromValue(colour));
}

void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    // Includes the labels hidden without a printer. A new label or button has to be added to these
    // lists to take the colour.
    for (QLabel *label : {dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label4, dialog.Label5,
                          dialog.Label6, dialog.Label7, dialog.Label8})
        setForeColor(label, text);
    for (QToolButton *button : {dialog.Command1, dialog.Command2, dialog.Command3, dialog.Command4})
        setButtonFace(button, text);
}

} // namespace nibruler
