// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets written as PDF, rasterised with pdftoppm and measured: every line must land at its distance
// from the paper's edge whatever the dead spaces, since the PDF is printed at actual size.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/sheetfiles.h"
#include "programfixture.h"
#include "render/recordingprinter.h"
#include "render/sheetdrawing.h"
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
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSvgRenderer>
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

// The styled sheet measured: letter in portrait, millimetres, margins 12.7 mm, dead spaces 6.35 mm, nib
// 2.54 mm, zones 3/3/3/5/3/3/3 with space 2, guide lines from 12.7 to 203.2 mm. The first set's waist line
// lies at 35.56 mm, its base line at 48.26 mm; each kind has a colour of its own to be told apart by.
SettingsModel styledModel()
{
    SettingsModel model;
    model.Ascender3Nibs = model.Ascender2Nibs = model.Ascender1Nibs = 3;
    model.XHeightNibs = 5;
    model.Descender1Nibs = model.Descender2Nibs = model.Descender3Nibs = 3;
    model.SpaceNibs = 2;
    model.NibWidth = 2.54f;
    model.PageHeight = 279.4f;
    model.PageWidth = 215.9f;
    model.TopMargin = model.LeftMargin = 12.7f;
    model.LineLength = 190.5f;
    model.SlopeLineSpacing = 12.7f;
    model.TopDeadSpacePortrait = model.LeftDeadSpacePortrait = 6.35f;
    model.TopDeadSpaceLandscape = model.LeftDeadSpaceLandscape = 6.35f;
    model.LineSetsToPrint = 2;
    return model;
}

SheetOptions styledOptions()
{
    SheetOptions options;
    options.millimetre = true;
    options.ladder = options.x = options.inclined = false;
    options.caption = QStringLiteral("styles");
    options.baseLineWidth = options.otherLineWidth = options.inclinedLineWidth = 2;
    LineStyles &styles = options.styles;
    styles.setDash(LineKind::Base, LineDash::Dashed);
    styles.setColour(LineKind::Base, 0x0000FF); // red
    styles.setDash(LineKind::Waist, LineDash::Dotted);
    styles.setColour(LineKind::Waist, 0x00C000); // green
    styles.midline = true;
    styles.setColour(LineKind::Midline, 0xFF0000); // blue
    styles.penAngleGuides = true;
    styles.penAngleDegrees = 60;
    styles.penAngleSpacingNibs = 4;
    styles.setColour(LineKind::Inclined, 0xFF00FF); // magenta
    styles.xHeightTint = 0xC0FFFF;                  // pale yellow
    styles.scaleBar = true;
    return options;
}

constexpr int kStyledDpi = 600;

// How much of a pixel the ink that passes the test covers, 0 to 1.
using Coverage = std::function<double(QRgb)>;

double redInk(QRgb p)
{
    return qBlue(p) < 160 && qGreen(p) < 230 ? (255 - qGreen(p)) / 255.0 : 0;
}
double greenInk(QRgb p)
{
    return qGreen(p) > qRed(p) + 20 ? (255 - qRed(p)) / 255.0 : 0;
}
double blueInk(QRgb p)
{
    return qBlue(p) > qRed(p) + 60 && qGreen(p) < 200 ? (255 - qRed(p)) / 255.0 : 0;
}
double magentaInk(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) > qGreen(p) + 20 ? (255 - qGreen(p)) / 255.0 : 0;
}
double blackInk(QRgb p)
{
    return (255 - std::max({qRed(p), qGreen(p), qBlue(p)})) / 255.0;
}
double tint(QRgb p)
{
    return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) < 235 ? 1 : 0;
}

// The runs of ink along a row or a column, from and to in millimetres from the paper's edge, their ends
// placed within a pixel by how much of the end pixels the ink covers.
QList<std::pair<double, double>> inkRuns(const QImage &image, bool column, double atMm, double fromMm,
                                         double toMm, const Coverage &coverage)
{
    const double perMm = kStyledDpi / 25.4;
    const int at = int(std::floor(atMm * perMm));
    QList<std::pair<double, double>> runs;
    std::optional<double> start;
    double last = 0;
    for (int i = int(fromMm * perMm); i <= int(toMm * perMm); ++i) {
        const double c = std::clamp(coverage(column ? image.pixel(at, i) : image.pixel(i, at)), 0.0, 1.0);
        if (c > 0.05) {
            if (!start)
                start = i + 1 - c;
            last = i + c;
        } else if (start) {
            runs.append({*start / perMm, last / perMm});
            start.reset();
        }
    }
    if (start)
        runs.append({*start / perMm, last / perMm});
    return runs;
}

QList<double> centres(const QList<std::pair<double, double>> &runs)
{
    QList<double> result;
    for (const auto &[from, to] : runs)
        result.append((from + to) / 2);
    return result;
}

// Empty when every run lies within the tolerance of the one expected.
QString runFailures(const QList<std::pair<double, double>> &measured,
                    const QList<std::pair<double, double>> &expected)
{
    if (measured.size() != expected.size())
        return QStringLiteral("%1 runs found, %2 expected").arg(measured.size()).arg(expected.size());
    for (qsizetype i = 0; i < measured.size(); ++i) {
        if (std::abs(measured[i].first - expected[i].first) > kToleranceMm ||
            std::abs(measured[i].second - expected[i].second) > kToleranceMm)
            return QStringLiteral("run %1 from %2 to %3 mm, expected %4 to %5 mm")
                .arg(i)
                .arg(measured[i].first)
                .arg(measured[i].second)
                .arg(expected[i].first)
                .arg(expected[i].second);
    }
    return {};
}

// Ink from the guide lines' left end, every period, the last piece cut at their right end.
QList<std::pair<double, double>> dashesAlong(double ink, double period)
{
    QList<std::pair<double, double>> dashes;
    for (double start = 12.7; start < 203.2 - 1e-9; start += period)
        dashes.append({start, std::min(start + ink, 203.2)});
    return dashes;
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
    void styledSheet_data();
    void styledSheet();
    void checkBoxesFromAFile_data();
    void checkBoxesFromAFile();
    void captionWithoutLadderStaysOnThePaper();
    void openedDesignPrintsItsLengths_data();
    void openedDesignPrintsItsLengths();
    void commandLine();
    void captionInItsOwnScript_data();
    void captionInItsOwnScript();
    void rasterLinesAreCrisp_data();
    void rasterLinesAreCrisp();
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

// Every element of the line styles where it must be on the paper, within 0.1 mm, on a PDF, a PNG and an
// SVG page and in the sheet view.
void PdfSheetTest::styledSheet_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("PNG") << "png";
    QTest::newRow("SVG") << "svg";
    QTest::newRow("sheet view") << "view";
}

void PdfSheetTest::styledSheet()
{
    QFETCH(QString, format);
    QImageReader::setAllocationLimit(512); // a letter page at 600 dots to the inch, in megabytes
    QTemporaryDir folder;
    SettingsModel model = styledModel();
    const SheetOptions options = styledOptions();
    const PdfPage paper{QSizeF(8.5, 11), QPointF(0.25, 0.25), QPointF(0.25, 0.25)};
    QImage page;
    if (format == "view") {
        SheetPaper sheet;
        sheet.paper = QSizeF(8.5, 11) * 1440;
        sheet.origin = QPointF(360, 360);
        sheet.printable = QRectF(-sheet.origin, sheet.paper);
        sheet.deadSpace = QMarginsF(360, 360, 360, 360);
        sheet.dotsPerInch = kPdfDotsPerInch;
        page = drawSheetPicture(SheetPictureInput{model, options, sheet}, kStyledDpi);
    } else if (format != "pdf") {
        const bool png = format == "png";
        SheetFiles files(png ? SheetFiles::Format::Png : SheetFiles::Format::Svg,
                         folder.filePath("styled." + format), kStyledDpi);
        files.setPdfPage(paper);
        QVERIFY(PrintGuidelineSheet(files, model, options));
        files.releasePages();
        QVERIFY(!files.written().isEmpty());
        if (png) {
            page = QImage(files.written().first());
        } else {
            // The drawing is of the whole paper: rendered at 600 dots to the inch.
            QSvgRenderer svg(files.written().first());
            QVERIFY(svg.isValid());
            page = QImage(int(8.5 * kStyledDpi), 11 * kStyledDpi, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
        }
    } else {
        Printer printer(Printer::Start::Pdf);
        const QString pdf = folder.filePath("styled.pdf");
        printer.setPdfFile(pdf);
        printer.setPdfPage(paper);
        QVERIFY(PrintGuidelineSheet(printer, model, options));
        QVERIFY(!printer.takeFailure());
        QVERIFY(run(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"}).contains("100 mm"));
        page = rasterise(pdf, 1, kStyledDpi);
    }
    QVERIFY(!page.isNull());
    const double pixel = 25.4 / kStyledDpi;

    // The base line in dashes of 3 mm with gaps of 2 mm, the waist line in dots of 0.5 mm with gaps of
    // 1 mm, both in every line set; scanned on the half of each line the guides do not reach.
    for (const double set : {0.0, 63.5}) {
        QString failure =
            runFailures(inkRuns(page, false, set + 48.26 + pixel / 2, 5, 210, redInk), dashesAlong(3, 5));
        QVERIFY2(failure.isEmpty(), qPrintable("base line: " + failure));
        failure = runFailures(inkRuns(page, false, set + 35.56 - pixel / 2, 5, 210, greenInk),
                              dashesAlong(0.5, 1.5));
        QVERIFY2(failure.isEmpty(), qPrintable("waist line: " + failure));
    }

    // Between two guides (their feet 10.16 mm apart, each running 7.33 mm right): the midline halfway up
    // the x-height, the tint filling it from the waist line to the base line.
    const double between = 12.7 + 8.7;
    QString failure = failures(centres(inkRuns(page, true, between, 30, 55, blueInk)), {41.91});
    QVERIFY2(failure.isEmpty(), qPrintable("midline: " + failure));
    const QList<std::pair<double, double>> band = inkRuns(page, true, between, 30, 55, tint);
    QVERIFY(!band.isEmpty());
    failure = failures({band.constFirst().first, band.constLast().second}, {35.56, 48.26});
    QVERIFY2(failure.isEmpty(), qPrintable("tint: " + failure));

    // The guides crossed a quarter and three quarters of the way up: their feet 10.16 mm apart from the
    // guide lines' left end, rising right at 60 degrees, the last one ending before the right end.
    const double run60 = 12.7 / std::tan(60 * M_PI / 180);
    for (const double rise : {0.25, 0.75}) {
        QList<double> expected;
        for (double foot = 12.7; foot + run60 <= 203.2; foot += 10.16)
            expected.append(foot + rise * run60);
        QCOMPARE(expected.size(), 19);
        failure = failures(centres(inkRuns(page, false, 48.26 - rise * 12.7, 5, 210, magentaInk)), expected);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("guides at %1: ").arg(rise) + failure));
    }

    // The scale bar 3 mm above the lowest printable line (279.4 - 6.35 mm): 100 mm from the left margin,
    // ticks every 10 mm rising 2 mm, 4 mm at its ends.
    const double bar = 279.4 - 6.35 - 3;
    failure = runFailures(inkRuns(page, false, bar + pixel / 2, 5, 113.2, blackInk), {{12.7, 112.7}});
    QVERIFY2(failure.isEmpty(), qPrintable("bar: " + failure));
    QList<double> ticks;
    for (int i = 0; i <= 10; ++i)
        ticks.append(12.7 + 10 * i);
    failure = failures(centres(inkRuns(page, false, bar - 1, 5, 113.2, blackInk)), ticks);
    QVERIFY2(failure.isEmpty(), qPrintable("ticks: " + failure));
    failure = failures(centres(inkRuns(page, false, bar - 3, 5, 113.2, blackInk)), {12.7, 112.7});
    QVERIFY2(failure.isEmpty(), qPrintable("end ticks: " + failure));
    for (const double x : {12.7, 52.7, 112.7}) {
        const bool end = x != 52.7;
        failure = runFailures(inkRuns(page, true, x, bar - 6, bar - pixel, blackInk),
                              {{bar - (end ? 4 : 2), bar - pixel}});
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("tick at %1: ").arg(x) + failure));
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

void PdfSheetTest::rasterLinesAreCrisp_data()
{
    QTest::addColumn<bool>("png"); // else the sheet view
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("baseLineWidth"); // printer dots; the other lines one dot
    for (const bool png : {true, false}) {
        for (const int dpi : {300, 360}) {
            for (const int width : {1, 3})
                QTest::addRow("%s at %d dpi, base lines %d dots", png ? "PNG" : "sheet view", dpi, width)
                    << png << dpi << width;
        }
    }
}

// A line of one dot (1/600 inch) is thinner than a pixel at 300 or 360 dpi: on a PNG page and in the sheet
// view it is a whole pixel of the full line colour, as the printer prints its dot; a wider line keeps its
// width, rounded to whole pixels. Every horizontal line of the sheet, where the sheet draws it.
void PdfSheetTest::rasterLinesAreCrisp()
{
    QFETCH(bool, png);
    QFETCH(int, dpi);
    QFETCH(int, baseLineWidth);
    Fixture fixture;
    fixture.program.printer().usePdf();
    fixture.program.lineSetScreen();
    const DesignFileRead read = readDesignFile(QStringLiteral(NIBRULER_TEST_DATA "/foundational-100.nbr"));
    QCOMPARE(read.problem, DesignFileProblem::None);
    fixture.program.document().open(read.data);
    Design design = fixture.program.document().snapshot();
    design.lineSet[LineSetField::BaseLineWidth] = QString::number(baseLineWidth);
    design.lineSet[LineSetField::OtherLineWidth] = QStringLiteral("1");
    design.lineColour = 0xC06020; // neither black nor a grey: a blend would show
    for (const PrintCheck check : {PrintCheck::Ladder, PrintCheck::X, PrintCheck::InclinedLines})
        design.checks[check] = Qt::Unchecked;
    const QColor colour(0x20, 0x60, 0xC0);

    RecordingPrinter lines;
    QVERIFY(printSheetOn(design, lines, QString(), fixture.messages, {}));
    SheetPictureInput view = sheetAsPrinted(fixture.program.services());
    view.model = design.model;
    view.options = sheetOptions(design);
    QCOMPARE(view.options.lineColour, colour);
    QImage page;
    if (png) {
        QTemporaryDir folder;
        SheetFiles files(SheetFiles::Format::Png, folder.filePath("sheet.png"), dpi);
        QVERIFY(printSheetOn(design, files, files.pageFile("sheet", 1), fixture.messages, {}));
        files.releasePages();
        page = QImage(files.written().first()).convertToFormat(QImage::Format_RGB32);
    } else {
        page = drawSheetPicture(view, dpi);
    }
    QVERIFY(!page.isNull());
    const double pixelsPerTwip = dpi / 1440.0;
    const QPointF origin = view.paper.origin;
    int checked = 0;
    for (const SurfaceOp &line : lines.opsOfKind(SurfaceOp::Kind::Line)) {
        if (line.from.y() != line.to.y())
            continue;
        const int x = int(((line.from.x() + line.to.x()) / 2 + origin.x()) * pixelsPerTwip);
        const double y = (line.from.y() + origin.y()) * pixelsPerTwip;
        int full = 0;
        for (int row = int(y) - 3; row <= int(y) + 3; ++row)
            full += row >= 0 && row < page.height() && QColor(page.pixel(x, row)) == colour;
        const int wide = std::max(1, int(std::lround(line.drawWidth * dpi / 600.0)));
        QVERIFY2(full == wide, qPrintable(QStringLiteral("the line at %1 px: %2 pixels of its colour, not %3")
                                              .arg(y)
                                              .arg(full)
                                              .arg(wide)));
        ++checked;
    }
    QVERIFY(checked >= 10);
}

QTEST_MAIN(PdfSheetTest)
#include "test_pdfsheet.moc"
