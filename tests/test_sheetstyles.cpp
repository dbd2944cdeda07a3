// SPDX-License-Identifier: GPL-3.0-or-later
// The line styles of a sheet by the numbers the recording printer keeps: dashes and dots in paper lengths,
// a colour per kind of line, the midline, the pen-angle guides, the x-height tint and the scale bar, and
// what the estimate counts of them.
#include "model/geometry.h"
#include "modelsupport.h"
#include "render/painting.h"
#include "render/recordingprinter.h"
#include "render/sheetdrawing.h"
#include "units/units.h"

#include <QSet>
#include <QTest>
#include <cmath>

using namespace nibruler;

Q_DECLARE_METATYPE(LineKind)
Q_DECLARE_METATYPE(LineDash)

namespace {

using Kind = SurfaceOp::Kind;

constexpr double kMm = kTwipsPerMillimetre;

// modelsupport::letterModel: nib 0.1 in (144 twips), two line sets: the guide lines run from 360 to 11160
// twips, the first set's waist line at 1656 and base line at 2376.
constexpr double kX0 = 360;
constexpr double kX1 = 11160;
constexpr double kSetPitch = 25 * 144;
// The first set's lines from the top; the waist line is the fourth, the base line the fifth.
constexpr std::array<double, 8> kFirstSet{360, 792, 1224, 1656, 2376, 2808, 3240, 3672};

SheetOptions plainOptions()
{
    SheetOptions options;
    options.ladder = options.x = options.inclined = false;
    options.caption = QStringLiteral("caption");
    options.baseLineWidth = 3;
    options.otherLineWidth = 1;
    options.inclinedLineWidth = 2;
    options.copies = 2;
    return options;
}

RecordingPrinter letterPrinter()
{
    RecordingPrinter printer;
    printer.portraitPaper = QRectF(-360, -360, 12240, 15840);
    printer.landscapePaper = QRectF(-360, -360, 15840, 12240);
    return printer;
}

// The lines drawn on one page along the straight line from `from` to `to`, as distances from `from`.
QList<std::pair<double, double>> along(const QList<SurfaceOp> &lines, QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const double length = line.length();
    const QPointF unit = (to - from) / length;
    QList<std::pair<double, double>> spans;
    for (const SurfaceOp &op : lines) {
        const auto offLine = [&](QPointF p) {
            const QPointF d = p - from;
            return std::abs(d.x() * unit.y() - d.y() * unit.x()) > 0.01;
        };
        if (offLine(op.from) || offLine(op.to))
            continue;
        const double a = QPointF::dotProduct(op.from - from, unit);
        const double b = QPointF::dotProduct(op.to - from, unit);
        if (std::max(a, b) < -1e-6 || std::min(a, b) > length + 1e-6)
            continue;
        spans.append({a, b});
    }
    return spans;
}

// What a line of that style is made of: ink from its start, every period, the last dash cut at its end.
QList<std::pair<double, double>> pattern(LineDash dash, double length)
{
    if (dash == LineDash::Solid)
        return {{0, length}};
    const double ink = (dash == LineDash::Dashed ? 3 : 0.5) * kMm;
    const double period = (dash == LineDash::Dashed ? 5 : 1.5) * kMm;
    QList<std::pair<double, double>> spans;
    for (double start = 0; start < length; start += period)
        spans.append({start, std::min(start + ink, length)});
    return spans;
}

QString spansFailure(const QList<std::pair<double, double>> &got,
                     const QList<std::pair<double, double>> &want)
{
    if (got.size() != want.size())
        return QStringLiteral("%1 pieces, %2 expected").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (std::abs(got[i].first - want[i].first) > 0.01 || std::abs(got[i].second - want[i].second) > 0.01)
            return QStringLiteral("piece %1 from %2 to %3, expected %4 to %5")
                .arg(i)
                .arg(got[i].first)
                .arg(got[i].second)
                .arg(want[i].first)
                .arg(want[i].second);
    }
    return {};
}

} // namespace

class SheetStylesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dashes_data();
    void dashes();
    void colourPerKind();
    void midlineAndTint();
    void penAngleGuides_data();
    void penAngleGuides();
    void scaleBar_data();
    void scaleBar();
    void captionKeepsItsPlace();
    void estimateCountsWhatIsDrawn_data();
    void estimateCountsWhatIsDrawn();
};

// Each kind in its style, on every line set and copy alike; every other kind stays solid.
void SheetStylesTest::dashes_data()
{
    QTest::addColumn<LineKind>("kind");
    QTest::addColumn<LineDash>("dash");
    QTest::newRow("base line dashed") << LineKind::Base << LineDash::Dashed;
    QTest::newRow("waist line dotted") << LineKind::Waist << LineDash::Dotted;
    QTest::newRow("ascenders and descenders dotted") << LineKind::AscenderDescender << LineDash::Dotted;
    QTest::newRow("midline dashed") << LineKind::Midline << LineDash::Dashed;
    QTest::newRow("inclined lines dashed") << LineKind::Inclined << LineDash::Dashed;
    QTest::newRow("inclined lines dotted") << LineKind::Inclined << LineDash::Dotted;
}

void SheetStylesTest::dashes()
{
    QFETCH(LineKind, kind);
    QFETCH(LineDash, dash);
    SettingsModel model = modelsupport::letterModel();
    SheetOptions options = plainOptions();
    options.inclined = true;
    options.angleDegrees = 60;
    options.styles.midline = true;
    options.styles.setDash(kind, dash);
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const double rise = 23 * 144.0; // the written height, from the lowest guide line to the top one
    const double run = std::tan((90 - 60) * kPrintPi / 180) * rise;
    for (int page = 0; page < 2; ++page) {
        const QList<SurfaceOp> lines = printer.pageOps(0, page, Kind::Line);
        for (int set = 0; set < 2; ++set) {
            const double top = set * kSetPitch;
            const auto horizontal = [&](double y, LineKind of) {
                const QList<std::pair<double, double>> got = along(lines, {kX0, top + y}, {kX1, top + y});
                const QString failure =
                    spansFailure(got, pattern(of == kind ? dash : LineDash::Solid, kX1 - kX0));
                QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("page %1, set %2, line at %3: %4")
                                                           .arg(page)
                                                           .arg(set)
                                                           .arg(y)
                                                           .arg(failure)));
            };
            for (int i : {0, 1, 2, 5, 6, 7})
                horizontal(kFirstSet[i], LineKind::AscenderDescender);
            horizontal(kFirstSet[3], LineKind::Waist);
            horizontal(kFirstSet[4], LineKind::Base);
            horizontal((kFirstSet[3] + kFirstSet[4]) / 2, LineKind::Midline);
            // The first and the last inclined line, each from its lower end.
            for (double foot : {kX0 + 2 * 144.0, kX0 + 2 * 144.0 + 11 * 720.0}) {
                const QPointF bottom(foot, top + kFirstSet[7]);
                const QPointF upper(foot + run, top + kFirstSet[0]);
                const QString failure = spansFailure(
                    along(lines, bottom, upper), pattern(kind == LineKind::Inclined ? dash : LineDash::Solid,
                                                         QLineF(bottom, upper).length()));
                QVERIFY2(failure.isEmpty(),
                         qPrintable(QStringLiteral("inclined line at %1: %2").arg(foot).arg(failure)));
            }
        }
    }
}

// The sheet's line colour where a kind has none of its own; the pen-angle guides take the inclined
// lines' colour, the X and the scale bar the sheet's.
void SheetStylesTest::colourPerKind()
{
    SettingsModel model = modelsupport::letterModel();
    SheetOptions options = plainOptions();
    options.copies = 1;
    options.lineColour = QColor(0x11, 0x22, 0x33);
    options.inclined = options.x = true;
    options.angleDegrees = 90;
    LineStyles &styles = options.styles;
    styles.midline = styles.penAngleGuides = styles.scaleBar = true;
    styles.setColour(LineKind::Base, 0x0000FF);  // red
    styles.setColour(LineKind::Waist, 0x00FF00); // green
    styles.setColour(LineKind::Midline, 0xFF0000);
    styles.setColour(LineKind::Inclined, 0x808080);
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const QList<SurfaceOp> lines = printer.opsOfKind(Kind::Line);
    const auto colourAt = [&](double y) {
        QSet<QRgb> colours;
        for (const SurfaceOp &op : lines) {
            if (op.from.y() == y && op.to.y() == y && op.from.x() == kX0)
                colours.insert(op.colour.rgb());
        }
        return colours;
    };
    QCOMPARE(colourAt(kFirstSet[4]), QSet<QRgb>{qRgb(255, 0, 0)});
    QCOMPARE(colourAt(kFirstSet[3]), QSet<QRgb>{qRgb(0, 255, 0)});
    QCOMPARE(colourAt((kFirstSet[3] + kFirstSet[4]) / 2), QSet<QRgb>{qRgb(0, 0, 255)});
    for (int i : {0, 1, 2, 5, 6, 7})
        QCOMPARE(colourAt(kFirstSet[i]), QSet<QRgb>{qRgb(0x11, 0x22, 0x33)});
    int slanted = 0;
    for (const SurfaceOp &op : lines) {
        if (op.from.x() != op.to.x() && op.from.y() != op.to.y()) {
            ++slanted; // a pen-angle guide
            QCOMPARE(op.colour, QColor(0x80, 0x80, 0x80));
            QCOMPARE(op.drawWidth, 2);
        } else if (op.from.x() == op.to.x() && op.from.y() - op.to.y() == 23 * 144.0) {
            ++slanted; // an upright inclined line
            QCOMPARE(op.colour, QColor(0x80, 0x80, 0x80));
        }
    }
    QVERIFY(slanted > 2);
    for (const SurfaceOp &text : printer.opsOfKind(Kind::Print)) {
        if (text.text == "X" || text.text == "4 in")
            QCOMPARE(text.colour, options.lineColour);
    }
}

// The midline halfway between the base and waist lines, along the guide lines; the tint fills that band
// before any line of its set is drawn.
void SheetStylesTest::midlineAndTint()
{
    SettingsModel model = modelsupport::letterModel();
    model.Ascender1Nibs = 2.5f; // a waist line off the nib grid
    SheetOptions options = plainOptions();
    options.copies = 1;
    options.styles.midline = true;
    options.styles.xHeightTint = 0xC0FFFF;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const QList<SurfaceOp> &ops = printer.ops();
    const QList<SurfaceOp> boxes = printer.opsOfKind(Kind::Box);
    QCOMPARE(boxes.size(), 2);
    for (int set = 0; set < 2; ++set) {
        const double waist = 360 + set * 24.5 * 144 + 8.5 * 144;
        const double base = waist + 5 * 144;
        const SurfaceOp &tint = boxes[set];
        QCOMPARE(tint.from, QPointF(kX0, waist));
        QCOMPARE(tint.to, QPointF(kX1, base));
        QCOMPARE(tint.colour, QColor(0xFF, 0xFF, 0xC0));
        // Under every line of its set: each is drawn after it.
        const auto at = std::find_if(ops.cbegin(), ops.cend(), [&](const SurfaceOp &op) {
            return op.kind == Kind::Box && op.from == tint.from;
        });
        const double setTop = 360 + set * 24.5 * 144;
        for (auto op = ops.cbegin(); op != at; ++op) {
            if (op->kind == Kind::Line)
                QVERIFY(op->from.y() < setTop);
        }
        const QList<std::pair<double, double>> midline =
            along(printer.opsOfKind(Kind::Line), {kX0, (waist + base) / 2}, {kX1, (waist + base) / 2});
        QCOMPARE(midline.size(), 1);
        QCOMPARE(midline[0], std::pair(0.0, kX1 - kX0));
    }
    const QList<SurfaceOp> lines = printer.opsOfKind(Kind::Line);
    QCOMPARE(
        std::count_if(lines.cbegin(), lines.cend(), [](const SurfaceOp &op) { return op.drawWidth == 1; }),
        2 * 8); // six ascender and descender lines, the waist line and the midline
}

// Guides from the base line to the waist line at the pen angle, rising right, the first at the guide
// lines' left end and then every spacing along the base line; none whose upper end passes their right end.
void SheetStylesTest::penAngleGuides_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("spacing");    // nib widths
    QTest::addColumn<double>("lineLength"); // inches
    QTest::addColumn<int>("count");
    // The rise is 5 nib widths, 720 twips; at 45 degrees the run is as long.
    QTest::newRow("45 degrees every 4 nib widths") << 45.0 << 4.0 << 7.5 << int((10800 - 720) / 576) + 1;
    QTest::newRow("italic 30.5 degrees, every half nib width")
        << 30.5 << 0.5 << 7.5 << int((10800 - 720 / std::tan(30.5 * kPrintPi / 180)) / 72) + 1;
    // The last upper end lands on the right end: 7.3 in less the run is 17 spacings.
    QTest::newRow("the last guide ends on the right end") << 45.0 << 4.0 << 7.3 << 18;
    QTest::newRow("89 degrees, room for one") << 89.0 << 10.0 << 1.0 << 1;
    QTest::newRow("1 degree is longer than the line") << 1.0 << 4.0 << 7.5 << 0;
}

void SheetStylesTest::penAngleGuides()
{
    QFETCH(double, angle);
    QFETCH(double, spacing);
    QFETCH(double, lineLength);
    QFETCH(int, count);
    SettingsModel model = modelsupport::letterModel();
    model.LineLength = float(lineLength);
    SheetOptions options = plainOptions();
    options.styles.penAngleGuides = true;
    options.styles.penAngleDegrees = angle;
    options.styles.penAngleSpacingNibs = spacing;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    const double right = kX0 + lineLength * 1440;
    for (int page = 0; page < 2; ++page) {
        QList<SurfaceOp> guides;
        for (const SurfaceOp &op : printer.pageOps(0, page, Kind::Line)) {
            if (op.from.y() != op.to.y())
                guides.append(op);
        }
        QCOMPARE(guides.size(), 2 * count);
        for (int i = 0; i < int(guides.size()); ++i) {
            const SurfaceOp &guide = guides[i];
            const double top = (i / count) * kSetPitch;
            QCOMPARE(guide.from.y(), top + kFirstSet[4]);
            QCOMPARE(guide.to.y(), top + kFirstSet[3]);
            QVERIFY(std::abs(guide.from.x() - (kX0 + (i % count) * spacing * 144)) < 0.01);
            const double measured =
                std::atan2(guide.from.y() - guide.to.y(), guide.to.x() - guide.from.x()) * 180 / kPrintPi;
            QVERIFY2(std::abs(measured - angle) < 1e-4, qPrintable(QString::number(measured)));
            QVERIFY(guide.to.x() <= right + 0.01);
            QCOMPARE(guide.drawWidth, 2);
        }
        // The next guide would have passed the right end.
        const double run = 720 / std::tan(angle * kPrintPi / 180);
        QVERIFY(kX0 + count * spacing * 144 + run > right + 0.01);
    }
}

// The bar's length, ticks and words, 3 mm above the lowest printable line the count knows, after the
// caption on every page.
void SheetStylesTest::scaleBar_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<double>("length"); // twips
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("words");
    QTest::newRow("inches") << false << true << 5760.0 << 9 << "4 in";
    QTest::newRow("millimetres") << true << true << 100 * kMm << 11 << "100 mm";
    QTest::newRow("millimetres in landscape") << true << false << 100 * kMm << 11 << "100 mm";
}

void SheetStylesTest::scaleBar()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, portrait);
    QFETCH(double, length);
    QFETCH(int, ticks);
    QFETCH(QString, words);
    SettingsModel model = modelsupport::letterModel(millimetre);
    const float unit = millimetre ? 25.4f : 1;
    model.TopDeadSpacePortrait = 0.3f * unit;
    model.LeftDeadSpacePortrait = 0.2f * unit;
    model.TopDeadSpaceLandscape = 0.4f * unit;
    model.LeftDeadSpaceLandscape = 0.1f * unit;
    SheetOptions options = plainOptions();
    options.millimetre = millimetre;
    options.portrait = portrait;
    options.styles.scaleBar = true;
    RecordingPrinter printer;
    PrintGuidelineSheet(printer, model, options);

    // The lowest printable line: the page length less the top strip the count uses, from the paper's top;
    // the origin is the printable corner.
    const double left = (0.5 - (portrait ? 0.2 : 0.1)) * 1440;
    const double y = portrait ? (11 - 0.3 - 0.3) * 1440 - 3 * kMm : (8.5 - 0.2 - 0.4) * 1440 - 3 * kMm;
    for (int page = 0; page < 2; ++page) {
        QList<SurfaceOp> bar;
        for (const SurfaceOp &op : printer.pageOps(0, page, Kind::Line)) {
            if (std::abs(std::max(op.from.y(), op.to.y()) - y) < 0.01)
                bar.append(op);
        }
        QCOMPARE(bar.size(), 1 + ticks);
        QVERIFY(std::abs(bar[0].from.x() - left) < 0.01);
        QVERIFY(std::abs(bar[0].to.x() - (left + length)) < 0.01);
        QCOMPARE(bar[0].drawWidth, 3); // the base line's width
        for (int i = 0; i < ticks; ++i) {
            const SurfaceOp &tick = bar[1 + i];
            QVERIFY(std::abs(tick.from.x() - (left + length * i / (ticks - 1))) < 0.01);
            QCOMPARE(tick.to.x(), tick.from.x());
            const double height = (i == 0 || i == ticks - 1 ? 4 : 2) * kMm;
            QVERIFY(std::abs(tick.from.y() - tick.to.y() - height) < 0.01);
        }
        const QList<SurfaceOp> texts = printer.pageOps(0, page, Kind::Print);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].text, "caption");
        QCOMPARE(texts[1].text, words);
        QCOMPARE(texts[1].fontSize, 6.0);
        QVERIFY(std::abs(texts[1].from.x() - (left + length + 1 * kMm)) < 0.01);
        QVERIFY(std::abs(texts[1].from.y() + textAscent(printer) - y) < 0.01);
    }
}

// Whatever is styled, the caption stands where the plain sheet puts it, and keeps its colour.
void SheetStylesTest::captionKeepsItsPlace()
{
    for (const bool inclined : {false, true}) {
        SettingsModel model = modelsupport::letterModel();
        SheetOptions options = plainOptions();
        options.inclined = inclined;
        RecordingPrinter plain;
        PrintGuidelineSheet(plain, model, options);
        LineStyles &styles = options.styles;
        styles.midline = styles.penAngleGuides = styles.scaleBar = true;
        styles.xHeightTint = 0xC0FFFF;
        styles.dash = {LineDash::Dotted, LineDash::Dashed, LineDash::Dotted, LineDash::Dashed,
                       LineDash::Dotted};
        RecordingPrinter styled;
        model = modelsupport::letterModel();
        PrintGuidelineSheet(styled, model, options);
        for (int page = 0; page < 2; ++page) {
            const SurfaceOp caption = plain.pageOps(0, page, Kind::Print).constFirst();
            const SurfaceOp styledCaption = styled.pageOps(0, page, Kind::Print).constFirst();
            QCOMPARE(styledCaption.from, caption.from);
            QCOMPARE(styledCaption.colour, caption.colour);
        }
    }
}

// What the estimate counts is what is drawn, on the paper and beyond its right edge.
void SheetStylesTest::estimateCountsWhatIsDrawn_data()
{
    QTest::addColumn<LineDash>("dash");
    QTest::addColumn<float>("lineLength");
    QTest::newRow("solid") << LineDash::Solid << 7.5f;
    QTest::newRow("dashed") << LineDash::Dashed << 7.5f;
    QTest::newRow("dotted past the paper") << LineDash::Dotted << 40.0f;
}

void SheetStylesTest::estimateCountsWhatIsDrawn()
{
    QFETCH(LineDash, dash);
    QFETCH(float, lineLength);
    SettingsModel model = modelsupport::letterModel();
    model.LineLength = lineLength;
    model.LineSetsToPrint = 3;
    SheetOptions options = plainOptions();
    options.inclined = options.x = options.ladder = true;
    LineStyles &styles = options.styles;
    styles.midline = styles.penAngleGuides = styles.scaleBar = true;
    styles.xHeightTint = 0xC0FFFF;
    styles.dash.fill(dash);
    RecordingPrinter printer = letterPrinter();
    const SheetEstimate estimate = estimateGuidelineSheet(printer, model, options);
    SettingsModel printed = model;
    PrintGuidelineSheet(printer, printed, options);
    qsizetype drawn = 0;
    for (const Kind kind : {Kind::Line, Kind::Box, Kind::Print})
        drawn += printer.pageOps(0, 1, kind).size();
    QCOMPARE(estimate.operationsPerPage, qint64(drawn));
    QCOMPARE(estimate.pages, 2);
}

QTEST_MAIN(SheetStylesTest)

#include "test_sheetstyles.moc"
