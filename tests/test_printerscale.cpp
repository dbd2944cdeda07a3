// SPDX-License-Identifier: GPL-3.0-or-later
// A printer's scale: kept under its name, checked against its limits, corrected for as one transform of
// all that a job draws, measured through the dead-space screen's scale test and named on the layout
// screen.
#include "platform/application.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "render/deadspacepages.h"
#include "render/recordingprinter.h"
#include "render/sheetpicture.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/form9.h"
#include "screens/printing.h"
#include "storage/preferences.h"
#include "storage/printerscale.h"
#include "units/units.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace nibruler;

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(PrinterScale)
Q_DECLARE_METATYPE(std::optional<PrinterScale>)
Q_DECLARE_METATYPE(std::optional<QRectF>)

namespace {

constexpr double kMm = kTwipsPerMillimetre;

// Letter in portrait, its printable corner a quarter inch in from each edge.
const QRectF kLetter(-360, -360, 8.5 * 1440, 11 * 1440);

} // namespace

class PrinterScaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }

    void keysReadBackToTheirPrinter_data();
    void keysReadBackToTheirPrinter();
    void storedScaleWithinLimits_data();
    void storedScaleWithinLimits();
    void measuredLengthLimits_data();
    void measuredLengthLimits();
    void correctionAboutThePapersCorner_data();
    void correctionAboutThePapersCorner();
    void sheetPictureLandsCorrected();
    void printerCorrectsOnlyAPrinter();
    void scaleTestBarsFitThePaper_data();
    void scaleTestBarsFitThePaper();
    void scaleTestPageIsNotCorrected();
    void deadSpaceScreenKeepsAndRemovesTheScale();
    void deadSpaceScreenRefusesAScaleOutsideTheLimits();
    void noScaleTestWithoutAPrinter();
};

void PrinterScaleTest::keysReadBackToTheirPrinter_data()
{
    QTest::addColumn<QString>("printer");
    QTest::newRow("plain") << "Office";
    QTest::newRow("a CUPS instance") << "Studio/Laser";
    QTest::newRow("a network queue") << "\\\\office\\Studio Laser";
    QTest::newRow("the store's own characters") << "a=b;c,d #e [f] \"g\" %41";
    QTest::newRow("dots and tildes") << "HP.LaserJet~2";
    QTest::newRow("other scripts") << "Drucker Büro 打印机 طابعة";
}

// Any name makes a key of letters, digits, "-", "_" and "%", which reads back to the name, and the scale
// stored under it survives the store's file, in its own section, the six start-up keys untouched.
void PrinterScaleTest::keysReadBackToTheirPrinter()
{
    QFETCH(QString, printer);
    const QString key = printerScaleKey(printer);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_%-]+$"));
    QVERIFY2(plain.match(key).hasMatch(), qPrintable(key));
    QCOMPARE(printerFromScaleKey(key), printer);

    QTemporaryDir folder;
    const QString ini = folder.filePath("nibruler.ini");
    const QStringList startup{preference::BackgroundColour,      preference::TextColour,
                              preference::TopDeadSpacePortrait,  preference::LeftDeadSpacePortrait,
                              preference::TopDeadSpaceLandscape, preference::LeftDeadSpaceLandscape};
    {
        SettingsPreferences store(ini);
        for (const QString &name : startup)
            store.write(name, "0.2");
        storePrinterScale(store, printer, PrinterScale{0.98, 1.02});
        storePrinterScale(store, printer + "x", PrinterScale{1.05, 0.95});
    }
    SettingsPreferences store(ini);
    QCOMPARE(storedPrinterScale(store, printer), (PrinterScale{0.98, 1.02}));
    QCOMPARE(storedPrinterScale(store, printer + "x"), (PrinterScale{1.05, 0.95}));
    removePrinterScale(store, printer);
    QCOMPARE(storedPrinterScale(SettingsPreferences(ini), printer), std::nullopt);
    QCOMPARE(storedPrinterScale(SettingsPreferences(ini), printer + "x"), (PrinterScale{1.05, 0.95}));
    QSettings file(ini, QSettings::IniFormat);
    file.beginGroup(PreferencesStore::kStartupSection);
    QCOMPARE(file.childKeys().size(), startup.size());
    for (const QString &name : startup)
        QCOMPARE(file.value(name).toString(), "0.2");
    file.endGroup();
    QCOMPARE(file.childGroups(), (QStringList{scalePreference::Section, PreferencesStore::kStartupSection}));
}

void PrinterScaleTest::storedScaleWithinLimits_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::optional<PrinterScale>>("read");
    QTest::newRow("both") << "0.98 1.02" << std::optional(PrinterScale{0.98, 1.02});
    QTest::newRow("a comma for a point") << "0,98 1,02" << std::optional(PrinterScale{0.98, 1.02});
    QTest::newRow("the limits") << "0.9 1.1" << std::optional(PrinterScale{0.9, 1.1});
    QTest::newRow("below") << "0.89 1" << std::optional<PrinterScale>();
    QTest::newRow("above") << "1 1.11" << std::optional<PrinterScale>();
    QTest::newRow("one number") << "0.98" << std::optional<PrinterScale>();
    QTest::newRow("no number") << "x y" << std::optional<PrinterScale>();
    QTest::newRow("removed by a store that cannot") << "" << std::optional<PrinterScale>();
}

void PrinterScaleTest::storedScaleWithinLimits()
{
    QFETCH(QString, stored);
    QFETCH(std::optional<PrinterScale>, read);
    QTemporaryDir folder;
    SettingsPreferences store(folder.filePath("nibruler.ini"));
    store.writeIn(scalePreference::Section, printerScaleKey("Office"), stored);
    QCOMPARE(storedPrinterScale(store, "Office"), read);
}

void PrinterScaleTest::measuredLengthLimits_data()
{
    QTest::addColumn<QString>("measured");
    QTest::addColumn<double>("nominal");
    QTest::addColumn<std::optional<double>>("scale");
    QTest::addColumn<QString>("message"); // a part of the message, none when accepted
    QTest::newRow("short") << "196" << 200.0 << std::optional(0.98) << "";
    QTest::newRow("long, with decimals") << "251.5" << 250.0 << std::optional(1.006) << "";
    QTest::newRow("the least") << "180" << 200.0 << std::optional(0.9) << "";
    QTest::newRow("the most") << "275" << 250.0 << std::optional(1.1) << "";
    const QString across =
        "Measured length of the 200 mm bar must be from 180 to 220 mm.\rResetting input box ";
    QTest::newRow("below the least") << "179.9" << 200.0 << std::optional<double>() << across;
    QTest::newRow("above the most") << "220.1" << 200.0 << std::optional<double>() << across;
    QTest::newRow("a shorter bar's own limits")
        << "116" << 130.0 << std::optional<double>()
        << "Measured length of the 130 mm bar must be from 117 to 143 mm.";
    QTest::newRow("no number") << "abc" << 200.0 << std::optional<double>() << "not recognised as a number";
    QTest::newRow("zero") << "0" << 200.0 << std::optional<double>() << "cannot be Zero";
}

void PrinterScaleTest::measuredLengthLimits()
{
    QFETCH(QString, measured);
    QFETCH(double, nominal);
    QFETCH(std::optional<double>, scale);
    QFETCH(QString, message);
    RecordingMessageSink messages;
    const std::optional<double> taken = measuredScale(messages, measured, nominal, ".");
    QCOMPARE(taken.has_value(), scale.has_value());
    if (scale)
        QCOMPARE(*taken, *scale);
    QCOMPARE(messages.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(messages.messages().constFirst().text.contains(message),
                 qPrintable(messages.messages().constFirst().text));
        if (message.startsWith("Measured"))
            QCOMPARE(messages.messages().constFirst().icon, MessageIcon::Warning);
    }
}

void PrinterScaleTest::correctionAboutThePapersCorner_data()
{
    QTest::addColumn<PrinterScale>("scale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("corrects");
    QTest::addColumn<std::optional<QRectF>>("paper");
    QTest::addColumn<QPointF>("corner"); // the paper's corner, in the printer's twips
    QTest::addColumn<PrinterScale>("applied");
    const PrinterScale measured{0.98, 1.02};
    const int portrait = PrinterSurface::kPortrait;
    QTest::newRow("from the paper's corner, not the printable one")
        << measured << portrait << true << std::optional(kLetter) << QPointF(-360, -360) << measured;
    QTest::newRow("landscape: the axes turned")
        << measured << int(PrinterSurface::kLandscape) << true
        << std::optional(QRectF(-250, -400, 15840, 12240)) << QPointF(-250, -400) << PrinterScale{1.02, 0.98};
    QTest::newRow("a paper not known: from the origin")
        << measured << portrait << true << std::optional<QRectF>() << QPointF(0, 0) << measured;
    QTest::newRow("switched off") << measured << portrait << false << std::optional(kLetter) << QPointF()
                                  << PrinterScale{};
    QTest::newRow("a printer true to scale")
        << PrinterScale{} << portrait << true << std::optional(kLetter) << QPointF() << PrinterScale{};
}

// Every line end, box corner and text lands at its distance from the paper's corner divided by the
// printer's scale, so that printed at that scale it comes back to where it was meant.
void PrinterScaleTest::correctionAboutThePapersCorner()
{
    QFETCH(PrinterScale, scale);
    QFETCH(int, orientation);
    QFETCH(bool, corrects);
    QFETCH(std::optional<QRectF>, paper);
    QFETCH(QPointF, corner);
    QFETCH(PrinterScale, applied);
    RecordingPrinter printer;
    printer.scale = scale;
    printer.correctsScale = corrects;
    printer.portraitPaper = printer.landscapePaper = paper;
    printer.setOrientation(orientation);
    QCOMPARE(printer.printerScale(), applied);

    const QPointF from(720, 1440), to(9000, 14000);
    printer.Line(from, to, Qt::black);
    printer.LineBox(to, from, Qt::red);
    printer.CurrentX = from.x();
    printer.CurrentY = to.y();
    printer.Print("caption");
    printer.EndDoc();
    const auto landed = [&](QPointF drawn) {
        return corner + QPointF((drawn.x() - corner.x()) / applied.horizontal,
                                (drawn.y() - corner.y()) / applied.vertical);
    };
    const auto same = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
    };
    const SurfaceOp line = printer.opsOfKind(SurfaceOp::Kind::Line).constFirst();
    const SurfaceOp box = printer.opsOfKind(SurfaceOp::Kind::Box).constFirst();
    const SurfaceOp text = printer.opsOfKind(SurfaceOp::Kind::Print).constFirst();
    QVERIFY(same(line.from, landed(from)) && same(line.to, landed(to)));
    QVERIFY(same(box.from, landed(to)) && same(box.to, landed(from)));
    QVERIFY(same(text.from, landed(QPointF(from.x(), to.y()))));
}

// The sheet view draws the sheet as it will land: a line 10 inches down from the paper's top edge shows
// at 10 / 1.02 inches on a printer that prints 2 % long.
void PrinterScaleTest::sheetPictureLandsCorrected()
{
    for (const double vertical : {1.0, 1.02}) {
        constexpr double kPixelsPerInch = 100;
        SheetPaper paper;
        paper.scale = PrinterScale{1, vertical};
        QImage image(sheetPictureSize(paper, kPixelsPerInch), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(kPixelsPerInch / kTwipsPerInch, kPixelsPerInch / kTwipsPerInch);
            PictureSurface surface(painter, paper);
            const double y = 10 * kTwipsPerInch - paper.origin.y();
            surface.Line(QPointF(0, y), QPointF(1440, y), Qt::black);
            surface.flush();
        }
        int row = -1;
        for (int y = 0; y < image.height() && row < 0; ++y)
            row = qGray(image.pixel(100, y)) < 128 ? y : -1;
        QVERIFY(std::abs(row - 10 / vertical * kPixelsPerInch) <= 1);
    }
}

// The printer corrects for the scale kept for the queue it prints to, and the sheet view is told it; a
// PDF is never corrected.
void PrinterScaleTest::printerCorrectsOnlyAPrinter()
{
    Printer printer(Printer::Start::Pdf);
    QStringList asked;
    printer.scaleFor = [&asked](const QString &name) {
        asked.append(name);
        return PrinterScale{0.98, 1.02};
    };
    QCOMPARE(printer.printerScale(), PrinterScale{});
    QCOMPARE(printer.sheetPaper(PrinterSurface::kPortrait, PdfPage{}).scale, PrinterScale{});
    QVERIFY(asked.isEmpty());
    printer.usePrinter("Studio/Laser");
    QCOMPARE(printer.printerScale(), (PrinterScale{0.98, 1.02}));
    QCOMPARE(printer.sheetPaper(PrinterSurface::kPortrait, PdfPage{}).scale, (PrinterScale{0.98, 1.02}));
    // Measured in portrait: across a landscape sheet is down the paper.
    QCOMPARE(printer.sheetPaper(PrinterSurface::kLandscape, PdfPage{}).scale, (PrinterScale{1.02, 0.98}));
    printer.setOrientation(PrinterSurface::kLandscape);
    QCOMPARE(printer.printerScale(), (PrinterScale{1.02, 0.98}));
    QCOMPARE(asked.constLast(), "Studio/Laser");
    QVERIFY(printer.scaleCorrection().m11() < 1 && printer.scaleCorrection().m22() > 1);
}

void PrinterScaleTest::scaleTestBarsFitThePaper_data()
{
    QTest::addColumn<QSizeF>("printable"); // millimetres
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::newRow("A4, 4 mm dead spaces") << QSizeF(202, 289) << 200 << 250;
    QTest::newRow("letter, a quarter inch all round") << QSizeF(203.2, 266.7) << 200 << 250;
    QTest::newRow("A5") << QSizeF(140, 202) << 130 << 200;
    QTest::newRow("a whole 10 mm with its room exactly") << QSizeF(122, 132) << 120 << 130;
    QTest::newRow("short of its room") << QSizeF(121.9, 131.9) << 110 << 120;
    QTest::newRow("a label") << QSizeF(15, 12) << 10 << 10;
}

void PrinterScaleTest::scaleTestBarsFitThePaper()
{
    QFETCH(QSizeF, printable);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    const ScaleTestBars bars = scaleTestBars(QRectF(QPointF(), printable * kMm));
    QCOMPARE(bars.horizontal, horizontal);
    QCOMPARE(bars.vertical, vertical);
}

// The scale test is drawn as it comes, whatever scale the printer is kept at: its bars their nominal
// lengths, which it prints beside them, crossing in the middle of the printable area, marked at their ends.
// The printer corrects its later jobs again.
void PrinterScaleTest::scaleTestPageIsNotCorrected()
{
    RecordingPrinter printer;
    printer.scale = PrinterScale{0.95, 1.05};
    printer.portraitPaper = kLetter;
    printer.setOrientation(PrinterSurface::kLandscape);
    const QRectF printable(0, 0, 8 * 1440, 10.5 * 1440);
    PrintScaleTestPage(printer, printable);
    QCOMPARE(printer.jobs(), 1);
    QCOMPARE(printer.jobOrientations(), QList<int>{PrinterSurface::kPortrait});
    QVERIFY(printer.correctsScale);
    const QList<SurfaceOp> lines = printer.opsOfKind(SurfaceOp::Kind::Line);
    QCOMPARE(lines.size(), 6);
    const QPointF middle = printable.center();
    const auto bar = [&](const SurfaceOp &op) {
        return QLineF(op.from, op.to);
    };
    QCOMPARE(bar(lines[0]), QLineF(middle - QPointF(100 * kMm, 0), middle + QPointF(100 * kMm, 0)));
    QCOMPARE(bar(lines[1]), QLineF(middle - QPointF(0, 125 * kMm), middle + QPointF(0, 125 * kMm)));
    QVERIFY(lines[0].drawWidth > 1 && lines[1].drawWidth > 1);
    for (int i = 2; i < 4; ++i) // across the horizontal bar's ends
        QVERIFY(lines[i].from.x() == lines[i].to.x() &&
                lines[i].from.x() == (i == 2 ? lines[0].from.x() : lines[0].to.x()));
    for (int i = 4; i < 6; ++i)
        QVERIFY(lines[i].from.y() == lines[i].to.y() &&
                lines[i].from.y() == (i == 4 ? lines[1].from.y() : lines[1].to.y()));
    QStringList texts;
    for (const SurfaceOp &op : printer.opsOfKind(SurfaceOp::Kind::Print)) {
        texts.append(op.text);
        QVERIFY2(printable.contains(op.from), qPrintable(op.text));
    }
    QVERIFY(texts.contains("Horizontal bar: 200 mm") && texts.contains("Vertical bar: 250 mm"));

    printer.Line(QPointF(0, 0), QPointF(1440, 0), Qt::black);
    QVERIFY(printer.opsOfKind(SurfaceOp::Kind::Line).constLast().to.x() > 1440);
}

namespace {

// A program whose printer is a queue of that name (no print service needed: nothing is printed), its
// dead-space screen shown.
struct ScaleFixture : ProgramFixture
{
    explicit ScaleFixture(const QString &queue = QStringLiteral("Nibruler Test Printer"))
    {
        program.model.DecimalSeparator = QStringLiteral(".");
        if (queue.isEmpty())
            program.printer().usePdf();
        else
            program.printer().usePrinter(queue);
        shown(program.layoutScreen());
        QTest::mouseClick(control<QToolButton>(program.layoutScreen(), "Command9"), Qt::LeftButton);
    }
    // A length typed into the box and committed by Enter, as every box of the program takes it.
    void enter(const char *name, double millimetres)
    {
        TextBox *typed = box(name);
        typed->selectAll();
        QTest::keyClicks(typed, QString::number(millimetres));
        QTest::keyClick(typed, Qt::Key_Return);
    }
    Form9 &dialog() { return program.deadSpaceDialog(); }
    QString printerLabel() { return control<QLabel>(program.layoutScreen(), "Label5")->text(); }
    TextBox *box(const char *name) { return control<TextBox>(dialog(), name); }
};

} // namespace

// The lengths typed are kept as that printer's scale, named on the layout screen and in the dialog, and
// corrected for by the printer; Remove takes them away again. The boxes are named for screen readers, with
// their captions as buddies.
void PrinterScaleTest::deadSpaceScreenKeepsAndRemovesTheScale()
{
    ScaleFixture fixture;
    const QString queue = "Nibruler Test Printer";
    const ScaleTestBars bars = scaleTestBarsOn(fixture.program.printer());
    QCOMPARE(fixture.printerLabel(), queue);
    QLabel *across = control<QLabel>(fixture.dialog(), "Label5");
    QCOMPARE(across->text(), QStringLiteral("Horizontal bar (%1 mm) measures").arg(bars.horizontal));
    QCOMPARE(across->buddy(), fixture.box("Text1"));
    QCOMPARE(control<QLabel>(fixture.dialog(), "Label6")->buddy(), fixture.box("Text2"));
    QVERIFY(!fixture.box("Text1")->accessibleName().isEmpty());
    // Tab goes from the scale test's button through both boxes to Remove, then to Close.
    QWidget *tab = control<QWidget>(fixture.dialog(), "Command3");
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        do
            tab = tab->nextInFocusChain();
        while (!(tab->focusPolicy() & Qt::TabFocus));
        order.append(tab->objectName());
    }
    QCOMPARE(order, (QStringList{"Text1", "Text2", "Command4", "Command2"}));

    fixture.enter("Text1", bars.horizontal * 0.992);
    fixture.enter("Text2", bars.vertical * 1.004);
    QVERIFY(fixture.messages.messages().isEmpty());
    const std::optional<PrinterScale> kept = storedPrinterScale(fixture.preferences, queue);
    QVERIFY(kept);
    QVERIFY(std::abs(kept->horizontal - 0.992) < 1e-9 && std::abs(kept->vertical - 1.004) < 1e-9);
    QCOMPARE(fixture.printerLabel(), queue + ", scale corrected to 99.2 % × 100.4 %");
    QCOMPARE(control<QLabel>(fixture.dialog(), "Label7")->text(),
             "This printer's scale corrected to 99.2 % × 100.4 %.");
    QCOMPARE(fixture.program.printer().printerScale(), *kept);
    // The sheet view draws the sheet as that printer will print it.
    QCOMPARE(sheetAsPrinted(fixture.program.services()).paper.scale, *kept);
    // Another queue keeps its own: none.
    fixture.program.printer().usePrinter("Office");
    QCOMPARE(fixture.program.printer().printerScale(), PrinterScale{});
    fixture.program.printer().usePrinter(queue);

    QTest::mouseClick(control<QToolButton>(fixture.dialog(), "Command4"), Qt::LeftButton);
    QCOMPARE(storedPrinterScale(fixture.preferences, queue), std::nullopt);
    QCOMPARE(fixture.printerLabel(), queue);
    QVERIFY(fixture.box("Text1")->text().isEmpty() && fixture.box("Text2")->text().isEmpty());
    QCOMPARE(fixture.program.printer().printerScale(), PrinterScale{});
}

// A length beyond the limits is refused with its message, the box goes back to what it held and nothing
// is kept.
void PrinterScaleTest::deadSpaceScreenRefusesAScaleOutsideTheLimits()
{
    ScaleFixture fixture;
    const ScaleTestBars bars = scaleTestBarsOn(fixture.program.printer());
    fixture.enter("Text2", bars.vertical * 1.2);
    QCOMPARE(fixture.numbers(), QList<int>{0});
    QVERIFY(fixture.messages.messages().constFirst().text.startsWith(
        QStringLiteral("Measured length of the %1 mm bar must be from").arg(bars.vertical)));
    QVERIFY(fixture.box("Text2")->text().isEmpty());
    QCOMPARE(storedPrinterScale(fixture.preferences, "Nibruler Test Printer"), std::nullopt);
    QCOMPARE(fixture.printerLabel(), "Nibruler Test Printer");
}

// Without a printer the scale test is not offered, and the dialog says why.
void PrinterScaleTest::noScaleTestWithoutAPrinter()
{
    ScaleFixture fixture{QString()};
    QVERIFY(control<QLabel>(fixture.dialog(), "Label4")
                ->text()
                .contains("not offered, as no printer is installed"));
    for (const char *name : {"Command3", "Text1", "Text2", "Command4"})
        QVERIFY2(control<QWidget>(fixture.dialog(), name)->isHidden(), name);
}

QTEST_MAIN(PrinterScaleTest)
#include "test_printerscale.moc"
