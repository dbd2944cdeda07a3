#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace nibruler {

class Program;
class ShapeControl;

// The printer prompt: opens the system printer dialog and carries its choices back to the layout
// screen.
class Form6 : public QWidget
{
public:
    explicit Form6(Program &program);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    ShapeControl *Shape1;
    QToolButton *Command1; // opens the printer dialog

private:
    void runPrinterDialog();

    Program &m_program;
};

} // namespace nibruler
