// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace nibruler {

class Services;

// The dead-space test: prints a portrait and a landscape page from which the user measures the strips
// the printer cannot print on.
class Form9 : public QWidget
{
    Q_OBJECT

public:
    explicit Form9(Services &services);

Q_SIGNALS:
    // The test pages asked for; the dialog to go (Close, Escape, its frame, or after the pages).
    void testPagesRequested();
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour);
    friend void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QToolButton *Command1; // prints the test pages
    QToolButton *Command2; // closes the dialog
};

// Paint the dead-space test in the given colour value.
void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour);
void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour);

} // namespace nibruler
