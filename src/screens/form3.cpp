// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form3.h"

#include "catalog/hands.h"
#include "model/numberchecks.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/services.h"
#include "screens/twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>

namespace nibruler {

namespace {

// Lays out the hand-picking screen and turns the user's choice into writes for the line set.
// Clicking an option runs pick(), which copies that hand's name and preset texts into the label,
// the document and the eight boxes. Later edits pass through checkBox(), and load() gathers the
// boxes and gives handLoadWrites() their texts and visibility, whose result leaves through
// loadRequested. Program writes into the boxes are made with signals blocked, so only the user's
// edits start a check. Positions and sizes are in twips.
constexpr double kWidth = 9600;
constexpr double kHeight = 7200;

// A box holding only the start of a number while it is being typed: nothing yet, or a lone separator.
bool incomplete(const QString &text, const QString &decimalSeparator)
{
    // With "," as the separator, "" and "," count as incomplete, while "0," and ",5" do not and go
    // on to CheckNumber.
    return text.isEmpty() || (!decimalSeparator.isEmpty() && text == decimalSeparator);
}

} // namespace

Form3::Form3(Services &services) : QWidget(nullptr), m_services(services)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Select a Hand"));
    setFont(screenFont());
    // Slot 0 stays null so that options and boxes are indexed by their own numbers; loops over
    // either array start at 1.
    Option[0] = nullptr;
    Text[0] = nullptr;

    Label3 = newLabel(this, QStringLiteral("Select a Hand"), 480, 360, 4000, 480);
    QFont title = Label3->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.8);
    Label3->setFont(title);
    Label12 = newLabel(this, QStringLiteral("Nibruler"), 7200, 420, 1900, 360);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4 = newLabel(
        this, QStringLiteral("Pick a hand, change its values if you wish, then Load them into the line set."),
        480, 960, 8640, 300);

    Shape1 = new ShapeControl(this);
    setTwipsGeometry(Shape1, 360, 1380, 8880, 2520);
    m_hands = new QButtonGroup(this);
    const QStringList names = handNames();
    // Option has 13 slots and the painting functions count to a literal 12, so kHandCount, the
    // array and those loops must change together.
    for (int option = 1; option <= kHandCount; ++option) {
        const HandPlace place = handPlace(option);
        Option[option] = new QRadioButton(names.at(option - 1), this);
        // Columns are 2880 apart and rows 450: column 1, row 2 lands at 3480, 2460. Column 2 ends
        // at 600 + 5760 + 2760 = 9120, still inside the frame's right edge at 9240.
        setTwipsGeometry(Option[option], 600 + place.column * 2880, 1560 + place.row * 450, 2760, 300);
        // The button's id is its option number, which idClicked later hands to pick() unchanged.
        m_hands->addButton(Option[option], option);
        Option[option]->installEventFilter(this);
    }

    // The row of boxes with their headings, the hand's name to their left.
    Label2 = newLabel(this, noHandName(), 360, 4920, 2160, 285);
    QFont handFont = Label2->font();
    handFont.setBold(true);
    Label2->setFont(handFont);
    const double firstBox = 2640;
    // A 660 wide box on a 780 pitch leaves a gap of 120; the eighth box runs from 2640 + 7 * 780 =
    // 8100 to 8760.
    const double pitch = 780;
    Label1[0] = newLabel(this, QStringLiteral("Ascender "), firstBox, 4200, 3 * pitch);
    // Four pitches on, at 5760, this caption starts over the fifth box, the first one after the X
    // height.
    Label1[1] = newLabel(this, QStringLiteral("Descender"), firstBox + 4 * pitch, 4200, 3 * pitch);
    const QStringList headings{QStringLiteral("3"), QStringLiteral("2"),    QStringLiteral("1"),
                               QStringLiteral("X"), QStringLiteral("1"),    QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("Slope")};
    for (int i = 0; i < 8; ++i) {
        // The two zone captions hold Label1[0] and Label1[1], so the heading of Text[n] is
        // Label1[n + 1].
        Label1[i + 2] = newLabel(this, headings.at(i), firstBox + i * pitch, 4560, 660);
        Text[i + 1] = new TextBox(this);
        Text[i + 1]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        setTwipsGeometry(Text[i + 1], firstBox + i * pitch, 4890, 660, 285);
    }

    Command1 = new PictureButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Load"));
    setTwipsGeometry(Command1, 5880, 6000, 1440, 450);
    Command2 = new PictureButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Quit"));
    setTwipsGeometry(Command2, 7560, 6000, 1440, 450);

    // idClicked comes from a click, real or made by click(), and not from setChecked(), so
    // checking an option in code alone would leave the boxes unfilled.
    connect(m_hands, &QButtonGroup::idClicked, this, &Form3::pick);
    // The first box is checked when it loses focus, even if empty or a lone separator; the other
    // seven are checked at each change of their text.
    connect(Text[1], &TextBox::lostFocus, this, [this] { checkBox(1); });
    for (int i = 2; i <= 8; ++i)
        connect(Text[i], &QLineEdit::textChanged, this, [this, i] { checkBox(i); });
    // load() finishes first, including any correction of the boxes, and only then is the signal
    // sent with its result.
    connect(Command1, &QToolButton::clicked, this, [this] { Q_EMIT loadRequested(load()); });
    connect(Command2, &QToolButton::clicked, this, &Form3::quitRequested);
    pressOnKey(this, QKeySequence(Qt::Key_Escape), Command2);
    nameControls();
    nameForScreenReaders();
}

void Form3::nameForScreenReaders()
{
    announceAsDialog(this);
    // Each box by its heading, under the zone's caption where it has one.
    for (int i = 1; i <= 8; ++i) {
        QLabel *heading = Label1[i + 1];
        // Boxes 1 to 3 belong to the ascender caption and 5 to 7 to the descender one, so box 5 is
        // spoken as the descender caption followed by "1". Boxes 4 and 8 have no zone.
        const QString zone = i <= 3             ? spokenText(Label1[0])
                             : i >= 5 && i <= 7 ? spokenText(Label1[1])
                                                : QString();
        QString name = zone.isEmpty() ? spokenText(heading) : zone + QLatin1Char(' ') + spokenText(heading);
        if (i == 4)
            name = QStringLiteral("X Height");
        // The namespace is spelled out because the member function of the same name would
        // otherwise hide the free one.
        nibruler::nameForScreenReaders(Text[i], name, heading);
    }
    QList<QRadioButton *> hands;
    for (int option = 1; option <= kHandCount; ++option)
        hands << Option[option];
    groupOptions(hands);
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *option = qobject_cast<QRadioButton *>(watched);
        if (option && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Clicking an option already checked would run pick() again and overwrite values the
            // user has changed with the presets. For an unchecked one, click() runs pick() before
            // returning, so the boxes are filled by the time Load is pressed.
            if (!option->isChecked())
                option->click();
            Command1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Closed through its window frame, the screen does what Quit does.
void Form3::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the window open; whoever receives quitRequested decides what
    // happens to it.
    event->ignore();
    Q_EMIT quitRequested();
}

void Form3::prepare()
{
    setFixedSize(pixels(kWidth), pixels(kHeight));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Half the screen's own size is taken off the centre point to get its top left corner.
        move(area.center() - QPoint(pixels(kWidth / 2), pixels(kHeight / 2)));
    }
}

void Form3::pick(int option)
{
    const HandPick hand = handPick(option);
    Label2->setText(hand.name);
    m_services.document.pickHand(hand.name);
    for (HandField field : allFields<HandField>()) {
        TextBox *box = fieldBox(field);
        // Without the blocker, setText would emit textChanged and send each preset through
        // checkBox(). It lasts for one turn of the loop.
        const QSignalBlocker quiet(box);
        box->setVisible(hand.boxes[field].visible);
        box->setText(hand.boxes[field].text);
    }
}

void Form3::checkBox(int index)
{
    TextBox *box = Text[index];
    const QString &separator = m_services.document.model().DecimalSeparator;
    // While typing, a box may hold just the start of a number; it is checked in full on Load.
    if (index > 1 && incomplete(box->text(), separator))
        return;
    const QString checked = CheckNumber(m_services.messages, box->text(), QStringLiteral("0"), separator);
    // The text is written back only if the check changed it, since setText moves the cursor to the
    // end and would disturb typing in the middle of a number.
    if (checked != box->text()) {
        const QSignalBlocker quiet(box);
        box->setText(checked);
    }
}

void Form3::nameControls()
{
    for (int i = 1; i <= kHandCount; ++i)
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i));
    // The headings are one control array.
    for (int i = 0; i < 10; ++i)
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    nibruler::nameControls({{Label2, "Label2"},
                            {Label3, "Label3"},
                            {Label4, "Label4"},
                            {Label12, "Label12"},
                            {Command1, "Command1"},
                            {Command2, "Command2"},
                            {Shape1, "Shape1"}});
}

QString Form3::handName() const
{
    // The label is where this screen keeps the name; it holds noHandName() until the first pick.
    return Label2->text();
}

TextBox *Form3::fieldBox(HandField field) const
{
    // The boxes Text1 to Text8 stand in the fields' order.
    return Text[std::size_t(field) + 1];
}

// Each box is corrected before it is read, so the writes carry the corrected text. Before a hand
// is picked, the pick count is 0 and no box is checked here.
QList<Form1Write> Form3::load()
{
    const SettingsModel &model = m_services.document.model();
    HandBoxes boxes;
    for (HandField field : allFields<HandField>()) {
        TextBox *box = fieldBox(field);
        // A box left holding only the start of a number gets its check now.
        if (model.HandPickCount != 0 && incomplete(box->text(), model.DecimalSeparator)) {
            const QSignalBlocker quiet(box);
            box->setText(
                CheckNumber(m_services.messages, box->text(), QStringLiteral("0"), model.DecimalSeparator));
        }
        // isHidden() tells only whether the box itself was hidden by pick(); isVisible() would
        // also be false whenever the whole screen is not showing.
        boxes[field] = HandBox{!box->isHidden(), box->text()};
    }

    return handLoadWrites(model.HandPickCount, boxes);
}

void SetHandsScreenBackground(Form3 &screen, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&screen, background);
    for (int i = 1; i <= 12; ++i)
        setBackColor(screen.Option[i], background);
}

void SetHandsScreenForeground(Form3 &screen, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    for (int i = 1; i <= 12; ++i)
        setForeColor(screen.Option[i], text);
    // All ten slots are filled here, unlike Option and Text, so the whole array can be walked.
    for (QLabel *label : screen.Label1)
        setForeColor(label, text);
    for (QLabel *label : {screen.Label2, screen.Label3, screen.Label4, screen.Label12})
        setForeColor(label, text);
    for (QToolButton *button : {screen.Command1, screen.Command2})
        setButtonFace(button, text);
    screen.Shape1->setBorderColor(text);
}

} // namespace nibruler
