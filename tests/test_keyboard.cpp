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

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace nibruler;

namespace {

// Runs the posted events first, then the deferred deletions on their own. Qt holds back a
// deleteLater made outside a running event loop, so processEvents alone would leave a closed
// window in existence, and a test asking whether it is gone would get the wrong answer.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Takes a snapshot of the line edits under the screen at any depth, hidden ones included. Two
// snapshots of the same screen can be compared directly as long as its boxes are neither added nor
// removed between them.
QStringList boxTexts(const QWidget &screen)
{
    QStringList texts;
    for (const QLineEdit *box : screen.findChildren<QLineEdit *>())
        texts << box->text();
    return texts;
}

// The controls Tab visits, once round from the one that has the focus.
QStringList tabWalk(QWidget &window)
{
    // With nothing focused there is no starting point, so one Tab sent to the window picks the
    // first control.
    if (!QApplication::focusWidget())
        QTest::keyClick(&window, Qt::Key_Tab);
    QWidget *first = QApplication::focusWidget();
    QStringList names;
    // Ends when the focus comes back to the first control or is lost. The limit of 100 names stops
    // a walk that falls into a loop which never passes the first control again. After a full round
    // the focus is back where it started, which focusIsVisible relies on.
    for (QWidget *now = first; now && names.size() < 100;) {
        names << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
        if (now == first)
            break;
    }
    return names;
}

// The group an option is exclusive within: its button group, or else its parent.
QObject *optionGroup(QRadioButton *option)
{
    // The returned object serves as a hash key, so two options belong together exactly when this
    // gives the same pointer. Without a button group, Qt makes radio buttons exclusive among
    // siblings, hence the parent.
    if (option->group())
        return option->group();
    return option->parentWidget();
}

} // namespace

// Drives the program's screens through key presses and checks what the user would notice. Each
// test, and each row of a data-driven one, builds its own ProgramFixture and brings up the screen
// it needs with reachScreen, so no row depends on what an earlier one typed or chose. Qt Test
// pairs a slot with the one of the same name ending in _data, so the two must be renamed together.
class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    // Runs before each row, not just once. The expected texts, such as 0.5, are written with a
    // decimal point, so they must not depend on the locale of the machine.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void enterCommitsOnce_data();
    void enterCommitsOnce();
    void escapeClosesSideScreens_data();
    void escapeClosesSideScreens();
    void shortcuts_data();
    void shortcuts();
    void printShortcutCommitsTheBoxFirst();
    void pictureButtonKeys_data();
    void pictureButtonKeys();
    void tabOrder_data();
    void tabOrder();
    void tabLandsOnChosenOption_data();
    void tabLandsOnChosenOption();
    void tabReachesOneOptionOfEachGroup_data();
    void tabReachesOneOptionOfEachGroup();
    void accessibleNames_data();
    void accessibleNames();
    void focusIsVisible_data();
    void focusIsVisible();
};

// Each row names a box, the box that takes the focus when it is left, and the text a refused entry
// must give way to. In the angle row, 1.2.3 typed into Text9 has to turn back into 85, and Text14
// is where the focus goes at the end.
void KeyboardTest::enterCommitsOnce_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("fallback");
    // "1.2.3" is no number to any check, so each commit shows one message and restores the fallback.
    QTest::newRow("nib count") << Screen::LineSet << "Text3"
                               << "Text4"
                               << "0";
    QTest::newRow("angle") << Screen::LineSet << "Text9"
                           << "Text14"
                           << "85";
    QTest::newRow("line width") << Screen::LineSet << "Text14"
                                << "Text19"
                                << "3";
    QTest::newRow("layout length") << Screen::Layout << "Text12"
                                   << "Text13"
                                   << "0.5";
    QTest::newRow("nib width") << Screen::Layout << "Text7"
                               << "Text18"
                               << "0.1";
    QTest::newRow("copies") << Screen::Layout << "Text1"
                            << "Text5"
                            << "1";
    QTest::newRow("hand box") << Screen::Hands << "Text1"
                              << "Text2"
                              << "0";
}

void KeyboardTest::enterCommitsOnce()
{
    QFETCH(Screen, screen);
    QFETCH(QString, box);
    QFETCH(QString, next);
    QFETCH(QString, fallback);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    auto *edit = control<QLineEdit>(window, box.toLatin1());
    auto *following = control<QLineEdit>(window, next.toLatin1());
    // Qt gives the keyboard focus only to a visible widget, so on this screen the box is shown
    // explicitly before it is typed into.
    if (screen == Screen::Hands)
        edit->show();

    edit->setFocus(Qt::TabFocusReason);
    // With the old text selected, the typed characters replace it. Otherwise they would be added
    // to what the box already holds.
    edit->selectAll();
    QTest::keyClicks(edit, "1.2.3");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fixture.messages.messages().size(), 1);
    QCOMPARE(edit->text(), fallback);
    // Enter has to leave the focus in the box, or the Tab below would not be the act of leaving
    // it.
    QVERIFY(edit->hasFocus());

    // Leaving after Enter is no second commit.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(fixture.messages.messages().size(), 1);

    // Typed into again, the box is committed when it is left, as before.
    typeAndLeave(edit, "1.2.3", following);
    // The count runs over the whole row: one message from Enter, none from the Tab after it, and
    // one from this second entry.
    QCOMPARE(fixture.messages.messages().size(), 2);
    QCOMPARE(edit->text(), fallback);
}

void KeyboardTest::escapeClosesSideScreens_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("hands screen as Quit") << Screen::Hands;
    QTest::newRow("printer prompt as a cancelled printer dialog") << Screen::PrinterPrompt;
    QTest::newRow("dead-space screen as Close") << Screen::DeadSpace;
}

// Escape on a side screen must close it and nothing more: the layout boxes keep their texts, no
// message appears and the program does not exit.
void KeyboardTest::escapeClosesSideScreens()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    Program &program = fixture.program;
    // Taken once the side screen is up, so that changes made on the way there do not count and
    // only the effect of Escape is compared.
    const QStringList before = boxTexts(program.layoutScreen());

    QTest::keyClick(&window, Qt::Key_Escape);
    // The checks below ask whether a prompt or dialog still exists, so a deletion put off until
    // later has to be carried out first.
    settle();

    switch (screen) {
    case Screen::Hands:
        // The hands screen is hidden but kept, unlike the other two, which must no longer exist.
        // The existence check comes first so that handsScreen is not asked for when there is none.
        QVERIFY(program.hasHandsScreen() && !program.handsScreen().isVisible());
        QVERIFY(program.lineSetScreen().isVisible());
        break;
    case Screen::PrinterPrompt:
        QVERIFY(!program.hasPrinterPrompt());
        QCOMPARE(fixture.dialogs.questions(), 0);
        break;
    // Only the dead-space row gets here. A Screen value added to the data needs a case of its own,
    // or it would be judged by the dead-space checks.
    default:
        QVERIFY(!program.hasDeadSpaceDialog());
        QCOMPARE(fixture.dialogs.fileQuestions(), QStringList());
        break;
    }
    QCOMPARE(boxTexts(program.layoutScreen()), before);
    QCOMPARE(fixture.messages.messages().size(), 0);
    QVERIFY(fixture.exitCodes.isEmpty());
}

// A row states the full outcome of a key: the titles of the file dialogs asked for, the exit codes
// and the message numbers. An empty list is a claim too, so the row for Ctrl+S on the line-set
// screen, with all three empty, demands that the key does nothing there. Empty lists are written
// with their type because each value must match the type of its column.
void KeyboardTest::shortcuts_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QStringList>("fileQuestions");
    QTest::addColumn<QList<int>>("exitCodes");
    QTest::addColumn<QList<int>>("messages");
    // Opening with no file chosen says so (message 12); a cancelled save says nothing.
    QTest::newRow("Ctrl+O opens a design") << Screen::LineSet << QKeySequence("Ctrl+O")
                                           << QStringList{"Nibruler"} << QList<int>{} << QList<int>{12};
    QTest::newRow("Ctrl+S saves the design") << Screen::Layout << QKeySequence("Ctrl+S")
                                             << QStringList{"Nibruler"} << QList<int>{} << QList<int>{};
    QTest::newRow("Ctrl+P prints") << Screen::Layout << QKeySequence("Ctrl+P")
                                   << QStringList{"Save the guideline sheet as PDF"} << QList<int>{}
                                   << QList<int>{};
    QTest::newRow("Ctrl+Q on the line-set screen")
        << Screen::LineSet << QKeySequence("Ctrl+Q") << QStringList{} << QList<int>{0} << QList<int>{};
    QTest::newRow("Ctrl+Q on the layout screen")
        << Screen::Layout << QKeySequence("Ctrl+Q") << QStringList{} << QList<int>{0} << QList<int>{};
    QTest::newRow("Ctrl+S not on the line-set screen")
        << Screen::LineSet << QKeySequence("Ctrl+S") << QStringList{} << QList<int>{} << QList<int>{};
    QTest::newRow("Ctrl+O on the layout screen too")
        << Screen::Layout << QKeySequence("Ctrl+O") << QStringList{"Nibruler"} << QList<int>{}
        << QList<int>{12};
}

void KeyboardTest::shortcuts()
{
    QFETCH(Screen, screen);
    QFETCH(QKeySequence, key);
    QFETCH(QStringList, fileQuestions);
    QFETCH(QList<int>, exitCodes);
    QFETCH(QList<int>, messages);
    ProgramFixture fixture;
    // Sends printing to a PDF, which is why the Ctrl+P row expects a file dialog.
    fixture.program.printer().usePdf();
    QWidget &window = reachScreen(fixture, screen);

    QTest::keySequence(&window, key);
    settle();
    QCOMPARE(fixture.dialogs.fileQuestions(), fileQuestions);
    // The fixture collects exit codes, so a Ctrl+Q row can still be checked after the program has
    // asked to end.
    QCOMPARE(fixture.exitCodes, exitCodes);
    QCOMPARE(fixture.numbers(), messages);
}

// A shortcut does not move the focus, so the box being typed into is not left in the usual way
// when Ctrl+P is pressed. This checks that its text is committed all the same: 1.2.3 brings one
// message and goes back to 0.5, and the sheet is still written.
void KeyboardTest::printShortcutCommitsTheBoxFirst()
{
    ProgramFixture fixture;
    fixture.program.printer().usePdf();
    QWidget &layout = reachScreen(fixture, Screen::Layout);
    auto *topMargin = control<QLineEdit>(layout, "Text12");
    topMargin->setFocus(Qt::TabFocusReason);
    topMargin->selectAll();
    QTest::keyClicks(topMargin, "1.2.3");
    const QString pdf = fixture.folder.filePath("sheet.pdf");
    // The answer has to be in place before the key press, since the file dialog is asked during
    // it.
    fixture.dialogs.setNextFileName(pdf);

    QTest::keySequence(&layout, QKeySequence("Ctrl+P"));
    // The box was checked and restored before the sheet was made from it.
    QCOMPARE(fixture.messages.messages().size(), 1);
    QCOMPARE(topMargin->text(), "0.5");
    // QFileInfo gives a size of 0 for a file that does not exist, so this one check covers both a
    // missing and an empty sheet.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// Crosses two keys with six controls, giving twelve rows. The last column holds the object name of
// the window that must appear, except for "colour dialog", a marker that the test treats
// separately.
void KeyboardTest::pictureButtonKeys_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens");
    for (const auto &[key, name] :
         {std::pair{int(Qt::Key_Space), "Space"}, std::pair{int(Qt::Key_Return), "Enter"}}) {
        QTest::addRow("%s on Load Pre-Programmed settings", name)
            << Screen::LineSet << "Command3" << key << "Form3";
        QTest::addRow("%s on Printer and Paper Size", name) << Screen::Layout << "Command1" << key << "Form6";
        QTest::addRow("%s on the dead-space check", name) << Screen::Layout << "Command9" << key << "Form9";
        QTest::addRow("%s on Line Styles", name) << Screen::Layout << "Command11" << key << "FormLineStyles";
        QTest::addRow("%s on Continue", name) << Screen::Opening << "Command1" << key << "form1";
        QTest::addRow("%s on the line colour", name)
            << Screen::Layout << "Picture1" << key << "colour dialog";
    }
}

void KeyboardTest::pictureButtonKeys()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, opens);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    // Fetched as a plain QWidget, so a row may name any kind of control, not just a button.
    QWidget *pressed = control(window, button.toLatin1());
    pressed->setFocus(Qt::TabFocusReason);
    QVERIFY(pressed->hasFocus());

    QTest::keyClick(pressed, Qt::Key(key));
    settle();
    // The colour dialog goes through the fixture's dialogs, which count it, so there is no window
    // to look for by name.
    if (opens == "colour dialog") {
        QCOMPARE(fixture.dialogs.questions(), 1);
        return;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Matching the name alone is not enough, because a window can exist while hidden. It has to be
    // visible as well.
    const bool shown = std::any_of(windows.cbegin(), windows.cend(), [&opens](const QWidget *shownWindow) {
        return shownWindow->objectName() == opens && shownWindow->isVisible();
    });
    QVERIFY2(shown, qPrintable(opens + " is not shown"));
}

void KeyboardTest::tabOrder_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QStringList>("order");
    // The controls Tab must reach, in the order it reaches them (other controls may come between).
    QTest::newRow("opening screen") << Screen::Opening << QStringList{"Picture1", "Picture2", "Command1"};
    QTest::newRow("line-set screen") << Screen::LineSet
                                     << QStringList{"Text1",    "Text2",    "Text3",    "Text4",
                                                    "Text5",    "Text6",    "Text17",   "Text9",
                                                    "Text14",   "Text19",   "Text20",   "Command1",
                                                    "Command8", "Command3", "Command2", "Command4",
                                                    "Command9", "Command7", "Command6"};
    QTest::newRow("layout screen") << Screen::Layout
                                   << QStringList{"Command1", "Text7",    "Text18",    "Text2",    "Text13",
                                                  "Text12",   "Command9", "Text22",    "Text21",   "Command7",
                                                  "Picture1", "Text1",    "Command2",  "Command4", "Command8",
                                                  "Command6", "Text5",    "Command10", "Command5"};
    QTest::newRow("hands screen") << Screen::Hands << QStringList{"Command1", "Command2"};
    QTest::newRow("printer prompt") << Screen::PrinterPrompt << QStringList{"Command1"};
    QTest::newRow("dead-space screen") << Screen::DeadSpace << QStringList{"Command1", "Command2"};
}

// Checks that the expected names occur in the walk in the given order, allowing others between
// them.
void KeyboardTest::tabOrder()
{
    QFETCH(Screen, screen);
    QFETCH(QStringList, order);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);

    QStringList walk = tabWalk(window);
    // Round from the first control of the order.
    const qsizetype start = walk.indexOf(order.constFirst());
    QVERIFY2(start >= 0, qPrintable(walk.join(' ')));
    // The walk begins wherever the focus happened to be, so it is turned to begin at the first
    // expected name. A walk of Command2, Command1 with Command1 expected first has start 1 and
    // becomes Command1, Command2.
    walk = walk.mid(start) + walk.first(start);
    qsizetype from = 0;
    for (const QString &name : order) {
        const qsizetype at = walk.indexOf(name, from);
        QVERIFY2(at >= 0,
                 qPrintable(name + " is not reached, or not after the one before, in " + walk.join(' ')));
        // Searching on from just past the last match is what enforces the order. A control reached
        // too early lies before this point and is reported as not found.
        from = at + 1;
    }
}

// In the first row Option4 is chosen, Tab from Text17 must land on it, and Down must move both
// focus and choice to Option8. Rows marked backwards enter the group from its other side with
// Shift+Tab. The count question appears twice, once with each answer chosen, so that landing on a
// fixed option cannot satisfy both.
void KeyboardTest::tabLandsOnChosenOption_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("chosen");
    // Tab (or Shift+Tab where backwards) from this control enters the group.
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    // An arrow key, and the option it moves the focus and the choice to.
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("movesTo");
    QTest::newRow("ascenders, 2 chosen") << Screen::LineSet << "Option4"
                                         << "Text17" << false << int(Qt::Key_Down) << "Option8";
    QTest::newRow("descenders, 2 chosen") << Screen::LineSet << "Option6"
                                          << "Text9" << true << int(Qt::Key_Up) << "Option5";
    QTest::newRow("orientation, Landscape chosen") << Screen::Layout << "Option4"
                                                   << "Text3" << false << int(Qt::Key_Up) << "Option3";
    QTest::newRow("units, Millimetre chosen") << Screen::Layout << "Option2"
                                              << "Combo1" << true << int(Qt::Key_Up) << "Option1";
    QTest::newRow("count question, No chosen") << Screen::Layout << "Option9"
                                               << "Command7" << false << int(Qt::Key_Up) << "Option10";
    QTest::newRow("count question, Yes chosen") << Screen::Layout << "Option10"
                                                << "Command7" << false << int(Qt::Key_Down) << "Option9";
}

// Tab enters an exclusive group on its chosen option, the arrows choose within it, and the next Tab
// leaves it, as in Qt's own dialogs.
void KeyboardTest::tabLandsOnChosenOption()
{
    QFETCH(Screen, screen);
    QFETCH(QString, chosen);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(int, arrow);
    QFETCH(QString, movesTo);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    auto *option = control<QRadioButton>(window, chosen.toLatin1());
    chooseOption(option);
    // Makes sure the starting state is real. If the choice had not taken, a wrong landing further
    // down would be blamed on Tab.
    QVERIFY(option->isChecked());
    const Qt::Key tab = backwards ? Qt::Key_Backtab : Qt::Key_Tab;

    QWidget *start = control(window, from.toLatin1());
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, tab);
    QCOMPARE(QApplication::focusWidget(), option);

    QTest::keyClick(option, Qt::Key(arrow));
    auto *moved = control<QRadioButton>(window, movesTo.toLatin1());
    QCOMPARE(QApplication::focusWidget(), moved);
    QVERIFY(moved->isChecked());

    QTest::keyClick(moved, tab);
    QVERIFY(QApplication::focusWidget() != option);
    // The group has been left if the focus is on something other than a radio button, or on a
    // radio button with a different parent. Another group may well be the next stop, so a radio
    // button alone is no failure.
    QVERIFY(qobject_cast<QRadioButton *>(QApplication::focusWidget()) == nullptr ||
            QApplication::focusWidget()->parentWidget() != moved->parentWidget());
    // Back into the group, on the option now chosen.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), moved);
}

void KeyboardTest::tabReachesOneOptionOfEachGroup_data()
{
    // The rows come from the shared screenRows, which has to provide the "screen" column fetched
    // by the test.
    screenRows();
}

// However the options were chosen, a walk round the screen meets one option of each group.
void KeyboardTest::tabReachesOneOptionOfEachGroup()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    // The last option of each group chosen, as the design may choose it, so the chosen one is not the first
    // that Tab would reach; the walk starts from a button.
    QHash<QObject *, QRadioButton *> last;
    for (QRadioButton *option : window.findChildren<QRadioButton *>())
        last[optionGroup(option)] = option;
    for (QRadioButton *option : std::as_const(last))
        chooseOption(option);
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        // Takes the first tool button that is shown within the window and accepts Tab, since a
        // hidden one could not hold the focus the walk starts from.
        if (button->isVisibleTo(&window) && (button->focusPolicy() & Qt::TabFocus)) {
            button->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    QCoreApplication::processEvents();

    QHash<QObject *, QStringList> reached;
    for (const QString &name : tabWalk(window)) {
        // Names that do not belong to a radio button give null here and are passed over.
        if (auto *option = window.findChild<QRadioButton *>(name)) {
            reached[optionGroup(option)] << name;
            QVERIFY2(option->isChecked(), qPrintable(name + " is reached but not chosen"));
        }
    }
    // Only groups the walk met have an entry. Two names in one entry mean that Tab stopped twice
    // inside the same group.
    for (const QStringList &names : std::as_const(reached))
        QCOMPARE(names.size(), 1);
}

void KeyboardTest::accessibleNames_data()
{
    screenRows();
}

// A screen reader says a button's caption where it has one; picture buttons and colour boxes have none.
void KeyboardTest::accessibleNames()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    int named = 0;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(),
                 qPrintable(button->objectName()));
        ++named;
    }
    // Colour boxes are held to a stricter rule than buttons: with no caption to fall back on, the
    // accessible name itself must be set.
    for (Swatch *swatch : window.findChildren<Swatch *>())
        QVERIFY2(!swatch->accessibleName().isEmpty(), qPrintable(swatch->objectName()));
    // Without this, a screen on which no buttons were found would pass with nothing checked.
    QVERIFY(named > 0);
}

// Crosses two colour schemes with six screens, giving twelve rows, so the focus mark is tried on a
// dark background as well as in the design colours.
void KeyboardTest::focusIsVisible_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("text");
    const struct
    {
        const char *name;
        qint32 background;
        qint32 text;
    } schemes[] = {{"design colours", 16776960, 8388608}, {"dark pick", 0x202020, 0x80FFFF}};
    const struct
    {
        const char *name;
        Screen screen;
    } screens[] = {{"opening screen", Screen::Opening},       {"line-set screen", Screen::LineSet},
                   {"layout screen", Screen::Layout},         {"hands screen", Screen::Hands},
                   {"printer prompt", Screen::PrinterPrompt}, {"dead-space screen", Screen::DeadSpace}};
    for (const auto &scheme : schemes)
        for (const auto &screen : screens)
            QTest::addRow("%s, %s", screen.name, scheme.name)
                << screen.screen << scheme.background << scheme.text;
}

// Each control Tab reaches is marked by a line just outside it that stands out from the background.
void KeyboardTest::focusIsVisible()
{
    QFETCH(Screen, screen);
    QFETCH(qint32, background);
    QFETCH(qint32, text);
    ProgramFixture fixture;
    // Set before the screen is reached, so the row's colours are in force by the time anything is
    // grabbed.
    fixture.program.setScreenColours(ScreenColours{background, text});
    QWidget &window = reachScreen(fixture, screen);
    const QStringList walk = tabWalk(window);
    QVERIFY(!walk.isEmpty());
    // The walk has brought the focus round to its starting control, so the second round below
    // begins there and passes the same controls.
    QWidget *first = QApplication::focusWidget();
    for (QWidget *focused = first;;) {
        // Lets the work posted by the focus change finish before the window is grabbed, so the
        // picture shows the mark at the current control.
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        // The grabbed image is in device pixels while widget positions are in logical ones. At a
        // ratio of 2, logical row 98 is row 196 of the image.
        const qreal ratio = image.devicePixelRatio();
        const QRect area(focused->mapTo(&window, QPoint(0, 0)), focused->size());
        // The mark lies outside the control, on its parent's surface, so the parent's window
        // colour is the one it must stand out from.
        const int backgroundGrey = qGray(focused->parentWidget()->palette().color(QPalette::Window).rgb());
        // Samples the middle of the top, left and bottom edges, at the second pixel outside each.
        // QRect's bottom is the last row inside, so a control 20 high at row 100 covers 100 to 119
        // and is sampled at 98 and 121.
        for (const QPoint &outside :
             {QPoint(area.center().x(), area.top() - 2), QPoint(area.left() - 2, area.center().y()),
              QPoint(area.center().x(), area.bottom() + 2)}) {
            const int grey = qGray(image.pixel((QPointF(outside) * ratio).toPoint()));
            // Brightness is compared, not hue, so the mark must show without relying on colour
            // vision. On a background of 0x202020, whose grey is 32, the sampled pixel needs a
            // grey of at least 133.
            QVERIFY2(std::abs(grey - backgroundGrey) > 100,
                     qPrintable(QStringLiteral("%1 at (%2, %3): grey %4 on %5")
                                    .arg(focused->objectName())
                                    .arg(outside.x())
                                    .arg(outside.y())
                                    .arg(grey)
                                    .arg(backgroundGrey)));
        }
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!focused || focused == first)
            break;
    }
}

// Supplies the main function with an application object, which must exist before any widget is
// made. The moc output is included below because a class with Q_OBJECT declared in a source file
// needs it there.
QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
