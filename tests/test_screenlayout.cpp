// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/screencolours.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screenreach.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "screens/program.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QtMath>

using namespace nibruler;

namespace {

// Every one-line label of the window shows its whole text: none is cut off or runs into the control
// beside it. Returns how many were checked.
int checkLabelsHoldTheirText(const QWidget &window)
{
    int checked = 0;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->wordWrap() || label->text().isEmpty() || label->text().contains('\n'))
            continue;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (needed > label->contentsRect().width()) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                        .arg(label->text())
                                        .arg(needed)
                                        .arg(label->contentsRect().width())),
                         __FILE__, __LINE__);
            return -1;
        }
        ++checked;
    }
    return checked;
}

// Where a label's text is drawn, in its parent's coordinates: its words as wrapped and aligned in it.
QRect textArea(const QLabel *label)
{
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = label->contentsRect();
    const QRect text = QFontMetrics(label->font()).boundingRect(area, flags, label->text());
    return text.intersected(area.adjusted(-1000, 0, 1000, 0)).translated(label->pos());
}

// What a control shows of itself in its parent: a label its text, any other control its whole rectangle.
QRect shownArea(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text().isEmpty() ? QRect() : textArea(label);
    return control->geometry();
}

// The least room the screens keep between a label's text and the window's edge or another label's text,
// and between a control and the side of the frame round it.
constexpr int kLeastRoom = 4;
constexpr int kLeastSideRoom = 3;

} // namespace

class ScreenLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }

    void labelsHoldTheirText_data() { screenRows(); }
    void labelsHoldTheirText();
    void desktopFontLeavesLabelsWhole_data();
    void desktopFontLeavesLabelsWhole();
    void frameContentsClearTheCaption_data() { screenRows(); }
    void frameContentsClearTheCaption();
    void roomInsideFrames_data() { screenRows(); }
    void roomInsideFrames();
    void roomAtTheWindowsEdges_data() { screenRows(); }
    void roomAtTheWindowsEdges();
    void roomBetweenLabels_data() { screenRows(); }
    void roomBetweenLabels();
    void frameBordersShow_data();
    void frameBordersShow();
    void stepTitlesInsideTheirFrames();
    void stylesButtonTakesFreeRoom();
    void sideScreensOpenOverTheLayoutScreen_data();
    void sideScreensOpenOverTheLayoutScreen();
    void oneFontOnEveryScreen_data();
    void oneFontOnEveryScreen();
    void deadSpaceInstructionFits_data();
    void deadSpaceInstructionFits();
};

// A one-line label shows its whole text: none is cut off or runs into the control beside it.
void ScreenLayoutTest::labelsHoldTheirText()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    QVERIFY(checkLabelsHoldTheirText(window) > 0);
}

void ScreenLayoutTest::desktopFontLeavesLabelsWhole_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("12 pt desktop font") << 12.0;
    QTest::newRow("14 pt desktop font") << 14.0;
}

// A large desktop font does not reach the fixed-size screens: their labels stay whole.
void ScreenLayoutTest::desktopFontLeavesLabelsWhole()
{
    QFETCH(double, points);
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSizeF(points);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    for (const Screen screen : {Screen::Opening, Screen::LineSet, Screen::Layout}) {
        ProgramFixture fixture;
        QVERIFY(checkLabelsHoldTheirText(reachScreen(fixture, screen)) > 0);
    }
}

// The first control in a frame stays below the frame's top border, which runs through its caption.
void ScreenLayoutTest::frameContentsClearTheCaption()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    for (QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (!frame->isVisible())
            continue;
        // The top border, where it is drawn near the right edge, clear of the caption: the first row
        // that is not the background.
        const QImage image = frame->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRgb background = image.pixel(image.width() / 2, image.height() / 2);
        int border = 0;
        while (border < frame->height() &&
               image.pixel(image.width() - int(3 * ratio), int(border * ratio)) == background)
            ++border;
        for (const QWidget *inside : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (inside->isVisibleTo(frame))
                QVERIFY2(inside->y() > border,
                         qPrintable(QStringLiteral("%1 in \"%2\" at %3, the border at %4")
                                        .arg(inside->metaObject()->className(), frame->title())
                                        .arg(inside->y())
                                        .arg(border)));
        }
    }
}

// Every control in a frame (a frame of its own, or an outline with the controls beside it) keeps
// room from the frame's left and right borders.
void ScreenLayoutTest::roomInsideFrames()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    QStringList cramped;
    const auto check = [&](const QWidget *control, const QRect &frame, const QString &frameName) {
        const QRect shown = shownArea(control);
        if (!control->isVisibleTo(&window) || shown.isEmpty() || !frame.intersects(shown))
            return;
        const QRect room = frame.adjusted(kLeastSideRoom, 0, -kLeastSideRoom, 0);
        if (shown.left() < room.left() || shown.right() > room.right())
            cramped << QStringLiteral("%1 in %2: %3,%4 %5x%6 in %7,%8 %9x%10")
                           .arg(control->objectName(), frameName)
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height());
    };
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (!frame->isVisibleTo(&window))
            continue;
        for (const QWidget *inside : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            check(inside, frame->rect(), frame->objectName());
    }
    // Without a meta object of its own, an outline is told from other widgets by its type.
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const auto *shape = dynamic_cast<const ShapeControl *>(widget);
        if (!shape || !shape->isVisibleTo(&window))
            continue;
        for (const QWidget *beside :
             shape->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (beside != shape && !dynamic_cast<const ShapeControl *>(beside) &&
                shape->geometry().contains(beside->geometry().center()))
                check(beside, shape->geometry(), shape->objectName());
        }
    }
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(u'\n')));
}

// No label's text runs to the window's edge.
void ScreenLayoutTest::roomAtTheWindowsEdges()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    const QRect room = window.rect().adjusted(kLeastRoom, kLeastRoom, -kLeastRoom, -kLeastRoom);
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        const QRect text(label->parentWidget()->mapTo(&window, textArea(label).topLeft()),
                         textArea(label).size());
        QVERIFY2(room.contains(text), qPrintable(QStringLiteral("\"%1\" at %2,%3 %4x%5")
                                                     .arg(label->text())
                                                     .arg(text.x())
                                                     .arg(text.y())
                                                     .arg(text.width())
                                                     .arg(text.height())));
    }
}

// The texts of two labels side by side or one above the other keep room between them.
void ScreenLayoutTest::roomBetweenLabels()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    QList<const QLabel *> labels;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisibleTo(&window) && !label->text().trimmed().isEmpty())
            labels << label;
    for (const QLabel *one : labels) {
        for (const QLabel *other : labels) {
            if (one >= other || one->parentWidget() != other->parentWidget())
                continue;
            const QRect near =
                textArea(one).adjusted(-kLeastRoom + 1, -kLeastRoom + 1, kLeastRoom - 1, kLeastRoom - 1);
            QVERIFY2(!near.intersects(textArea(other)),
                     qPrintable(QStringLiteral("\"%1\" and \"%2\"").arg(one->text(), other->text())));
        }
    }
}

void ScreenLayoutTest::frameBordersShow_data()
{
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("text");
    QTest::newRow("design colours") << qint32(16776960) << qint32(8388608);
    QTest::newRow("dark pick") << qint32(0x202020) << qint32(0x80FFFF);
}

// A frame's border is drawn in the text colour, so it shows on the background as the text does.
void ScreenLayoutTest::frameBordersShow()
{
    QFETCH(qint32, background);
    QFETCH(qint32, text);
    ProgramFixture fixture;
    fixture.program.setScreenColours(ScreenColours{background, text});
    for (const Screen screen : {Screen::LineSet, Screen::Layout}) {
        QWidget &window = reachScreen(fixture, screen);
        int frames = 0;
        for (QGroupBox *frame : window.findChildren<QGroupBox *>()) {
            if (!frame->isVisible())
                continue;
            // The bottom border, a line of one pixel at any scale: somewhere in the bottom rows of the
            // frame's picture, half-way along.
            const QImage image = frame->grab().toImage();
            const QRgb textColour = frame->palette().color(QPalette::WindowText).rgb();
            const int rows = qCeil(image.devicePixelRatio()) + 1;
            bool bordered = false;
            for (int y = image.height() - 1; y >= image.height() - rows && !bordered; --y)
                bordered = image.pixel(image.width() / 2, y) == textColour;
            QVERIFY2(bordered, qPrintable(frame->objectName()));
            ++frames;
        }
        QVERIFY(frames >= 3);
    }
}

// Each step's title stands inside the frame of its step.
void ScreenLayoutTest::stepTitlesInsideTheirFrames()
{
    ProgramFixture fixture;
    const QWidget &layout = reachScreen(fixture, Screen::Layout);
    const QList<ShapeControl *> shapes = layout.findChildren<ShapeControl *>();
    for (const QString title : {"3 - Layout", "4 - Preview", "5 - Print", "6 - Finish"}) {
        const QLabel *label = nullptr;
        for (const QLabel *candidate : layout.findChildren<QLabel *>())
            if (candidate->text() == title)
                label = candidate;
        QVERIFY2(label, qPrintable(title));
        const bool inside = std::any_of(shapes.cbegin(), shapes.cend(), [label](const ShapeControl *shape) {
            return shape->geometry().contains(label->geometry());
        });
        QVERIFY2(inside, qPrintable(title + " stands outside every frame"));
    }
}

// The line styles' button and its caption sit inside the Print frame, clear of every other control of
// the layout screen, whose places they leave as they were.
void ScreenLayoutTest::stylesButtonTakesFreeRoom()
{
    ProgramFixture fixture;
    const QWidget &layout = reachScreen(fixture, Screen::Layout);
    const QRect frame = control(layout, "Shape4")->geometry();
    for (const char *added : {"Command11", "Label37"}) {
        const QWidget *control = ::control(layout, added);
        const QRect shown = shownArea(control);
        QVERIFY2(frame.contains(shown), added);
        for (const QWidget *other : layout.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == control || !other->isVisibleTo(&layout) ||
                dynamic_cast<const ShapeControl *>(other) || other->objectName() == "Command11" ||
                other->objectName() == "Label37")
                continue;
            QVERIFY2(!shownArea(other).intersects(shown.adjusted(-1, -1, 1, 1)),
                     qPrintable(QStringLiteral("%1 meets %2").arg(added, other->objectName())));
        }
    }
}

void ScreenLayoutTest::sideScreensOpenOverTheLayoutScreen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("printer prompt") << Screen::PrinterPrompt;
    QTest::newRow("dead-space screen") << Screen::DeadSpace;
}

void ScreenLayoutTest::sideScreensOpenOverTheLayoutScreen()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &side = reachScreen(fixture, screen);
    const QPoint offset =
        side.frameGeometry().center() - fixture.program.layoutScreen().frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void ScreenLayoutTest::oneFontOnEveryScreen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("opening screen") << Screen::Opening;
    QTest::newRow("line-set screen") << Screen::LineSet;
    QTest::newRow("layout screen") << Screen::Layout;
    QTest::newRow("hands screen") << Screen::Hands;
    QTest::newRow("printer prompt") << Screen::PrinterPrompt;
    QTest::newRow("dead-space screen") << Screen::DeadSpace;
}

// Every screen sets its controls in one font, not in the desktop's.
void ScreenLayoutTest::oneFontOnEveryScreen()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    const QWidget &window = reachScreen(fixture, screen);
    const QFont reference = screenFont();
    QCOMPARE(QFontInfo(window.font()).family(), QFontInfo(reference).family());
    QCOMPARE(window.font().pointSizeF(), reference.pointSizeF());
}

void ScreenLayoutTest::deadSpaceInstructionFits_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("says");
    QTest::newRow("printer installed") << true << "Printer will print Test Pages.";
    // The longer text that tells how to read a test page saved as PDF.
    QTest::newRow("no printer: how to read a PDF page")
        << false
        << "Print each at actual size. On the scale from each edge of the paper, the first "
           "mark that shows is the printer's dead space at that edge.";
}

// The dead-space screen's instruction, whichever it is, shows whole in its fixed-size window: wrapped, it
// needs no more room than its label has, and no word is wider than the label.
void ScreenLayoutTest::deadSpaceInstructionFits()
{
    QFETCH(bool, printer);
    QFETCH(QString, says);
    ProgramFixture fixture;
    if (printer)
        fixture.program.printer().usePrinter(QStringLiteral("Nibruler Test Printer"));
    else
        fixture.program.printer().usePdf();
    const QWidget &window = reachScreen(fixture, Screen::DeadSpace);
    const QLabel *instruction = control<QLabel>(window, "Label2");
    QVERIFY(instruction->isVisible() && instruction->wordWrap());
    QVERIFY2(instruction->text().contains(says), qPrintable(instruction->text()));
    const QRect room = instruction->contentsRect();
    const int needed = instruction->heightForWidth(instruction->width());
    QVERIFY2(needed <= instruction->height(),
             qPrintable(
                 QStringLiteral("needs %1 pixels of height, has %2").arg(needed).arg(instruction->height())));
    const QFontMetrics metrics(instruction->font());
    for (const QString &word : instruction->text().split(QRegularExpression(QStringLiteral("\\s+"))))
        QVERIFY2(metrics.horizontalAdvance(word) <= room.width(), qPrintable(word));
    QVERIFY(window.rect().contains(instruction->geometry()));
}

QTEST_MAIN(ScreenLayoutTest)
#include "test_screenlayout.moc"
