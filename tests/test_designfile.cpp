#include "platform/application.h"
#include "platform/dialogs.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace nibruler;

namespace {

struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.start();
        lineSet().show();
        layout();
    }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    // Every text and choice a settings file carries as such, as the screens show them (the lengths it
    // carries as numbers are compared by value).
    QStringList state()
    {
        form1 &a = lineSet();
        Form2 &b = layout();
        QStringList all;
        for (QLineEdit *box : std::initializer_list<QLineEdit *>{
                 a.Text1, a.Text2, a.Text3, a.Text4, a.Text5, a.Text6, a.Text9, a.Text14, a.Text16, a.Text17,
                 a.Text19, a.Text20, b.Text1, b.Text5, b.Text6, b.Text8, b.Text15})
            all << box->text();
        for (QRadioButton *option : {a.Option3, a.Option4, a.Option5, a.Option6, a.Option7, a.Option8,
                                     b.Option1, b.Option2, b.Option3, b.Option4, b.Option9, b.Option10})
            all << (option->isChecked() ? "on" : "off");
        for (QCheckBox *check : {b.Check1, b.Check2, b.Check3})
            all << QString::number(check->checkState());
        all << QString::number(program.splash().Picture1->backColor())
            << QString::number(program.splash().Picture2->backColor())
            << QString::number(b.Picture1->backColor()) << b.Combo1->currentText() << b.Combo2->currentText()
            << b.Label[7]->text();
        return all;
    }
};

QList<float> lengths(const SettingsModel &model)
{
    return {model.PrevSlopeLineSpacing,
            model.PrevPageHeight,
            model.PrevPageWidth,
            model.PrevNibWidth,
            model.PrevTopMargin,
            model.PrevLeftMargin,
            model.PrevLineLength,
            model.PrevTopDeadSpacePortrait,
            model.PrevLeftDeadSpacePortrait,
            model.PrevTopDeadSpaceLandscape,
            model.PrevLeftDeadSpaceLandscape};
}

QString dataFile(const char *name)
{
    return QStringLiteral(NIBRULER_TEST_DATA "/") + QString::fromLatin1(name);
}

} // namespace

class DesignFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void saveAndOpenRestoresTheDesign();
    void openingNothing();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void olderVersions();
    void saveFailureIsReported();
};

void DesignFileTest::saveAndOpenRestoresTheDesign()
{
    QTemporaryDir folder;
    QStringList saved;
    QList<float> savedLengths;
    {
        Fixture f;
        form1 &lineSet = f.lineSet();
        Form2 &layout = f.layout();
        lineSet.Option3->click();
        lineSet.Text16->setText("2");
        lineSet.Option5->click();
        lineSet.Text3->setText("5.5");
        lineSet.Text9->setText("80");
        f.program.splash().Picture1->setBackColor(0xE0E0E0);
        layout.Option2->setChecked(true);
        layout.Option4->setChecked(true);
        layout.Text1->setText("3");
        layout.Check2->setChecked(false);
        layout.Picture1->setBackColor(255);
        layout.Combo1->setEditText("Speedball");
        Q_EMIT layout.Combo1->activated(0);
        layout.Combo2->setEditText("C1/4");
        Q_EMIT layout.Combo2->activated(0);
        layout.UpdateLayout();
        layout.Option10->setChecked(true);
        layout.Text15->setText("2");
        saved = f.state();
        savedLengths = lengths(f.program.model);
        QCOMPARE(layout.Text7->text(), "6.35");

        f.dialogs.setNextFileName(folder.filePath("my design")); // no extension typed
        QTest::mouseClick(layout.Command4, Qt::LeftButton);
        QCOMPARE(f.dialogs.lastTitle, "Nibruler");
        QVERIFY(f.dialogs.lastFilters.contains("*.nbr"));
        QVERIFY(f.messages.messages().isEmpty());
    }
    QVERIFY(QFile::exists(folder.filePath("my design.nbr")));

    Fixture f;
    f.dialogs.setNextFileName(folder.filePath("my design.nbr"));
    QTest::mouseClick(f.lineSet().Command2, Qt::LeftButton);
    QCOMPARE(f.dialogs.lastFilters, " All Files(*.*);;Nibruler Files (*.nbr)");
    QCOMPARE(f.numbers(), QList<int>{});
    const QStringList opened = f.state();
    // Lengths come back with two decimals: the nib width 6.35 mm and the paper 279.4 mm.
    QCOMPARE(f.layout().Text7->text(), "6.35");
    QCOMPARE(f.layout().Text3->text(), "279.4");
    QCOMPARE(opened, saved);
    // The nine lengths the file holds as numbers come back exactly; the landscape dead spaces it holds as
    // their boxes' texts, and their accepted values follow those boxes.
    QCOMPARE(lengths(f.program.model).mid(0, 9), savedLengths.mid(0, 9));
    QCOMPARE(f.program.model.PrevTopDeadSpaceLandscape, 6.3f);
    QCOMPARE(f.layout().Text8->text(), "6.3");
    QCOMPARE(f.layout().Text21->text(), "6.35");
    // "Yes" with 2 opens as "Yes" with 2, and the layout follows it.
    QVERIFY(f.layout().Option10->isChecked());
    QCOMPARE(f.layout().Text15->text(), "2");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));
    QCOMPARE(f.program.model.FitAllowance, 2.5f);
    // The colours reach the opening screen and the backdrop.
    QCOMPARE(f.program.splash().Frame1->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

void DesignFileTest::openingNothing()
{
    Fixture f;
    const QStringList before = f.state();
    f.dialogs.setNextCancel();
    QTest::mouseClick(f.lineSet().Command2, Qt::LeftButton);
    QCOMPARE(f.numbers(), QList<int>{12});
    QCOMPARE(f.state(), before);
}

void DesignFileTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");
    QFile good(dataFile("foundational-100.nbr"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QTest::newRow("not a settings file") << QByteArray("Nibruler110\r\n1\r\n") << 13;
    QTest::newRow("cut short") << bytes.left(bytes.indexOf(" 7.5 ")) << 14;
    QTest::newRow("bad length") << QByteArray(bytes).replace(" 8.5 ", " 8x5 ") << 14;
    QTest::newRow("page height 3e38") << QByteArray(bytes).replace(" 11 ", " 3E+38 ") << 14;
    QTest::newRow("negative nib width") << QByteArray(bytes).replace(" .125 ", "-.125 ") << 14;
}

void DesignFileTest::badFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    Fixture f;
    const QString path = f.folder.filePath("bad.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QStringList before = f.state();
    QVERIFY(!f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{message});
    QCOMPARE(f.state(), before);
}

void DesignFileTest::olderVersions()
{
    Fixture f;
    QVERIFY(f.program.OpenSettingsFile(dataFile("foundational-100.nbr")));
    Form2 &layout = f.layout();
    QCOMPARE(f.lineSet().Text2->text(), "1.5");
    QVERIFY(f.lineSet().Option4->isChecked() && f.lineSet().Option5->isChecked());
    QCOMPARE(layout.Text7->text(), "0.13"); // 0.125 with two decimals
    QCOMPARE(layout.Text3->text(), "11");
    QCOMPARE(layout.Text5->text(), "Nibruler. NIB:width = 0.1 in."); // no caption in this version
    QCOMPARE(layout.Picture1->backColor(), 0);
    QCOMPARE(f.program.model.PrevNibWidth, 0.125f);
    QVERIFY(f.messages.messages().isEmpty());

    // A millimetre file opened while inch is selected: its lengths as they stand, the landscape dead
    // spaces it does not carry converted to keep their length.
    QVERIFY(f.program.OpenSettingsFile(dataFile("uncials-104.nbr")));
    QCOMPARE(layout.Label[7]->text(), "mm");
    QCOMPARE(layout.Text3->text(), "297");
    QCOMPARE(layout.Text2->text(), "12.7");
    QCOMPARE(layout.Text6->text(), "6.3");
    QCOMPARE(f.program.model.PrevLeftDeadSpaceLandscape, 0.25f * 25.4f);
    QVERIFY(layout.Option4->isChecked());
    QVERIFY(layout.Text6->isEnabled());
    QCOMPARE(layout.Text5->text(), QString::fromUtf8("Uncials ½ size – 2 mm"));
    QCOMPARE(layout.Picture1->backColor(), 8421504);
    QCOMPARE(f.program.splash().Picture1->backColor(), qint32(-2147483633));
    QVERIFY(f.lineSet().Option8->isChecked() && f.lineSet().Option5->isChecked());
    QCOMPARE(f.lineSet().Text1->text(), "0");
    QVERIFY(f.messages.messages().isEmpty());
}

void DesignFileTest::saveFailureIsReported()
{
    Fixture f;
    f.dialogs.setNextFileName(f.folder.filePath("missing/folder/design.nbr"));
    QTest::mouseClick(f.layout().Command4, Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().title, "Warning");
    QVERIFY(f.messages.messages().first().text.startsWith("The settings could not be saved to "));
    // A cancelled dialog is no failure.
    f.dialogs.setNextCancel();
    QTest::mouseClick(f.layout().Command4, Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 1);
}

QTEST_MAIN(DesignFileTest)
#include "test_designfile.moc"
