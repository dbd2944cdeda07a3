#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace nibruler {

class Program;
class ShapeControl;

// What the printer dialog chose, read from the printer once it has adopted the choice.
struct PaperChoice
{
    int copies = 1;
    int orientation = 1; // the printer's Orientation: 1 portrait
    int widthTwips = 0;  // the paper as oriented
    int heightTwips = 0;
    QSizeF portraitInches; // the paper held in portrait, exactly
    QString deviceName;    // the printer's device name, "PDF" for a PDF
};

// The printer prompt: opens the system printer dialog and hands its choice to Program, which carries
// it into the layout screen.
class Form6 : public QWidget
{
public:
    explicit Form6(Program &program);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    ShapeControl *Shape1;
    QToolButton *Command1; // opens the printer dialog

    // Runs the printer dialog; nothing when it is cancelled.
    std::optional<PaperChoice> choosePaper();

private:
    void runPrinterDialog();

    Program &m_program;
};

// Paint the printer prompt in the given colour value.
void SetPrinterDialogBackground(Form6 &prompt, qint32 colour);
void SetPrinterDialogForeground(Form6 &prompt, qint32 colour);

} // namespace nibruler
