// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/paperselection.h"

#include <QSizeF>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace nibruler {

class Program;
class ShapeControl;

// The printer prompt: opens the system printer dialog and hands its choice to Program, which carries
// it into the layout screen.
class Form6 : public QWidget
{
public:
    explicit Form6(Program &program);

    // Runs the printer dialog; nothing when it is cancelled.
    std::optional<PaperChoice> choosePaper();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void SetPrinterDialogBackground(Form6 &prompt, qint32 colour);
    friend void SetPrinterDialogForeground(Form6 &prompt, qint32 colour);
    void runPrinterDialog();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    ShapeControl *Shape1;
    QToolButton *Command1; // opens the printer dialog

    Program &m_program;
};

// Paint the printer prompt in the given colour value.
void SetPrinterDialogBackground(Form6 &prompt, qint32 colour);
void SetPrinterDialogForeground(Form6 &prompt, qint32 colour);

} // namespace nibruler
