// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/linesetdrawing.h"
#include "render/recordingsurface.h"

#include <QTest>
#include <cmath>

using namespace nibruler;

namespace {

// Checks the line-set drawing by letting drawLineSet draw on a RecordingSurface and then reading
// back the recorded operations instead of pixels. A shared default input feeds the tests, which
// replace only the parts they vary, and small filters pick guide lines, leaders and inclined lines
// out of the recording by coordinates and by order. Expected positions are written out as numbers
// in twips, with the baseline at y = 4000 and y growing downwards. The filters therefore depend on
// the drawing order: a leader straight after its guide line, and the inclined lines after the
// other lines.
const QColor kNavy(0, 0, 128);

// The line-set screen's defaults: two ascenders, three descenders, boxes where the screen has them.
LineSetDrawingInput defaultInput()
{
    LineSetDrawingInput input;
    // Heights in nib widths from the top zone to the bottom one: third, second and first ascender,
    // x-height, three descenders, space. They add up to 18.5, which is drawn at 120 twips a nib
    // width, so the x-height line lies at 4000 - 6.5 * 120 = 3220.
    input.zones = ZoneHeights{0, 1.5, 3, 6.5, 1, 2.5, 1, 3};
    // Derived from the zones, so a test that replaces the zones must compute it again or the scale
    // would belong to the old heights.
    input.lineSetNibs = lineSetNibs(input.zones);
    input.counts = ZoneCounts{2, 3};
    input.baseLineWidth = 3;
    input.otherLineWidth = 1;
    input.inclinedLineWidth = 1;
    input.angleDegrees = 85;
    input.textColour = kNavy;
    // The first number is the x of the box edge where leaders end; the others are the y targets
    // from top to bottom. With two ascenders the topmost target, 2640, gets no leader.
    input.leaders = LeaderTargets{6360, 2640, 3000, 3360, 3840, 4125, 4605, 4965, 5325, 5805};
    input.area = QRectF(0, 0, 9600, 7200);
    return input;
}

bool isGuideLine(const SurfaceOp &op)
{
    // The exact x values 380 and 6000 tell guide lines apart from leaders, which start at 6000,
    // and from the inclined lines, which are not level.
    return op.kind == SurfaceOp::Kind::Line && op.from.x() == 380 && op.to.x() == 6000 &&
           op.from.y() == op.to.y();
}

QList<SurfaceOp> guideLines(const RecordingSurface &surface)
{
    QList<SurfaceOp> result;
    for (const SurfaceOp &op : surface.ops()) {
        if (isGuideLine(op))
            result.append(op);
    }
    return result;
}

QList<double> ysOf(const QList<SurfaceOp> &ops)
{
    QList<double> ys;
    for (const SurfaceOp &op : ops)
        ys.append(op.from.y());
    return ys;
}

// The leader drawn right after each guide line, from its end to the box edge.
QList<SurfaceOp> leaders(const RecordingSurface &surface)
{
    QList<SurfaceOp> result;
    const QList<SurfaceOp> &ops = surface.ops();
    // Stops one short of the end because each match reads the operation after it. The results keep
    // the drawing order, so entry i belongs to guide line i.
    for (qsizetype i = 0; i + 1 < ops.size(); ++i) {
        if (ops[i].kind == SurfaceOp::Kind::Line && ops[i].to.x() == 6000 && ops[i].from.y() == ops[i].to.y())
            result.append(ops[i + 1]);
    }
    return result;
}

// The four inclined lines are the last lines drawn.
QList<SurfaceOp> inclinedLines(const RecordingSurface &surface)
{
    const QList<SurfaceOp> lines = surface.opsOfKind(SurfaceOp::Kind::Line);
    // Gives four lines or none, not a shorter list.
    return lines.size() < 4 ? QList<SurfaceOp>() : lines.mid(lines.size() - 4);
}

bool withinArea(QPointF point, const QRectF &area)
{
    // The small tolerance admits rounding in end points that were clipped to the edge of the area.
    return std::isfinite(point.x()) && std::isfinite(point.y()) && point.x() >= area.left() - 1e-6 &&
           point.x() <= area.right() + 1e-6 && point.y() >= area.top() - 1e-6 &&
           point.y() <= area.bottom() + 1e-6;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestLineSetDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void zones_data();
    void zones();
    void angles_data();
    void angles();
    void tallLineSetStaysOnTheSurface();
};

void TestLineSetDrawing::defaults()
{
    RecordingSurface surface;
    const LineSetDrawingResult result = drawLineSet(surface, defaultInput());

    QCOMPARE(surface.ops().first().kind, SurfaceOp::Kind::Cls);
    QVERIFY(surface.AutoRedraw);

    const QList<SurfaceOp> squares = surface.opsOfKind(SurfaceOp::Kind::Box);
    // Two ascenders and three descenders make 15.5 nib widths, from 2680 to 4540. The ladder
    // rounds up to 16 whole squares, so it ends at 4600, below the last descender line.
    QCOMPARE(squares.size(), 16);
    QCOMPARE(squares.first().from, QPointF(200, 2680));
    QCOMPARE(squares.first().to, QPointF(320, 2800));
    // Squares alternate between two columns, each starting at the corner where the one before
    // ended.
    QCOMPARE(squares[1].from, QPointF(320, 2800));
    QCOMPARE(squares.last().from, QPointF(320, 4480));
    QCOMPARE(squares.last().to, QPointF(440, 4600));
    for (const SurfaceOp &square : squares) {
        QCOMPARE(square.colour, kNavy);
        QCOMPARE(square.drawWidth, 1);
    }

    const QList<SurfaceOp> lines = guideLines(surface);
    // Drawing order, not top to bottom: baseline, upwards through the x-height and ascenders, then
    // downwards through the descenders to the space.
    QCOMPARE(ysOf(lines), (QList<double>{4000, 3220, 2860, 2680, 4120, 4420, 4540, 4900}));
    QCOMPARE(lines.first().drawWidth, 3);
    for (const SurfaceOp &line : lines.mid(1))
        QCOMPARE(line.drawWidth, 1);

    const QList<SurfaceOp> leaderLines = leaders(surface);
    QCOMPARE(leaderLines.size(), 8);
    // Same order as the guide lines, so the upper targets appear in reverse of their order in the
    // input.
    const QList<double> boxEdges{4125, 3840, 3360, 3000, 4605, 4965, 5325, 5805};
    for (qsizetype i = 0; i < leaderLines.size(); ++i) {
        QCOMPARE(leaderLines[i].from, QPointF(6000, lines[i].from.y()));
        QCOMPARE(leaderLines[i].to, QPointF(6360, boxEdges[i]));
        QCOMPARE(leaderLines[i].drawWidth, 1);
    }

    const QList<SurfaceOp> texts = surface.opsOfKind(SurfaceOp::Kind::Print);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().text, QStringLiteral("X"));
    QCOMPARE(texts.first().from, QPointF(440, 3430));
    QCOMPARE(texts.first().fontSize, 18.0);
    QCOMPARE(texts.first().colour, kNavy);

    const QList<SurfaceOp> inclined = inclinedLines(surface);
    // The lines start 700 twips apart on the lowest descender line and rise 1860 twips. At 85
    // degrees they lean 5 degrees from the vertical, which moves the top about 163 twips to the
    // right.
    const QList<double> starts{680, 1380, 2080, 2780};
    for (qsizetype i = 0; i < 4; ++i) {
        QCOMPARE(inclined[i].from, QPointF(starts[i], 4540));
        QCOMPARE(inclined[i].to.y(), 2680.0);
        QVERIFY(std::abs(inclined[i].to.x() - starts[i] - 1860 * std::tan(5 * M_PI / 180)) < 0.5);
    }

    QVERIFY(result.ascender3Zeroed);
    QVERIFY(!result.ascender2Zeroed && !result.descender2Zeroed && !result.descender3Zeroed);
    // Halfway between the last descender line at 4540 and the space line at 4900.
    QCOMPARE(result.spaceMiddleY, 4720.0);
}

void TestLineSetDrawing::zones_data()
{
    QTest::addColumn<QList<double>>("heights"); // third ascender down to the space
    QTest::addColumn<int>("ascenders");
    QTest::addColumn<int>("descenders");
    QTest::addColumn<QList<double>>("guideLineYs");
    QTest::addColumn<int>("squares");
    QTest::addColumn<double>("ladderTop");
    QTest::addColumn<QList<double>>("zonesAfter");

    QTest::newRow("three ascenders") << QList<double>{1, 1.5, 3, 6.5, 1, 2.5, 1, 3} << 3 << 3
                                     << QList<double>{4000, 3220, 2860, 2680, 2560, 4120, 4420, 4540, 4900}
                                     << 17 << 2560.0 << QList<double>{1, 1.5, 3, 6.5, 1, 2.5, 1, 3};
    // The screen has zeroed the boxes of the zones it hid.
    QTest::newRow("one ascender one descender")
        << QList<double>{0, 0, 3, 6.5, 1, 0, 0, 3} << 1 << 1 << QList<double>{4000, 3220, 2860, 4120, 4480}
        << 11 << 2860.0 << QList<double>{0, 0, 3, 6.5, 1, 0, 0, 3};
    // Boxes written by others may still hold heights of unused zones: the ladder of this drawing starts
    // above the top line, and the zones are zeroed for the next one.
    QTest::newRow("unused zones still holding heights")
        << QList<double>{2, 1.5, 3, 6.5, 1, 2.5, 1, 3} << 1 << 1
        << QList<double>{4000, 3220, 2860, 4120, 4480} << 18 << 2440.0
        << QList<double>{0, 0, 3, 6.5, 1, 0, 0, 3};
    // This row and the next fix the change of scale: 28 nib widths still get 120 twips each, while
    // 28.5 get 90. The same x-height of 10 puts its line at 2800 here and at 3100 there.
    QTest::newRow("exactly 28 nib widths at 120")
        << QList<double>{0, 2, 4, 10, 2, 4, 2, 4} << 2 << 3
        << QList<double>{4000, 2800, 2320, 2080, 4240, 4720, 4960, 5440} << 24 << 2080.0
        << QList<double>{0, 2, 4, 10, 2, 4, 2, 4};
    QTest::newRow("28.5 nib widths at 90") << QList<double>{0, 2, 4, 10, 2, 4, 2, 4.5} << 2 << 3
                                           << QList<double>{4000, 3100, 2740, 2560, 4180, 4540, 4720, 5125}
                                           << 24 << 2560.0 << QList<double>{0, 2, 4, 10, 2, 4, 2, 4.5};
    // 3 + 6 + 1.25 = 10.25 nib widths need 11 squares.
    QTest::newRow("fractional written height rounds up")
        << QList<double>{0, 0, 3, 6, 1.25, 0, 0, 3} << 1 << 1 << QList<double>{4000, 3280, 2920, 4150, 4510}
        << 11 << 2920.0 << QList<double>{0, 0, 3, 6, 1.25, 0, 0, 3};
    // Every line falls on the baseline and the ladder is empty, so the ladder top in this row is
    // not compared.
    QTest::newRow("no heights at all") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0} << 2 << 3
                                       << QList<double>{4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000} << 0
                                       << 4000.0 << QList<double>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TestLineSetDrawing::zones()
{
    // Names and types must match the columns added in zones_data().
    QFETCH(QList<double>, heights);
    QFETCH(int, ascenders);
    QFETCH(int, descenders);
    QFETCH(QList<double>, guideLineYs);
    QFETCH(int, squares);
    QFETCH(double, ladderTop);
    QFETCH(QList<double>, zonesAfter);

    LineSetDrawingInput input = defaultInput();
    input.zones = ZoneHeights{heights[0], heights[1], heights[2], heights[3],
                              heights[4], heights[5], heights[6], heights[7]};
    input.lineSetNibs = lineSetNibs(input.zones);
    input.counts = ZoneCounts{ascenders, descenders};
    RecordingSurface surface;
    const LineSetDrawingResult result = drawLineSet(surface, input);

    QCOMPARE(ysOf(guideLines(surface)), guideLineYs);
    const QList<SurfaceOp> boxes = surface.opsOfKind(SurfaceOp::Kind::Box);
    QCOMPARE(boxes.size(), squares);
    if (!boxes.isEmpty())
        QCOMPARE(boxes.first().from.y(), ladderTop);

    const ZoneHeights &z = result.zones;
    QCOMPARE((QList<double>{z.ascender3, z.ascender2, z.ascender1, z.xHeight, z.descender1, z.descender2,
                            z.descender3, z.space}),
             zonesAfter);
    // The flags follow the zone counts alone, even where the height was already zero.
    QCOMPARE(result.ascender2Zeroed, ascenders < 2);
    QCOMPARE(result.ascender3Zeroed, ascenders < 3);
    QCOMPARE(result.descender2Zeroed, descenders < 2);
    QCOMPARE(result.descender3Zeroed, descenders < 3);

    // The inclined lines span the written band with the zeroed zones.
    const double scale = screenScale(input.lineSetNibs);
    // The scale comes from the heights as entered, the span from the zeroed ones. In the row with
    // unused heights the lines run from 4120 up to 2860, although the ladder starts at 2440.
    for (const SurfaceOp &line : inclinedLines(surface)) {
        QCOMPARE(line.from.y(), 4000 + scale * lowerHeight(z));
        QCOMPARE(line.to.y(), 4000 - scale * upperHeight(z));
    }
}

void TestLineSetDrawing::angles_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("90 degrees") << 90.0 << true;
    QTest::newRow("45 degrees") << 45.0 << false;
    QTest::newRow("0 degrees") << 0.0 << false;
    QTest::newRow("180 degrees") << 180.0 << false;
    QTest::newRow("beyond 180") << 270.5 << false;
    QTest::newRow("largest number") << 100000.0 << false;
}

// Every angle the check accepts draws four lines, or clipped parts of them, inside the surface.
void TestLineSetDrawing::angles()
{
    QFETCH(double, angle);
    QFETCH(bool, vertical);
    LineSetDrawingInput input = defaultInput();
    input.angleDegrees = angle;
    RecordingSurface surface;
    drawLineSet(surface, input);

    for (const SurfaceOp &op : surface.ops()) {
        if (op.kind == SurfaceOp::Kind::Cls)
            continue;
        QVERIFY(withinArea(op.from, input.area));
        QVERIFY(withinArea(op.to, input.area));
    }
    const QList<SurfaceOp> inclined = inclinedLines(surface);
    QCOMPARE(inclined.size(), 4);
    for (const SurfaceOp &line : inclined) {
        // Clipping must keep the direction from bottom to top and leave some height, even for the
        // nearly level lines at 0 and 180 degrees.
        QVERIFY(line.from.y() > line.to.y());
        if (vertical)
            QCOMPARE(line.from.x(), line.to.x());
    }
    // At 45 degrees the sideways shift equals the height of the written band, 1860 twips.
    if (angle == 45) {
        for (const SurfaceOp &line : inclined)
            QVERIFY(std::abs(line.to.x() - line.from.x() - 1860) < 1);
    }
}

// Every box at the largest number the check accepts: hundreds of thousands of ladder squares and
// lines millions of twips away. Only what falls on the surface is drawn.
void TestLineSetDrawing::tallLineSetStaysOnTheSurface()
{
    LineSetDrawingInput input = defaultInput();
    // At 90 twips a nib width each zone is 9,000,000 twips high, so of the level guide lines only
    // the baseline can lie on the surface.
    input.zones = ZoneHeights{100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000};
    input.lineSetNibs = lineSetNibs(input.zones);
    input.counts = ZoneCounts{3, 3};
    input.angleDegrees = 0;
    RecordingSurface surface;
    drawLineSet(surface, input);

    const QList<SurfaceOp> squares = surface.opsOfKind(SurfaceOp::Kind::Box);
    // 80 squares fill the height; one more may reach in at each edge.
    QVERIFY(squares.size() >= 80 && squares.size() <= 82);
    for (const SurfaceOp &square : squares) {
        // Strict comparisons: a square that merely touches the top or bottom edge must not be
        // drawn. With edges at 4000 plus multiples of 90, the first square spans -50 to 40 and the
        // last 7150 to 7240.
        QVERIFY(square.to.y() > 0);
        QVERIFY(square.from.y() < 7200);
    }
    for (const SurfaceOp &op : surface.opsOfKind(SurfaceOp::Kind::Line)) {
        QVERIFY(withinArea(op.from, input.area));
        QVERIFY(withinArea(op.to, input.area));
    }
    QVERIFY(surface.opsOfKind(SurfaceOp::Kind::Print).isEmpty());
}

// Runs without creating an application object, as the tests draw only on the recording surface.
QTEST_APPLESS_MAIN(TestLineSetDrawing)
#include "test_linesetdrawing.moc"
