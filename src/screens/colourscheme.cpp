#include "screens/colourscheme.h"

#include "render/colours.h"
#include "screens/controls.h"
#include "screens/form5.h"
#include "screens/frmsplash.h"
#include "screens/program.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace nibruler {

void SetOpeningScreenBackground(Program &program, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&program.backdrop(), background);
    frmSplash &splash = program.splash();
    setBackColor(splash.Frame1, background);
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
    for (QToolButton *button : {splash.Command1, splash.Command2})
        setBackColor(button, text);
}

} // namespace nibruler
