// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a real Wayland compositor (weston's headless backend, started by wayland_e2e.sh): through
// the wizard, a side window opened over its screen, then covered by the print's progress dialog on the
// way to a printed PDF: it must stay in front of its screen and of the backdrop. What is in front is read
// from the compositor's own screenshots, since on Wayland a program cannot see its windows' places.

#include "platform/printer.h"
#include "programfixture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form5.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace nibruler;

namespace {

// A colour found nowhere else on the screen.
constexpr qint32 kSide = 0xFF00FF; // magenta
constexpr QRgb kSideRgb = 0xFFFF00FF;

void click(QWidget &screen, const char *name)
{
    QTest::mouseClick(control<QAbstractButton>(screen, name), Qt::LeftButton);
}

// The compositor's picture of its whole output, taken by weston-screenshooter in a folder of its own.
QImage screenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    QDirIterator found(folder.path(), {QStringLiteral("*.png")});
    const QImage shot = found.hasNext() ? QImage(found.next()) : QImage();
    // The last one is kept for a look when the test fails.
    if (!shot.isNull() && !qEnvironmentVariableIsEmpty("NIBRULER_SHOTS"))
        shot.save(qEnvironmentVariable("NIBRULER_SHOTS") + QStringLiteral("/last.png"));
    return shot;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += (line[x] | 0xFF000000) == colour;
    }
    return count;
}

// Waits until the compositor shows at least the given share of each window's area in its colour.
bool shows(const QList<std::pair<QWidget *, QRgb>> &windows, QString &seen)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(150);
        const QImage shot = screenshot();
        if (shot.isNull()) {
            seen = QStringLiteral("no screenshot");
            continue;
        }
        bool all = true;
        seen.clear();
        for (const auto &[window, colour] : windows) {
            const int area = window->width() * window->height();
            const int count = pixelsOf(shot, colour);
            seen += QStringLiteral("%1: %2 of %3 px; ").arg(window->objectName()).arg(count).arg(area);
            all = all && count >= area / 2;
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

class WaylandWindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sideWindowStaysInFront();
};

void WaylandWindowsTest::sideWindowStaysInFront()
{
    QVERIFY2(QGuiApplication::platformName().startsWith("wayland"),
             qPrintable(QGuiApplication::platformName()));
    ProgramFixture f;
    Program &program = f.program;
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(&program.splash()));
    click(program.splash(), "Command1");
    QVERIFY(QTest::qWaitForWindowExposed(&program.lineSetScreen()));
    // Keys are not simulated: Qt's Wayland input method takes synthetic key events for real ones.
    click(program.lineSetScreen(), "Command7");
    Form2 &layout = program.layoutScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));

    // The dead-space test opened over the layout screen, in a colour of its own: the colours a screen
    // takes when it is shown, which the layout screen and the backdrop keep as they were.
    ScreenColours colours = program.screenColours();
    colours.background = kSide;
    program.setScreenColours(colours);
    click(layout, "Command9");
    QVERIFY(program.hasDeadSpaceDialog());
    Form9 &side = program.deadSpaceDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&side));
    QString seen;
    QVERIFY2(shows({{&side, kSideRgb}}, seen), qPrintable(seen));

    // Printed to a PDF, as without a printer: the progress dialog covers the side window and goes.
    const QString pdf = f.folder.filePath("sheet.pdf");
    program.printer().usePdf();
    f.dialogs.setNextFileName(pdf);
    click(layout, "Command2");
    QFile written(pdf);
    QVERIFY2(written.open(QIODevice::ReadOnly),
             qPrintable(f.messages.messages().isEmpty() ? QStringLiteral("no PDF")
                                                        : f.messages.messages().constLast().text));
    QVERIFY(written.read(5) == "%PDF-");

    QVERIFY2(shows({{&side, kSideRgb}}, seen), qPrintable(seen));
}

QTEST_MAIN(WaylandWindowsTest)
#include "wayland_windows.moc"
