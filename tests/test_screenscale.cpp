// SPDX-License-Identifier: GPL-3.0-or-later
// Run on two offscreen screens, one at twice the other's scale (data/twoscreens.json).
#include "platform/application.h"
#include "programfixture.h"
#include "render/imagesurface.h"
#include "screenreach.h"
#include "screens/controls.h"
#include "screens/program.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace nibruler;

namespace {

QScreen *screenAt(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

void moveTo(QWidget &window, qreal ratio)
{
    window.windowHandle()->setScreen(screenAt(ratio));
    QCoreApplication::processEvents();
    QCOMPARE(window.devicePixelRatioF(), ratio);
}

// Lines drawn at the image's full resolution: some pixel row holds a drawn pixel whose neighbour in the
// next device row differs, which a picture scaled up from half the pixels never has at every pair.
bool drawnAtFullResolution(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(x, y + 1))
                return true;
    return false;
}

} // namespace

class ScreenScaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        describeApplication();
        if (!screenAt(1) || !screenAt(2))
            QSKIP("needs the two screens of data/twoscreens.json");
    }
    void lineSetDrawingFollowsTheScreen();
    void previewFollowsTheScreen();
};

// The line-set drawing is made anew at the ratio of the screen the window moves to, and back.
void ScreenScaleTest::lineSetDrawingFollowsTheScreen()
{
    ProgramFixture fixture;
    form1 &screen = static_cast<form1 &>(reachScreen(fixture, Screen::LineSet));
    moveTo(screen, 1);
    QCOMPARE(screen.picture().image().devicePixelRatio(), 1.0);
    const QSize logical = screen.picture().image().size();
    moveTo(screen, 2);
    QCOMPARE(screen.picture().image().devicePixelRatio(), 2.0);
    QCOMPARE(screen.picture().image().size(), logical * 2);
    QVERIFY(drawnAtFullResolution(screen.picture().image()));
    // What the window shows is the sharp picture.
    const QImage shown = screen.grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QVERIFY(drawnAtFullResolution(shown));
    // Display Changes keeps the ratio of the screen the window is on.
    screen.DrawLineSet();
    QCOMPARE(screen.picture().image().devicePixelRatio(), 2.0);
    moveTo(screen, 1);
    QCOMPARE(screen.picture().image().devicePixelRatio(), 1.0);
    QCOMPARE(screen.picture().image().size(), logical);
}

// The preview and its shadow are drawn again at the new ratio, not left blank.
void ScreenScaleTest::previewFollowsTheScreen()
{
    ProgramFixture fixture;
    QWidget &layout = reachScreen(fixture, Screen::Layout);
    auto *preview = layout.findChild<PictureBox *>(QStringLiteral("Picture2"));
    auto *shadow = layout.findChild<PictureBox *>(QStringLiteral("Picture3"));
    QVERIFY(preview && shadow);
    moveTo(layout, 1);
    const QImage before = preview->surface().image();
    moveTo(layout, 2);
    for (PictureBox *box : {preview, shadow}) {
        const QImage &image = box->surface().image();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // Twice the twips' pixels, which round up to the box's.
        QVERIFY(qAbs(image.width() - 2 * box->width()) <= 1 && qAbs(image.height() - 2 * box->height()) <= 1);
    }
    // The same page, drawn again: as many of its pixels differ from the paper, four to each of before.
    const auto drawn = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != image.pixel(image.width() / 2, image.height() / 2);
        return count;
    };
    const int was = drawn(before);
    QVERIFY(was > 0);
    const int now = drawn(preview->surface().image());
    QVERIFY2(now > 3 * was && now < 5 * was, qPrintable(QStringLiteral("%1 then %2").arg(was).arg(now)));
}

QTEST_MAIN(ScreenScaleTest)
#include "test_screenscale.moc"
