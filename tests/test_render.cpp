// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/colours.h"
#include "render/imagesurface.h"
#include "render/recordingsurface.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace nibruler;

// Checks colour conversion and two drawing surfaces that share the same calls: one records each
// operation for inspection, the other paints into an image whose pixels are read back. Qt Test
// runs every private slot as a test, except the _data ones, which supply rows to the test of the
// same name. Each test builds its own surface, so no drawing state passes between them and their
// order does not matter.
class RenderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourValues_data();
    void colourValues();
    void recordingKeepsOperationsAndPosition();
    void imageSurfaceDrawsInTwips_data();
    void imageSurfaceDrawsInTwips();
    void imageSurfaceBoxIsFilled();
    void imageSurfaceClsClearsToBackColor();
};

void RenderTest::colourValues_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("colour");
    // The lowest byte is red, then green, then blue: 16776960 is 0xFFFF00, so red is 0 and green
    // and blue are 255.
    QTest::newRow("design background") << 16776960 << QColor(0, 255, 255);
    QTest::newRow("design text") << 8388608 << QColor(0, 0, 128);
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
    // -2147483633 is 0x8000000F: the top bit makes it negative, and the expected colour comes from
    // the running palette instead of the number's bytes.
    QTest::newRow("system button face")
        << qint32(-2147483633) << QGuiApplication::palette().color(QPalette::Button);
}

void RenderTest::colourValues()
{
    QFETCH(qint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(colourFromValue(value), colour);
    // A negative value resolves to an ordinary palette colour, so the way back is checked only for
    // plain colours.
    if (value >= 0)
        QCOMPARE(colourValue(colour), value);
}

void RenderTest::recordingKeepsOperationsAndPosition()
{
    RecordingSurface surface;
    surface.DrawWidth = 3;
    surface.Line({380, 4000}, {6000, 4000}, Qt::blue);
    QCOMPARE(surface.CurrentX, 6000.0);
    QCOMPARE(surface.CurrentY, 4000.0);
    surface.DrawWidth = 0; // never thinner than one pixel
    surface.LineBox({200, 2680}, {320, 2800}, Qt::red);
    QCOMPARE(QPointF(surface.CurrentX, surface.CurrentY), QPointF(320, 2800));
    surface.CurrentX = 440;
    surface.CurrentY = 3430;
    surface.FontSize = 18;
    surface.Print("X");
    // Printing returns to the left edge, not to the starting 440, and moves down.
    QCOMPARE(surface.CurrentX, 0.0);
    QVERIFY(surface.CurrentY > 3430);

    QCOMPARE(surface.ops().size(), 3);
    const SurfaceOp &line = surface.ops().at(0);
    QCOMPARE(line.kind, SurfaceOp::Kind::Line);
    QCOMPARE(line.drawWidth, 3);
    QCOMPARE(line.colour, QColor(Qt::blue));
    QCOMPARE(surface.ops().at(1).drawWidth, 1);
    const SurfaceOp &text = surface.ops().at(2);
    QCOMPARE(text.text, "X");
    QCOMPARE(text.from, QPointF(440, 3430));
    QCOMPARE(text.fontSize, 18.0);

    // Cls discards the three earlier operations and leaves itself as the only entry.
    surface.Cls();
    QCOMPARE(surface.ops().size(), 1);
    QCOMPARE(surface.ops().first().kind, SurfaceOp::Kind::Cls);
    QCOMPARE(QPointF(surface.CurrentX, surface.CurrentY), QPointF(0, 0));
}

void RenderTest::imageSurfaceDrawsInTwips_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("drawWidth");
    QTest::newRow("1x thin") << qreal(1) << 1;
    QTest::newRow("1x thick") << qreal(1) << 3;
    QTest::newRow("2x thick") << qreal(2) << 3;
}

// A horizontal line at 1500 twips lies on logical pixel row 100, DrawWidth pixels thick, from x = 300 to
// x = 1500 twips (pixels 20 to 100), flat-ended.
void RenderTest::imageSurfaceDrawsInTwips()
{
    QFETCH(qreal, ratio);
    QFETCH(int, drawWidth);
    ImageSurface surface(QSizeF(3000, 3000), ratio);
    // 15 twips make one logical pixel, so 3000 twips give 200 pixels, or 400 at ratio 2.
    QCOMPARE(surface.image().size(), QSize(200, 200) * ratio);
    surface.DrawWidth = drawWidth;
    surface.Line({300, 1500}, {1500, 1500}, Qt::black);

    const QImage &image = surface.image();
    const auto dark = [&](int x, int y) {
        return qGray(image.pixel(x, y)) < 128;
    };
    int rows = 0;
    // Column 60 lies well inside the line; at ratio 2 a width of 3 must darken 6 device rows.
    for (int y = 0; y < image.height(); ++y)
        rows += dark(int(60 * ratio), y) ? 1 : 0;
    QCOMPARE(rows, int(drawWidth * ratio));
    const int row = int(100 * ratio);
    // Row 100 begins at the line's centre, so a one-pixel line may land on either side of it; both
    // rows are accepted.
    QVERIFY(dark(int(20 * ratio) + 1, row) || dark(int(20 * ratio) + 1, row - 1));
    QVERIFY(!dark(int(20 * ratio) - 2, row) && !dark(int(20 * ratio) - 2, row - 1));
    QVERIFY(!dark(int(100 * ratio) + 1, row) && !dark(int(100 * ratio) + 1, row - 1));
}

void RenderTest::imageSurfaceBoxIsFilled()
{
    ImageSurface surface(QSizeF(3000, 3000));
    surface.LineBox({1800, 1800}, {600, 600}, Qt::red); // corners in any order
    const QImage &image = surface.image();
    // The corners fall on pixels 40 and 120; the samples below stay just off those edges.
    QCOMPARE(QColor(image.pixel(80, 80)), QColor(Qt::red)); // the middle, not only the outline
    QCOMPARE(QColor(image.pixel(41, 41)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(38, 38)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(122, 122)), QColor(Qt::white));
}

void RenderTest::imageSurfaceClsClearsToBackColor()
{
    ImageSurface surface(QSizeF(1500, 1500));
    surface.Line({0, 750}, {1500, 750}, Qt::black);
    surface.BackColor = QColor(0, 255, 255);
    surface.CurrentX = 99;
    surface.Cls();
    // Row 50 is where the black line ran (750 / 15), so this pixel also proves the old drawing is
    // gone.
    QCOMPARE(QColor(surface.image().pixel(50, 50)), QColor(0, 255, 255));
    QCOMPARE(surface.CurrentX, 0.0);
}

// Supplies main() with the application object that the palette lookup needs.
QTEST_MAIN(RenderTest)
#include "test_render.moc"
