#include "screens/form6.h"

#include "layout/paperselection.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "screens/twips.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace nibruler {

Form6::Form6(Program &program) : QWidget(nullptr), m_program(program)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Nibruler - Printer"));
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
    Command1 = new QToolButton(this);
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    setTwipsGeometry(Command1, 240, 840, 450, 450);
    connect(Command1, &QToolButton::clicked, this, &Form6::runPrinterDialog);
}

void Form6::runPrinterDialog()
{
    Printer &printer = m_program.printer();
    Form2 &layout = m_program.layoutScreen();
    if (!m_program.dialogs.runPrinterDialog(this, printer.qPrinter())) {
        m_program.closePrinterPrompt();
        return;
    }
    const int copies = printer.takeDialogChoice();
    layout.Text1->setText(QString::number(std::clamp(copies, 0, 32767)));

    const PaperFromPrinter paper =
        paperFromPrinter(printer.Orientation(), printer.Width(), printer.Height(), layout.unit());
    SettingsModel &model = m_program.model;
    QRadioButton *option = paper.portrait ? layout.Option3 : layout.Option4;
    // Selecting the other orientation runs its change, before the paper boxes are written.
    option->setChecked(true);
    model.PrevPageWidth = paper.PrevPageWidth;
    model.PrevPageHeight = paper.PrevPageHeight;
    layout.Text4->setText(paper.Text4);
    layout.Text3->setText(paper.Text3);
    option->setChecked(true);
    layout.Text3->setEnabled(true);
    layout.Text4->setEnabled(true);
    // The boxes show the paper cut to a tenth or a whole millimetre; a PDF keeps the paper itself.
    m_program.usePrinterDialogPaper(printer.portraitPaperInches());

    model.PrinterName = printerNameFromDevice(printer.DeviceName(), model.PrinterName);
    layout.Label[5]->setText(model.PrinterName);
    hide();
    m_program.UpdateLayout();
}

} // namespace nibruler
