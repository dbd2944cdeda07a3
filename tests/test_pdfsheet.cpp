// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets written as PDF, rasterised with pdftoppm and measured: every line must land at its distance
// from the paper's edge whatever the dead spaces, since the PDF is printed at actual size.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/sheetfiles.h"
#include "programfixture.h"
#include "render/sheetjob.h"
#include "render/sheetpicture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/printing.h"
#include "screens/program.h"
#include "sheetraster.h"
#include "storage/designformat.h"
#include "storage/preferences.h"

#include <QCheckBox>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <cmath>

using namespace nibruler;

namespace {

using namespace sheetraster;

struct Fixture : ProgramFixture
{
    Fixture() { program.model.DecimalSeparator = QStringLiteral("."); }
};

// The caption's words as pdftotext finds them and the box around their ink on the page's raster, in
// points from the paper's top-left corner; the paper's width; the PDF's fonts as pdffonts lists them;
// the same sheet's caption ink on a PNG page and in the sheet view, and the text of its SVG page.
struct PrintedCaption
{
    QString text;
    QRectF ink;
    double paperWidth = 0;
    QString fonts;
    QRectF pngInk;
    QRectF viewInk;
    QString svgText;
};

// The box around the ink of the image between the rows given, in points.
QRectF inkBetween(const QImage &image, double top, double bottom)
{
    int left = image.width(), right = -1, inkTop = image.height(), inkBottom = -1;
    for (int y = std::max(0, int(top / 72 * kDpi));
         y <= std::min(image.height() - 1, int(bottom / 72 * kDpi)); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (darkness(image, x, y) > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    if (right < left)
        return {};
    return QRectF(QPointF(left * 72.0 / kDpi, inkTop * 72.0 / kDpi),
                  QPointF((right + 1) * 72.0 / kDpi, (inkBottom + 1) * 72.0 / kDpi));
}

// The characters of the drawing's text elements.
QString svgText(const QString &file)
{
    QFile svg(file);
    if (!svg.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&svg);
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return xml.hasError() ? QStringLiteral("(no XML: %1)").arg(xml.errorString()) : text;
}

// The A4 landscape design whose caption starts at 275 mm, 22 mm short of the paper's right edge (margins
// of 15 mm, so the printable area is the whole paper), with the caption given, on every output but a
// printer's.
std::optional<PrintedCaption> printCaption(const QString &caption, const QDir &folder)
{
    DesignFileRead read = readDesignFile(QStringLiteral(NIBRULER_TEST_DATA "/caption-a4-landscape-110.nbr"));
    if (read.problem != DesignFileProblem::None)
        return std::nullopt;
    read.data.caption = caption;
    ProgramFixture fixture;
    fixture.program.model.DecimalSeparator = QStringLiteral(".");
    fixture.program.printer().usePdf();
    fixture.program.lineSetScreen();
    fixture.program.document().open(read.data);
    const QString pdf = folder.filePath("sheet.pdf");
    fixture.dialogs.setNextFileName(pdf);
    if (!fixture.program.Print())
        return std::nullopt;

    PrintedCaption printed;
    // Without the embedding marks pdftotext puts around a right-to-left run.
    printed.text = run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"})
                       .trimmed()
                       .remove(QRegularExpression("[\\x{202A}-\\x{202E}]"));
    printed.fonts = run(QStringLiteral(NIBRULER_PDFFONTS), {pdf});
    const QString boxes = run(QStringLiteral(NIBRULER_PDFTOTEXT), {"-bbox", pdf, "-"});
    const QRegularExpressionMatch paper = QRegularExpression("<page width=\"([0-9.]+)\"").match(boxes);
    if (!paper.hasMatch())
        return std::nullopt;
    printed.paperWidth = paper.captured(1).toDouble();
    // The lower half of the band of the text, where every script has ink and no guide line runs.
    double top = 1e9, bottom = 0;
    QRegularExpressionMatchIterator words =
        QRegularExpression("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\"").globalMatch(boxes);
    while (words.hasNext()) {
        const QRegularExpressionMatch word = words.next();
        top = std::min(top, word.captured(1).toDouble());
        bottom = std::max(bottom, word.captured(2).toDouble());
    }
    top = (top + bottom) / 2;
    printed.ink = inkBetween(rasterise(pdf, 1), top, bottom);

    for (const SheetFiles::Format format : {SheetFiles::Format::Png, SheetFiles::Format::Svg}) {
        const bool png = format == SheetFiles::Format::Png;
        SheetFiles files(format, folder.filePath(png ? "sheet.png" : "sheet.svg"), kDpi);
        if (!printSheetOn(fixture.program.document().snapshot(), files, files.pageFile("sheet", 1),
                          fixture.messages, {}))
            return std::nullopt;
        files.releasePages();
        if (files.written().isEmpty())
            return std::nullopt;
        if (png)
            printed.pngInk = inkBetween(QImage(files.written().first()), top, bottom);
        else
            printed.svgText = svgText(files.written().first());
    }
    printed.viewInk =
        inkBetween(drawSheetPicture(sheetAsPrinted(fixture.program.services()), kDpi), top, bottom);
    return printed;
}

} // namespace

class PdfSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        describeApplication();
        QLocale::setDefault(QLocale("en_US"));
    }
    void sheet_data();
    void sheet();
    void checkBoxesFromAFile_data();
    void checkBoxesFromAFile();
    void captionWithoutLadderStaysOnThePaper();
    void openedDesignPrintsItsLengths_data();
    void openedDesignPrintsItsLengths();
    void commandLine();
    void captionInItsOwnScript_data();
    void captionInItsOwnScript();
};

void PdfSheetTest::sheet_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("millimetre");
    // Dead spaces that differ in every direction, so that mixing them up moves a line.
    QTest::newRow("portrait inch") << false << false;
    QTest::newRow("landscape inch") << true << false;
    QTest::newRow("portrait mm") << false << true;
    QTest::newRow("landscape mm") << true << true;
}

void PdfSheetTest::sheet()
{
    QFETCH(bool, landscape);
    QFETCH(bool, millimetre);
    Fixture fixture;
    Program &program = fixture.program;
    program.printer().usePdf();
    form1 &lineSet = program.lineSetScreen();
    Form2 &layout = program.layoutScreen();
    if (millimetre)
        control<QRadioButton>(layout, "Option2")->setChecked(true);
    if (landscape)
        control<QRadioButton>(layout, "Option4")->setChecked(true);
    const double unit = millimetre ? 25.4 : 1; // per inch
    const auto length = [unit](double inches) {
        return QString::number(inches * unit, 'g', 10);
    };
    // A4 held in portrait.
    control<TextBox>(layout, "Text4")->setText(length(210 / 25.4));
    control<TextBox>(layout, "Text3")->setText(length(297 / 25.4));
    control<TextBox>(layout, "Text7")->setText(length(0.1));
    control<TextBox>(layout, "Text12")->setText(length(0.6));
    control<TextBox>(layout, "Text13")->setText(length(0.7));
    control<TextBox>(layout, "Text18")->setText(length(6));
    control<TextBox>(layout, "Text2")->setText(length(0.5));
    control<TextBox>(layout, "Text22")->setText(length(0.2));
    control<TextBox>(layout, "Text21")->setText(length(0.3));
    control<TextBox>(layout, "Text6")->setText(length(0.35));
    control<TextBox>(layout, "Text8")->setText(length(0.15));
    control<TextBox>(layout, "Text1")->setText("2");
    control<TextBox>(layout, "Text5")->setText("Raster caption");
    control<Swatch>(layout, "Picture1")->setBackColor(0x0000FF); // red
    for (TextBox *width : {control<TextBox>(lineSet, "Text14"), control<TextBox>(lineSet, "Text19"),
                           control<TextBox>(lineSet, "Text20")})
        width->setText("4");
    control<TextBox>(lineSet, "Text9")->setText("90");
    control<QCheckBox>(layout, "Check2")->setChecked(false);
    program.UpdateLayout();
    const int sets = program.model.LineSetsToPrint;
    QVERIFY(sets > 0);

    const QString pdf = fixture.folder.filePath("sheet.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QVERIFY(program.Print());
    for (const Message &message : fixture.messages.messages())
        QVERIFY2(message.number != 0, qPrintable(message.text)); // only the preview's own notes

    const QString info = run(QStringLiteral(NIBRULER_PDFINFO), {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(landscape ? "Page size:\\s+84[12](\\.\\d+)? x 595"
                                                        : "Page size:\\s+595(\\.\\d+)? x 84[12]")),
             qPrintable(info));
    QVERIFY(run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"}).contains("Raster caption"));

    const QImage page = rasterise(pdf, 2);
    QVERIFY(!page.isNull());
    QCOMPARE(page.width() > page.height(), landscape);

    // The default line set: zones 0/3/3/5/3/3/0 plus 2 of space... read back what printing used.
    const SettingsModel &model = program.model;
    const double nib = 2.54;
    const double top = 0.6 * 25.4, left = 0.7 * 25.4, lineEnd = left + 6 * 25.4;
    const double pitch = model.LineSetNibs * nib;
    const double zones[] = {0,
                            model.Ascender3Nibs,
                            model.Ascender2Nibs,
                            model.Ascender1Nibs,
                            model.XHeightNibs,
                            model.Descender1Nibs,
                            model.Descender2Nibs,
                            model.Descender3Nibs};
    QList<double> expected;
    for (int set = 0; set < sets; ++set) {
        double offset = 0;
        for (double zone : zones) {
            offset += zone;
            const double y = top + set * pitch + offset * nib;
            if (expected.isEmpty() || y - expected.last() > 0.5)
                expected.append(y);
        }
    }
    // A column near the line end, right of the ladder and clear of the upright inclined lines.
    const double clear = lineEnd - 0.2;
    QString failure = failures(runCentres(page, true, pixel(clear), 0, page.height() - 1), expected);
    QVERIFY2(failure.isEmpty(), qPrintable("guide lines: " + failure));

    // The first line's ends.
    const int firstRow = pixel(top);
    const QList<double> across = runCentres(page, false, firstRow, 0, page.width() - 1);
    QVERIFY(!across.isEmpty());
    int x = 0;
    while (x < page.width() && darkness(page, x, firstRow) <= 60)
        ++x;
    QVERIFY2(std::abs(x * 25.4 / kDpi - left) <= kToleranceMm + 25.4 / kDpi,
             qPrintable(QString("line starts at %1 mm, margin %2 mm").arg(x * 25.4 / kDpi).arg(left)));
    const QRgb colour = page.pixel(pixel(left + 30), firstRow);
    QVERIFY2(qRed(colour) > 200 && qGreen(colour) < 80 && qBlue(colour) < 80, "the lines are not red");

    // Upright inclined lines every 5 tenths from two nib widths in, across the middle of the first set.
    // On an even ladder row, where the right column is empty and the first line stands clear.
    const double middle = top + (2 * std::floor((model.LineSetNibs - model.SpaceNibs) / 4) + 0.5) * nib;
    QList<double> inclined;
    for (double at = left + 2 * nib; at <= lineEnd - 2 * nib + 1e-6; at += 0.5 * 25.4)
        inclined.append(at);
    failure = failures(runCentres(page, false, pixel(middle), pixel(left + 1.5 * nib), pixel(lineEnd - 1)),
                       inclined);
    QVERIFY2(failure.isEmpty(), qPrintable("inclined lines: " + failure));

    // Ladder: across the middle of each row, one square a nib width wide, left on even rows.
    for (int row = 0; row < 10; ++row) {
        const double centre = top + (row + 0.5) * nib;
        if (std::any_of(expected.cbegin(), expected.cend(),
                        [centre](double y) { return std::abs(y - centre) < 0.5; }))
            continue; // a guide line runs through this row
        const QList<double> square = runCentres(page, false, pixel(top + (row + 0.5) * nib), pixel(left - 1),
                                                pixel(left + 2 * nib) - 2);
        failure = failures(square, {left + (row % 2 + 0.5) * nib - (row % 2) * 1.0 / kDpi * 25.4});
        QVERIFY2(failure.isEmpty(), qPrintable(QString("ladder row %1: ").arg(row) + failure));
    }
}

void PdfSheetTest::checkBoxesFromAFile_data()
{
    // Lines 39 to 41 of a design file: the ladder, the X and the inclined lines.
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("all ticked") << QList<int>{1, 1, 1};
    QTest::newRow("all partly ticked print nothing") << QList<int>{2, 2, 2};
    QTest::newRow("only the ticked X") << QList<int>{2, 1, 0};
    QTest::newRow("only the ticked inclined lines") << QList<int>{0, 2, 1};
}

void PdfSheetTest::checkBoxesFromAFile()
{
    QFETCH(QList<int>, values);
    Fixture fixture;
    Program &program = fixture.program;
    program.printer().usePdf();
    control<TextBox>(program.lineSetScreen(), "Text9")->setText("90");
    Form2 &layout = program.layoutScreen();
    const QString design = fixture.folder.filePath("design.nbr");
    QVERIFY(!program.SaveSettingsFile(design));
    QFile file(design);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (int i = 0; i < 3; ++i)
        lines[38 + i] = ' ' + QByteArray::number(values[i]) + " \r";
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    file.close();
    QVERIFY(program.OpenSettingsFile(design));

    // A 2 shows partly ticked.
    const Qt::CheckState shown[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    const QCheckBox *const checks[] = {control<QCheckBox>(layout, "Check1"),
                                       control<QCheckBox>(layout, "Check2"),
                                       control<QCheckBox>(layout, "Check3")};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(checks[i]->checkState(), shown[values[i]]);
    const QString pdf = fixture.folder.filePath("checks.pdf");
    fixture.dialogs.setNextFileName(pdf);
    QVERIFY(program.Print());

    QCOMPARE(run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"}).count('X'),
             values[1] == 1 ? program.model.LineSetsToPrint : 0);
    const QImage page = rasterise(pdf, 1);
    QVERIFY(!page.isNull());
    const SettingsModel &model = program.model;
    const double nib = 2.54, top = 12.7, left = 12.7, lineEnd = left + 7.5 * 25.4;

    // The ladder's squares on the first rows clear of a guide line.
    QList<double> guideLines{top};
    for (float zone : {model.Ascender3Nibs, model.Ascender2Nibs, model.Ascender1Nibs, model.XHeightNibs,
                       model.Descender1Nibs, model.Descender2Nibs, model.Descender3Nibs})
        guideLines.append(guideLines.last() + zone * nib);
    int squares = 0;
    for (int row = 0; row < 6; ++row) {
        const double centre = top + (row + 0.5) * nib;
        if (std::any_of(guideLines.cbegin(), guideLines.cend(),
                        [centre](double y) { return std::abs(y - centre) < 0.5; }))
            continue;
        squares +=
            int(runCentres(page, false, pixel(centre), pixel(left) - 2, pixel(left + 1.8 * nib)).size());
    }
    QCOMPARE(squares > 0, values[0] == 1);

    // The upright inclined lines across the middle of the first x-height, right of the X.
    const double middle =
        top + (model.Ascender3Nibs + model.Ascender2Nibs + model.Ascender1Nibs + model.XHeightNibs / 2) * nib;
    const qsizetype inclined =
        runCentres(page, false, pixel(middle), pixel(left + 8 * nib), pixel(lineEnd - 1)).size();
    QCOMPARE(inclined > 0, values[2] == 1);

    // A click ticks a partly ticked box; from then on it has two states.
    for (QCheckBox *check : {control<QCheckBox>(layout, "Check1"), control<QCheckBox>(layout, "Check2"),
                             control<QCheckBox>(layout, "Check3")}) {
        const Qt::CheckState before = check->checkState();
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QCOMPARE(check->checkState(), before == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QCOMPARE(check->checkState(), before == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// A4 landscape in millimetres, margins of 15, lines of 260, no ladder, X or inclined lines: the caption
// would start at 275 mm and run 50 mm.
void PdfSheetTest::captionWithoutLadderStaysOnThePaper()
{
    QTemporaryDir home;
    const QString pdf = home.filePath("caption.pdf");
    const Run made = runProgram(
        home.path(), {"--pdf", pdf, QStringLiteral(NIBRULER_TEST_DATA "/caption-a4-landscape-110.nbr")});
    QVERIFY2(made.exitCode == 0, made.errors.constData());

    // Text whose start lies off the page is not extracted at all.
    const QString caption = "Nibruler, Hand = Foundational, NIB:width = 2.54 mm.";
    QCOMPARE(run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"}).simplified(), caption);
    // Every word ends on the paper, the last one at its edge.
    const QString boxes = run(QStringLiteral(NIBRULER_PDFTOTEXT), {"-bbox", pdf, "-"});
    const QRegularExpressionMatch paper = QRegularExpression("<page width=\"([0-9.]+)\"").match(boxes);
    QVERIFY2(paper.hasMatch(), qPrintable(boxes));
    const double paperWidth = paper.captured(1).toDouble();
    double xMin = paperWidth, xMax = 0, yMin = 0, yMax = 0;
    QRegularExpressionMatchIterator words =
        QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"")
            .globalMatch(boxes);
    while (words.hasNext()) {
        const QRegularExpressionMatch word = words.next();
        xMin = std::min(xMin, word.captured(1).toDouble());
        xMax = std::max(xMax, word.captured(3).toDouble());
        yMin = word.captured(2).toDouble();
        yMax = word.captured(4).toDouble();
    }
    QVERIFY2(xMin >= 0 && xMax <= std::min(paperWidth, 297 / 25.4 * 72) + 0.01, qPrintable(boxes));
    QVERIFY2(xMax > 297 / 25.4 * 72 - 0.5, qPrintable(boxes));

    // On the raster the caption's ink ends just short of the paper's right edge.
    const QImage page = rasterise(pdf, 1);
    QVERIFY(!page.isNull());
    int inkEnd = -1;
    for (int y = int(yMin / 72 * kDpi); y <= int(yMax / 72 * kDpi) + 1; ++y) {
        for (int x = page.width() - 1; x > inkEnd; --x) {
            if (darkness(page, x, y) > 60) {
                inkEnd = x;
                break;
            }
        }
    }
    QVERIFY2(inkEnd < page.width() - 1 && inkEnd > page.width() - pixel(1.5),
             qPrintable(QString("ink ends at %1 of %2 pixels").arg(inkEnd).arg(page.width())));
}

void PdfSheetTest::openedDesignPrintsItsLengths_data()
{
    // The file's nib width and top margin, in inches, as the file holds them.
    QTest::addColumn<QString>("nib");
    QTest::addColumn<QString>("top");
    QTest::newRow("nib of an eighth") << " .125 "
                                      << " .5 "; // once opened as 0.13
    QTest::newRow("top margin 0.7") << " .1 "
                                    << " .7 "; // the cut of a typed 0.7 once made 0.69
    QTest::newRow("Koh-i-noor 0 nib") << " .01377953 "
                                      << " .5 "; // once opened as 0.01
}

// A design file opened on the command line prints the lengths the file holds, not their roundings.
void PdfSheetTest::openedDesignPrintsItsLengths()
{
    QFETCH(QString, nib);
    QFETCH(QString, top);
    QTemporaryDir home;
    // Letter in portrait, inches, one ascender of 3, x-height 5, one descender of 3 and a space of 2;
    // guide lines 4 dots wide, no ladder, X or inclined lines.
    const QStringList lines = {"nibruler110",
                               "0",
                               "3",
                               "5",
                               "3",
                               "0",
                               "0",
                               "90",
                               "4",
                               "0",
                               "2",
                               "4",
                               "4",
                               "False",
                               "False",
                               "True",
                               "False",
                               "False",
                               "True",
                               " 16777215 ",
                               " 0 ",
                               "1",
                               " .5 ",
                               " 11 ",
                               " 8.5 ",
                               nib,
                               top,
                               " .5 ",
                               "5",
                               " 7.5 ",
                               " .25 ",
                               " .25 ",
                               "True",
                               "False",
                               "True",
                               "False",
                               "True",
                               "False",
                               " 0 ",
                               " 0 ",
                               " 0 ",
                               " 0 ",
                               "Raster caption",
                               "No Brand Selected",
                               "",
                               ".25",
                               ".25"};
    const QString design = home.filePath("design.nbr");
    QFile file(design);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    file.close();

    const QString pdf = home.filePath("design.pdf");
    QProcess process;
    process.setProcessEnvironment(commandLineEnvironment(home.path()));
    process.start(QStringLiteral(NIBRULER_PROGRAM), {"--pdf", pdf, design});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QImage page = rasterise(pdf, 1);
    QVERIFY(!page.isNull());

    const double nibMm = nib.trimmed().toDouble() * 25.4, topMm = top.trimmed().toDouble() * 25.4;
    // As many line sets as the page holds: (11 - 0.1 - top - 0.25 + space) / line set, in inches.
    const double lineSetNibs = 3 + 5 + 3 + 2;
    const int sets =
        int(std::floor((11 - 0.1 - topMm / 25.4 - 0.25 + 2 * nibMm / 25.4) / (lineSetNibs * nibMm / 25.4)));
    QList<double> expected;
    for (int set = 0; set < sets; ++set) {
        for (double offset : {0.0, 3.0, 8.0, 11.0}) {
            const double y = topMm + (set * lineSetNibs + offset) * nibMm;
            if (expected.isEmpty() || y - expected.last() > 0.5)
                expected.append(y);
        }
    }
    // Down the middle of the lines, stopping short of the caption.
    const QList<double> measured = runCentres(page, true, pixel(0.5 * 25.4 + 100), 0,
                                              pixel(expected.last() + 0.5 * std::min(nibMm, 2.0)));
    const QString failure = failures(measured, expected);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void PdfSheetTest::commandLine()
{
    QTemporaryDir home;
    const QString pdf = home.filePath("cli.pdf");
    QCOMPARE(runProgram(home.path(), {"--pdf", pdf}).exitCode, 0);
    const QString info = run(QStringLiteral(NIBRULER_PDFINFO), {pdf});
    QVERIFY2(info.contains("612 x 792 pts"), qPrintable(info));
    QVERIFY(run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"}).contains("Nibruler"));

    // A design the program cannot read yet is refused, and nothing is written.
    const QString refused = home.filePath("refused.pdf");
    const Run unreadable = runProgram(home.path(), {"--pdf", refused, home.filePath("design.nbr")});
    QVERIFY(unreadable.exitCode != 0);
    QVERIFY(!QFile::exists(refused));
    QVERIFY(unreadable.errors.contains("design"));

    // A folder that cannot be written: a clear message, a failing status, no file.
    const Run unwritable = runProgram(home.path(), {"--pdf", home.filePath("missing/folder/x.pdf")});
    QVERIFY(unwritable.exitCode != 0);
    QVERIFY(unwritable.errors.contains("could not be written"));
}

void PdfSheetTest::captionInItsOwnScript_data()
{
    QTest::addColumn<QString>("caption"); // short enough to start where any caption starts
    // Each comes back exactly from the PDF's text, which gives each text drawn as typed: Qt's own map
    // alone would give Arabic presentation forms, Devanagari in the order it is drawn and nothing for a
    // glyph beyond U+FFFF.
    QTest::newRow("Latin") << QStringLiteral("Nibruler");
    QTest::newRow("Greek") << QStringLiteral("Καλλιγραφία");
    QTest::newRow("Cyrillic") << QStringLiteral("Каллиграфия");
    QTest::newRow("Arabic") << QStringLiteral("خط النسخ");
    QTest::newRow("Hebrew") << QStringLiteral("כתב עברי");
    QTest::newRow("Devanagari") << QStringLiteral("सुलेख");
    QTest::newRow("Chinese") << QStringLiteral("书法练习");
    QTest::newRow("Japanese") << QStringLiteral("書道のけいこ");
    QTest::newRow("Vietnamese, combining marks") // the accents as marks of their own
        << QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t");
    QTest::newRow("emoji") << QStringLiteral("Nib \U0001F600 \U0001F58B");
}

// A caption in any script prints in its own glyphs, found by the font's fallback, comes back whole from
// the PDF's text, and keeps the caption's place by what it shows: its ink starts where a Latin caption's
// does, and a caption that runs past the paper's edge moves left to end there, whichever way it reads.
// The PNG page and the sheet view draw it as the PDF does.
void PdfSheetTest::captionInItsOwnScript()
{
    QFETCH(QString, caption);
    // Every glyph the printing font's fallback lays out is a real one, not the missing glyph's box.
    QTextLayout layout(caption, QFont(QStringLiteral("Arial"), 6));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &glyphs : layout.glyphRuns()) {
        const QList<quint32> indexes = glyphs.glyphIndexes();
        QVERIFY2(!indexes.contains(0), qPrintable(glyphs.rawFont().familyName() + " lacks a glyph"));
    }

    QTemporaryDir home;
    static QTemporaryDir latinFolder;
    static const std::optional<PrintedCaption> latin =
        printCaption(QStringLiteral("Nibruler"), QDir(latinFolder.path()));
    QVERIFY(latin && !latin->ink.isEmpty());
    const std::optional<PrintedCaption> one = printCaption(caption, QDir(home.path()));
    QVERIFY(one);
    QCOMPARE(one->text, caption);
    // Each font is embedded, with its map back to the characters.
    const QStringList fonts = one->fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!fonts.isEmpty(), qPrintable(one->fonts));
    for (const QString &font : fonts) {
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts); // ... emb sub uni object ID
        QVERIFY2(columns.size() > 5 && columns.at(columns.size() - 5) == "yes" &&
                     columns.at(columns.size() - 3) == "yes",
                 qPrintable(one->fonts));
    }
    QVERIFY2(!one->ink.isEmpty(), "no ink");
    QVERIFY2(std::abs(one->ink.left() - latin->ink.left()) < 1.5,
             qPrintable(QStringLiteral("ink from %1 pt, a Latin caption's from %2 pt")
                            .arg(one->ink.left())
                            .arg(latin->ink.left())));
    for (const QRectF &ink : {one->pngInk, one->viewInk})
        QVERIFY2(std::abs(ink.left() - one->ink.left()) < 1 && std::abs(ink.right() - one->ink.right()) < 1,
                 qPrintable(QStringLiteral("ink from %1 to %2 pt, in the PDF from %3 to %4 pt")
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(one->ink.left())
                                .arg(one->ink.right())));
    // The SVG page holds the caption's characters; its viewer's fonts draw them.
    QCOMPARE(one->svgText, caption);

    // Six times over runs past the edge but fits on the paper.
    const QString longer = QStringList(6, caption).join(u' ');
    QVERIFY(QDir(home.path()).mkdir("long"));
    const std::optional<PrintedCaption> moved = printCaption(longer, QDir(home.filePath("long")));
    QVERIFY(moved);
    QCOMPARE(moved->text, longer);
    QVERIFY2(moved->ink.right() <= moved->paperWidth && moved->ink.right() > moved->paperWidth - 4 &&
                 moved->ink.left() > 0 && moved->ink.left() < latin->ink.left(),
             qPrintable(QStringLiteral("ink from %1 to %2 pt on a paper of %3 pt")
                            .arg(moved->ink.left())
                            .arg(moved->ink.right())
                            .arg(moved->paperWidth)));
}

QTEST_MAIN(PdfSheetTest)
#include "test_pdfsheet.moc"
