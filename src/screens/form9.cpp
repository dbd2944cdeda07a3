// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form9.h"

#include "platform/printer.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/services.h"
#include "screens/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

namespace nibruler {

Form9::Form9(Services &services) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Dead Space"));
    setFont(screenFont());
    setFixedSize(pixels(5400), pixels(3600));
    Label1 = plainLabel(QStringLiteral("Check Dead Space"), this);
    QFont title = font();
    title.setBold(true);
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
    Label2->setWordWrap(true);
    setTwipsGeometry(Label2, 840, 600, 4320, 2100);
    Command1 = newPictureButton(this, QStyle::SP_DialogApplyButton, 240, 1200, QString(), 450);
    Command1->setAccessibleName(QStringLiteral("Print Test Pages"));
    if (services.printer().isPdf())
        Command1->setToolTip(QStringLiteral(
            "No printer: the test pages are saved as PDF files, drawn from the paper's corner. Print them at "
            "actual size: on each scale from the paper's edge, the first mark that shows is that printer's "
            "dead space."));
    Command2 = newPictureButton(this, QStyle::SP_DialogCloseButton, 240, 2880, QString(), 450);
    Label3 = plainLabel(QStringLiteral("Close"), this);
    setTwipsGeometry(Label3, 840, 2940, 1200, 300);
    for (QToolButton *button : {Command1, Command2})
        button->setAutoFillBackground(true);

    connect(Command1, &QToolButton::clicked, this, [this] {
        Q_EMIT testPagesRequested();
        Q_EMIT closeRequested();
    });
    connect(Command2, &QToolButton::clicked, this, &Form9::closeRequested);
    Command2->setAccessibleName(Label3->text());
    announceAsDialog(this);
    pressOnKey(this, QKeySequence(Qt::Key_Escape), Command2);
    nameControls({{Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Command1, "Command1"},
                  {Command2, "Command2"}});
}

// Closed through its window frame, the dialog goes as Close makes it go.
void Form9::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Q_EMIT closeRequested();
}

void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour)
{
    setBackColor(&dialog, colourFromValue(colour));
}

void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    for (QLabel *label : {dialog.Label1, dialog.Label2, dialog.Label3})
        setForeColor(label, text);
    for (QToolButton *button : {dialog.Command1, dialog.Command2})
        setButtonFace(button, text);
}

} // namespace nibruler
