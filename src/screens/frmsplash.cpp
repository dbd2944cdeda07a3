// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frmsplash.h"

#include "design/screencolours.h"
#include "model/localenumbers.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QSysInfo>
#include <QToolButton>

namespace nibruler {

namespace {

// Builds the fixed-size opening screen in its constructor and turns clicks and the window's close
// into signals, so that the receiver decides what happens. Positions are given in twips. Colours
// come in from outside in two ways: showScreenColours sets the two swatches, while the two friend
// functions at the end repaint the frame, lines, labels and buttons. Two hidden text boxes hold
// the samples from which the decimal separator is found.
constexpr double kWidth = 7200;
constexpr double kHeight = 5400;

} // namespace

frmSplash::frmSplash() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // The screens' own font, not the desktop's, which may be too large for the fixed-size screen.
    setFont(screenFont());
    // At 1440 twips to the inch, 7200 by 5400 twips is 5 by 3.75 inches.
    setFixedSize(pixels(kWidth), pixels(kHeight));

    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::NoFrame);
    // The frame covers the whole window, so painting the frame in a colour paints the screen.
    setTwipsGeometry(Frame1, 0, 0, kWidth, kHeight);

    // The product name and the version start empty; setProductName and setVersion fill them after
    // construction.
    lblProductName = newLabel(Frame1, QString(), 480, 240, 6240, 720);
    // A label hands out its font read-only, so the font is copied, altered and set back.
    QFont productFont = lblProductName->font();
    productFont.setPointSizeF(26);
    productFont.setBold(true);
    lblProductName->setFont(productFont);
    lblVersion = newLabel(Frame1, QString(), 480, 960, 3000, 300);
    Label1 = newLabel(Frame1, QStringLiteral("As Easy as 1, 2, 3"), 480, 1260, 3600, 300);
    QFont easyFont = Label1->font();
    easyFont.setItalic(true);
    Label1->setFont(easyFont);
    // Shares the version's row: the version ends at 480 + 3000 = 3480, and this runs from 3600 to
    // 6720, the right edge of the lines and the box.
    lblPlatform = newLabel(Frame1, QSysInfo::prettyProductName(), 3600, 960, 3120, 300);
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Line1 = new LineControl(Frame1);
    setTwipsGeometry(Line1, 480, 1680, 6240, 60);

    // Made before the controls that lie within it, since Qt stacks later siblings above earlier
    // ones.
    Shape1 = new ShapeControl(Frame1);
    setTwipsGeometry(Shape1, 480, 1920, 6240, 2160);
    Label5 = newLabel(Frame1, QStringLiteral("Change Screen Colours"), 720, 2040, 5000, 300);
    QFont headingFont = Label5->font();
    headingFont.setBold(true);
    Label5->setFont(headingFont);

    Picture1 = new Swatch(Frame1);
    Picture1->setToolTip(QStringLiteral("Select a Background Colour"));
    setTwipsGeometry(Picture1, 720, 2520, 600, 420);
    Label2 = newLabel(Frame1, QStringLiteral("Click Box to Select Background Colour"), 1500, 2580, 5000, 300);
    Picture2 = new Swatch(Frame1);
    Picture2->setToolTip(QStringLiteral("Select a Foreground Colour"));
    setTwipsGeometry(Picture2, 720, 3060, 600, 420);
    Label3 = newLabel(Frame1, QStringLiteral("Click Box to Select Text Colour"), 1500, 3120, 5000, 300);

    Command2 = newPictureButton(
        Frame1, QStyle::SP_DialogSaveButton, 720, 3540,
        QStringLiteral("Click and selected colours will used next time you use Nibruler."), 480);
    // Placed again as a 360-twip square, so that its middle, 3570 + 180 = 3750, meets that of the
    // label beside it, 3600 + 150.
    setTwipsGeometry(Command2, 720, 3570, 360, 360);
    Label6 = newLabel(Frame1, QStringLiteral("Save colours as default"), 1200, 3600, 4000, 300);

    Line2 = new LineControl(Frame1);
    setTwipsGeometry(Line2, 480, 4260, 6240, 60);

    Command1 = newPictureButton(Frame1, QStyle::SP_ArrowForward, 720, 4500, QString(), 480);
    Label4 = newLabel(Frame1, QStringLiteral(" 1  Continue"), 1320, 4590, 3000, 300);
    QFont continueFont = Label4->font();
    continueFont.setBold(true);
    // Scaled from the size the label already has, so the caption follows the screen font: 10
    // points would give 12.
    continueFont.setPointSizeF(continueFont.pointSizeF() * 1.2);
    Label4->setFont(continueFont);

    Command1->setFocusPolicy(Qt::StrongFocus);
    connect(Command1, &QToolButton::clicked, this, &frmSplash::continueRequested);
    // Both swatches send the same signal, and its argument tells them apart. The click only asks
    // for a colour; the chosen one comes back through showScreenColours.
    connect(Picture1, &Swatch::clicked, this,
            [this] { Q_EMIT colourPickRequested(ScreenColour::Background); });
    connect(Picture2, &Swatch::clicked, this, [this] { Q_EMIT colourPickRequested(ScreenColour::Text); });
    connect(Command2, &QToolButton::clicked, this, &frmSplash::saveColoursRequested);
    Command1->setAccessibleName(QStringLiteral("Continue"));
    // Taken from the label, so the spoken name and the visible words stay the same; Label6 must
    // exist by here.
    Command2->setAccessibleName(Label6->text());
    Picture1->setAccessibleName(QStringLiteral("Background Colour"));
    Picture2->setAccessibleName(QStringLiteral("Text Colour"));
    nameForScreenReaders(Picture1, Picture1->accessibleName(), Label2);
    nameForScreenReaders(Picture2, Picture2->accessibleName(), Label3);
    announceAsWindow(this, windowTitle() + QStringLiteral(" opening screen"));
    // The order runs down the screen as it is laid out, although the focus starts on the last
    // button.
    chainTabOrder({Picture1, Picture2, Command2, Command1});
    // Enter on the opening screen goes on, as its one step asks.
    Command1->setFocus();

    // The same number written with a point and with a comma. Both boxes are hidden explicitly, or
    // Qt would show them along with their parent.
    Text1 = new QLineEdit(QStringLiteral("2.5"), this);
    Text1->hide();
    Text2 = new QLineEdit(QStringLiteral("2,5"), this);
    Text2->hide();

    // The member pointers have no initial values, so this list has to come after the last control
    // is made.
    nameControls({{Frame1, "Frame1"},
                  {lblProductName, "lblProductName"},
                  {lblVersion, "lblVersion"},
                  {lblPlatform, "lblPlatform"},
                  {Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Label4, "Label4"},
                  {Label5, "Label5"},
                  {Label6, "Label6"},
                  {Picture1, "Picture1"},
                  {Picture2, "Picture2"},
                  {Command1, "Command1"},
                  {Command2, "Command2"},
                  {Line1, "Line1"},
                  {Line2, "Line2"},
                  {Shape1, "Shape1"},
                  {Text1, "Text1"},
                  {Text2, "Text2"}});
}

// Closed through its window frame, the screen unloads, once the program agrees; it is made anew when it
// is next shown.
void frmSplash::closeEvent(QCloseEvent *event)
{
    // An accepted close event would let Qt hide the window at once, even where the receiver turns
    // the request down.
    event->ignore();
    Q_EMIT closeRequested();
}

void frmSplash::setVersion(const QString &text)
{
    lblVersion->setText(text);
}

void frmSplash::setProductName(const QString &text)
{
    lblProductName->setText(text);
}

// Converts the samples afresh on each call and keeps no result, so the caller stores the answer.
QString frmSplash::detectedDecimalSeparator() const
{
    return detectDecimalSeparator(Text1->text(), Text2->text());
}

// Sets the swatches and nothing else; the screen itself is painted by the two functions below.
void frmSplash::showScreenColours(const ScreenColours &colours)
{
    Picture1->setBackColor(colours.background);
    Picture2->setBackColor(colours.text);
}

// The backdrop is a window of its own, so it is passed in and painted along with the frame. The
// swatch takes the colour value as it is, while the other two need a QColor.
void SetOpeningScreenBackground(frmSplash &screen, QWidget &backdrop, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&backdrop, background);
    setBackColor(screen.Frame1, background);
    screen.Picture1->setBackColor(colour);
}

// Leaves Picture2 as it was: a caller with a new text colour also calls showScreenColours, as
// Program does through setScreenColours.
void SetOpeningScreenForeground(frmSplash &screen, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    screen.Line1->setBorderColor(text);
    screen.Line2->setBorderColor(text);
    screen.Shape1->setBorderColor(text);
    // The labels are listed by hand, so one added to the screen must be added here too or it keeps
    // its former colour.
    for (QLabel *label : {screen.Label1, screen.Label2, screen.Label3, screen.Label4, screen.Label5,
                          screen.Label6, screen.lblPlatform, screen.lblProductName, screen.lblVersion})
        setForeColor(label, text);
    for (QToolButton *button : {screen.Command1, screen.Command2})
        setButtonFace(button, text);
}

} // namespace nibruler
