/*
 * Paints the program's screens in its two colours, with a background and a foreground procedure
 * for each screen. Each takes a colour value, turns it into a QColor with colourFromValue, fetches
 * its screen from Program and recolours the controls, mostly through the palette helpers of
 * controls.h. The text colour serves for captions, for border lines and for the faces of buttons.
 * Nothing is stored here, so a new colour has to be passed to the procedure of each screen that is
 * to show it.
 */
#include "screens/colourscheme.h"

#include "render/colours.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "screens/program.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace nibruler {

// The backdrop is a widget apart from the splash screen, so it is painted separately to keep the
// two alike.
void SetOpeningScreenBackground(Program &program, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&program.backdrop(), background);
    frmSplash &splash = program.splash();
    setBackColor(splash.Frame1, background);
    // This one takes the raw value rather than the QColor.
    splash.Picture1->setBackColor(colour);
}

void SetOpeningScreenForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    frmSplash &splash = program.splash();
    splash.Line1->setBorderColor(text);
    splash.Line2->setBorderColor(text);
    splash.Shape1->setBorderColor(text);
    for (QLabel *label : {splash.Label1, splash.Label2, splash.Label3, splash.Label4, splash.Label5,
                          splash.Label6, splash.lblPlatform, splash.lblProductName, splash.lblVersion})
        setForeColor(label, text);
    // The text colour is the button's face here, and setButtonFace picks black or white to go on
    // it: the design text colour, blue 128 alone, has a grey of 20 and gets white.
    for (QToolButton *button : {splash.Command1, splash.Command2})
        setButtonFace(button, text);
}

namespace {

// Shared by the background and foreground procedures, so a frame added here follows both colours.
QList<QWidget *> frames(const form1 &screen)
{
    return {screen.Frame1, screen.Frame2, screen.Frame3, screen.Frame4, screen.Frame5, screen.Frame6};
}

QList<QWidget *> options(const form1 &screen)
{
    return {screen.Option3, screen.Option4, screen.Option5, screen.Option6, screen.Option7, screen.Option8};
}

} // namespace

void SetLineSetScreenBackground(Program &program, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    form1 &screen = program.lineSetScreen();
    setBackColor(&screen, background);
    QList<QWidget *> controls = frames(screen) + options(screen);
    // Only these labels get a fill of their own; the foreground procedure colours the text of more
    // labels than this.
    controls << screen.Label2 << screen.Label3 << screen.Label11 << screen.Label12;
    for (QWidget *control : controls)
        setBackColor(control, background);
}

void SetLineSetScreenForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    form1 &screen = program.lineSetScreen();
    QList<QWidget *> controls{
        screen.Label1,  screen.Label2,   screen.Label3,   screen.lblForward1, screen.Label5,  screen.lblStep2,
        screen.Label7,  screen.Label8,   screen.Label9,   screen.Label10,     screen.Label11, screen.Label12,
        screen.Label13, screen.Label14,  screen.Label15,  screen.Label16,     screen.Label17, screen.Label18,
        screen.Label19, screen.lblHelp1, screen.lblExit1, screen.lblBack1};
    controls += frames(screen) + options(screen);
    for (QWidget *control : controls) {
        setForeColor(control, text);
        // The order matters: setForeColor writes the colour for the disabled state as well, so
        // dimming first would be undone.
        dimWhenDisabled(control, text);
    }
    for (QToolButton *button :
         {screen.Command1, screen.Command2, screen.Command3, screen.Command4, screen.Command5,
          screen.Command6, screen.Command7, screen.Command8, screen.Command9}) {
        setButtonFace(button, text);
        // Again last, since setButtonFace overwrites the disabled colours of the face and of the
        // text on it.
        dimWhenDisabled(button, text);
    }
    for (LineControl *line : {screen.Line17, screen.Line18, screen.Line19})
        line->setBorderColor(text);
}

void SetLayoutScreenBackground(Program &program, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    Form2 &screen = program.layoutScreen();
    setBackColor(&screen, background);
    // The list names QWidget * as its type, since pointers to different control classes would
    // leave the compiler none to deduce.
    for (QWidget *control : std::initializer_list<QWidget *>{
             screen.Check1, screen.Check2, screen.Check3, screen.Option1, screen.Option2, screen.Option3,
             screen.Option4, screen.Option9, screen.Option10, screen.Frame1, screen.Frame2, screen.frame5})
        setBackColor(control, background);
    screen.Picture3->setBackColor(background);
}

void SetLayoutScreenForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    Form2 &screen = program.layoutScreen();
    for (QWidget *control : std::initializer_list<QWidget *>{
             screen.Check1, screen.Check2, screen.Check3, screen.Frame1, screen.Frame2, screen.frame5,
             screen.Option1, screen.Option2, screen.Option3, screen.Option4, screen.Option9, screen.Option10})
        setForeColor(control, text);
    // The labels are counted from 1 to 36, so the array must reach index 36, and an element 0
    // would stay untouched.
    for (int i = 1; i <= 36; ++i) {
        setForeColor(screen.Label[i], text);
        dimWhenDisabled(screen.Label[i], text);
    }
    for (int i = 1; i <= 5; ++i)
        screen.Shape[i]->setBorderColor(text);
    for (QToolButton *button :
         {screen.Command1, screen.Command2, screen.Command3, screen.Command4, screen.Command5,
          screen.Command6, screen.Command7, screen.Command8, screen.Command9, screen.Command10}) {
        setButtonFace(button, text);
        dimWhenDisabled(button, text);
    }
}

void SetHandsScreenBackground(Program &program, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    Form3 &screen = program.handsScreen();
    setBackColor(&screen, background);
    // The foreground procedure runs over the same range, so a change in the number of options
    // means changing both loops.
    for (int i = 1; i <= 12; ++i)
        setBackColor(screen.Option[i], background);
}

void SetHandsScreenForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    Form3 &screen = program.handsScreen();
    // No dimming follows, so a disabled option keeps the full text colour here, unlike those of
    // the line-set screen.
    for (int i = 1; i <= 12; ++i)
        setForeColor(screen.Option[i], text);
    for (QLabel *label : screen.Label1)
        setForeColor(label, text);
    for (QLabel *label : {screen.Label2, screen.Label3, screen.Label4, screen.Label12})
        setForeColor(label, text);
    for (QToolButton *button : {screen.Command1, screen.Command2})
        setButtonFace(button, text);
    screen.Shape1->setBorderColor(text);
}

void SetPrinterDialogBackground(Program &program, qint32 colour)
{
    // Only the window is painted; the labels on it get no fill of their own here.
    setBackColor(&program.printerPrompt(), colourFromValue(colour));
}

void SetPrinterDialogForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    Form6 &prompt = program.printerPrompt();
    prompt.Shape1->setBorderColor(text);
    // Sets the face alone: ButtonText stays as it was, where setButtonFace would have chosen it to
    // suit the face.
    setBackColor(prompt.Command1, text);
    for (QLabel *label : {prompt.Label1, prompt.Label2, prompt.Label3})
        setForeColor(label, text);
}

void SetDeadSpaceDialogBackground(Program &program, qint32 colour)
{
    setBackColor(&program.deadSpaceDialog(), colourFromValue(colour));
}

void SetDeadSpaceDialogForeground(Program &program, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    Form9 &dialog = program.deadSpaceDialog();
    for (QLabel *label : {dialog.Label1, dialog.Label2, dialog.Label3})
        setForeColor(label, text);
    for (QToolButton *button : {dialog.Command1, dialog.Command2})
        setButtonFace(button, text);
}

} // namespace nibruler
