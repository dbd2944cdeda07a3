// The printer prompt Form6 and the dead-space test Form9 driven through their buttons offscreen, and
// what the user sees when printing fails: a vanished printer, a PDF file that cannot be written, a
// design file the command line cannot open.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace nibruler;

namespace {

struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
    }
    Form2 &layout() { return shown(program.layoutScreen()); }
    // Form2.Command1, then the prompt's own button, as the user clicks them.
    void choosePrinter()
    {
        QTest::mouseClick(layout().Command1, Qt::LeftButton);
        QVERIFY(program.printerPromptLoaded());
        QVERIFY(program.printerPrompt().isVisible());
        QTest::mouseClick(program.printerPrompt().Command1, Qt::LeftButton);
        // An unloaded prompt is deleted once its button's handler has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList warnings() const
    {
        QStringList texts;
        for (const Message &message : messages.messages()) {
            if (message.icon == MessageIcon::Warning)
                texts.append(message.text);
        }
        return texts;
    }
};

QString pdfInfo(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral(NIBRULER_PDFINFO), {pdf});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int pages(const QString &info)
{
    const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class PrinterScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        describeApplication();
        QLocale::setDefault(QLocale("en_US"));
    }

    void printerPrompt_data();
    void printerPrompt();
    void printerPromptCopies();
    void printerPromptCancel_data();
    void printerPromptCancel();
    void outsideTextIsPlain();
    void deadSpaceDialogTexts();
    void deadSpaceTestPrintsTwoJobs();
    void deadSpaceDialogClose();
    void vanishedPrinter();
    void unwritablePdf_data();
    void unwritablePdf();
    void commandLineDesign_data();
    void commandLineDesign();
};

void PrinterScreensTest::printerPrompt_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<QString>("Text4");
    QTest::addColumn<QString>("Text3");
    QTest::addColumn<double>("PrevPageWidth");
    QTest::addColumn<double>("PrevPageHeight");
    // The boxes describe the sheet held upright whichever way it is printed.
    QTest::newRow("letter portrait inch") << QPageSize::Letter << false << false << "8.5"
                                          << "11" << 8.5 << 11.0;
    QTest::newRow("letter landscape inch") << QPageSize::Letter << true << false << "8.5"
                                           << "11" << 8.5 << 11.0;
    // Cut to a tenth, not rounded (8.27 would show 8.3), while the accepted values keep every digit.
    QTest::newRow("A4 portrait inch") << QPageSize::A4 << false << false << "8.2"
                                      << "11.6" << 11906 / 1440.0 << 16838 / 1440.0;
    QTest::newRow("A4 portrait mm") << QPageSize::A4 << false << true << "210"
                                    << "297" << 11906 / 1440.0 * 25.4 << 16838 / 1440.0 * 25.4;
    QTest::newRow("A4 landscape mm") << QPageSize::A4 << true << true << "210"
                                     << "297" << 11906 / 1440.0 * 25.4 << 16838 / 1440.0 * 25.4;
}

void PrinterScreensTest::printerPrompt()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, millimetre);
    QFETCH(QString, Text4);
    QFETCH(QString, Text3);
    QFETCH(double, PrevPageWidth);
    QFETCH(double, PrevPageHeight);
    Fixture fixture;
    Form2 &layout = fixture.layout();
    if (millimetre)
        QTest::mouseClick(layout.Option2, Qt::LeftButton);
    QVERIFY(!layout.Text3->isEnabled() && !layout.Text4->isEnabled());

    fixture.dialogs.setNextPrinterAnswer(
        {QString(), QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, 1});
    fixture.choosePrinter();

    QCOMPARE(layout.Text4->text(), Text4);
    QCOMPARE(layout.Text3->text(), Text3);
    QVERIFY(qAbs(fixture.program.model.PrevPageWidth - PrevPageWidth) < 1e-4);
    QVERIFY(qAbs(fixture.program.model.PrevPageHeight - PrevPageHeight) < 1e-4);
    QCOMPARE(layout.Option4->isChecked(), landscape);
    QCOMPARE(layout.Option3->isChecked(), !landscape);
    QVERIFY(layout.Text3->isEnabled() && layout.Text4->isEnabled());
    QCOMPARE(layout.Label[5]->text(), "PDF");
    // A good answer hides the prompt for the next press of the button.
    QVERIFY(fixture.program.printerPromptLoaded());
    QVERIFY(!fixture.program.printerPrompt().isVisible());
    QVERIFY(fixture.warnings().isEmpty());
}

void PrinterScreensTest::printerPromptCopies()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    fixture.dialogs.setNextPrinterAnswer({QString(), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 3});
    fixture.choosePrinter();
    QCOMPARE(layout.Text1->text(), "3");

    // The program prints each copy as a page of its own; a job of three copies would give nine.
    const QString pdf = fixture.folder.filePath("copies.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(layout.Command2, Qt::LeftButton);
    QCOMPARE(fixture.program.printer().qPrinter().copyCount(), 1);
    QCOMPARE(pages(pdfInfo(pdf)), 3);
}

void PrinterScreensTest::printerPromptCancel_data()
{
    QTest::addColumn<bool>("chosenBefore");
    QTest::newRow("never chosen") << false;
    QTest::newRow("chosen before") << true;
}

void PrinterScreensTest::printerPromptCancel()
{
    QFETCH(bool, chosenBefore);
    Fixture fixture;
    Form2 &layout = fixture.layout();
    if (chosenBefore) {
        fixture.dialogs.setNextPrinterAnswer({QString(), QPageSize(QPageSize::A4), QPageLayout::Portrait, 2});
        fixture.choosePrinter();
    }
    const QStringList before = {layout.Text1->text(), layout.Text3->text(), layout.Text4->text(),
                                layout.Label[5]->text()};
    const float width = fixture.program.model.PrevPageWidth;
    const bool portrait = layout.Option3->isChecked();

    fixture.choosePrinter(); // no answer given: the dialog is cancelled
    QVERIFY(!fixture.program.printerPromptLoaded());
    QCOMPARE((QStringList{layout.Text1->text(), layout.Text3->text(), layout.Text4->text(),
                          layout.Label[5]->text()}),
             before);
    QCOMPARE(fixture.program.model.PrevPageWidth, width);
    QCOMPARE(layout.Option3->isChecked(), portrait);
    QCOMPARE(layout.Text3->isEnabled(), chosenBefore);
    QCOMPARE(layout.Text4->isEnabled(), chosenBefore);
    QVERIFY(fixture.messages.messages().isEmpty());

    // The button loads a fresh prompt after the cancel.
    fixture.dialogs.setNextPrinterAnswer(
        {QString(), QPageSize(QPageSize::Letter), QPageLayout::Landscape, 1});
    fixture.choosePrinter();
    QVERIFY(layout.Option4->isChecked());
    QCOMPARE(layout.Text4->text(), "8.5");
}

// A printer's name comes from the print service and may look like markup; every label of every screen
// shows its text as it stands.
void PrinterScreensTest::outsideTextIsPlain()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    // The print service hands the name over as it is; the test's PDF printer has none of its own.
    QLabel *printerName = layout.Label[5];
    printerName->setText("<b>x<b>");
    QVERIFY(printerName->sizeHint().width() >= printerName->fontMetrics().horizontalAdvance("<b>x<b>"));

    fixture.program.start();
    fixture.program.lineSetScreen();
    fixture.program.handsScreen();
    fixture.program.printerPrompt();
    fixture.program.deadSpaceDialog();
    int labels = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + label->text()));
            ++labels;
        }
    }
    QVERIFY(labels > 50);
}

void PrinterScreensTest::deadSpaceDialogTexts()
{
    Fixture fixture;
    QTest::mouseClick(fixture.layout().Command9, Qt::LeftButton);
    QVERIFY(fixture.program.deadSpaceDialogLoaded());
    const Form9 &dialog = fixture.program.deadSpaceDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Label1->text(), "Check Dead Space");
    // The runs of blanks are the original's; the label wraps them.
    QCOMPARE(
        dialog.Label2->text(),
        "Make sure Printer is switched ON and has at least two sheets of paper.                           "
        "Click Button. Printer will print Test Pages.         Measure dead space and enter measurements in "
        "appropriate boxes.        Make sure measurement units (inch or mm) match Units selected Units Box.");
    QCOMPARE(dialog.Label3->text(), "Close");
    QVERIFY(dialog.Command1->text().isEmpty() && dialog.Command2->text().isEmpty());
}

void PrinterScreensTest::deadSpaceTestPrintsTwoJobs()
{
    Fixture fixture;
    QTest::mouseClick(fixture.layout().Command9, Qt::LeftButton);
    const QString portrait = fixture.folder.filePath("portrait.pdf");
    const QString landscape = fixture.folder.filePath("landscape.pdf");
    fixture.dialogs.setNextFileName(portrait);
    fixture.dialogs.setNextFileName(landscape);
    QTest::mouseClick(fixture.program.deadSpaceDialog().Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!fixture.program.deadSpaceDialogLoaded());
    QCOMPARE(fixture.dialogs.fileQuestions(),
             (QStringList{"Save the portrait test page as PDF", "Save the landscape test page as PDF"}));
    // The default paper, letter, each job one page in its own orientation.
    const QString first = pdfInfo(portrait), second = pdfInfo(landscape);
    QCOMPARE(pages(first), 1);
    QCOMPARE(pages(second), 1);
    QVERIFY2(first.contains("612 x 792 pts"), qPrintable(first));
    QVERIFY2(second.contains("792 x 612 pts"), qPrintable(second));
    QVERIFY(pdfText(portrait).contains("Top Edge Dead Space in Portrait"));
    QVERIFY(pdfText(landscape).contains("Left Edge Dead Space in Landscape"));
    QVERIFY(fixture.warnings().isEmpty());
}

void PrinterScreensTest::deadSpaceDialogClose()
{
    Fixture fixture;
    QTest::mouseClick(fixture.layout().Command9, Qt::LeftButton);
    QTest::mouseClick(fixture.program.deadSpaceDialog().Command2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.program.deadSpaceDialogLoaded());
    QCOMPARE(fixture.dialogs.questions(), 0);
    QVERIFY(QDir(fixture.folder.path()).entryList({"*.pdf"}).isEmpty());
}

void PrinterScreensTest::vanishedPrinter()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    const QString name = QStringLiteral("Nibruler Vanished Printer");
    fixture.program.printer().usePrinter(name);

    QVERIFY(!fixture.program.Print());
    QCOMPARE(fixture.warnings().size(), 1);
    QVERIFY(fixture.warnings().constFirst().contains(name));
    QVERIFY(fixture.warnings().constFirst().contains("not available"));

    // The test pages stop at the first failure: one message, not one per page; the dialog closes.
    fixture.messages.takeMessages();
    QTest::mouseClick(layout.Command9, Qt::LeftButton);
    QTest::mouseClick(fixture.program.deadSpaceDialog().Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fixture.warnings().size(), 1);
    QVERIFY(!fixture.program.deadSpaceDialogLoaded());

    // The program carries on: the next sheet goes to a PDF.
    fixture.program.printer().usePdf();
    const QString pdf = fixture.folder.filePath("after.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QVERIFY(fixture.program.Print());
    QCOMPARE(pages(pdfInfo(pdf)), 1);
}

void PrinterScreensTest::unwritablePdf_data()
{
    // Ways a file cannot be made, even by root, who ignores permissions.
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << "missing/folder/sheet.pdf";
    QTest::newRow("a folder's name") << "folder";
    QTest::newRow("below a plain file") << "plain.txt/sheet.pdf";
}

void PrinterScreensTest::unwritablePdf()
{
    QFETCH(QString, relative);
    Fixture fixture;
    QDir folder(fixture.folder.path());
    QVERIFY(folder.mkdir("folder"));
    QFile plain(folder.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString pdf = folder.filePath(relative);
    fixture.dialogs.setNextFileName(pdf);
    QVERIFY(!fixture.program.Print());
    QCOMPARE(fixture.warnings().size(), 1);
    QVERIFY(fixture.warnings().constFirst().contains("could not be written"));
    QVERIFY(fixture.warnings().constFirst().contains(pdf));
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(folder.filePath("folder")).isEmpty());

    // The next good name prints.
    const QString good = folder.filePath("good.pdf");
    fixture.dialogs.setNextFileName(good);
    QVERIFY(fixture.program.Print());
    QCOMPARE(pages(pdfInfo(good)), 1);
}

void PrinterScreensTest::commandLineDesign_data()
{
    QTest::addColumn<QByteArray>("design"); // file contents; empty: take the named fixture
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("pageSize"); // pdfinfo's, in points
    QTest::newRow("foundational, letter portrait inch")
        << QByteArray() << "foundational-100.nbr" << 0 << 2 << "612 x 792";
    QTest::newRow("uncials, A4 landscape mm") << QByteArray() << "uncials-104.nbr" << 0 << 1 << "842 x 595";
    QTest::newRow("missing design") << QByteArray() << "no-such-design.nbr" << 2 << 0 << QString();
    QTest::newRow("not a design") << QByteArray("Dear calligrapher,\r\n") << QString() << 2 << 0 << QString();
    QTest::newRow("cut short") << QByteArray("nibruler\r\n1\r\n1.5\r\n") << QString() << 2 << 0 << QString();
    QFile foundational(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr"));
    QVERIFY(foundational.open(QIODevice::ReadOnly));
    const QByteArray good = foundational.readAll();
    QTest::newRow("page height 3e38")
        << QByteArray(good).replace(" 11 ", " 3E+38 ") << QString() << 2 << 0 << QString();
    QTest::newRow("negative nib width")
        << QByteArray(good).replace(" .125 ", "-.125 ") << QString() << 2 << 0 << QString();
}

void PrinterScreensTest::commandLineDesign()
{
    QFETCH(QByteArray, design);
    QFETCH(QString, fixture);
    QFETCH(int, exitCode);
    QFETCH(int, pageCount);
    QFETCH(QString, pageSize);
    QTemporaryDir home;
    QString path = QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(fixture);
    if (!design.isEmpty()) {
        path = home.filePath("design.nbr");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(design);
    }
    const QString pdf = home.filePath("sheet.pdf");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.remove("DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIBRULER_PROGRAM), {"--pdf", pdf, path});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    QVERIFY2(process.exitCode() == exitCode, errors.constData());
    if (exitCode != 0) {
        QVERIFY(!QFile::exists(pdf));
        QVERIFY2(errors.contains("cannot open the design"), errors.constData());
        return;
    }
    const QString info = pdfInfo(pdf);
    QCOMPARE(pages(info), pageCount); // one page per copy
    QVERIFY2(info.contains(pageSize + " pts"), qPrintable(info));
}

QTEST_MAIN(PrinterScreensTest)
#include "test_printerscreens.moc"
