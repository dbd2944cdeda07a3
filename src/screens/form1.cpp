// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form1.h"

#include "catalog/hands.h"
#include "model/localenumbers.h"
#include "model/nibsframe.h"
#include "model/numberchecks.h"
#include "render/colours.h"
#include "render/linesetdrawing.h"
#include "screens/controls.h"
#include "screens/help.h"
#include "screens/services.h"
#include "screens/twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace nibruler {

namespace {

// Builds and runs the window in which a line set's zone heights, zone counts, line widths and
// slope angle are edited and drawn. The document, held by reference, keeps the values: typing and
// option clicks go to it, its changed signal brings showDesign to refresh the controls, and its
// lineSetDrawn signal brings drawPicture to redraw a stored image that paintEvent copies to the
// window. The flag m_showing keeps a refresh from being taken for typing. The constructor makes
// and fills the controls, but the window's size and first picture come from prepare, which has to
// run before the window is shown.
constexpr double kWidth = 9600;
constexpr double kHeight = 7200;
// Top of the space box when all three descenders are in use, in the same units as the other layout
// numbers. createNibBoxes places the box here and showDesign returns it here, so both must use the
// one constant.
constexpr double kSpaceBoxLowestTop = 5520;

// Positions are relative to the parent, so the same numbers mean different places in a frame and
// on the window itself. The width is fixed at 495; the line width and angle boxes pass a height of
// 255 to fit the closer rows of their frames.
TextBox *box(QWidget *parent, const char *name, double left, double top, const QString &tooltip,
             double height = 285)
{
    auto *edit = new TextBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(tooltip);
    setTwipsGeometry(edit, left, top, 495, height);
    return edit;
}

QGroupBox *frame(QWidget *parent, const QString &caption, double left, double top, double width,
                 double height)
{
    return newFrame(parent, caption, left, top, width, height);
}

// The count doubles as the button's id in the group. A click then delivers the number of ascenders
// or descenders itself through idClicked, with no table to translate it, so an id must stay equal
// to the count in the caption.
QRadioButton *option(QGroupBox *parent, QButtonGroup *group, const QString &caption, int count, double top)
{
    auto *result = new QRadioButton(caption, parent);
    setTwipsGeometry(result, 180, top, 900, 225);
    group->addButton(result, count);
    return result;
}

LineControl *sampleLine(QWidget *parent, double top)
{
    auto *line = new LineControl(parent);
    setTwipsGeometry(line, 2280, top, 720, 255);
    return line;
}

} // namespace

// Turns the typed text of a line width into a whole thickness of at least 1. Text that is no
// number gives 1, "2.6" gives 3, and "0" or "-4" gives 1.
int lineThickness(const QString &text)
{
    const std::optional<double> value = toDouble(text);
    if (!value)
        return 1;
    // The limits are applied while the value is still a double, because converting a double that
    // does not fit into an int is undefined.
    return int(std::clamp(std::round(*value), 1.0, double(kLargestWholeNumber)));
}

// The services and their document are kept by reference, so they must outlive the screen. The
// order of the calls below matters: the later steps use the pointers that the create methods set,
// and read the captions of labels made there.
form1::form1(Services &services)
    : QWidget(nullptr), m_services(services), m_document(services.document),
      m_picture(QSizeF(kWidth, kHeight), devicePixelRatioF())
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Nibruler"));
    setFont(screenFont());

    Label15 = newLabel(this, QStringLiteral("Nibruler"), 6360, 30, 1290, 420);
    QFont productFont = Label15->font();
    productFont.setPointSizeF(14);
    productFont.setBold(true);
    Label15->setFont(productFont);
    lblStep2 = newLabel(this, QStringLiteral("2 Set the Line Spacings and Display"), 6360, 735, 3180);
    QFont stepFont = lblStep2->font();
    stepFont.setBold(true);
    lblStep2->setFont(stepFont);

    // The buttons' captions end where the frames below do, clear of the window's edge.
    Command9 = newPictureButton(this, QStyle::SP_ArrowBack, 7695, 45);
    lblBack1 = newLabel(this, QStringLiteral("Back"), 8070, 90, 630);
    Command5 = newPictureButton(this, QStyle::SP_DialogHelpButton, 8745, 45,
                                QStringLiteral("Display the Help File"));
    lblHelp1 = newLabel(this, QStringLiteral("Help"), 9120, 90, 360);
    Command7 =
        newPictureButton(this, QStyle::SP_ArrowForward, 7695, 390, QStringLiteral("Go to next screen."));
    lblForward1 = newLabel(this, QStringLiteral("Forward"), 8070, 435, 630);
    Command6 = newPictureButton(this, QStyle::SP_DialogCloseButton, 8745, 390,
                                QStringLiteral("This does not save your settings."));
    lblExit1 = newLabel(this, QStringLiteral("Exit"), 9120, 435, 360);
    createLineWidths();
    createNibBoxes();
    createOptions();
    createSettingsFrame();
    // Needs every box, option and button to exist, since it looks the boxes up by field and
    // connects to each of them.
    connectControls();
    setUpKeyboard();
    nameControls();
    nameForScreenReaders();
    // Runs last, so that the starting texts and choices set during creation give way to those of
    // the document. The signals are already connected by now, and m_showing keeps the filled boxes
    // from being written back.
    showDesign();
}

// The labels, boxes and sample lines are children of the frame, so their positions count from its
// corner. Each sample line stands level with its box and shows the thickness typed there, once
// showDesign has passed it through lineThickness.
void form1::createLineWidths()
{
    Frame6 = frame(this, QStringLiteral("Line Widths"), 6360, 990, 3120, 1020);
    Label11 = newLabel(Frame6, QStringLiteral("Base "), 120, 225, 1500);
    Text14 =
        box(Frame6, "Text14", 1680, 210,
            QStringLiteral("Enter a number for the thickness of the Base line. 1 is thin 3 is medium 5 is "
                           "thick etc."),
            255);
    Line17 = sampleLine(Frame6, 210);
    Label12 = newLabel(Frame6, QStringLiteral("Other Horizontal"), 120, 495, 1500);
    Text19 = box(
        Frame6, "Text19", 1680, 480,
        QStringLiteral("Enter a number for the thickness of the Horizontal lines. 1 is thin 3 is medium 5 "
                       "is thick etc."),
        255);
    Line18 = sampleLine(Frame6, 480);
    Label13 = newLabel(Frame6, QStringLiteral("Inclined"), 120, 765, 1500);
    Text20 =
        box(Frame6, "Text20", 1680, 750,
            QStringLiteral("Enter a number for the thickness of the inclined guide lines. 1 is thin 3 is "
                           "medium 5 is thick etc."),
            255);
    Line19 = sampleLine(Frame6, 750);
    Line17->setBorderWidth(3);

    // The symbol font's arrow may not exist here: an arrow character of the screen's own font.
    Label19 = newLabel(this, QStringLiteral("\u21E9"), 6480, 2040, 495, 330);
    QFont arrowFont = Label19->font();
    arrowFont.setPointSizeF(14);
    Label19->setFont(arrowFont);
    Label19->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9 = newLabel(this, QStringLiteral("or Enter Your Own"), 7080, 2040, 1500);
}

// The zone boxes are children of the window, not of the frame drawn round them. placeNibsFrame can
// therefore move and resize the frame without shifting the boxes, and leaderTargets can read their
// edges in the window's own coordinates, which the drawing shares.
void form1::createNibBoxes()
{
    // Created before the boxes, so that it lies behind them.
    Frame4 = frame(this, QStringLiteral("Nibs"), 6360, 2760, 735, 3135);
    Text16 = box(this, "Text16", 6480, 2640,
                 QStringLiteral("Insert the number of nib widths for the height of the third Ascender."));
    Text1 = box(this, "Text1", 6480, 3000,
                QStringLiteral("Insert the number of nib widths for the height of the second Ascender."));
    Text2 = box(this, "Text2", 6480, 3360,
                QStringLiteral("Insert the number of nib widths for the height of the first Ascender."));
    Text3 =
        box(this, "Text3", 6480, 3840,
            QStringLiteral("Insert the number of nib widths for the height of the Base height or X height"));
    Text4 = box(this, "Text4", 6480, 4320,
                QStringLiteral("Insert the number of nib widths for the height of the first Descender."));
    Text5 = box(this, "Text5", 6480, 4680,
                QStringLiteral("Insert the number of nib widths for the height of the second Descender."));
    Text6 = box(this, "Text6", 6480, 5040,
                QStringLiteral("Insert the number of nib widths for the height of the third Descender."));
    Text17 =
        box(this, "Text17", 6480, kSpaceBoxLowestTop,
            QStringLiteral("Insert the number of nib widths for the height of the Space beween line sets."));
    Text16->hide();
    Label16 = newLabel(this, QStringLiteral("X Height"), 7110, 3855, 840);
    Label17 = newLabel(this, QStringLiteral("Space"), 7200, 5550, 720);
}

// Each group allows one choice at a time, and the two groups are independent of each other. The
// choices checked here, two ascenders and three descenders, last only until showDesign applies the
// document's counts.
void form1::createOptions()
{
    m_ascenders = new QButtonGroup(this);
    Frame2 = frame(this, QStringLiteral("Ascenders"), 7980, 2340, 1500, 900);
    Option3 = option(Frame2, m_ascenders, QStringLiteral("3"), 3, 195);
    Option4 = option(Frame2, m_ascenders, QStringLiteral("2"), 2, 420);
    Option8 = option(Frame2, m_ascenders, QStringLiteral("1"), 1, 645);
    Option4->setChecked(true);
    m_descenders = new QButtonGroup(this);
    Frame3 = frame(this, QStringLiteral("Descenders"), 7980, 3300, 1500, 900);
    Option5 = option(Frame3, m_descenders, QStringLiteral("1"), 1, 195);
    Option6 = option(Frame3, m_descenders, QStringLiteral("2"), 2, 420);
    Option7 = option(Frame3, m_descenders, QStringLiteral("3"), 3, 645);
    Option7->setChecked(true);

    Frame1 = frame(this, QStringLiteral("Inclined Lines"), 7980, 4260, 1500, 780);
    Label2 = newLabel(Frame1, QStringLiteral("Angle to Horizontal"), 60, 210, 1425);
    Text9 =
        box(Frame1, "Text9", 105, 465,
            QStringLiteral("Insert the angle for the inclined guide lines. 10 degrees from the vertical = 80 "
                           "degrees from the horizontal."),
            255);
    Label3 = newLabel(Frame1, QStringLiteral("Degrees"), 660, 480, 780);

    // Two captions of two lines each, one above the other, with the room between them that the rows
    // of the frames keep.
    Command1 = newPictureButton(this, QStyle::SP_BrowserReload, 7980, 5115,
                                QStringLiteral("Display Chages you have made"));
    Label5 = newLabel(this, QStringLiteral("Display Changes"), 8355, 5100, 1125, 360);
    Label5->setWordWrap(true);
    Command8 =
        newPictureButton(this, QStyle::SP_MediaSeekForward, 7980, 5535, QStringLiteral("Go to next screen."));
    Label7 = newLabel(this, QStringLiteral("3 Go to Layout Screen"), 8355, 5520, 1125, 360);
    Label7->setWordWrap(true);
}

// Besides the frame, this makes two labels that lie over the drawing and so belong to the window.
// Label8 is the caption of the space zone for when the space box has moved up; its height on the
// screen is set by drawPicture.
void form1::createSettingsFrame()
{
    Frame5 = frame(this, QStringLiteral("Settings"), 6360, 5955, 3120, 1200);
    Command3 =
        newPictureButton(Frame5, QStyle::SP_FileDialogContentsView, 105, 210,
                         QStringLiteral("Once you have loaded a Pre-Programmed setting you can change these "
                                        "setting to suit your self."));
    Label10 = newLabel(Frame5, QStringLiteral("Load Pre-Programmed settings"), 495, 255, 2550);
    Command2 =
        newPictureButton(Frame5, QStyle::SP_DialogOpenButton, 105, 525,
                         QStringLiteral(" To use the Open feature you must have previously saved a Nibruler "
                                        "file."));
    Label14 = newLabel(Frame5, QStringLiteral("Open previously saved"), 495, 570, 2550);
    Command4 = newPictureButton(Frame5, QStyle::SP_DesktopIcon, 105, 840,
                                QStringLiteral("Change the screen colours"));
    Label18 = newLabel(Frame5, QStringLiteral("Change Colours"), 495, 885, 2550);

    Label8 = newLabel(this, QStringLiteral("Space"), 5040, 4600, 600);
    Label8->hide();
    Label1 = newLabel(this, QStringLiteral("X"), 440, 3430, 300, 420);
    Label1->hide();
}

// Wires both directions: controls to document, and document back to the screen. The window is the
// context object of the lambdas and the receiver of the document's signals, so Qt drops these
// connections when the window is destroyed, even though the document lives on.
void form1::connectControls()
{
    // Typing goes into the design as it is typed; leaving a box or Enter commits it.
    for (LineSetField field : allFields<LineSetField>()) {
        TextBox *box = fieldBox(field);
        // textChanged also fires when the program itself sets the text. Without the test of
        // m_showing, each box filled by showDesign would be sent to the document as if the user
        // had typed it.
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            if (!m_showing)
                m_document.type(field, text);
        });
        connect(box, &TextBox::lostFocus, this, [this, field] { m_document.commit(field); });
    }
    // idClicked comes from a click and not from setChecked, so showDesign can check a button
    // without sending the choice back to the document. The id that arrives is the count given in
    // createOptions.
    connect(m_ascenders, &QButtonGroup::idClicked, &m_document, &DesignDocument::chooseAscenders);
    connect(m_descenders, &QButtonGroup::idClicked, &m_document, &DesignDocument::chooseDescenders);
    // Both signals are needed: a change refreshes the boxes, options and sample lines, while the
    // picture is redrawn only when the document reports the line set as drawn.
    connect(&m_document, &DesignDocument::changed, this, &form1::showDesign);
    connect(&m_document, &DesignDocument::lineSetDrawn, this, &form1::drawPicture);

    connect(Command1, &QToolButton::clicked, this, [this] { DrawLineSet(); });
    connect(Command9, &QToolButton::clicked, this, &form1::backToOpeningScreen);
    connect(Command4, &QToolButton::clicked, this, &form1::backToOpeningScreen);
    connect(Command5, &QToolButton::clicked, this, &form1::helpRequested);
    connect(Command6, &QToolButton::clicked, this, &form1::exitRequested);
    connect(Command7, &QToolButton::clicked, this, &form1::forwardRequested);
    connect(Command2, &QToolButton::clicked, this, &form1::openRequested);
    connect(Command3, &QToolButton::clicked, this, &form1::handsRequested);
    connect(Command8, &QToolButton::clicked, this, &form1::forwardRequested);
}

// The picture buttons carry no text, so each takes its spoken name from the label beside it. The
// labels must exist first, and a caption changed later is not carried over.
void form1::setUpKeyboard()
{
    Command1->setAccessibleName(Label5->text());
    Command2->setAccessibleName(Label14->text());
    Command3->setAccessibleName(Label10->text());
    Command4->setAccessibleName(Label18->text());
    Command5->setAccessibleName(lblHelp1->text());
    Command6->setAccessibleName(lblExit1->text());
    Command7->setAccessibleName(lblForward1->text());
    // Written out because the caption of Label7 begins with the step number 3, which would
    // otherwise be read as part of the name.
    Command8->setAccessibleName(QStringLiteral("Go to Layout Screen"));
    Command9->setAccessibleName(lblBack1->text());
    // The line set first, top to bottom as drawn, then what acts on it, then the way out.
    chainTabOrder({Text16,   Text1,    Text2,    Text3,    Text4,    Text5,    Text6,    Text17,   Option3,
                   Option4,  Option8,  Option5,  Option6,  Option7,  Text9,    Text14,   Text19,   Text20,
                   Command1, Command8, Command3, Command2, Command4, Command9, Command5, Command7, Command6});
    // The screen opens on Display Changes rather than on a way out of it; a box focused at the start
    // would be committed by the first click elsewhere.
    Command1->setFocus();
    // The shortcuts are tied to the buttons, so they follow the same path as a click: Ctrl+O ends
    // in openRequested and Ctrl+Q in exitRequested.
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_O), Command2);
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_Q), Command6);
}

// Gives the boxes and options names that make sense without the picture. The count in a caption is
// joined to its noun, singular for the options that stand for one: Option4 becomes "2 Ascenders"
// and Option8 "1 Ascender".
void form1::nameForScreenReaders()
{
    announceAsWindow(this, windowTitle() + QStringLiteral(" line set screen"));
    // The zone boxes stand beside the drawing of their zones; only two have a label of their own.
    const std::pair<TextBox *, QString> zones[] = {
        {Text16, QStringLiteral("Ascender 3")}, {Text1, QStringLiteral("Ascender 2")},
        {Text2, QStringLiteral("Ascender 1")},  {Text3, spokenText(Label16)},
        {Text4, QStringLiteral("Descender 1")}, {Text5, QStringLiteral("Descender 2")},
        {Text6, QStringLiteral("Descender 3")}, {Text17, spokenText(Label17)},
    };
    // Only Text3 and Text17 have a label to be tied to; the other zone boxes pass a null label and
    // rely on the name alone. The namespace is spelled out because the plain name would find this
    // member function, which takes no arguments.
    for (const auto &[box, name] : zones)
        nibruler::nameForScreenReaders(box, name, box == Text3 ? Label16 : box == Text17 ? Label17 : nullptr);
    nibruler::nameForScreenReaders(Text14, QStringLiteral("Base line width"), Label11);
    nibruler::nameForScreenReaders(Text19, QStringLiteral("Other lines width"), Label12);
    nibruler::nameForScreenReaders(Text20, QStringLiteral("Inclined lines width"), Label13);
    nibruler::nameForScreenReaders(Text9, spokenText(Label2), Label2);
    // An option's caption is a bare count: its name says what it counts.
    for (QRadioButton *option : {Option3, Option4, Option8})
        option->setAccessibleName(option->text() + (option == Option8 ? QStringLiteral(" Ascender")
                                                                      : QStringLiteral(" Ascenders")));
    for (QRadioButton *option : {Option5, Option6, Option7})
        option->setAccessibleName(option->text() + (option == Option5 ? QStringLiteral(" Descender")
                                                                      : QStringLiteral(" Descenders")));
    groupOptions({Option3, Option4, Option8});
    groupOptions({Option5, Option6, Option7});
}

void form1::nameControls()
{
    // The qualified name is required: inside the class, the plain name finds the member function
    // and not the helper. The text boxes are absent from the list because box already named them.
    nibruler::nameControls(
        {{Frame1, "Frame1"},     {Frame2, "Frame2"},     {Frame3, "Frame3"},           {Frame4, "Frame4"},
         {Frame5, "Frame5"},     {Frame6, "Frame6"},     {Option3, "Option3"},         {Option4, "Option4"},
         {Option8, "Option8"},   {Option5, "Option5"},   {Option6, "Option6"},         {Option7, "Option7"},
         {Line17, "Line17"},     {Line18, "Line18"},     {Line19, "Line19"},           {Label1, "Label1"},
         {Label2, "Label2"},     {Label3, "Label3"},     {Label5, "Label5"},           {Label7, "Label7"},
         {Label8, "Label8"},     {Label9, "Label9"},     {Label10, "Label10"},         {Label11, "Label11"},
         {Label12, "Label12"},   {Label13, "Label13"},   {Label14, "Label14"},         {Label15, "Label15"},
         {Label16, "Label16"},   {Label17, "Label17"},   {Label18, "Label18"},         {Label19, "Label19"},
         {lblStep2, "lblStep2"}, {lblBack1, "lblBack1"}, {lblForward1, "lblForward1"}, {lblHelp1, "lblHelp1"},
         {lblExit1, "lblExit1"}, {Command1, "Command1"}, {Command2, "Command2"},       {Command3, "Command3"},
         {Command4, "Command4"}, {Command5, "Command5"}, {Command6, "Command6"},       {Command7, "Command7"},
         {Command8, "Command8"}, {Command9, "Command9"}});
}

// Closed through its window frame, the screen unloads; it is made anew when it is next shown.
void form1::closeEvent(QCloseEvent *event)
{
    // Ignoring the event stops Qt from closing the window by itself. What happens to the screen is
    // left to whoever receives closeRequested.
    event->ignore();
    Q_EMIT closeRequested();
}

// Has to run before the window is shown, as the constructor sets no window size and draws no
// picture. The size is fixed before centring, since the centred position depends on it.
void form1::prepare()
{
    setFixedSize(pixels(kWidth), pixels(kHeight));
    m_picture.AutoRedraw = true;
    drawPicture();
    centreOnScreen(this);
}

ZoneCounts form1::zoneCounts() const
{
    return m_document.design().zones;
}

// Copies the stored image and draws no lines itself, so uncovering the window costs little. When
// the ratio differs, drawPicture gives the image the window's ratio, so the repaint it asks for
// finds the two equal and does not draw again.
void form1::paintEvent(QPaintEvent *)
{
    // A scale change that came without a screen change is caught here.
    if (m_picture.devicePixelRatio() != devicePixelRatioF())
        drawPicture();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture.image());
}

// Moved to a screen of another scale, the window's drawing is made anew at the new ratio.
bool form1::event(QEvent *event)
{
    // The ratios are compared so that a move between screens of the same scale keeps the image.
    // The event goes on to QWidget in either case, which still has its own work to do for it.
    if (event->type() == QEvent::ScreenChangeInternal && m_picture.devicePixelRatio() != devicePixelRatioF())
        drawPicture();
    return QWidget::event(event);
}

// Brings each control into line with the document and may be called at any time, as it writes
// nothing back. It does not redraw the picture; that is left to drawPicture.
void form1::showDesign()
{
    // Set for the whole method and put back to its former value on leaving, by whatever way, so
    // that a call made while another is showing does not clear the flag too early.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const Design &design = m_document.design();
    for (LineSetField field : allFields<LineSetField>()) {
        TextBox *box = fieldBox(field);
        // Setting a text moves the cursor to the end and clears the box's undo history. Leaving
        // equal texts alone lets the user go on typing in the middle of a box while the document's
        // changes come back here.
        if (box->text() != design.lineSet[field])
            box->setText(design.lineSet[field]);
    }
    const ZoneCounts counts = design.zones;
    // Only the chosen buttons need checking, because an exclusive group unchecks the former choice
    // itself.
    for (LineSetOption option : allFields<LineSetOption>()) {
        if (design.isChosen(option))
            optionButton(option)->setChecked(true);
    }
    // The boxes of the zones out of use are hidden; the space box takes the place of the first hidden
    // descender box.
    Text1->setVisible(counts.ascenders >= 2);
    // The boxes for the X height, the first ascender and the first descender are never hidden
    // here, as the smallest choice offered is one of each.
    Text16->setVisible(counts.ascenders >= 3);
    Text5->setVisible(counts.descenders >= 2);
    Text6->setVisible(counts.descenders >= 3);
    if (counts.descenders == 1)
        Text17->move(Text17->x(), Text5->y());
    else if (counts.descenders == 2)
        Text17->move(Text17->x(), Text6->y());
    else
        Text17->move(Text17->x(), pixels(kSpaceBoxLowestTop));
    // Exactly one of the two space captions is visible. Label17 has a fixed top of 5550, which
    // suits the space box only at its lowest place, 5520. With two descenders the box stands at
    // 5040 in place of Text6, and Label8 within the drawing takes over.
    Label17->setVisible(counts.descenders == 3);
    Label8->setVisible(counts.descenders < 3);
    placeNibsFrame();
    Line17->setBorderWidth(lineThickness(design.lineSet[LineSetField::BaseLineWidth]));
    Line18->setBorderWidth(lineThickness(design.lineSet[LineSetField::OtherLineWidth]));
    Line19->setBorderWidth(lineThickness(design.lineSet[LineSetField::InclinedLineWidth]));
}

// The frame's top and height follow the zone counts and the model, while its left edge and width
// stay fixed. The left edge must agree with the one in createNibBoxes, since leaderTargets hands
// it to the drawing.
void form1::placeNibsFrame()
{
    const SettingsModel &model = m_document.model();
    const NibsFrameGeometry geometry =
        nibsFrameGeometry(zoneCounts(), model.NibsFrameTop, model.NibsFrameBaseHeight);
    setTwipsGeometry(Frame4, 6360, geometry.top, 735, geometry.height);
}

void form1::backToOpeningScreen()
{
    hide();
    Q_EMIT openingScreenRequested();
}

// The edges the leaders end at, read from the boxes as they stand now.
LeaderTargets form1::leaderTargets() const
{
    // The values are given by position, so their order must match the members of LeaderTargets.
    // Boxes above the X height give their top edges and those below it their bottom edges; Text3
    // gives both, about 3840 and 4125. Hidden boxes keep their geometry and are read as well.
    // Text17 moves with the descender count, so showDesign must have placed it before the edges
    // are read.
    const form1 &screen = *this;
    const auto top = [](const QWidget *box) {
        return twipsGeometry(box).top();
    };
    const auto bottom = [](const QWidget *box) {
        return twipsGeometry(box).bottom();
    };
    return LeaderTargets{twipsGeometry(screen.Frame4).left(),
                         top(screen.Text16),
                         top(screen.Text1),
                         top(screen.Text2),
                         top(screen.Text3),
                         bottom(screen.Text3),
                         bottom(screen.Text4),
                         bottom(screen.Text5),
                         bottom(screen.Text6),
                         bottom(screen.Text17)};
}

// Passes the request to the document and paints nothing here. The picture follows through
// lineSetDrawn, so a redraw started elsewhere in the program takes the same path.
void form1::DrawLineSet()
{
    m_document.DrawLineSet();
}

// Gathers the drawing's input from the design, draws into the stored image and asks for a repaint.
// It can be called again at any time, and paintEvent, event and prepare do so without going
// through the document.
void form1::drawPicture()
{
    Label1->hide();
    const Design &design = m_document.design();
    const SettingsModel &model = design.model;
    const ScreenColours &colours = design.screenColours;

    LineSetDrawingInput input;
    // The zone heights come from the model, not from the boxes' texts. The line widths and the
    // angle below are read from the texts, through the same lineThickness that the sample lines
    // use, so sample and drawing agree.
    input.zones = zoneHeights(model);
    input.lineSetNibs = model.LineSetNibs;
    input.counts = design.zones;
    input.baseLineWidth = lineThickness(design.lineSet[LineSetField::BaseLineWidth]);
    input.otherLineWidth = lineThickness(design.lineSet[LineSetField::OtherLineWidth]);
    input.inclinedLineWidth = lineThickness(design.lineSet[LineSetField::InclinedLineWidth]);
    // An angle that cannot be read as a number falls back to the one in the model, so a half-typed
    // or empty box still gives a drawing.
    input.angleDegrees = toDouble(design.lineSet[LineSetField::SlopeAngle]).value_or(model.SlopeAngle);
    input.textColour = colourFromValue(colours.text);
    input.leaders = leaderTargets();
    ImageSurface &surface = picture();
    // The ratio is set before anything is drawn, so that the image matches the scale of the screen
    // the window is on now. It also ends the mismatch that paintEvent and event test for.
    surface.setDevicePixelRatio(devicePixelRatioF());
    input.area = QRectF(QPointF(0, 0), surface.sizeTwips());
    surface.BackColor = colourFromValue(colours.background);

    const LineSetDrawingResult result = drawLineSet(surface, input);

    // Centred in the space zone; kept near the screen when the zone lies far off it.
    QLabel *space = Label8;
    // Half the label's height is taken off the zone's middle: a middle at 5000 and a label 200
    // high give a top of 4900.
    const double top = result.spaceMiddleY - twipsGeometry(space).height() / 2;
    // With an area 7200 high the top is held between -7200 and 14400. That is far enough to leave
    // the label out of sight when its zone is, yet keeps extreme nib counts from producing a
    // position too large for a widget. The horizontal place stays as created.
    space->move(space->x(), pixels(std::clamp(top, -input.area.height(), 2 * input.area.height())));
    update();
}

QList<QWidget *> form1::frames() const
{
    return {Frame1, Frame2, Frame3, Frame4, Frame5, Frame6};
}

QList<QWidget *> form1::options() const
{
    return {Option3, Option4, Option5, Option6, Option7, Option8};
}

// Colours the window and the controls that show its background. The picture is not touched:
// drawPicture reads its background from the design's screen colours, so it takes a new colour at
// its next drawing.
void SetLineSetScreenBackground(form1 &screen, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&screen, background);
    QList<QWidget *> controls = screen.frames() + screen.options();
    controls << screen.Label2 << screen.Label3 << screen.Label11 << screen.Label12;
    for (QWidget *control : controls)
        setBackColor(control, background);
}

// Applies the text colour to labels, frames, options, button faces and sample lines. A label added
// to the screen must be added to this list too, or it keeps its old colour. As with the
// background, the picture takes its text colour from the design when drawn.
void SetLineSetScreenForeground(form1 &screen, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    QList<QWidget *> controls{
        screen.Label1,  screen.Label2,   screen.Label3,   screen.lblForward1, screen.Label5,  screen.lblStep2,
        screen.Label7,  screen.Label8,   screen.Label9,   screen.Label10,     screen.Label11, screen.Label12,
        screen.Label13, screen.Label14,  screen.Label15,  screen.Label16,     screen.Label17, screen.Label18,
        screen.Label19, screen.lblHelp1, screen.lblExit1, screen.lblBack1};
    controls += screen.frames() + screen.options();
    for (QWidget *control : controls) {
        setForeColor(control, text);
        // Called after the colour is set and given the same colour, so that the disabled look is
        // renewed along with the normal one.
        dimWhenDisabled(control, text);
    }
    for (QToolButton *button :
         {screen.Command1, screen.Command2, screen.Command3, screen.Command4, screen.Command5,
          screen.Command6, screen.Command7, screen.Command8, screen.Command9}) {
        setButtonFace(button, text);
        dimWhenDisabled(button, text);
    }
    for (LineControl *line : {screen.Line17, screen.Line18, screen.Line19})
        line->setBorderColor(text);
}

TextBox *form1::fieldBox(LineSetField field) const
{
    // The one place where the line-set fields meet the screen's boxes.
    using F = LineSetField;
    // The rows hold pointers to members, not to boxes, so one constant table serves any instance
    // of the screen, and boundControl applies the row to this one.
    static constexpr std::array<FieldBinding<F, form1, TextBox>, kFieldCount<F>> kBoxes{{
        {F::ThirdAscender, &form1::Text16},
        {F::SecondAscender, &form1::Text1},
        {F::FirstAscender, &form1::Text2},
        {F::XHeight, &form1::Text3},
        {F::FirstDescender, &form1::Text4},
        {F::SecondDescender, &form1::Text5},
        {F::ThirdDescender, &form1::Text6},
        {F::Space, &form1::Text17},
        {F::SlopeAngle, &form1::Text9},
        {F::BaseLineWidth, &form1::Text14},
        {F::OtherLineWidth, &form1::Text19},
        {F::InclinedLineWidth, &form1::Text20},
    }};
    // Rows out of the order of the enumeration stop the build, rather than tying a field to the
    // wrong box at run time. A new field needs its row at the matching place.
    static_assert(inFieldOrder(kBoxes));
    return boundControl(*this, kBoxes, field);
}

// Reads what stands in the box, whereas lineSetTexts gives the texts held by the document.
QString form1::text(LineSetField field) const
{
    return fieldBox(field)->text();
}

// The document is changed first and the box is then filled from it, so the two cannot drift apart.
// The filling happens under m_showing, so the text is not typed into the document a second time.
void form1::setText(LineSetField field, const QString &text)
{
    m_document.type(field, text);
    showDesign();
}

LineSetTexts form1::lineSetTexts() const
{
    return m_document.design().lineSet;
}

QRadioButton *form1::optionButton(LineSetOption option) const
{
    using O = LineSetOption;
    // The rows follow the enumeration and not the screen or the button numbers, which is why
    // OneAscender comes last. The check below holds them to that order.
    static constexpr std::array<FieldBinding<O, form1, QRadioButton>, kFieldCount<O>> kOptions{{
        {O::ThreeAscenders, &form1::Option3},
        {O::TwoAscenders, &form1::Option4},
        {O::OneDescender, &form1::Option5},
        {O::TwoDescenders, &form1::Option6},
        {O::ThreeDescenders, &form1::Option7},
        {O::OneAscender, &form1::Option8},
    }};
    static_assert(inFieldOrder(kOptions));
    return boundControl(*this, kOptions, option);
}

// Answers from the document's counts rather than from the state of the button.
bool form1::isChosen(LineSetOption option) const
{
    return m_document.design().isChosen(option);
}

void form1::choose(LineSetOption option)
{
    chooseOption(optionButton(option));
}

} // namespace nibruler
