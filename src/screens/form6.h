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

class Services;
class ShapeControl;

// The printer prompt: opens the system printer dialog and hands on its choice, which the program carries
// into the design.
class Form6 : public QWidget
{
    Q_OBJECT

public:
    explicit Form6(Services &services);

    // Runs the printer dialog; nothing when it is cancelled.
    std::optional<PaperChoice> choosePaper();

Q_SIGNALS:
    // The printer dialog's choice; the prompt to go (the dialog cancelled, Escape, its frame).
    void paperChosen(const nibruler::PaperChoice &choice);
    void closeRequested();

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

    Services &m_services;
};

// Paint the printer prompt in the given colour value.
void SetPrinterDialogBackground(Form6 &prompt, qint32 colour);
void SetPrinterDialogForeground(Form6 &prompt, qint32 colour);

} // namespace nibruler
