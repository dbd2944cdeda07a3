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
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace nibruler;

namespace {

const QString kNoHand = QString(17, u' ');

struct Fixture : ProgramFixture
{
    Fixture() { lineSet().show(); }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    Form3 &hands()
    {
        Form3 &screen = program.handsScreen();
        screen.show();
        return screen;
    }
    // A pick in a combo box, as the user makes it from its list (or after typing its text).
    static void pick(QComboBox *combo, const QString &text)
    {
        combo->setEditText(text);
        Q_EMIT combo->activated(combo->findText(text));
    }
};

} // namespace

class HandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void handsScreenIsCentredAndNamesNoHand();
    void loadHand_data();
    void loadHand();
    void loadWithoutPick();
    void adjustedSlopeIsLoaded();
    void letterInHandBox();
    void abandonedHandStillNamed();
    void nibCatalogue_data();
    void nibCatalogue();
    void captionFollowsUnitAndTypedWidth();
    void brandButtonOpensHands();
};

void HandsTest::handsScreenIsCentredAndNamesNoHand()
{
    Fixture f;
    QVERIFY(!f.program.handsScreenLoaded());
    QCOMPARE(f.program.handName(), kNoHand); // reading the name sets the screen up
    QVERIFY(f.program.handsScreenLoaded());
    Form3 &hands = f.program.handsScreen();
    QCOMPARE(hands.size(), QSize(640, 480));
    QCOMPARE(f.program.model.HandPickCount, qint16(0));
    QCOMPARE(hands.Option[1]->text(), "Foundational");
    QCOMPARE(hands.Option[12]->text(), "Copper Plate");
    // The layout screen's first caption names no hand: only the default width.
    QCOMPARE(f.layout().Text5->text(), "Nibruler. NIB:width = 0.1 in.");
}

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

void HandsTest::loadHand()
{
    QFETCH(int, option);
    QFETCH(QStringList, boxes);
    QFETCH(int, ascenders);
    QFETCH(int, descenders);
    Fixture f;
    form1 &lineSet = f.lineSet();
    lineSet.Text17->setText("4"); // the space is the user's own and stays
    Form3 &hands = f.hands();
    hands.Option[option]->click();
    QTest::mouseClick(hands.Command1, Qt::LeftButton);

    const QStringList shown{lineSet.Text16->text(), lineSet.Text1->text(), lineSet.Text2->text(),
                            lineSet.Text3->text(),  lineSet.Text4->text(), lineSet.Text5->text(),
                            lineSet.Text6->text(),  lineSet.Text9->text()};
    QCOMPARE(shown, boxes);
    QCOMPARE(lineSet.zoneCounts().ascenders, ascenders);
    QCOMPARE(lineSet.zoneCounts().descenders, descenders);
    QCOMPARE(lineSet.Text17->text(), "4");
    QCOMPARE(lineSet.Text14->text(), "3");
    QVERIFY(hands.isHidden());
    QVERIFY(lineSet.isVisible());
    // The drawing follows: the model holds the loaded heights.
    QCOMPARE(f.program.model.XHeightNibs, boxes.at(3).toFloat());
    QCOMPARE(f.layout().Text5->text(), "Nibruler, Hand = " + hands.Option[option]->text());
}

void HandsTest::loadWithoutPick()
{
    Fixture f;
    form1 &lineSet = f.lineSet();
    QTest::mouseClick(f.hands().Command1, Qt::LeftButton);
    QCOMPARE(lineSet.Text3->text(), "6.5");
    QVERIFY(lineSet.Option4->isChecked() && lineSet.Option7->isChecked());
    QCOMPARE(f.layout().Text5->text(), "Nibruler, Hand = " + kNoHand);
}

void HandsTest::adjustedSlopeIsLoaded()
{
    QLocale::setDefault(QLocale("de_DE"));
    Fixture f;
    Form3 &hands = f.hands();
    hands.Option[10]->click(); // Formal Italic
    QCOMPARE(hands.Text[8]->text(), "85");
    hands.Text[8]->setText("80");
    QTest::mouseClick(hands.Command1, Qt::LeftButton);
    QCOMPARE(f.lineSet().Text9->text(), "80");
    QCOMPARE(f.lineSet().Text2->text(), "2");

    // A later visit loads whatever the boxes hold, without a new pick.
    hands.show();
    hands.Text[4]->setText("5,5");
    QTest::mouseClick(hands.Command1, Qt::LeftButton);
    QCOMPARE(f.lineSet().Text3->text(), "5,5");
    QCOMPARE(f.program.model.XHeightNibs, 5.5f);
}

void HandsTest::letterInHandBox()
{
    Fixture f;
    Form3 &hands = f.hands();
    hands.Option[1]->click();
    hands.Text[4]->setFocus();
    QTest::keyClick(hands.Text[4], Qt::Key_End);
    QTest::keyClicks(hands.Text[4], "x");
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().text, "This is not recognised as a number");
    QCOMPARE(hands.Text[4]->text(), "0");

    // Clearing a box to type afresh is no error while typing; left incomplete, Load checks it.
    hands.Text[5]->clear();
    QCOMPARE(f.messages.messages().size(), 1);
    QTest::mouseClick(hands.Command1, Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 2);
    QCOMPARE(f.lineSet().Text4->text(), "0");
}

void HandsTest::abandonedHandStillNamed()
{
    Fixture f;
    Form3 &hands = f.hands();
    hands.Option[7]->click(); // Basic Gothic
    QTest::mouseClick(hands.Command2, Qt::LeftButton);
    QVERIFY(hands.isHidden());
    Form2 &layout = f.layout();
    Fixture::pick(layout.Combo1, "Speedball");
    Fixture::pick(layout.Combo2, "C1/4");
    QCOMPARE(layout.Text5->text(),
             "Nibruler, Hand = Basic Gothic, NIB:brand = Speedball, :size = C1/4, :width = 0.25in.");
}

void HandsTest::nibCatalogue_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("caption");
    const QString hand = "Nibruler, Hand = " + kNoHand;
    QTest::newRow("Speedball C1/4 in")
        << false << "Speedball"
        << "C1/4"
        << "0.25" << hand + ", NIB:brand = Speedball, :size = C1/4, :width = 0.25in.";
    QTest::newRow("Speedball C1/4 mm")
        << true << "Speedball"
        << "C1/4"
        << "6.35" << hand + ", NIB:brand = Speedball, :size = C1/4, :width = 6.35mm.";
    QTest::newRow("Koh-i-noor 0 in")
        << false << "Koh-i-noor Technical"
        << "0"
        << "0.014" << hand + ", NIB:brand = Koh-i-noor Technical, :size = 0, :width = 0.014in.";
    QTest::newRow("no brand clears the size") << false << "No Brand Selected"
                                              << "C1/4"
                                              << "0.1"
                                              << "Nibruler. Nib-width=0.1 in.";
}

void HandsTest::nibCatalogue()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    QFETCH(QString, width);
    QFETCH(QString, caption);
    Fixture f;
    Form2 &layout = f.layout();
    layout.show();
    if (millimetres)
        layout.Option2->setChecked(true);
    QCOMPARE(layout.Combo1->count(), 26);
    Fixture::pick(layout.Combo1, brand);
    Fixture::pick(layout.Combo2, size);
    const QString expectedWidth = millimetres && brand == "No Brand Selected" ? "2.54" : width;
    QCOMPARE(layout.Text7->text(), expectedWidth);
    QCOMPARE(layout.Text5->text(), caption);
    // The preview follows the width: a layout ran with it.
    QCOMPARE(f.program.model.NibWidth, layout.Text7->text().toFloat());
}

void HandsTest::captionFollowsUnitAndTypedWidth()
{
    Fixture f;
    Form2 &layout = f.layout();
    layout.show();
    Fixture::pick(layout.Combo1, "Brause");
    QCOMPARE(layout.Combo2->count(), 9);
    // A brand typed over the picked one counts like a picked one.
    layout.Combo1->setEditText("Hiro");
    Fixture::pick(layout.Combo2, "1.5");
    QCOMPARE(layout.Text7->text(), "0.059");

    layout.Option2->setChecked(true);
    QCOMPARE(layout.Text5->text(),
             "Nibruler. Hand = " + kNoHand + ", Nib - Brand = Hiro, Size = 1.5, Width = 1.5mm.");
    layout.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&layout));
    layout.Text7->setFocus(Qt::MouseFocusReason);
    layout.Text7->setText("0.12345");
    layout.Text18->setFocus(Qt::MouseFocusReason);
    QCOMPARE(layout.Text7->text(), "0.123");
    QCOMPARE(layout.Text5->text(),
             "Nibruler, Hand = " + kNoHand + ", Nib-brand = Hiro, size = 1.5, width = 0.123mm.");

    Fixture::pick(layout.Combo1, "No Brand Selected");
    QCOMPARE(layout.Combo2->count(), 0);
    QCOMPARE(layout.Text5->text(), "Nibruler. Hand = " + kNoHand + "NIB:width=0.123 mm.");
}

void HandsTest::brandButtonOpensHands()
{
    Fixture f;
    form1 &lineSet = f.lineSet();
    QVERIFY(lineSet.Command3->isEnabled());
    QTest::mouseClick(lineSet.Command3, Qt::LeftButton);
    QVERIFY(f.program.handsScreen().isVisible());
    QVERIFY(lineSet.isVisible());
}

QTEST_MAIN(HandsTest)
#include "test_hands.moc"
