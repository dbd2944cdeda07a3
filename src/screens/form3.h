// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/hands.h"
#include "model/fields.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;

namespace nibruler {

struct Form1Write;
class Services;
class ShapeControl;
class TextBox;

// The hands screen, "Select a Hand": twelve preset hands whose proportions and slope can be adjusted
// and loaded into the line-set screen.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(Services &services);

    // The name of the hand last picked, 17 blanks before the first (Label2).
    QString handName() const;

    // "Load": checks a box left holding only the start of a number, then returns what the boxes write
    // into the line set, in order (nothing before a hand is picked).
    QList<Form1Write> load();

    // The screen's own preparation, once it exists: placed on the screen.
    void prepare();

Q_SIGNALS:
    // "Load", with what it writes; "Quit" or the window's frame.
    void loadRequested(const QList<nibruler::Form1Write> &writes);
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter on a hand's option loads it, as if Load, the screen's default, were pressed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend void SetHandsScreenBackground(Form3 &screen, qint32 colour);
    friend void SetHandsScreenForeground(Form3 &screen, qint32 colour);
    void nameControls();
    // What a screen reader says of the screen and its boxes and options.
    void nameForScreenReaders();
    void pick(int option);
    void checkBox(int index);
    TextBox *fieldBox(HandField field) const;

    QRadioButton *Option[13]; // Option1 to Option12, one per hand; Option[0] is unused
    // Third, second and first ascender, x-height, first, second and third descender in nib widths,
    // and the slope in degrees from the horizontal.
    TextBox *Text[9];      // Text1 to Text8; Text[0] is unused
    QLabel *Label1[10];    // the headings over the boxes
    QLabel *Label2;        // the name of the hand last picked
    QLabel *Label3;        // "Select a Hand"
    QLabel *Label4;        // how to use the screen
    QLabel *Label12;       // "Nibruler"
    QToolButton *Command1; // "Load"
    QToolButton *Command2; // "Quit"
    ShapeControl *Shape1;

    Services &m_services;
    QButtonGroup *m_hands;
};

// Paint the hands screen in the given colour value.
void SetHandsScreenBackground(Form3 &screen, qint32 colour);
void SetHandsScreenForeground(Form3 &screen, qint32 colour);

} // namespace nibruler
