// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/messagesink.h"
#include "platform/messageboxsink.h"
#include "programfixture.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "screens/twips.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

using namespace nibruler;
using namespace Qt::StringLiterals;

namespace {

// The line-set screen's program, its messages recorded unless a sink is given.
struct Fixture : ProgramFixture
{
    // Passing no sink leaves the messages to be read from the fixture's own messages member. A
    // sink given here is held by pointer in the tests below and must outlive the fixture.
    explicit Fixture(MessageSink *sink = nullptr) : ProgramFixture({}, sink) {}

    // The line-set screen shown and active, as after Continue.
    form1 &screen()
    {
        // The program hands out the same screen object on each call, which
        // continueTwiceKeepsFields checks by address, so a test may keep the reference.
        form1 &lineSet = program.lineSetScreen();
        // A screen already visible is returned as it is, so a second call neither shows nor
        // activates it again.
        if (!lineSet.isVisible()) {
            lineSet.show();
            lineSet.activateWindow();
            // Qt delivers focus changes to the active window, and the commits tested below start
            // when a box loses the focus. A failed wait gives a warning and the test goes on, so
            // the warning explains later failures.
            if (!QTest::qWaitForWindowActive(&lineSet))
                qWarning("the line-set screen did not become active");
        }
        return lineSet;
    }
};

// Whether some pixel of the column between the two heights (twips) has the colour.
bool inkInColumn(const QImage &image, double xTwips, double fromTwips, double toTwips, const QColor &colour)
{
    // Both ends count, and the colour must match exactly: a pixel blended with its surroundings is
    // no match. If the first height lies below the second, nothing is looked at and the answer is
    // false.
    for (int y = pixels(fromTwips); y <= pixels(toTwips); ++y) {
        if (image.pixelColor(pixels(xTwips), y) == colour)
            return true;
    }
    return false;
}

// Keeps the order of the messages, so a comparison with a list checks their number, wording and
// order at once.
QStringList texts(const QList<Message> &messages)
{
    QStringList result;
    for (const Message &message : messages)
        result.append(message.text);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test it is named after. Each test builds its own Fixture, so no field, colour or message passes
// from one test or row to the next.
class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lettersInANibCountBox();
    void lineWidthBoxes_data();
    void lineWidthBoxes();
    void threeDescendersToOne();
    void zoneOptions_data();
    void zoneOptions();
    void angleRedrawsWithoutLayout();
    void buttonClickCommitsTheBoxFirst();
    void messageTakingTheFocusStartsNoSecondCommit();
    void realMessageBoxStartsNoSecondCommit();
    void windowLosingActivationIsNoCommit();
    void continueTwiceKeepsFields_data();
    void continueTwiceKeepsFields();
    void exitEndsAtOnce();
    void forwardAndBack_data();
    void forwardAndBack();
};

void TestForm1::lettersInANibCountBox()
{
    Fixture f;
    form1 &screen = f.screen();
    // A deep copy, so the picture to compare with stays as it was whatever the screen draws
    // afterwards.
    const QImage before = screen.picture().image().copy();

    typeAndLeave(control<TextBox>(screen, "Text2"), QStringLiteral("abc"), control<TextBox>(screen, "Text3"));

    QCOMPARE(texts(f.messages.messages()), QStringList{QStringLiteral("This is not recognised as a number")});
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), QStringLiteral("0"));
    QCOMPARE(f.program.model.Ascender1Nibs, 0.0f);
    // The rejected entry still leads to a new drawing, made with the count put back to 0.
    QVERIFY(screen.picture().image() != before);
}

void TestForm1::lineWidthBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sampleWidth");

    // A zero is refused with a message and replaced by the smallest value that box falls back to
    // here: 3 for the base line, 1 for the other two. The sample must follow the replaced value,
    // not the typed one.
    QTest::newRow("base zero") << u"Text14"_s << u"0"_s << u"3"_s << u"This cannot be Zero"_s << 3;
    QTest::newRow("other horizontal zero")
        << u"Text19"_s << u"0"_s << u"1"_s << u"This cannot be Zero"_s << 1;
    QTest::newRow("inclined zero") << u"Text20"_s << u"0"_s << u"1"_s << u"This cannot be Zero"_s << 1;
    // An empty message column means that no message at all is expected.
    QTest::newRow("base thick") << u"Text14"_s << u"5"_s << u"5"_s << QString() << 5;
    QTest::newRow("inclined medium") << u"Text20"_s << u"3"_s << u"3"_s << QString() << 3;
}

// The sample line beside a thickness box shows the thickness committed.
void TestForm1::lineWidthBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QFETCH(int, sampleWidth);
    Fixture f;
    form1 &screen = f.screen();
    // Pairs each thickness box with the sample line that must follow it, so a row needs to name
    // the box alone.
    const QMap<QString, std::pair<QLineEdit *, LineControl *>> boxes{
        {u"Text14"_s, {control<TextBox>(screen, "Text14"), control<LineControl>(screen, "Line17")}},
        {u"Text19"_s, {control<TextBox>(screen, "Text19"), control<LineControl>(screen, "Line18")}},
        {u"Text20"_s, {control<TextBox>(screen, "Text20"), control<LineControl>(screen, "Line19")}}};
    const auto [edit, sample] = boxes.value(box);
    // No row expects a width of 7, so the check at the end can pass only if the commit really set
    // the sample. Without this, a row that ends on the starting width would prove nothing.
    sample->setBorderWidth(7);

    typeAndLeave(edit, typed, control<TextBox>(screen, "Text3"));

    QCOMPARE(texts(f.messages.messages()), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), expected);
    QCOMPARE(sample->borderWidth(), sampleWidth);
}

void TestForm1::threeDescendersToOne()
{
    Fixture f;
    form1 &screen = f.screen();
    // Both measures are taken before the click, because the click moves the boxes and resizes the
    // frame.
    const double frameHeight = twipsGeometry(control<QGroupBox>(screen, "Frame4")).height();
    const int text5Top = control<TextBox>(screen, "Text5")->y();

    control<QRadioButton>(screen, "Option5")->click();

    QVERIFY(control<TextBox>(screen, "Text5")->isHidden() && control<TextBox>(screen, "Text6")->isHidden());
    QCOMPARE(control<TextBox>(screen, "Text5")->text(), QStringLiteral("0"));
    QCOMPARE(control<TextBox>(screen, "Text6")->text(), QStringLiteral("0"));
    // With the second and third descender rows gone, the space box moves up into the row where
    // Text5 stood.
    QCOMPARE(control<TextBox>(screen, "Text17")->y(), text5Top);
    // Two rows of 360 twips have gone, hence 720.
    QCOMPARE(twipsGeometry(control<QGroupBox>(screen, "Frame4")).height(), frameHeight - 720);
    QVERIFY(control<QLabel>(screen, "Label17")->isHidden());
    QVERIFY(control<QLabel>(screen, "Label8")->isVisible());
    // Centred in the space zone: from the first descender line at 4120 to the space line at 4480.
    QVERIFY(std::abs(twipsGeometry(control<QLabel>(screen, "Label8")).center().y() - 4300) <= kTwipsPerPixel);
    QCOMPARE(f.program.model.Descender2Nibs, 0.0f);
    // The space line's leader ends at the space box where it stands now, not where it stood.
    const QImage &drawing = screen.picture().image();
    // The expected ink is read from the splash screen's swatch, so the check follows the text
    // colour in use instead of a fixed one.
    const QColor text = colourFromValue(control<Swatch>(f.program.splash(), "Picture2")->backColor());
    const double spaceBoxBottom = twipsGeometry(control<TextBox>(screen, "Text17")).bottom();
    // Looks 30 twips either side of the box's bottom edge, which leaves room for rounding to whole
    // pixels.
    QVERIFY(inkInColumn(drawing, 6345, spaceBoxBottom - 30, spaceBoxBottom + 30, text));
    // 5805 is 285 twips below 5520, the top that the box has with three descenders. Ink there
    // would mean that the leader was drawn from the old position.
    QVERIFY(!inkInColumn(drawing, 6345, 5805 - 30, 5805 + 30, text));

    control<QRadioButton>(screen, "Option7")->click();

    QVERIFY(control<TextBox>(screen, "Text5")->isVisible() && control<TextBox>(screen, "Text6")->isVisible());
    // Going back to three descenders shows the boxes again with 0 in them; hiding them has cleared
    // their counts.
    QCOMPARE(control<TextBox>(screen, "Text5")->text(), QStringLiteral("0"));
    QCOMPARE(control<TextBox>(screen, "Text6")->text(), QStringLiteral("0"));
    QCOMPARE(twipsGeometry(control<TextBox>(screen, "Text17")).top(), 5520.0);
    QVERIFY(control<QLabel>(screen, "Label17")->isVisible());
    QVERIFY(control<QLabel>(screen, "Label8")->isHidden());
    QCOMPARE(twipsGeometry(control<QGroupBox>(screen, "Frame4")).height(), frameHeight);
}

void TestForm1::zoneOptions_data()
{
    QTest::addColumn<int>("ascenders");
    QTest::addColumn<int>("descenders");
    QTest::addColumn<double>("frameTop");
    QTest::addColumn<double>("frameHeight");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("zeroed");

    // Splits a list at its spaces. Empty parts are dropped, so doubled spaces do no harm.
    const auto names = [](const char *list) {
        return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    };
    // One zone is 360 twips. Each extra ascender raises the top by that much and each extra
    // descender lowers the bottom: one and one ends at 3120 + 2050 = 5170, two and one also at
    // 2760 + 2410 = 5170, and three and three at 2400 + 3490 = 5890, two rows lower.
    QTest::newRow("one and one") << 1 << 1 << 3120.0 << 2050.0 << names("Text2 Text3 Text4 Text17")
                                 << names("Text16 Text1 Text5 Text6");
    QTest::newRow("two and one") << 2 << 1 << 2760.0 << 2410.0 << names("Text1 Text2 Text3 Text4 Text17")
                                 << names("Text16 Text5 Text6");
    QTest::newRow("three and three") << 3 << 3 << 2400.0 << 3490.0
                                     << names("Text16 Text1 Text2 Text3 Text4 Text5 Text6 Text17")
                                     << QStringList();
    QTest::newRow("one and two") << 1 << 2 << 3120.0 << 2410.0 << names("Text2 Text3 Text4 Text5 Text17")
                                 << names("Text16 Text1 Text6");
}

void TestForm1::zoneOptions()
{
    QFETCH(int, ascenders);
    QFETCH(int, descenders);
    QFETCH(double, frameTop);
    QFETCH(double, frameHeight);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, zeroed);
    Fixture f;
    form1 &screen = f.screen();
    // Before any click the frame has its design place.
    QCOMPARE(twipsGeometry(control<QGroupBox>(screen, "Frame4")).top(), 2760.0);
    QCOMPARE(twipsGeometry(control<QGroupBox>(screen, "Frame4")).height(), 3135.0);

    // Ordered by the number of zones the button stands for, so a count of 1 to 3 less one is the
    // index. The numbers in the button names do not follow that order.
    const QList<QRadioButton *> ascenderOptions{control<QRadioButton>(screen, "Option8"),
                                                control<QRadioButton>(screen, "Option4"),
                                                control<QRadioButton>(screen, "Option3")};
    const QList<QRadioButton *> descenderOptions{control<QRadioButton>(screen, "Option5"),
                                                 control<QRadioButton>(screen, "Option6"),
                                                 control<QRadioButton>(screen, "Option7")};
    ascenderOptions[ascenders - 1]->click();
    descenderOptions[descenders - 1]->click();

    // Twips fall on whole pixels.
    QVERIFY(std::abs(twipsGeometry(control<QGroupBox>(screen, "Frame4")).top() - frameTop) <=
            kTwipsPerPixel / 2);
    QVERIFY(std::abs(twipsGeometry(control<QGroupBox>(screen, "Frame4")).height() - frameHeight) <=
            kTwipsPerPixel / 2);
    // The anchors in the pattern matter: without the closing one, Text1 would also match Text14
    // and Text19, which are no nib count boxes.
    for (QLineEdit *box :
         screen.findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^Text(1|2|3|4|5|6|16|17)$")))) {
        // isVisible is true only while the window itself is shown, so this relies on screen()
        // having shown it.
        QVERIFY2(box->isVisible() == visible.contains(box->objectName()), qPrintable(box->objectName()));
        // In each row the zeroed boxes are exactly the hidden ones; the text of a visible box is
        // left unchecked.
        if (zeroed.contains(box->objectName()))
            QCOMPARE(box->text(), QStringLiteral("0"));
    }
    // The frame still holds exactly the visible boxes.
    const QRectF frame = twipsGeometry(control<QGroupBox>(screen, "Frame4"));
    for (const QString &name : visible) {
        const QRectF box = twipsGeometry(screen.findChild<QLineEdit *>(name));
        QVERIFY2(frame.top() < box.top() && box.bottom() < frame.bottom(), qPrintable(name));
    }
}

// The angle changes the drawing only; a nib count changes the drawing and the page layout.
void TestForm1::angleRedrawsWithoutLayout()
{
    Fixture f;
    form1 &screen = f.screen();
    // Lays the page out once by hand, to have a known count to start from.
    f.program.UpdateLayout();
    QCOMPARE(f.program.model.LineSetsFit, qint16(5));
    // Sets the page height without a new layout, so the stored count of 5 is now out of date. If
    // the angle change laid the page out again, the taller page would give a larger count and the
    // check would fail.
    control<TextBox>(f.program.layoutScreen(), "Text3")->setText(QStringLiteral("16"));
    QImage before = screen.picture().image().copy();

    typeAndLeave(control<TextBox>(screen, "Text9"), QStringLiteral("60"), control<TextBox>(screen, "Text3"));
    QVERIFY(screen.picture().image() != before);
    QCOMPARE(f.program.model.LineSetsFit, qint16(5));

    before = screen.picture().image().copy();
    // This commit does lay the page out and so picks up the height of 16: 15.45 / 2.05 is about
    // 7.5, which gives 7 whole line sets.
    typeAndLeave(control<TextBox>(screen, "Text2"), QStringLiteral("5"), control<TextBox>(screen, "Text3"));
    QVERIFY(screen.picture().image() != before);
    // (16 - 0.1 - 0.5 - 0.25 + 0.3) / (20.5 * 0.1)
    QCOMPARE(f.program.model.LineSetsFit, qint16(7));
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(7));
    QVERIFY(f.messages.messages().isEmpty());
}

// A click on a button takes the focus, which commits the box being edited before the button acts.
void TestForm1::buttonClickCommitsTheBoxFirst()
{
    Fixture f;
    form1 &screen = f.screen();
    // The focus is set and the keys are sent by hand, because typeAndLeave would also leave the
    // box and commit it before the click.
    control<TextBox>(screen, "Text3")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(screen, "Text3")->selectAll();
    QTest::keyClicks(control<TextBox>(screen, "Text3"), QStringLiteral("x"));

    // Qt emits clicked when the mouse button is released, so a focus change made by the press
    // comes before the button's action.
    QTest::mouseClick(control<QToolButton>(screen, "Command1"), Qt::LeftButton);

    QCOMPARE(texts(f.messages.messages()), QStringList{QStringLiteral("This is not recognised as a number")});
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), QStringLiteral("0"));
}

namespace {

// Moves the focus on while its message is up, as a message box taking and giving back the focus may.
class FocusMovingSink : public RecordingMessageSink
{
public:
    void show(const Message &message) override
    {
        // Recorded before the focus moves, so this message comes first in the list if the move
        // sets off another one.
        RecordingMessageSink::show(message);
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    }
    // Not owned. While it is null the sink just records.
    QWidget *next = nullptr;
};

// Real message boxes, each closed as soon as it shows.
class ClosingMessageBoxSink : public MessageSink
{
public:
    void show(const Message &message) override
    {
        // Counted before the box opens, so a message raised while another is still up is counted
        // too.
        ++shown;
        // Started before the box is shown, so that it can fire from the event loop while the box
        // is up. If no modal window is open by then, nothing is closed.
        QTimer::singleShot(50, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        boxes.show(message);
    }
    MessageBoxSink boxes;
    int shown = 0;
};

} // namespace

void TestForm1::messageTakingTheFocusStartsNoSecondCommit()
{
    // Declared before the fixture, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the sink outlives the fixture.
    FocusMovingSink sink;
    Fixture f(&sink);
    form1 &screen = f.screen();
    // Serves as a marker. A commit of Text3 would refuse the letter, show a second message and put
    // 0 in the box, so a surviving y proves that none took place.
    control<TextBox>(screen, "Text3")->setText(QStringLiteral("y"));
    // Can be set only now, since the box belongs to the screen. From here on, a message sends the
    // focus from Text3 to Text4 while the commit of Text2 is still running.
    sink.next = control<TextBox>(screen, "Text4");

    typeAndLeave(control<TextBox>(screen, "Text2"), QStringLiteral("x"), control<TextBox>(screen, "Text3"));

    // Text3 lost the focus while Text2's message was up: no commit of its own.
    QCOMPARE(sink.messages().size(), 1);
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), QStringLiteral("0"));
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), QStringLiteral("y"));
}

void TestForm1::realMessageBoxStartsNoSecondCommit()
{
    ClosingMessageBoxSink sink;
    Fixture f(&sink);
    form1 &screen = f.screen();
    control<TextBox>(screen, "Text3")->setText(QStringLiteral("y"));

    // Here the focus is disturbed by a real modal window opening and closing, not by a call to
    // setFocus.
    typeAndLeave(control<TextBox>(screen, "Text2"), QStringLiteral("x"), control<TextBox>(screen, "Text3"));

    QCOMPARE(sink.shown, 1);
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), QStringLiteral("0"));
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), QStringLiteral("y"));
}

void TestForm1::windowLosingActivationIsNoCommit()
{
    Fixture f;
    form1 &screen = f.screen();
    control<TextBox>(screen, "Text2")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(screen, "Text2")->selectAll();
    QTest::keyClicks(control<TextBox>(screen, "Text2"), QStringLiteral("x"));

    QWidget other;
    other.show();
    other.activateWindow();
    // Waits until the other window is active, so the focus loss in the line-set screen has been
    // handled before the checks.
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QVERIFY(f.messages.messages().isEmpty());
    // The uncommitted letter is still there; a commit would have replaced it with 0.
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), QStringLiteral("x"));
}

void TestForm1::continueTwiceKeepsFields_data()
{
    QTest::addColumn<QString>("back");
    // Two buttons lead back to the splash screen, and the fields must survive either way.
    QTest::newRow("Back") << u"Command9"_s;
    QTest::newRow("Change Colours") << u"Command4"_s;
}

void TestForm1::continueTwiceKeepsFields()
{
    QFETCH(QString, back);
    Fixture f;
    frmSplash &splash = f.program.splash();
    // The first value is the background and the second the text. Red sits in the low byte and blue
    // in the high one, so 0x0000FF is red and 0xFF0000, used further down, is blue.
    f.program.setScreenColours({0x0000FF, 0x008000}); // red on green
    splash.show();

    // Goes through the splash screen's own button instead of the fixture's screen(), since the
    // change of screens is part of what is tested.
    QTest::mouseClick(control<QToolButton>(splash, "Command1"), Qt::LeftButton);
    form1 &screen = f.program.lineSetScreen();
    QVERIFY(screen.isVisible());
    QVERIFY(splash.isHidden());
    QCOMPARE(screen.palette().color(QPalette::Window), QColor(Qt::red));
    // The drawing takes both screen colours: background at the corner, text in the first ladder square.
    QCOMPARE(screen.picture().image().pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(screen.picture().image().pixelColor(pixels(260), pixels(2740)), QColor(0, 128, 0));

    // One typed field and one option button are changed, so that both kinds of state are checked
    // after the return.
    control<TextBox>(screen, "Text2")->setText(QStringLiteral("4"));
    control<QRadioButton>(screen, "Option8")->click();
    QTest::mouseClick(back == QStringLiteral("Command9") ? control<QToolButton>(screen, "Command9")
                                                         : control<QToolButton>(screen, "Command4"),
                      Qt::LeftButton);
    QVERIFY(screen.isHidden());
    QVERIFY(splash.isVisible());

    // The colours change while the line-set screen is hidden, so the next Continue must bring the
    // new background into the drawing without resetting the fields.
    f.program.setScreenColours({0xFF0000, 0x008000}); // blue
    QTest::mouseClick(control<QToolButton>(splash, "Command1"), Qt::LeftButton);
    QCOMPARE(&f.program.lineSetScreen(), &screen);
    QVERIFY(screen.isVisible());
    QVERIFY(splash.isHidden());
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), QStringLiteral("4"));
    QVERIFY(control<QRadioButton>(screen, "Option8")->isChecked());
    QCOMPARE(screen.picture().image().pixelColor(2, 2), QColor(Qt::blue));
}

void TestForm1::exitEndsAtOnce()
{
    Fixture f;
    form1 &screen = f.screen();
    QTest::mouseClick(control<QToolButton>(screen, "Command6"), Qt::LeftButton);
    // Exactly one exit with code 0. The fixture collects the codes in a list, so the test can look
    // at them after the click.
    QCOMPARE(f.exitCodes, QList<int>{0});
}

// Forward shows the layout screen in the screen colours, laid out for the line set as it stands; back
// shows the line-set screen as it was left, without drawing it again.
void TestForm1::forwardAndBack_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Command7") << 7;
    QTest::newRow("Command8") << 8;
}

void TestForm1::forwardAndBack()
{
    QFETCH(int, button);
    Fixture f;
    form1 &screen = f.screen();
    // Red and green bytes both full make yellow; the text colour stays at its design value.
    f.program.setScreenColours({0x00FFFF, kDesignTextColour}); // yellow
    // Leaving the box commits 16.5 before the click, so the layout below must count with it.
    typeAndLeave(control<TextBox>(screen, "Text3"), QStringLiteral("16.5"),
                 control<TextBox>(screen, "Text2"));
    QTest::mouseClick(button == 7 ? control<QToolButton>(screen, "Command7")
                                  : control<QToolButton>(screen, "Command8"),
                      Qt::LeftButton);

    Form2 &layout = f.program.layoutScreen();
    QVERIFY(layout.isVisible());
    QVERIFY(screen.isHidden());
    QCOMPARE(layout.palette().color(QPalette::Window), QColor(Qt::yellow));
    // 28.5 nib widths of 0.1 inch: floor((11 - 0.1 - 0.5 - 0.25 + 0.3) / 2.85) = 3.
    QCOMPARE(f.program.model.LineSetsFit, qint16(3));
    QVERIFY(control<QLabel>(layout, "Label11")->text().contains(QStringLiteral("there can be 3 line sets")));

    // The drawing to be found again on return, copied before anything else changes.
    const QImage drawn = screen.picture().image().copy();
    // Changes the text without a commit. A redraw on return that read the boxes would now come out
    // different, so an equal image shows that none was made.
    control<TextBox>(screen, "Text3")->setText(QStringLiteral("2"));
    QTest::mouseClick(control<QToolButton>(layout, "Command10"), Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QVERIFY(layout.isHidden());
    QCOMPARE(screen.picture().image(), drawn);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "test_form1.moc"
