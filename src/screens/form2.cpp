// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form2.h"

#include "catalog/caption.h"
#include "catalog/nibcatalogue.h"
#include "layout/paperselection.h"
#include "layout/preview.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "model/numberchecks.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/colours.h"
#include "render/imagesurface.h"
#include "render/previewdrawing.h"
#include "screens/controls.h"
#include "screens/help.h"
#include "screens/services.h"
#include "screens/twips.h"
#include "storage/preferences.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace nibruler {

namespace {

// These are in twips, as are all the positions below; prepare turns the size into pixels. The
// preview's corner at 960 lies right under its title, which starts at 660 and is 300 high.
constexpr double kWidth = 9600;
constexpr double kHeight = 7200;
constexpr double kPreviewLeft = 4680;
constexpr double kPreviewTop = 960;

const QString kPaperTip = QStringLiteral(
    "You can enter dimensions directly. Make sure the printer is loaded with paper large enough.");

// Left and top count from the parent's own corner. The parent also decides which options exclude
// each other, since Qt lets one radio button be checked among those with the same parent.
QRadioButton *option(QWidget *parent, const QString &text, double left, double top, double width)
{
    auto *result = new QRadioButton(text, parent);
    setTwipsGeometry(result, left, top, width, 255);
    return result;
}

// The count question keeps to its place above the options: a long one is set smaller rather than cut.
void setQuestion(QLabel *label, const QString &text)
{
    constexpr double kSmallestPointSize = 5;
    label->setText(text);
    // Starts from the parent's font, not the label's own, so a long question that was set smaller
    // does not leave the next, shorter one small as well.
    QFont font = label->parentWidget()->font();
    const QRect area(QPoint(0, 0), label->size());
    // Measures the text wrapped to the label's width. The rectangle returned may be taller than
    // the area given, and that excess is what the loop below looks for.
    const auto height = [&](const QFont &candidate) {
        return QFontMetrics(candidate).boundingRect(area, Qt::TextWordWrap, text).height();
    };
    // Goes down half a point at a time: from 8 points it tries 7.5, 7 and so on, and stops at 5
    // even if the text is still too tall. A font sized in pixels reports -1 points, so it is left
    // as it is.
    while (height(font) > area.height() && font.pointSizeF() > kSmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

// The order matters. The create functions fill the control pointers and the Label and Shape arrays
// that all later steps read, the signals are connected next, and showDesign comes last because it
// touches a box, option or check for every field. The document is kept by reference from the
// services, so both must outlive the screen.
Form2::Form2(Services &services) : QWidget(nullptr), m_services(services), m_document(services.document)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Layout"));
    // Set before any control is made, because the headings derive their bold fonts from font()
    // while they are being created.
    setFont(screenFont());
    // Both arrays are used from index 1, so that an index equals the number in the control's name;
    // the loops over them start at 1 too.
    Label[0] = nullptr;
    Shape[0] = nullptr;
    createTopBar();
    createLayoutArea();
    createPreviewArea();
    createPrintArea();
    createFinishArea();
    createCaptionArea();
    connectControls();
    setUpKeyboard();
    nameControls();
    nameForScreenReaders();
    Label[15]->hide();
    Text15->hide();
    showDesign();
}

void Form2::createTopBar()
{
    // Top bar.
    Label[28] = newLabel(this, QStringLiteral("Nibruler"), 120, 60, 3000, 450);
    Label[28]->setFont(bold(font(), 1.8));
    Command3 =
        newPictureButton(this, QStyle::SP_DialogHelpButton, 6600, 120, QStringLiteral("Show Help File"));
    Label[3] = newLabel(this, QStringLiteral("Help"), 6960, 150, 600);
    Command10 = newPictureButton(this, QStyle::SP_ArrowBack, 7620, 120);
    Label[32] = newLabel(this, QStringLiteral("Back"), 7980, 150, 600);
    Command5 = newPictureButton(this, QStyle::SP_DialogCloseButton, 8640, 120, QStringLiteral("Bye!"));
    Label[6] = newLabel(this, QStringLiteral("Exit"), 9000, 150, 540);
}

void Form2::createLayoutArea()
{
    // 3 - Layout.
    Shape[1] = new ShapeControl(this);
    setTwipsGeometry(Shape[1], 60, 600, 4500, 5820);
    Label[14] = newLabel(this, QStringLiteral("3 - Layout"), 180, 660, 2000, 300);
    Label[14]->setFont(bold(font(), 1.2));
    Command1 = newPictureButton(this, QStyle::SP_FileDialogDetailedView, 180, 1000,
                                QStringLiteral("Set printer and paper size"));
    Label[1] = newLabel(this, QStringLiteral("Printer and Paper Size"), 600, 1030, 2400);
    // Empty for now: showDesign fills this line with the printer's caption or, for a few seconds,
    // with the note about a written sheet.
    Label[5] = newLabel(this, QString(), 180, 1380, 4300, 300);
    // The width box stands left of the height box although its number is the higher one; fieldBox
    // ties Text4 to PageWidth and Text3 to PageHeight.
    Text4 = newTextBox(this, "Text4", 180, 1740, 660);
    Label[2] = newLabel(this, QStringLiteral("X"), 900, 1755, 180);
    Text3 = newTextBox(this, "Text3", 1080, 1740, 660);
    // A starting text only; showDesign replaces it with the label of the design's unit.
    Label[7] = newLabel(this, QStringLiteral("inch"), 1800, 1755, 600);
    Text3->setToolTip(kPaperTip);
    Text4->setToolTip(kPaperTip);

    // Orientation and units each get a frame of their own as parent, so choosing Landscape does
    // not uncheck Inch. The options' positions inside are relative to the frame.
    Frame2 = newFrame(this, QStringLiteral("Orientation"), 180, 2100, 2040, 900);
    Option3 = option(Frame2, QStringLiteral("Portrait"), 120, 300, 1800);
    Option4 = option(Frame2, QStringLiteral("Landscape"), 120, 570, 1800);
    Frame1 = newFrame(this, QStringLiteral("Measurement Units"), 2340, 2100, 2100, 900);
    Option1 = option(Frame1, QStringLiteral("Inch"), 120, 300, 1860);
    Option2 = option(Frame1, QStringLiteral("Millimetre"), 120, 570, 1860);
    for (QRadioButton *unitOption : {Option1, Option2})
        unitOption->setToolTip(
            QStringLiteral("Measurements can be entered in either inch or millimetre units "
                           "depending on which button is selected. "));

    Label[10] = newLabel(this, QStringLiteral("Nib Size"), 180, 3120, 1500);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setEditText(QStringLiteral("Nib Brand"));
    Combo1->setToolTip(
        QStringLiteral("Select a Nib by Brand Name or enter the width directly in the box below"));
    setTwipsGeometry(Combo1, 180, 3390, 2460, 315);
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    Combo2->setEditText(QStringLiteral("Size"));
    Combo2->setToolTip(
        QStringLiteral("You must select a nib by Brand Name before using this box, or type in the "
                       "nib width you want in the box to the right."));
    setTwipsGeometry(Combo2, 2700, 3390, 1740, 315);
    for (QComboBox *nibList : {Combo1, Combo2}) {
        // Typed text must not become a list entry. In the size list an added entry would also make
        // the list differ from the design's, and showDesign would then rebuild it.
        nibList->setInsertPolicy(QComboBox::NoInsert);
        // Brands and sizes are matched exactly: typed text is completed only to an entry as it is spelt.
        nibList->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    Combo1->addItems(nibBrandList());
    // Written a second time because filling an empty list makes its first brand current and puts
    // that brand in the edit field. Nothing is connected yet, so the document does not take either
    // text for typing.
    Combo1->setEditText(QStringLiteral("Nib Brand"));

    Label[4] = newLabel(this, QStringLiteral("Nib Width "), 180, 3840, 1680);
    Text7 = newTextBox(this, "Text7", 1860, 3825, 660);
    Text7->setToolTip(QStringLiteral("Nib Width in inch or millimetres depending on selection above."));
    Label[18] = newLabel(this, QStringLiteral("Length of Line "), 180, 4200, 1680);
    Text18 = newTextBox(this, "Text18", 1860, 4185, 660);
    Label[30] = newLabel(this, QStringLiteral("Sloped Lines Spacing"), 180, 4560, 1680);
    Text2 = newTextBox(this, "Text2", 1860, 4545, 660);
    Label[12] = newLabel(this, QStringLiteral("Left Margin"), 180, 4920, 1680);
    Text13 = newTextBox(this, "Text13", 1860, 4905, 660);
    Label[13] = newLabel(this, QStringLiteral("Top Margin"), 180, 5280, 1680);
    Text12 = newTextBox(this, "Text12", 1860, 5265, 660);

    // The dead-space table.
    Label[8] = newLabel(this, QStringLiteral("Dead Space"), 2640, 3840, 1800);
    Label[8]->setFont(bold(font()));
    Label[34] = newLabel(this, QStringLiteral("Check"), 2640, 4200, 700);
    // The table keeps the room from its outline's border that the rest of the screen keeps.
    Command9 = newPictureButton(this, QStyle::SP_FileDialogContentsView, 3510, 4140,
                                QStringLiteral("Click to determine Dead Space"));
    Label[20] = newLabel(this, QStringLiteral("Edge "), 2640, 4560, 870);
    // The two columns are 495 wide each: they start at 3510, meet at 4005 and end at 4500, which
    // is 60 short of the outline's right edge at 60 + 4500 = 4560.
    Label[35] = newLabel(this, QStringLiteral("Left"), 3510, 4560, 495);
    Label[36] = newLabel(this, QStringLiteral("Top"), 4005, 4560, 495);
    Label[33] = newLabel(this, QStringLiteral("Portrait"), 2640, 4920, 870);
    Text22 = newTextBox(this, "Text22", 3510, 4905, 495);
    Text21 = newTextBox(this, "Text21", 4005, 4905, 495);
    Label[19] = newLabel(this, QStringLiteral("Landscape"), 2640, 5280, 870);
    Text6 = newTextBox(this, "Text6", 3510, 5265, 495);
    Text8 = newTextBox(this, "Text8", 4005, 5265, 495);
    Text22->setToolTip(
        QStringLiteral("Width of strip along the long side that your printer cannot print to."));
    Text21->setToolTip(
        QStringLiteral("Width of strip along the short side that your printer cannot print to."));
}

void Form2::createPreviewArea()
{
    // 4 - Preview.
    Shape[3] = new ShapeControl(this);
    setTwipsGeometry(Shape[3], 4620, 600, 4920, 4020);
    Label[16] = newLabel(this, QStringLiteral("4 - Preview"), 4740, 660, 1500, 300);
    Label[16]->setFont(bold(font(), 1.2));
    // The shadow's picture is made before the page's, so it starts out beneath it; drawPreview
    // restores that order each time it runs.
    Picture3 = new PictureBox(this);
    Picture2 = new PictureBox(this);
    Picture2->setBackColor(Qt::white);
    Picture2->setToolTip(QStringLiteral("Click to see the sheet as it will print"));
    Picture2->setAccessibleName(QStringLiteral("Page preview"));
    // The key is spelt out here by hand and has to match the sequence given to actOnKey in
    // connectControls.
    Picture2->setAccessibleDescription(Picture2->toolTip() + QStringLiteral(" (Ctrl+Shift+P)"));
    Picture2->setCursor(Qt::PointingHandCursor);
    // Only the corner is fixed here. The size of both pictures depends on the paper and is set by
    // drawPreview.
    Picture2->move(pixels(kPreviewLeft), pixels(kPreviewTop));
    Picture3->move(Picture2->pos());

    // The frame's height belongs to the design, and showDesign resizes the frame whenever it
    // differs; the count controls at its lower end are seen only as far as that height reaches.
    frame5 = newFrame(this, QString(), 8220, 660, 1275, m_document.design().questionFrameHeight);
    Command7 = newPictureButton(frame5, QStyle::SP_BrowserReload, 60, 60,
                                QStringLiteral("Preview the changes you have made."));
    Label[17] = newLabel(frame5, QStringLiteral("Preview"), 450, 90, 800);
    // The question has a fixed room, from 450 to 1950, just above the first option at 1980.
    // setQuestion fits the font to this size, so the label must not be resized to suit its text.
    Label[11] = newLabel(frame5, QString(), 60, 450, 1170, 1500);
    Label[11]->setWordWrap(true);
    Label[11]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Yes stands for fewer line sets than fit and No for all that fit, as optionButton maps them;
    // Yes is the higher number but comes first on the screen.
    Option10 = option(frame5, QStringLiteral("Yes"), 60, 1980, 1170);
    Option9 = option(frame5, QStringLiteral("No"), 60, 2250, 1170);
    Label[15] = newLabel(frame5, QStringLiteral("How many ?"), 60, 2580, 1170);
    Text15 = newTextBox(frame5, "Text15", 60, 2790, 600);
    Label[15]->hide();
}

void Form2::createPrintArea()
{
    // 5 - Print.
    Shape[4] = new ShapeControl(this);
    setTwipsGeometry(Shape[4], 4620, 4680, 2940, 1740);
    Label[21] = newLabel(this, QStringLiteral("5 - Print"), 4740, 4740, 1500, 300);
    Label[21]->setFont(bold(font(), 1.2));
    Check1 = new QCheckBox(QStringLiteral("Print ladder ?"), this);
    Check1->setToolTip(QStringLiteral("Do you want to print the nib ladder on  your paper ?"));
    setTwipsGeometry(Check1, 4740, 5070, 2000, 255);
    // Check3 stands between Check1 and Check2 on the screen, at 5340 between 5070 and 5610. The
    // Tab order follows the positions and not the numbers.
    Check3 = new QCheckBox(QStringLiteral("Print inclined lines?"), this);
    Check3->setToolTip(QStringLiteral("Do you want to print inclined lines on your paper ?"));
    setTwipsGeometry(Check3, 4740, 5340, 2000, 255);
    Check2 = new QCheckBox(QStringLiteral("Print X ?"), this);
    Check2->setToolTip(QStringLiteral("Do you want to print an X in the X height on your paper ?"));
    setTwipsGeometry(Check2, 4740, 5610, 2000, 255);
    for (QCheckBox *check : {Check1, Check2, Check3}) {
        // A box opened partly ticked from a file is ticked by the user's first click, and from then on
        // has two states only.
        connect(check, &QCheckBox::clicked, check, [check] { check->setTristate(false); });
    }
    Label[29] = newLabel(this, QStringLiteral("Select Line Colour"), 4740, 5940, 1500);
    Picture1 = new Swatch(this);
    Picture1->setToolTip(QStringLiteral("Select a colour, or shade of grey, in which to print your lines."));
    setTwipsGeometry(Picture1, 6240, 5910, 360, 330);
    Label[23] = newLabel(this, QStringLiteral("Copies"), 6780, 5070, 700);
    Text1 = newTextBox(this, "Text1", 6780, 5340, 600);
    Text1->setToolTip(QStringLiteral("Select the number of copies you want to print."));
    Command2 =
        newPictureButton(this, QStyle::SP_DialogApplyButton, 6780, 5880,
                         QStringLiteral("Print to the printer previously selected. Make sure paper matches "
                                        "dimensions selected."));
    Label[22] = newLabel(this, QStringLiteral("Print"), 7140, 5910, 400);
    // In the frame's corner beside its title, clear of everything the frame held before.
    Command11 = newPictureButton(this, QStyle::SP_FileDialogListView, 6600, 4725,
                                 QStringLiteral("Set the style and colour of each kind of line (Ctrl+L)"));
    Label[37] = newLabel(this, QStringLiteral("Styles"), 6960, 4755, 540);
}

void Form2::createFinishArea()
{
    // 6 - Finish.
    Shape[5] = new ShapeControl(this);
    setTwipsGeometry(Shape[5], 7620, 4680, 1920, 1740);
    Label[24] = newLabel(this, QStringLiteral("6 - Finish"), 7740, 4740, 1500, 300);
    Label[24]->setFont(bold(font(), 1.2));
    Command4 = newPictureButton(this, QStyle::SP_DialogSaveButton, 7740, 5070,
                                QStringLiteral("Save Setting for future use"));
    Label[25] = newLabel(this, QStringLiteral("Save Settings"), 8100, 5100, 1400);
    Command8 = newPictureButton(this, QStyle::SP_ArrowBack, 7740, 5430,
                                QStringLiteral("Go back and change settings"));
    Label[26] = newLabel(this, QStringLiteral("Back to Display"), 8100, 5460, 1400);
    Command6 = newPictureButton(this, QStyle::SP_DialogCloseButton, 7740, 5790, QStringLiteral("Bye!"));
    Label[27] = newLabel(this, QStringLiteral("Exit Nibruler"), 8100, 5820, 1400);
    Label[9] = newLabel(this, QStringLiteral("Nibruler"), 8100, 6120, 1400);
    Label[9]->setFont(bold(font()));
}

void Form2::createCaptionArea()
{
    // Bottom.
    Label[31] = newLabel(this, QStringLiteral("Caption (to be printed at bottom of page)"), 120, 6510, 6000);
    Text5 = newTextBox(this, "Text5", 120, 6780, 9360);

    // The screen's own frames around the two areas without a control of their own.
    Shape[2] = new ShapeControl(this);
    setTwipsGeometry(Shape[2], 60, 6480, 9480, 660);
}

void Form2::connectControls()
{
    // Typing goes into the design as it is typed; leaving a box or Enter commits it (the caption has no
    // rule).
    for (LayoutField field : allFields<LayoutField>()) {
        TextBox *box = fieldBox(field);
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            // textChanged also comes when showDesign fills the box. Without this test the
            // program's own text would go back into the document as if the user had typed it.
            if (!m_showing)
                m_document.type(field, text);
        });
        // textEdited comes only from the user's editing, never from setText, so it needs no
        // m_showing test and tells the document who made the change.
        connect(box, &QLineEdit::textEdited, this, [this, field] { m_document.edited(field); });
        if (field != LayoutField::Caption)
            connect(box, &TextBox::lostFocus, this, [this, field] { m_document.commit(field); });
    }
    for (LayoutOption option : allFields<LayoutOption>()) {
        connect(optionButton(option), &QRadioButton::toggled, this, [this, option](bool on) {
            // Both buttons of a pair send toggled when the choice moves, and only the one switched
            // on counts. The signal also comes while showDesign checks a button, but then it names
            // an option the design has already chosen.
            if (on)
                m_document.choose(option);
        });
    }
    for (PrintCheck check : allFields<PrintCheck>()) {
        // This has no m_showing test either: when showDesign sets a box, the state handed back is
        // the one just read from the design.
        connect(checkBox(check), &QCheckBox::stateChanged, this,
                [this, check](int state) { m_document.setCheckState(check, Qt::CheckState(state)); });
    }
    // Any change of the edit field counts as typing, whether by the user, by a pick from the list
    // or by setNibBrand. showDesign keeps its own changes out by blocking the combo boxes' signals
    // instead of relying on m_showing.
    connect(Combo1, &QComboBox::editTextChanged, &m_document, &DesignDocument::typeNibBrand);
    connect(Combo2, &QComboBox::editTextChanged, &m_document, &DesignDocument::typeNibSize);
    // activated comes only when the user chooses an entry, so a pick reaches the document
    // separately from typed text, even if the words are the same.
    connect(Combo1, &QComboBox::activated, this, [this] { m_document.pickNibBrand(Combo1->currentText()); });
    connect(Combo2, &QComboBox::activated, this, [this] { m_document.pickNibSize(Combo2->currentText()); });
    connect(Command7, &QToolButton::clicked, this, &Form2::UpdateLayout);
    connect(Command4, &QToolButton::clicked, this, &Form2::saveRequested);
    connect(Command1, &QToolButton::clicked, this, &Form2::printerRequested);
    connect(Command2, &QToolButton::clicked, this, &Form2::printRequested);
    connect(Command9, &QToolButton::clicked, this, &Form2::deadSpaceTestRequested);
    connect(Command11, &QToolButton::clicked, this, &Form2::lineStylesRequested);
    connect(Picture1, &Swatch::clicked, this, &Form2::pickLineColour);
    connect(Picture1, &Swatch::backColorChanged, this, [this](qint32 colour) {
        // showDesign sets the swatch too, and that colour already comes from the design.
        if (!m_showing)
            m_document.setLineColour(colour);
    });
    for (QToolButton *back : {Command8, Command10})
        connect(back, &QToolButton::clicked, this, &Form2::backRequested);
    for (QToolButton *exit : {Command5, Command6})
        connect(exit, &QToolButton::clicked, this, &Form2::exitRequested);
    connect(Command3, &QToolButton::clicked, this, &Form2::helpRequested);
    // The document's two signals have separate work: changed brings the controls up to date, while
    // layoutUpdated brings the count question and the page drawing. Typing alone therefore need
    // not redraw the page.
    connect(&m_document, &DesignDocument::changed, this, &Form2::showDesign);
    connect(&m_document, &DesignDocument::layoutUpdated, this, [this] {
        showCountQuestion();
        drawPreview();
    });

    // The sheet view. The preview takes the focus as a button does, so the box being edited is committed
    // before the view draws it.
    Picture2->setFocusPolicy(Qt::ClickFocus);
    connect(Picture2, &PictureBox::clicked, this, &Form2::sheetViewRequested);
    // Each picture can report a new pixel ratio when the window moves to another monitor, and
    // drawPreview redraws the page and its shadow together whichever of them does.
    connect(Picture2, &PictureBox::devicePixelRatioChanged, this, &Form2::drawPreview);
    connect(Picture3, &PictureBox::devicePixelRatioChanged, this, &Form2::drawPreview);
    actOnKey(this, QKeySequence(QStringLiteral("Ctrl+Shift+P")), [this] {
        // A key press leaves the focus where it is, unlike a click. Moving it by hand makes the
        // box being edited send lostFocus and commit its text before the sheet view is asked for.
        Picture2->setFocus(Qt::ShortcutFocusReason);
        Q_EMIT sheetViewRequested();
    });
}

void Form2::setUpKeyboard()
{
    // The picture buttons carry no text, so each takes its spoken name from the label beside it.
    // The labels must exist with their final texts before this runs.
    Command1->setAccessibleName(Label[1]->text());
    Command2->setAccessibleName(Label[22]->text());
    Command3->setAccessibleName(Label[3]->text());
    Command4->setAccessibleName(Label[25]->text());
    Command5->setAccessibleName(Label[6]->text());
    Command6->setAccessibleName(Label[27]->text());
    Command7->setAccessibleName(Label[17]->text());
    Command8->setAccessibleName(Label[26]->text());
    // This button and the one for line styles get names of their own, because their labels say
    // only "Check" and "Styles", which is too little when heard without the screen.
    Command9->setAccessibleName(QStringLiteral("Check Dead Space"));
    Command10->setAccessibleName(Label[32]->text());
    Command11->setAccessibleName(QStringLiteral("Line Styles"));
    Picture1->setAccessibleName(Label[29]->text());
    // Step by step, each area top to bottom, then the caption and the way out.
    chainTabOrder({Command1, Text4,  Text3,    Option3,   Option4,  Option1,  Option2,  Combo1,
                   Combo2,   Text7,  Text18,   Text2,     Text13,   Text12,   Command9, Text22,
                   Text21,   Text6,  Text8,    Command7,  Option10, Option9,  Text15,   Command11,
                   Check1,   Check3, Check2,   Picture1,  Text1,    Command2, Command4, Command8,
                   Command6, Text5,  Command3, Command10, Command5});
    Command1->setFocus();
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_S), Command4);
    // Opening has no button on this screen, so the key gets an action of its own where the others
    // are given a button.
    actOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        // The box being edited is committed first, as a click elsewhere would.
        if (QWidget *focus = focusWidget())
            focus->clearFocus();
        Q_EMIT openRequested();
    });
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_P), Command2);
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_L), Command11);
    pressOnKey(this, QKeySequence(Qt::CTRL | Qt::Key_Q), Command5);
}

void Form2::nameForScreenReaders()
{
    announceAsWindow(this);
    // Each box by the label beside it; the paper's and the dead spaces' boxes share theirs.
    const struct
    {
        QWidget *control;
        QString name;
        QLabel *label;
    } boxes[] = {
        {Text4, QStringLiteral("Paper Width"), nullptr},
        {Text3, QStringLiteral("Paper Height"), nullptr},
        {Combo1, QStringLiteral("Nib Brand"), nullptr},
        {Combo2, spokenText(Label[10]), Label[10]},
        {Text7, spokenText(Label[4]), Label[4]},
        {Text18, spokenText(Label[18]), Label[18]},
        {Text2, spokenText(Label[30]), Label[30]},
        {Text13, spokenText(Label[12]), Label[12]},
        {Text12, spokenText(Label[13]), Label[13]},
        {Text22, QStringLiteral("Portrait Left Dead Space"), Label[33]},
        {Text21, QStringLiteral("Portrait Top Dead Space"), Label[36]},
        {Text6, QStringLiteral("Landscape Left Dead Space"), Label[19]},
        {Text8, QStringLiteral("Landscape Top Dead Space"), nullptr},
        {Text15, QStringLiteral("Number of line sets"), Label[15]},
        {Text1, spokenText(Label[23]), Label[23]},
        {Text5, spokenText(Label[31]), Label[31]},
        {Picture1, spokenText(Label[29]), Label[29]},
    };
    for (const auto &box : boxes)
        nibruler::nameForScreenReaders(box.control, box.name, box.label);
    groupOptions({Option3, Option4});
    groupOptions({Option1, Option2});
    // Yes and No mean little without their question. The label itself is handed over, not its
    // text, because the question is still empty here and changes with the design.
    groupOptions({Option10, Option9}, Label[11]);
}

void Form2::nameControls()
{
    nibruler::nameControls(
        {{Option1, "Option1"},   {Option2, "Option2"},   {Option3, "Option3"},     {Option4, "Option4"},
         {Option9, "Option9"},   {Option10, "Option10"}, {Check1, "Check1"},       {Check2, "Check2"},
         {Check3, "Check3"},     {Combo1, "Combo1"},     {Combo2, "Combo2"},       {Frame1, "Frame1"},
         {Frame2, "Frame2"},     {frame5, "frame5"},     {Picture1, "Picture1"},   {Picture2, "Picture2"},
         {Picture3, "Picture3"}, {Command1, "Command1"}, {Command2, "Command2"},   {Command3, "Command3"},
         {Command4, "Command4"}, {Command5, "Command5"}, {Command6, "Command6"},   {Command7, "Command7"},
         {Command8, "Command8"}, {Command9, "Command9"}, {Command10, "Command10"}, {Command11, "Command11"}});
    // The bound must equal the highest label created, as every entry from 1 up is dereferenced. A
    // label added to the screen needs it raised here and in SetLayoutScreenForeground, along with
    // room in the array.
    for (int i = 1; i <= 37; ++i)
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        Shape[i]->setObjectName(QStringLiteral("Shape%1").arg(i));
}

// Closed through its window frame, the screen goes back to the line-set screen as Back does.
void Form2::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, so whoever receives backRequested decides when the
    // screen goes away, and the screen's state is not lost.
    event->ignore();
    Q_EMIT backRequested();
}

void Form2::prepare()
{
    // The size comes first, because centring depends on it.
    setFixedSize(pixels(kWidth), pixels(kHeight));
    centreOnScreen(this);
}

// Brings every control in line with the design and writes only what differs. It runs after each
// change the document reports, including those caused by typing in these same boxes, so it has to
// leave alone a box that already shows the right text.
void Form2::showDesign()
{
    // Puts back the earlier value and not simply false. If setting a control makes the document
    // report another change, the inner call ends with the flag still true for the outer one.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const Design &design = m_document.design();
    for (LayoutField field : allFields<LayoutField>()) {
        TextBox *box = fieldBox(field);
        // setText would move the cursor to the end. When the user types a 3 into the middle of
        // "12.5", the design already holds the new text on return, so the box is skipped and the
        // cursor stays in place.
        if (box->text() != design.layout[field])
            box->setText(design.layout[field]);
    }
    for (LayoutOption option : allFields<LayoutOption>()) {
        // Only the chosen option is checked; its partner goes off by itself, since Qt does not let
        // a button of an exclusive pair be cleared directly.
        if (design.isChosen(option))
            optionButton(option)->setChecked(true);
    }
    for (PrintCheck check : allFields<PrintCheck>()) {
        QCheckBox *box = checkBox(check);
        const Qt::CheckState state = design.checks[check];
        if (box->checkState() == state)
            continue;
        // The third state is allowed only while the design itself holds a partly ticked check.
        // Left on for a plain state, it would let the user's clicks reach partly ticked as well.
        box->setTristate(state == Qt::PartiallyChecked);
        box->setCheckState(state);
    }
    {
        // Filling the lists and writing the edit fields would otherwise send editTextChanged, and
        // the document would take half-finished contents for typed names. The blockers end with
        // this block, before the swatch is set.
        const QSignalBlocker quietBrand(Combo1);
        const QSignalBlocker quietSize(Combo2);
        QStringList sizes;
        for (int i = 0; i < Combo2->count(); ++i)
            sizes.append(Combo2->itemText(i));
        // The list is rebuilt only when the entries or their order differ, because a rebuild drops
        // the current entry and empties the edit field.
        if (sizes != design.sizeList) {
            Combo2->clear();
            Combo2->addItems(design.sizeList);
            // Filling the list makes its first entry current; no size is picked until the user picks one.
            Combo2->setCurrentIndex(-1);
        }
        if (Combo1->currentText() != design.nibBrand)
            Combo1->setEditText(design.nibBrand);
        // Has to follow the rebuilding of the list, which leaves the edit field empty; the size
        // shown is then put back from the design.
        if (Combo2->currentText() != design.nibSize)
            Combo2->setEditText(design.nibSize);
    }
    Picture1->setBackColor(design.lineColour);

    // The boxes take typing as the orientation and the printer dialog allow it, set as those change.
    if (design.orientation != m_shownOrientation) {
        // The last orientation shown is remembered, so the four boxes are touched only on a
        // change. In portrait Text22 and Text21 take typing, in landscape Text6 and Text8.
        m_shownOrientation = design.orientation;
        const bool portrait = design.orientation == Orientation::Portrait;
        Text22->setEnabled(portrait);
        Text21->setEnabled(portrait);
        Text6->setEnabled(!portrait);
        Text8->setEnabled(!portrait);
    }
    if (design.paperBoxesEnabled != m_shownPaperBoxesEnabled) {
        m_shownPaperBoxesEnabled = design.paperBoxesEnabled;
        Text3->setEnabled(design.paperBoxesEnabled);
        Text4->setEnabled(design.paperBoxesEnabled);
    }
    Label[7]->setText(unitLabel(design.unit));
    // While a note is set it takes the place of the printer's caption, and the tooltip holds the
    // full path the note may have shortened. Once the timer clears both, the caption returns and
    // the tooltip goes.
    Label[5]->setText(m_writtenNote.isEmpty() ? design.printerCaption : m_writtenNote);
    Label[5]->setToolTip(m_writtenNote.isEmpty() ? QString() : m_writtenNoteFile);
    // Only the height follows the design, converted from twips; the width is already in pixels and
    // stays.
    frame5->resize(frame5->width(), pixels(design.questionFrameHeight));
    Label[15]->setVisible(design.fewerLineSets);
    Text15->setVisible(design.fewerLineSets);
}

// Stores the note and its full path, then lets showDesign put them on the caption line. Since the
// note lives in members and not just in the label, it survives other changes of the design until
// the timer runs out.
void Form2::tellSheetWritten(const QString &file)
{
    constexpr int kNoteMilliseconds = 8000;
    const QString shown = QDir::toNativeSeparators(file);
    const QString start = QStringLiteral("Saved as ");
    m_writtenNoteFile = shown;
    // The path gets the width that is left after the opening words. Shortening it in the middle
    // keeps both the start of the path and the file name at its end readable.
    m_writtenNote = start + Label[5]->fontMetrics().elidedText(
                                shown, Qt::ElideMiddle,
                                Label[5]->width() - Label[5]->fontMetrics().horizontalAdvance(start));
    // One timer serves all notes. Starting it again while it runs begins the eight seconds anew,
    // so a second sheet's note is not cut short by the first one's time.
    if (!m_writtenNoteTimer) {
        m_writtenNoteTimer = new QTimer(this);
        m_writtenNoteTimer->setSingleShot(true);
        connect(m_writtenNoteTimer, &QTimer::timeout, this, [this] {
            m_writtenNote.clear();
            m_writtenNoteFile.clear();
            showDesign();
        });
    }
    m_writtenNoteTimer->start(kNoteMilliseconds);
    showDesign();
}

void Form2::showCountQuestion()
{
    const Design &design = m_document.design();
    // With no question to show, the label is left as it is: an earlier question keeps standing and
    // is not cleared.
    if (!design.countShown)
        return;
    setQuestion(Label[11], design.countQuestion);
    Label[11]->show();
}

Unit Form2::unit() const
{
    return m_document.design().unit;
}

Orientation Form2::orientation() const
{
    return m_document.design().orientation;
}

TextBox *Form2::fieldBox(LayoutField field) const
{
    // The one place where the layout fields meet the screen's boxes.
    using F = LayoutField;
    // One row per field, in the order of the enumeration, which the assertion below checks at
    // build time. A new field needs its row at the matching place and not simply at the end.
    static constexpr std::array<FieldBinding<F, Form2, TextBox>, kFieldCount<F>> kBoxes{{
        {F::Copies, &Form2::Text1},
        {F::SlopeLineSpacing, &Form2::Text2},
        {F::PageHeight, &Form2::Text3},
        {F::PageWidth, &Form2::Text4},
        {F::NibWidth, &Form2::Text7},
        {F::TopMargin, &Form2::Text12},
        {F::LeftMargin, &Form2::Text13},
        {F::LineLength, &Form2::Text18},
        {F::LineSetsWanted, &Form2::Text15},
        {F::TopDeadSpacePortrait, &Form2::Text21},
        {F::LeftDeadSpacePortrait, &Form2::Text22},
        {F::TopDeadSpaceLandscape, &Form2::Text8},
        {F::LeftDeadSpaceLandscape, &Form2::Text6},
        {F::Caption, &Form2::Text5},
    }};
    static_assert(inFieldOrder(kBoxes));
    return boundControl(*this, kBoxes, field);
}

QString Form2::text(LayoutField field) const
{
    // Reads the box itself, whereas layoutTexts reads the design. setText goes the other way
    // round: it writes the design, and the box is filled from there by showDesign.
    return fieldBox(field)->text();
}

void Form2::setText(LayoutField field, const QString &text)
{
    m_document.write(field, text);
}

LayoutTexts Form2::layoutTexts() const
{
    return m_document.design().layout;
}

void Form2::setLayoutTexts(const LayoutTexts &texts)
{
    // The fields go in one by one, each as a write of its own, so until the loop ends the design
    // holds a mixture of new and old texts.
    for (LayoutField field : allFields<LayoutField>())
        setText(field, texts[field]);
}

QString Form2::printerCaption() const
{
    // This is the line as it stands on the screen: while the note about a written sheet is up, the
    // note is returned and not the design's caption.
    return Label[5]->text();
}

QString Form2::countQuestion() const
{
    // Returns the question last set, since showCountQuestion does not clear the label when there
    // is none.
    return Label[11]->text();
}

QCheckBox *Form2::checkBox(PrintCheck check) const
{
    static constexpr std::array<FieldBinding<PrintCheck, Form2, QCheckBox>, kFieldCount<PrintCheck>> kChecks{{
        {PrintCheck::Ladder, &Form2::Check1},
        {PrintCheck::X, &Form2::Check2},
        {PrintCheck::InclinedLines, &Form2::Check3},
    }};
    static_assert(inFieldOrder(kChecks));
    return boundControl(*this, kChecks, check);
}

Qt::CheckState Form2::checkState(PrintCheck check) const
{
    return checkBox(check)->checkState();
}

void Form2::setCheckState(PrintCheck check, Qt::CheckState state)
{
    m_document.setCheckState(check, state);
}

QRadioButton *Form2::optionButton(LayoutOption option) const
{
    using O = LayoutOption;
    static constexpr std::array<FieldBinding<O, Form2, QRadioButton>, kFieldCount<O>> kOptions{{
        {O::Inch, &Form2::Option1},
        {O::Millimetre, &Form2::Option2},
        {O::Portrait, &Form2::Option3},
        {O::Landscape, &Form2::Option4},
        {O::AllThatFit, &Form2::Option9},
        {O::FewerLineSets, &Form2::Option10},
    }};
    static_assert(inFieldOrder(kOptions));
    return boundControl(*this, kOptions, option);
}

bool Form2::isChosen(LayoutOption option) const
{
    return m_document.design().isChosen(option);
}

void Form2::choose(LayoutOption option)
{
    // Goes through the button and not straight to the document, so the toggled handler from
    // connectControls passes the choice on. An option already checked does not toggle, and then
    // nothing is passed on.
    chooseOption(optionButton(option));
}

QString Form2::nibBrand() const
{
    return m_document.design().nibBrand;
}

QString Form2::nibSize() const
{
    return m_document.design().nibSize;
}

void Form2::setNibBrand(const QString &text)
{
    // The document hears of this through editTextChanged, as typing. The step for a brand picked
    // from the list does not run, and a text equal to the one shown sends nothing.
    Combo1->setEditText(text);
}

void Form2::setNibSize(const QString &text)
{
    Combo2->setEditText(text);
}

qint32 Form2::lineColour() const
{
    return m_document.design().lineColour;
}

void Form2::setLineColour(qint32 colour)
{
    m_document.setLineColour(colour);
}

LayoutFlags Form2::writtenBoxes() const
{
    return m_document.design().writtenBoxes();
}

void Form2::checkMargins()
{
    m_document.checkMargins();
}

void Form2::pickLineColour()
{
    // The dialog starts from the lines' colour, whoever set it (a design, a pick); a cancel keeps it.
    const std::optional<QColor> picked =
        m_services.dialogs.pickColour(this, colourFromValue(m_document.design().lineColour));
    if (!picked)
        return;
    // The swatch is not set here; it follows when the document reports the change and showDesign
    // runs.
    m_document.pickLineColour(colourValue(*picked));
}

void Form2::UpdateLayout()
{
    // Nothing is drawn here: the question and the page follow when the document sends
    // layoutUpdated.
    m_document.UpdateLayout();
}

// Works out the page from the design's model, orientation and scale, sizes and draws the page, and
// then fits the shadow to it. The page comes first because the shadow is measured from the
// finished picture.
void Form2::drawPreview()
{
    const Design &design = m_document.design();
    const PreviewLayout layout =
        previewLayout(design.model, design.orientation, design.previewScale.twipsPerUnit);

    Picture2->setTwipsSize(layout.pictureWidth, layout.pictureHeight);
    Picture2->surface().AutoRedraw = true;
    drawPreviewPage(Picture2->surface(), layout, colourFromValue(design.lineColour));

    // Measured back from the widget, whose size is in whole pixels, so that the shadow fits the
    // page as it really stands and not the unrounded layout.
    const double width = Picture2->width() * kTwipsPerPixel;
    const double height = Picture2->height() * kTwipsPerPixel;
    Picture3->move(Picture2->pos());
    Picture3->setBackColor(palette().color(QPalette::Window));
    // Both pictures share their top left corner, so the extra 100 twips show as a strip along the
    // right and bottom edges only; the page covers the rest.
    Picture3->setTwipsSize(width + 100, height + 100);
    drawPreviewShadow(Picture3->surface(), width, height);
    // The shadow's picture is the larger one and would hide the page if it lay above it.
    Picture3->stackUnder(Picture2);
}

void SetLayoutScreenBackground(Form2 &screen, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&screen, background);
    // The options, checks and frames are painted one by one besides the screen itself. The page
    // preview is not among them, because it stands for paper and stays white.
    for (QWidget *control : std::initializer_list<QWidget *>{
             screen.Check1, screen.Check2, screen.Check3, screen.Option1, screen.Option2, screen.Option3,
             screen.Option4, screen.Option9, screen.Option10, screen.Frame1, screen.Frame2, screen.frame5})
        setBackColor(control, background);
    for (QComboBox *list : {screen.Combo1, screen.Combo2})
        setListBackColor(list, background);
    // The shadow's picture has to match the screen, or its edge would show as a box around the
    // page.
    screen.Picture3->setBackColor(background);
}

void SetLayoutScreenForeground(Form2 &screen, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    for (QWidget *control : std::initializer_list<QWidget *>{
             screen.Check1, screen.Check2, screen.Check3, screen.Frame1, screen.Frame2, screen.frame5,
             screen.Option1, screen.Option2, screen.Option3, screen.Option4, screen.Option9, screen.Option10})
        setForeColor(control, text);
    // Runs over the same 37 labels as nameControls; the colour for the disabled state is set along
    // with the normal one, so both follow a change of the screen's colours.
    for (int i = 1; i <= 37; ++i) {
        setForeColor(screen.Label[i], text);
        dimWhenDisabled(screen.Label[i], text);
    }
    for (int i = 1; i <= 5; ++i)
        screen.Shape[i]->setBorderColor(text);
    // All eleven buttons are listed by hand, so a new one has to be added here to take the
    // screen's colour. The text boxes and the two nib lists are not given the colour.
    for (QToolButton *button : {screen.Command1, screen.Command2, screen.Command3, screen.Command4,
                                screen.Command5, screen.Command6, screen.Command7, screen.Command8,
                                screen.Command9, screen.Command10, screen.Command11}) {
        setButtonFace(button, text);
        dimWhenDisabled(button, text);
    }
}

} // namespace nibruler
