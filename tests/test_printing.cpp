// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/paperselection.h"
#include "model/geometry.h"
#include "model/localenumbers.h"
#include "modelsupport.h"
#include "render/deadspacepages.h"
#include "render/printprogress.h"
#include "render/recordingprinter.h"
#include "render/sheetdrawing.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace nibruler;

namespace {

using Kind = SurfaceOp::Kind;

// modelsupport::letterModel: a line set is 25 nib widths.

SheetOptions plainOptions()
{
    SheetOptions options;
    options.ladder = options.x = options.inclined = false;
    options.caption = QStringLiteral("caption");
    options.baseLineWidth = 3;
    options.otherLineWidth = 1;
    options.inclinedLineWidth = 2;
    return options;
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void guideLines_data();
    void guideLines();
    void deadSpacesFollowThePrinterForLinesAndTheScreenForTheRest();
    void theX();
    void inclinedLines_data();
    void inclinedLines();
    void ladderRowCounter();
    void ladderColumns_data();
    void ladderColumns();
    void tallLadderEnds();
    void offPaperLeftOut_data();
    void offPaperLeftOut();
    void guideLineReach_data();
    void guideLineReach();
    void guideLinesPastEdgeWording_data();
    void guideLinesPastEdgeWording();
    void estimate_data();
    void estimate();
    void estimateBounds_data();
    void estimateBounds();
    void cancelAtPage_data();
    void cancelAtPage();
    void captionAndPages_data();
    void captionAndPages();
    void captionStaysOnThePaper_data();
    void captionStaysOnThePaper();
    void boxTexts_data();
    void boxTexts();
    void paperFromPrinter_data();
    void paperFromPrinter();
    void deadSpaceTestPages();
};

void PrintingTest::guideLines_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("noAscenders");
    QTest::addColumn<QList<double>>("firstSet"); // the eight lines' y
    QTest::newRow("inch") << false << false << QList<double>{360, 792, 1224, 1656, 2376, 2808, 3240, 3672};
    // 2.54 mm is 0.1 inch: the same 144 twips per nib width.
    QTest::newRow("millimetre 2.54 mm nib")
        << true << false << QList<double>{360, 792, 1224, 1656, 2376, 2808, 3240, 3672};
    QTest::newRow("zero ascenders: the four top lines coincide")
        << false << true << QList<double>{360, 360, 360, 360, 1080, 1512, 1944, 2376};
}

void PrintingTest::guideLines()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, noAscenders);
    QFETCH(QList<double>, firstSet);
    SettingsModel model = modelsupport::letterModel(millimetre);
    if (noAscenders)
        model.Ascender3Nibs = model.Ascender2Nibs = model.Ascender1Nibs = 0;
    SheetOptions options = plainOptions();
    options.millimetre = millimetre;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const QList<SurfaceOp> lines = printer.opsOfKind(Kind::Line);
    QCOMPARE(lines.size(), 16);
    const double pitch = (noAscenders ? 16 : 25) * 144.0; // a set's height in twips
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < 8; ++i) {
            const SurfaceOp &line = lines[set * 8 + i];
            QCOMPARE(float(line.from.y()), float(firstSet[i] + set * pitch));
            QCOMPARE(line.to.y(), line.from.y());
            QCOMPARE(float(line.from.x()), 360.0f);
            QCOMPARE(float(line.to.x()), 360.0f + 10800.0f);
            QCOMPARE(line.drawWidth, i == 4 ? 3 : 1);
        }
    }
    QCOMPARE(float(lines[8].from.y()), noAscenders ? 360.0f + 2304 : 3960.0f);
    QCOMPARE(printer.FontName, QStringLiteral("arial"));
    // The model is left in inches, with the pitch and the offset printing computed.
    QCOMPARE(model.NibWidth, millimetre ? 2.54f / 25.4f : 0.1f);
    QCOMPARE(model.LineSetNibs, noAscenders ? 16.0f : 25.0f);
    QCOMPARE(model.PrintLineOffsetNibs, noAscenders ? 14.0f : 23.0f);
}

void PrintingTest::deadSpacesFollowThePrinterForLinesAndTheScreenForTheRest()
{
    SettingsModel model = modelsupport::letterModel();
    model.LeftDeadSpacePortrait = 0.1f;
    model.TopDeadSpacePortrait = 0.2f;
    model.LeftDeadSpaceLandscape = 0.3f;
    model.TopDeadSpaceLandscape = 0.4f;
    model.LineSetsToPrint = 1;
    SheetOptions options = plainOptions();
    options.portrait = false;
    options.x = options.inclined = options.ladder = true;
    options.angleDegrees = 90;
    RecordingPrinter printer;
    printer.portraitOnly = true; // did not take landscape
    PrintGuidelineSheet(printer, model, options);

    QCOMPARE(printer.jobOrientations(), QList<int>{1});
    const SurfaceOp firstLine = printer.opsOfKind(Kind::Line).first();
    QCOMPARE(float(firstLine.from.x()), (0.5f - 0.1f) * 1440);
    QCOMPARE(float(firstLine.from.y()), (0.5f - 0.2f) * 1440);
    const SurfaceOp x = printer.opsOfKind(Kind::Print).first();
    QCOMPARE(float(x.from.x()), (0.3f + 0.5f - 0.3f) * 1440);
    const SurfaceOp inclined = printer.opsOfKind(Kind::Line)[8];
    QCOMPARE(float(inclined.from.x()), (0.2f + 0.5f - 0.3f) * 1440);
    QCOMPARE(float(inclined.from.y()), (0.5f - 0.2f) * 1440 + 3600 - 288);
    const SurfaceOp square = printer.opsOfKind(Kind::Box).first();
    QCOMPARE(float(square.from.x()), (0.5f - 0.1f) * 1440);
}

void PrintingTest::theX()
{
    SettingsModel model = modelsupport::letterModel();
    SheetOptions options = plainOptions();
    options.x = true;
    options.lineColour = Qt::red;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);
    const QList<SurfaceOp> prints = printer.opsOfKind(Kind::Print);
    QCOMPARE(prints.size(), 3);
    for (int set = 0; set < 2; ++set) {
        QCOMPARE(prints[set].text, QStringLiteral("X"));
        // Three nib widths right of the margin, one nib width above the middle of the x-height.
        QCOMPARE(float(prints[set].from.x()), 792.0f);
        QCOMPARE(float(prints[set].from.y()), 360.0f + 144 * 10.5f + float(set) * 3600);
        QCOMPARE(prints[set].fontSize, 5.0 * 3600 / (25 * 50));
        QCOMPARE(prints[set].colour, QColor(Qt::red));
    }
    // The caption takes the colour the X left.
    QCOMPARE(prints[2].colour, QColor(Qt::red));
}

void PrintingTest::inclinedLines_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("count");
    QTest::newRow("90 degrees: upright") << 90.0 << 15;
    // tan(5 degrees) * 2.3 inches of written height leaves 7.3 - 0.201 inch: 15 lines.
    QTest::newRow("85 degrees") << 85.0 << 15;
    // Exactly 10 spacings would fit, but the single-precision nib width is a hair over 0.1 inch.
    QTest::newRow("45 degrees: the last one just misses") << 45.0 << 10;
    // Written height 2.3 inch times tan(85 degrees) is far more than the 7.3 inch left.
    QTest::newRow("5 degrees leaves none") << 5.0 << 0;
}

void PrintingTest::inclinedLines()
{
    QFETCH(double, angle);
    QFETCH(int, count);
    SettingsModel model = modelsupport::letterModel();
    model.LineSetsToPrint = 1;
    SheetOptions options = plainOptions();
    options.inclined = true;
    options.angleDegrees = angle;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const QList<SurfaceOp> inclined = printer.opsOfKind(Kind::Line).mid(8);
    QCOMPARE(inclined.size(), count);
    const double t = std::tan((90 - angle) * kPrintPi / 180);
    const double writtenHeight = 23 * 144;
    for (int j = 0; j < count; ++j) {
        const SurfaceOp &line = inclined[j];
        QCOMPARE(line.drawWidth, 2);
        QCOMPARE(float(line.from.x()), (0.5f * float(j) + 0.2f + 0.5f - 0.25f) * 1440);
        QCOMPARE(float(line.from.y()), 360.0f + 3600 - 288);
        QCOMPARE(float(line.to.y()), 360.0f + 3600 - 288 - 3312);
        // The exact pi of printing: the screen's 3.14159 would move the top ends by 1e-4 twips.
        QVERIFY2(std::abs(line.to.x() - line.from.x() - t * writtenHeight) < 1e-6,
                 qPrintable(QString::number(line.to.x() - line.from.x() - t * writtenHeight)));
        QVERIFY(line.to.x() <= 360 + 10800 + 1e-3);
    }
}

void PrintingTest::ladderRowCounter()
{
    SettingsModel model = modelsupport::letterModel();
    model.SpaceNibs = 1.5f; // 24.5 nib widths a set
    model.LineSetsToPrint = 3;
    SheetOptions options = plainOptions();
    options.ladder = true;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const QList<SurfaceOp> squares = printer.opsOfKind(Kind::Box);
    QCOMPARE(squares.size(), 3 * 23);
    const auto column = [](const SurfaceOp &square) {
        return int(std::lround((square.from.x() - 360) / 144));
    };
    for (int k = 0; k < 23; ++k) {
        const SurfaceOp &first = squares[k];
        QCOMPARE(column(first), k % 2);
        QCOMPARE(float(first.from.y()), 360.0f + float(k) * 144);
        QCOMPARE(float(first.to.y()), 360.0f + float(k + 1) * 144);
        QCOMPARE(first.to.x() - first.from.x(), 144.0);
        // The counter runs at 24.5, 25.5 ...: never a whole half, always the right column.
        QCOMPARE(column(squares[23 + k]), 1);
        QCOMPARE(float(squares[23 + k].from.y()), 360.0f + (24.5f + float(k)) * 144);
        // At 49, 50 ... they alternate again.
        QCOMPARE(column(squares[46 + k]), (49 + k) % 2);
        QCOMPARE(squares[46 + k].drawWidth, 1);
    }
    // The caption starts 50 twips below the last square, at its right edge.
    const SurfaceOp caption = printer.opsOfKind(Kind::Print).last();
    QCOMPARE(caption.from, squares.last().to + QPointF(0, 50));
    QCOMPARE(caption.fontSize, 6.0);
}

void PrintingTest::ladderColumns_data()
{
    QTest::addColumn<float>("space");
    QTest::addColumn<QString>("columns"); // per square 0 left, 1 right; a blank where a line set ends
    // Six line sets of written height 11, as the single-precision counter has always drawn them: the
    // third set of the first two rows has 12 squares, a counter in double would move more.
    QTest::newRow("space 0.1") << 0.1f
                               << "01010101010 11111111111 111111111111 11111111111 11111111111 11111111111";
    QTest::newRow("space 0.35") << 0.35f
                                << "01010101010 11111111111 111111111111 11111111111 11111111111 11111111111";
    QTest::newRow("space 1.5") << 1.5f
                               << "01010101010 11111111111 10101010101 11111111111 01010101010 11111111111";
    QTest::newRow("space 2.7") << 2.7f
                               << "01010101010 11111111111 11111111111 11111111111 11111111111 11111111111";
}

void PrintingTest::ladderColumns()
{
    QFETCH(float, space);
    QFETCH(QString, columns);
    SettingsModel model = modelsupport::letterModel();
    model.Ascender3Nibs = model.Ascender2Nibs = 1;
    model.Ascender1Nibs = 2;
    model.XHeightNibs = 3;
    model.Descender1Nibs = 2;
    model.Descender2Nibs = model.Descender3Nibs = 1;
    model.SpaceNibs = space;
    model.LineSetsToPrint = 6;
    SheetOptions options = plainOptions();
    options.ladder = true;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    QString drawn;
    double previousY = -1;
    for (const SurfaceOp &square : printer.opsOfKind(Kind::Box)) {
        // A gap of more than a nib width between squares is the space of a line set.
        if (previousY >= 0 && square.from.y() - previousY > 144 * 1.01)
            drawn += QLatin1Char(' ');
        drawn += std::lround((square.from.x() - 360) / 144) == 0 ? QLatin1Char('0') : QLatin1Char('1');
        previousY = square.from.y();
    }
    QCOMPARE(drawn, columns);
}

namespace {

// Counts the squares and keeps the last, for ladders too long to keep as a list.
class SquareCounter : public PrinterSurface
{
public:
    qint64 squares = 0;
    QPointF lastFrom;

    double TextWidth(const QString &) const override { return 0; }
    double printableLeft() const override { return -std::numeric_limits<double>::infinity(); }
    double printableRight() const override { return std::numeric_limits<double>::infinity(); }

protected:
    void newPage() override {}
    void endDoc() override {}
    void abortDoc() override {}
    void drawLine(QPointF, QPointF, const QColor &) override {}
    void fillBox(QPointF from, QPointF, const QColor &) override
    {
        ++squares;
        lastFrom = from;
    }
    double drawText(const QString &) override { return 0; }
};

} // namespace

void PrintingTest::tallLadderEnds()
{
    // Nib 0.001 inch, x-height 3000: 6000 line sets would take the counter past 2^24, where adding a
    // row no longer changes a single, and the ladder would draw its last square for ever.
    SettingsModel model = modelsupport::letterModel();
    model.NibWidth = 0.001f;
    model.XHeightNibs = 3000;
    model.LineSetsToPrint = 6000;
    SheetOptions options = plainOptions();
    options.ladder = true;
    SquareCounter printer;
    PrintGuidelineSheet(printer, model, options);

    const double lastRow = (printer.lastFrom.y() - 360) / (double(0.001f) * 1440);
    QVERIFY2(std::abs(lastRow - 16777216) < 1, qPrintable(QString::number(lastRow, 'f', 1)));
    QVERIFY(printer.squares < 16777216 + 2);
}

namespace {

// Letter as the printer holds it, its printable corner 0.25 inch in from the top and the left.
RecordingPrinter letterPrinter()
{
    RecordingPrinter printer;
    printer.portraitPaper = QRectF(-360, -360, 12240, 15840);
    printer.landscapePaper = QRectF(-360, -360, 15840, 12240);
    return printer;
}

bool opsEqual(const SurfaceOp &a, const SurfaceOp &b)
{
    return a.kind == b.kind && a.from == b.from && a.to == b.to && a.drawWidth == b.drawWidth &&
           a.text == b.text;
}

} // namespace

void PrintingTest::offPaperLeftOut_data()
{
    QTest::addColumn<float>("lineLength");
    QTest::addColumn<int>("sets");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("inclinedDrawn"); // of the first line set
    QTest::addColumn<int>("squaresDrawn");
    // 100000 inches of line: the guide lines start on the paper and are drawn, but of the 100000
    // inclined lines a set only those starting left of the paper's edge (8.25 inches from the corner).
    QTest::newRow("lines far beyond the right edge") << 100000.0f << 2 << true << 16 << 46;
    QTest::newRow("landscape: wider paper") << 100000.0f << 2 << false << 21 << 46;
    // Twelve line sets where five fit: the squares below the paper's bottom edge are left out.
    QTest::newRow("line sets below the bottom edge") << 7.5f << 12 << true << 15 << 98;
}

void PrintingTest::offPaperLeftOut()
{
    QFETCH(float, lineLength);
    QFETCH(int, sets);
    QFETCH(bool, portrait);
    QFETCH(int, inclinedDrawn);
    QFETCH(int, squaresDrawn);
    SettingsModel model = modelsupport::letterModel();
    model.LineLength = lineLength;
    model.LineSetsToPrint = qint16(sets);
    SheetOptions options = plainOptions();
    options.portrait = portrait;
    options.ladder = options.x = options.inclined = true;
    SettingsModel unboundedModel = model;
    RecordingPrinter unbounded; // knows no paper, so draws everything
    PrintGuidelineSheet(unbounded, unboundedModel, options);
    RecordingPrinter printer = letterPrinter();
    PrintGuidelineSheet(printer, model, options);

    const QRectF paper = *printer.paperArea();
    const auto touches = [&paper](const SurfaceOp &op) {
        const QRectF bounds = QRectF(op.from, op.to).normalized().adjusted(-1, -1, 1, 1);
        return bounds.intersects(paper.adjusted(-20.0 * op.drawWidth, -20.0 * op.drawWidth,
                                                20.0 * op.drawWidth, 20.0 * op.drawWidth));
    };
    // Everything drawn is what the unbounded printer drew, in the same order, less what lies wholly
    // off the paper.
    QList<SurfaceOp> expected;
    for (const SurfaceOp &op : unbounded.ops()) {
        if (op.kind == Kind::Print || touches(op))
            expected.append(op);
    }
    const QList<SurfaceOp> drawn = printer.ops();
    QCOMPARE(drawn.size(), expected.size());
    for (qsizetype i = 0; i < drawn.size(); ++i)
        QVERIFY2(opsEqual(drawn[i], expected[i]), qPrintable(QString::number(i)));
    QVERIFY(drawn.size() < unbounded.ops().size());
    // The first line set: its eight guide lines, the X, then its inclined lines up to the next X.
    qsizetype firstX = 0;
    while (drawn[firstX].kind != Kind::Print)
        ++firstX;
    qsizetype inclined = 0;
    for (qsizetype i = firstX + 1; i < drawn.size() && drawn[i].kind == Kind::Line; ++i)
        inclined += drawn[i].from.y() != drawn[i].to.y() ? 1 : 0;
    QCOMPARE(inclined, qsizetype(inclinedDrawn));
    QCOMPARE(printer.opsOfKind(Kind::Box).size(), squaresDrawn);
    // The caption stands where it always did: the current position moves over what is left out.
    QVERIFY(opsEqual(printer.opsOfKind(Kind::Print).last(), unbounded.opsOfKind(Kind::Print).last()));
}

void PrintingTest::guideLineReach_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<float>("leftMargin");
    QTest::addColumn<float>("topMargin");
    QTest::addColumn<float>("leftDeadSpace"); // of both orientations
    QTest::addColumn<float>("lineLength");
    QTest::addColumn<int>("sets");
    QTest::addColumn<QRectF>("paper"); // from the origin; none where null
    QTest::addColumn<double>("printableRight");
    QTest::addColumn<bool>("onPaper");
    QTest::addColumn<double>("past"); // twips
    // Letter as a file makes it: the origin at the dead spaces, the ink up to the paper's edge.
    const QRectF letter(-360, -360, 12240, 15840);
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("within the paper")
        << false << true << 0.5f << 0.5f << 0.25f << 7.5f << 2 << letter << 11880.0 << true << 0.0;
    QTest::newRow("to the paper's very edge")
        << false << true << 1.0f << 0.5f << 0.25f << 7.5f << 2 << letter << 11880.0 << true << 0.0;
    QTest::newRow("a quarter inch past a file's edge")
        << false << true << 1.25f << 0.5f << 0.25f << 7.5f << 2 << letter << 11880.0 << true << 360.0;
    // A printer's own corner and its printable edge a sixth of an inch short of the paper's.
    QTest::newRow("past a printer's printable edge, within the paper")
        << false << true << 1.0f << 0.5f << 0.25f << 7.5f << 2 << QRectF(-240, -240, 12240, 15840) << 11760.0
        << true << 120.0;
    // 20 + 190.5 mm of 210: half a millimetre past.
    QTest::newRow("A4 in millimetres, 20 mm margin, 7.5 inch lines")
        << true << true << 20.0f << 12.7f << 6.35f << 190.5f << 2
        << QRectF(-360, -360, 210 / 25.4 * 1440, 297 / 25.4 * 1440) << -360 + 210 / 25.4 * 1440 << true
        << 0.5 / 25.4 * 1440;
    QTest::newRow("left margin beyond the paper")
        << false << true << 9.0f << 0.5f << 0.25f << 7.5f << 2 << letter << 11880.0 << false << 0.0;
    QTest::newRow("landscape: left dead space larger than the paper, as a file")
        << false << false << 12.0f << 0.5f << 12.0f << 7.5f << 2 << QRectF(-12 * 1440, -360, 15840, 12240)
        << -1440.0 << false << 0.0;
    QTest::newRow("the same on a printer, whose origin is its own corner")
        << false << false << 12.0f << 0.5f << 12.0f << 7.5f << 2 << QRectF(-240, -240, 15840, 12240)
        << 15360.0 << true << 0.0;
    QTest::newRow("top margin below the paper")
        << false << true << 0.5f << 12.0f << 0.25f << 7.5f << 2 << letter << 11880.0 << false << 0.0;
    QTest::newRow("no line set") << false << true << 0.5f << 0.5f << 0.25f << 7.5f << 0 << letter << 11880.0
                                 << false << 0.0;
    // A line of no length draws nothing, wherever it stands.
    QTest::newRow("lines of no length")
        << false << true << 0.5f << 0.5f << 0.25f << 0.0f << 2 << letter << 11880.0 << false << 0.0;
    QTest::newRow("lines of no length, paper not known")
        << false << true << 0.5f << 0.5f << 0.25f << 0.0f << 2 << QRectF() << inf << false << 0.0;
    QTest::newRow("lines that start at the paper's right edge")
        << false << true << 8.5f << 0.5f << 0.25f << 7.5f << 2 << letter << 11880.0 << false << 0.0;
    QTest::newRow("paper not known") << false << true << 9.0f << 0.5f << 0.25f << 7.5f << 2 << QRectF() << inf
                                     << true << 0.0;
}

void PrintingTest::guideLineReach()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, portrait);
    QFETCH(float, leftMargin);
    QFETCH(float, topMargin);
    QFETCH(float, leftDeadSpace);
    QFETCH(float, lineLength);
    QFETCH(int, sets);
    QFETCH(QRectF, paper);
    QFETCH(double, printableRight);
    QFETCH(bool, onPaper);
    QFETCH(double, past);
    SettingsModel model = modelsupport::letterModel(millimetre);
    model.LeftMargin = leftMargin;
    model.TopMargin = topMargin;
    model.LeftDeadSpacePortrait = model.LeftDeadSpaceLandscape = leftDeadSpace;
    model.LineLength = lineLength;
    model.LineSetsToPrint = qint16(sets);
    SheetOptions options = plainOptions();
    options.portrait = portrait;
    options.millimetre = millimetre;
    RecordingPrinter printer;
    if (!paper.isNull())
        (portrait ? printer.portraitPaper : printer.landscapePaper) = paper;
    printer.rightEdge = printableRight;

    const GuideLineReach reach = nibruler::guideLineReach(printer, model, options);
    QCOMPARE(reach.onPaper, onPaper);
    QVERIFY2(std::abs(reach.pastPrintableRight - past) < 0.01,
             qPrintable(QString::number(reach.pastPrintableRight)));
    // Nothing was drawn; the orientation is set as printing sets it.
    QVERIFY(printer.ops().isEmpty());
    QCOMPARE(printer.Orientation(), portrait ? PrinterSurface::kPortrait : PrinterSurface::kLandscape);

    // The guide lines the sheet prints, where it prints them all, against the same paper.
    RecordingPrinter unbounded;
    PrintGuidelineSheet(unbounded, model, options);
    bool landed = paper.isNull() && sets > 0 && lineLength > 0;
    double right = -std::numeric_limits<double>::infinity();
    for (const SurfaceOp &line : unbounded.opsOfKind(Kind::Line)) {
        right = std::max({right, line.from.x(), line.to.x()});
        // Some length of it across the paper.
        landed = landed || (std::min(std::max(line.from.x(), line.to.x()), paper.right()) >
                                std::max(std::min(line.from.x(), line.to.x()), paper.left()) &&
                            line.from.y() >= paper.top() && line.from.y() < paper.bottom());
    }
    QCOMPARE(landed, onPaper);
    if (onPaper)
        QCOMPARE(reach.pastPrintableRight, std::max(0.0, right - printableRight));
}

void PrintingTest::guideLinesPastEdgeWording_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<QString>("said"); // empty: nothing
    QTest::newRow("half a millimetre")
        << 0.5 / 25.4 * 1440 << true << "the guide lines run 0.5 mm past the printable right edge";
    QTest::newRow("a quarter inch") << 360.0 << false
                                    << "the guide lines run 0.25 inch past the printable right edge";
    QTest::newRow("rounded half up") << 2.45 / 25.4 * 1440 << true
                                     << "the guide lines run 2.5 mm past the printable right edge";
    QTest::newRow("less than a shown hundredth of an inch") << 7.0 << false << QString();
    QTest::newRow("a hundredth of an inch, rounded")
        << 8.0 << false << "the guide lines run 0.01 inch past the printable right edge";
    // What single precision leaves of lines that end at the edge.
    QTest::newRow("a rounding's worth") << 0.001 << true << QString();
    QTest::newRow("none") << 0.0 << true << QString();
}

void PrintingTest::guideLinesPastEdgeWording()
{
    QFETCH(double, twips);
    QFETCH(bool, millimetre);
    QFETCH(QString, said);
    GuideLineReach reach;
    reach.onPaper = true;
    reach.pastPrintableRight = twips;
    QCOMPARE(nibruler::guideLinesPastEdgeWording(reach, millimetre ? Unit::Millimetre : Unit::Inch)
                 .value_or(QString()),
             said);
}

void PrintingTest::estimate_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<float>("lineLength");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("copies");
    QTest::newRow("letter, everything on") << false << 7.5f << 2 << 3;
    QTest::newRow("millimetre") << true << 7.5f << 2 << 1;
    QTest::newRow("inclined lines off the paper") << false << 100000.0f << 4 << 2;
    QTest::newRow("no copies") << false << 7.5f << 2 << 0;
}

void PrintingTest::estimate()
{
    QFETCH(bool, millimetre);
    QFETCH(float, lineLength);
    QFETCH(int, sets);
    QFETCH(int, copies);
    SettingsModel model = modelsupport::letterModel(millimetre);
    model.LineLength = lineLength * (millimetre ? 25.4f : 1);
    model.LineSetsToPrint = qint16(sets);
    SheetOptions options = plainOptions();
    options.millimetre = millimetre;
    options.copies = copies;
    options.ladder = options.x = options.inclined = true;
    RecordingPrinter printer = letterPrinter();
    const SheetEstimate estimate = estimateGuidelineSheet(printer, model, options);
    PrintGuidelineSheet(printer, model, options);

    // Where every line set lies on the paper, the estimate is what is drawn.
    QCOMPARE(estimate.pages, copies);
    if (copies > 0) {
        qsizetype drawn = 0;
        for (const Kind kind : {Kind::Line, Kind::Box, Kind::Print})
            drawn += printer.pageOps(0, 0, kind).size();
        QCOMPARE(estimate.operationsPerPage, qint64(drawn));
        QVERIFY(estimate.pdfBytes > estimate.operationsPerPage * copies);
    } else {
        QCOMPARE(estimate.pdfBytes, 0);
    }
    QVERIFY(!estimate.tooManyOperations());
    QVERIFY(!estimate.takesAWhile());
}

void PrintingTest::estimateBounds_data()
{
    QTest::addColumn<float>("nibWidth");
    QTest::addColumn<float>("xHeight");
    QTest::addColumn<float>("pageHeight");
    QTest::addColumn<float>("pageWidth");
    QTest::addColumn<float>("lineLength");
    QTest::addColumn<bool>("refused");
    // Nib 0.001 inch, x-height 3000 on a page 59000 inches tall: the ladder alone would draw 2^24
    // squares before its counter stalls.
    QTest::newRow("tall ladder") << 0.001f << 3000.0f << 59000.0f << 8.5f << 7.5f << true;
    // 23599 line sets of lines 100000 inches long, of whose inclined lines 16 a set are on the paper.
    QTest::newRow("59000-inch page") << 0.1f << 5.0f << 59000.0f << 8.5f << 100000.0f << false;
    // The same on a sheet as wide: every inclined line is on it.
    QTest::newRow("59000-inch square sheet") << 0.1f << 5.0f << 59000.0f << 59000.0f << 100000.0f << true;
}

void PrintingTest::estimateBounds()
{
    QFETCH(float, nibWidth);
    QFETCH(float, xHeight);
    QFETCH(float, pageHeight);
    QFETCH(float, pageWidth);
    QFETCH(float, lineLength);
    QFETCH(bool, refused);
    SettingsModel model = modelsupport::letterModel();
    model.NibWidth = nibWidth;
    model.XHeightNibs = xHeight;
    model.LineLength = lineLength;
    const float pitch = nibWidth * (xHeight + 20);
    model.LineSetsToPrint = qint16(std::min(32767.0f, std::floor((pageHeight - 0.85f) / pitch)));
    SheetOptions options = plainOptions();
    options.ladder = options.x = options.inclined = true;
    options.copies = 32767;
    RecordingPrinter printer;
    printer.portraitPaper = QRectF(-360, -360, pageWidth * 1440, pageHeight * 1440);
    const SheetEstimate estimate = estimateGuidelineSheet(printer, model, options);
    QCOMPARE(estimate.tooManyOperations(), refused);
    QVERIFY(estimate.takesAWhile());
    if (!refused) {
        QVERIFY(estimate.operationsPerPage > 1'000'000);
        QVERIFY(estimate.operationsPerPage <= kMostOperationsPerPage);
        // 32767 copies of it would be a PDF of hundreds of gigabytes.
        QVERIFY(estimate.pdfBytes > 32767 * estimate.operationsPerPage);
    }
    QVERIFY(printer.ops().isEmpty());
}

namespace {

// Cancels after the given page, and keeps the pages it heard of.
class CancelAt : public PrintProgress
{
public:
    explicit CancelAt(int page) : m_page(page) {}
    bool pageDone(int done) override
    {
        pages.append(done);
        return done != m_page;
    }
    QList<int> pages;

private:
    int m_page;
};

} // namespace

void PrintingTest::cancelAtPage_data()
{
    QTest::addColumn<int>("cancelAt"); // 0: never
    QTest::addColumn<QList<int>>("pagesHeard");
    QTest::newRow("never") << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("after the first page") << 1 << QList<int>{1};
    QTest::newRow("after the third") << 3 << QList<int>{1, 2, 3};
    QTest::newRow("after the last") << 4 << QList<int>{1, 2, 3, 4};
}

void PrintingTest::cancelAtPage()
{
    QFETCH(int, cancelAt);
    SettingsModel model = modelsupport::letterModel();
    SheetOptions options = plainOptions();
    options.copies = 4;
    RecordingPrinter printer;
    CancelAt progress(cancelAt);
    QCOMPARE(PrintGuidelineSheet(printer, model, options, &progress), cancelAt == 0);
    QTEST(progress.pages, "pagesHeard");
    // A cancelled job is abandoned whole: nothing of it reaches the printer.
    QCOMPARE(printer.jobs(), cancelAt == 0 ? 1 : 0);
    QCOMPARE(printer.abortedJobs(), cancelAt == 0 ? 0 : 1);
    QCOMPARE(printer.ops().isEmpty(), cancelAt != 0);
    QCOMPARE(printer.CurrentY, 0.0);

    // The printer takes the next job as ever.
    PrintGuidelineSheet(printer, model, options);
    QCOMPARE(printer.pagesPerJob().last(), 4);
}

void PrintingTest::captionAndPages_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("pages");
    QTest::newRow("three copies, one job") << 3 << 2 << 1 << 3;
    QTest::newRow("no copies: an empty job sends nothing") << 0 << 2 << 0 << 0;
    QTest::newRow("no line sets: only the caption") << 1 << 0 << 1 << 1;
}

void PrintingTest::captionAndPages()
{
    QFETCH(int, copies);
    QFETCH(int, sets);
    QFETCH(int, jobs);
    QFETCH(int, pages);
    SettingsModel model = modelsupport::letterModel();
    model.LineSetsToPrint = qint16(sets);
    SheetOptions options = plainOptions();
    options.copies = copies;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    QCOMPARE(printer.jobs(), jobs);
    QCOMPARE(printer.pagesPerJob(), jobs ? QList<int>{pages} : QList<int>{});
    QCOMPARE(printer.opsOfKind(Kind::NewPage).size(), std::max(0, pages - 1));
    for (int page = 0; page < pages; ++page) {
        QCOMPARE(printer.pageOps(0, page, Kind::Line).size(), 8 * sets);
        const QList<SurfaceOp> texts = printer.pageOps(0, page, Kind::Print);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].text, QStringLiteral("caption"));
        // Below the last line drawn, or 50 twips below the top of the printable area.
        QCOMPARE(float(texts[0].from.y()), sets ? 360.0f + 3600 + 3312 + 50 : 50.0f);
        QCOMPARE(texts[0].from.x(), sets ? 360.0 + 10800 : 0.0);
    }
}

void PrintingTest::captionStaysOnThePaper_data()
{
    // The last guide line ends at 360 + 10800 twips; each character of the caption is 60 twips wide.
    QTest::addColumn<double>("leftEdge");
    QTest::addColumn<double>("rightEdge");
    QTest::addColumn<int>("characters");
    QTest::addColumn<double>("x");
    QTest::newRow("fits: where the last line ends") << 0.0 << 11600.0 << 7 << 11160.0;
    QTest::newRow("ends on the edge: stays") << 0.0 << 11580.0 << 7 << 11160.0;
    QTest::newRow("runs past: ends on the edge") << 0.0 << 11520.0 << 7 << 11100.0;
    QTest::newRow("pdf: ends on the paper's edge") << -360.0 << 11880.0 << 30 << 10080.0;
    QTest::newRow("wider than the printable area: from its left edge") << 0.0 << 11520.0 << 200 << 0.0;
    QTest::newRow("wider than the paper: from its left edge") << -360.0 << 11880.0 << 250 << -360.0;
}

void PrintingTest::captionStaysOnThePaper()
{
    QFETCH(double, leftEdge);
    QFETCH(double, rightEdge);
    QFETCH(int, characters);
    QFETCH(double, x);
    SettingsModel model = modelsupport::letterModel();
    SheetOptions options = plainOptions();
    options.caption = QString(characters, u'c');
    RecordingPrinter printer;
    printer.leftEdge = leftEdge;
    printer.rightEdge = rightEdge;
    PrintGuidelineSheet(printer, model, options);

    const SurfaceOp caption = printer.opsOfKind(Kind::Print).constLast();
    QCOMPARE(caption.from.x(), x);
    // Only across: still 50 twips below the last line.
    QCOMPARE(float(caption.from.y()), 360.0f + 3600 + 3312 + 50);
}

void PrintingTest::boxTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("width");
    QTest::newRow("whole") << "3" << 3 << 3;
    QTest::newRow("half goes to even") << "2.5" << 2 << 2;
    QTest::newRow("other half goes to even") << "3.5" << 3 << 4;
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("negative") << "-2" << 0 << -2;
    QTest::newRow("no number") << "abc" << 0 << 1;
}

void PrintingTest::boxTexts()
{
    QFETCH(QString, text);
    QFETCH(int, copies);
    QFETCH(int, width);
    QCOMPARE(sheetCopies(text), copies);
    QCOMPARE(int(printLineWidth(text)), width);
}

void PrintingTest::paperFromPrinter_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QString>("text4");
    QTest::addColumn<QString>("text3");
    QTest::addColumn<float>("prevWidth");
    QTest::addColumn<float>("prevHeight");
    QTest::newRow("letter portrait inch") << 1 << 12240 << 15840 << false << true << "8.5"
                                          << "11" << 8.5f << 11.0f;
    QTest::newRow("letter landscape inch") << 2 << 15840 << 12240 << false << false << "8.5"
                                           << "11" << 8.5f << 11.0f;
    QTest::newRow("A4 inch: cut, not rounded") << 1 << 11906 << 16838 << false << true << "8.2"
                                               << "11.6" << 11906 / 1440.0f << 16838 / 1440.0f;
    // The paper stands for 8.7, although its single in double is 8.6999998.
    QTest::newRow("8.7 inch paper stays 8.7") << 1 << 12528 << 15840 << false << true << "8.7"
                                              << "11" << 8.7f << 11.0f;
    QTest::newRow("A4 mm") << 1 << 11906 << 16838 << true << true << "210"
                           << "297" << float(double(11906 / 1440.0f) * 25.4)
                           << float(double(16838 / 1440.0f) * 25.4);
    QTest::newRow("A4 landscape mm") << 2 << 16838 << 11906 << true << false << "210"
                                     << "297" << float(double(11906 / 1440.0f) * 25.4)
                                     << float(double(16838 / 1440.0f) * 25.4);
}

void PrintingTest::paperFromPrinter()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, millimetre);
    const PaperFromPrinter paper =
        nibruler::paperFromPrinter(orientation, width, height, millimetre ? Unit::Millimetre : Unit::Inch);
    QTEST(paper.portrait, "portrait");
    QTEST(paper.pageWidthText, "text4");
    QTEST(paper.pageHeightText, "text3");
    QTEST(paper.PrevPageWidth, "prevWidth");
    QTEST(paper.PrevPageHeight, "prevHeight");
}

void PrintingTest::deadSpaceTestPages()
{
    RecordingPrinter printer;
    for (int index = 0; index < kDeadSpaceTestPageCount; ++index)
        PrintDeadSpaceTestPage(printer, deadSpaceTestPage(index));
    QCOMPARE(printer.jobs(), 2);
    QCOMPARE(printer.pagesPerJob(), (QList<int>{1, 1}));
    QCOMPARE(printer.jobOrientations(), (QList<int>{1, 2}));
    const QStringList captions[] = {{"^", "Top Edge Dead Space in Portrait", "tenths of an inch",
                                     "millimetres", "< Left Edge Dead Space in Portrait"},
                                    {"^", "Left Edge Dead Space in Landscape", "tenths of an inch",
                                     "millimetres", "< Top Edge Dead Space in Landscape"}};
    for (int job = 0; job < 2; ++job) {
        QStringList texts;
        for (const SurfaceOp &op : printer.pageOps(job, 0, Kind::Print))
            texts.append(op.text);
        QCOMPARE(texts, captions[job]);
        const QList<SurfaceOp> lines = printer.pageOps(job, 0, Kind::Line);
        QCOMPARE(lines.size(), 1 + 1 + 11 + 26 + 1);
        QCOMPARE(lines.first().to, QPointF(5000, 0));
        QCOMPARE(lines[12].from.x(), 1440.0);             // the inch ruler's last tick
        QCOMPARE(std::lround(lines[38].from.x()), 1417L); // 25 mm
        QCOMPARE(lines.last().from, QPointF(0, 2000));
        QCOMPARE(lines.last().to, QPointF(0, 5000));
    }
}

QTEST_GUILESS_MAIN(PrintingTest)
#include "test_printing.moc"
