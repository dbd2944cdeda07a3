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
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace nibruler;
using combopicks::Hand;

Q_DECLARE_METATYPE(combopicks::Hand)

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
    void brandPickLeavesNoSizePicked_data();
    void brandPickLeavesNoSizePicked();
    void typedNibTextCompletesOnlyAsSpelt_data();
    void typedNibTextCompletesOnlyAsSpelt();
    void brandButtonOpensHands();
};

void HandsTest::handsScreenIsCentredAndNamesNoHand()
{
    Fixture f;
    QVERIFY(!f.program.hasHandsScreen());
    QCOMPARE(f.program.handName(), kNoHand); // reading the name sets the screen up
    QVERIFY(f.program.hasHandsScreen());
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
    Form2 &layout = ProgramFixture::shown(f.layout());
    QVERIFY(combopicks::pick(layout.Combo1, "Speedball"));
    QVERIFY(combopicks::pick(layout.Combo2, "C1/4"));
    QCOMPARE(layout.Text5->text(),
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
    if (millimetres)
        layout.Option2->setChecked(true);
    QCOMPARE(layout.Combo1->count(), 26);
    QVERIFY(combopicks::pick(layout.Combo1, brand));
    if (!typedBrand.isEmpty())
        layout.Combo1->setEditText(typedBrand);
    QVERIFY(combopicks::pick(layout.Combo2, size));
    QCOMPARE(layout.Text7->text(), width);
    QCOMPARE(layout.Text5->text(), caption);
    QCOMPARE(layout.Combo2->currentText(), typedBrand.isEmpty() ? size : QString());
    // The preview follows the width: a layout ran with it.
    QCOMPARE(f.program.model.NibWidth, layout.Text7->text().toFloat());
}

void HandsTest::captionFollowsUnitAndTypedWidth()
{
    Fixture f;
    Form2 &layout = f.layout();
    layout.show();
    QVERIFY(combopicks::pick(layout.Combo1, "Brause"));
    QCOMPARE(layout.Combo2->count(), 9);
    // A brand typed over the picked one counts like a picked one.
    layout.Combo1->setEditText("Hiro");
    QVERIFY(combopicks::pick(layout.Combo2, "1.5"));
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

    QVERIFY(combopicks::pick(layout.Combo1, "No Brand Selected"));
    QCOMPARE(layout.Combo2->count(), 0);
    QCOMPARE(layout.Text5->text(), "Nibruler. Hand = " + kNoHand + "NIB:width=0.123 mm.");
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
        layout.Option2->click();
    if (!earlierBrand.isEmpty()) {
        QVERIFY(combopicks::pick(layout.Combo1, earlierBrand, hand));
        QVERIFY(combopicks::pick(layout.Combo2, nibSizeList(earlierBrand).constLast(), hand));
    }
    const QString width = layout.Text7->text();
    const QString caption = layout.Text5->text();

    QVERIFY(combopicks::pick(layout.Combo1, brand, hand));
    QCOMPARE(layout.Combo2->count(), nibSizeList(brand).size());
    QCOMPARE(layout.Combo2->currentText(), QString());
    QCOMPARE(layout.Text7->text(), width);
    QCOMPARE(layout.Text5->text(), caption);

    // Neither the caption of a unit switch nor the saved file names a size.
    (millimetres ? layout.Option1 : layout.Option2)->click();
    QVERIFY2(layout.Text5->text().contains(", Size = , Width = "), qPrintable(layout.Text5->text()));
    const QString path = f.folder.filePath("design.nbr");
    QVERIFY(!f.program.SaveSettingsFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.at(43).trimmed(), brand.toLatin1());
    QCOMPARE(lines.at(44).trimmed(), QByteArray());

    // The first step down the closed list takes its first size.
    layout.Combo2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(layout.Combo2, Qt::Key_Down);
    QCOMPARE(layout.Combo2->currentText(), nibSizeList(brand).constFirst());
    QVERIFY(layout.Text5->text().contains(":size = " + nibSizeList(brand).constFirst() + ", "));
}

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
        QVERIFY(combopicks::pick(layout.Combo1, "Speedball"));
    QComboBox *box = sizeBox ? layout.Combo2 : layout.Combo1;
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->clear();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->currentText(), shown);
    layout.Text18->setFocus(Qt::MouseFocusReason);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(layout.Combo2->count(), sizes);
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
