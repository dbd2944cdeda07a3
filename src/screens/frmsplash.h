// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/screencolours.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace nibruler {

class LineControl;
class ShapeControl;
class Swatch;

// The opening screen: product name, version, the two screen colour swatches and Continue.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    frmSplash();

    // The version and the product name as the program gives them (lblVersion, lblProductName).
    void setVersion(const QString &text);
    void setProductName(const QString &text);

    // The decimal separator of the user's locale, as the hidden samples convert.
    QString detectedDecimalSeparator() const;

    // The swatches show the two screen colours.
    void showScreenColours(const ScreenColours &colours);

Q_SIGNALS:
    // Continue, a swatch clicked, "Save colours as default", and the window's frame closed.
    void continueRequested();
    void colourPickRequested(nibruler::ScreenColour which);
    void saveColoursRequested();
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void SetOpeningScreenBackground(frmSplash &screen, QWidget &backdrop, qint32 colour);
    friend void SetOpeningScreenForeground(frmSplash &screen, qint32 colour);

    QFrame *Frame1;
    QLabel *lblProductName;
    QLabel *lblVersion;
    QLabel *lblPlatform;
    QLabel *Label1;        // "As Easy as 1, 2, 3"
    QLabel *Label2;        // beside the background swatch
    QLabel *Label3;        // beside the text swatch
    QLabel *Label4;        // " 1  Continue"
    QLabel *Label5;        // "Change Screen Colours"
    QLabel *Label6;        // "Save colours as default"
    Swatch *Picture1;      // screen background colour
    Swatch *Picture2;      // screen text colour
    QToolButton *Command1; // Continue
    QToolButton *Command2; // save colours as default
    LineControl *Line1;
    LineControl *Line2;
    ShapeControl *Shape1;
    // Hidden samples whose conversion tells the locale's decimal separator.
    QLineEdit *Text1;
    QLineEdit *Text2;
};

// Paint the opening screen, and the backdrop behind it in its background, in the given colour value.
void SetOpeningScreenBackground(frmSplash &screen, QWidget &backdrop, qint32 colour);
void SetOpeningScreenForeground(frmSplash &screen, qint32 colour);

} // namespace nibruler
