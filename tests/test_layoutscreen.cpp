// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/screencolours.h"
#include "model/localenumbers.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "render/colours.h"
#include "render/imagesurface.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace nibruler;

// The data tables store each column by its meta type, and untouchedBoxKeepsItsValue_data() has a
// LayoutField column, so the type must be known to Qt's meta type system.
Q_DECLARE_METATYPE(LayoutField)

namespace {

// The inherited constructors let a test pass a map of stored preferences, key to text, which are
// in place before the program starts. Without a map the program starts on its defaults.
struct Fixture : ProgramFixture
{
    using ProgramFixture::ProgramFixture;
    // Tests that type, click or move the focus take the screen from here, through shown(). A test
    // about the state before that calls program.layoutScreen() itself.
    Form2 &screen() { return shown(program.layoutScreen()); }
};

// Clicks an option on its round button, which is where a click takes whatever the caption's length.
void clickOption(QRadioButton *option)
{
    // A click without a position lands in the widget's centre. A radio button reacts just to its
    // indicator and caption, so on a wide button with a short caption the centre would miss.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

// Each test builds its own program, so no value, message or preference passes from one test to the
// next. Boxes, options and buttons are looked up by object name, and messages are compared by
// number. The usual course is to type into a box, move the focus to another so that the first
// commits, and then compare the box's text, the model and the messages.
class LayoutScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    // Runs before every test and every data row. The tests type and compare numbers with a decimal
    // point, which a default locale with a decimal comma would upset.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must change together.
    void creation_data();
    void creation();
    void commitOnFocusLoss();
    void topMarginKeepsItsDecimals_data();
    void topMarginKeepsItsDecimals();
    void messageBoxFocusIsNoSecondCommit();
    void deadSpacePreferences_data();
    void deadSpacePreferences();
    void refusedValueIsNotKept_data();
    void refusedValueIsNotKept();
    void untouchedBoxKeepsItsValue_data();
    void untouchedBoxKeepsItsValue();
    void clickCommitsTheBoxFirst_data();
    void clickCommitsTheBoxFirst();
    void unitSwitchKeepsBoxesInStep();
    void yesAndNo();
    void questionFrameAsTheLineSetScreenLoads();
    void lineSetCountQuestion_data();
    void lineSetCountQuestion();
    void oversizedPageShowsMessageOncePerRun();
    void lineColour();
    void lineColourDialog_data();
    void lineColourDialog();
    void writtenPdfIsToldOnTheScreen();
    void waysOut();
    void screenshot();
};

// A stored dead space is taken as it is when usable, and otherwise the default of 0.25 inch
// applies. 3e38 still fits a float, but times 25.4 it would pass the largest float, about 3.4e38.
// The accepted column holds the full value, the shown column its text at two decimals: 0.257 stays
// 0.257 in the model and reads "0.26".
void LayoutScreenTest::creation_data()
{
    // "-" means that the key is not stored at all, which is not the same as a stored text that
    // cannot be read.
    QTest::addColumn<QString>("topdeadp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("accepted");
    QTest::addColumn<float>("topMargin"); // as the screen starts
    QTest::newRow("first start") << "-"
                                 << "0.25" << 0.25f << 0.5f;
    QTest::newRow("stored 0.3") << "0.3"
                                << "0.3" << 0.3f << 0.5f;
    QTest::newRow("stored 0.257 shows 0.26") << "0.257"
                                             << "0.26" << 0.257f << 0.5f;
    QTest::newRow("not a number") << "wide"
                                  << "0.25" << 0.25f << 0.5f;
    // A unit switch would make the next two infinite or negative lengths on the screen.
    QTest::newRow("3e38") << "3e38"
                          << "0.25" << 0.25f << 0.5f;
    QTest::newRow("negative") << "-0.5"
                              << "0.25" << 0.25f << 0.5f;
    // Very small but positive, so it is accepted, although two decimals leave just "0" to show.
    QTest::newRow("tiny, stored from millimetres") << "0.000003937"
                                                   << "0" << 0.000003937f << 0.5f;
    // The margin starts at the dead space, so that the boxes show what the sheet and Save take.
    QTest::newRow("stored 0.757, above the top margin") << "0.757"
                                                        << "0.76" << 0.757f << 0.757f;
}

void LayoutScreenTest::creation()
{
    QFETCH(QString, topdeadp);
    QFETCH(QString, shown);
    QFETCH(float, accepted);
    QFETCH(float, topMargin);
    QMap<QString, QString> stored{{"leftdeadl", "0.4"}};
    if (topdeadp != "-")
        stored.insert("topdeadp", topdeadp);
    Fixture f(stored);
    // Taken without screen(), since this test is about the values and states the screen is created
    // with.
    Form2 &screen = f.program.layoutScreen();
    QCOMPARE(screen.size(), QSize(640, 480));
    QCOMPARE(control<TextBox>(screen, "Text21")->text(), shown);
    // QCOMPARE compares floats to about one part in 100000, which is close enough to tell 0.257
    // from the rounded 0.26.
    QCOMPARE(f.program.model.PrevTopDeadSpacePortrait, accepted);
    QCOMPARE(f.program.model.PrevTopMargin, topMargin);
    // When the dead space has pushed the margin up, both boxes hold the same value and so show the
    // same text, as 0.757 gives "0.76" twice.
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), topMargin == 0.5f ? "0.5" : shown);
    QCOMPARE(control<TextBox>(screen, "Text13")->text(), "0.5");
    // Another key's bad value does not spoil this one.
    QCOMPARE(control<TextBox>(screen, "Text6")->text(), "0.4");
    QCOMPARE(f.program.model.PrevLeftDeadSpaceLandscape, 0.4f);
    QCOMPARE(control<TextBox>(screen, "Text7")->text(), "0.1");
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), "11");
    QCOMPARE(f.program.model.PrevPageWidth, 8.5f);
    // The starting choices are portrait, inches and "No" to fewer line sets. Other tests rely on
    // them when they click just the opposite option.
    QVERIFY(control<QRadioButton>(screen, "Option3")->isChecked() &&
            control<QRadioButton>(screen, "Option1")->isChecked() &&
            control<QRadioButton>(screen, "Option9")->isChecked());
    // The paper's height and width start locked. A test that types into them has to enable them
    // first.
    QVERIFY(!control<TextBox>(screen, "Text3")->isEnabled() &&
            !control<TextBox>(screen, "Text4")->isEnabled());
    // Just the dead space boxes of the current orientation take input, so the landscape ones are
    // locked here.
    QVERIFY(!control<TextBox>(screen, "Text6")->isEnabled() &&
            !control<TextBox>(screen, "Text8")->isEnabled() &&
            control<TextBox>(screen, "Text21")->isEnabled());
    // isHidden() speaks of the box itself. isVisible() also depends on the parents, so it would be
    // false for every box of a screen not shown yet.
    QVERIFY(control<TextBox>(screen, "Text15")->isHidden());
    // Sizes are compared in fifteenths of a pixel here and below: 2535 / 15 is a frame 169 pixels
    // high.
    QCOMPARE(control<QGroupBox>(screen, "frame5")->height() * 15, 2535);
    QVERIFY(!control<QLabel>(screen, "Label5")->text().isEmpty());
    QVERIFY(f.messages.messages().isEmpty());
}

// A box commits when the focus leaves it for another box. The commit reads the text, accepts or
// refuses it, rewrites the box and updates the layout.
void LayoutScreenTest::commitOnFocusLoss()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    // One set takes 18.5 x 0.1 = 1.85 inch. Five take 9.25, while six would take 11.1, more than
    // the whole 11 inch page.
    QCOMPARE(f.program.model.LineSetsFit, qint16(5)); // 18.5 nib widths of 0.1 inch on letter paper

    // The top margin's text is cut, not rounded, so 0.555 reads "0.55" and not "0.56".
    typeAndLeave(control<TextBox>(screen, "Text12"), "0.555", control<TextBox>(screen, "Text13"));
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), "0.55");
    // A left margin of 9 inches lies beyond the 8.5 inch page, so message 10 appears and the last
    // accepted value returns.
    typeAndLeave(control<TextBox>(screen, "Text13"), "9", control<TextBox>(screen, "Text18"));
    QCOMPARE(f.numbers(), QList<int>{10});
    QCOMPARE(control<TextBox>(screen, "Text13")->text(), "0.5");

    // A bigger nib: fewer line sets, and the question says so.
    typeAndLeave(control<TextBox>(screen, "Text7"), "0.12345", control<TextBox>(screen, "Text18"));
    // The nib width shows three decimals where the margins show two. At 18.5 x 0.12345, about 2.28
    // inch a set, four sets take 9.14 inch and five would need 11.42.
    QCOMPARE(control<TextBox>(screen, "Text7")->text(), "0.123");
    QCOMPARE(f.program.model.LineSetsFit, qint16(4));
    QVERIFY(control<QLabel>(screen, "Label11")->text().contains("there can be 4 line sets"));

    // A window losing activation is no commit.
    control<TextBox>(screen, "Text2")->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(control<TextBox>(screen, "Text2"), "x");
    // The event is sent by hand, as a real change of the active window depends on the window
    // system. The reason it carries is what tells it from a move to another box.
    QFocusEvent deactivate(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(control<TextBox>(screen, "Text2"), &deactivate);
    // "0.5x" is no number, so a commit would have replaced it and shown a message. The one message
    // counted below is the one from the left margin above.
    QCOMPARE(control<TextBox>(screen, "Text2")->text(), "0.5x");
    QCOMPARE(f.messages.messages().size(), 1);
}

// The message of one commit must not start another when it takes the focus.
// The top margin is cut to two decimals of what was typed, never below it; what the box shows is laid
// out and printed.
void LayoutScreenTest::topMarginKeepsItsDecimals_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<QString>("deadSpace"); // typed into Text21 first; empty: left as it is
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<float>("sheet"); // the margin the sheet is laid out with
    QTest::newRow("0.7") << false << ""
                         << "0.7"
                         << "0.7" << QList<int>{} << 0.7f;
    QTest::newRow("0.9") << false << ""
                         << "0.9"
                         << "0.9" << QList<int>{} << 0.9f;
    // Just the text is cut. The layout is expected to use 0.666 as typed.
    QTest::newRow("0.666 cut") << false << ""
                               << "0.666"
                               << "0.66" << QList<int>{} << 0.666f;
    // The same trap in millimetres: the float nearest 12.7 lies just below it and would be cut to
    // "12.69".
    QTest::newRow("12.7 mm") << true << ""
                             << "12.7"
                             << "12.7" << QList<int>{} << 12.7f;
    // 0.1 is raised to the dead space with message 11. The float for 0.35 also lies just below
    // 0.35, so a cut text of "0.34" would put the margin back under the dead space.
    QTest::newRow("below a dead space of 0.35") << false << "0.35"
                                                << "0.1"
                                                << "0.35" << QList<int>{11} << 0.35f;
}

void LayoutScreenTest::topMarginKeepsItsDecimals()
{
    QFETCH(bool, millimetre);
    QFETCH(QString, deadSpace);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    Form2 &screen = f.screen();
    if (millimetre)
        control<QRadioButton>(screen, "Option2")->click();
    // The dead space goes in first because the margin is compared with it on commit. 0.35 is below
    // the starting margin of 0.5, so this step brings no message of its own.
    if (!deadSpace.isEmpty())
        typeAndLeave(control<TextBox>(screen, "Text21"), deadSpace, control<TextBox>(screen, "Text13"));
    typeAndLeave(control<TextBox>(screen, "Text12"), typed, control<TextBox>(screen, "Text13"));
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), shown);
    // Leaving the box again changes nothing and says nothing more.
    control<TextBox>(screen, "Text12")->setFocus(Qt::MouseFocusReason);
    // This second leave commits a box nobody typed into. Were its text read again, "0.66" would
    // replace the 0.666 held in the model.
    control<TextBox>(screen, "Text18")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), shown);
    // QTEST compares with the current row's column of that name, so the expected value needs no
    // QFETCH.
    QTEST(f.numbers(), "messages");
    QTEST(f.program.model.TopMargin, "sheet");
}

// Showing a message moves the focus, and a focus loss is what starts a commit. The sink below
// forces that loop: it moves the focus into the box being committed and out again while the first
// commit is still waiting for show() to return.
void LayoutScreenTest::messageBoxFocusIsNoSecondCommit()
{
    struct Refocusing : MessageSink
    {
        // Both pointers stay null until the screen exists. show() uses them without a check, so no
        // message may arrive before they are set.
        QLineEdit *steal = nullptr;
        QWidget *elsewhere = nullptr;
        int shown = 0;
        void show(const Message &) override
        {
            // Counted before the focus moves, so that a nested call would be counted too and make
            // the total 2.
            ++shown;
            // As a modal box would: the focus leaves the box that is being committed again.
            steal->setFocus(Qt::MouseFocusReason);
            elsewhere->setFocus(Qt::MouseFocusReason);
        }
    } sink;
    QTemporaryDir folder;
    // The settings go to a file in a temporary folder. Folder, preferences and dialogs are
    // declared before the program, so they are destroyed after it.
    SettingsPreferences preferences(folder.filePath("p.ini"));
    ScriptedDialogs dialogs;
    Program other(sink, preferences, &dialogs);
    Form2 &form = other.layoutScreen();
    form.show();
    // Focus events reach a widget in an active window, so the window has to be up before the first
    // box is left.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    sink.steal = control<TextBox>(form, "Text2");
    sink.elsewhere = control<TextBox>(form, "Text18");
    // "abc" cannot be read as a number, so the commit shows its message and goes back to 0.5.
    typeAndLeave(control<TextBox>(form, "Text2"), "abc", control<TextBox>(form, "Text18"));
    QCOMPARE(sink.shown, 1);
    QCOMPARE(control<TextBox>(form, "Text2")->text(), "0.5");
}

// Dead spaces are stored in inches whichever unit the screen uses: 5 mm is stored as 5 / 25.4,
// about 0.19685. A dead space above the margin is lowered to it first, so 0.75 against the margin
// of 0.5 stores 0.5.
void LayoutScreenTest::deadSpacePreferences_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("storedInches");
    // The margin the box then shows is the dead space stored.
    QTest::newRow("inch, above the margin") << false << "0.75"
                                            << "0.5" << 0.5;
    // The expected number goes through a float, as the model's values do.
    QTest::newRow("inch") << false << "0.2"
                          << "0.2" << double(0.2f);
    QTest::newRow("millimetre") << true << "5"
                                << "5" << 5 / 25.4;
}

void LayoutScreenTest::deadSpacePreferences()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, storedInches);
    Fixture f;
    Form2 &screen = f.screen();
    if (millimetres)
        control<QRadioButton>(screen, "Option2")->setChecked(true);
    typeAndLeave(control<TextBox>(screen, "Text21"), typed, control<TextBox>(screen, "Text18"));
    QCOMPARE(control<TextBox>(screen, "Text21")->text(), shown);
    const std::optional<QString> stored = f.preferences.read("topdeadp");
    // A key that was never written ends the test here, before the empty optional is read.
    QVERIFY(stored);
    // The stored text comes from a float, so a millionth of an inch of difference is allowed. The
    // text itself is printed on failure.
    QVERIFY2(std::fabs(stored->toDouble() - storedInches) < 1e-6, qPrintable(*stored));
}

// The box being committed is the one that gives way. A margin typed too small rises to the dead
// space, and a dead space typed too large drops to the margin. When the orientation changes
// nothing was typed, and the margin rises to the new orientation's dead space. Top comparisons
// give message 11, left ones message 5.
void LayoutScreenTest::refusedValueIsNotKept_data()
{
    QTest::addColumn<QString>("storedKey"); // a dead space stored before the start, in inches
    QTest::addColumn<QString>("storedValue");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: the orientation change alone
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("preference"); // the key the commit stores, if any

    QTest::newRow("top margin below the dead space") << ""
                                                     << "" << false << "Text12"
                                                     << "0.1" << 11 << "0.25"
                                                     << "";
    QTest::newRow("left margin below the dead space") << ""
                                                      << "" << false << "Text13"
                                                      << "0.1" << 5 << "0.25"
                                                      << "";
    // The lowered value is what gets stored: 0.75 is typed, but both the box and the key hold 0.5.
    QTest::newRow("portrait top dead space above the margin") << ""
                                                              << "" << false << "Text21"
                                                              << "0.75" << 11 << "0.5"
                                                              << "topdeadp";
    QTest::newRow("portrait left dead space above the margin") << ""
                                                               << "" << false << "Text22"
                                                               << "0.75" << 5 << "0.5"
                                                               << "leftdeadp";
    QTest::newRow("landscape top dead space above the margin") << ""
                                                               << "" << true << "Text8"
                                                               << "0.75" << 11 << "0.5"
                                                               << "topdeadl";
    QTest::newRow("landscape left dead space above the margin") << ""
                                                                << "" << true << "Text6"
                                                                << "0.75" << 5 << "0.5"
                                                                << "leftdeadl";
    // The stored 0.75 belongs to landscape, so it does not touch the margin of 0.5 until that
    // option is clicked. Margins have no stored key, hence the empty last column.
    QTest::newRow("Landscape pushes the left margin to its dead space") << "leftdeadl"
                                                                        << "0.75" << true << "Text13"
                                                                        << "" << 5 << "0.75"
                                                                        << "";
    QTest::newRow("Landscape pushes the top margin to its dead space") << "topdeadl"
                                                                       << "0.6" << true << "Text12"
                                                                       << "" << 11 << "0.6"
                                                                       << "";
}

// A value that a comparison refused is gone for good: the box's accepted value, the unit switch and the
// stored preference all hold what the box shows after the message.
void LayoutScreenTest::refusedValueIsNotKept()
{
    QFETCH(QString, storedKey);
    QFETCH(QString, storedValue);
    QFETCH(bool, landscape);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, message);
    QFETCH(QString, shown);
    QFETCH(QString, preference);
    // The map has to be complete before the fixture is built, since the stored dead spaces are
    // read at the program's start.
    QMap<QString, QString> stored;
    if (!storedKey.isEmpty())
        stored.insert(storedKey, storedValue);
    Fixture f(stored);
    Form2 &screen = f.screen();
    if (landscape)
        clickOption(control<QRadioButton>(screen, "Option4"));
    // The box's name comes from the data row, so the result is checked before use.
    TextBox *refused = screen.findChild<TextBox *>(box);
    QVERIFY(refused);
    if (!typed.isEmpty())
        typeAndLeave(refused, typed, control<TextBox>(screen, "Text18"));
    QCOMPARE(f.numbers(), QList<int>{message});
    QCOMPARE(refused->text(), shown);

    // The switch to millimetres and back converts the value held behind the text. Had the refused
    // 0.1 survived there, it would come back as 0.1, while the accepted 0.25 goes to 6.35 mm and
    // returns as 0.25.
    clickOption(control<QRadioButton>(screen, "Option2"));
    clickOption(control<QRadioButton>(screen, "Option1"));
    // Shows that the clicks reached the options. Without a real switch the comparison below would
    // prove nothing.
    QVERIFY(control<QRadioButton>(screen, "Option1")->isChecked());
    QCOMPARE(refused->text(), shown);
    QCOMPARE(f.messages.messages().size(), 1);
    // An empty key marks the rows where a margin gave way, and margins leave nothing for the next
    // start to read.
    if (preference.isEmpty())
        return;

    // The next start shows the stored dead space, which fits the margins as they are.
    const std::optional<QString> kept = f.preferences.read(preference);
    QVERIFY(kept);
    QCOMPARE(*kept, shown);
    // A second program that starts with just the key that was kept.
    Fixture next({{preference, *kept}});
    Form2 &again = next.screen();
    if (landscape)
        clickOption(control<QRadioButton>(again, "Option4"));
    // A dead space of 0.5 equals the margin of 0.5. Equal is allowed, so no message appears and
    // neither margin moves.
    QVERIFY(next.numbers().isEmpty());
    QCOMPARE(control<TextBox>(again, "Text12")->text(), "0.5");
    QCOMPARE(control<TextBox>(again, "Text13")->text(), "0.5");
}

// Each row types a value with more decimals than its box shows, so that the text and the accepted
// value differ. The unit switch writes its own number of decimals: 8.2677 reads "8.27" after
// typing and "8.3" after the switch.
void LayoutScreenTest::untouchedBoxKeepsItsValue_data()
{
    using F = LayoutField;
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("box");
    QTest::addColumn<LayoutField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // rounded or cut
    QTest::addColumn<float>("accepted");
    QTest::addColumn<QString>("switched");    // after a unit switch there and back, in the unit's decimals
    QTest::addColumn<QString>("preference");  // the dead space's key, which keeps the value typed
    QTest::addColumn<QString>("topMargin");   // typed before passing through, when not empty
    QTest::addColumn<QList<int>>("messages"); // on passing through

    QTest::newRow("paper width, inch") << false << false << "Text4" << F::PageWidth << "8.2677"
                                       << "8.27" << 8.2677f << "8.3"
                                       << ""
                                       << "" << QList<int>{};
    // In millimetres the switch writes paper sizes as whole numbers, so "297.46" becomes "297"
    // while 297.456 is still held.
    QTest::newRow("paper height, mm") << true << false << "Text3" << F::PageHeight << "297.456"
                                      << "297.46" << 297.456f << "297"
                                      << ""
                                      << "" << QList<int>{};
    // Typing cuts 0.555 to "0.55", but the unit switch rounds it to "0.56".
    QTest::newRow("top margin, cut") << false << false << "Text12" << F::TopMargin << "0.555"
                                     << "0.55" << 0.555f << "0.56"
                                     << ""
                                     << "" << QList<int>{};
    QTest::newRow("left margin, mm") << true << false << "Text13" << F::LeftMargin << "12.764"
                                     << "12.76" << 12.764f << "12.8"
                                     << ""
                                     << "" << QList<int>{};
    QTest::newRow("nib width") << false << false << "Text7" << F::NibWidth << "0.12345"
                               << "0.123" << 0.12345f << "0.123"
                               << ""
                               << "" << QList<int>{};
    QTest::newRow("line length, mm") << true << false << "Text18" << F::LineLength << "190.567"
                                     << "190.57" << 190.567f << "190.6"
                                     << ""
                                     << "" << QList<int>{};
    QTest::newRow("sloped lines spacing") << false << false << "Text2" << F::SlopeLineSpacing << "0.456"
                                          << "0.46" << 0.456f << "0.46"
                                          << ""
                                          << "" << QList<int>{};
    // This row and the next also check the stored preference, which must keep the typed digits and
    // not the rounded text.
    QTest::newRow("portrait top dead space")
        << false << false << "Text21" << F::TopDeadSpacePortrait << "0.257"
        << "0.26" << 0.257f << "0.26"
        << "topdeadp"
        << "" << QList<int>{};
    QTest::newRow("landscape left dead space")
        << false << true << "Text6" << F::LeftDeadSpaceLandscape << "0.333"
        << "0.33" << 0.333f << "0.33"
        << "leftdeadl"
        << "" << QList<int>{};
    // The comparisons a box makes when it is left still run.
    QTest::newRow("paper height under a deeper top margin")
        << false << false << "Text3" << F::PageHeight << "11.004"
        << "11" << 11.004f << "11"
        << ""
        << "12" << QList<int>{9};
}

// A box whose text is still what the program wrote, a rounding or a cut of its value, keeps that value
// when the user merely passes through it, as keyboard users do: the value a unit switch converts, Save
// writes and a dead space's preference stores.
void LayoutScreenTest::untouchedBoxKeepsItsValue()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, landscape);
    QFETCH(QString, box);
    QFETCH(LayoutField, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, accepted);
    QFETCH(QString, switched);
    QFETCH(QString, preference);
    QFETCH(QString, topMargin);
    QFETCH(QList<int>, messages);
    Fixture f;
    Form2 &screen = f.screen();
    if (millimetre)
        clickOption(control<QRadioButton>(screen, "Option2"));
    if (landscape)
        clickOption(control<QRadioButton>(screen, "Option4"));
    // As a printer chosen leaves them.
    for (const char *paper : {"Text3", "Text4"})
        control<TextBox>(screen, paper)->setEnabled(true);
    TextBox *passed = screen.findChild<TextBox *>(box);
    QVERIFY(passed);
    TextBox *copies = control<TextBox>(screen, "Text1");
    // The first leave is a real commit of typed text. The pass further down has to leave its
    // results as they are.
    typeAndLeave(passed, typed, copies);
    QCOMPARE(passed->text(), shown);
    QCOMPARE(lastAccepted(f.program.model, field), accepted);
    if (!topMargin.isEmpty())
        typeAndLeave(control<TextBox>(screen, "Text12"), topMargin, copies);
    // Drops what the typing above brought up, so that the numbers compared below come from the
    // pass alone.
    f.messages.takeMessages();

    // Tab into the box and out again, with no key typed in between.
    passed->setFocus(Qt::TabFocusReason);
    copies->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.numbers(), messages);
    QCOMPARE(passed->text(), shown);
    QCOMPARE(lastAccepted(f.program.model, field), accepted);
    if (!preference.isEmpty())
        QCOMPARE(f.preferences.read(preference), typed);

    // The unit switch converts the value itself, there and back.
    clickOption(control<QRadioButton>(screen, millimetre ? "Option1" : "Option2"));
    clickOption(control<QRadioButton>(screen, millimetre ? "Option2" : "Option1"));
    QCOMPARE(passed->text(), switched);
    // Converting there and back may cost a float's last digits, so a relative 1e-5 is allowed.
    // Reading the text instead would still fail: 297.46 for 297.456 is off by 0.004, where about
    // 0.003 is allowed.
    QVERIFY(qAbs(lastAccepted(f.program.model, field) - accepted) <= 1e-5f * accepted);
}

// The rows take one widget of each kind, as each kind handles a mouse click and the focus in its
// own way.
void LayoutScreenTest::clickCommitsTheBoxFirst_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("line colour") << "Picture1";
    QTest::newRow("ladder check box") << "Check1";
    QTest::newRow("landscape option") << "Option4";
    QTest::newRow("preview button") << "Command7";
    QTest::newRow("nib brand list") << "Combo1";
}

// A top margin of 0.1 below the dead space of 0.25, and a click elsewhere: the margin is refused before
// the click acts.
void LayoutScreenTest::clickCommitsTheBoxFirst()
{
    QFETCH(QString, clicked);
    Fixture f;
    Form2 &screen = f.screen();
    TextBox *topMargin = control<TextBox>(screen, "Text12");
    // Typed without typeAndLeave(), which would move the focus and commit the margin before the
    // click under test.
    topMargin->setFocus(Qt::MouseFocusReason);
    topMargin->selectAll();
    QTest::keyClicks(topMargin, "0.1");
    // The line colour row opens the colour dialog, and the prepared cancel answers it.
    f.dialogs.setNextCancel();
    QTest::mouseClick(control(screen, qPrintable(clicked)), Qt::LeftButton);
    QVERIFY(!f.messages.messages().isEmpty());
    // Just the first number is compared, since the click may bring messages of its own afterwards.
    // The check above makes sure there is a first one.
    QCOMPARE(f.numbers().constFirst(), 11);
    QCOMPARE(topMargin->text(), "0.25");
    QCOMPARE(f.program.model.TopMargin, 0.25f); // the layout after the click was made with it
}

// Switching converts every length and rewrites the boxes in the new unit's decimals. From inches,
// 0.75 becomes 19.05 and reads "19", 8.5 becomes 215.9 and reads "216", and 0.25 becomes 6.35,
// which as a float lies just under the half and reads "6.3".
void LayoutScreenTest::unitSwitchKeepsBoxesInStep()
{
    Fixture f;
    Form2 &screen = f.screen();
    typeAndLeave(control<TextBox>(screen, "Text12"), "0.75", control<TextBox>(screen, "Text18"));
    control<QRadioButton>(screen, "Option2")->setChecked(true);
    QCOMPARE(control<QLabel>(screen, "Label7")->text(), "mm");
    QCOMPARE(f.program.model.FitAllowance, 2.5f);
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), "19");
    QCOMPARE(control<TextBox>(screen, "Text4")->text(), "216");
    QCOMPARE(control<TextBox>(screen, "Text7")->text(), "2.54");
    QCOMPARE(control<TextBox>(screen, "Text21")->text(), "6.3");
    screen.UpdateLayout();
    // The count does not depend on the unit: a set is 18.5 x 2.54 = 46.99 mm, so five take about
    // 235 mm and six would pass the 279.4 mm page.
    QCOMPARE(f.program.model.LineSetsFit, qint16(5));
    control<QRadioButton>(screen, "Option1")->setChecked(true);
    QCOMPARE(control<TextBox>(screen, "Text12")->text(), "0.75");
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), "11");
    QCOMPARE(control<QLabel>(screen, "Label7")->text(), "inch");

    // A design file sets the unit without converting, once.
    f.program.model.SkipUnitConversion = 1;
    // Inches were chosen again above, so this is a real change. Checking an option that is already
    // checked would emit nothing, and the flag would stay set.
    control<QRadioButton>(screen, "Option2")->setChecked(true);
    QCOMPARE(control<TextBox>(screen, "Text3")->text(), "11");
    QCOMPARE(control<QLabel>(screen, "Label7")->text(), "mm");
    // The flag is used up by one switch, so the next one converts again.
    QCOMPARE(f.program.model.SkipUnitConversion, qint16(0));
}

// "Yes" opens the box for a smaller number of line sets and "No" closes it and goes back to as
// many as fit. A number above the fit gives message 4 and falls back to the fit. One that is not
// whole gives message 3 and falls back to the last number accepted.
void LayoutScreenTest::yesAndNo()
{
    Fixture f;
    Form2 &screen = f.screen();
    // The layout is made first, so that "Yes" has a count of 5 to offer.
    screen.UpdateLayout();
    control<QRadioButton>(screen, "Option10")->setChecked(true);
    // 3135 / 15 is 209 pixels, 40 more than with "No", which makes room for the box.
    QCOMPARE(control<QGroupBox>(screen, "frame5")->height() * 15, 3135);
    QVERIFY(control<TextBox>(screen, "Text15")->isVisible());
    QCOMPARE(control<TextBox>(screen, "Text15")->text(), "5");

    typeAndLeave(control<TextBox>(screen, "Text15"), "7", control<TextBox>(screen, "Text18"));
    QCOMPARE(f.numbers(), QList<int>{4});
    QCOMPARE(control<TextBox>(screen, "Text15")->text(), "5");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(5));

    typeAndLeave(control<TextBox>(screen, "Text15"), "2", control<TextBox>(screen, "Text18"));
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));

    // A count that is not whole goes back to the last one printed, once, and the layout goes on.
    typeAndLeave(control<TextBox>(screen, "Text15"), "2.5", control<TextBox>(screen, "Text18"));
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(f.numbers(), (QList<int>{4, 3}));
    QCOMPARE(control<TextBox>(screen, "Text15")->text(), "2");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));
    // A set now takes 18.5 x 0.3 = 5.55 inch, and two would need 11.1 on an 11 inch page. The
    // accepted 2 is therefore lowered to 1 by a change in another box.
    typeAndLeave(control<TextBox>(screen, "Text7"), "0.3", control<TextBox>(screen, "Text18"));
    QCOMPARE(f.numbers(), (QList<int>{4, 3, 4})); // 2 line sets of a 0.3 in nib do not fit, 1 does
    QCOMPARE(control<TextBox>(screen, "Text15")->text(), "1");
    QVERIFY(control<QLabel>(screen, "Label11")->text().contains("there can be 1 line sets"));
    QTest::mouseClick(control<QToolButton>(screen, "Command7"), Qt::LeftButton);
    // The preview lays out again with a number that fits by now, so the total stays at three.
    QCOMPARE(f.messages.messages().size(), 3);

    control<QRadioButton>(screen, "Option9")->setChecked(true);
    QCOMPARE(control<QGroupBox>(screen, "frame5")->height() * 15, 2535);
    QVERIFY(control<TextBox>(screen, "Text15")->isHidden());
    QCOMPARE(control<TextBox>(screen, "Text15")->text(), "1");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(1));
}

// The line-set screen's load sets the question frame's height, which holds until the first "Yes" or "No".
void LayoutScreenTest::questionFrameAsTheLineSetScreenLoads()
{
    // Goes through the program's own start and the splash screen's button, since creating the
    // layout screen alone gives the frame its "No" height.
    Fixture f;
    f.program.start();
    QTest::mouseClick(control<QToolButton>(f.program.splash(), "Command1"), Qt::LeftButton);
    Form2 &screen = f.program.layoutScreen();
    auto *frame = control<QGroupBox>(screen, "frame5");
    // 2775 / 15 is 185 pixels, between the 169 of "No" and the 209 of "Yes".
    QCOMPARE(frame->height() * 15, 2775);
    QTest::mouseClick(control<QToolButton>(f.program.lineSetScreen(), "Command7"), Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(frame->height() * 15, 2775);
    clickOption(control<QRadioButton>(screen, "Option10"));
    QCOMPARE(frame->height() * 15, 3135);
    clickOption(control<QRadioButton>(screen, "Option9"));
    // "No" gives 169 pixels and not the 185 from the load, which does not come back.
    QCOMPARE(frame->height() * 15, 2535);
}

// Two cases leave no usable count. With a top margin of 14 on an 11 inch page, -3 / 1.85 is about
// -1.6, which rounded down gives -2. A page of 100000 inches would hold some 54000 sets of 1.85,
// past the 32767 that a qint16 can hold, and counts as 0. In both the number to print follows the
// fit, even with 3 wanted.
void LayoutScreenTest::lineSetCountQuestion_data()
{
    QTest::addColumn<bool>("fewer"); // "Yes", with 3 wanted
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("toPrint");
    QTest::newRow("top margin beyond the page") << false << "Text12"
                                                << "14"
                                                << "no line set fits on the page" << -2 << -2;
    QTest::newRow("top margin beyond the page, 3 wanted") << true << "Text12"
                                                          << "14"
                                                          << "no line set fits on the page" << -2 << -2;
    QTest::newRow("paper for more than 32767")
        << false << "Text3"
        << "100000"
        << "more than 32767 line sets would fit on the page, so none is laid out" << 0 << 0;
    QTest::newRow("paper for more than 32767, 3 wanted")
        << true << "Text3"
        << "100000"
        << "more than 32767 line sets would fit on the page, so none is laid out" << 0 << 0;
}

void LayoutScreenTest::lineSetCountQuestion()
{
    QFETCH(bool, fewer);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(int, fit);
    QFETCH(int, toPrint);
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    // As the printer dialog leaves them.
    control<TextBox>(screen, "Text3")->setEnabled(true);
    control<TextBox>(screen, "Text4")->setEnabled(true);
    // The 3 is typed while five sets still fit, so it is accepted without a message before the
    // page or margin changes.
    if (fewer) {
        clickOption(control<QRadioButton>(screen, "Option10"));
        typeAndLeave(control<TextBox>(screen, "Text15"), "3", control<TextBox>(screen, "Text18"));
    }
    typeAndLeave(screen.findChild<TextBox *>(box), typed, control<TextBox>(screen, "Text18"));
    const QLabel *label = control<QLabel>(screen, "Label11");
    QVERIFY2(label->text().contains(question), qPrintable(label->text()));
    // The whole question shows above the options.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
    QCOMPARE(int(f.program.model.LineSetsFit), fit);
    QCOMPARE(int(f.program.model.LineSetsToPrint), toPrint);
    // No count to compare the wanted one with: the wanted count stands, without a message about it.
    QVERIFY(!f.numbers().contains(3) && !f.numbers().contains(4));
    if (fewer)
        QCOMPARE(control<TextBox>(screen, "Text15")->text(), "3");
}

void LayoutScreenTest::oversizedPageShowsMessageOncePerRun()
{
    Fixture f;
    Form2 &screen = f.screen();
    // setText() moves no focus and so commits nothing. UpdateLayout() picks the sizes up from the
    // boxes.
    control<TextBox>(screen, "Text3")->setText("24");
    control<TextBox>(screen, "Text4")->setText("18");
    screen.UpdateLayout();
    screen.UpdateLayout();
    // Two layouts in a row of the same oversized page give one message.
    QCOMPARE(f.numbers(), QList<int>{6});
    QCOMPARE(f.messages.messages().first().title, "Information");
    // The height is held in whole pixels: 3504.4 / 15 is about 233.6, so the box is 234 pixels
    // high, or 3510 in the compared unit.
    QCOMPARE(control<PictureBox>(screen, "Picture2")->height() * 15, qRound((50 + 3454.4) / 15) * 15);
    control<TextBox>(screen, "Text3")->setText("11");
    control<TextBox>(screen, "Text4")->setText("8.5");
    screen.UpdateLayout();
    // A page of normal size sets the count back to 0, which is why the next oversized one is
    // announced again. The height of 24 alone is enough for that.
    QCOMPARE(f.program.model.PreviewRescaleCount, qint16(0));
    control<TextBox>(screen, "Text3")->setText("24");
    screen.UpdateLayout();
    QCOMPARE(f.numbers(), (QList<int>{6, 6}));
}

void LayoutScreenTest::lineColour()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    // The point is pixel 8, 10 of the preview's own image, which lies inside the first line set's
    // block.
    const QPoint inBlock = QPoint(qRound(120 / 15.0), qRound(150 / 15.0));
    QCOMPARE(control<PictureBox>(screen, "Picture2")->surface().image().pixelColor(inBlock),
             QColor(Qt::black));

    f.dialogs.setNextCancel();
    QTest::mouseClick(control<Swatch>(screen, "Picture1"), Qt::LeftButton);
    QCOMPARE(control<Swatch>(screen, "Picture1")->backColor(), 0); // black before any pick
    f.dialogs.setNextColour(QColor(255, 0, 0));
    QTest::mouseClick(control<Swatch>(screen, "Picture1"), Qt::LeftButton);
    // A swatch's value holds red in its lowest byte, so pure red is 255.
    QCOMPARE(control<Swatch>(screen, "Picture1")->backColor(), 255);
    // The preview shows the new colour straight after the pick, with no UpdateLayout() call here.
    QCOMPARE(control<PictureBox>(screen, "Picture2")->surface().image().pixelColor(inBlock), QColor(Qt::red));
    f.dialogs.setNextCancel();
    QTest::mouseClick(control<Swatch>(screen, "Picture1"), Qt::LeftButton);
    QCOMPARE(control<Swatch>(screen, "Picture1")->backColor(), 255); // the colour last picked
    // Cancelled dialogs count as well: two cancels and one pick.
    QCOMPARE(f.dialogs.questions(), 3);
}

// Values have red in the lowest byte and blue in the highest, so 0xFF0000 is blue here and
// 0x0000FF is red.
void LayoutScreenTest::lineColourDialog_data()
{
    QTest::addColumn<QString>("from"); // "design": a blue design opened; "pick": red picked
    QTest::addColumn<qint32>("colour");
    QTest::newRow("black at the start") << "" << qint32(0);
    QTest::newRow("blue from a design") << "design" << qint32(0xFF0000);
    QTest::newRow("red picked") << "pick" << qint32(0x0000FF);
}

// After a PDF is written the printer's label says where for a while, with no box to click away, and then
// names the printer again.
void LayoutScreenTest::writtenPdfIsToldOnTheScreen()
{
    Fixture f;
    Form2 &screen = f.screen();
    f.program.printer().usePdf();
    // Read after the switch to PDF and before the writing, as this is the text the label has to
    // return to.
    const QString before = control<QLabel>(screen, "Label5")->text();
    const QString pdf = f.folder.filePath("sheet.pdf");
    f.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(screen, "Command2"), Qt::LeftButton);
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY(f.messages.messages().isEmpty());
    const QLabel *label = control<QLabel>(screen, "Label5");
    QVERIFY2(label->text().startsWith("Saved as "), qPrintable(label->text()));
    // The label has room for a short note, so the tool tip carries the full path in the platform's
    // own notation.
    QCOMPARE(label->toolTip(), QDir::toNativeSeparators(pdf));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());

    // The note goes once its time is up.
    auto *timer = screen.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // Restarting with no delay saves the real waiting time. The comparison below keeps the event
    // loop running until the timer has fired and the text is back.
    timer->start(0);
    QTRY_COMPARE(label->text(), before);
}

// The colour dialog starts from the lines' colour, and a cancel keeps it, wherever it came from.
void LayoutScreenTest::lineColourDialog()
{
    QFETCH(QString, from);
    QFETCH(qint32, colour);
    Fixture f;
    Form2 &screen = f.screen();
    auto *swatch = control<Swatch>(screen, "Picture1");
    if (from == "design") {
        // A design file holds the lines' colour as the swatch's value.
        const QString design = f.folder.filePath("blue.nbr");
        f.program.layoutScreen().setLineColour(colour);
        // The two calls report in opposite senses here: saving is expected to return false and
        // opening true.
        QVERIFY(!f.program.SaveSettingsFile(design));
        // Back to black before the file is opened, so that the blue compared later can come from
        // the file alone.
        f.program.layoutScreen().setLineColour(0);
        QVERIFY(f.program.OpenSettingsFile(design));
    } else if (from == "pick") {
        f.dialogs.setNextColour(colourFromValue(colour));
        QTest::mouseClick(swatch, Qt::LeftButton);
    }
    QCOMPARE(swatch->backColor(), colour);

    f.dialogs.setNextCancel();
    QTest::mouseClick(swatch, Qt::LeftButton);
    // The colour the dialog was opened with, recorded by the scripted dialogs even though the
    // answer is a cancel.
    QCOMPARE(f.dialogs.lastInitialColour, colourFromValue(colour));
    QCOMPARE(swatch->backColor(), colour);
    QVERIFY(f.messages.messages().isEmpty());
}

void LayoutScreenTest::waysOut()
{
    Fixture f;
    Form2 &screen = f.screen();
    form1 &lineSet = f.program.lineSetScreen();
    // Hidden first, so that its being visible afterwards is the button's doing.
    lineSet.hide();
    QTest::mouseClick(control<QToolButton>(screen, "Command10"), Qt::LeftButton);
    QVERIFY(lineSet.isVisible());
    QVERIFY(!screen.isVisible());
    // Each way out hides the screen, so it is shown again before the next button is clicked.
    screen.show();
    QTest::mouseClick(control<QToolButton>(screen, "Command8"), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    screen.show();
    QTest::mouseClick(control<QToolButton>(screen, "Command5"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(screen, "Command6"), Qt::LeftButton);
    // Both buttons ask for an exit with code 0. The fixture collects the codes, so the test goes
    // on after the first.
    QCOMPARE(f.exitCodes, (QList<int>{0, 0}));
    // The three printing buttons must still be usable after the screen has been left and shown
    // again.
    for (QToolButton *printing :
         {control<QToolButton>(screen, "Command1"), control<QToolButton>(screen, "Command2"),
          control<QToolButton>(screen, "Command9")})
        QVERIFY(printing->isEnabled());
}

// The screen as the user first sees it, saved for a look and read back: the screen colours, the areas'
// frames, and the preview's sheet with one block per line set in the line colour on it, its shadow
// beside it. Text is left out of the reading.
void LayoutScreenTest::screenshot()
{
    Fixture f;
    Form2 &screen = f.screen();
    SetLayoutScreenForeground(screen, kDesignTextColour);
    SetLayoutScreenBackground(screen, kDesignBackgroundColour);
    // With red in the lowest byte, 0x0000C0 is the colour (0xC0, 0, 0) looked for below. It is set
    // before UpdateLayout(), so that the preview is drawn with it.
    control<Swatch>(screen, "Picture1")->setBackColor(0x0000C0); // the lines in dark red
    screen.UpdateLayout();
    // NIBRULER_TEST_OUTPUT has to be defined by the build as a string literal, because it is
    // joined to the file name at compile time.
    const QString path = QStringLiteral(NIBRULER_TEST_OUTPUT "/layout-screen.png");
    QVERIFY(screen.grab().save(path));
    const QImage shot(path);
    // The image has the widget's size just when one logical pixel is one image pixel. The
    // coordinates used below depend on that as well.
    QCOMPARE(shot.size(), screen.size());

    const auto colourAt = [&shot](QPoint at) {
        return shot.pixelColor(at);
    };
    const QColor background(0, 255, 255), text(0, 0, 128), white(255, 255, 255), lines(0xC0, 0, 0);
    // A corner of the screen, and the middle of every area's frame's edges.
    QCOMPARE(colourAt(QPoint(2, 2)), background);
    // The five frames share one name and are told apart by index, from 1 to 5. The top and the
    // left edge of each are sampled at their middle.
    for (int i = 1; i <= 5; ++i) {
        const QRect frame = control<ShapeControl>(screen, "Shape", i)->geometry();
        for (QPoint edge :
             {QPoint(frame.center().x(), frame.top()), QPoint(frame.left(), frame.center().y())})
            QVERIFY2(colourAt(edge) == text, qPrintable(QString("Shape%1 at %2, %3 is %4")
                                                            .arg(i)
                                                            .arg(edge.x())
                                                            .arg(edge.y())
                                                            .arg(colourAt(edge).name())));
    }

    // Down the middle of the preview's sheet: white paper, then one run of the line colour per line
    // set, as many as the count question says.
    const QRect sheet = control<PictureBox>(screen, "Picture2")->geometry();
    // Large enough for the samples below to mean something. A preview that was never laid out
    // fails here.
    QVERIFY(sheet.height() > 50 && sheet.width() > 30);
    QCOMPARE(colourAt(QPoint(sheet.center().x(), sheet.top() + 1)), white);
    int blocks = 0;
    bool inBlock = false;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y) {
        const QColor pixel = colourAt(QPoint(sheet.center().x(), y));
        QVERIFY2(pixel == white || pixel == lines,
                 qPrintable(QString("the sheet is %1 at row %2").arg(pixel.name()).arg(y)));
        // A block is counted on its first row, where the colour turns from white to the line
        // colour. Rows of white, red, red, white, red count as two blocks.
        if (pixel == lines && !inBlock)
            ++blocks;
        inBlock = pixel == lines;
    }
    // With a single set, blocks run together into one would pass unnoticed, so more than one is
    // required.
    QVERIFY(f.program.model.LineSetsToPrint > 1);
    QCOMPARE(blocks, int(f.program.model.LineSetsToPrint));
    QVERIFY2(control<QLabel>(screen, "Label11")->text().contains(QString::number(blocks)),
             qPrintable(control<QLabel>(screen, "Label11")->text()));
    // The shadow's grey just below the sheet and just right of it.
    const QColor below = colourAt(QPoint(sheet.center().x(), sheet.bottom() + 3));
    const QColor right = colourAt(QPoint(sheet.right() + 3, sheet.center().y()));
    QVERIFY2(below != background && below.red() == below.green() && below.green() == below.blue(),
             qPrintable(below.name()));
    QVERIFY2(right != background && right.red() == right.green() && right.green() == right.blue(),
             qPrintable(right.name()));
}

// Makes a main() with a QApplication, which widgets need. The class is declared in a source file,
// so its generated moc code has to be included after it.
QTEST_MAIN(LayoutScreenTest)
#include "test_layoutscreen.moc"
