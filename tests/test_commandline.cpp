// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what the parser makes of the arguments, the exit status and the one message of each
// run, a PDF through a pipe, batches of designs in one PDF, SVG and PNG pages measured against the PDF of
// the same sheet, batches of pages written whole or not at all, SVG pages that are XML whatever the
// caption, design names that are not valid UTF-8, designs in UTF-8 and names in any script, and the free
// space a sheet is refused for. The rows on small disks run on a tmpfs of the test's own (root only;
// skipped otherwise).
#include "app/commandline.h"
#include "pdffinish.h"
#include "privatetmpfs.h"
#include "programfixture.h"
#include "sheetraster.h"
#include "storage/pdfdesign.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nibruler;
using namespace sheetraster;

namespace {

QString data(const QString &name)
{
    return QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(name);
}

struct Output
{
    int exitCode = -1;
    QByteArray out;
    QByteArray errors;
};

// The program (or a command that runs it) with a home of its own, no display, no print service and no
// runtime folder, where Qt would say so.
Output runNibruler(const QString &home, const QStringList &arguments, const QString &standardOutput = {},
                   const QString &command = QStringLiteral(NIBRULER_PROGRAM))
{
    QProcess process;
    QProcessEnvironment environment = commandLineEnvironment(home);
    environment.remove("XDG_RUNTIME_DIR");
    // No print service: whatever this machine has installed.
    environment.insert("CUPS_SERVER", QDir(home).filePath("no-cups.sock"));
    environment.insert("TMPDIR", QDir(home).filePath("tmp"));
    QDir(home).mkpath("tmp");
    process.setProcessEnvironment(environment);
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    process.start(command, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return Output{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A design's lines by number, each to replace the line of a design file.
using LineChanges = QMap<int, QByteArray>;

// A copy of a design with some of its lines (counted from 1) replaced.
bool writeDesign(const QString &path, const QString &source, const QMap<int, QByteArray> &changes)
{
    QFile from(source);
    QFile to(path);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    QList<QByteArray> designLines = from.readAll().split('\n');
    for (auto change = changes.begin(); change != changes.end(); ++change)
        designLines[change.key() - 1] = change.value() + '\r';
    return to.write(designLines.join('\n')) > 0;
}

// Everything in a folder, hidden files included, with its bytes, but the filler of a full disk.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(QDir(folder).filePath(name));
        if (name != privatetmpfs::SmallTmpfs::kFiller)
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

// A run ended with its exit status and said nothing, or the one line given (HOME standing for the home
// folder).
void checkOutcome(const Output &run, int exitCode, const QString &said, const QString &home)
{
    QVERIFY2(run.exitCode == exitCode, run.errors.constData());
    if (said.isEmpty()) {
        QVERIFY2(run.errors.isEmpty(), run.errors.constData());
        return;
    }
    QCOMPARE(lines(run.errors).size(), 1);
    QVERIFY2(run.errors.startsWith("nibruler: " + QString(said).replace("HOME", home).toUtf8()),
             run.errors.constData());
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression("Pages:\\s+(\\d+)").match(run(QStringLiteral(NIBRULER_PDFINFO), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// An SVG page drawn as a viewer draws it, on white, in the size given.
QImage renderSvg(const QString &file, QSize pixels)
{
    QSvgRenderer renderer(file);
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The column (or row) near the one given whose pixels are least often dark, so that it crosses the lines
// and runs along none of them.
int clearLine(const QImage &image, bool column, int around)
{
    int best = around, fewest = INT_MAX;
    const int length = column ? image.height() : image.width();
    for (int at = std::max(0, around - 40);
         at <= std::min(around + 40, (column ? image.width() : image.height()) - 1); ++at) {
        int dark = 0;
        for (int i = 0; i < length; ++i)
            dark += (column ? darkness(image, at, i) : darkness(image, i, at)) > 60;
        if (dark < fewest) {
            fewest = dark;
            best = at;
        }
    }
    return best;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages rasterised at 600 dpi are larger than Qt reads by default.
    void initTestCase() { QImageReader::setAllocationLimit(1024); }
    void parse_data();
    void parse();
    void exitStatus_data();
    void exitStatus();
    void pdfCarriesItsDesigns();
    void openingMessagesSaidOnce_data();
    void openingMessagesSaidOnce();
    void pdfToStandardOutput();
    void batchIsTheSheetsAlone();
    void picturesMatchThePdf_data();
    void picturesMatchThePdf();
    void pagesAreAllOrNothing_data();
    void pagesAreAllOrNothing();
    void svgPagesAreXml_data();
    void svgPagesAreXml();
    void designNamesInBytes_data();
    void designNamesInBytes();
    void scriptsInDesignsAndNames_data();
    void scriptsInDesignsAndNames();
    void freeSpaceFigures_data();
    void freeSpaceFigures();
};

void CommandLineTest::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("designs");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("error");
    using Mode = CommandLine::Mode;
    const auto row = [](const char *name, const QStringList &arguments, Mode mode, const QString &output = {},
                        const QStringList &designs = {}, int dpi = 300) {
        QTest::newRow(name) << arguments << int(mode) << output << designs << dpi << QString();
    };
    const auto refused = [](const char *name, const QStringList &arguments, const QString &error) {
        QTest::newRow(name) << arguments << int(Mode::Error) << QString() << QStringList() << 300 << error;
    };
    row("window", {}, Mode::Window);
    row("window with a design", {"a.nbr"}, Mode::Window, {}, {"a.nbr"});
    row("batch in order", {"--pdf", "out.pdf", "c.nbr", "a.nbr", "b.nbr"}, Mode::Pdf, "out.pdf",
        {"c.nbr", "a.nbr", "b.nbr"});
    row("value after =", {"--pdf=out.pdf", "a.nbr"}, Mode::Pdf, "out.pdf", {"a.nbr"});
    row("options after the designs", {"a.nbr", "--svg", "s.svg"}, Mode::Svg, "s.svg", {"a.nbr"});
    row("designs after --", {"--pdf", "out.pdf", "--", "--print", "-x.nbr"}, Mode::Pdf, "out.pdf",
        {"--print", "-x.nbr"});
    row("standard output", {"--pdf", "-"}, Mode::Pdf, "-");
    row("one dash", {"-pdf", "out.pdf"}, Mode::Pdf, "out.pdf");
    row("print", {"--print", "--printer=Office", "a.nbr"}, Mode::Print, {}, {"a.nbr"});
    row("png at 72", {"--png", "p.png", "--dpi=72"}, Mode::Png, "p.png", {}, 72);
    row("png at 1200", {"--png", "p.png", "--dpi", "1200"}, Mode::Png, "p.png", {}, 1200);
    row("help", {"-h"}, Mode::Help);
    row("help over a mistake", {"--bogus", "--help"}, Mode::Help);
    row("version", {"--version", "a.nbr"}, Mode::Version);

    refused("unknown option", {"--bogus"}, "Unknown option 'bogus'.");
    refused("missing value", {"--pdf"}, "Missing value after '--pdf'.");
    refused("value after a switch", {"--print=yes"}, "Unexpected value after '--print'.");
    refused("empty file name", {"--pdf="}, "--pdf needs the name of the file to write");
    refused("two kinds of output", {"--pdf", "a.pdf", "--png", "a.png"}, "use one of --pdf, --print");
    refused("the same option twice", {"--pdf", "a.pdf", "--pdf", "b.pdf"}, "--pdf is given more than once");
    refused("printer without print", {"--pdf", "a.pdf", "--printer", "Office"},
            "--printer goes with --print");
    refused("dpi without png", {"--svg", "a.svg", "--dpi", "300"}, "--dpi goes with --png");
    refused("dpi 71", {"--png", "a.png", "--dpi", "71"}, "--dpi takes a whole number from 72 to 1200");
    refused("dpi 1201", {"--png", "a.png", "--dpi", "1201"}, "--dpi takes a whole number from 72 to 1200");
    refused("dpi with a unit", {"--png", "a.png", "--dpi", "300dpi"}, "not \"300dpi\"");
    refused("pages to standard output", {"--svg", "-"}, "cannot write to standard output");
    refused("forgotten output name", {"--pdf", "a.nbr", "b.nbr"},
            "the sheet would be written over \"a.nbr\", a design file's name");
    refused("two designs in the window", {"a.nbr", "b.nbr"}, "the window opens one design at a time");
}

void CommandLineTest::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, output);
    QFETCH(QStringList, designs);
    QFETCH(int, dpi);
    QFETCH(QString, error);
    const CommandLine parsed = parseCommandLine(arguments);
    QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
    QCOMPARE(int(parsed.mode), mode);
    if (parsed.mode == CommandLine::Mode::Error)
        return;
    QCOMPARE(parsed.output, output);
    QCOMPARE(parsed.designs, designs);
    QCOMPARE(parsed.dpi, dpi);
}

void CommandLineTest::exitStatus_data()
{
    // "@name" is a file in the run's home, "GOOD" a design that opens.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");    // on standard error, once; nothing at all for a success
    QTest::addColumn<QString>("written"); // the file a success writes, or that a failure leaves unmade
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString() << QString();
    QTest::newRow("sheet") << QStringList{"--pdf", "@out.pdf", "GOOD"} << 0 << QString() << "@out.pdf";
    QTest::newRow("svg") << QStringList{"--svg", "@out.svg", "GOOD"} << 0 << QString() << "@out.svg";
    // Two copies each: the pages are counted on from one design to the next.
    QTest::newRow("svg batch") << QStringList{"--svg", "@out.svg", "GOOD", "GOOD"} << 0 << QString()
                               << "@out-4.svg";
    QTest::newRow("png") << QStringList{"--png", "@out.png", "--dpi", "72", "GOOD"} << 0 << QString()
                         << "@out.png";
    QTest::newRow("bad usage") << QStringList{"--pdf", "@out.pdf", "--dpi", "300", "GOOD"} << 2
                               << "nibruler: --dpi goes with --png"
                               << "@out.pdf";
    QTest::newRow("design missing") << QStringList{"--pdf", "@out.pdf", "GOOD", "@missing.nbr", "GOOD"} << 1
                                    << "nibruler: cannot open the design"
                                    << "@out.pdf";
    QTest::newRow("design not a design")
        << QStringList{"--svg", "@out.svg", "@not.nbr"} << 1 << "not a Nibruler header"
        << "@out.svg";
    QTest::newRow("PDF unwritable") << QStringList{"--pdf", "@missing/out.pdf", "GOOD"} << 1 << "The PDF file"
                                    << "@missing/out.pdf";
    QTest::newRow("SVG unwritable") << QStringList{"--svg", "@missing/out.svg", "GOOD"} << 1 << "The SVG file"
                                    << "@missing/out.svg";
    QTest::newRow("no printer") << QStringList{"--print", "GOOD"} << 1
                                << "nibruler: no printer is installed (or the print service is not running)"
                                << QString();
    QTest::newRow("PNG too large")
        << QStringList{"--png", "@tall.png", "--dpi", "1200", "@tall.nbr"} << 1
        << "At 1200 dots per inch the page would be an image of 10200 by 3600000 pixels"
        << "@tall.png";
    // Weighed before the first sheet: the first design's pages are not written either.
    QTest::newRow("batch with a design that lays out nothing")
        << QStringList{"--svg", "@out.svg", "GOOD", "@short.nbr"} << 1 << "the design"
        << "@out.svg";
    QTest::newRow("PNG onto a folder")
        << QStringList{"--png", "@folder.png", "GOOD"} << 1 << "It is a folder, not a file." << QString();
    // Pages without a single guide line on the paper.
    QTest::newRow("left margin beyond the paper") << QStringList{"--pdf", "@out.pdf", "@margin9.nbr"} << 1
                                                  << "nibruler: No guide line lands on the paper: check the "
                                                     "line length, the margins and the dead spaces against "
                                                     "the paper size. Nothing was printed."
                                                  << "@out.pdf";
    QTest::newRow("landscape left dead space larger than the paper")
        << QStringList{"--svg", "@out.svg", "GOOD", "@deadspace400.nbr"} << 1
        << "\": No guide line lands on the paper"
        << "@out.svg";
    QTest::newRow("lines of no length") << QStringList{"--svg", "@out.svg", "@length0.nbr"} << 1
                                        << "nibruler: No guide line lands on the paper"
                                        << "@out.svg";
    QTest::newRow("lines of no length, in millimetres")
        << QStringList{"--pdf", "@out.pdf", "GOOD", "@length0mm.nbr"} << 1
        << "length0mm.nbr\": No guide line lands on the paper"
        << "@out.pdf";
    // Below the paper no line set fits either.
    QTest::newRow("top margin below the paper")
        << QStringList{"--png", "@out.png", "--dpi", "72", "@top12.nbr"} << 1
        << "nibruler: Using these settings no line set fits on the page."
        << "@out.png";
    // Said once, and printed.
    QTest::newRow("guide lines past the paper's edge, in millimetres")
        << QStringList{"--pdf", "@out.pdf", "@a4over.nbr"} << 0
        << "nibruler: the guide lines run 0.5 mm past the printable right edge"
        << "@out.pdf";
    QTest::newRow("guide lines past the paper's edge, in a batch of pictures")
        << QStringList{"--png", "@out.png", "--dpi", "72", "GOOD", "@over.nbr"} << 0
        << "over.nbr\": the guide lines run 0.25 inch past the printable right edge"
        << "@out-4.png";
}

void CommandLineTest::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, written);
    QTemporaryDir home;
    QDir(home.path()).mkdir("folder.png");
    QFile notADesign(home.filePath("not.nbr"));
    QVERIFY(notADesign.open(QIODevice::WriteOnly));
    notADesign.write("Dear calligrapher,\r\n");
    notADesign.close();
    // A page 3000 inches tall, whose preview would be rescaled.
    QFile design(data("foundational-100.nbr"));
    QVERIFY(design.open(QIODevice::ReadOnly));
    QList<QByteArray> designLines = design.readAll().split('\n');
    designLines[23] = " 3000 \r";
    QFile tall(home.filePath("tall.nbr"));
    QVERIFY(tall.open(QIODevice::WriteOnly));
    tall.write(designLines.join('\n'));
    tall.close();
    // A page an inch tall, on which no line set fits.
    designLines[23] = " 1 \r";
    QFile shortPage(home.filePath("short.nbr"));
    QVERIFY(shortPage.open(QIODevice::WriteOnly));
    shortPage.write(designLines.join('\n'));
    shortPage.close();
    // Designs of other lengths: each line numbered is replaced.
    const auto variant = [&home](const QString &name, const QString &base, const LineChanges &lines) {
        QFile from(data(base));
        QVERIFY(from.open(QIODevice::ReadOnly));
        QList<QByteArray> text = from.readAll().split('\n');
        for (auto line = lines.cbegin(); line != lines.cend(); ++line)
            text[line.key()] = line.value() + '\r';
        QFile to(home.filePath(name));
        QVERIFY(to.open(QIODevice::WriteOnly));
        to.write(text.join('\n'));
    };
    variant("margin9.nbr", "foundational-100.nbr", {{27, " 9 "}}); // a left margin of 9 on 8.5 inches
    variant("over.nbr", "foundational-100.nbr", {{27, " 1.25 "}}); // 1.25 + 7.5 inches on 8.5
    variant("length0.nbr", "foundational-100.nbr", {{29, " 0 "}});
    variant("length0mm.nbr", "caption-a4-landscape-110.nbr", {{29, " 0 "}});
    variant("top12.nbr", "foundational-100.nbr", {{26, " 12 "}}); // a top margin of 12 on 11 inches
    // Portrait A4, a 20 mm margin and 190.5 mm lines.
    variant("a4over.nbr", "caption-a4-landscape-110.nbr",
            {{34, "True"}, {35, "False"}, {27, " 20 "}, {29, " 190.5 "}});
    // Landscape A4 with a left dead space and margin of 400 mm.
    variant("deadspace400.nbr", "caption-a4-landscape-110.nbr", {{27, " 400 "}, {45, "400"}});
    const auto resolve = [&home](QString argument) {
        if (argument == "GOOD")
            return data("foundational-100.nbr");
        return argument.startsWith('@') ? home.filePath(argument.mid(1)) : argument;
    };
    QStringList resolved;
    for (const QString &argument : arguments)
        resolved.append(resolve(argument));

    const Output run = runNibruler(home.path(), resolved);
    QVERIFY2(run.exitCode == exitCode, run.errors.constData());
    const QStringList told = lines(run.errors);
    if (said.isEmpty()) {
        // Not even Qt's own warnings.
        QVERIFY2(told.isEmpty(), run.errors.constData());
    } else {
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.constFirst().contains(said), run.errors.constData());
    }
    if (!written.isEmpty())
        QCOMPARE(QFile::exists(resolve(written)), exitCode == 0);
    QVERIFY(QDir(home.filePath("tmp")).entryList({"nibruler*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A PDF asks for actual size, is titled and signed, carries each sheet's design under its file's name,
// and makes the same sheets again; it is never written over the PDF it is made from.
void CommandLineTest::pdfCarriesItsDesigns()
{
    QTemporaryDir home;
    const QString italic = home.filePath("Ἰταλικά.nbr");
    QVERIFY(QFile::copy(data("caption-a4-landscape-110.nbr"), italic));
    const QString batch = home.filePath("batch.pdf");
    checkOutcome(runNibruler(home.path(), {"--pdf", batch, data("foundational-100.nbr"), italic}), 0, {},
                 home.path());

    QVERIFY(run(NIBRULER_QPDF, {"--show-object=trailer", batch}).contains("/Info"));
    const pdffinish::Finish finish = pdffinish::finishOf(batch);
    QCOMPARE(finish.printScaling, "/None");
    QCOMPARE(finish.creator, "Nibruler " NIBRULER_VERSION);
    // The caption the first sheet prints.
    QVERIFY(finish.title.startsWith("Nibruler. NIB:width = 0.1 in"));
    QVERIFY(run(NIBRULER_PDFTOTEXT, {"-l", "1", batch, "-"}).contains(finish.title));
    const QStringList attached{"foundational-100.nbr", "Ἰταλικά.nbr"};
    QCOMPARE(finish.attached, attached);

    // Both designs, in order, make the same pages and carry the same names on.
    const QString again = home.filePath("again.pdf");
    checkOutcome(runNibruler(home.path(), {"--pdf", again, batch}), 0, {}, home.path());
    QCOMPARE(pdffinish::finishOf(again).attached, attached);
    const int pages = pageCount(batch);
    QVERIFY(pages >= 2); // a page at least for each design
    QCOMPARE(pageCount(again), pages);
    for (int page = 1; page <= pages; ++page) {
        const QImage made = rasterise(batch, page, 100);
        QVERIFY(!made.isNull());
        QVERIFY2(made == rasterise(again, page, 100), qPrintable(QString("page %1").arg(page)));
    }

    QFile original(batch);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    checkOutcome(runNibruler(home.path(), {"--pdf", batch, data("foundational-100.nbr"), batch}), 2,
                 QString("the PDF file \"%1\" is the design file \"%1\"").arg(batch), home.path());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), bytes);

    const QString none = home.filePath("none.pdf");
    run(NIBRULER_QPDF, {"--empty", none});
    QVERIFY(QFile::exists(none));
    checkOutcome(runNibruler(home.path(), {"--pdf", home.filePath("out.pdf"), none}), 1,
                 QString("cannot open the design \"%1\": the PDF holds no Nibruler design, so nothing was "
                         "printed")
                     .arg(none),
                 home.path());
    QVERIFY(!QFile::exists(home.filePath("out.pdf")));
}

void CommandLineTest::openingMessagesSaidOnce_data()
{
    // Designs whose opening says a message: the lines of the design changed, and all that is said.
    QTest::addColumn<QString>("base");
    QTest::addColumn<LineChanges>("changes");
    QTest::addColumn<bool>("batch"); // after a design that opens without a word
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said"); // %1: the design's path
    const QString refused =
        "nibruler: the design \"%1\" was changed on opening by the reset said above, so its "
        "sheet would not be the design. Nothing was printed.";
    const QString landscape = "caption-a4-landscape-110.nbr";
    QTest::newRow("landscape top dead space above the top margin")
        << landscape << LineChanges{{46, "30"}} << false << 1
        << QStringList{"nibruler: Input Error: Top Margin cannot be less than than Top Dead Space. Resetting "
                       "input box",
                       refused};
    QTest::newRow("landscape left dead space above the left margin, in a batch")
        << landscape << LineChanges{{45, "30"}} << true << 1
        << QStringList{"nibruler: the design \"%1\": Input Error: Left Margin cannot be less than than Left "
                       "Dead Space. Resetting input box",
                       refused};
    const QString portrait = "foundational-100.nbr";
    QTest::newRow("wanted count not whole")
        << portrait << LineChanges{{28, "2.5"}, {36, "False"}, {37, "True"}} << false << 0
        << QStringList{
               "nibruler: Input Error: Input must be a WHOLE NUMBER greater than 0. Resetting to previous"};
    QTest::newRow("more wanted than fit, in a batch")
        << portrait << LineChanges{{28, "9"}, {36, "False"}, {37, "True"}} << true << 0
        << QStringList{
               "nibruler: the design \"%1\": Input Error: Input must be equal to or less than "
               "calculated value. Alter settings to print more Line Sets on the page. Resetting input "
               "box to automatically calculated value"};
    QTest::newRow("wanted count not whole, in a batch")
        << portrait << LineChanges{{28, "2.5"}, {36, "False"}, {37, "True"}} << true << 0
        << QStringList{
               "nibruler: the design \"%1\": Input Error: Input must be a WHOLE NUMBER greater than 0. "
               "Resetting to previous"};
}

void CommandLineTest::openingMessagesSaidOnce()
{
    QFETCH(QString, base);
    QFETCH(LineChanges, changes);
    QFETCH(bool, batch);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);
    QTemporaryDir home;
    QFile from(data(base));
    QVERIFY(from.open(QIODevice::ReadOnly));
    QList<QByteArray> text = from.readAll().split('\n');
    for (auto line = changes.cbegin(); line != changes.cend(); ++line)
        text[line.key()] = line.value() + '\r';
    const QByteArray bytes = text.join('\n');
    // The design as a file of its own, and carried in a sheet's PDF, which opens it as the same file.
    const QString sheet = home.filePath("sheet.pdf");
    run(NIBRULER_QPDF, {"--empty", sheet});
    QFile empty(sheet);
    QVERIFY(empty.open(QIODevice::ReadOnly));
    PdfFinish finish;
    finish.designs.append(CarriedDesign{bytes, QStringLiteral("design.nbr"), QString()});
    const FinishedPdf carrying = finishPdf(empty.readAll(), finish);
    empty.close();
    QVERIFY2(carrying.failure.isEmpty(), qPrintable(carrying.failure));
    const QString nbr = home.filePath("design.nbr");
    for (const auto &[design, content] : {std::pair{nbr, bytes}, std::pair{sheet, carrying.bytes}}) {
        QFile to(design);
        QVERIFY(to.open(QIODevice::WriteOnly));
        to.write(content);
        to.close();
        const QString pdf = home.filePath("out.pdf");
        QFile::remove(pdf);
        const Output run =
            runNibruler(home.path(), batch ? QStringList{"--pdf", pdf, data("foundational-100.nbr"), design}
                                           : QStringList{"--pdf", pdf, design});
        QCOMPARE(run.exitCode, exitCode);
        QStringList expected = said;
        for (QString &line : expected)
            line = line.arg(design);
        QCOMPARE(lines(run.errors), expected);
        // The sheets are printed (two copies of each), or none is.
        QCOMPARE(QFile::exists(pdf), exitCode == 0);
        if (exitCode == 0)
            QCOMPARE(pageCount(pdf), batch ? 4 : 2);
    }
}

void CommandLineTest::pdfToStandardOutput()
{
    QTemporaryDir home;
    QProcess program, pdfinfo;
    QProcessEnvironment environment = commandLineEnvironment(home.path());
    environment.insert("TMPDIR", home.filePath("tmp"));
    QVERIFY(QDir(home.path()).mkdir("tmp"));
    program.setProcessEnvironment(environment);
    program.setStandardOutputProcess(&pdfinfo);
    pdfinfo.start(QStringLiteral(NIBRULER_PDFINFO), {"-"});
    program.start(QStringLiteral(NIBRULER_PROGRAM),
                  {"--pdf", "-", data("caption-a4-landscape-110.nbr"), data("foundational-100.nbr")});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY(pdfinfo.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    QCOMPARE(pdfinfo.exitCode(), 0);
    const QString info = QString::fromLocal8Bit(pdfinfo.readAllStandardOutput());
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info)); // one and two copies
    QVERIFY2(info.contains("842 x 595 pts"), qPrintable(info));                      // the first sheet's page
    // Made and checked in a folder of its own, and nothing left of it.
    QVERIFY(QDir(home.filePath("tmp")).entryList({"nibruler*"}, QDir::AllEntries | QDir::Hidden).isEmpty());

    // A failed write to standard output fails the run, and says so once.
    const Output full = runNibruler(home.path(), {"--pdf", "-", data("foundational-100.nbr")}, "/dev/full");
    QCOMPARE(full.exitCode, 1);
    QCOMPARE(
        lines(full.errors),
        QStringList{"nibruler: the PDF could not be written to standard output: No space left on device"});
    QVERIFY(QDir(home.filePath("tmp")).entryList({"nibruler*"}, QDir::AllEntries | QDir::Hidden).isEmpty());

    // Not onto a terminal, where a PDF is only noise (script(1) gives the program one).
    const QString script = QStandardPaths::findExecutable("script");
    if (script.isEmpty())
        QSKIP("script(1) is not installed");
    const Output terminal = runNibruler(
        home.path(),
        {"-qec", QStringLiteral("'%1' --pdf - '%2'").arg(NIBRULER_PROGRAM, data("foundational-100.nbr")),
         "/dev/null"},
        {}, script);
    QCOMPARE(terminal.exitCode, 2);
    QVERIFY2(terminal.out.contains("nibruler: standard output is a terminal"), terminal.out.constData());
    QVERIFY(!terminal.out.contains("%PDF"));
}

// Three designs into one PDF: their pages in order, each as the design prints alone. The version-100
// design comes after the newest, whose caption, colour and landscape dead spaces it must not inherit.
void CommandLineTest::batchIsTheSheetsAlone()
{
    QTemporaryDir home;
    const QStringList designs = {data("caption-a4-landscape-110.nbr"), data("foundational-100.nbr"),
                                 data("uncials-104.nbr")};
    const QString batch = home.filePath("batch.pdf");
    const Output made = runNibruler(home.path(), QStringList{"--pdf", batch} + designs);
    QVERIFY2(made.exitCode == 0, made.errors.constData());
    QList<QImage> alonePages;
    QStringList aloneTexts;
    for (qsizetype i = 0; i < designs.size(); ++i) {
        const QString alone = home.filePath(QStringLiteral("alone%1.pdf").arg(i));
        QCOMPARE(runNibruler(home.path(), {"--pdf", alone, designs[i]}).exitCode, 0);
        for (int page = 1; page <= pageCount(alone); ++page) {
            alonePages.append(rasterise(alone, page));
            aloneTexts.append(run(QStringLiteral(NIBRULER_PDFTOTEXT),
                                  {"-f", QString::number(page), "-l", QString::number(page), alone, "-"}));
        }
    }
    QCOMPARE(pageCount(batch), alonePages.size());
    QVERIFY(alonePages.size() >= 3);
    for (int page = 1; page <= alonePages.size(); ++page) {
        QCOMPARE(run(QStringLiteral(NIBRULER_PDFTOTEXT),
                     {"-f", QString::number(page), "-l", QString::number(page), batch, "-"}),
                 aloneTexts[page - 1]);
        const QImage raster = rasterise(batch, page);
        QVERIFY(!raster.isNull());
        QVERIFY2(raster == alonePages[page - 1], qPrintable(QStringLiteral("page %1 differs").arg(page)));
    }
    QVERIFY(aloneTexts.constFirst().contains("Hand = Foundational"));
    QVERIFY(aloneTexts.constLast().contains("Uncials"));
}

void CommandLineTest::picturesMatchThePdf_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("dpi");
    // Letter in portrait, inches, slanted lines; A4 in landscape, millimetres, upright lines and dead
    // spaces of their own in each orientation.
    for (const char *design : {"foundational-100.nbr", "caption-a4-landscape-110.nbr"}) {
        QTest::addRow("%s svg", design) << QString(design) << "svg" << 0;
        QTest::addRow("%s png", design) << QString(design) << "png" << 300;
        QTest::addRow("%s png 150", design) << QString(design) << "png" << 150;
    }
}

void CommandLineTest::picturesMatchThePdf()
{
    QFETCH(QString, design);
    QFETCH(QString, format);
    QFETCH(int, dpi);
    QTemporaryDir home;
    // Two copies: two pages, two files. Lines 4 dots of 600 to the inch wide, a pixel at 150 dpi; the
    // ladder, the X and the inclined lines.
    QFile source(data(design));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QList<QByteArray> fileLines = source.readAll().split('\n');
    fileLines[21] = "2\r";
    for (const int line : {9, 12, 13})
        fileLines[line - 1] = "4\r";
    for (const int line : {39, 40, 41})
        fileLines[line - 1] = " 1 \r";
    QFile copies(home.filePath("design.nbr"));
    QVERIFY(copies.open(QIODevice::WriteOnly));
    copies.write(fileLines.join('\n'));
    copies.close();

    const QString pdf = home.filePath("sheet.pdf");
    QCOMPARE(runNibruler(home.path(), {"--pdf", pdf, copies.fileName()}).exitCode, 0);
    const QString picture = home.filePath("sheet." + format);
    QStringList arguments{"--" + format, picture, copies.fileName()};
    if (dpi > 0)
        arguments << "--dpi" << QString::number(dpi);
    const Output made = runNibruler(home.path(), arguments);
    QVERIFY2(made.exitCode == 0, made.errors.constData());
    QCOMPARE(QDir(home.path()).entryList({"sheet*." + format}),
             (QStringList{"sheet-2." + format, "sheet." + format}));

    // Poppler snaps thin lines to whole pixels: at 600 dpi it moves them by 0.04 mm at most.
    constexpr int kReferenceDpi = 600;
    const QImage reference = rasterise(pdf, 2, kReferenceDpi);
    QVERIFY(!reference.isNull());
    const QString second = home.filePath("sheet-2." + format);
    const int resolution = dpi > 0 ? dpi : kReferenceDpi;
    const QImage page = format == "svg" ? renderSvg(second, reference.size()) : QImage(second);
    QVERIFY(!page.isNull());
    // The whole paper.
    QVERIFY2(std::abs(page.width() * 25.4 / resolution - reference.width() * 25.4 / kReferenceDpi) < 0.2 &&
                 std::abs(page.height() * 25.4 / resolution - reference.height() * 25.4 / kReferenceDpi) <
                     0.2,
             qPrintable(QString("%1 x %2 pixels").arg(page.width()).arg(page.height())));

    // Down columns and across rows that run along no line, in millimetres; the columns stop short of the
    // caption.
    const auto mm = [](int pixels) {
        return (pixels + 0.5) * 25.4 / kReferenceDpi;
    };
    const int bottom = reference.height() * 4 / 5;
    QList<double> guideLines;
    for (const int fraction : {45, 60}) {
        const double xMm = mm(clearLine(reference, true, reference.width() * fraction / 100));
        const QList<double> expected =
            runCentres(reference, true, pixel(xMm, kReferenceDpi), 0, bottom, kReferenceDpi);
        QVERIFY(expected.size() > 8);
        const QString failure = failures(
            runCentres(page, true, pixel(xMm, resolution), 0, pixel(mm(bottom), resolution), resolution),
            expected);
        QVERIFY2(failure.isEmpty(), qPrintable(QString("column at %1 mm: ").arg(xMm) + failure));
        guideLines = expected;
    }
    // Halfway between guide lines: across the inclined lines and the ladder's squares.
    qsizetype crossed = 0;
    for (qsizetype i = 1; i < std::min<qsizetype>(guideLines.size(), 6); ++i) {
        if (guideLines[i] - guideLines[i - 1] < 1.5)
            continue;
        const double yMm = (guideLines[i] + guideLines[i - 1]) / 2;
        const QList<double> expected =
            runCentres(reference, false, pixel(yMm, kReferenceDpi), 0, reference.width() - 1, kReferenceDpi);
        crossed += expected.size();
        const QString failure = failures(
            runCentres(page, false, pixel(yMm, resolution), 0, page.width() - 1, resolution), expected);
        QVERIFY2(failure.isEmpty(), qPrintable(QString("row at %1 mm: ").arg(yMm) + failure));
    }
    QVERIFY(crossed > 4);
}

void CommandLineTest::pagesAreAllOrNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("designs"); // "GOOD" (two copies: two pages), or "@name" beside the pages
    QTest::addColumn<int>("freeKilobytes");   // on a small disk of its own; -1: in the home
    QTest::addColumn<bool>("locked"); // run by another user, who may write the pages but not their folder
    QTest::addColumn<QString>("said");
    const QStringList heavy{"GOOD", "@heavy.nbr"};
    QTest::newRow("svg, the second design too heavy")
        << "svg" << heavy << -1 << false << "would draw more than";
    QTest::newRow("png, the second design too heavy")
        << "png" << heavy << -1 << false << "would draw more than";
    QTest::newRow("svg, page 3 is a design") << "svg" << QStringList{"GOOD", "@out-3.svg"} << -1 << false
                                             << "out-3.svg\" could not be written. It is the design file";
    // Room for the sheet as weighed, and for page 1, but not for page 2 as well.
    QTest::newRow("svg, the disk full at page 2")
        << "svg" << QStringList{"GOOD"} << 40 << false
        << "out-2.svg\" could not be written. Writing failed: No space left";
    // Pages written in place were written over the old files at once.
    QTest::newRow("svg in a locked folder, the second design too heavy")
        << "svg" << heavy << -1 << true << "would draw more than";
    QTest::newRow("png in a locked folder, the second design too heavy")
        << "png" << heavy << -1 << true << "would draw more than";
}

// A batch that fails anywhere puts none of its pages in place: older files of their names stay byte for
// byte, and no temporary file is left.
void CommandLineTest::pagesAreAllOrNothing()
{
    QFETCH(QString, format);
    QFETCH(QStringList, designs);
    QFETCH(int, freeKilobytes);
    QFETCH(bool, locked);
    QFETCH(QString, said);
    if (locked && ::geteuid() != 0)
        QSKIP("another user runs the program only for root");
    QTemporaryDir home;
    std::unique_ptr<privatetmpfs::SmallTmpfs> disk;
    QString folder = home.filePath("pages"); // beside the run's temporary folder
    QVERIFY(QDir().mkdir(folder));
    if (freeKilobytes >= 0) {
        if (!privatetmpfs::unavailable().isEmpty())
            QSKIP(qPrintable(privatetmpfs::unavailable()));
        disk = std::make_unique<privatetmpfs::SmallTmpfs>();
        QVERIFY(disk->mounted());
        folder = disk->path();
    }
    // Nib 0.001 inch, x-height 3000 on a page 59000 inches tall, with the ladder: too many squares.
    QVERIFY(writeDesign(QDir(folder).filePath("heavy.nbr"), data("foundational-100.nbr"),
                        {{4, "3000"}, {24, " 59000 "}, {26, " .001 "}, {29, "19536"}, {39, " 1 "}}));
    QVERIFY(QFile::copy(data("foundational-100.nbr"), QDir(folder).filePath("out-3.svg")));
    QVERIFY(QFile::copy(data("foundational-100.nbr"), QDir(folder).filePath("good.nbr")));
    for (const QString &page : QStringList{"out." + format, "out-2." + format}) {
        QFile old(QDir(folder).filePath(page));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file of the name " + page.toUtf8());
        if (locked)
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    }
    if (locked) {
        // Root's folders, open to all to read.
        QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        // The run's temporary folder, where Qt makes the user's runtime folder, is the user's too.
        QVERIFY(QDir(home.path()).mkpath("tmp"));
        QVERIFY(::chmod(QFile::encodeName(home.filePath("tmp")).constData(), 01777) == 0);
    }
    if (disk)
        disk->fill(freeKilobytes * 1024);
    const QMap<QString, QByteArray> before = folderContents(folder);

    QStringList arguments{"--" + format, QDir(folder).filePath("out." + format)};
    if (format == "png")
        arguments << "--dpi"
                  << "72";
    for (const QString &design : designs)
        arguments << (design == "GOOD" ? QDir(folder).filePath("good.nbr")
                                       : QDir(folder).filePath(design.mid(1)));
    const Output run =
        locked
            ? runNibruler(home.path(),
                          QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", NIBRULER_PROGRAM} +
                              arguments,
                          {}, "setpriv")
            : runNibruler(home.path(), arguments);
    QVERIFY2(run.exitCode == 1, run.errors.constData());
    QVERIFY2(lines(run.errors).size() == 1, run.errors.constData());
    QVERIFY2(run.errors.contains(said.toUtf8()), run.errors.constData());
    const QMap<QString, QByteArray> after = folderContents(folder);
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

void CommandLineTest::svgPagesAreXml_data()
{
    QTest::addColumn<QByteArray>("caption"); // as the design file holds it
    QTest::addColumn<QString>("shown");      // the text of the page's caption
    QTest::newRow("control characters") << QByteArray("Ca\apt\vi\fon\x1B!") << "Caption!";
    QTest::newRow("markup") << QByteArray("<b>&amp; \"x\" 'y'</b>") << "<b>&amp; \"x\" 'y'</b>";
    QTest::newRow("bytes past ASCII") << QByteArray("caf\xE9 \xFF") << QStringLiteral("caf\u00E9 \u00FF");
}

// Every page is well-formed XML: what XML 1.0 cannot hold is left out of the text, the rest kept.
void CommandLineTest::svgPagesAreXml()
{
    QFETCH(QByteArray, caption);
    QFETCH(QString, shown);
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (libxml2-utils, which scripts/setup.sh test installs)");
    QTemporaryDir home;
    const QString design = home.filePath("caption.nbr");
    QVERIFY(writeDesign(design, data("caption-a4-landscape-110.nbr"), {{22, "2"}, {43, caption}}));
    const Output made = runNibruler(home.path(), {"--svg", home.filePath("sheet.svg"), design});
    QVERIFY2(made.exitCode == 0, made.errors.constData());
    for (const QString page : {"sheet.svg", "sheet-2.svg"}) {
        QProcess lint;
        lint.start(xmllint, {"--noout", home.filePath(page)});
        QVERIFY(lint.waitForFinished(60000));
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        // The caption is the page's one text.
        lint.start(xmllint, {"--xpath", "string(//*[local-name()='text'])", home.filePath(page)});
        QVERIFY(lint.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(lint.readAllStandardOutput()).chopped(1), shown); // and a line end
    }
}

void CommandLineTest::designNamesInBytes_data()
{
    // "@name" is a file in the run's home; d\xFF.nbr a design there.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // the one line on standard error
    QTest::addColumn<QString>("made"); // a file the run makes
    QTest::newRow("PDF") << QList<QByteArray>{"--pdf", "@out.pdf", "@d\xFF.nbr"} << 0 << QString()
                         << "out.pdf";
    QTest::newRow("SVG pages") << QList<QByteArray>{"--svg", "@out.svg", "@d\xFF.nbr"} << 0 << QString()
                               << "out-2.svg";
    QTest::newRow("missing") << QList<QByteArray>{"--pdf", "@out.pdf", "@m\xFF\xFE.nbr"} << 1
                             << "cannot open the design \"HOME/m\\xFF\\xFE.nbr\": No such file or directory"
                             << QString();
    // A line end split the message, an escape sequence reached the terminal.
    QTest::newRow("missing, control characters")
        << QList<QByteArray>{"--pdf", "@out.pdf", "@m\n\x1B[31m.nbr"} << 1
        << "cannot open the design \"HOME/m\\x0A\\x1B[31m.nbr\": No such file or directory" << QString();
    QTest::newRow("sheet onto it") << QList<QByteArray>{"--svg", "@link.svg", "@d\xFF.nbr"} << 2
                                   << "the SVG file \"HOME/link.svg\" is the design file \"HOME/d\\xFF.nbr\""
                                   << QString();
    QTest::newRow("sheet named not in UTF-8")
        << QList<QByteArray>{"--pdf", "@o\xFE.pdf", "@d\xFF.nbr"} << 2
        << "the name \"HOME/o\\xFE.pdf\" is not valid in this system's character encoding (UTF-8)"
        << QString();
}

// A design whose name is not valid UTF-8 is read by the bytes given, and named with those bytes escaped.
void CommandLineTest::designNamesInBytes()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, made);
    QTemporaryDir home;
    const QByteArray folder = QFile::encodeName(home.path());
    const QByteArray design = folder + "/d\xFF.nbr";
    QFile source(data("foundational-100.nbr"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const int fd = ::open(design.constData(), O_WRONLY | O_CREAT, 0644);
    // QTemporaryDir cannot remove a name it cannot decode.
    const auto removeDesign = qScopeGuard([&design] { ::unlink(design.constData()); });
    QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size());
    ::close(fd);
    QVERIFY(::symlink(design.constData(), (folder + "/link.svg").constData()) == 0);

    // Through the shell's printf, which alone passes any bytes: each as an octal escape.
    QStringList command{
        "-c", "p=$1; shift; for a; do set -- \"$@\" \"$(printf \"$a\")\"; shift; done; exec \"$p\" \"$@\"",
        "sh", NIBRULER_PROGRAM};
    for (QByteArray argument : std::as_const(arguments)) {
        if (argument.startsWith('@'))
            argument = folder + '/' + argument.mid(1);
        QString escaped;
        for (const char c : std::as_const(argument))
            escaped += QStringLiteral("\\%1").arg(quint8(c), 3, 8, QLatin1Char('0'));
        command << escaped;
    }
    const Output run = runNibruler(home.path(), command, {}, "/bin/sh");
    checkOutcome(run, exitCode, said, home.path());
    if (QTest::currentTestFailed())
        return;
    if (!made.isEmpty())
        QVERIFY(QFile::exists(home.filePath(made)));
}

void CommandLineTest::scriptsInDesignsAndNames_data()
{
    // "@name" is a file in the run's home: خط.nbr a design in UTF-8, 书法.nbr one that is refused.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");     // the one line on standard error, with HOME for the home
    QTest::addColumn<QStringList>("made"); // the files the run makes
    QTest::newRow("PDF") << QStringList{"--pdf", "@书法.pdf", "@خط.nbr"} << 0 << QString()
                         << QStringList{"书法.pdf"};
    QTest::newRow("SVG pages") << QStringList{"--svg", "@صفحة.svg", "@خط.nbr", "@خط.nbr"} << 0 << QString()
                               << QStringList{"صفحة.svg", "صفحة-2.svg"};
    QTest::newRow("PNG") << QStringList{"--png", "@Σελίδα.png", "--dpi", "72", "@خط.nbr"} << 0 << QString()
                         << QStringList{"Σελίδα.png"};
    QTest::newRow("design refused")
        << QStringList{"--pdf", "@out.pdf", "@书法.nbr"} << 1
        << "cannot open the design \"HOME/书法.nbr\": line 27 is not a number but \"\\xE5\\xAE\\xBD\""
        << QStringList{};
    QTest::newRow("design missing") << QStringList{"--pdf", "@out.pdf", "@مفقود.nbr"} << 1
                                    << "cannot open the design \"HOME/مفقود.nbr\": No such file or directory"
                                    << QStringList{};
    QTest::newRow("PDF unwritable")
        << QStringList{"--pdf", "@無/书法.pdf", "@خط.nbr"} << 1
        << "Warning: The PDF file \"HOME/無/书法.pdf\" could not be written. The file cannot be made in its "
           "folder: No such file or directory."
        << QStringList{};
}

// A design in UTF-8 prints from the command line, and designs and sheets may have names in any script,
// which the messages give as they are.
void CommandLineTest::scriptsInDesignsAndNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QStringList, made);
    QTemporaryDir home;
    const QString caption = QString::fromUtf8("书法 Καλλιγραφία");
    QVERIFY(writeDesign(home.filePath("خط.nbr"), data("caption-a4-landscape-110.nbr"),
                        {{43, caption.toUtf8()}, {44, QString::fromUtf8("قلم").toUtf8()}}));
    QVERIFY(writeDesign(home.filePath("书法.nbr"), data("caption-a4-landscape-110.nbr"),
                        {{27, QString::fromUtf8("宽").toUtf8()}, {43, caption.toUtf8()}}));
    for (QString &argument : arguments) {
        if (argument.startsWith('@'))
            argument = home.filePath(argument.mid(1));
    }
    const Output run = runNibruler(home.path(), arguments);
    checkOutcome(run, exitCode, said, home.path());
    if (QTest::currentTestFailed())
        return;
    for (const QString &name : made) {
        const QString path = home.filePath(name);
        QVERIFY2(QFile::exists(path), qPrintable(name));
        if (name.endsWith(".pdf")) {
            const QString text = ::run(QStringLiteral(NIBRULER_PDFTOTEXT), {"-enc", "UTF-8", path, "-"})
                                     .remove(u'\f')
                                     .trimmed();
            QCOMPARE(text.mid(text.lastIndexOf(u'\n') + 1), caption);
        } else if (name.endsWith(".svg")) {
            QFile svg(path);
            QVERIFY(svg.open(QIODevice::ReadOnly));
            // Qt writes each run of one font as a text of its own.
            const QString text = QString::fromUtf8(svg.readAll());
            for (const QString &word : caption.split(u' '))
                QVERIFY2(text.contains(">" + word + "<"), qPrintable(word));
        }
    }
}

void CommandLineTest::freeSpaceFigures_data()
{
    QTest::addColumn<int>("copies"); // each about 2.9 kB of PDF
    QTest::addColumn<int>("freeKilobytes");
    QTest::addColumn<QString>("needs"); // the unit of the size the sheet would take
    QTest::addColumn<QString>("free");  // the free space as said
    // Both once "about 1 MB, but only 1 MB", and "about 11 MB, but only 11 MB".
    QTest::newRow("below a megabyte") << 300 << 600 << "kB"
                                      << "600 kB";
    QTest::newRow("above 10 MB") << 3740 << 10548 << "MB"
                                 << "10.3 MB";
    QTest::newRow("below 10 MB free of more wanted") << 3740 << 9000 << "MB"
                                                     << "9000 kB";
}

// The sheet refused for want of room gives both sizes in figures that differ when the sizes do.
void CommandLineTest::freeSpaceFigures()
{
    QFETCH(int, copies);
    QFETCH(int, freeKilobytes);
    QFETCH(QString, needs);
    QFETCH(QString, free);
    if (!privatetmpfs::unavailable().isEmpty())
        QSKIP(qPrintable(privatetmpfs::unavailable()));
    QTemporaryDir home;
    const QString design = home.filePath("copies.nbr");
    QVERIFY(writeDesign(design, data("foundational-100.nbr"), {{22, QByteArray::number(copies)}}));
    privatetmpfs::SmallTmpfs disk(freeKilobytes + 64);
    QVERIFY(disk.mounted());
    disk.fill(qint64(freeKilobytes) * 1024);

    const Output run = runNibruler(home.path(), {"--pdf", disk.filePath("sheet.pdf"), design});
    QCOMPARE(run.exitCode, 1);
    const QRegularExpressionMatch said =
        QRegularExpression("would take about (\\d+(\\.\\d)? (kB|MB)), but only (.*) are free in")
            .match(QString::fromUtf8(run.errors));
    QVERIFY2(said.hasMatch(), run.errors.constData());
    QCOMPARE(said.captured(3), needs);
    QCOMPARE(said.captured(4), free);
    QVERIFY(said.captured(1) != said.captured(4));
    QVERIFY(folderContents(disk.path()).isEmpty());
}

int main(int argc, char **argv)
{
    privatetmpfs::enterPrivateMountNamespace();
    QApplication application(argc, argv);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_commandline.moc"
