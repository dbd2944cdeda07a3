// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace nibruler {

class Services;
class TextBox;

// The dead-space test: prints a portrait and a landscape page from which the user measures the strips
// the printer cannot print on. With a printer, also its scale test: a page of two bars whose lengths, as
// measured, give the printer's scale, kept for that printer and corrected for in every later job to it.
class Form9 : public QWidget
{
    Q_OBJECT

public:
    explicit Form9(Services &services);

Q_SIGNALS:
    // The test pages asked for; the dialog to go (Close, Escape, its frame, or after the pages).
    void testPagesRequested();
    void closeRequested();
    // The scale test page asked for; the dialog stays for the lengths measured.
    void scaleTestRequested();
    // The printer's scale correction was kept anew or removed.
    void scaleCorrectionChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour);
    friend void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour);

    // A measured length typed into its box, checked and kept as the printer's scale on that axis.
    void commitMeasurement(bool horizontal);
    void removeCorrection();
    // The boxes and the note from the scale kept for the printer.
    void showCorrection();

    QString printerName() const;

    Services &m_services;
    int m_horizontalBar = 200; // millimetres, as the printer's paper lets the scale test draw them
    int m_verticalBar = 250;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QToolButton *Command1; // prints the test pages
    QToolButton *Command2; // closes the dialog
    QLabel *Label4;        // the scale test: how, or why it is not offered
    QToolButton *Command3; // prints the scale test page
    QLabel *Label5;        // the horizontal bar's box's caption
    TextBox *Text1;        // the horizontal bar as measured, in millimetres
    QLabel *Label6;
    TextBox *Text2;        // the vertical bar as measured
    QLabel *Label7;        // the correction in force
    QToolButton *Command4; // removes the correction
    QLabel *Label8;        // Command4's caption
};

// Paint the dead-space test in the given colour value.
void SetDeadSpaceDialogBackground(Form9 &dialog, qint32 colour);
void SetDeadSpaceDialogForeground(Form9 &dialog, qint32 colour);

} // namespace nibruler
