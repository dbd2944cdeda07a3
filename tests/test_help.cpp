// SPDX-License-Identifier: GPL-3.0-or-later
// The help: where the program finds it, the help buttons and F1 opening it at the contents and at each
// screen's topic, QuitHelp closing it, the help window showing its own pages and nothing else, and the
// help's sentences that the screens can be asked about holding true of them.
#include "catalog/hands.h"
#include "catalog/nibcatalogue.h"
#include "contrast.h"
#include "platform/helpwindow.h"
#include "platform/printer.h"
#include "privatetmpfs.h"
#include "programfixture.h"
#include "render/deadspacepages.h"
#include "render/recordingsurface.h"
#include "render/sheetdrawing.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/formlinestyles.h"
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
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace nibruler;

namespace {

// Turns the screen names that the data rows carry as text into the widget itself, so that one test
// body can run over several screens. The names are matched exactly and case counts: "form1" begins
// with a small letter, "Form2" with a capital. The caller still has to show the widget it gets,
// which the tests here do through ProgramFixture::shown.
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
    if (name == "FormLineStyles")
        return &program.lineStylesScreen();
    // The sheet view is the one screen here reached through a pointer, and other checks in this
    // file test that pointer for null. It is therefore opened first and its pointer read
    // afterwards; in the other order the caller could dereference null.
    if (name == "SheetView") {
        program.showSheetView();
        return program.sheetView();
    }
    // qFatal ends the test program, so nothing is returned after it. A misspelt name in a data row
    // therefore stops the whole run rather than failing its own row.
    qFatal("no screen %s", qPrintable(name));
}

// Looks the name up in the laid-out document, not in the page's source, so it tells whether the
// browser could really jump there. The page has to be loaded in the browser before its document is
// passed in. An empty document gives false.
bool hasAnchor(const QTextDocument &document, const QString &name)
{
    // The names sit on the character format of single runs of text, so the walk goes through the
    // blocks and, within each block, its fragments. One fragment can carry several names; contains
    // compares whole names, so "test" does not match "test-pages".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

// The page the help window shows, as a path relative to the help's folder with its place on the page.
QString shownTopic(const Program &program)
{
    // The help window is dereferenced without a check, so callers first make sure that it exists.
    // Just the file name of the page is kept: a source of /x/help/printing.html#printer-prompt
    // gives "printing.html#printer-prompt", and a page outside the help folder would show under
    // its bare name too.
    const QUrl source = program.helpWindow()->source();
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    return source.hasFragment() ? page + "#" + source.fragment() : page;
}

// Needs an existing help window, as shownTopic does. The pointer belongs to that window and must
// not be kept past an exit that closes the help.
QTextBrowser *browserOf(const Program &program)
{
    return control<QTextBrowser>(*program.helpWindow(), "Browser");
}

// Records every address handed to the desktop to open, which the help must never do.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // The addresses in the order they came, repeats included. A test passes when this list is
    // still empty after the click.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices finds this slot by its name, given as the string "open", and calls it with
    // the address. Renaming it, changing its argument or taking it out of the slots would break
    // that link without a compile error, and the recorder would then stay empty whatever the help
    // did.
    void open(const QUrl &url) { opened.append(url); }
};

// A help page's words as a reader sees them: no markup, entities read, blanks joined.
QString pageWords(const QString &page)
{
    // The page is read from the help beside the test program, the same folder that the other tests
    // take the shipped pages from. The argument is a bare file name such as "layout.html".
    QFile file(QFileInfo(helpFilePath(QCoreApplication::applicationDirPath())).absoluteDir().filePath(page));
    // A page that cannot be read gives an empty text. No sentence is found in that, so the row
    // fails as if the sentence had been edited away.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The tags go before the entities are read. The other way round, "a &lt; b &gt; c" would first
    // become "a < b > c" and the pattern would then cut out the middle as if it were a tag.
    // Nothing is put in a tag's place, so words parted by tags alone run together.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // The ampersand comes last, so that a page showing the text &lt; to its reader, written
    // &amp;lt;, ends as "&lt;" and is not read a second time into "<". These three entities are
    // the ones read here; another one stays in the text as it is written in the page.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Line breaks and indents of the page's source become single blanks, so a sentence in the
    // table below matches however the page wraps it. The sentences in the table must hold single
    // blanks themselves.
    return text.simplified();
}

// The screens as the user has them on the layout screen, active, printing to PDF.
Form2 &onLayoutScreen(ProgramFixture &f)
{
    // Sets the printer to PDF on each call, so a check that wants an installed printer has to
    // choose it after calling this, not before. The layout is worked out anew once both screens
    // are shown, so that the model holds the figures of the boxes when the caller reads it.
    f.program.printer().usePdf();
    ProgramFixture::shown(f.program.lineSetScreen());
    Form2 &layout = ProgramFixture::shown(f.program.layoutScreen());
    f.program.UpdateLayout();
    layout.activateWindow();
    // A window that does not become active gives a warning and no failure: many checks work with
    // clicks and need no focus. A check that depends on the keyboard then fails at its own
    // comparison, with this warning above it in the log.
    if (!QTest::qWaitForWindowActive(&layout))
        qWarning("the layout screen is not active");
    return layout;
}

// Goes by way of the layout screen, which leaves that screen shown and its layout worked out
// before the view draws. It can be called again on the same fixture, as noteWithLeftMargin does
// for each margin. The view belongs to the program; the reference is for use within the check.
SheetView &openSheetView(ProgramFixture &f)
{
    onLayoutScreen(f);
    f.program.showSheetView();
    return *f.program.sheetView();
}

// The pointer's place on the sheet as the view says it, in inches from the paper's corner.
std::optional<QPointF> pointerAt(SheetView &view, QPointF at)
{
    // The place is given in the viewport's own pixels. The move is sent straight to the viewport,
    // so the real pointer stays where it is and the answer does not depend on the desktop.
    // sendEvent returns after the event is handled, so the label can be read on the next line.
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
    // Reads the sheet's place under one window point before and after the zoom and compares the
    // two. The zoom is handed the view and that point, so the same measuring serves the buttons,
    // which keep the middle, and the wheel, which keeps the pointer. An empty answer means the
    // point stayed.
    SheetView &view = openSheetView(f);
    view.resize(500, 600);
    control<QPushButton>(view, "True size")->click();
    // The resize and the change to true size have to take effect before the scroll bars are read.
    // Their ranges follow from the sizes of the sheet and the window, and half of an old maximum
    // would not be the middle.
    QCoreApplication::processEvents();
    auto *canvas = control<QAbstractScrollArea>(view, "SheetCanvas");
    for (QScrollBar *bar : {canvas->horizontalScrollBar(), canvas->verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    const QSize port = canvas->viewport()->size();
    // With a viewport of 400 by 500 pixels, the fraction (0.25, 0.3) is the point (100, 150).
    // Taking a fraction keeps the point inside the viewport whatever room the frame and the scroll
    // bars leave.
    const QPointF at(port.width() * fraction.x(), port.height() * fraction.y());
    const std::optional<QPointF> before = pointerAt(view, at);
    const double scale = view.pixelsPerInch();
    zoom(view, at);
    QCoreApplication::processEvents();
    const std::optional<QPointF> after = pointerAt(view, at);
    if (!before || !after)
        return QStringLiteral("the pointer is off the sheet");
    // A zoom that did nothing would leave the point where it was and look like a success, so an
    // unchanged scale is reported by itself. The exact comparison is wanted: a scale that was not
    // touched is the same double.
    if (view.pixelsPerInch() == scale)
        return QStringLiteral("nothing zoomed");
    // The 0.02 inch leaves room for the places being read from the label's printed figures and for
    // scroll bars that move in whole pixels. A zoom around some other point shifts the place by
    // much more than that.
    if (std::abs(before->x() - after->x()) > 0.02 || std::abs(before->y() - after->y()) > 0.02)
        return QStringLiteral("(%1, %2) in became (%3, %4) in")
            .arg(before->x())
            .arg(before->y())
            .arg(after->x())
            .arg(after->y());
    return {};
}

// Chooses an entry as a user would. An empty entry stands for the first one in the list, for lists
// whose wording does not matter to the check. An entry that is not found gives the index -1, which
// leaves the list with nothing chosen.
void pickFromList(QComboBox *list, const QString &entry)
{
    const int index = entry.isEmpty() ? 0 : list->findText(entry);
    list->setCurrentIndex(index);
    // QComboBox sends activated when the user chooses, not when setCurrentIndex does, so it is
    // sent by hand. Without it, code that waits for the user's choice would not run.
    Q_EMIT list->activated(index);
}

// Why the caption typed by the user was (or was not) rewritten by the change, or nothing as the help says.
QString captionAfter(ProgramFixture &f, bool rewritten, const std::function<void(Form2 &)> &change)
{
    // Each call begins by putting the same typed caption back, so a check can call this twice and
    // the second change is judged by itself. Text5 on the layout screen is the caption's box.
    Form2 &layout = onLayoutScreen(f);
    const QString own = QStringLiteral("My own caption");
    control<TextBox>(layout, "Text5")->setText(own);
    change(layout);
    const QString caption = control<TextBox>(layout, "Text5")->text();
    // Compares two yes-or-no answers: whether the caption changed and whether it should have. With
    // rewritten true and the caption still "My own caption", false differs from true and the
    // caption is reported; with the caption changed, true equals true and nothing is reported.
    if ((caption != own) != rewritten)
        return QStringLiteral("the caption is \"%1\"").arg(caption);
    return {};
}

// The brand is chosen before the size, since the size belongs to the brand; the empty entry then
// takes the first size, whichever it is. The empty text returned is dropped: captionAfter takes
// the function as one that returns nothing.
QString pickNibSize(Form2 &layout)
{
    pickFromList(control<QComboBox>(layout, "Combo1"), QStringLiteral("Brause"));
    pickFromList(control<QComboBox>(layout, "Combo2"), QString());
    return {};
}

// The user ends the program: "line-set X" on the line-set screen, else on the layout screen, with X
// Ctrl+Q or the name of the button clicked.
void endThrough(ProgramFixture &f, const QString &way)
{
    // The first word picks the screen and the last word the action: "line-set Command6" clicks
    // Command6 on the line-set screen, and "Command5", having no blank, is its own last word and
    // goes to the layout screen. The casts give both branches the common type QWidget, which two
    // unrelated screen classes do not have by themselves.
    QWidget &screen = way.startsWith(QStringLiteral("line-set "))
                          ? static_cast<QWidget &>(f.program.lineSetScreen())
                          : static_cast<QWidget &>(f.program.layoutScreen());
    const QString what = way.section(u' ', -1);
    if (what != "Ctrl+Q") {
        QTest::mouseClick(control<QToolButton>(screen, qPrintable(what)), Qt::LeftButton);
        return;
    }
    screen.activateWindow();
    // A shortcut answers in the active window, so the key is sent once the window is active. If it
    // does not become active nothing is pressed, and the count of questions in endingAsks shows
    // it.
    if (QTest::qWaitForWindowActive(&screen))
        QTest::keySequence(&screen, QKeySequence(what));
}

// The colour is handed over before the click, because the click asks for it at once. Picture1 on
// the layout screen is the swatch of the line colour. The layout screen should be shown by then,
// since the swatch gets a real mouse click.
void pickLineColour(ProgramFixture &f, const QColor &colour)
{
    f.dialogs.setNextColour(colour);
    QTest::mouseClick(control<Swatch>(f.program.layoutScreen(), "Picture1"), Qt::LeftButton);
}

// Why ending the program the given way asked or ended otherwise than expected, or nothing.
QString endingAsks(ProgramFixture &f, const QString &way, int questions, bool ends)
{
    // The fixture's count of questions is a running total, so the expected number is the total
    // since the fixture was made. The answer to the question has to be set before this is called.
    // An exit code is recorded when the program ends: with ends true an empty list of codes is the
    // failure, with ends false a filled one.
    endThrough(f, way);
    if (f.dialogs.saveChangesQuestions() != questions || f.exitCodes.isEmpty() == ends)
        return QStringLiteral("asked %1 times, and the program %2")
            .arg(f.dialogs.saveChangesQuestions())
            .arg(f.exitCodes.isEmpty() ? QStringLiteral("runs on") : QStringLiteral("ended"));
    return {};
}

// The sheet view's note once the layout screen holds the given left margin, put in as a design puts it,
// past the check that would refuse it as it is typed.
QString noteWithLeftMargin(ProgramFixture &f, const QString &margin)
{
    SheetView &view = openSheetView(f);
    // The count is taken before the margin changes. The view draws some time after the layout is
    // worked out, and a count read later could already hold the new drawing, so that the wait
    // would run out. The note is read after a further redraw, so it belongs to the new margin.
    const int redraws = view.redraws();
    control<TextBox>(f.program.layoutScreen(), "Text13")->setText(margin);
    f.program.UpdateLayout();
    if (!QTest::qWaitFor([&] { return view.redraws() > redraws; }))
        return QStringLiteral("(the view was not drawn again)");
    return view.note();
}

// A shipped design with some of its lines (counted from 0) replaced, saved in the fixture's folder.
QString designVariant(ProgramFixture &f, const QString &name, const QString &base,
                      const QMap<int, QByteArray> &lines)
{
    // A base design that cannot be read, or a copy that cannot be written, gives an empty path,
    // and the check then fails when it tries to open that. The key of each replacement is a line
    // counted from 0, so {27, " 9 "} replaces the 28th line. A key has to lie within the design's
    // lines.
    QFile from(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(base));
    if (!from.open(QIODevice::ReadOnly))
        return {};
    // Splitting at the line feed leaves the carriage return at the end of each piece. That is why
    // a replaced line gets its own '\r' below and the pieces are joined by a bare line feed: the
    // copy then has CR LF on the new lines as on the old ones.
    QList<QByteArray> text = from.readAll().split('\n');
    for (auto line = lines.cbegin(); line != lines.cend(); ++line)
        text[line.key()] = line.value() + '\r';
    // An earlier variant of the same name is overwritten, which the checks that loop over several
    // variants rely on. The file is flushed and closed as the function returns, so a program
    // started afterwards reads it whole.
    const QString path = f.folder.filePath(name);
    QFile to(path);
    if (!to.open(QIODevice::WriteOnly) || to.write(text.join('\n')) < 0)
        return {};
    return path;
}

// Gives the path of a design in the test data itself, not a copy. Checks read or open these files
// and save under the fixture's folder, so the shipped ones stay as they are for the next row.
QString shippedDesign(const QString &name)
{
    return QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(name);
}

// The command line's lines on standard error.
QStringList saidLines(const Run &run)
{
    // Empty lines are left out, so the line feed that ends the last message does not count as a
    // further line, and a silent run gives an empty list.
    return QString::fromUtf8(run.errors).split(u'\n', Qt::SkipEmptyParts);
}

// Why the command line on the given arguments ended otherwise than expected: its exit status, the one
// line it says (holding the given words; none when they are empty) and whether the file is made.
QString commandLineGives(ProgramFixture &f, const QStringList &arguments, int exitCode, const QString &said,
                         const QString &made)
{
    // The program runs as a process of its own, with the fixture's folder as its home, so it finds
    // no settings or files but those the check put there.
    const Run run = runProgram(f.folder.path(), arguments);
    const QStringList lines = saidLines(run);
    // With no words given, the run must be silent; with words given, there must be exactly one
    // line and it must hold them. A message said twice therefore fails, as does a second message
    // of another kind.
    const bool saidRight = said.isEmpty() ? lines.isEmpty() : lines.size() == 1 && lines[0].contains(said);
    // The file must exist exactly when the expected status is 0. With status 1 expected, a file
    // found there makes true differ from false and the run is reported. The path must therefore
    // not hold a file from an earlier run when a refusal is expected.
    if (run.exitCode != exitCode || !saidRight || QFileInfo::exists(made) != (exitCode == 0))
        return QStringLiteral("exit %1, said: %2").arg(run.exitCode).arg(QString::fromUtf8(run.errors));
    return {};
}

// The program started under each locale in turn on one store, the first typing a top dead space and
// calibrating the sheet view: why a later start reads another dead space or calibration, or nothing.
QString acrossLocales(bool calibration)
{
    // A default-made QLocale takes the default at that moment, so this keeps the locale in force
    // before the loop. The guard puts it back on each way out, including the early returns, since
    // the default belongs to the whole process and later rows would otherwise run in Arabic.
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QMap<QString, QString> stored;
    QString calibrated;
    // German comes first because it writes the decimal comma: what is typed as "0,3" has to be
    // kept in a form that the two later starts read as the same number. Those starts write numbers
    // in other ways than German does.
    for (const char *name : {"de_DE", "en_US", "ar_EG"}) {
        // The locale is set before the fixture is made, so that the whole start of the program,
        // reading the store included, happens under it.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        ProgramFixture f(stored);
        // The kept calibration is written into the new fixture's store before the view opens, as
        // it would stand there when the program starts again. On the first pass nothing is kept
        // yet and the store stays without one.
        if (!calibrated.isEmpty())
            f.preferences.writeIn(viewPreference::Section, viewPreference::Calibration, calibrated);
        SheetView &view = openSheetView(f);
        Form2 &layout = f.program.layoutScreen();
        // An empty store marks the first pass. The insert below fills it even when nothing was
        // kept, by way of value_or, so typing and calibrating happen once and the later passes
        // just read.
        if (stored.isEmpty()) {
            typeAndLeave(control<TextBox>(layout, "Text21"), QStringLiteral("0,3"),
                         control<TextBox>(layout, "Text1"));
            view.calibrate(104);
            stored.insert(QStringLiteral("topdeadp"),
                          f.preferences.read(QStringLiteral("topdeadp")).value_or(""));
            calibrated = f.preferences.readIn(viewPreference::Section, viewPreference::Calibration)
                             .value_or(QString());
            continue;
        }
        // The comparison is exact on purpose: 0.3 read back as a single equals 0.3f. A comma that
        // was misread would give 0 or 3 instead.
        if (!calibration && f.program.model.PrevTopDeadSpacePortrait != 0.3f)
            return QStringLiteral("under %1 the top dead space is %2")
                .arg(QString::fromLatin1(name))
                .arg(f.program.model.PrevTopDeadSpacePortrait);
        // Calibrating with 104 gives 100 / 104, about 0.9615. The narrow bound of 1e-9 also asks
        // that the kept text holds enough digits: a value kept as 0.96 would be off by about
        // 0.0015 and fail.
        if (calibration && std::abs(view.calibration() - 100.0 / 104) > 1e-9)
            return QStringLiteral("under %1 the calibration is %2")
                .arg(QString::fromLatin1(name))
                .arg(view.calibration());
    }
    return {};
}

// A design file's bytes, with its CR LF line ends made the given ones.
QByteArray withLineEnds(const QByteArray &design, const QByteArray &ends)
{
    // replace works in place, so it is done on a copy and the caller's bytes stay for the next
    // kind of line end. The pair is replaced as one, so a line keeps a single end; asking for CR
    // LF gives the design back unchanged.
    return QByteArray(design).replace("\r\n", ends);
}

// The program on the command line with arguments of any bytes, passed through the shell's printf.
Run runWithBytes(const QString &home, const QList<QByteArray> &arguments)
{
    // A QString cannot hold a byte that is not valid text, so the bytes travel as octal escapes in
    // plain ASCII. The loop runs over the arguments as they stood at its start; each turn adds one
    // decoded argument at the end and drops the first. From A B it makes B a, then a b: all
    // decoded and in order. With exec the exit status and the messages are the program's own.
    QStringList command{
        "-c", "p=$1; shift; for a; do set -- \"$@\" \"$(printf \"$a\")\"; shift; done; exec \"$p\" \"$@\"",
        "sh", NIBRULER_PROGRAM};
    for (const QByteArray &argument : arguments) {
        QString escaped;
        // Each byte becomes a backslash and three octal digits: 'd' becomes \144 and the byte FF
        // \377. As ordinary characters are escaped too, printf meets no percent sign in its
        // format. The cast to quint8 matters where char is signed, since FF would otherwise be the
        // number -1.
        for (const char c : argument)
            escaped += QStringLiteral("\\%1").arg(quint8(c), 3, 8, QLatin1Char('0'));
        command << escaped;
    }
    return runProgram(home, command, QStringLiteral("/bin/sh"));
}

// A sentence of the help, where it stands, and how the program shows it true: the reason it is false,
// or nothing.
struct Statement
{
    // The name of the test row, also used to run that row alone from the command line. It has to
    // differ from the other names to be of use there.
    const char *name;
    // The page's bare file name in the help folder.
    const char *page;
    // The words as pageWords gives them: without tags, with single blanks and in UTF-8. Part of a
    // sentence is enough, since the page is searched for it.
    const char *sentence;
    // Gets a fixture made for this row alone. It returns an empty text when the program behaves as
    // the sentence says, the reason when it does not, and a reason beginning with "skip: " when
    // the machine cannot run the check.
    std::function<QString(ProgramFixture &)> check;
};

// The table is built at the first call and kept, so the data function and the test body see the
// same list and the row's index means the same entry in both. A new sentence of the help needs
// just one more entry here.
const QList<Statement> &statements()
{
    using F = ProgramFixture;
    static const QList<Statement> all{
        {"Ctrl+O on the layout screen", "index.html", "Opens a saved design (line-set and layout screens).",
         [](F &f) {
             // Walks from the opening screen to the layout screen with the program's own steps, as
             // a user does, rather than showing the layout screen directly.
             f.program.start();
             f.program.continueToLineSetScreen();
             f.program.forwardToLayoutScreen();
             Form2 &layout = F::shown(f.program.layoutScreen());
             layout.activateWindow();
             if (!QTest::qWaitForWindowActive(&layout))
                 return QStringLiteral("the layout screen is not active");
             QTest::keyClick(&layout, Qt::Key_O, Qt::ControlModifier);
             return f.dialogs.fileQuestions().size() == 1 ? QString()
                                                          : QStringLiteral("no file was asked for");
         }},
        {"Enter on a hand's option loads it", "hands.html",
         "Enter on a hand's option picks that hand and loads it, as Load does.",
         [](F &f) {
             f.program.lineSetScreen().show();
             Form3 &hands = F::shown(f.program.handsScreen());
             // The third hand's option takes the focus without being chosen first, so that the
             // Enter below has to do both: choose the hand and load it. The loaded hand is told by
             // its name in the caption, and by the hands screen having closed.
             auto *option = control<QRadioButton>(hands, "Option", 3);
             option->setFocus(Qt::TabFocusReason);
             QTest::keyClick(option, Qt::Key_Enter);
             return option->isChecked() && hands.isHidden() &&
                            control<TextBox>(f.program.layoutScreen(), "Text5")
                                ->text()
                                .contains(option->text())
                        ? QString()
                        : QStringLiteral("the hand was not loaded");
         }},
        {"F1 in the calibration window", "sheetview.html", "F1 in the calibration window opens this page,",
         [](F &f) {
             SheetView &view = openSheetView(f);
             // The calibration window is modal and runs its own event loop inside the click below,
             // so the click returns when that window has closed. What is to happen in the window
             // is therefore queued beforehand and runs as soon as its loop does.
             QTimer::singleShot(0, [] {
                 QWidget *dialog = QApplication::activeModalWidget();
                 if (!dialog)
                     return;
                 dialog->activateWindow();
                 if (QTest::qWaitForWindowActive(dialog))
                     QTest::keyClick(dialog, Qt::Key_F1);
                 // Escape is sent even when the window did not become active. It closes the
                 // window; with the window left open, the click that opened it would not return
                 // and the test would hang.
                 QTest::keyClick(dialog, Qt::Key_Escape);
             });
             QTest::mouseClick(control<QPushButton>(view, "Calibrate the true size"), Qt::LeftButton);
             return f.program.helpWindow() && f.program.helpWindow()->source().fileName() == "sheetview.html"
                        ? QString()
                        : QStringLiteral("the sheet view's page did not open");
         }},
        {"the layout screen says where the PDF went", "printing.html",
         "Once the PDF is saved, the layout screen says where, for a few seconds, in place of the printer's",
         [](F &f) {
             f.program.printer().usePdf();
             f.program.start();
             f.program.continueToLineSetScreen();
             f.program.forwardToLayoutScreen();
             const QString pdf = f.folder.filePath("sheet.pdf");
             // The file name is set before printing, because printing to PDF asks for it at once.
             // The label is read straight after Print, as the message stands there for a few
             // seconds and then gives way to the printer's name.
             f.dialogs.setNextFileName(pdf);
             if (!f.program.Print())
                 return QStringLiteral("nothing was printed");
             return control<QLabel>(f.program.layoutScreen(), "Label5")->text().startsWith("Saved as ")
                        ? QString()
                        : QStringLiteral("the printer's label does not say where");
         }},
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
             // The key goes to the widget that holds the focus, where a user's key would arrive,
             // and to the screen itself when none does. The check below allows for a sheet view
             // that does not exist as well as one that is hidden.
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
             // The view takes over a change some time after the box is left, so the margin is
             // waited for rather than read at once. The value 2 has no rounding as a single and
             // can be compared exactly.
             return QTest::qWaitFor([&] { return view.sheet().model.TopMargin == 2.0f; })
                        ? QString()
                        : QStringLiteral("the view kept its margin");
         }},
        {"the sheet view shows the line-set screen's changes when opened again", "sheetview.html",
         "Changes made on the line-set screen (a height, a line width or the slope, a hand loaded, a design "
         "opened) show when you open the view again, since going back to that screen closes it.",
         [](F &f) {
             openSheetView(f);
             // The order follows the sentence: the view is opened once, Back closes it, the
             // x-height changes while it is closed, and it is opened again after Command7 has led
             // back to the layout screen. Had the view not been open before, the check would not
             // show that an old view takes up new figures.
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
                 // Two steps in and one out leave the view one step larger. One in and one out
                 // could end at the scale they began with, which zoomMoves reports as nothing
                 // zoomed, and both buttons are to be tried.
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
                 // A wheel turn is counted in eighths of a degree and a common notch is 120, so
                 // 240 stands for two notches away from the user. The point lies off the middle,
                 // at a quarter of the width, so a zoom around the middle would shift it and be
                 // noticed.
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
             // Two runs for the two halves of the sentence: first a width is typed, then the box
             // is merely entered and left. The second runs when the first has passed, and
             // captionAfter puts the typed caption back in between, so the second cannot pass on
             // the first one's rewriting.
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
                 // Loading goes through the hands screen itself: the first hand's option is
                 // chosen, then Command1 loads it. The fixture is captured because the hands
                 // screen belongs to the program and not to the layout screen handed in.
                 Form3 &hands = F::shown(f.program.handsScreen());
                 control<QRadioButton>(hands, "Option", 1)->click();
                 QTest::mouseClick(control<QToolButton>(hands, "Command1"), Qt::LeftButton);
             });
         }},
        {"other changes keep the caption", "layout.html",
         "You can type anything you like in its place, and nothing else changes it",
         [](F &f) {
             return captionAfter(f, false, [](Form2 &layout) {
                 // Several kinds of change in a row, a margin, a check box, the orientation and a
                 // brand without its size, none of which may touch the caption. If one does, the
                 // row fails without telling which; taking them out one by one finds it.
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
             // Exactly one message, number 10, has to have been shown, and the box is back at 0.5.
             // Comparing the whole list also catches the same message shown twice.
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
             // The margin stays in its box and no message was shown, so the value was taken. The
             // count may come out below zero, since the margin alone is taller than the page; any
             // count that is not positive means that no set fits.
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
             // First makes sure that the sheet is the one the sentence describes. A changed
             // default would otherwise make the count wrong, or right by chance. Then 20 nib
             // widths of 0.1 inch are 2 inches: five sets take 10 of the page's 11 inches, and a
             // sixth would need 12.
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
             // The list also holds entries that are no brand, such as No Brand Selected, so its
             // length is not the number wanted. Just the entries the catalogue knows are counted.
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
        {"a changed design is offered for saving, and Save saves it", "layout.html",
         "Nibruler first asks Save the changes to this design?: Save saves the design first, through the "
         "save window;",
         [](F &f) {
             onLayoutScreen(f);
             pickLineColour(f, Qt::blue);
             const QString saved = f.folder.filePath("design.nbr");
             // Both answers are set before the program is ended: Save for the question, and then
             // the file name that the save window will ask for. The row passes when one question
             // was asked, the program ended and the file is there.
             f.dialogs.setNextSaveChanges(SaveChanges::Save);
             f.dialogs.setNextFileName(saved);
             const QString why = endingAsks(f, "Command5", 1, true);
             return !why.isEmpty()             ? why
                    : QFileInfo::exists(saved) ? QString()
                                               : QStringLiteral("nothing saved");
         }},
        {"Discard ends without saving", "layout.html", "Discard ends without saving;",
         [](F &f) {
             onLayoutScreen(f);
             pickLineColour(f, Qt::blue);
             f.dialogs.setNextSaveChanges(SaveChanges::Discard);
             // The count of file questions is what tells Discard from Save here: both end the
             // program after one question, but Discard must not lead to the save window.
             const QString why = endingAsks(f, "Command6", 1, true);
             return !why.isEmpty()                        ? why
                    : f.dialogs.fileQuestions().isEmpty() ? QString()
                                                          : QStringLiteral("a file was asked for");
         }},
        {"Cancel keeps the program and the design", "layout.html",
         "Cancel leaves everything as it was, the program still running.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             pickLineColour(f, Qt::blue);
             // The colour is kept from before the question, so that the check can tell that Cancel
             // left the change itself in place and did not go back to the old colour. The design
             // must still count as changed, so that a later exit asks again.
             const qint32 blue = control<Swatch>(layout, "Picture1")->backColor();
             f.dialogs.setNextSaveChanges(SaveChanges::Cancel);
             const QString why = endingAsks(f, "Ctrl+Q", 1, false);
             if (!why.isEmpty())
                 return why;
             return layout.isVisible() && f.program.designChanged() &&
                            control<Swatch>(layout, "Picture1")->backColor() == blue
                        ? QString()
                        : QStringLiteral("the screen or the design changed");
         }},
        {"an unchanged design ends at once", "layout.html",
         "When the design has not changed, the program ends at once, without a question.",
         [](F &f) {
             onLayoutScreen(f);
             return endingAsks(f, "Command5", 0, true);
         }},
        {"a unit switch and a colour put back are no change", "layout.html",
         "Switching the unit and back, or picking a colour and then the old one again, is no change.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             // A top margin whose single does not come back from millimetres by itself, saved.
             typeAndLeave(control<TextBox>(layout, "Text12"), QStringLiteral("0.35"),
                          control<TextBox>(layout, "Text1"));
             // Saving makes the typed margin part of the unchanged design. Without it the margin
             // itself would be a change and the question would be right to come. The unit then
             // goes to millimetres and back and the colour to blue and back to black, and the
             // program has to end with no question.
             f.dialogs.setNextFileName(f.folder.filePath("margin.nbr"));
             QTest::mouseClick(control<QToolButton>(layout, "Command4"), Qt::LeftButton);
             control<QRadioButton>(layout, "Option2")->click();
             control<QRadioButton>(layout, "Option1")->click();
             pickLineColour(f, Qt::blue);
             pickLineColour(f, Qt::black);
             return endingAsks(f, "Command6", 0, true);
         }},
        {"the line-set screen's Exit offers a changed design for saving", "lineset.html",
         "Ends the program. When the design has changed since it was last opened or saved, Nibruler first "
         "asks whether to save it",
         [](F &f) {
             form1 &lineSet = F::shown(f.program.lineSetScreen());
             typeAndLeave(control<TextBox>(lineSet, "Text3"), QStringLiteral("4"),
                          control<TextBox>(lineSet, "Text4"));
             f.dialogs.setNextSaveChanges(SaveChanges::Discard);
             return endingAsks(f, "line-set Command6", 1, true);
         }},
        {"Tab comes into a group of options on the chosen one", "index.html",
         "In a group of options, such as Ascenders or Orientation: choose the next or the previous option. "
         "Tab comes into a group on the option chosen, and the next Tab leaves it.",
         [](F &f) {
             form1 &lineSet = F::shown(f.program.lineSetScreen());
             lineSet.activateWindow();
             if (!QTest::qWaitForWindowActive(&lineSet))
                 return QStringLiteral("the line-set screen is not active");
             auto *two = control<QRadioButton>(lineSet, "Option4");
             auto *one = control<QRadioButton>(lineSet, "Option8");
             // The second of the options is chosen first, so that landing on it shows that Tab
             // follows the choice and not the order of the options.
             chooseOption(two);
             // The box before the ascenders' options in the Tab order.
             auto *space = control<TextBox>(lineSet, "Text17");
             space->setFocus(Qt::TabFocusReason);
             QTest::keyClick(space, Qt::Key_Tab);
             if (QApplication::focusWidget() != two)
                 return QStringLiteral("Tab did not land on the chosen option");
             QTest::keyClick(two, Qt::Key_Down);
             if (QApplication::focusWidget() != one || !one->isChecked())
                 return QStringLiteral("Down did not choose the next option");
             QTest::keyClick(one, Qt::Key_Tab);
             // When the focus went to something that is no radio button, or to nothing, the cast
             // gives null, and that counts as having left the group. Another option counts as
             // staying when it has the same parent widget.
             const auto *next = qobject_cast<QRadioButton *>(QApplication::focusWidget());
             return next && next->parentWidget() == one->parentWidget()
                        ? QStringLiteral("Tab stayed in the group")
                        : QString();
         }},
        {"Ctrl+Q offers a changed design for saving", "index.html",
         "Ends the program, as Exit does: a changed design is first offered for saving.",
         [](F &f) {
             form1 &lineSet = F::shown(f.program.lineSetScreen());
             typeAndLeave(control<TextBox>(lineSet, "Text3"), QStringLiteral("4"),
                          control<TextBox>(lineSet, "Text4"));
             f.dialogs.setNextSaveChanges(SaveChanges::Cancel);
             const QString why = endingAsks(f, "line-set Ctrl+Q", 1, false);
             if (!why.isEmpty())
                 return why;
             // The row names no screen: every other screen takes the key alike.
             f.program.showSheetView();
             // One question was asked already, on the line-set screen. The total has to rise by
             // one for each screen, to 2 on the opening screen and to 5 on the last one, and no
             // exit code may appear. The sheet view is opened above because its pointer goes into
             // the list.
             int asked = 1;
             for (QWidget *screen :
                  std::initializer_list<QWidget *>{&f.program.splash(), &f.program.handsScreen(),
                                                   f.program.sheetView(), &f.program.backdrop()}) {
                 F::shown(*screen).activateWindow();
                 if (QTest::qWaitForWindowActive(screen))
                     QTest::keySequence(screen, QKeySequence(QStringLiteral("Ctrl+Q")));
                 f.dialogs.setNextSaveChanges(SaveChanges::Cancel);
                 if (f.dialogs.saveChangesQuestions() != ++asked || !f.exitCodes.isEmpty())
                     return QStringLiteral("Ctrl+Q on %1 did not ask").arg(screen->objectName());
             }
             return QString();
         }},
        {"the line-colour dialog opens on the line colour, and Cancel keeps it", "layout.html",
         "The colour window opens on the current line colour; OK takes the colour picked, and Cancel keeps "
         "the line colour as it was.",
         [](F &f) {
             auto *swatch = control<Swatch>(onLayoutScreen(f), "Picture1");
             const qint32 black = swatch->backColor();
             pickLineColour(f, Qt::blue);
             const qint32 blue = swatch->backColor();
             // Makes sure that the first pick was taken. If the colour had stayed black, the two
             // checks after it would say nothing about Cancel.
             if (blue == black)
                 return QStringLiteral("OK did not take the colour");
             f.dialogs.setNextCancel();
             QTest::mouseClick(swatch, Qt::LeftButton);
             // The dialog was asked to open on the colour in force at the second click, which is
             // blue by now. Comparing with blue also catches a dialog that opens on the colour the
             // design started with.
             if (f.dialogs.lastInitialColour != QColor(Qt::blue))
                 return QStringLiteral("the dialog opened on %1").arg(f.dialogs.lastInitialColour.name());
             return swatch->backColor() == blue ? QString() : QStringLiteral("Cancel changed the colour");
         }},
        {"the sheet view's note: no guide line on the paper", "sheetview.html",
         "when no guide line lands on the paper at all (a left margin beyond the paper, say, or a Length of "
         "Line of 0);",
         [](F &f) {
             const QString beyond = noteWithLeftMargin(f, QStringLiteral("9"));
             if (beyond != guideLinesOffPaperWording())
                 return QStringLiteral("the note with a left margin of 9: %1").arg(beyond);
             // Brings the margin back onto the paper, and the note returned is of no interest. The
             // length of 0 set next is then the one reason left for a note, so the second
             // comparison tests that case by itself.
             noteWithLeftMargin(f, QStringLiteral("1"));
             control<TextBox>(f.program.layoutScreen(), "Text18")->setText(QStringLiteral("0"));
             const QString none = noteWithLeftMargin(f, QStringLiteral("1"));
             return none == guideLinesOffPaperWording()
                        ? QString()
                        : QStringLiteral("the note with lines of no length: %1").arg(none);
         }},
        {"the sheet view's note: lines past the edge, by how much", "sheetview.html",
         "when the guide lines run past the printable right edge of the paper, and by how much. For lines "
         "that run past the edge, shorten the Length of Line or narrow the Left Margin until the note goes.",
         [](F &f) {
             // The two margins stand a quarter of an inch apart: at 1.25 the lines run 0.25 inch
             // past the edge and at 1 the note is gone. The lines of this design thus end just at
             // the printable edge with a margin of 1, and what is added to it is what the note
             // says.
             const QString past = noteWithLeftMargin(f, QStringLiteral("1.25"));
             if (past != "The guide lines run 0.25 inch past the printable right edge.")
                 return QStringLiteral("the note: %1").arg(past);
             const QString narrowed = noteWithLeftMargin(f, QStringLiteral("1"));
             return narrowed.isEmpty() ? QString() : QStringLiteral("the note stays: %1").arg(narrowed);
         }},
        {"Print prints lines off the paper and past the edge", "printing.html",
         "Print prints the sheet as the design lays it out, even where no guide line lands on the paper or "
         "the lines run past the printable right edge: the note of the sheet view says so beforehand",
         [](F &f) {
             for (const QString margin : {"9", "1.25"}) {
                 // Makes sure that the sheet is one the view warns of, or printing it would prove
                 // nothing. Each margin prints into a file of its own name, so the second turn
                 // cannot pass on the file of the first.
                 if (noteWithLeftMargin(f, margin).isEmpty())
                     return QStringLiteral("no note for a left margin of %1").arg(margin);
                 const QString pdf = f.folder.filePath(margin + ".pdf");
                 f.dialogs.setNextFileName(pdf);
                 QTest::mouseClick(control<QToolButton>(f.program.layoutScreen(), "Command2"),
                                   Qt::LeftButton);
                 if (QFileInfo(pdf).size() <= 0)
                     return QStringLiteral("nothing printed for a left margin of %1").arg(margin);
             }
             return QString();
         }},
        {"a design its opening resets is refused on the command line", "commandline.html",
         "is refused: the message is said once, nothing is printed or written, and the exit status is 1, "
         "since the sheet would not be the design.",
         [](F &f) {
             // A landscape top dead space above the top margin, which its opening resets.
             const QString design =
                 designVariant(f, "reset.nbr", "caption-a4-landscape-110.nbr", {{46, "30"}});
             const QString pdf = f.folder.filePath("out.pdf");
             const Run run = runProgram(f.folder.path(), {"--pdf", pdf, design});
             const QStringList lines = saidLines(run);
             // Two lines are wanted: the message about the reset, once, and after it the line that
             // nothing was printed. filter counts the lines that hold the word, so a message said
             // twice is noticed.
             return run.exitCode == 1 && lines.size() == 2 && lines.filter("Resetting").size() == 1 &&
                            lines.last().contains("Nothing was printed") && !QFileInfo::exists(pdf)
                        ? QString()
                        : QStringLiteral("exit %1, said: %2").arg(run.exitCode).arg(lines.join(u'\n'));
         }},
        {"a wanted count that does not fit is said once, and the sheet made", "commandline.html",
         "A wanted number of line sets that does not fit is said once and set to the most that fit, and the "
         "sheet is made.",
         [](F &f) {
             const QString design = designVariant(f, "nine.nbr", "foundational-100.nbr",
                                                  {{28, "9"}, {36, "False"}, {37, "True"}});
             // The sheet is made although the count is too high, so the status wanted is 0 and the
             // file has to be there; commandLineGives checks both, and that the message is the one
             // line said.
             const QString pdf = f.folder.filePath("out.pdf");
             return commandLineGives(f, {"--pdf", pdf, design}, 0,
                                     "Input must be equal to or less than calculated value", pdf);
         }},
        {"a sheet with no guide line on the paper is refused on the command line", "commandline.html",
         "A sheet on which no guide line lands on the paper is not made either: Nibruler says so in one line "
         "and exits with 1. That is so when the left margin lies beyond the paper, when a dead space is "
         "larger "
         "than the paper, and when the Length of Line is 0.",
         [](F &f) {
             const QString pdf = f.folder.filePath("out.pdf");
             // Two of the ways to get no line onto the paper: a left margin of 9, in the line with
             // index 27, and a length of 0, in the one with index 29. Both turns use the same PDF
             // path, which works because a refused sheet leaves no file there.
             const QMap<int, QByteArray> designs[] = {{{27, " 9 "}}, {{29, " 0 "}}};
             for (const QMap<int, QByteArray> &lines : designs) {
                 const QString design = designVariant(f, "off.nbr", "foundational-100.nbr", lines);
                 const QString why =
                     commandLineGives(f, {"--pdf", pdf, design}, 1, "No guide line lands on the paper", pdf);
                 if (!why.isEmpty())
                     return why;
             }
             return QString();
         }},
        {"a batch's opening messages name their design", "commandline.html",
         "When several designs are given, a message said as one of them opens begins with the name of its "
         "design, such as the design \"italic.nbr\":.",
         [](F &f) {
             const QString design = designVariant(f, "nine.nbr", "foundational-100.nbr",
                                                  {{28, "9"}, {36, "False"}, {37, "True"}});
             // The sound design comes first and the one with the high count second, so the name in
             // the message has to be that of the design being opened and not of the first one
             // given. The message shows the path as it was given on the command line.
             const QString good = QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr");
             const QString pdf = f.folder.filePath("out.pdf");
             return commandLineGives(f, {"--pdf", pdf, good, design}, 0,
                                     QStringLiteral("the design \"%1\": ").arg(design), pdf);
         }},
        {"lines past the edge are one warning line on the command line", "commandline.html",
         "When the guide lines run past the printable right edge of the paper, Nibruler says by how much in "
         "one warning line and makes the sheet all the same (exit status 0).",
         [](F &f) {
             const QString design = designVariant(f, "over.nbr", "foundational-100.nbr", {{27, " 1.25 "}});
             const QString pdf = f.folder.filePath("out.pdf");
             return commandLineGives(f, {"--pdf", pdf, design}, 0,
                                     "the guide lines run 0.25 inch past the printable right edge", pdf);
         }},
        {"SVG pages are written all or none", "commandline.html",
         "Several SVG or PNG pages are written all or none: if one cannot be made or written, or the run is "
         "interrupted, none is written, and older files of those names stay as they were.",
         [](F &f) {
             const QString design = designVariant(f, "margin9.nbr", "foundational-100.nbr", {{27, " 9 "}});
             QFile older(f.folder.filePath("out.svg"));
             if (!older.open(QIODevice::WriteOnly) || older.write("older") != 5)
                 return QStringLiteral("no older page");
             // Closing flushes the bytes to the disk before the program looks at the file, and
             // lets the same object open it again for reading below.
             older.close();
             // The design that can be made comes first and the one whose lines miss the paper
             // second. A program that wrote each page as it was made would have replaced out.svg
             // by the time the second one failed; the old bytes and the missing out-2.svg show
             // that it did not.
             const Run run = runProgram(
                 f.folder.path(), {"--svg", older.fileName(), shippedDesign("foundational-100.nbr"), design});
             if (!older.open(QIODevice::ReadOnly))
                 return QStringLiteral("the older page is gone");
             return run.exitCode == 1 && older.readAll() == "older" &&
                            !QFileInfo::exists(f.folder.filePath("out-2.svg"))
                        ? QString()
                        : QStringLiteral("exit %1, and pages written").arg(run.exitCode);
         }},
        {"a design named in bytes that are not UTF-8 opens", "commandline.html",
         "A design whose file name is not valid UTF-8 opens all the same; messages show each byte of the "
         "name "
         "that is not UTF-8 as \\x and two hex digits, such as \\xFF.",
         [](F &f) {
             const QByteArray folder = QFile::encodeName(f.folder.path());
             const QByteArray design = folder + "/d\xFF.nbr";
             QFile source(shippedDesign("foundational-100.nbr"));
             if (!source.open(QIODevice::ReadOnly))
                 return QStringLiteral("no design");
             const QByteArray bytes = source.readAll();
             // The name holds the byte FF, which is no valid UTF-8 and cannot be carried through
             // the QString that QFile takes, so the file is made with the system's own calls. The
             // design's bytes are written in one piece, and a short write counts as a failure.
             const int fd = ::open(design.constData(), O_WRONLY | O_CREAT, 0644);
             // The temporary folder cannot remove a name it cannot decode.
             const auto removeDesign = qScopeGuard([&design] { ::unlink(design.constData()); });
             if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
                 return QStringLiteral("the design was not written");
             ::close(fd);
             const Run opened = runWithBytes(f.folder.path(), {"--pdf", folder + "/out.pdf", design});
             if (opened.exitCode != 0 || !opened.errors.isEmpty() ||
                 !QFileInfo::exists(f.folder.filePath("out.pdf")))
                 return QStringLiteral("exit %1: %2")
                     .arg(opened.exitCode)
                     .arg(QString::fromUtf8(opened.errors));
             // The second run asks for a design that does not exist, to see how a message shows
             // such a name. The wanted text holds a backslash, an x and FF as four ordinary
             // characters, not the byte itself.
             const Run missing =
                 runWithBytes(f.folder.path(), {"--pdf", folder + "/out2.pdf", folder + "/m\xFF.nbr"});
             return missing.exitCode == 1 && saidLines(missing).size() == 1 &&
                            missing.errors.contains("/m\\xFF.nbr\"")
                        ? QString()
                        : QStringLiteral("exit %1: %2")
                              .arg(missing.exitCode)
                              .arg(QString::fromUtf8(missing.errors));
         }},
        {"too little room says both sizes", "printing.html",
         "When the disk has too little room for the file, Nibruler writes nothing and says how much the file "
         "would take and how much room is free, in kB below 10 MB and in MB to a tenth above.",
         [](F &f) -> QString {
             if (!privatetmpfs::unavailable().isEmpty())
                 return QStringLiteral("skip: ") + privatetmpfs::unavailable();
             // Copies of about 2.9 kB of PDF each, the room free, and what is said of both.
             struct Case
             {
                 int copies;
                 int freeKilobytes;
                 const char *takes;
                 const char *free;
             };
             // About 2.9 kB a copy makes 870 kB for 300 copies, against 600 kB free, and about
             // 10,800 kB for 3740 copies. A free room of 10548 kB is 10548 / 1024, or 10.3 MB,
             // while 9000 kB lies below 10 MB and stays in kB. In the last case the two sizes are
             // said in different units.
             for (const Case &room : {Case{300, 600, "kB", "600 kB"}, Case{3740, 10548, "MB", "10.3 MB"},
                                      Case{3740, 9000, "MB", "9000 kB"}}) {
                 const QString design = designVariant(f, "copies.nbr", "foundational-100.nbr",
                                                      {{21, QByteArray::number(room.copies)}});
                 // The disk is made a little larger than the room wanted and is then filled until
                 // that room is left, so the free space is exact in spite of what the file system
                 // uses itself. Each turn has a disk of its own.
                 privatetmpfs::SmallTmpfs disk(room.freeKilobytes + 64);
                 if (!disk.mounted())
                     return QStringLiteral("no small disk");
                 disk.fill(qint64(room.freeKilobytes) * 1024);
                 const Run run = runProgram(f.folder.path(), {"--pdf", disk.filePath("sheet.pdf"), design});
                 // The third group is the unit of the size needed and the fourth the whole free
                 // size with its unit. The size needed is checked by its unit alone, since it is
                 // an estimate; the free room is known exactly and compared in full.
                 const QRegularExpressionMatch said =
                     QRegularExpression("would take about (\\d+(\\.\\d)? (kB|MB)), but only (.*) are free in")
                         .match(QString::fromUtf8(run.errors));
                 if (run.exitCode != 1 || !said.hasMatch() || said.captured(3) != room.takes ||
                     said.captured(4) != room.free || QFileInfo::exists(disk.filePath("sheet.pdf")))
                     return QStringLiteral("exit %1: %2")
                         .arg(run.exitCode)
                         .arg(QString::fromUtf8(run.errors));
             }
             return {};
         }},
        {"a box passed through keeps its length: A4 stays A4", "paper.html",
         "moving through a box with Tab or a click, without typing, leaves its value as it was. A4 chosen in "
         "the print dialog shows as 8.2 by 11.6 inches, and stays 210 by 297 mm, on the sheet and in a saved "
         "design. The number of line sets that fit, the preview and the printout are worked out from the "
         "length "
         "itself too.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             f.dialogs.setNextPrinterAnswer({QString(), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1});
             QTest::mouseClick(control<QToolButton>(layout, "Command1"), Qt::LeftButton);
             if (!f.program.hasPrinterPrompt())
                 return QStringLiteral("no printer prompt");
             QTest::mouseClick(control<QToolButton>(f.program.printerPrompt(), "Command1"), Qt::LeftButton);
             // Carries out the deletions that wait for the event loop, which does not run by
             // itself between the lines of a test.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             TextBox *width = control<TextBox>(layout, "Text4");
             TextBox *height = control<TextBox>(layout, "Text3");
             // A4 is 8.268 by 11.693 inches, so the boxes show it cut to one decimal, not rounded,
             // which would give 8.3 and 11.7. The check after it makes sure that the layout counts
             // with 11.693 and not with the 11.6 on show.
             if (width->text() != "8.2" || height->text() != "11.6")
                 return QStringLiteral("A4 shows as %1 by %2").arg(width->text(), height->text());
             f.program.UpdateLayout();
             if (std::abs(f.program.model.PageHeight - 11.693) > 0.001)
                 return QStringLiteral("the layout counts on a page %1 inches high")
                     .arg(f.program.model.PageHeight);
             // Moves through the boxes as the Tab key does, without typing. Each box is entered
             // and left, which is the moment at which a box could read its shortened text back as
             // the length.
             for (QWidget *box : {static_cast<QWidget *>(width), static_cast<QWidget *>(height),
                                  static_cast<QWidget *>(control<TextBox>(layout, "Text1"))})
                 box->setFocus(Qt::TabFocusReason);
             control<QRadioButton>(layout, "Option2")->click();
             if (width->text() != "210" || height->text() != "297")
                 return QStringLiteral("A4 became %1 by %2 mm").arg(width->text(), height->text());
             const QString design = f.folder.filePath("a4.nbr");
             // SaveSettingsFile answers true when the design was not saved, the other way round
             // from OpenSettingsFile, where false means that it was not opened. The checks in this
             // table depend on both.
             if (f.program.SaveSettingsFile(design))
                 return QStringLiteral("not saved");
             QFile saved(design);
             if (!saved.open(QIODevice::ReadOnly))
                 return QStringLiteral("not saved");
             const QList<QByteArray> lines = saved.readAll().split('\n');
             // As exact as the paper size the printer gives: not the 294.64 by 208.28 mm that the boxes'
             // texts would make of it.
             const auto near = [](const QByteArray &line, double mm) {
                 return std::abs(line.trimmed().toDouble() - mm) < 0.05;
             };
             // The height stands before the width in the file, at the indexes 23 and 24, and the
             // number of lines is checked before they are read. The bound of 0.05 mm lets through
             // the rounding of the paper size but not the 294.64 mm that 11.6 inches would make.
             if (lines.size() < 25 || !near(lines[23], 297) || !near(lines[24], 210))
                 return QStringLiteral("saved as %1 by %2")
                     .arg(QString::fromLatin1(lines.value(24)), QString::fromLatin1(lines.value(23)));
             f.program.showSheetView();
             // The sheet's paper is measured in twips, 1440 to the inch: 11906 twips are 8.268
             // inches, or 210 mm.
             const QSizeF paper = f.program.sheetView()->sheet().paper.paper / 1440 * 25.4;
             return std::abs(paper.width() - 210) < 0.05 && std::abs(paper.height() - 297) < 0.05
                        ? QString()
                        : QStringLiteral("the sheet is %1 by %2 mm").arg(paper.width()).arg(paper.height());
         }},
        {"a design keeps its texts in any script", "files.html",
         "A design keeps its texts in any script: a caption, nib brand or size in Arabic, Chinese, Greek or "
         "any other writing is saved and opens again as you typed it.",
         [](F &f) {
             const QString caption = QString::fromUtf8("书法 Καλλιγραφία خط");
             control<TextBox>(onLayoutScreen(f), "Text5")->setText(caption);
             const QString design = f.folder.filePath("scripts.nbr");
             if (f.program.SaveSettingsFile(design))
                 return QStringLiteral("not saved");
             // A second program with its own store opens the file, so the caption can come from
             // the file alone and not from a box that still holds it.
             ProgramFixture again;
             again.program.layoutScreen();
             if (!again.program.OpenSettingsFile(design))
                 return QStringLiteral("not opened");
             const QString opened = control<TextBox>(again.program.layoutScreen(), "Text5")->text();
             return opened == caption ? QString() : QStringLiteral("opened as %1").arg(opened);
         }},
        {"a Windows-1252 design is written as earlier versions wrote it", "files.html",
         "A design whose texts all fit in the Western European character set (Windows-1252) is written "
         "exactly as earlier versions wrote it, so they open it as before; any other is written in UTF-8",
         [](F &f) {
             QFile source(shippedDesign("uncials-104.nbr"));
             const QString design = f.folder.filePath("uncials.nbr");
             if (!source.open(QIODevice::ReadOnly) || !f.program.OpenSettingsFile(source.fileName()) ||
                 f.program.SaveSettingsFile(design))
                 return QStringLiteral("not opened and saved");
             QFile saved(design);
             if (!saved.open(QIODevice::ReadOnly))
                 return QStringLiteral("not saved");
             // The caption as the earlier version wrote it: "Uncials ½ size – 2 mm" in Windows-1252.
             const QByteArray caption = source.readAll().split('\n').value(42).trimmed();
             const QList<QByteArray> lines = saved.readAll().split('\n');
             // The first half proves that the shipped design really holds the two bytes that tell
             // Windows-1252 from UTF-8: BD for the half and 96 for the dash. The second half wants
             // the saved line equal byte for byte, with the carriage return that splitting at the
             // line feed leaves.
             if (caption != "Uncials \xBD size \x96 2 mm" || lines.value(42) != caption + '\r')
                 return QStringLiteral("the caption was written as %1")
                     .arg(QString::fromLatin1(lines.value(42)));
             // The Chinese character has no place in Windows-1252, so this caption forces the
             // other way of writing. The half and the dash stay in it, to show that they too are
             // then written as UTF-8.
             control<TextBox>(f.program.layoutScreen(), "Text5")
                 ->setText(QString::fromUtf8("Uncials ½ – 书"));
             saved.close(); // a save puts a new file in its place
             if (f.program.SaveSettingsFile(design) || !saved.open(QIODevice::ReadOnly))
                 return QStringLiteral("not saved again");
             return saved.readAll().split('\n').value(42) == QString::fromUtf8("Uncials ½ – 书\r").toUtf8()
                        ? QString()
                        : QStringLiteral("not written in UTF-8");
         }},
        {"a design opens whatever its line ends", "files.html",
         "A settings file opens whatever its line ends, those of Windows, of Linux or of an older Mac.",
         [](F &f) {
             QFile source(shippedDesign("foundational-100.nbr"));
             if (!source.open(QIODevice::ReadOnly))
                 return QStringLiteral("no design");
             const QByteArray bytes = source.readAll();
             QStringList boxes;
             for (const QByteArray ends : {"\r\n", "\n", "\r"}) {
                 const QString path = f.folder.filePath("ends.nbr");
                 QFile design(path);
                 if (!design.open(QIODevice::WriteOnly) || design.write(withLineEnds(bytes, ends)) < 0)
                     return QStringLiteral("not written");
                 design.close();
                 // The same path is written and opened anew for each kind of line end. The list of
                 // messages has to be empty on each turn, so a file that opens with a complaint
                 // fails as well as one that is refused.
                 if (!f.program.OpenSettingsFile(path) || !f.numbers().isEmpty())
                     return QStringLiteral("refused with line ends %1")
                         .arg(QString::fromLatin1(ends.toHex()));
                 // Takes the x-height from the line-set screen and the length of line from the
                 // layout screen, two numbers from different parts of the file. The three texts
                 // collected must be alike, which the count of the first one among them tells: it
                 // has to be 3.
                 boxes << control<TextBox>(f.program.lineSetScreen(), "Text3")->text() + u' ' +
                              control<TextBox>(f.program.layoutScreen(), "Text18")->text();
             }
             return boxes.count(boxes.first()) == 3 ? QString()
                                                    : QStringLiteral("read as %1").arg(boxes.join(", "));
         }},
        {"a refused design says what is wrong with it", "files.html",
         "under either message a line says what is wrong with the file, such as the line that holds "
         "something "
         "else than Nibruler wrote there.",
         [](F &f) {
             const QString path = designVariant(f, "wide.nbr", "foundational-100.nbr", {{26, " wide "}});
             if (f.program.OpenSettingsFile(path) || f.numbers() != QList<int>{14})
                 return QStringLiteral("messages %1")
                     .arg(QVariant::fromValue(f.numbers()).toStringList().join(' '));
             const QString text = f.messages.messages().constFirst().text;
             return text.contains(QStringLiteral("line 27"), Qt::CaseInsensitive) && text.contains("wide")
                        ? QString()
                        : QStringLiteral("the message: %1").arg(text);
         }},
        {"a margin inside the dead space is put right as the design opens", "files.html",
         "A design whose margin lies inside the dead space of its own orientation is put right as it opens, "
         "as "
         "the layout screen does when you type such a margin: the message says so and the margin is set to "
         "the "
         "dead space. The command line does not make a sheet of such a design.",
         [](F &f) {
             // The portrait left dead space (line 32) an inch, beyond the left margin of 0.75.
             const QString path = designVariant(f, "inside.nbr", "foundational-100.nbr", {{31, " 1 "}});
             // Opening succeeds here although a message is shown: the margin is put right and the
             // design is taken. The command line below treats the same file differently and
             // refuses to make a sheet of it.
             if (!f.program.OpenSettingsFile(path) || f.numbers() != QList<int>{5})
                 return QStringLiteral("opening did not say message 5");
             const QString margin = control<TextBox>(f.program.layoutScreen(), "Text13")->text();
             if (margin != "1")
                 return QStringLiteral("the left margin is %1").arg(margin);
             const QString pdf = f.folder.filePath("out.pdf");
             const Run run = runProgram(f.folder.path(), {"--pdf", pdf, path});
             return run.exitCode == 1 && !QFileInfo::exists(pdf) && run.errors.contains("Nothing was printed")
                        ? QString()
                        : QStringLiteral("exit %1, said: %2")
                              .arg(run.exitCode)
                              .arg(QString::fromUtf8(run.errors));
         }},
        {"numbers with blanks around them open as plain numbers", "files.html",
         "A number with blanks around it in the file comes into its box as the plain number.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             // The line set's numbers, the copies and the wanted count with blanks around them, as the
             // lengths are written already.
             QFile source(shippedDesign("foundational-100.nbr"));
             if (!source.open(QIODevice::ReadOnly))
                 return QStringLiteral("no design");
             const QList<QByteArray> lines = source.readAll().split('\n');
             QMap<int, QByteArray> padded;
             // These indexes hold plain numbers that are written without blanks; the lengths have
             // theirs already. trimmed takes off the carriage return as well, and designVariant
             // puts it back at the end of the line.
             for (int line : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 28})
                 padded.insert(line, " " + lines[line].trimmed() + " ");
             if (!f.program.OpenSettingsFile(designVariant(f, "blanks.nbr", "foundational-100.nbr", padded)))
                 return QStringLiteral("not opened");
             // Looks at each text box of the two screens rather than at those that were changed,
             // so a box added later is covered too. The first one with a blank at either end is
             // named with its content.
             for (const QWidget *screen :
                  {static_cast<QWidget *>(&layout), static_cast<QWidget *>(&f.program.lineSetScreen())})
                 for (const TextBox *box : screen->findChildren<TextBox *>())
                     if (box->text() != box->text().trimmed())
                         return QStringLiteral("%1 holds \"%2\"").arg(box->objectName(), box->text());
             // Passing through the x-height box changes nothing.
             form1 &lineSet = f.program.lineSetScreen();
             TextBox *xHeight = control<TextBox>(lineSet, "Text3");
             const QString opened = xHeight->text();
             xHeight->setFocus(Qt::TabFocusReason);
             control<TextBox>(lineSet, "Text4")->setFocus(Qt::TabFocusReason);
             return f.numbers().isEmpty() && xHeight->text() == opened
                        ? QString()
                        : QStringLiteral("the x-height became %1").arg(xHeight->text());
         }},
        {"without a printer the dead-space screen says how to read a PDF page", "deadspace.html",
         "Where no printer is installed, the window says so in place of the printer's instructions: \"No "
         "printer is installed: click Button to save the Test Pages as PDF files. Print each at actual size. "
         "On "
         "the scale from each edge of the paper, the first mark that shows is the printer's dead space at "
         "that "
         "edge. Type it into the box that edge's caption names, in the units selected in Units Box.\"",
         [](F &f) {
             // Run twice, without a printer and with one. onLayoutScreen sets the printer to PDF
             // each time, so the printer has to be chosen after it. Each run opens the window,
             // reads its label and closes it again.
             const auto instruction = [&f](bool printer) {
                 Form2 &layout = onLayoutScreen(f);
                 if (printer)
                     f.program.printer().usePrinter(QStringLiteral("Nibruler Test Printer"));
                 QTest::mouseClick(control<QToolButton>(layout, "Command9"), Qt::LeftButton);
                 const QString text =
                     control<QLabel>(f.program.deadSpaceDialog(), "Label2")->text().simplified();
                 QTest::mouseClick(control<QToolButton>(f.program.deadSpaceDialog(), "Command2"),
                                   Qt::LeftButton);
                 // Deletes what waits for deletion now, so that the next run does not meet a
                 // window of the run before, whose text was chosen without a printer.
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 return text;
             };
             const QString pdf = instruction(false);
             // Goes the other way round from the other rows: the text is taken from the screen and
             // looked for in the page, quotation marks included. A change of wording on either
             // side is thus noticed.
             if (!pageWords("deadspace.html").contains(QStringLiteral("\"%1\"").arg(pdf)))
                 return QStringLiteral("the screen says: %1").arg(pdf);
             const QString printed = instruction(true);
             return printed.contains(QStringLiteral("Printer will print Test Pages."))
                        ? QString()
                        : QStringLiteral("with a printer the screen says: %1").arg(printed);
         }},
        {"a PDF test page's words stand clear of any dead space", "deadspace.html",
         "Every word on such a page, the captions among them, and the two short rulers stand at least 13 mm "
         "(about half an inch) in from the edges of the paper, so that they print on any common printer; "
         "only "
         "the top and left lines and the two scales run to the paper's edges.",
         [](F &) {
             // Thirteen millimetres are about 737 twips. The page is drawn into a recorder instead
             // of onto paper, so the place of each word and line can be compared as a number.
             const double clear = kTwipsPerMillimetre * 13;
             for (int index = 0; index < kDeadSpaceTestPageCount; ++index) {
                 RecordingSurface page;
                 drawDeadSpaceTestPage(page, deadSpaceTestPage(index), TestPageOrigin::PaperCorner);
                 for (const SurfaceOp &text : page.opsOfKind(SurfaceOp::Kind::Print))
                     if (text.from.x() < clear || text.from.y() < clear)
                         return QStringLiteral("\"%1\" at %2, %3 twips")
                             .arg(text.text)
                             .arg(text.from.x())
                             .arg(text.from.y());
                 // The lines and scales that start at the paper's edges, and the short rulers.
                 int fromEdge = 0;
                 for (const SurfaceOp &line : page.opsOfKind(SurfaceOp::Kind::Line)) {
                     // A line may be drawn from right to left or from the bottom up. Normalizing
                     // gives a box whose left and top are the smaller values, so the comparisons
                     // below hold for both directions.
                     const QRectF box = QRectF(line.from, line.to).normalized();
                     // The two scales are known by their place: their lines lie within the band
                     // from 5700 to 6300 twips across or down the page. They may come as close to
                     // the edge as they like and are left out of the test below.
                     const bool scale = (box.left() >= 5700 && box.right() <= 6300) ||
                                        (box.top() >= 5700 && box.bottom() <= 6300);
                     // Adds one for a line that starts at the left or the top edge; a line in the
                     // corner, touching both, also counts once. At least four are wanted on each
                     // page, so a page drawn without its edge lines and scales cannot pass for a
                     // clear one.
                     fromEdge += box.left() == 0 || box.top() == 0;
                     if (!scale && box.left() != 0 && box.top() != 0 &&
                         (box.left() < clear || box.top() < clear))
                         return QStringLiteral("a line from %1, %2 twips").arg(box.left()).arg(box.top());
                 }
                 if (fromEdge < 4)
                     return QStringLiteral("%1 lines from the edges").arg(fromEdge);
             }
             return QString();
         }},
        {"stored dead spaces read alike in every language", "deadspace.html",
         "They stay the same when you change the language of your desktop, whatever decimal separator it "
         "uses.",
         [](F &) {
             return acrossLocales(false);
         }},
        {"the calibration reads alike in every language", "sheetview.html",
         "Nibruler keeps the correction, and 100 % is then true size on that screen from then on, even when "
         "you "
         "change the language of your desktop.",
         [](F &) {
             return acrossLocales(true);
         }},
        {"a saved design reopens without a margin reset", "files.html",
         "Save writes each margin no smaller than the dead space beside it, so that a saved design opens "
         "again, in the window and on the command line, without a message that resets a margin.",
         [](F &f) {
             // Landscape dead spaces above the margins, then Landscape: both margins are refused.
             const QMap<QString, QString> deadSpaces{{"leftdeadl", "0.75"}, {"topdeadl", "0.6"}};
             // The dead spaces are written before the layout screen is first used, so that the
             // screen starts with them. Portrait stays in force until the option is clicked; then
             // both landscape dead spaces lie above the margins, and the messages 5 and 11 come in
             // that order.
             for (auto it = deadSpaces.cbegin(); it != deadSpaces.cend(); ++it)
                 f.preferences.write(it.key(), it.value());
             control<QRadioButton>(onLayoutScreen(f), "Option4")->click();
             if (f.numbers() != QList<int>{5, 11})
                 return QStringLiteral("the margins were not refused");
             const QString design = f.folder.filePath("design.nbr");
             if (f.program.SaveSettingsFile(design))
                 return QStringLiteral("not saved");
             // The second window starts with the same dead spaces in its store. With the smaller
             // ones of a new store the saved margins would not be put to the test.
             ProgramFixture again(deadSpaces);
             again.program.layoutScreen();
             if (!again.program.OpenSettingsFile(design) || !again.numbers().isEmpty())
                 return QStringLiteral("the window opened it with messages %1").arg(again.numbers().size());
             {
                 // The same dead spaces kept for the command line.
                 SettingsPreferences kept(f.folder.filePath(".config/nibruler/nibruler.conf"));
                 for (auto it = deadSpaces.cbegin(); it != deadSpaces.cend(); ++it)
                     kept.write(it.key(), it.value());
             }
             // The store for the command line was written in a block of its own above, so it is
             // closed and on the disk before the program starts. The program finds it because the
             // fixture's folder is its home.
             const Run run = runProgram(f.folder.path(), {"--pdf", f.folder.filePath("out.pdf"), design});
             return run.exitCode == 0 && run.errors.isEmpty()
                        ? QString()
                        : QStringLiteral("exit %1: %2").arg(run.exitCode).arg(QString::fromUtf8(run.errors));
         }},
        {"a design's dead spaces go into the boxes, not into what is kept", "files.html",
         "opening it puts them into the Dead Space boxes (a file from an earlier version, the portrait ones "
         "only), but the dead spaces Nibruler keeps for its next start stay the ones you typed.",
         [](F &f) {
             Form2 &layout = onLayoutScreen(f);
             typeAndLeave(control<TextBox>(layout, "Text22"), QStringLiteral("0.2"),
                          control<TextBox>(layout, "Text1"));
             // Its portrait left dead space is 0.3.
             if (!f.program.OpenSettingsFile(shippedDesign("foundational-100.nbr")))
                 return QStringLiteral("not opened");
             // The box shows the design's 0.3, while the store still holds the 0.2 typed before.
             // Both are read, because either one alone would also fit a program that ignored the
             // design or one that kept its value.
             if (layout.text(LayoutField::LeftDeadSpacePortrait) != "0.3")
                 return QStringLiteral("the box shows %1")
                     .arg(layout.text(LayoutField::LeftDeadSpacePortrait));
             const QString kept = f.preferences.read(QStringLiteral("leftdeadp")).value_or(QString());
             return kept == "0.2" ? QString() : QStringLiteral("%1 is kept").arg(kept);
         }},
    };
    return all;
}

} // namespace

// QTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// fills the table for the slot of the same name without that ending, which then runs once for each
// row. A new test has to be declared among these slots to be run at all.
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
    void helpReadsOnADarkPalette();
    void sharpPicturesOnDenseScreens();
    void statementsHold_data();
    void statementsHold();
    void handsTableHolds_data();
    void handsTableHolds();
};

// The rows fix the path as text, with its ".." left in and blanks kept. A separator is put before
// the ".." unless the folder, blanks at its end aside, already ends in one: "/opt/nib" followed by
// two blanks gets a separator after them, while "/opt/nib/" and a blank gets none. The folders
// need not exist.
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
    // Two folders are looked at: here the one of the program as built, and below the one of this
    // test program, which is what the fixture's program uses. Creating the opening screen is what
    // sets the help file, so splash() is called though its result is not used.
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

// Works the button as a user does and then reads the page from the window. The document is checked
// too, since the address alone would also be right for a page that came out empty.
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
        // Leaves the contents for another page, so that the next click has something to go back
        // from. After the two turns the pages visited are the contents, the layout page, the
        // contents and the layout page; one step back is the contents.
        browserOf(fixture.program)->setSource(QUrl("layout.html"));
        QCOMPARE(shownTopic(fixture.program), QString("layout.html"));
    }
    // Back retraces the way, pictures and all.
    QTest::mouseClick(control<QToolButton>(*fixture.program.helpWindow(), "Back"), Qt::LeftButton);
    QCOMPARE(shownTopic(fixture.program), QString("index.html"));
    const QTextDocument &page = *browserOf(fixture.program)->document();
    // The picture is asked of the document, which gets it by way of the browser. A valid answer
    // shows that pictures are still found after going back, when their address has to be read
    // against the right page again.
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
    QTest::newRow("line-styles screen") << "FormLineStyles"
                                        << "linestyles.html";
}

// The topic wanted is a page with, for some screens, a place on it. The screen has to be active
// before the key is sent, and a screen that does not become active fails here, unlike in
// onLayoutScreen.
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
    // A page opens even when the place asked for is missing, and the address keeps the place all
    // the same. Comparing the address is therefore not enough, and the name is looked for in the
    // page; a topic without a place skips that.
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

// An untouched design ends without a question, so the exit runs through at the click. The fixture
// records the exit code, so the test goes on afterwards.
void HelpTest::exitButtonsCloseHelp()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    fixture.program.showHelp(HelpTopic::Contents);
    // The QPointer turns null when the window is deleted. It is checked beside the program's own
    // pointer: the first shows that the window is gone, the second that the program no longer
    // holds on to it.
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
    // Works as the exit buttons' test does but closes the window by its frame, and again wants the
    // help window deleted and not just hidden.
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

// HELP and OUTSIDE in the links stand for addresses that are known once the test has made its
// folder; the test puts them in. A row whose link must not be followed expects the page to stay at
// index.html.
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
    // Builds a small help of its own, with a page beside it and a link file inside that leads out
    // to it. This way the cases do not depend on what the shipped pages happen to link to.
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
    // A link file within the help folder whose target lies outside. Its address looks like a page
    // of the help, so following the path's text alone would let the outside page in.
    QVERIFY(QFile::link(root.filePath("outside.html"), help + "/escape.html"));
    link.replace("HELP", QUrl::fromLocalFile(help).toString());
    link.replace("OUTSIDE", QUrl::fromLocalFile(root.filePath("outside.html")).toString());

    UrlRecorder recorder;
    // The schemes of the rows, and the local files, are handed to the recorder in place of the
    // desktop. A page opened by mistake is then noted and no web browser or mail program starts.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    HelpWindow window(help + "/index.html");
    window.showTopic(QString());
    auto *browser = control<HelpBrowser>(window, "Browser");
    // Sends the signal that a click on a link sends, so no link with that address has to stand on
    // the page and no place on it has to be found.
    Q_EMIT browser->anchorClicked(QUrl(link));
    const QUrl source = window.source();
    QCOMPARE(QFileInfo(source.toLocalFile()).fileName() +
                 (source.hasFragment() ? "#" + source.fragment() : ""),
             shown);
    // The page's text is checked besides its address, since a refused page could still have been
    // loaded under the old address.
    QVERIFY(browser->toPlainText().contains(shown.startsWith("other") ? "Other" : "Contents"));
    QCOMPARE(recorder.opened, QList<QUrl>{});
    // Takes the recorder out again, so that later tests do not send their addresses to it.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(scheme);

    // Asks the browser for pictures directly: the one inside the help comes, and the one outside
    // is refused both by its relative and by its full address. out.png is a real picture that
    // could be read, so its refusal is not due to a missing file.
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
    // Without this, an empty or wrong folder would pass, since there would be no page whose links
    // could fail.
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
            // Resolved against the page it stands on, as the browser does: a link of "#end" on
            // index.html leads to index.html itself, and a relative picture to the folder below.
            const QUrl target = pageUrl.resolved(QUrl(match.captured(2)));
            const QString where = page + ": " + match.captured(2);
            if (match.captured(1) != "a") {
                QVERIFY2(isHelpFile(folder.path(), target), qPrintable(where));
                // Each picture also at twice the pixels, for high-density screens.
                if (match.captured(1) == "img") {
                    const QString picture = target.toLocalFile();
                    const qsizetype dot = picture.lastIndexOf('.');
                    const QString sharp = picture.left(dot) + "@2x" + picture.mid(dot);
                    const QImage plainPicture(picture);
                    const QImage sharpPicture(sharp);
                    QVERIFY2(!sharpPicture.isNull(), qPrintable(where + " has no @2x picture"));
                    // Of the same window at twice the size; the window manager's frame is not scaled.
                    const auto twice = [](int sharpLength, int plainLength) {
                        return sharpLength > 1.8 * plainLength && sharpLength < 2.05 * plainLength;
                    };
                    QVERIFY2(twice(sharpPicture.width(), plainPicture.width()) &&
                                 twice(sharpPicture.height(), plainPicture.height()),
                             qPrintable(where + QStringLiteral(": %1x%2 beside %3x%4")
                                                    .arg(sharpPicture.width())
                                                    .arg(sharpPicture.height())
                                                    .arg(plainPicture.width())
                                                    .arg(plainPicture.height())));
                }
                continue;
            }
            QVERIFY2(isHelpPage(folder.path(), target), qPrintable(where));
            // The page is loaded just for links that name a place, because the names can be read
            // from the loaded document alone. For the other links it is enough that the page is
            // one of the help's.
            if (target.hasFragment()) {
                browser->setSource(target);
                QVERIFY2(hasAnchor(*browser->document(), target.fragment()), qPrintable(where));
            }
        }
    }
    // The topics the program itself opens are checked like the links. The list is written out by
    // hand, so a new topic has to be added here to be covered.
    for (HelpTopic topic : {HelpTopic::Contents, HelpTopic::OpeningScreen, HelpTopic::LineSetScreen,
                            HelpTopic::LayoutScreen, HelpTopic::HandsScreen, HelpTopic::PrinterPrompt,
                            HelpTopic::DeadSpaceTest, HelpTopic::SheetView, HelpTopic::LineStylesScreen}) {
        const QUrl target = QUrl::fromLocalFile(contents).resolved(QUrl(helpTopicPage(topic)));
        QVERIFY2(isHelpPage(folder.path(), target), qPrintable(helpTopicPage(topic)));
        browser->setSource(target);
        QVERIFY2(!target.hasFragment() || hasAnchor(*browser->document(), target.fragment()),
                 qPrintable(helpTopicPage(topic)));
    }
}

// A picture taken at twice the pixels is shown on a screen of scale 2, at the plain picture's size;
// the plain one elsewhere. Run at both scales.
void HelpTest::sharpPicturesOnDenseScreens()
{
    QTemporaryDir root;
    const QString help = root.filePath("help");
    QVERIFY(QDir().mkpath(help + "/images"));
    QFile page(help + "/index.html");
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p><img src=\"images/in.png\"></p></body></html>");
    page.close();
    // Red for the plain picture and blue for the sharp one: the colour drawn then tells which of
    // the two was used, whatever its size on the page.
    QImage plain(20, 10, QImage::Format_RGB32);
    plain.fill(Qt::red);
    QVERIFY(plain.save(help + "/images/in.png"));
    QImage sharp(40, 20, QImage::Format_RGB32);
    sharp.fill(Qt::blue);
    QVERIFY(sharp.save(help + "/images/in@2x.png"));

    HelpWindow window(help + "/index.html");
    window.showTopic(QString());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *browser = control<HelpBrowser>(window, "Browser");
    const qreal ratio = browser->devicePixelRatioF();
    const bool dense = ratio > 1;
    // The plain picture comes as the file's bytes, the sharp one as a picture of its scale.
    const QVariant resource = browser->loadResource(QTextDocument::ImageResource, QUrl("images/in.png"));
    const QImage loaded = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                 : QImage::fromData(resource.toByteArray());
    // At scale 2 the picture has 40 by 20 pixels and counts as 20 by 10 in the page, and at scale
    // 1 it is 20 by 10 in both. A sharp picture without its scale set would pass the first
    // comparison but take up twice the room, which the second one catches.
    QCOMPARE(loaded.size(), dense ? sharp.size() : plain.size());
    QCOMPARE(loaded.deviceIndependentSize(), QSizeF(plain.size()));
    // As drawn: the picture of the screen's scale, at the plain picture's size in the page.
    const QImage shown = browser->viewport()->grab().toImage();
    const QRgb expected = (dense ? sharp : plain).pixel(0, 0);
    int pixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            pixels += shown.pixel(x, y) == expected;
    // 20 by 10 are 200 pixels at scale 1 and 200 * 2 * 2 = 800 at scale 2. The exact number also
    // shows that the picture was drawn pixel for pixel: one that was stretched or smoothed would
    // have edges of mixed colours.
    QCOMPARE(pixels, int(std::lround(plain.width() * plain.height() * ratio * ratio)));
}

// A dark desktop theme leaves the help's pages readable: their text keeps its contrast on what is
// behind it.
void HelpTest::helpReadsOnADarkPalette()
{
    // The palette belongs to the whole application, so the old one is kept and put back however
    // the test ends; a failed comparison returns at once. The window is made after the change, so
    // that it starts under the dark palette.
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    HelpWindow window(helpFilePath(QCoreApplication::applicationDirPath()));
    window.showTopic(QString());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *browser = control<HelpBrowser>(window, "Browser");
    const QImage page = browser->viewport()->grab().toImage();
    // The colour that most of the drawn page has is taken as what lies behind the text. It is read
    // from the picture, since a style sheet may set another background than the palette.
    const QColor background = commonestColour(page);
    // Each run of text in its colour, as the style sheet or, without one, the palette sets it.
    int runs = 0;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            // Blanks and pictures have no text whose colour matters, and are not counted among the
            // runs either.
            if (run.text().trimmed().isEmpty() || run.charFormat().isImageFormat())
                continue;
            const QTextCharFormat format = run.charFormat();
            // A run without a colour of its own is drawn in the palette's text colour, so its
            // format has none to give. Reading the format alone would compare a colour that is not
            // on the screen.
            const QColor text = format.hasProperty(QTextFormat::ForegroundBrush)
                                    ? format.foreground().color()
                                    : browser->palette().text().color();
            QVERIFY2(contrast(text, background) >= 7,
                     qPrintable(QStringLiteral("\"%1\": %2 on %3")
                                    .arg(run.text().left(30), text.name(), background.name())));
            ++runs;
        }
    }
    // More than ten runs have to have been measured, so that an empty or nearly empty page does
    // not pass.
    QVERIFY(runs > 10);
}

void HelpTest::statementsHold_data()
{
    QTest::addColumn<int>("index");
    // The rows carry the index and not the statement, which holds a function and is no type that
    // QTest's columns know. statements() gives the same list in the test body.
    for (int i = 0; i < statements().size(); ++i)
        QTest::newRow(statements()[i].name) << i;
}

// Each row is a sentence of the help with the program's behaviour it states: a sentence edited away, or
// a program that no longer does what it says, fails its row.
void HelpTest::statementsHold()
{
    QFETCH(int, index);
    const Statement &statement = statements()[index];
    // The sentence is looked for before the program is tried. When the wording of a page changes,
    // the row fails here, and whoever edits the page sees which check has to be looked at again.
    QVERIFY2(pageWords(statement.page).contains(QString::fromUtf8(statement.sentence)),
             qPrintable(QStringLiteral("%1 no longer says: %2").arg(statement.page, statement.sentence)));
    ProgramFixture fixture;
    const QString why = statement.check(fixture);
    // A check that cannot run on this machine says so with "skip: " in front; mid(6) cuts these
    // six characters off and leaves the reason. This comes before the test for an empty text,
    // which would otherwise count the skip as a failure.
    if (why.startsWith(QStringLiteral("skip: ")))
        QSKIP(qPrintable(why.mid(6)));
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void HelpTest::handsTableHolds_data()
{
    QTest::addColumn<int>("option");
    // Options are counted from 1 and the list of names from 0, so option 1 takes the first name.
    for (int option = 1; option <= kHandCount; ++option)
        QTest::newRow(qPrintable(handNames().at(option - 1))) << option;
}

// The table of the twelve hands gives each hand's zones, as its option writes them into the boxes: the
// ascenders from the top, the x-height, the descenders from the base line, and the slope.
void HelpTest::handsTableHolds()
{
    // Builds the row of the table from the same data that the hand's option uses and looks for it
    // in the page, so a changed hand and a changed table are both noticed.
    QFETCH(int, option);
    const HandPick hand = handPick(option);
    // Joins the texts of the boxes that the hand shows with a comma and a blank, in the order
    // given. Hidden boxes are left out, and a hand that shows none of the fields gives an empty
    // cell.
    const auto shown = [&hand](std::initializer_list<HandField> fields) {
        QStringList texts;
        for (HandField field : fields)
            if (hand.boxes[field].visible)
                texts << hand.boxes[field].text;
        return texts.join(QStringLiteral(", "));
    };
    using H = HandField;
    // The cells are joined with the tags that part them, and the page is searched as it is
    // written, not through pageWords, which would run the cells together. The table in hands.html
    // must therefore keep each row on one line with no blanks between the cells.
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

int main(int argc, char **argv)
{
    // The room on a disk is checked on small disks of the test's own.
    privatetmpfs::enterPrivateMountNamespace();
    // The application is made after the private mount namespace has been entered. On Linux a
    // thread started later inherits the namespace and one already running does not, and the
    // programs that the tests start have to see the small disks too.
    QApplication application(argc, argv);
    HelpTest test;
    // QTest gives back the number of failed tests, so the exit status is 0 when none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "test_help.moc"
