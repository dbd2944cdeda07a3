#include "platform/application.h"
#include "platform/dialogs.h"
#include "programfixture.h"
#include "render/imagesurface.h"
#include "screens/colourscheme.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace nibruler;

namespace {

struct Fixture : ProgramFixture
{
    using ProgramFixture::ProgramFixture;
    Form2 &screen() { return shown(program.layoutScreen()); }
};

// Types into a box and leaves it for another, as a user does.
void typeAndLeave(QLineEdit *box, const QString &text, QWidget *next)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus(Qt::MouseFocusReason);
}

} // namespace

class LayoutScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void creation_data();
    void creation();
    void commitOnFocusLoss();
    void messageBoxFocusIsNoSecondCommit();
    void deadSpacePreferences_data();
    void deadSpacePreferences();
    void unitSwitchKeepsBoxesInStep();
    void yesAndNo();
    void oversizedPageShowsMessageOncePerRun();
    void lineColour();
    void waysOut();
    void screenshot();
};

void LayoutScreenTest::creation_data()
{
    QTest::addColumn<QString>("topdeadp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("accepted");
    QTest::newRow("first start") << "-"
                                 << "0.25" << 0.25f;
    QTest::newRow("stored 0.3") << "0.3"
                                << "0.3" << 0.3f;
    QTest::newRow("stored 0.257 shows 0.26") << "0.257"
                                             << "0.26" << 0.257f;
    QTest::newRow("not a number") << "wide"
                                  << "0.25" << 0.25f;
    // A unit switch would make the next two infinite or negative lengths on the screen.
    QTest::newRow("3e38") << "3e38"
                          << "0.25" << 0.25f;
    QTest::newRow("negative") << "-0.5"
                              << "0.25" << 0.25f;
    QTest::newRow("tiny, stored from millimetres") << "0.000003937"
                                                   << "0" << 0.000003937f;
}

void LayoutScreenTest::creation()
{
    QFETCH(QString, topdeadp);
    QFETCH(QString, shown);
    QFETCH(float, accepted);
    QMap<QString, QString> stored{{"leftdeadl", "0.4"}};
    if (topdeadp != "-")
        stored.insert("topdeadp", topdeadp);
    Fixture f(stored);
    Form2 &screen = f.program.layoutScreen();
    QCOMPARE(screen.size(), QSize(640, 480));
    QCOMPARE(screen.Text21->text(), shown);
    QCOMPARE(f.program.model.PrevTopDeadSpacePortrait, accepted);
    // Another key's bad value does not spoil this one.
    QCOMPARE(screen.Text6->text(), "0.4");
    QCOMPARE(f.program.model.PrevLeftDeadSpaceLandscape, 0.4f);
    QCOMPARE(screen.Text7->text(), "0.1");
    QCOMPARE(screen.Text3->text(), "11");
    QCOMPARE(f.program.model.PrevPageWidth, 8.5f);
    QVERIFY(screen.Option3->isChecked() && screen.Option1->isChecked() && screen.Option9->isChecked());
    QVERIFY(!screen.Text3->isEnabled() && !screen.Text4->isEnabled());
    QVERIFY(!screen.Text6->isEnabled() && !screen.Text8->isEnabled() && screen.Text21->isEnabled());
    QVERIFY(screen.Text15->isHidden());
    QCOMPARE(screen.frame5->height() * 15, 2535);
    QVERIFY(!screen.Label[5]->text().isEmpty());
    QVERIFY(f.messages.messages().isEmpty());
}

void LayoutScreenTest::commitOnFocusLoss()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    QCOMPARE(f.program.model.LineSetsFit, qint16(5)); // 18.5 nib widths of 0.1 inch on letter paper

    typeAndLeave(screen.Text12, "0.555", screen.Text13);
    QCOMPARE(screen.Text12->text(), "0.55");
    typeAndLeave(screen.Text13, "9", screen.Text18);
    QCOMPARE(f.numbers(), QList<int>{10});
    QCOMPARE(screen.Text13->text(), "0.5");

    // A bigger nib: fewer line sets, and the question says so.
    typeAndLeave(screen.Text7, "0.12345", screen.Text18);
    QCOMPARE(screen.Text7->text(), "0.123");
    QCOMPARE(f.program.model.LineSetsFit, qint16(4));
    QVERIFY(screen.Label[11]->text().contains("there can be 4 line sets"));

    // A window losing activation is no commit.
    screen.Text2->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(screen.Text2, "x");
    QFocusEvent deactivate(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(screen.Text2, &deactivate);
    QCOMPARE(screen.Text2->text(), "0.5x");
    QCOMPARE(f.messages.messages().size(), 1);
}

// The message of one commit must not start another when it takes the focus.
void LayoutScreenTest::messageBoxFocusIsNoSecondCommit()
{
    struct Refocusing : MessageSink
    {
        QLineEdit *steal = nullptr;
        QWidget *elsewhere = nullptr;
        int shown = 0;
        void show(const Message &) override
        {
            ++shown;
            // As a modal box would: the focus leaves the box that is being committed again.
            steal->setFocus(Qt::MouseFocusReason);
            elsewhere->setFocus(Qt::MouseFocusReason);
        }
    } sink;
    QTemporaryDir folder;
    SettingsPreferences preferences(folder.filePath("p.ini"));
    ScriptedDialogs dialogs;
    Program other(sink, preferences, &dialogs);
    Form2 &form = other.layoutScreen();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    sink.steal = form.Text2;
    sink.elsewhere = form.Text18;
    typeAndLeave(form.Text2, "abc", form.Text18);
    QCOMPARE(sink.shown, 1);
    QCOMPARE(form.Text2->text(), "0.5");
}

void LayoutScreenTest::deadSpacePreferences_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("storedInches");
    QTest::newRow("inch, above the margin") << false << "0.75"
                                            << "0.5" << 0.75;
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
        screen.Option2->setChecked(true);
    typeAndLeave(screen.Text21, typed, screen.Text18);
    QCOMPARE(screen.Text21->text(), shown);
    const std::optional<QString> stored = f.preferences.read("topdeadp");
    QVERIFY(stored);
    QVERIFY2(std::fabs(stored->toDouble() - storedInches) < 1e-6, qPrintable(*stored));
}

void LayoutScreenTest::unitSwitchKeepsBoxesInStep()
{
    Fixture f;
    Form2 &screen = f.screen();
    typeAndLeave(screen.Text12, "0.75", screen.Text18);
    screen.Option2->setChecked(true);
    QCOMPARE(screen.Label[7]->text(), "mm");
    QCOMPARE(f.program.model.FitAllowance, 2.5f);
    QCOMPARE(screen.Text12->text(), "19");
    QCOMPARE(screen.Text4->text(), "216");
    QCOMPARE(screen.Text7->text(), "2.54");
    QCOMPARE(screen.Text21->text(), "6.3");
    screen.UpdateLayout();
    QCOMPARE(f.program.model.LineSetsFit, qint16(5));
    screen.Option1->setChecked(true);
    QCOMPARE(screen.Text12->text(), "0.75");
    QCOMPARE(screen.Text3->text(), "11");
    QCOMPARE(screen.Label[7]->text(), "inch");

    // A settings file sets the unit without converting, once.
    f.program.model.SkipUnitConversion = 1;
    screen.Option2->setChecked(true);
    QCOMPARE(screen.Text3->text(), "11");
    QCOMPARE(screen.Label[7]->text(), "mm");
    QCOMPARE(f.program.model.SkipUnitConversion, qint16(0));
}

void LayoutScreenTest::yesAndNo()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    screen.Option10->setChecked(true);
    QCOMPARE(screen.frame5->height() * 15, 3135);
    QVERIFY(screen.Text15->isVisible());
    QCOMPARE(screen.Text15->text(), "5");

    typeAndLeave(screen.Text15, "7", screen.Text18);
    QCOMPARE(f.numbers(), QList<int>{4});
    QCOMPARE(screen.Text15->text(), "5");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(5));

    typeAndLeave(screen.Text15, "2", screen.Text18);
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));
    const QString question = screen.Label[11]->text();
    typeAndLeave(screen.Text15, "2.5", screen.Text18);
    QCOMPARE(f.numbers(), (QList<int>{4, 3}));
    QCOMPARE(screen.Label[11]->text(), question);
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));

    screen.Option9->setChecked(true);
    QCOMPARE(screen.frame5->height() * 15, 2535);
    QVERIFY(screen.Text15->isHidden());
    QCOMPARE(screen.Text15->text(), "2.5");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(5));
}

void LayoutScreenTest::oversizedPageShowsMessageOncePerRun()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.Text3->setText("24");
    screen.Text4->setText("18");
    screen.UpdateLayout();
    screen.UpdateLayout();
    QCOMPARE(f.numbers(), QList<int>{6});
    QCOMPARE(f.messages.messages().first().title, "Information");
    QCOMPARE(screen.Picture2->height() * 15, qRound((50 + 3454.4) / 15) * 15);
    screen.Text3->setText("11");
    screen.Text4->setText("8.5");
    screen.UpdateLayout();
    QCOMPARE(f.program.model.PreviewRescaleCount, qint16(0));
    screen.Text3->setText("24");
    screen.UpdateLayout();
    QCOMPARE(f.numbers(), (QList<int>{6, 6}));
}

void LayoutScreenTest::lineColour()
{
    Fixture f;
    Form2 &screen = f.screen();
    screen.UpdateLayout();
    const QPoint inBlock = QPoint(qRound(120 / 15.0), qRound(150 / 15.0));
    QCOMPARE(screen.Picture2->surface().image().pixelColor(inBlock), QColor(Qt::black));

    f.dialogs.setNextCancel();
    QTest::mouseClick(screen.Picture1, Qt::LeftButton);
    QCOMPARE(screen.Picture1->backColor(), 0); // black before any pick
    f.dialogs.setNextColour(QColor(255, 0, 0));
    QTest::mouseClick(screen.Picture1, Qt::LeftButton);
    QCOMPARE(screen.Picture1->backColor(), 255);
    QCOMPARE(screen.Picture2->surface().image().pixelColor(inBlock), QColor(Qt::red));
    f.dialogs.setNextCancel();
    QTest::mouseClick(screen.Picture1, Qt::LeftButton);
    QCOMPARE(screen.Picture1->backColor(), 255); // the colour last picked
    QCOMPARE(f.dialogs.questions(), 3);
}

void LayoutScreenTest::waysOut()
{
    Fixture f;
    Form2 &screen = f.screen();
    form1 &lineSet = f.program.lineSetScreen();
    lineSet.hide();
    QTest::mouseClick(screen.Command10, Qt::LeftButton);
    QVERIFY(lineSet.isVisible());
    QVERIFY(!screen.isVisible());
    screen.show();
    QTest::mouseClick(screen.Command8, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    screen.show();
    QTest::mouseClick(screen.Command5, Qt::LeftButton);
    QTest::mouseClick(screen.Command6, Qt::LeftButton);
    QCOMPARE(f.exitCodes, (QList<int>{0, 0}));
    // What is not built yet says so by being disabled.
    QVERIFY(!screen.Command3->isEnabled());
    for (QToolButton *printing : {screen.Command1, screen.Command2, screen.Command9})
        QVERIFY(printing->isEnabled());
}

void LayoutScreenTest::screenshot()
{
    Fixture f;
    Form2 &screen = f.screen();
    SetLayoutScreenForeground(f.program, kDesignTextColour);
    SetLayoutScreenBackground(f.program, kDesignBackgroundColour);
    screen.UpdateLayout();
    const QString path = QStringLiteral(NIBRULER_TEST_OUTPUT "/layout-screen.png");
    QVERIFY(screen.grab().save(path));
}

QTEST_MAIN(LayoutScreenTest)
#include "test_layoutscreen.moc"
