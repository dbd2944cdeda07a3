// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form6.h"

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/services.h"
#include "screens/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace nibruler {

// Prompts the user to choose a printer and paper, and reports the outcome by signal. Its one
// button runs the printer dialog through choosePaper(); an accepted dialog leaves as paperChosen
// with the values read back from the printer. A cancelled dialog, Escape and the window frame all
// lead to closeRequested instead. The prompt does not hide itself in any of these cases, so the
// receiver of the signals has to do that.
Form6::Form6(Services &services) : QWidget(nullptr), m_services(services)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Printer"));
    setFont(screenFont());
    // The frame below sits 120 in from each edge: 120 + 4560 + 120 = 4800 across and 120 + 2160 +
    // 120 = 2400 down.
    setFixedSize(pixels(4800), pixels(2400));
    Shape1 = new ShapeControl(this);
    setTwipsGeometry(Shape1, 120, 120, 4560, 2160);
    Label3 = plainLabel(QStringLiteral("Nibruler"), this);
    QFont title(QStringLiteral("Arial"));
    title.setBold(true);
    title.setPointSizeF(12);
    Label3->setFont(title);
    setTwipsGeometry(Label3, 240, 240, 3000, 360);
    Label1 = plainLabel(QStringLiteral("Select the Printer, Paper Size and  Orientation."), this);
    setTwipsGeometry(Label1, 840, 840, 3720, 500);
    Label1->setWordWrap(true);
    Label2 = plainLabel(QStringLiteral("Select the Number of Copies in Step 5"), this);
    setTwipsGeometry(Label2, 240, 1560, 4320, 300);
    Command1 = newPictureButton(this, QStyle::SP_FileDialogDetailedView, 240, 840, QString(), 450);
    // The button is created with an empty string, so this name is what gives a screen reader words
    // for it.
    Command1->setAccessibleName(QStringLiteral("Printer and Paper Size"));
    announceAsDialog(this);
    connect(Command1, &QToolButton::clicked, this, &Form6::runPrinterDialog);
    // Escape leaves the prompt as a cancelled printer dialog does.
    actOnKey(this, QKeySequence(Qt::Key_Escape), [this] { Q_EMIT closeRequested(); });
    nameControls({{Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Shape1, "Shape1"},
                  {Command1, "Command1"}});
}

// Closed through its window frame, the prompt goes as after a cancelled printer dialog.
void Form6::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open until the receiver of closeRequested acts.
    event->ignore();
    Q_EMIT closeRequested();
}

// Returns no value when the dialog is cancelled, and in that case reads nothing from the printer.
std::optional<PaperChoice> Form6::choosePaper()
{
    Printer &printer = m_services.printer();
    if (!m_services.dialogs.runPrinterDialog(this, printer.qPrinter()))
        return std::nullopt;
    PaperChoice choice;
    // The dialog worked on the printer's own QPrinter; its choice is taken over here before the
    // paper and device values are read.
    choice.copies = printer.takeDialogChoice();
    choice.orientation = printer.Orientation();
    choice.widthTwips = printer.Width();
    choice.heightTwips = printer.Height();
    choice.portraitInches = printer.portraitPaperInches();
    choice.deviceName = printer.DeviceName();
    return choice;
}

void Form6::runPrinterDialog()
{
    // Each run ends in exactly one of the two signals, so the receiver always gets an answer.
    if (const std::optional<PaperChoice> choice = choosePaper())
        Q_EMIT paperChosen(*choice);
    else
        Q_EMIT closeRequested();
}

void SetPrinterDialogBackground(Form6 &prompt, qint32 colour)
{
    setBackColor(&prompt, colourFromValue(colour));
}

void SetPrinterDialogForeground(Form6 &prompt, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    // The frame's border, the button's face and the three labels share the one foreground colour.
    prompt.Shape1->setBorderColor(text);
    setButtonFace(prompt.Command1, text);
    for (QLabel *label : {prompt.Label1, prompt.Label2, prompt.Label3})
        setForeColor(label, text);
}

} // namespace nibruler
