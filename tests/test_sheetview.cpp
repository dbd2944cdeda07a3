// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet view: the page it draws against the PDF that Print writes of the same design, and the view
// following the screens while changing nothing of theirs.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/helpwindow.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "screens/sheetview.h"
#include "storage/preferences.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

using namespace nibruler;

namespace {

constexpr int kDpi = 600;

struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
        shown(program.lineSetScreen());
        shown(program.layoutScreen());
        program.UpdateLayout();
    }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    TextBox *box(QWidget &screen, const char *name) { return control<TextBox>(screen, name); }
    // The view open, as a click on the preview opens it.
    SheetView &view()
    {
        QTest::mouseClick(control<PictureBox>(layout(), "Picture2"), Qt::LeftButton);
        SheetView *view = program.sheetView();
        if (!view)
            qFatal("the preview's click opened no sheet view");
        return *view;
    }
};

// How dark a pixel is, whatever its colour: 0 white, 255 full ink.
QList<quint8> darkness(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<quint8> dark(qsizetype(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            dark[qsizetype(y) * rgb.width() + x] =
                quint8(255 - std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}));
    }
    return dark;
}

// The inked pixels of one picture that have no ink of the other within one pixel: where a line or
// square of one lies more than a pixel from the other's, or is missing. Ink is more than half dark;
// its neighbour may be fainter, as an edge anti-aliased across two pixels is.
QList<QPoint> strayInk(const QImage &from, const QImage &to)
{
    const QList<quint8> ink = darkness(from);
    const QList<quint8> near = darkness(to);
    const int width = from.width(), height = from.height();
    QList<QPoint> stray;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ink[qsizetype(y) * width + x] <= 128)
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    found = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            near[qsizetype(ny) * width + nx] > 48;
                }
            if (!found)
                stray.append(QPoint(x, y));
        }
    }
    return stray;
}

qsizetype inked(const QImage &image)
{
    const QList<quint8> dark = darkness(image);
    return std::count_if(dark.cbegin(), dark.cend(), [](quint8 d) { return d > 128; });
}

QString describe(const QList<QPoint> &stray)
{
    QStringList where;
    for (qsizetype i = 0; i < std::min<qsizetype>(stray.size(), 8); ++i)
        where << QStringLiteral("(%1, %2)").arg(stray[i].x()).arg(stray[i].y());
    return QStringLiteral("%1 pixels, first at %2").arg(stray.size()).arg(where.join(u' '));
}

} // namespace

class SheetViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        describeApplication();
        QLocale::setDefault(QLocale("en_US"));
    }
    void pictureMatchesThePdf_data();
    void pictureMatchesThePdf();
    void followsTheScreens_data();
    void followsTheScreens();
    void stripsFollowTheDeadSpaces_data();
    void stripsFollowTheDeadSpaces();
    void drawingChangesNothing();
    void refusedSheetIsNotDrawn();
    void noteSaysWhereTheLinesLand_data();
    void noteSaysWhereTheLinesLand();
    void opensAndCloses();
    void openingCommitsTheBoxFirst_data();
    void openingCommitsTheBoxFirst();
    void zoomRulersAndPointer();
    void crispAtTheScreensPixels();
    void calibrationHasItsOwnSection();
    void calibrationDialogOpensTheViewsHelp();
    void ctrlQEndsTheProgram();
    void calibrationFieldInPlainDigits_data();
    void calibrationFieldInPlainDigits();
};

void SheetViewTest::pictureMatchesThePdf_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("millimetre");
    QTest::newRow("portrait inch") << false << false;
    QTest::newRow("landscape mm") << true << true;
}

// A small page, so that its 600 dpi raster stays light; dead spaces that differ in every direction,
// lines of three widths, slanted lines and the ladder; no text, which is kept out of the comparison.
void SheetViewTest::pictureMatchesThePdf()
{
    QFETCH(bool, landscape);
    QFETCH(bool, millimetre);
    Fixture f;
    Form2 &layout = f.layout();
    if (millimetre)
        control<QRadioButton>(layout, "Option2")->setChecked(true);
    if (landscape)
        control<QRadioButton>(layout, "Option4")->setChecked(true);
    const double unit = millimetre ? 25.4 : 1;
    const auto length = [unit](double inches) {
        return QString::number(inches * unit, 'g', 10);
    };
    const std::pair<const char *, double> lengths[] = {
        {"Text4", 5},   {"Text3", 6},    {"Text7", 0.1},  {"Text12", 0.6}, {"Text13", 0.7}, {"Text18", 2.5},
        {"Text2", 0.3}, {"Text22", 0.2}, {"Text21", 0.3}, {"Text6", 0.35}, {"Text8", 0.15},
    };
    for (const auto &[name, inches] : lengths)
        f.box(layout, name)->setText(length(inches));
    f.box(layout, "Text5")->setText(QString());
    control<QCheckBox>(layout, "Check2")->setChecked(false);
    control<Swatch>(layout, "Picture1")->setBackColor(0xC00000); // blue
    f.box(f.lineSet(), "Text14")->setText("5");
    f.box(f.lineSet(), "Text19")->setText("2");
    f.box(f.lineSet(), "Text20")->setText("3");
    f.box(f.lineSet(), "Text9")->setText("62");
    f.program.UpdateLayout();
    QVERIFY(f.program.model.LineSetsToPrint > 1);

    const QImage picture = f.view().pagePicture(kDpi);

    const QString pdf = f.folder.filePath("sheet.pdf");
    f.dialogs.setNextFileName(pdf);
    QVERIFY(f.program.Print());
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(NIBRULER_PDFTOPPM),
                   {"-r", QString::number(kDpi), "-singlefile", pdf, f.folder.filePath("sheet")});
    QVERIFY(pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0);
    const QImage raster(f.folder.filePath("sheet.ppm"));
    QVERIFY(!raster.isNull());

    QCOMPARE(picture.size(), raster.size());
    QVERIFY(inked(picture) > 20000);
    QList<QPoint> stray = strayInk(picture, raster);
    QVERIFY2(stray.isEmpty(), qPrintable("in the view only: " + describe(stray)));
    stray = strayInk(raster, picture);
    QVERIFY2(stray.isEmpty(), qPrintable("in the PDF only: " + describe(stray)));

    // The first guide line in the line colour, in both.
    const QPoint onLine(int((0.7 + 1.5) * kDpi), int(0.6 * kDpi));
    for (const QImage &page : {picture, raster}) {
        const QRgb colour = page.pixel(onLine);
        QVERIFY2(qBlue(colour) > 150 && qRed(colour) < 80 && qGreen(colour) < 80, "the lines are not blue");
    }
}

namespace {
enum class Change
{
    LineSetCommit,
    LayoutCommit,
    CommitWithoutLayout,
    UnitSwitch,
    Orientation,
    OpenedDesign,
    CheckBox,
    Caption,
    Colour,
    LineStyles,
};

// The styles the document is handed at once, as the line-styles screen hands them over.
nibruler::LineStyles barAndMidline()
{
    nibruler::LineStyles styles;
    styles.scaleBar = styles.midline = true;
    styles.setDash(nibruler::LineKind::Base, nibruler::LineDash::Dotted);
    return styles;
}
} // namespace

void SheetViewTest::followsTheScreens_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("x-height committed on the line-set screen") << Change::LineSetCommit;
    QTest::newRow("top margin committed on the layout screen") << Change::LayoutCommit;
    QTest::newRow("inclined-line spacing, which lays out nothing") << Change::CommitWithoutLayout;
    QTest::newRow("unit switch") << Change::UnitSwitch;
    QTest::newRow("orientation") << Change::Orientation;
    QTest::newRow("opened design") << Change::OpenedDesign;
    QTest::newRow("check box") << Change::CheckBox;
    QTest::newRow("caption") << Change::Caption;
    QTest::newRow("line colour") << Change::Colour;
    QTest::newRow("line styles") << Change::LineStyles;
}

void SheetViewTest::followsTheScreens()
{
    QFETCH(Change, change);
    Fixture f;
    Form2 &layout = f.layout();
    form1 &lineSet = f.lineSet();
    SheetView &view = f.view();
    const QImage before = view.pagePicture(72);
    const int redraws = view.redraws();

    switch (change) {
    case Change::LineSetCommit:
        f.box(lineSet, "Text3")->setText("7");
        Q_EMIT f.box(lineSet, "Text3")->lostFocus();
        break;
    case Change::LayoutCommit:
        layout.activateWindow();
        typeAndLeave(f.box(layout, "Text12"), "1.25", f.box(layout, "Text13"));
        break;
    case Change::CommitWithoutLayout:
        layout.activateWindow();
        typeAndLeave(f.box(layout, "Text2"), "0.2", f.box(layout, "Text13"));
        break;
    case Change::UnitSwitch:
        control<QRadioButton>(layout, "Option2")->click();
        break;
    case Change::Orientation:
        control<QRadioButton>(layout, "Option4")->click();
        break;
    case Change::OpenedDesign:
        QVERIFY(f.program.OpenSettingsFile(QStringLiteral(NIBRULER_TEST_DATA "/uncials-104.nbr")));
        break;
    case Change::CheckBox:
        control<QCheckBox>(layout, "Check1")->click();
        break;
    case Change::Caption:
        layout.activateWindow();
        f.box(layout, "Text5")->setFocus();
        f.box(layout, "Text5")->selectAll();
        QTest::keyClicks(f.box(layout, "Text5"), "Roman capitals");
        break;
    case Change::Colour:
        f.dialogs.setNextColour(QColor(0, 128, 0));
        QTest::mouseClick(control<Swatch>(layout, "Picture1"), Qt::LeftButton);
        break;
    case Change::LineStyles:
        f.program.document().setLineStyles(barAndMidline());
        break;
    }
    // Nothing waits on the view: it draws once the change is done.
    QTRY_VERIFY(view.redraws() > redraws);

    const SheetPictureInput &sheet = view.sheet();
    switch (change) {
    case Change::LineSetCommit:
        QCOMPARE(sheet.model.XHeightNibs, 7.0f);
        break;
    case Change::LayoutCommit:
        QCOMPARE(sheet.model.TopMargin, 1.25f);
        break;
    case Change::CommitWithoutLayout:
        QCOMPARE(sheet.model.SlopeLineSpacing, 0.2f);
        break;
    case Change::UnitSwitch:
        QCOMPARE(view.unit(), Unit::Millimetre);
        QVERIFY(sheet.options.millimetre);
        QCOMPARE(sheet.model.NibWidth, f.program.model.PrevNibWidth);
        break;
    case Change::Orientation:
        QVERIFY(!sheet.options.portrait);
        QVERIFY(sheet.paper.paper.width() > sheet.paper.paper.height());
        break;
    case Change::OpenedDesign:
        f.program.ReadSettings();
        QCOMPARE(sheet.model.NibWidth, f.program.model.NibWidth);
        QCOMPARE(sheet.model.XHeightNibs, f.program.model.XHeightNibs);
        QCOMPARE(sheet.options.caption, f.box(layout, "Text5")->text());
        break;
    case Change::CheckBox:
        QVERIFY(!sheet.options.ladder);
        break;
    case Change::Caption:
        QCOMPARE(sheet.options.caption, "Roman capitals");
        break;
    case Change::Colour:
        QCOMPARE(sheet.options.lineColour, QColor(0, 128, 0));
        break;
    case Change::LineStyles:
        QCOMPARE(sheet.options.styles, barAndMidline());
        break;
    }
    if (change != Change::UnitSwitch) // the same page in other units
        QVERIFY(view.pagePicture(72) != before);
}

void SheetViewTest::stripsFollowTheDeadSpaces_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<bool>("top"); // the strips along the top and bottom, else the left and right
    QTest::newRow("top, portrait") << false << QByteArray("Text21") << true;
    QTest::newRow("left, portrait") << false << QByteArray("Text22") << false;
    QTest::newRow("top, landscape") << true << QByteArray("Text8") << true;
    QTest::newRow("left, landscape") << true << QByteArray("Text6") << false;
}

void SheetViewTest::stripsFollowTheDeadSpaces()
{
    QFETCH(bool, landscape);
    QFETCH(QByteArray, box);
    QFETCH(bool, top);
    Fixture f;
    Form2 &layout = f.layout();
    if (landscape)
        control<QRadioButton>(layout, "Option4")->click();
    SheetView &view = f.view();
    layout.activateWindow();
    for (const char *margin : {"Text12", "Text13"})
        typeAndLeave(f.box(layout, margin), "1.5", f.box(layout, "Text18"));
    typeAndLeave(f.box(layout, box.constData()), "0.5", f.box(layout, "Text18"));
    QVERIFY(f.messages.messages().isEmpty());
    QTRY_COMPARE(top ? view.sheet().paper.deadSpace.top() : view.sheet().paper.deadSpace.left(), 720.0);
    const QMarginsF dead = view.sheet().paper.deadSpace;
    QCOMPARE(top ? dead.bottom() : dead.right(), 720.0);
    QCOMPARE(top ? dead.left() : dead.top(), 0.25 * 1440);

    // At 100 dpi: tinted a pixel inside each strip, white a pixel beyond it, where no line runs.
    const QImage page = view.pagePicture(100);
    const double perTwip = 100.0 / 1440;
    const int w = page.width(), h = page.height();
    const int across = int(1.2 * 100), down = int(1.2 * 100); // inside the margins, clear of the lines
    const struct
    {
        QPoint inside, beyond;
    } strips[] = {
        {{across, int(dead.top() * perTwip) - 2}, {across, int(dead.top() * perTwip) + 2}},
        {{across, h - int(dead.bottom() * perTwip) + 2}, {across, h - int(dead.bottom() * perTwip) - 2}},
        {{int(dead.left() * perTwip) - 2, down}, {int(dead.left() * perTwip) + 2, down}},
        {{w - int(dead.right() * perTwip) + 2, h - down}, {w - int(dead.right() * perTwip) - 2, h - down}},
    };
    for (const auto &strip : strips) {
        QCOMPARE(page.pixelColor(strip.inside), kDeadSpaceTint);
        QCOMPARE(page.pixelColor(strip.beyond), QColor(Qt::white));
    }
}

// Print draws the line set first, turns millimetres into inches in the model and sets the printer's
// orientation; the view does none of it.
void SheetViewTest::drawingChangesNothing()
{
    Fixture f;
    Form2 &layout = f.layout();
    control<QRadioButton>(layout, "Option2")->click();
    f.program.UpdateLayout();
    f.program.printer().setOrientation(PrinterSurface::kPortrait);
    control<QRadioButton>(layout, "Option4")->setChecked(true);
    const SettingsModel before = f.program.model;
    const QString text5 = f.box(layout, "Text5")->text();

    SheetView &view = f.view();
    view.pagePicture(150);
    QVERIFY(!view.sheet().options.portrait);

    const SettingsModel &after = f.program.model;
    for (float SettingsModel::*value :
         {&SettingsModel::NibWidth, &SettingsModel::PageHeight, &SettingsModel::TopMargin,
          &SettingsModel::LineLength, &SettingsModel::LeftDeadSpaceLandscape, &SettingsModel::LineSetNibs,
          &SettingsModel::PrintLineOffsetNibs})
        QCOMPARE(after.*value, before.*value);
    QCOMPARE(after.LineSetsToPrint, before.LineSetsToPrint);
    QCOMPARE(f.program.printer().Orientation(), PrinterSurface::kPortrait);
    QCOMPARE(f.box(layout, "Text5")->text(), text5);
}

void SheetViewTest::refusedSheetIsNotDrawn()
{
    Fixture f;
    Form2 &layout = f.layout();
    SheetView &view = f.view();
    QVERIFY(!view.refused());
    // Tiny nib, lines a hair apart: far more on the page than printing takes.
    f.box(layout, "Text7")->setText("0.02");
    f.box(layout, "Text2")->setText("0.00005");
    f.program.UpdateLayout();
    QTRY_VERIFY(view.refused());
    QVERIFY(view.note().contains("The sheet is not shown."));
    QVERIFY(control<QLabel>(view, "SheetNote")->isVisible());
    // The page is not drawn: the window shows the desk alone.
    const QImage shown = control<QAbstractScrollArea>(view, "SheetCanvas")->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(128, 128, 128));

    f.box(layout, "Text2")->setText("0.5");
    f.program.UpdateLayout();
    QTRY_VERIFY(!view.refused());
    QVERIFY(!control<QLabel>(view, "SheetNote")->isVisible());
}

void SheetViewTest::noteSaysWhereTheLinesLand_data()
{
    QTest::addColumn<bool>("millimetre");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("texts"); // box, text, box, text ... of the layout screen
    QTest::addColumn<QString>("note");
    const QString offPaper = "No guide line lands on the paper: check the line length, the margins and the "
                             "dead spaces against the paper size.";
    QTest::newRow("within the paper") << false << false << QStringList{"Text13", "1"} << QString();
    QTest::newRow("left margin beyond the paper") << false << false << QStringList{"Text13", "9"} << offPaper;
    QTest::newRow("landscape left dead space larger than the paper")
        << false << true << QStringList{"Text6", "12", "Text13", "12"} << offPaper;
    QTest::newRow("lines of no length") << false << false << QStringList{"Text18", "0"} << offPaper;
    QTest::newRow("lines of no length, in millimetres")
        << true << false << QStringList{"Text18", "0"} << offPaper;
    QTest::newRow("a quarter inch past the edge")
        << false << false << QStringList{"Text13", "1.25"}
        << "The guide lines run 0.25 inch past the printable right edge.";
    QTest::newRow("A4, a 20 mm margin, 7.5 inch lines")
        << true << false << QStringList{"Text3", "297", "Text4", "210", "Text13", "20", "Text18", "190.5"}
        << "The guide lines run 0.5 mm past the printable right edge.";
}

void SheetViewTest::noteSaysWhereTheLinesLand()
{
    QFETCH(bool, millimetre);
    QFETCH(bool, landscape);
    QFETCH(QStringList, texts);
    QFETCH(QString, note);
    Fixture f;
    Form2 &layout = f.layout();
    if (millimetre)
        control<QRadioButton>(layout, "Option2")->click();
    if (landscape)
        control<QRadioButton>(layout, "Option4")->click();
    SheetView &view = f.view();
    const int redraws = view.redraws();
    // Put in as a design puts them, past the rules that would refuse some of them as they are typed.
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
        f.box(layout, texts[i].toLatin1().constData())->setText(texts[i + 1]);
    f.program.UpdateLayout();
    QTRY_VERIFY(view.redraws() > redraws);
    QVERIFY(view.sheet().model.LineSetsToPrint > 0);
    QCOMPARE(view.note(), note);
    QCOMPARE(control<QLabel>(view, "SheetNote")->isVisible(), !note.isEmpty());
    // The view does not refuse what Print prints.
    QVERIFY(!view.refused());
}

void SheetViewTest::opensAndCloses()
{
    Fixture f;
    Form2 &layout = f.layout();
    QCOMPARE(control<PictureBox>(layout, "Picture2")->toolTip(), "Click to see the sheet as it will print");
    SheetView &view = f.view();
    QVERIFY(view.isVisible());
    // Every zoom control and the page are reached with Tab, and each has a name a screen reader says.
    QStringList reached;
    QWidget *start = control<QPushButton>(view, "Fit the page in the window");
    for (QWidget *at = start->nextInFocusChain(); at != start; at = at->nextInFocusChain())
        if (at->window() == &view && (at->focusPolicy() & Qt::TabFocus))
            reached << at->accessibleName();
    for (const char *name : {"Fit the page's width", "True size", "Zoom out", "Zoom in",
                             "Calibrate the true size", "Sheet as it will print"})
        QVERIFY2(reached.contains(name), name);
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());

    layout.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&layout));
    QTest::keyClick(&layout, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(view.isVisible());
    // A change while closed is drawn when it opens again, not before.
    QTest::keyClick(&view, Qt::Key_Escape);
    const int redraws = view.redraws();
    f.box(layout, "Text12")->setText("2");
    f.program.UpdateLayout();
    QCoreApplication::processEvents();
    QCOMPARE(view.redraws(), redraws);
    f.program.showSheetView();
    QCOMPARE(view.sheet().model.TopMargin, 2.0f);

    // Back to the line-set screen takes the view with the layout screen.
    QTest::mouseClick(control<QToolButton>(layout, "Command8"), Qt::LeftButton);
    QVERIFY(!layout.isVisible());
    QVERIFY(!view.isVisible());
}

void SheetViewTest::openingCommitsTheBoxFirst_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a click on the preview") << false;
    QTest::newRow("Ctrl+Shift+P") << true;
}

// The view opens on what Print would print: the box being edited is committed first, as a button's
// click commits it, so a margin inside the dead space is refused, not drawn.
void SheetViewTest::openingCommitsTheBoxFirst()
{
    QFETCH(bool, byKey);
    Fixture f;
    Form2 &layout = f.layout();
    layout.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&layout));
    TextBox *margin = f.box(layout, "Text12");
    margin->setFocus(Qt::MouseFocusReason);
    margin->selectAll();
    QTest::keyClicks(margin, "0.1"); // the top dead space is 0.25
    if (byKey)
        QTest::keyClick(&layout, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::mouseClick(control<PictureBox>(layout, "Picture2"), Qt::LeftButton);
    QVERIFY(!f.numbers().isEmpty());
    QVERIFY(f.program.sheetView());
    QVERIFY(f.program.sheetView()->sheet().model.TopMargin >= 0.25f);
}

void SheetViewTest::zoomRulersAndPointer()
{
    Fixture f;
    SheetView &view = f.view();
    view.resize(500, 600);
    QCoreApplication::processEvents();
    const auto *canvas = control<QAbstractScrollArea>(view, "SheetCanvas");
    const QSize port = canvas->viewport()->size();
    // Letter paper, 8.5 by 11 inches: fit page is bound by the height, fit width by the width.
    const double fitPage = view.pixelsPerInch();
    QVERIFY(std::abs(fitPage - std::min((port.width() - 32) / 8.5, (port.height() - 32) / 11.0)) < 1e-6);
    control<QPushButton>(view, "Fit the page's width")->click();
    QVERIFY(std::abs(view.pixelsPerInch() - (port.width() - 32) / 8.5) < 1e-6);
    control<QPushButton>(view, "True size")->click();
    QCOMPARE(view.pixelsPerInch(), view.trueSizePixelsPerInch());
    QCOMPARE(control<QLabel>(view, "ZoomLabel")->text(), "100 %");

    // Ctrl+wheel zooms; the plain wheel does not.
    QWheelEvent plain(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas->viewport(), &plain);
    QCOMPARE(view.zoom(), SheetView::Zoom::TrueSize);
    QWheelEvent zoomIn(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas->viewport(), &zoomIn);
    QCOMPARE(view.zoom(), SheetView::Zoom::Chosen);
    QVERIFY(std::abs(view.pixelsPerInch() - view.trueSizePixelsPerInch() * 1.25) < 1e-6);

    // The pointer an inch right and two down of the page's corner, in inches and then in millimetres.
    control<QPushButton>(view, "Fit the page in the window")->click();
    const auto pointAt = [&](double right, double down) {
        // The page's corner: where its tinted edges start across the middle of the desk, once it is drawn.
        if (!QTest::qWaitFor([&] { return view.pictureCurrent(); }))
            return QStringLiteral("the page was not drawn");
        const QImage page = canvas->viewport()->grab().toImage();
        QPoint corner(0, 0);
        while (page.pixelColor(corner.x(), page.height() / 2) != kDeadSpaceTint)
            corner.rx()++;
        while (page.pixelColor(page.width() / 2, corner.y()) != kDeadSpaceTint)
            corner.ry()++;
        const QPointF at = QPointF(corner) + QPointF(right, down) * view.pixelsPerInch();
        QMouseEvent move(QEvent::MouseMove, at, canvas->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas->viewport(), &move);
        return control<QLabel>(view, "PointerLabel")->text();
    };
    // Within the pixel the corner was found to, in the unit and its wording.
    const auto near = [&](const QString &text, const QString &unit, double perInch) {
        const QRegularExpression wording("^([0-9.]+) " + unit + " from the left edge, ([0-9.]+) " + unit +
                                         " from the top edge$");
        const QRegularExpressionMatch match = wording.match(text);
        const double pixel = perInch / view.pixelsPerInch() + 0.01 * perInch;
        return match.hasMatch() && std::abs(match.captured(1).toDouble() - 1 * perInch) <= pixel &&
               std::abs(match.captured(2).toDouble() - 2 * perInch) <= pixel;
    };
    QString shown = pointAt(1, 2);
    QVERIFY2(near(shown, "inch", 1), qPrintable(shown));
    control<QRadioButton>(f.layout(), "Option2")->click();
    QTRY_COMPARE(view.unit(), Unit::Millimetre);
    shown = pointAt(1, 2);
    QVERIFY2(near(shown, "mm", 25.4), qPrintable(shown));
}

// Run again at a scale factor of 2: the page is drawn at the screen's own pixels, so a guide line of
// one printer dot is one device pixel thick, not a logical pixel blown up to two.
void SheetViewTest::crispAtTheScreensPixels()
{
    Fixture f;
    SheetView &view = f.view();
    view.resize(500, 600);
    QVERIFY(QTest::qWaitFor([&] { return view.pictureCurrent(); }));
    QWidget *viewport = control<QAbstractScrollArea>(view, "SheetCanvas")->viewport();
    const QImage shown = viewport->grab().toImage();
    const qreal ratio = viewport->devicePixelRatioF();
    QCOMPARE(shown.width(), int(std::lround(viewport->width() * ratio)));
    // Down the middle of the page, past the tinted strip, to the first guide line.
    const int x = shown.width() / 2;
    int y = 0;
    while (y < shown.height() && shown.pixelColor(x, y) != kDeadSpaceTint)
        ++y;
    while (y < shown.height() && shown.pixelColor(x, y) != Qt::black)
        ++y;
    int thickness = 0;
    while (y + thickness < shown.height() && shown.pixelColor(x, y + thickness) == Qt::black)
        ++thickness;
    QCOMPARE(thickness, 1);
}

void SheetViewTest::calibrationHasItsOwnSection()
{
    Fixture f;
    f.preferences.write("topdeadp", "0.3");
    SheetView &view = f.view();
    const double uncalibrated = view.trueSizePixelsPerInch();
    view.calibrate(104); // the 10 cm bar measured 104 mm: the screen is larger than it says
    QVERIFY(std::abs(view.trueSizePixelsPerInch() - uncalibrated * 100 / 104) < 1e-9);
    QVERIFY(std::abs(storedCalibration(f.preferences) - 100.0 / 104) < 1e-9);

    QSettings stored(f.folder.filePath("nibruler.ini"), QSettings::IniFormat);
    QCOMPARE(stored.childGroups(), QStringList({"startup", "view"}));
    QCOMPARE(f.preferences.read("topdeadp"), "0.3");
    stored.beginGroup("startup");
    for (const QString &key : stored.childKeys())
        QVERIFY2(
            QStringList({"color1", "color2", "topdeadp", "leftdeadp", "topdeadl", "leftdeadl"}).contains(key),
            qPrintable(key));
    stored.endGroup();

    // A value that is no calibration is not taken.
    f.preferences.writeIn("view", "calibration", "0");
    QCOMPARE(storedCalibration(f.preferences), 1.0);
}

void SheetViewTest::calibrationFieldInPlainDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Arabic digits and separator") << "ar_EG"
                                                 << "100.0 mm"
                                                 << "104.0";
    QTest::newRow("Devanagari digits") << "mr_IN"
                                       << "100.0 mm"
                                       << "104.0";
    QTest::newRow("comma") << "de_DE"
                           << "100,0 mm"
                           << "104,0";
}

// The measured length shows and is typed in 0 to 9 with the user's separator, as every number here.
void SheetViewTest::calibrationFieldInPlainDigits()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale("en_US")); });
    Fixture f;
    SheetView &view = f.view();
    const double uncalibrated = view.trueSizePixelsPerInch();
    QString field;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        auto *measured = dialog->findChild<QDoubleSpinBox *>("MeasuredLength");
        field = measured->text();
        measured->selectAll();
        QTest::keyClicks(measured, typed);
        QTest::keyClick(measured, Qt::Key_Enter);
    });
    QTest::mouseClick(control<QPushButton>(view, "Calibrate the true size"), Qt::LeftButton);
    QCOMPARE(field, shown);
    QVERIFY(std::abs(view.trueSizePixelsPerInch() - uncalibrated * 100 / 104) < 1e-9);
}

// F1 in the calibration dialog opens the sheet view's help, which can be read while the dialog waits.
void SheetViewTest::calibrationDialogOpensTheViewsHelp()
{
    Fixture f;
    SheetView &view = f.view();
    bool modalToTheViewOnly = false;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        modalToTheViewOnly = dialog->windowModality() == Qt::WindowModal;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the calibration dialog did not become active");
        QTest::keyClick(dialog, Qt::Key_F1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(control<QPushButton>(view, "Calibrate the true size"), Qt::LeftButton);
    QVERIFY(modalToTheViewOnly);
    QVERIFY(f.program.helpWindow());
    QVERIFY2(f.program.helpWindow()->source().fileName() == QStringLiteral("sheetview.html"),
             qPrintable(f.program.helpWindow()->source().toString()));
}

// Ctrl+Q in the view ends the program as Exit does: an unchanged design at once.
void SheetViewTest::ctrlQEndsTheProgram()
{
    Fixture f;
    SheetView &view = f.view();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(f.exitCodes, QList<int>{0});
}

QTEST_MAIN(SheetViewTest)
#include "test_sheetview.moc"
