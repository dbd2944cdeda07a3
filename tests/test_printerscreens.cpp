// SPDX-License-Identifier: GPL-3.0-or-later
// The printer prompt Form6 and the dead-space test Form9 driven through their buttons offscreen, and
// what the user sees when printing fails: a vanished printer, a PDF file that cannot be written, a
// design file the command line cannot open.
#include "pdffinish.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/progressdialog.h"
#include "programfixture.h"
#include "render/recordingprinter.h"
#include "render/sheetjob.h"
#include "screens/controls.h"
#include "screens/designfile.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/printing.h"
#include "screens/program.h"
#include "sheetraster.h"
#include "storage/designformat.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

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
        QTest::mouseClick(control<QToolButton>(layout(), "Command1"), Qt::LeftButton);
        QVERIFY(program.hasPrinterPrompt());
        QVERIFY(program.printerPrompt().isVisible());
        QTest::mouseClick(control<QToolButton>(program.printerPrompt(), "Command1"), Qt::LeftButton);
        // A closed prompt is deleted once its button's handler has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A paper and orientation chosen in the printer dialog, printing to PDF.
    void choosePaper(QPageSize::PageSizeId paper, bool landscape)
    {
        dialogs.setNextPrinterAnswer(
            {QString(), QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, 1});
        choosePrinter();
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

// The foundational design of the test data with some of its lines changed, counted from 1.
QByteArray foundationalWith(const QMap<int, QByteArray> &lines)
{
    QFile file(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> all = file.readAll().split('\n');
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        all[it.key() - 1] = it.value() + '\r';
    return all.join('\n');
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
    void pdfPaper_data();
    void pdfPaper();
    void paperPassedThroughStaysThePrinters_data();
    void paperPassedThroughStaysThePrinters();
    void windowSheetIsTheSavedDesigns_data();
    void windowSheetIsTheSavedDesigns();
    void windowPdfCarriesItsDesign_data();
    void windowPdfCarriesItsDesign();
    void labelNamesThePrinter_data();
    void labelNamesThePrinter();
    void outsideTextIsPlain();
    void deadSpaceDialogTexts_data();
    void deadSpaceDialogTexts();
    void deadSpaceTestPrintsTwoJobs();
    void deadSpaceTestPdfFromPaperCorner();
    void deadSpaceDialogClose();
    void vanishedPrinter();
    void unwritablePdf_data();
    void unwritablePdf();
    void commandLineDesign_data();
    void commandLineDesign();
    void progressDialog();
    void printCancelled();
    void refusedSheets_data();
    void refusedSheets();
    void pdfLargerThanItsDisk();
    void commandLineProgressOnATerminal();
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
        QTest::mouseClick(control<QRadioButton>(layout, "Option2"), Qt::LeftButton);
    QVERIFY(!control<TextBox>(layout, "Text3")->isEnabled() &&
            !control<TextBox>(layout, "Text4")->isEnabled());

    fixture.choosePaper(paper, landscape);

    QCOMPARE(control<TextBox>(layout, "Text4")->text(), Text4);
    QCOMPARE(control<TextBox>(layout, "Text3")->text(), Text3);
    QVERIFY(qAbs(fixture.program.model.PrevPageWidth - PrevPageWidth) < 1e-4);
    QVERIFY(qAbs(fixture.program.model.PrevPageHeight - PrevPageHeight) < 1e-4);
    QCOMPARE(control<QRadioButton>(layout, "Option4")->isChecked(), landscape);
    QCOMPARE(control<QRadioButton>(layout, "Option3")->isChecked(), !landscape);
    QVERIFY(control<TextBox>(layout, "Text3")->isEnabled() && control<TextBox>(layout, "Text4")->isEnabled());
    QCOMPARE(control<QLabel>(layout, "Label5")->text(), "PDF");
    // A good answer hides the prompt for the next press of the button.
    QVERIFY(fixture.program.hasPrinterPrompt());
    QVERIFY(!fixture.program.printerPrompt().isVisible());
    QVERIFY(fixture.warnings().isEmpty());
}

void PrinterScreensTest::printerPromptCopies()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    fixture.dialogs.setNextPrinterAnswer({QString(), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 3});
    fixture.choosePrinter();
    QCOMPARE(control<TextBox>(layout, "Text1")->text(), "3");

    // The program prints each copy as a page of its own; a job of three copies would give nine.
    const QString pdf = fixture.folder.filePath("copies.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(layout, "Command2"), Qt::LeftButton);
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
    const QStringList before = {
        control<TextBox>(layout, "Text1")->text(), control<TextBox>(layout, "Text3")->text(),
        control<TextBox>(layout, "Text4")->text(), control<QLabel>(layout, "Label5")->text()};
    const float width = fixture.program.model.PrevPageWidth;
    const bool portrait = control<QRadioButton>(layout, "Option3")->isChecked();

    fixture.choosePrinter(); // no answer given: the dialog is cancelled
    QVERIFY(!fixture.program.hasPrinterPrompt());
    QCOMPARE(
        (QStringList{control<TextBox>(layout, "Text1")->text(), control<TextBox>(layout, "Text3")->text(),
                     control<TextBox>(layout, "Text4")->text(), control<QLabel>(layout, "Label5")->text()}),
        before);
    QCOMPARE(fixture.program.model.PrevPageWidth, width);
    QCOMPARE(control<QRadioButton>(layout, "Option3")->isChecked(), portrait);
    QCOMPARE(control<TextBox>(layout, "Text3")->isEnabled(), chosenBefore);
    QCOMPARE(control<TextBox>(layout, "Text4")->isEnabled(), chosenBefore);
    QVERIFY(fixture.messages.messages().isEmpty());

    // The button opens a fresh prompt after the cancel.
    fixture.dialogs.setNextPrinterAnswer(
        {QString(), QPageSize(QPageSize::Letter), QPageLayout::Landscape, 1});
    fixture.choosePrinter();
    QVERIFY(control<QRadioButton>(layout, "Option4")->isChecked());
    QCOMPARE(control<TextBox>(layout, "Text4")->text(), "8.5");
}

void PrinterScreensTest::pdfPaper_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<QString>("then"); // "typed": Text4 typed as it shows; "opened": a letter design
    QTest::addColumn<QString>("pageSize");
    // The boxes show the paper cut (8.2 by 11.6 inches, 215 by 279 mm); the PDF keeps the paper itself.
    QTest::newRow("A4 in inches") << QPageSize::A4 << false << false << ""
                                  << "595 x 842";
    QTest::newRow("A4 landscape in inches") << QPageSize::A4 << true << false << ""
                                            << "842 x 595";
    QTest::newRow("letter in millimetres") << QPageSize::Letter << false << true << ""
                                           << "612 x 792";
    // From then on the paper is what the boxes hold: the width typed, the height A4's still.
    QTest::newRow("A4, then the width typed") << QPageSize::A4 << false << false << "typed"
                                              << "590 x 842";
    QTest::newRow("A4, then a design opened") << QPageSize::A4 << false << false << "opened"
                                              << "612 x 792";
}

void PrinterScreensTest::pdfPaper()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, millimetre);
    QFETCH(QString, then);
    QFETCH(QString, pageSize);
    Fixture fixture;
    Form2 &layout = fixture.layout();
    if (millimetre)
        QTest::mouseClick(control<QRadioButton>(layout, "Option2"), Qt::LeftButton);
    fixture.choosePaper(paper, landscape);
    if (then == "typed") {
        control<TextBox>(layout, "Text4")->setFocus(Qt::MouseFocusReason);
        control<TextBox>(layout, "Text4")->selectAll();
        QTest::keyClicks(control<TextBox>(layout, "Text4"), "8.2");
        control<TextBox>(layout, "Text18")->setFocus(Qt::MouseFocusReason);
    } else if (then == "opened") {
        fixture.dialogs.setNextFileName(
            QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr"));
        fixture.program.openDesign();
    }

    const QString pdf = fixture.folder.filePath("sheet.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(layout, "Command2"), Qt::LeftButton);
    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + pageSize + " pts")), qPrintable(info));
    QVERIFY(fixture.warnings().isEmpty());
}

void PrinterScreensTest::paperPassedThroughStaysThePrinters_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("millimetre"); // the unit the paper is chosen in; the other follows
    QTest::addColumn<QString>("Text4");   // after the unit switch
    QTest::addColumn<QString>("Text3");
    QTest::addColumn<double>("savedWidth");
    QTest::addColumn<double>("savedHeight");
    QTest::addColumn<QString>("pageSize");
    // The boxes show 8.2 by 11.6 inches, 215 by 279 mm: cut, not the paper.
    QTest::newRow("A4 cut in inches, then millimetres") << QPageSize::A4 << false << false << "210"
                                                        << "297" << 210.0 << 297.0 << "595 x 842";
    QTest::newRow("A4 landscape cut in inches, then millimetres") << QPageSize::A4 << true << false << "210"
                                                                  << "297" << 210.0 << 297.0 << "842 x 595";
    QTest::newRow("letter cut in millimetres, then inches") << QPageSize::Letter << false << true << "8.5"
                                                            << "11" << 8.5 << 11.0 << "612 x 792";
}

// Keyboard users Tab through the paper boxes after the printer dialog: leaving them untouched keeps the
// printer's paper, in the boxes of the other unit, the saved design and the PDF.
void PrinterScreensTest::paperPassedThroughStaysThePrinters()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, millimetre);
    QFETCH(QString, Text4);
    QFETCH(QString, Text3);
    QFETCH(double, savedWidth);
    QFETCH(double, savedHeight);
    QFETCH(QString, pageSize);
    Fixture fixture;
    Form2 &layout = fixture.layout();
    if (millimetre)
        QTest::mouseClick(control<QRadioButton>(layout, "Option2"), Qt::LeftButton);
    fixture.choosePaper(paper, landscape);
    for (const char *box : {"Text4", "Text3", "Text18"})
        control<TextBox>(layout, box)->setFocus(Qt::TabFocusReason);
    // On its round button, which takes a click whatever the caption's length.
    auto *other = control<QRadioButton>(layout, millimetre ? "Option1" : "Option2");
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
    QCOMPARE(control<TextBox>(layout, "Text4")->text(), Text4);
    QCOMPARE(control<TextBox>(layout, "Text3")->text(), Text3);

    const QString design = fixture.folder.filePath("passed.nbr");
    QVERIFY(!fixture.program.SaveSettingsFile(design));
    const DesignFileRead saved = readDesignFile(design);
    QVERIFY(qAbs(saved.data.pageWidth - savedWidth) < 0.01);
    QVERIFY(qAbs(saved.data.pageHeight - savedHeight) < 0.01);

    const QString pdf = fixture.folder.filePath("sheet.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(layout, "Command2"), Qt::LeftButton);
    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + pageSize + " pts")), qPrintable(info));
    QVERIFY(fixture.messages.messages().isEmpty());
}

// The guide lines of a sheet as the program would print it now, end points in twips.
QList<QLineF> printedLines(Program &program)
{
    RecordingPrinter printer;
    if (!printSheetOn(program.document().snapshot(), printer, QString(), program.messages, {}))
        return {};
    QList<QLineF> lines;
    for (const SurfaceOp &op : printer.opsOfKind(SurfaceOp::Kind::Line))
        lines.append(QLineF(op.from, op.to));
    return lines;
}

void PrinterScreensTest::windowSheetIsTheSavedDesigns_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper"); // chosen in the printer dialog; Custom: none
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("box"); // typed into and left; its text then shows the value rounded
    QTest::addColumn<QString>("typed");
    // The boxes show the paper cut; the window laid out 5 line sets on the cut A4 and the saved A4 gave 6.
    QTest::newRow("A4 in inches") << QPageSize::A4 << false << false << ""
                                  << "";
    QTest::newRow("letter in millimetres") << QPageSize::Letter << true << false << ""
                                           << "";
    QTest::newRow("A4 landscape in millimetres") << QPageSize::A4 << true << true << ""
                                                 << "";
    QTest::newRow("nib width 0.1234") << QPageSize::Custom << false << false << "Text7"
                                      << "0.1234";
    QTest::newRow("top margin 0.666") << QPageSize::Custom << false << false << "Text12"
                                      << "0.666";
    QTest::newRow("left margin 12.345 mm") << QPageSize::Custom << true << false << "Text13"
                                           << "12.345";
    QTest::newRow("line length 7.456") << QPageSize::Custom << false << false << "Text18"
                                       << "7.456";
    QTest::newRow("top dead space 0.257") << QPageSize::Custom << false << false << "Text21"
                                          << "0.257";
    QTest::newRow("left dead space 0.257") << QPageSize::Custom << false << false << "Text22"
                                           << "0.257";
    QTest::newRow("landscape top dead space 0.257") << QPageSize::Custom << false << true << "Text8"
                                                    << "0.257";
}

// What the window prints and counts is the design Save writes at that moment, as the command line prints
// that design: a fresh start that opens it.
void PrinterScreensTest::windowSheetIsTheSavedDesigns()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, millimetre);
    QFETCH(bool, landscape);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Fixture window;
    Form2 &layout = window.layout();
    if (millimetre)
        QTest::mouseClick(control<QRadioButton>(layout, "Option2"), Qt::LeftButton);
    if (landscape && paper == QPageSize::Custom)
        QTest::mouseClick(control<QRadioButton>(layout, "Option4"), Qt::LeftButton);
    if (paper != QPageSize::Custom)
        window.choosePaper(paper, landscape);
    if (!box.isEmpty()) {
        // Margins clear of the dead space typed, so that no comparison refuses it.
        typeAndLeave(control<TextBox>(layout, "Text12"), millimetre ? "20" : "0.8",
                     control<TextBox>(layout, "Text1"));
        typeAndLeave(control<TextBox>(layout, "Text13"), millimetre ? "20" : "0.8",
                     control<TextBox>(layout, "Text1"));
        typeAndLeave(control<TextBox>(layout, qPrintable(box)), typed, control<TextBox>(layout, "Text1"));
        QVERIFY(control<TextBox>(layout, qPrintable(box))->text() != typed);
    }
    // Keyboard users pass through every box.
    for (const char *passed : {"Text3", "Text4", "Text7", "Text12", "Text13", "Text18", "Text21", "Text22",
                               "Text8", "Text6", "Text1"}) {
        if (control<TextBox>(layout, passed)->isEnabled())
            control<TextBox>(layout, passed)->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(window.numbers(), QList<int>{});
    const QList<QLineF> windowLines = printedLines(window.program);
    QVERIFY(!windowLines.isEmpty());

    const QString design = window.folder.filePath("design.nbr");
    QVERIFY(!window.program.SaveSettingsFile(design));
    const DesignFileRead saved = readDesignFile(design);
    QCOMPARE(saved.problem, DesignFileProblem::None);
    ProgramFixture commandLine;
    commandLine.program.model.DecimalSeparator = QStringLiteral(".");
    commandLine.program.printer().usePdf();
    commandLine.program.lineSetScreen();
    commandLine.program.document().open(saved.data);
    QCOMPARE(commandLine.numbers(), QList<int>{});
    QCOMPARE(window.program.model.LineSetsToPrint, commandLine.program.model.LineSetsToPrint);
    QCOMPARE(windowLines, printedLines(commandLine.program));
}

void PrinterScreensTest::windowPdfCarriesItsDesign_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("caption"); // typed; empty: the one the program writes
    QTest::addColumn<QString>("savedAs"); // the design saved first under that name; empty: never saved
    QTest::newRow("never saved, inches") << false << false << ""
                                         << "";
    QTest::newRow("saved, millimetres, landscape, a caption of its own")
        << true << true << "Cancelleresca · 3 mm · ✍"
        << "my italic.nbr";
}

// The window's PDF asks for actual size and carries its design, which "Open previously saved" and a PDF
// named at start-up open again into the same sheet.
void PrinterScreensTest::windowPdfCarriesItsDesign()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, landscape);
    QFETCH(QString, caption);
    QFETCH(QString, savedAs);
    Fixture window;
    Form2 &layout = window.layout();
    if (millimetre)
        QTest::mouseClick(control<QRadioButton>(layout, "Option2"), Qt::LeftButton);
    if (landscape)
        QTest::mouseClick(control<QRadioButton>(layout, "Option4"), Qt::LeftButton);
    if (!caption.isEmpty())
        control<TextBox>(layout, "Text5")->setText(caption);
    // A margin committed lays the page out, as the user's first change does.
    typeAndLeave(control<TextBox>(layout, "Text12"), millimetre ? "20" : "0.8",
                 control<TextBox>(layout, "Text1"));
    if (!savedAs.isEmpty())
        QVERIFY(!window.program.SaveSettingsFile(window.folder.filePath(savedAs)));
    const QString pdf = window.folder.filePath("sheet.pdf");
    window.dialogs.setNextFileName(pdf);
    QVERIFY(window.program.Print());
    QCOMPARE(window.numbers(), QList<int>{});

    const pdffinish::Finish finish = pdffinish::finishOf(pdf);
    QVERIFY(pdfText(pdf).contains("X")); // line sets, each with its X
    QCOMPARE(finish.printScaling, "/None");
    QCOMPARE(finish.creator, "Nibruler " NIBRULER_VERSION);
    QCOMPARE(finish.title, control<TextBox>(layout, "Text5")->text());
    QCOMPARE(finish.attached, QStringList{savedAs.isEmpty() ? "design.nbr" : savedAs});

    Fixture opened;
    opened.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(ProgramFixture::shown(opened.program.lineSetScreen()), "Command2"),
                      Qt::LeftButton);
    Fixture started;
    QVERIFY(started.program.OpenSettingsFile(pdf));
    const QString first = window.folder.filePath("sheet.pdf");
    const int pages =
        sheetraster::run(NIBRULER_PDFINFO, {first}).section("Pages:", 1).section('\n', 0, 0).toInt();
    QVERIFY(pages >= 1);
    for (Fixture *again : {&opened, &started}) {
        QCOMPARE(again->numbers(), QList<int>{});
        const QString remade = again->folder.filePath("again.pdf");
        again->dialogs.setNextFileName(remade);
        QVERIFY(again->program.Print());
        QCOMPARE(pdffinish::finishOf(remade).attached, finish.attached);
        for (int page = 1; page <= pages + 1; ++page)
            QVERIFY2(sheetraster::rasterise(first, page, 100) == sheetraster::rasterise(remade, page, 100),
                     qPrintable(QString("page %1").arg(page)));
    }
}

void PrinterScreensTest::labelNamesThePrinter_data()
{
    QTest::addColumn<QString>("queue"); // empty: what the printer object found on this machine
    QTest::addColumn<QString>("label");
    QTest::newRow("found here") << ""
                                << "";
    QTest::newRow("a queue taken before the screen") << "Studio Laser"
                                                     << "Studio Laser";
    QTest::newRow("a network queue") << "\\\\office\\Studio Laser"
                                     << "Studio Laser";
}

// The layout screen names the queue the sheets go to, also where there are queues but no default one
// (the print service test runs this with such a service).
void PrinterScreensTest::labelNamesThePrinter()
{
    QFETCH(QString, queue);
    QFETCH(QString, label);
    ProgramFixture fixture;
    Printer &printer = fixture.program.printer();
    if (!queue.isEmpty())
        printer.usePrinter(queue);
    const Form2 &layout = fixture.program.layoutScreen();
    if (label.isEmpty()) {
        label = printer.isPdf() ? "No printer is installed: sheets will be saved as PDF files."
                                : printer.DeviceName();
        QCOMPARE(printer.isPdf(), !Printer::printersInstalled());
    }
    QCOMPARE(control<QLabel>(layout, "Label5")->text(), label);
    if (!printer.isPdf())
        QCOMPARE(fixture.program.model.PrinterName, label);
}

// A printer's name comes from the print service and may look like markup; every label of every screen
// shows its text as it stands.
void PrinterScreensTest::outsideTextIsPlain()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    // The print service hands the name over as it is; the test's PDF printer has none of its own.
    QLabel *printerName = control<QLabel>(layout, "Label5");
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

void PrinterScreensTest::deadSpaceDialogTexts_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("instruction");
    // Each run of blanks of the original's instruction starts a line of its own.
    QTest::newRow("printer installed")
        << true
        << "Make sure Printer is switched ON and has at least two sheets of paper.\n"
           "Click Button. Printer will print Test Pages.\n"
           "Measure dead space and enter measurements in appropriate boxes.\n"
           "Make sure measurement units (inch or mm) match Units selected Units Box.";
    // The pages become PDF files, read otherwise: the screen says how, not a printer that is not there.
    QTest::newRow("no printer: how to read a PDF page")
        << false
        << "No printer is installed: click Button to save the Test Pages as PDF files.\n"
           "Print each at actual size. On the scale from each edge of the paper, the first "
           "mark that shows is the printer's dead space at that edge.\n"
           "Type it into the box that edge's caption names, in the units selected in Units Box.";
}

void PrinterScreensTest::deadSpaceDialogTexts()
{
    QFETCH(bool, printer);
    QFETCH(QString, instruction);
    Fixture fixture;
    if (printer)
        fixture.program.printer().usePrinter(QStringLiteral("Nibruler Test Printer"));
    QTest::mouseClick(control<QToolButton>(fixture.layout(), "Command9"), Qt::LeftButton);
    QVERIFY(fixture.program.hasDeadSpaceDialog());
    const Form9 &dialog = fixture.program.deadSpaceDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(control<QLabel>(dialog, "Label1")->text(), "Check Dead Space");
    QCOMPARE(control<QLabel>(dialog, "Label2")->text(), instruction);
    QCOMPARE(control<QLabel>(dialog, "Label3")->text(), "Close");
    QVERIFY(control<QToolButton>(dialog, "Command1")->text().isEmpty() &&
            control<QToolButton>(dialog, "Command2")->text().isEmpty());
}

void PrinterScreensTest::deadSpaceTestPrintsTwoJobs()
{
    Fixture fixture;
    QTest::mouseClick(control<QToolButton>(fixture.layout(), "Command9"), Qt::LeftButton);
    const QString portrait = fixture.folder.filePath("portrait.pdf");
    const QString landscape = fixture.folder.filePath("landscape.pdf");
    fixture.dialogs.setNextFileName(portrait);
    fixture.dialogs.setNextFileName(landscape);
    QTest::mouseClick(control<QToolButton>(fixture.program.deadSpaceDialog(), "Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!fixture.program.hasDeadSpaceDialog());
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

// Saved as PDF, a test page is drawn from the paper's corner, not from the dead spaces typed (0.4 inch
// at the left in portrait, 0.3 in landscape), with scales from both edges: printed at actual size, the
// marks measure the printer that prints it, not the values typed. Its words stand clear of any printer's
// dead space (13 mm), so that the caption naming each box prints, while its marks start at the edges.
void PrinterScreensTest::deadSpaceTestPdfFromPaperCorner()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    control<QLineEdit>(layout, "Text22")->setText("0.4");
    control<QLineEdit>(layout, "Text6")->setText("0.3");
    QTest::mouseClick(control<QToolButton>(layout, "Command9"), Qt::LeftButton);
    // The dialog's button says how to read such a page.
    QVERIFY(control<QToolButton>(fixture.program.deadSpaceDialog(), "Command1")
                ->toolTip()
                .contains("the first mark that shows is that printer's dead space"));
    const QStringList pdfs{fixture.folder.filePath("portrait.pdf"), fixture.folder.filePath("landscape.pdf")};
    for (const QString &pdf : pdfs)
        fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(fixture.program.deadSpaceDialog(), "Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QRegularExpression pageBox(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    constexpr double kClear = 13 / 25.4 * 72; // points
    for (const QString &pdf : pdfs) {
        // Test pages are measured: they ask for actual size too, and carry no design.
        const pdffinish::Finish finish = pdffinish::finishOf(pdf);
        QCOMPARE(finish.printScaling, "/None");
        QCOMPARE(finish.title, "Guideline sheet");
        QCOMPARE(finish.creator, "Nibruler " NIBRULER_VERSION);
        QCOMPARE(finish.attached, QStringList());
        QProcess process;
        process.start(QStringLiteral(NIBRULER_PDFTOTEXT), {"-bbox", pdf, "-"});
        QVERIFY(process.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch paper = pageBox.match(boxes);
        QVERIFY2(paper.hasMatch(), qPrintable(boxes));
        const double width = paper.captured(1).toDouble(), height = paper.captured(2).toDouble();
        QMap<QString, QList<double>> left; // each word's left edges, in points from the paper's
        for (const QRegularExpressionMatch &match : word.globalMatch(boxes)) {
            const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
            QVERIFY2(box.left() >= kClear && box.top() >= kClear && box.right() <= width - kClear &&
                         box.bottom() <= height - kClear,
                     qPrintable(QStringLiteral("\"%1\" in the dead space at %2, %3 pt")
                                    .arg(match.captured(5))
                                    .arg(box.left())
                                    .arg(box.top())));
            left[match.captured(5)].append(box.left());
        }
        // Both captions whole, each under its own pointer to the edge it names.
        QVERIFY2(left.value("^").size() == 1 && left.value("&lt;").size() == 1, qPrintable(boxes));
        for (const QString caption : {"Edge", "Dead", "Space"})
            QCOMPARE(left.value(caption).size(), 2);
        // Each edge scale names its two units (the short ruler's "tenths of an inch" is the third inch).
        QCOMPARE(left.value("mm").size(), 2);
        QCOMPARE(left.value("inch").size(), 3);
        // The marks still start at the paper's very edges: the top line and the scale down from the top
        // edge touch the top row, the left line and the scale right from the left edge the left column.
        const QImage raster = sheetraster::rasterise(pdf, 1, 150);
        QVERIFY(!raster.isNull());
        const auto darkRuns = [&raster](bool column, double fromInch, double toInch) {
            int runs = 0;
            bool dark = false;
            for (int i = int(fromInch * 150); i < int(toInch * 150); ++i) {
                const bool now = sheetraster::darkness(raster, column ? 0 : i, column ? i : 0) > 60;
                runs += now && !dark;
                dark = now;
            }
            return runs;
        };
        QVERIFY2(darkRuns(false, 0, 5000 / 1440.0) >= 1, "no top line on the top edge");
        QVERIFY2(darkRuns(false, 3.9, 4.5) == 1, "no scale from the top edge");
        QVERIFY2(darkRuns(true, 2000 / 1440.0, 5000 / 1440.0) == 1, "no left line on the left edge");
        QVERIFY2(darkRuns(true, 3.9, 4.5) == 1, "no scale from the left edge");
    }
}

void PrinterScreensTest::deadSpaceDialogClose()
{
    Fixture fixture;
    QTest::mouseClick(control<QToolButton>(fixture.layout(), "Command9"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(fixture.program.deadSpaceDialog(), "Command2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.program.hasDeadSpaceDialog());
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
    QTest::mouseClick(control<QToolButton>(layout, "Command9"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(fixture.program.deadSpaceDialog(), "Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fixture.warnings().size(), 1);
    QVERIFY(!fixture.program.hasDeadSpaceDialog());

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
    QTest::addColumn<QString>("said");     // on standard error when nothing is printed
    QTest::newRow("foundational, letter portrait inch")
        << QByteArray() << "foundational-100.nbr" << 0 << 2 << "612 x 792" << QString();
    QTest::newRow("uncials, A4 landscape mm")
        << QByteArray() << "uncials-104.nbr" << 0 << 1 << "842 x 595" << QString();
    const QString cannotOpen = "cannot open the design";
    QTest::newRow("missing design") << QByteArray() << "no-such-design.nbr" << 1 << 0 << QString()
                                    << cannotOpen;
    QTest::newRow("not a design") << QByteArray("Dear calligrapher,\r\n") << QString() << 1 << 0 << QString()
                                  << cannotOpen;
    QTest::newRow("cut short") << QByteArray("nibruler\r\n1\r\n1.5\r\n") << QString() << 1 << 0 << QString()
                               << cannotOpen;
    // No line set laid out: the window prints the caption alone, the command line says why.
    QTest::newRow("nib too wide for the page")
        << foundationalWith({{26, " 5 "}}) << QString() << 1 << 0 << QString()
        << "Using these settings no line set fits on the page. Change the nib width, the line spacings or "
           "the paper. Nothing was printed.";
    QTest::newRow("more than 32767 would fit")
        << foundationalWith({{24, " 59000 "}}) << QString() << 1 << 0 << QString()
        << "Using these settings more than 32767 line sets would fit on the page, so none is laid out.";
    // A page 59000 inches tall with lines 100000 inches long: most of its inclined lines lie off the
    // paper, and the page is printed.
    QTest::newRow("59000-inch page") << foundationalWith({{24, " 59000 "}, {26, " .2 "}, {30, " 100000 "}})
                                     << QString() << 0 << 2 << "612 x 4.248e+06" << QString();
    QTest::newRow("59000-inch square sheet")
        << foundationalWith({{24, " 59000 "}, {25, " 59000 "}, {26, " .2 "}, {30, " 100000 "}}) << QString()
        << 1 << 0 << QString() << "would draw more than 2000000 lines and squares on each page";
    // Values that the boxes' checks would refuse do not open.
    QFile foundational(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr"));
    QVERIFY(foundational.open(QIODevice::ReadOnly));
    const QByteArray good = foundational.readAll();
    QTest::newRow("page height 3e38")
        << QByteArray(good).replace(" 11 ", " 3E+38 ") << QString() << 1 << 0 << QString() << cannotOpen;
    QTest::newRow("negative nib width")
        << QByteArray(good).replace(" .125 ", "-.125 ") << QString() << 1 << 0 << QString() << cannotOpen;
}

void PrinterScreensTest::commandLineDesign()
{
    QFETCH(QByteArray, design);
    QFETCH(QString, fixture);
    QFETCH(int, exitCode);
    QFETCH(int, pageCount);
    QFETCH(QString, pageSize);
    QFETCH(QString, said);
    QTemporaryDir home;
    QString path = QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(fixture);
    if (!design.isEmpty()) {
        path = home.filePath("design.nbr");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(design);
    }
    const QString pdf = home.filePath("sheet.pdf");
    const Run run = runProgram(home.path(), {"--pdf", pdf, path});
    QVERIFY2(run.exitCode == exitCode, run.errors.constData());
    if (exitCode != 0) {
        QVERIFY(!QFile::exists(pdf));
        QVERIFY2(run.errors.contains(said.toUtf8()), run.errors.constData());
        return;
    }
    const QString info = pdfInfo(pdf);
    QCOMPARE(pages(info), pageCount); // one page per copy
    QVERIFY2(info.contains(pageSize + " pts"), qPrintable(info));
}

void PrinterScreensTest::progressDialog()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    ProgressDialog progress(3, true, &layout);
    QProgressDialog &dialog = progress.dialog();
    // Up at once for a long job, modal to the whole program: no other window takes a click.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QCOMPARE(dialog.maximum(), 3);
    QCOMPARE(dialog.labelText(), "Printing page 1 of 3");
    QVERIFY(progress.pageDone(1));
    QCOMPARE(dialog.value(), 1);
    QCOMPARE(dialog.labelText(), "Printing page 2 of 3");

    // A click on Cancel while the job runs ends it at the next page.
    QPushButton *cancel = dialog.findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), "Cancel");
    QTimer::singleShot(0, cancel, &QPushButton::click);
    QVERIFY(!progress.pageDone(2));

    // A short job shows nothing and lets no event through.
    ProgressDialog quick(2, false, &layout);
    QVERIFY(quick.pageDone(1));
    QVERIFY(!quick.dialog().isVisible());
}

namespace {

// Cancels the job after the given page, as a click on the progress dialog's Cancel would.
class CancelAt : public PrintProgress
{
public:
    CancelAt(int page, QList<int> *heard) : m_page(page), m_heard(heard) {}
    bool pageDone(int done) override
    {
        m_heard->append(done);
        return done != m_page;
    }

private:
    int m_page;
    QList<int> *m_heard;
};

} // namespace

void PrinterScreensTest::printCancelled()
{
    Fixture fixture;
    Form2 &layout = fixture.layout();
    control<TextBox>(layout, "Text1")->setText("5");
    QList<int> madeFor, heard;
    fixture.program.printProgress = [&](int pages, bool) -> std::unique_ptr<PrintProgress> {
        madeFor.append(pages);
        return std::make_unique<CancelAt>(2, &heard);
    };
    const QString pdf = fixture.folder.filePath("cancelled.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(layout, "Command2"), Qt::LeftButton);
    QCOMPARE(madeFor, QList<int>{5});
    QCOMPARE(heard, (QList<int>{1, 2}));
    // Cancelled: no PDF, no message, and the program prints the next sheet whole.
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(fixture.messages.messages().isEmpty());
    fixture.program.printProgress = nullptr;
    fixture.dialogs.setNextFileName(pdf);
    QVERIFY(fixture.program.Print());
    QCOMPARE(pages(pdfInfo(pdf)), 5);
}

void PrinterScreensTest::refusedSheets_data()
{
    QTest::addColumn<QString>("nibWidth");
    QTest::addColumn<QString>("xHeight");
    QTest::addColumn<QString>("pageWidth");
    // Nib 0.001 inch, x-height 3000, a page 59000 inches tall: the ladder alone is 2^24 squares.
    QTest::newRow("tall ladder") << "0.001"
                                 << "3000"
                                 << "8.5";
    QTest::newRow("59000-inch square sheet") << "0.2"
                                             << "5"
                                             << "59000";
}

void PrinterScreensTest::refusedSheets()
{
    QFETCH(QString, nibWidth);
    QFETCH(QString, xHeight);
    QFETCH(QString, pageWidth);
    Fixture fixture;
    Form2 &layout = fixture.layout();
    control<TextBox>(fixture.program.lineSetScreen(), "Text3")->setText(xHeight);
    control<TextBox>(layout, "Text7")->setText(nibWidth);
    control<TextBox>(layout, "Text3")->setText("59000");
    control<TextBox>(layout, "Text4")->setText(pageWidth);
    control<TextBox>(layout, "Text18")->setText("100000");
    for (QCheckBox *check : {control<QCheckBox>(layout, "Check1"), control<QCheckBox>(layout, "Check2"),
                             control<QCheckBox>(layout, "Check3")})
        check->setChecked(true);
    fixture.program.UpdateLayout();
    fixture.messages.takeMessages();
    bool progressMade = false;
    fixture.program.printProgress = [&](int, bool) -> std::unique_ptr<PrintProgress> {
        progressMade = true;
        return nullptr;
    };

    QVERIFY(!fixture.program.Print());
    QCOMPARE(fixture.warnings().size(), 1);
    QVERIFY2(fixture.warnings().constFirst().contains("more than 2000000 lines and squares on each page"),
             qPrintable(fixture.warnings().constFirst()));
    // Refused before anything is asked or begun.
    QCOMPARE(fixture.dialogs.questions(), 0);
    QVERIFY(!progressMade);
    QVERIFY(QDir(fixture.folder.path()).entryList({"*.pdf"}).isEmpty());
}

void PrinterScreensTest::pdfLargerThanItsDisk()
{
    // A disk of a megabyte of its own: a tmpfs in a mount namespace of its own, which needs root.
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty() || geteuid() != 0)
        QSKIP("mounting a small disk needs root and unshare");
    QTemporaryDir home;
    const QString disk = home.filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    const QString design = home.filePath("copies.nbr");
    QFile file(design);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(foundationalWith({{22, "2000"}}));
    file.close();
    const QString pdf = QDir(disk).filePath("sheet.pdf");
    QFile script(home.filePath("run.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("mount -t tmpfs -o size=1m nibruler-test '%1' && exec \"$@\"\n").arg(disk).toUtf8());
    script.close();

    const Run run = runProgram(
        home.path(), {"-m", "sh", script.fileName(), NIBRULER_PROGRAM, "--pdf", pdf, design}, unshare);
    const QByteArray &errors = run.errors;
    if (errors.contains("mount:") || errors.contains("unshare:"))
        QSKIP(errors.constData());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(errors.contains("The PDF file would take about"), errors.constData());
    QVERIFY2(errors.contains("Nothing was written."), errors.constData());
    // The namespace is gone with the program, and the file was never begun: not on the disk, nor here.
    QVERIFY(!QFile::exists(pdf));
}

void PrinterScreensTest::commandLineProgressOnATerminal()
{
    // script(1) gives the program a terminal for its standard error.
    const QString script = QStandardPaths::findExecutable("script");
    if (script.isEmpty())
        QSKIP("script(1) is not installed");
    QTemporaryDir home;
    const QString design = home.filePath("copies.nbr");
    QFile file(design);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 300 copies of a page of inclined lines a twentieth of an inch apart.
    file.write(foundationalWith({{22, "300"}, {23, " .05 "}}));
    file.close();
    const QString pdf = home.filePath("sheet.pdf");
    const Run run = runProgram(
        home.path(),
        {"-qec", QStringLiteral("'%1' --pdf '%2' '%3'").arg(NIBRULER_PROGRAM, pdf, design), "/dev/null"},
        script);
    const QByteArray &shown = run.errors;
    QVERIFY2(run.exitCode == 0, shown.constData());
    QVERIFY2(shown.contains("\rnibruler: page 1 of 300 printed"), shown.constData());
    QVERIFY2(shown.contains("\rnibruler: page 300 of 300 printed"), shown.constData());
    QCOMPARE(pages(pdfInfo(pdf)), 300);

    // Through a pipe, as in every other test here, nothing is counted.
    const Run piped = runProgram(home.path(), {"--pdf", pdf, design});
    QCOMPARE(piped.exitCode, 0);
    QVERIFY2(!piped.errors.contains("printed"), piped.errors.constData());
}

QTEST_MAIN(PrinterScreensTest)
#include "test_printerscreens.moc"
