// The help: where the program finds it, the help buttons and F1 opening it at the contents and at each
// screen's topic, QuitHelp closing it, the help window showing its own pages and nothing else, and the
// help's sentences that the screens can be asked about holding true of them.
#include "catalog/hands.h"
#include "catalog/nibcatalogue.h"
#include "platform/helpwindow.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "screens/help.h"
#include "screens/program.h"
#include "screens/sheetview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <functional>

using namespace nibruler;

namespace {

QWidget *screenNamed(Program &program, const QString &name)
{
    if (name == "frmSplash")
        return &program.splash();
    if (name == "form1")
        return &program.lineSetScreen();
    if (name == "Form2")
        return &program.layoutScreen();
    if (name == "Form3")
        return &program.handsScreen();
    if (name == "Form6")
        return &program.printerPrompt();
    if (name == "Form9")
        return &program.deadSpaceDialog();
    if (name == "SheetView") {
        program.showSheetView();
        return program.sheetView();
    }
    qFatal("no screen %s", qPrintable(name));
}

bool hasAnchor(const QTextDocument &document, const QString &name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

// The page the help window shows, as a path relative to the help's folder with its place on the page.
QString shownTopic(const Program &program)
{
    const QUrl source = program.helpWindow()->source();
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    return source.hasFragment() ? page + "#" + source.fragment() : page;
}

QTextBrowser *browserOf(const Program &program)
{
    return control<QTextBrowser>(*program.helpWindow(), "Browser");
}

// Records every address handed to the desktop to open, which the help must never do.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// A help page's words as a reader sees them: no markup, entities read, blanks joined.
QString pageWords(const QString &page)
{
    QFile file(QFileInfo(helpFilePath(QCoreApplication::applicationDirPath())).absoluteDir().filePath(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

// The screens as the user has them on the layout screen, active, printing to PDF.
Form2 &onLayoutScreen(ProgramFixture &f)
{
    f.program.printer().usePdf();
    ProgramFixture::shown(f.program.lineSetScreen());
    Form2 &layout = ProgramFixture::shown(f.program.layoutScreen());
    f.program.UpdateLayout();
    layout.activateWindow();
    if (!QTest::qWaitForWindowActive(&layout))
        qWarning("the layout screen is not active");
    return layout;
}

SheetView &openSheetView(ProgramFixture &f)
{
    onLayoutScreen(f);
    f.program.showSheetView();
    return *f.program.sheetView();
}

// The pointer's place on the sheet as the view says it, in inches from the paper's corner.
std::optional<QPointF> pointerAt(SheetView &view, QPointF at)
{
    auto *canvas = control<QAbstractScrollArea>(view, "SheetCanvas");
    QMouseEvent move(QEvent::MouseMove, at, canvas->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(canvas->viewport(), &move);
    const QRegularExpressionMatch place =
        QRegularExpression(
            QStringLiteral("^([0-9.]+) inch from the left edge, ([0-9.]+) inch from the top edge$"))
            .match(control<QLabel>(view, "PointerLabel")->text());
    if (!place.hasMatch())
        return std::nullopt;
    return QPointF(place.captured(1).toDouble(), place.captured(2).toDouble());
}

// Why a zoom moved the point of the sheet at the given place of the window (a fraction of its size), or
// nothing when that point stayed: the view at true size, larger than its window, scrolled to the middle.
QString zoomMoves(ProgramFixture &f, QPointF fraction, const std::function<void(SheetView &, QPointF)> &zoom)
{
    SheetView &view = openSheetView(f);
    view.resize(500, 600);
    control<QPushButton>(view, "True size")->click();
    QCoreApplication::processEvents();
    auto *canvas = control<QAbstractScrollArea>(view, "SheetCanvas");
    for (QScrollBar *bar : {canvas->horizontalScrollBar(), canvas->verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    const QSize port = canvas->viewport()->size();
    const QPointF at(port.width() * fraction.x(), port.height() * fraction.y());
    const std::optional<QPointF> before = pointerAt(view, at);
    const double scale = view.pixelsPerInch();
    zoom(view, at);
    QCoreApplication::processEvents();
    const std::optional<QPointF> after = pointerAt(view, at);
    if (!before || !after)
        return QStringLiteral("the pointer is off the sheet");
    if (view.pixelsPerInch() == scale)
        return QStringLiteral("nothing zoomed");
    if (std::abs(before->x() - after->x()) > 0.02 || std::abs(before->y() - after->y()) > 0.02)
        return QStringLiteral("(%1, %2) in became (%3, %4) in")
            .arg(before->x())
            .arg(before->y())
            .arg(after->x())
            .arg(after->y());
    return {};
}

void pickFromList(QComboBox *list, const QString &entry)
{
    const int index = entry.isEmpty() ? 0 : list->findText(entry);
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// Why the caption typed by the user was (or was not) rewritten by the change, or nothing as the help says.
QString captionAfter(ProgramFixture &f, bool rewritten, const std::function<void(Form2 &)> &change)
{
    Form2 &layout = onLayoutScreen(f);
    const QString own = QStringLiteral("My own caption");
    control<TextBox>(layout, "Text5")->setText(own);
    change(layout);
    const QString caption = control<TextBox>(layout, "Text5")->text();
    if ((caption != own) != rewritten)
        return QStringLiteral("the caption is \"%1\"").arg(caption);
    return {};
}

QString pickNibSize(Form2 &layout)
{
    pickFromList(control<QComboBox>(layout, "Combo1"), QStringLiteral("Brause"));
    pickFromList(control<QComboBox>(layout, "Combo2"), QString());
    return {};
}

// A sentence of the help, where it stands, and how the program shows it true: the reason it is false,
// or nothing.
struct Statement
{
    const char *name;
    const char *page;
    const char *sentence;
    std::function<QString(ProgramFixture &)> check;
};

const QList<Statement> &statements()
{
    using F = ProgramFixture;
    static const QList<Statement> all{
        {"Escape closes the sheet view", "sheetview.html", "Escape closes the view.",
         [](F &f) {
             SheetView &view = openSheetView(f);
             QTest::keyClick(&view, Qt::Key_Escape);
             return view.isVisible() ? QStringLiteral("the view is open") : QString();
         }},
        {"Back closes the sheet view", "sheetview.html",
         "Going back to the line-set screen closes the view too",
         [](F &f) {
             SheetView &view = openSheetView(f);
             QTest::mouseClick(control<QToolButton>(f.program.layoutScreen(), "Command8"), Qt::LeftButton);
             return view.isVisible() || !f.program.lineSetScreen().isVisible()
                        ? QStringLiteral("the view is open, or the line-set screen is not")
                        : QString();
         }},
        {"the sheet view's key does nothing on the line-set screen", "sheetview.html",
         "Ctrl+Shift+P does nothing on the line-set screen.",
         [](F &f) {
             form1 &lineSet = F::shown(f.program.lineSetScreen());
             lineSet.activateWindow();
             if (!QTest::qWaitForWindowActive(&lineSet))
                 return QStringLiteral("the line-set screen is not active");
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &lineSet, Qt::Key_P,
                             Qt::ControlModifier | Qt::ShiftModifier);
             return f.program.sheetView() && f.program.sheetView()->isVisible() ? QStringLiteral("it opened")
                                                                                : QString();
         }},
        {"the sheet view follows the layout screen", "sheetview.html",
         "every change there shows in it at once, whether you type a margin",
         [](F &f) {
             SheetView &view = openSheetView(f);
             Form2 &layout = f.program.layoutScreen();
             typeAndLeave(control<TextBox>(layout, "Text12"), QStringLiteral("2"),
                          control<TextBox>(layout, "Text13"));
             return QTest::qWaitFor([&] { return view.sheet().model.TopMargin == 2.0f; })
                        ? QString()
                        : QStringLiteral("the view kept its margin");
         }},
        {"the sheet view shows the line-set screen's changes when opened again", "sheetview.html",
         "Changes made on the line-set screen (a height, a line width or the slope, a hand loaded, a design "
         "opened) show when you open the view again, since going back to that screen closes it.",
         [](F &f) {
             openSheetView(f);
             QTest::mouseClick(control<QToolButton>(f.program.layoutScreen(), "Command8"), Qt::LeftButton);
             form1 &lineSet = f.program.lineSetScreen();
             lineSet.activateWindow();
             if (!QTest::qWaitForWindowActive(&lineSet))
                 return QStringLiteral("the line-set screen is not active");
             typeAndLeave(control<TextBox>(lineSet, "Text3"), QStringLiteral("4"),
                          control<TextBox>(lineSet, "Text4"));
             QTest::mouseClick(control<QToolButton>(lineSet, "Command7"), Qt::LeftButton);
             f.program.showSheetView();
             return f.program.sheetView()->sheet().model.XHeightNibs == 4.0f
                        ? QString()
                        : QStringLiteral("the view shows the old x-height");
         }},
        {"+ and - zoom around the middle", "sheetview.html",
         "- and + (or Ctrl+- and Ctrl++) zoom out and in around the middle of the window.",
         [](F &f) {
             return zoomMoves(f, QPointF(0.5, 0.5), [](SheetView &view, QPointF at) {
                 // The pointer away from the middle, which the buttons do not follow.
                 pointerAt(view, at / 2);
                 control<QPushButton>(view, "Zoom in")->click();
                 control<QPushButton>(view, "Zoom in")->click();
                 control<QPushButton>(view, "Zoom out")->click();
             });
         }},
        {"Ctrl and the wheel zoom around the pointer", "sheetview.html",
         "Ctrl and the mouse wheel zoom out and in around the pointer: the point of the sheet under the "
         "pointer "
         "stays where it is.",
         [](F &f) {
             return zoomMoves(f, QPointF(0.25, 0.3), [](SheetView &view, QPointF at) {
                 QWidget *port = control<QAbstractScrollArea>(view, "SheetCanvas")->viewport();
                 QWheelEvent wheel(at, port->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton,
                                   Qt::ControlModifier, Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(port, &wheel);
             });
         }},
        {"a nib size composes the caption", "layout.html", "choose a nib size in the Size list;",
         [](F &f) {
             return captionAfter(f, true, pickNibSize);
         }},
        {"a brand alone keeps the caption", "layout.html",
         "choosing a brand alone leaves the caption as it is, until you choose its size",
         [](F &f) {
             return captionAfter(f, false, [](Form2 &layout) {
                 pickFromList(control<QComboBox>(layout, "Combo1"), QStringLiteral("Brause"));
             });
         }},
        {"No Brand Selected composes the caption", "layout.html",
         "choose No Brand Selected in the Nib Brand list",
         [](F &f) {
             return captionAfter(f, true, [](Form2 &layout) {
                 pickFromList(control<QComboBox>(layout, "Combo1"), QStringLiteral("No Brand Selected"));
             });
         }},
        {"a nib width typed composes the caption", "layout.html",
         "leave the Nib Width box, whether you typed a width or not;",
         [](F &f) {
             const QString typed = captionAfter(f, true, [](Form2 &layout) {
                 typeAndLeave(control<TextBox>(layout, "Text7"), QStringLiteral("0.2"),
                              control<TextBox>(layout, "Text12"));
             });
             return typed.isEmpty() ? captionAfter(f, true,
                                                   [](Form2 &layout) {
                                                       control<TextBox>(layout, "Text7")->setFocus();
                                                       control<TextBox>(layout, "Text12")->setFocus();
                                                   })
                                    : typed;
         }},
        {"the unit composes the caption", "layout.html", "switch between Inch and Millimetre;",
         [](F &f) {
             return captionAfter(f, true,
                                 [](Form2 &layout) { control<QRadioButton>(layout, "Option2")->click(); });
         }},
        {"a hand loaded composes the caption", "layout.html", "load a hand from the hands screen.",
         [&](F &f) {
             return captionAfter(f, true, [&f](Form2 &) {
                 Form3 &hands = F::shown(f.program.handsScreen());
                 control<QRadioButton>(hands, "Option", 1)->click();
                 QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
             });
         }},
        {"other changes keep the caption", "layout.html",
         "You can type anything you like in its place, and nothing else changes it",
         [](F &f) {
             return captionAfter(f, false, [](Form2 &layout) {
                 typeAndLeave(control<TextBox>(layout, "Text12"), QStringLiteral("1"),
                              control<TextBox>(layout, "Text13"));
                 control<QCheckBox>(layout, "Check1")->click();
                 control<QRadioButton>(layout, "Option4")->click();
                 pickFromList(control<QComboBox>(layout, "Combo1"), QStringLiteral("Brause"));
             });
         }},
        {"a left margin wider than the paper is refused", "paper.html",
         "Only the left margin is compared with the paper: a left margin wider than the paper is refused",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             typeAndLeave(control<TextBox>(layout, "Text13"), QStringLiteral("9"),
                          control<TextBox>(layout, "Text12"));
             return f.numbers() == QList<int>{10} && control<TextBox>(layout, "Text13")->text() == "0.5"
                        ? QString()
                        : QStringLiteral("the margin is %1").arg(control<TextBox>(layout, "Text13")->text());
         }},
        {"a top margin beyond the paper is taken", "paper.html",
         "A top margin itself is not compared with the paper's height: a top margin of 40 inches on paper 11 "
         "inches high is taken, and then no line set fits on the page.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             typeAndLeave(control<TextBox>(layout, "Text12"), QStringLiteral("40"),
                          control<TextBox>(layout, "Text13"));
             f.program.UpdateLayout();
             return f.numbers().isEmpty() && control<TextBox>(layout, "Text12")->text() == "40" &&
                            f.program.model.LineSetsFit <= 0
                        ? QString()
                        : QStringLiteral("the margin is %1 and %2 fit")
                              .arg(control<TextBox>(layout, "Text12")->text())
                              .arg(f.program.model.LineSetsFit);
         }},
        {"five line sets fit on letter paper", "paper.html",
         "For example, on Letter paper in portrait with a top margin of 0.5 inch and a top dead space of "
         "0.25 "
         "inch, a line set of 20 nib widths (3 of them space) with a nib of 0.1 inch is 2 inches tall, and 5 "
         "line sets fit.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             // The default line set, its x-height made 1.5 nib widths taller: 20 in all.
             control<TextBox>(f.program.lineSetScreen(), "Text3")->setText(QStringLiteral("8"));
             f.program.UpdateLayout();
             const SettingsModel &model = f.program.model;
             const bool design = layout.text(LayoutField::TopMargin) == "0.5" &&
                                 layout.text(LayoutField::TopDeadSpacePortrait) == "0.25" &&
                                 layout.text(LayoutField::NibWidth) == "0.1" && model.PageHeight == 11.0f;
             return design && model.LineSetNibs == 20 && model.SpaceNibs == 3 && model.LineSetsFit == 5
                        ? QString()
                        : QStringLiteral("%1 nib widths, %2 fit")
                              .arg(model.LineSetNibs)
                              .arg(model.LineSetsFit);
         }},
        {"the dead spaces start at a quarter inch", "deadspace.html", "They start at 0.25 inch;",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             for (LayoutField deadSpace :
                  {LayoutField::TopDeadSpacePortrait, LayoutField::LeftDeadSpacePortrait,
                   LayoutField::TopDeadSpaceLandscape, LayoutField::LeftDeadSpaceLandscape})
                 if (layout.text(deadSpace) != "0.25")
                     return QStringLiteral("a dead space shows %1").arg(layout.text(deadSpace));
             return QString();
         }},
        {"twenty-five nib brands", "nibs.html", "Nibruler knows 25 brands",
         [](F &f) {
             QComboBox *brands = control<QComboBox>(onLayoutScreen(f), "Combo1");
             int known = 0;
             for (int i = 0; i < brands->count(); ++i)
                 known += isCatalogueBrand(brands->itemText(i)) ? 1 : 0;
             return known == 25 ? QString() : QStringLiteral("%1 brands").arg(known);
         }},
        {"a height that is no number returns to 0", "lineset.html",
         "Text that is not a number is refused with a message and the box returns to 0.",
         [](F &f) {
             form1 &lineSet = F::shown(f.program.lineSetScreen());
             lineSet.activateWindow();
             if (!QTest::qWaitForWindowActive(&lineSet))
                 return QStringLiteral("the line-set screen is not active");
             typeAndLeave(control<TextBox>(lineSet, "Text3"), QStringLiteral("four"),
                          control<TextBox>(lineSet, "Text4"));
             return f.numbers().size() == 1 && control<TextBox>(lineSet, "Text3")->text() == "0"
                        ? QString()
                        : QStringLiteral("the box shows %1").arg(control<TextBox>(lineSet, "Text3")->text());
         }},
    };
    return all;
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpPathFromProgramFolder_data();
    void helpPathFromProgramFolder();
    void builtProgramFindsItsHelp();
    void helpButtonsOpenContents_data();
    void helpButtonsOpenContents();
    void f1OpensScreenTopic_data();
    void f1OpensScreenTopic();
    void exitButtonsCloseHelp_data();
    void exitButtonsCloseHelp();
    void frameCloseClosesHelp_data();
    void frameCloseClosesHelp();
    void linksStayInsideHelp_data();
    void linksStayInsideHelp();
    void shippedLinksAndPicturesResolve();
    void statementsHold_data();
    void statementsHold();
    void handsTableHolds_data();
    void handsTableHolds();
};

void HelpTest::helpPathFromProgramFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("folder") << "/usr/bin"
                            << "/usr/bin/../share/nibruler/help/index.html";
    QTest::newRow("ends in a separator") << "/opt/nib/"
                                         << "/opt/nib/../share/nibruler/help/index.html";
    QTest::newRow("root") << "/"
                          << "/../share/nibruler/help/index.html";
    QTest::newRow("blanks after a name") << "/opt/nib  "
                                         << "/opt/nib  /../share/nibruler/help/index.html";
    QTest::newRow("blanks after a separator") << "/opt/nib/ "
                                              << "/opt/nib/ ../share/nibruler/help/index.html";
    QTest::newRow("blank folder") << " "
                                  << " /../share/nibruler/help/index.html";
}

void HelpTest::helpPathFromProgramFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, helpFile);
    QCOMPARE(helpFilePath(folder), helpFile);
}

// The build tree lays out the program and its help as they are installed, for the program and for the
// tests alike, and the opening screen's load takes the help from there.
void HelpTest::builtProgramFindsItsHelp()
{
    QVERIFY(QFileInfo::exists(helpFilePath(QFileInfo(NIBRULER_PROGRAM).absolutePath())));
    ProgramFixture fixture;
    fixture.program.splash();
    QCOMPARE(fixture.program.helpFile(), helpFilePath(QCoreApplication::applicationDirPath()));
    QVERIFY(QFileInfo::exists(fixture.program.helpFile()));
}

void HelpTest::helpButtonsOpenContents_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("line-set screen") << "form1"
                                     << "Command5";
    QTest::newRow("layout screen") << "Form2"
                                   << "Command3";
}

void HelpTest::helpButtonsOpenContents()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    // Twice: the second click finds the window open on another page and goes back to the contents.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(control<QToolButton>(shown, qPrintable(button)), Qt::LeftButton);
        QVERIFY(fixture.program.helpWindow());
        QVERIFY(fixture.program.helpWindow()->isVisible());
        QCOMPARE(shownTopic(fixture.program), QString("index.html"));
        QVERIFY(!browserOf(fixture.program)->document()->isEmpty());
        browserOf(fixture.program)->setSource(QUrl("layout.html"));
        QCOMPARE(shownTopic(fixture.program), QString("layout.html"));
    }
    // Back retraces the way, pictures and all.
    QTest::mouseClick(control<QToolButton>(*fixture.program.helpWindow(), "Back"), Qt::LeftButton);
    QCOMPARE(shownTopic(fixture.program), QString("index.html"));
    const QTextDocument &page = *browserOf(fixture.program)->document();
    QVERIFY(page.resource(QTextDocument::ImageResource, QUrl("images/help.png")).isValid());
}

void HelpTest::f1OpensScreenTopic_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("topic");
    QTest::newRow("opening screen") << "frmSplash"
                                    << "opening.html";
    QTest::newRow("line-set screen") << "form1"
                                     << "lineset.html";
    QTest::newRow("layout screen") << "Form2"
                                   << "layout.html";
    QTest::newRow("hands screen") << "Form3"
                                  << "hands.html";
    QTest::newRow("printer prompt") << "Form6"
                                    << "printing.html#printer-prompt";
    QTest::newRow("dead-space test") << "Form9"
                                     << "deadspace.html#test-pages";
    QTest::newRow("sheet view") << "SheetView"
                                << "sheetview.html";
}

void HelpTest::f1OpensScreenTopic()
{
    QFETCH(QString, screen);
    QFETCH(QString, topic);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    shown.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown, Qt::Key_F1);
    QVERIFY(fixture.program.helpWindow());
    QCOMPARE(shownTopic(fixture.program), topic);
    const QTextDocument &page = *browserOf(fixture.program)->document();
    QVERIFY(!page.isEmpty());
    const QString anchor = QUrl(topic).fragment();
    QVERIFY2(anchor.isEmpty() || hasAnchor(page, anchor), qPrintable(anchor));
}

void HelpTest::exitButtonsCloseHelp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("line-set screen's exit") << "form1"
                                            << "Command6";
    QTest::newRow("layout screen's top exit") << "Form2"
                                              << "Command5";
    QTest::newRow("layout screen's bottom exit") << "Form2"
                                                 << "Command6";
}

void HelpTest::exitButtonsCloseHelp()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    fixture.program.showHelp(HelpTopic::Contents);
    QPointer<QWidget> window = fixture.program.helpWindow();
    QVERIFY(window && window->isVisible());
    QTest::mouseClick(control<QToolButton>(shown, qPrintable(button)), Qt::LeftButton);
    QVERIFY(!fixture.program.helpWindow());
    QVERIFY(!window);
    QCOMPARE(fixture.exitCodes, QList<int>{0});
    // Closed, help opens again afresh.
    fixture.program.showHelp(HelpTopic::LayoutScreen);
    QCOMPARE(shownTopic(fixture.program), QString("layout.html"));
}

void HelpTest::frameCloseClosesHelp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("opening screen") << "frmSplash";
    QTest::newRow("line-set screen") << "form1";
}

// The two screens that unload through their window frames take the help window with them.
void HelpTest::frameCloseClosesHelp()
{
    QFETCH(QString, screen);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    fixture.program.showHelp(HelpTopic::Contents);
    QPointer<QWidget> window = fixture.program.helpWindow();
    QVERIFY(window && window->isVisible());
    shown.close();
    QVERIFY(!fixture.program.helpWindow());
    QVERIFY(!window);
}

void HelpTest::linksStayInsideHelp_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another page of the help") << "other.html"
                                              << "other.html";
    QTest::newRow("a page of the help by its full address") << "HELP/other.html"
                                                            << "other.html";
    QTest::newRow("a place on the page") << "#end"
                                         << "index.html#end";
    QTest::newRow("a page beside the help folder") << "../outside.html"
                                                   << "index.html";
    QTest::newRow("the same page by its full address") << "OUTSIDE"
                                                       << "index.html";
    QTest::newRow("a link in the help folder to a page outside") << "escape.html"
                                                                 << "index.html";
    QTest::newRow("a file of the system") << "file:///etc/passwd"
                                          << "index.html";
    QTest::newRow("a page that is not there") << "missing.html"
                                              << "index.html";
    QTest::newRow("a picture of the help") << "images/in.png"
                                           << "index.html";
    QTest::newRow("a web address") << "https://example.com/help.html"
                                   << "index.html";
    QTest::newRow("a plain web address") << "http://example.com/"
                                         << "index.html";
    QTest::newRow("an e-mail address") << "mailto:someone@example.com"
                                       << "index.html";
}

// A click on a link follows it only to a page of the help; no other address opens, in the help window
// or through the desktop, and no picture from outside the help is loaded.
void HelpTest::linksStayInsideHelp()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);
    QTemporaryDir root;
    const QString help = root.filePath("help");
    QVERIFY(QDir().mkpath(help + "/images"));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(help + "/index.html", "<html><body><p>Contents</p><p><a name=\"end\"></a>End</p></body></html>");
    write(help + "/other.html", "<html><body><p>Other</p></body></html>");
    write(root.filePath("outside.html"), "<html><body><p>Outside</p></body></html>");
    QImage(4, 4, QImage::Format_RGB32).save(help + "/images/in.png");
    QImage(4, 4, QImage::Format_RGB32).save(root.filePath("out.png"));
    QVERIFY(QFile::link(root.filePath("outside.html"), help + "/escape.html"));
    link.replace("HELP", QUrl::fromLocalFile(help).toString());
    link.replace("OUTSIDE", QUrl::fromLocalFile(root.filePath("outside.html")).toString());

    UrlRecorder recorder;
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    HelpWindow window(help + "/index.html");
    window.showTopic(QString());
    auto *browser = control<HelpBrowser>(window, "Browser");
    Q_EMIT browser->anchorClicked(QUrl(link));
    const QUrl source = window.source();
    QCOMPARE(QFileInfo(source.toLocalFile()).fileName() +
                 (source.hasFragment() ? "#" + source.fragment() : ""),
             shown);
    QVERIFY(browser->toPlainText().contains(shown.startsWith("other") ? "Other" : "Contents"));
    QCOMPARE(recorder.opened, QList<QUrl>{});
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(scheme);

    QVERIFY(browser->loadResource(QTextDocument::ImageResource, QUrl("images/in.png")).isValid());
    QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl("../out.png")).isValid());
    QVERIFY(
        !browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(root.filePath("out.png")))
             .isValid());
}

// Every link of every shipped page leads to a shipped page and a place that page has, and every
// picture is shipped: a calligrapher never meets a blank page or a missing picture.
void HelpTest::shippedLinksAndPicturesResolve()
{
    const QString contents = helpFilePath(QCoreApplication::applicationDirPath());
    const QDir folder = QFileInfo(contents).absoluteDir();
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.size() > 5);
    HelpWindow window(contents);
    auto *browser = control<HelpBrowser>(window, "Browser");
    // A link leads to a page; a picture or a style sheet is a file.
    const QRegularExpression reference(R"re(<(a|img|link)\s[^>]*(?:href|src)="([^"]*)")re");
    for (const QString &page : pages) {
        QFile file(folder.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QUrl pageUrl = QUrl::fromLocalFile(folder.filePath(page));
        for (const QRegularExpressionMatch &match : reference.globalMatch(text)) {
            const QUrl target = pageUrl.resolved(QUrl(match.captured(2)));
            const QString where = page + ": " + match.captured(2);
            if (match.captured(1) != "a") {
                QVERIFY2(isHelpFile(folder.path(), target), qPrintable(where));
                continue;
            }
            QVERIFY2(isHelpPage(folder.path(), target), qPrintable(where));
            if (target.hasFragment()) {
                browser->setSource(target);
                QVERIFY2(hasAnchor(*browser->document(), target.fragment()), qPrintable(where));
            }
        }
    }
    for (HelpTopic topic :
         {HelpTopic::Contents, HelpTopic::OpeningScreen, HelpTopic::LineSetScreen, HelpTopic::LayoutScreen,
          HelpTopic::HandsScreen, HelpTopic::PrinterPrompt, HelpTopic::DeadSpaceTest, HelpTopic::SheetView}) {
        const QUrl target = QUrl::fromLocalFile(contents).resolved(QUrl(helpTopicPage(topic)));
        QVERIFY2(isHelpPage(folder.path(), target), qPrintable(helpTopicPage(topic)));
        browser->setSource(target);
        QVERIFY2(!target.hasFragment() || hasAnchor(*browser->document(), target.fragment()),
                 qPrintable(helpTopicPage(topic)));
    }
}

void HelpTest::statementsHold_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < statements().size(); ++i)
        QTest::newRow(statements()[i].name) << i;
}

// Each row is a sentence of the help with the program's behaviour it states: a sentence edited away, or
// a program that no longer does what it says, fails its row.
void HelpTest::statementsHold()
{
    QFETCH(int, index);
    const Statement &statement = statements()[index];
    QVERIFY2(pageWords(statement.page).contains(QString::fromUtf8(statement.sentence)),
             qPrintable(QStringLiteral("%1 no longer says: %2").arg(statement.page, statement.sentence)));
    ProgramFixture fixture;
    const QString why = statement.check(fixture);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void HelpTest::handsTableHolds_data()
{
    QTest::addColumn<int>("option");
    for (int option = 1; option <= kHandCount; ++option)
        QTest::newRow(qPrintable(handNames().at(option - 1))) << option;
}

// The table of the twelve hands gives each hand's zones, as its option writes them into the boxes: the
// ascenders from the top, the x-height, the descenders from the base line, and the slope.
void HelpTest::handsTableHolds()
{
    QFETCH(int, option);
    const HandPick hand = handPick(option);
    const auto shown = [&hand](std::initializer_list<HandField> fields) {
        QStringList texts;
        for (HandField field : fields)
            if (hand.boxes[field].visible)
                texts << hand.boxes[field].text;
        return texts.join(QStringLiteral(", "));
    };
    using H = HandField;
    const QString row =
        QStringList{hand.name, shown({H::ThirdAscender, H::SecondAscender, H::FirstAscender}),
                    shown({H::XHeight}), shown({H::FirstDescender, H::SecondDescender, H::ThirdDescender}),
                    shown({H::SlopeAngle})}
            .join(QStringLiteral("</td><td>"));
    QFile page(
        QFileInfo(helpFilePath(QCoreApplication::applicationDirPath())).absoluteDir().filePath("hands.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY2(text.contains("<tr><td>" + row + "</td></tr>"), qPrintable(row));
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
