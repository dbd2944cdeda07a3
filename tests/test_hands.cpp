// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/nibcatalogue.h"
#include "combopicks.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace nibruler;
using combopicks::Hand;

// QTest keeps data columns in QVariants, so addColumn<Hand> and QFETCH(Hand, ...) need Hand to be
// a known metatype. The macro specialises a template of Qt's and must therefore stand outside any
// namespace.
Q_DECLARE_METATYPE(combopicks::Hand)

namespace {

// Seventeen spaces, the text handName() gives while no hand is picked. Captions are compared
// character by character, so the length counts: one space more or less fails the caption tests
// that name no hand.
const QString kNoHand = QString(17, u' ');

// One running program per test, with the line set screen already shown. The accessors return
// references to screens that the program holds, so a test can keep a reference while a screen is
// hidden and shown again.
struct Fixture : ProgramFixture
{
    Fixture() { lineSet().show(); }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    // Shows the screen on each call, so calling this after Load or Command2 would bring a hidden
    // screen back. Tests that check isHidden() work on the reference they kept.
    Form3 &hands()
    {
        Form3 &screen = program.handsScreen();
        screen.show();
        return screen;
    }
};

// Text typed through an input method: composed first, then committed in place of the composition.
void typeThroughInputMethod(QLineEdit *box, const QString &text)
{
    // The box needs the focus to be a plausible target of an input method, and it must start
    // empty: the check on the composition below expects no text at all.
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    // Puts the cursor after the first composed character; the length of 1 keeps it visible. The
    // composition is one UTF-16 unit, which for an emoji is just half of a surrogate pair. That
    // does no harm to the result, since the commit replaces it with the whole text.
    const QList<QInputMethodEvent::Attribute> cursor{{QInputMethodEvent::Cursor, 1, 1}};
    QInputMethodEvent composing(text.left(1), cursor);
    QCoreApplication::sendEvent(box, &composing);
    // A failing QVERIFY returns from this helper alone. The calling test is marked as failed but
    // runs on, so later failures in it may stem from here.
    QVERIFY(box->text().isEmpty()); // the composition is shown, not yet typed
    // The event carries no composition text, which ends the composition, and the commit string
    // then enters the box in one step, not key by key.
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QCoreApplication::sendEvent(box, &committed);
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Each test builds its own
// Fixture, so picks, typed text and recorded messages don't pass from one test or row to the next;
// the default locale is shared by the whole process.
class HandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    // Runs before each test and each data row. Expected texts such as "4.5" need a decimal point,
    // and adjustedSlopeIsLoaded leaves a German default locale behind, so it is set back here
    // before the next Fixture exists.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void handsScreenIsCentredAndNamesNoHand();
    void loadHand_data();
    void loadHand();
    void enterOnAnOptionLoadsIt_data();
    void enterOnAnOptionLoadsIt();
    void loadWithoutPick();
    void adjustedSlopeIsLoaded();
    void letterInHandBox();
    void abandonedHandStillNamed();
    void nibCatalogue_data();
    void nibCatalogue();
    void captionFollowsUnitAndTypedWidth();
    void brandPickLeavesNoSizePicked_data();
    void brandPickLeavesNoSizePicked();
    void typedNibTextCompletesOnlyAsSpelt_data();
    void typedNibTextCompletesOnlyAsSpelt();
    void brandButtonOpensHands();
    void textsInAnyScript_data();
    void textsInAnyScript();
};

void HandsTest::handsScreenIsCentredAndNamesNoHand()
{
    // The order of the checks matters: the screen must be absent first, because handName() creates
    // it and handsScreen() would hide whether reading the name had done so.
    Fixture f;
    QVERIFY(!f.program.hasHandsScreen());
    QCOMPARE(f.program.handName(), kNoHand); // reading the name sets the screen up
    QVERIFY(f.program.hasHandsScreen());
    Form3 &hands = f.program.handsScreen();
    QCOMPARE(hands.size(), QSize(640, 480));
    QCOMPARE(f.program.model.HandPickCount, qint16(0));
    QCOMPARE(control<QRadioButton>(hands, "Option1")->text(), "Foundational");
    QCOMPARE(control<QRadioButton>(hands, "Option12")->text(), "Copper Plate");
    // The layout screen's first caption names no hand: only the default width.
    QCOMPARE(control<TextBox>(f.layout(), "Text5")->text(), "Nibruler. NIB:width = 0.1 in.");
}

// The order of the boxes column is the order in which loadHand collects the line set's boxes.
// Index 3 is Text3, the x-height, which loadHand also compares with the model; move an entry and
// both places must follow.
void HandsTest::loadHand_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("boxes"); // form1 Text16, Text1 .. Text6, Text9
    QTest::addColumn<int>("ascenders");
    QTest::addColumn<int>("descenders");
    QTest::newRow("Foundational") << 1 << QStringList{"0", "1", "1.5", "4.5", "2.5", "0", "0", "90"} << 2
                                  << 1;
    QTest::newRow("Copper Plate") << 12 << QStringList{"7", "3", "4", "7", "7", "7", "0", "55"} << 3 << 2;
    QTest::newRow("Antique Uncials") << 2 << QStringList{"0", "0", "1.5", "3.5", "2", "0", "0", "90"} << 1
                                     << 1;
}

// Picks a hand by its option, presses Load (Command1) and checks what arrives: the boxes and zone
// counts on the line set, the height in the model and the hand's name in the layout caption. Load
// also hides the hands screen.
void HandsTest::loadHand()
{
    QFETCH(int, option);
    QFETCH(QStringList, boxes);
    QFETCH(int, ascenders);
    QFETCH(int, descenders);
    Fixture f;
    form1 &lineSet = f.lineSet();
    // Must be set before Load, and to a value that can be told apart afterwards, or the later
    // check on Text17 would prove nothing.
    control<TextBox>(lineSet, "Text17")->setText("4"); // the space is the user's own and stays
    Form3 &hands = f.hands();
    control<QRadioButton>(hands, "Option", option)->click();
    QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);

    const QStringList shown{
        control<TextBox>(lineSet, "Text16")->text(), control<TextBox>(lineSet, "Text1")->text(),
        control<TextBox>(lineSet, "Text2")->text(),  control<TextBox>(lineSet, "Text3")->text(),
        control<TextBox>(lineSet, "Text4")->text(),  control<TextBox>(lineSet, "Text5")->text(),
        control<TextBox>(lineSet, "Text6")->text(),  control<TextBox>(lineSet, "Text9")->text()};
    QCOMPARE(shown, boxes);
    QCOMPARE(lineSet.zoneCounts().ascenders, ascenders);
    QCOMPARE(lineSet.zoneCounts().descenders, descenders);
    QCOMPARE(control<TextBox>(lineSet, "Text17")->text(), "4");
    QCOMPARE(control<TextBox>(lineSet, "Text14")->text(), "3");
    QVERIFY(hands.isHidden());
    QVERIFY(lineSet.isVisible());
    // The drawing follows: the model holds the loaded heights.
    QCOMPARE(f.program.model.XHeightNibs, boxes.at(3).toFloat());
    QCOMPARE(control<TextBox>(f.layout(), "Text5")->text(),
             "Nibruler, Hand = " + control<QRadioButton>(hands, "Option", option)->text());
}

// Load works without a picked option too. It still rewrites the caption, from the starting
// "Nibruler. NIB:width = 0.1 in." to one that names the hand as seventeen spaces.
void HandsTest::loadWithoutPick()
{
    Fixture f;
    form1 &lineSet = f.lineSet();
    QTest::mouseClick(control<QToolButton>(f.hands(), "Command1"), Qt::LeftButton);
    QCOMPARE(control<TextBox>(lineSet, "Text3")->text(), "6.5");
    QVERIFY(control<QRadioButton>(lineSet, "Option4")->isChecked() &&
            control<QRadioButton>(lineSet, "Option7")->isChecked());
    QCOMPARE(control<TextBox>(f.layout(), "Text5")->text(), "Nibruler, Hand = " + kNoHand);
}

void HandsTest::adjustedSlopeIsLoaded()
{
    // Set before the Fixture is built, so that the screens are created and filled under a locale
    // with a decimal comma.
    QLocale::setDefault(QLocale("de_DE"));
    Fixture f;
    Form3 &hands = f.hands();
    control<QRadioButton>(hands, "Option10")->click(); // Formal Italic
    // Picking the option fills the boxes, and Load copies the boxes, not the hand's stock values:
    // 85 changed to 80 arrives as 80. Box numbers differ between the screens: Text8 here goes to
    // the line set's Text9, Text4 to Text3 and Text5 to Text4.
    QCOMPARE(control<TextBox>(hands, "Text8")->text(), "85");
    control<TextBox>(hands, "Text8")->setText("80");
    QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
    QCOMPARE(control<TextBox>(f.lineSet(), "Text9")->text(), "80");
    QCOMPARE(control<TextBox>(f.lineSet(), "Text2")->text(), "2");

    // A later visit loads whatever the boxes hold, without a new pick.
    hands.show();
    // The text crosses over with its comma while the model gets the number 5.5, so reading the box
    // has to follow the locale.
    control<TextBox>(hands, "Text4")->setText("5,5");
    QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
    QCOMPARE(control<TextBox>(f.lineSet(), "Text3")->text(), "5,5");
    QCOMPARE(f.program.model.XHeightNibs, 5.5f);
}

void HandsTest::letterInHandBox()
{
    Fixture f;
    Form3 &hands = f.hands();
    control<QRadioButton>(hands, "Option1")->click();
    control<TextBox>(hands, "Text4")->setFocus();
    // End drops any selection and puts the caret behind the number, so the x is added to it
    // instead of replacing it. The box then holds no number, which brings one message and resets
    // the text to 0.
    QTest::keyClick(control<TextBox>(hands, "Text4"), Qt::Key_End);
    QTest::keyClicks(control<TextBox>(hands, "Text4"), "x");
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().text, "This is not recognised as a number");
    QCOMPARE(control<TextBox>(hands, "Text4")->text(), "0");

    // Clearing a box to type afresh is no error while typing; left incomplete, Load checks it.
    control<TextBox>(hands, "Text5")->clear();
    QCOMPARE(f.messages.messages().size(), 1);
    // Load reports the empty Text5 as a second message, yet completes: the line set's Text4
    // receives 0 for it.
    QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 2);
    QCOMPARE(control<TextBox>(f.lineSet(), "Text4")->text(), "0");
}

void HandsTest::abandonedHandStillNamed()
{
    Fixture f;
    Form3 &hands = f.hands();
    control<QRadioButton>(hands, "Option7")->click(); // Basic Gothic
    // Command2 closes the screen without loading. The picked option stays picked on the hidden
    // screen, and captions take the name from there, so Basic Gothic appears below although Load
    // was not pressed.
    QTest::mouseClick(control<QToolButton>(hands, "Command2"), Qt::LeftButton);
    QVERIFY(hands.isHidden());
    Form2 &layout = ProgramFixture::shown(f.layout());
    // The brand has to come first, since picking it fills the size list from which C1/4 is then
    // taken.
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), "Speedball"));
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo2"), "C1/4"));
    QCOMPARE(control<TextBox>(layout, "Text5")->text(),
             "Nibruler, Hand = Basic Gothic, NIB:brand = Speedball, :size = C1/4, :width = 0.25in.");
}

void HandsTest::nibCatalogue_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("typedBrand"); // typed over the picked brand before the size is picked
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("caption");
    const QString hand = "Nibruler, Hand = " + kNoHand;
    QTest::newRow("Speedball C1/4 in")
        << false << "Speedball"
        << ""
        << "C1/4"
        << "0.25" << hand + ", NIB:brand = Speedball, :size = C1/4, :width = 0.25in.";
    // The same nib as in the row before, in the other unit: 0.25 in times 25.4 gives 6.35 mm.
    QTest::newRow("Speedball C1/4 mm")
        << true << "Speedball"
        << ""
        << "C1/4"
        << "6.35" << hand + ", NIB:brand = Speedball, :size = C1/4, :width = 6.35mm.";
    QTest::newRow("Koh-i-noor 0 in")
        << false << "Koh-i-noor Technical"
        << ""
        << "0"
        << "0.014" << hand + ", NIB:brand = Koh-i-noor Technical, :size = 0, :width = 0.014in.";
    // The prompt is in no list, so leaving the box after typing it picks nothing.
    QTest::newRow("no brand clears the size") << false << "Speedball"
                                              << "Nib Brand"
                                              << "C1/4"
                                              << "0.1"
                                              << "Nibruler. Nib-width=0.1 in.";
}

void HandsTest::nibCatalogue()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, brand);
    QFETCH(QString, typedBrand);
    QFETCH(QString, size);
    QFETCH(QString, width);
    QFETCH(QString, caption);
    Fixture f;
    Form2 &layout = f.layout();
    layout.show();
    // The unit is switched before the nib is picked, so the pick itself has to give the width in
    // millimetres; switching afterwards would test the conversion of an existing width.
    if (millimetres)
        control<QRadioButton>(layout, "Option2")->setChecked(true);
    QCOMPARE(control<QComboBox>(layout, "Combo1")->count(), 26);
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), brand));
    // Changes the text in the box without picking an entry, so the size list of the picked brand
    // is still there and C1/4 can be picked from it. With the prompt as brand, that pick must
    // leave the size box empty and the width at 0.1.
    if (!typedBrand.isEmpty())
        control<QComboBox>(layout, "Combo1")->setEditText(typedBrand);
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo2"), size));
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), width);
    QCOMPARE(control<TextBox>(layout, "Text5")->text(), caption);
    QCOMPARE(control<QComboBox>(layout, "Combo2")->currentText(), typedBrand.isEmpty() ? size : QString());
    // The preview follows the width: a layout ran with it, the width picked rather than its rounding.
    QCOMPARE(f.program.model.NibWidth, f.program.model.PrevNibWidth);
}

void HandsTest::captionFollowsUnitAndTypedWidth()
{
    Fixture f;
    Form2 &layout = f.layout();
    layout.show();
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), "Brause"));
    QCOMPARE(control<QComboBox>(layout, "Combo2")->count(), 9);
    // A brand typed over the picked one counts like a picked one.
    control<QComboBox>(layout, "Combo1")->setEditText("Hiro");
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo2"), "1.5"));
    // The size is in millimetres: 1.5 / 25.4 = 0.05906, shown with three decimals as 0.059.
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.059");

    // Switching back must give 1.5 again. Converting the shown 0.059 would give 1.4986, so the
    // width has to be kept unrounded behind the box.
    control<QRadioButton>(layout, "Option2")->setChecked(true);
    QCOMPARE(control<TextBox>(layout, "Text5")->text(),
             "Nibruler. Hand = " + kNoHand + ", Nib - Brand = Hiro, Size = 1.5, Width = 1.5mm.");
    // Widgets get focus events only in an active window, and the typed width is taken over when
    // its box loses the focus. Without the wait, moving to Text18 might have no effect.
    layout.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&layout));
    control<TextBox>(layout, "Text7")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(layout, "Text7")->setText("0.12345");
    control<TextBox>(layout, "Text18")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.123");
    // The wording depends on the action that composed the caption: "NIB:brand" after a size pick,
    // "Nib - Brand" after a unit switch, "Nib-brand" after a typed width. The expected texts are
    // therefore not interchangeable.
    QCOMPARE(control<TextBox>(layout, "Text5")->text(),
             "Nibruler, Hand = " + kNoHand + ", Nib-brand = Hiro, size = 1.5, width = 0.123mm.");

    // Dropping the brand empties the size list but keeps the typed width of 0.123.
    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), "No Brand Selected"));
    QCOMPARE(control<QComboBox>(layout, "Combo2")->count(), 0);
    QCOMPARE(control<TextBox>(layout, "Text5")->text(),
             "Nibruler. Hand = " + kNoHand + "NIB:width=0.123 mm.");
}

void HandsTest::brandPickLeavesNoSizePicked_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("earlierBrand"); // with one of its sizes picked before
    QTest::addColumn<QString>("brand");
    QTest::newRow("first brand, mouse") << Hand::Mouse << false << ""
                                        << "Speedball";
    QTest::newRow("first brand, keys, mm") << Hand::Keyboard << true << ""
                                           << "Speedball";
    QTest::newRow("after another brand's size") << Hand::Mouse << false << "Koh-i-noor Technical"
                                                << "Brause";
    // With a single size in the list it is tempting to treat that size as picked; this row
    // requires the box to stay empty here too.
    QTest::newRow("a brand of one size, keys") << Hand::Keyboard << false << ""
                                               << "Waterman";
}

// Filling the size list must not put a size into the box that no one picked: it would reach the caption
// and the file while the width stays the old one.
void HandsTest::brandPickLeavesNoSizePicked()
{
    QFETCH(Hand, hand);
    QFETCH(bool, millimetres);
    QFETCH(QString, earlierBrand);
    QFETCH(QString, brand);
    Fixture f;
    Form2 &layout = ProgramFixture::shown(f.layout());
    if (millimetres)
        control<QRadioButton>(layout, "Option2")->click();
    if (!earlierBrand.isEmpty()) {
        QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), earlierBrand, hand));
        // Takes the last size of the earlier brand, so that a real size, width and caption are in
        // place which the next brand pick could wrongly carry over or replace.
        QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo2"), nibSizeList(earlierBrand).constLast(),
                                 hand));
    }
    // Read after the earlier picks and before the brand pick under test, so the comparisons below
    // show the effect of that pick alone.
    const QString width = control<TextBox>(layout, "Text7")->text();
    const QString caption = control<TextBox>(layout, "Text5")->text();

    QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), brand, hand));
    QCOMPARE(control<QComboBox>(layout, "Combo2")->count(), nibSizeList(brand).size());
    // A QComboBox that is filled while empty makes its first entry current by itself. The empty
    // text shows that this selection does not survive the filling.
    QCOMPARE(control<QComboBox>(layout, "Combo2")->currentText(), QString());
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), width);
    QCOMPARE(control<TextBox>(layout, "Text5")->text(), caption);

    // Neither the caption of a unit switch nor the saved file names a size.
    (millimetres ? control<QRadioButton>(layout, "Option1") : control<QRadioButton>(layout, "Option2"))
        ->click();
    QVERIFY2(control<TextBox>(layout, "Text5")->text().contains(", Size = , Width = "),
             qPrintable(control<TextBox>(layout, "Text5")->text()));
    const QString path = f.folder.filePath("design.nbr");
    // A false result means the file was written. Brand and size are its 44th and 45th lines,
    // indexes 43 and 44; trimmed() makes the comparison independent of the line ending.
    QVERIFY(!f.program.SaveSettingsFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.at(43).trimmed(), brand.toLatin1());
    QCOMPARE(lines.at(44).trimmed(), QByteArray());

    // The first step down the closed list takes its first size.
    control<QComboBox>(layout, "Combo2")->setFocus(Qt::TabFocusReason);
    // From no selection, Down goes to the first entry. Had a size been selected unseen, the key
    // would move on to the second, or nowhere in a list of one.
    QTest::keyClick(control<QComboBox>(layout, "Combo2"), Qt::Key_Down);
    QCOMPARE(control<QComboBox>(layout, "Combo2")->currentText(), nibSizeList(brand).constFirst());
    QVERIFY(control<TextBox>(layout, "Text5")
                ->text()
                .contains(":size = " + nibSizeList(brand).constFirst() + ", "));
}

// A brand counts only if its letters match in case. Then its sizes are listed, 11 for Speedball;
// otherwise the list stays empty. The size rows pick Speedball first, so they expect 11 whether or
// not the typed size completes.
void HandsTest::typedNibTextCompletesOnlyAsSpelt_data()
{
    QTest::addColumn<bool>("sizeBox"); // else the brand box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sizes"); // in the size list once the box is left
    QTest::newRow("brand in other case stays as typed") << false << "spe"
                                                        << "spe" << 0;
    QTest::newRow("brand as spelt completes and is taken") << false << "Spe"
                                                           << "Speedball" << 11;
    QTest::newRow("whole brand in other case is no brand") << false << "speedball"
                                                           << "speedball" << 0;
    QTest::newRow("size in other case stays as typed") << true << "c1/"
                                                       << "c1/" << 11;
    QTest::newRow("size as spelt completes") << true << "C1/"
                                             << "C1/4" << 11;
}

void HandsTest::typedNibTextCompletesOnlyAsSpelt()
{
    QFETCH(bool, sizeBox);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, sizes);
    Fixture f;
    Form2 &layout = ProgramFixture::shown(f.layout());
    if (sizeBox)
        QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), "Speedball"));
    QComboBox *box = sizeBox ? control<QComboBox>(layout, "Combo2") : control<QComboBox>(layout, "Combo1");
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->clear();
    // Completion answers to typing, so real key clicks are needed; setEditText would not trigger
    // it. The text is checked before and after the box is left, since either step could complete
    // or change it.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->currentText(), shown);
    control<TextBox>(layout, "Text18")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(control<QComboBox>(layout, "Combo2")->count(), sizes);
}

// Opening the hands screen leaves the line set visible beside it, whereas Load hides the hands
// screen again.
void HandsTest::brandButtonOpensHands()
{
    Fixture f;
    form1 &lineSet = f.lineSet();
    QVERIFY(control<QToolButton>(lineSet, "Command3")->isEnabled());
    QTest::mouseClick(control<QToolButton>(lineSet, "Command3"), Qt::LeftButton);
    QVERIFY(f.program.handsScreen().isVisible());
    QVERIFY(lineSet.isVisible());
}

void HandsTest::enterOnAnOptionLoadsIt_data()
{
    QTest::addColumn<bool>("pickedFirst");
    QTest::newRow("the hand picked, then Enter") << true;
    QTest::newRow("Enter on an option not picked yet") << false;
}

// Load is the screen's default: Enter on a hand's option picks it, if it is not yet, and loads it.
void HandsTest::enterOnAnOptionLoadsIt()
{
    QFETCH(bool, pickedFirst);
    Fixture f;
    form1 &lineSet = f.lineSet();
    Form3 &hands = ProgramFixture::shown(f.hands());
    auto *option = control<QRadioButton>(hands, "Option", 12);
    if (pickedFirst)
        option->click();
    // Setting the focus does not pick the option, so in the second row it is still unpicked when
    // Return arrives, and that one key must both pick and load it.
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Return);
    QVERIFY(option->isChecked());
    QVERIFY(hands.isHidden());
    QVERIFY(lineSet.isVisible());
    QCOMPARE(control<TextBox>(f.layout(), "Text5")->text(), "Nibruler, Hand = " + option->text());
}

// Expands to main(), which creates the application and runs the slots. It needs just the class
// declaration, so test bodies can follow it.
QTEST_MAIN(HandsTest)
void HandsTest::textsInAnyScript_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::newRow("Arabic") << QStringLiteral("خط النسخ") << QStringLiteral("قلم") << QStringLiteral("٣ مم");
    QTest::newRow("Hebrew") << QStringLiteral("כתב עברי") << QStringLiteral("עט") << QStringLiteral("גדול");
    QTest::newRow("Chinese") << QStringLiteral("书法练习") << QStringLiteral("百乐")
                             << QStringLiteral("中号");
    QTest::newRow("Japanese") << QStringLiteral("書道のけいこ") << QStringLiteral("パイロット")
                              << QStringLiteral("太字");
    QTest::newRow("Devanagari") << QStringLiteral("सुलेख") << QStringLiteral("कलम") << QStringLiteral("बड़ा");
    QTest::newRow("Greek") << QStringLiteral("Καλλιγραφία") << QStringLiteral("Πένα") << QStringLiteral("Μ");
    // Letters and marks are separate code points here. QString compares code units, so a step that
    // normalised the text to composed letters would fail this row.
    QTest::newRow("Vietnamese, combining marks")
        << QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t") << QStringLiteral("Bu\u0300t")
        << QStringLiteral("Lo\u031B\u0301n");
    QTest::newRow("emoji") << QStringLiteral("Nib \U0001F600") << QStringLiteral("\U0001F58B")
                           << QStringLiteral("\U0001F44D\U0001F3FD"); // a skin tone joined to its hand
}

// The caption and the nib brand and size boxes take text in any script through an input method, as
// typed; the unit switch and the hands screen's Load compose the caption around the brand and size as
// they stand. The hands screen's boxes stay number boxes.
void HandsTest::textsInAnyScript()
{
    QFETCH(QString, caption);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    Fixture f;
    Form2 &layout = ProgramFixture::shown(f.layout());
    TextBox *captionBox = control<TextBox>(layout, "Text5");
    typeThroughInputMethod(captionBox, caption);
    QCOMPARE(captionBox->text(), caption);
    // The caption reaches the document as soon as it is committed, before the box is left; brand
    // and size are checked after the focus has moved on.
    QCOMPARE(f.program.document().design().layout[LayoutField::Caption], caption);
    QComboBox *brandBox = control<QComboBox>(layout, "Combo1");
    typeThroughInputMethod(brandBox->lineEdit(), brand);
    QComboBox *sizeBox = control<QComboBox>(layout, "Combo2");
    typeThroughInputMethod(sizeBox->lineEdit(), size);
    control<TextBox>(layout, "Text18")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(brandBox->currentText(), brand);
    QCOMPARE(sizeBox->currentText(), size);
    QCOMPARE(f.program.document().design().nibBrand, brand);
    QCOMPARE(f.program.document().design().nibSize, size);
    // Typing a brand and size that are in no list leaves the user's caption alone. The unit switch
    // below is what replaces it.
    QCOMPARE(captionBox->text(), caption);
    QCOMPARE(f.messages.messages().size(), 0);

    control<QRadioButton>(layout, "Option2")->setChecked(true);
    // The width is still the default 0.1 in, and 0.1 * 25.4 = 2.54 mm.
    QCOMPARE(captionBox->text(), "Nibruler. Hand = " + kNoHand + ", Nib - Brand = " + brand +
                                     ", Size = " + size + ", Width = 2.54mm.");

    Form3 &hands = f.hands();
    control<QRadioButton>(hands, "Option1")->click();
    // A hand's box checks its number whatever the input method commits.
    typeThroughInputMethod(control<TextBox>(hands, "Text4"), QStringLiteral("٥"));
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().text, "This is not recognised as a number");
    // The helper clears the box first, which raises no message, and a plain 6 is then accepted and
    // loaded into the line set's Text3.
    typeThroughInputMethod(control<TextBox>(hands, "Text4"), QStringLiteral("6"));
    QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
    QCOMPARE(control<TextBox>(f.lineSet(), "Text3")->text(), "6");
    QCOMPARE(captionBox->text(), "Nibruler, Hand = Foundational, NIB:brand = " + brand + ", :size = " + size +
                                     ", :width = 2.54 mm.");
    QCOMPARE(f.program.document().design().layout[LayoutField::Caption], captionBox->text());
}

#include "test_hands.moc"
