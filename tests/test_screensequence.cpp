// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the user moves between: what each way out of a screen leaves on the screen, the screens
// closed through their window frames, and the program that ends when nothing but the backdrop is left.

#include "platform/application.h"
#include "platform/helpwindow.h"
#include "programfixture.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "screens/help.h"
#include "screens/sheetview.h"
#include "storage/designformat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace nibruler;

namespace {

// Names stand in the order visibleScreens() reports them, upper case before lower case, and the
// expected lists below are compared as whole lists, so they must keep this order too: "Form2",
// "Form5", "form1". A window whose name is not listed here, such as the help window, does not
// count as a screen in these tests.
const QStringList kScreens{"Form2", "Form3", "Form5", "Form6", "Form9", "form1", "frmSplash"};

// The match is case-sensitive, so "form1" has to be written as the screen's object name has it.
// Hidden windows are passed over, which keeps a closed screen that is still waiting for deletion
// from being taken for its successor. The result is null when no such window is visible; take()
// turns that into a failure naming the step.
QWidget *visibleScreen(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

// The program's screens on the screen, by name, in order.
QStringList visibleScreens()
{
    QStringList names;
    for (const QString &name : kScreens) {
        if (visibleScreen(name))
            names.append(name);
    }
    // A screen appears at most once, since each name is looked up once, even if two windows of
    // that name were visible.
    return names;
}

// One step as the user takes it: "start", "Screen.Control" clicks a control of a screen on the screen,
// "close Screen" closes the screen through its window frame, "key Screen Keys" presses keys on it, "gone
// Screen" takes its window away as a window destroyed from outside goes.
void take(Program &program, const QString &step)
{
    // "start" and the prefixed steps are handled before the fallback at the end, which reads
    // whatever is left as "Screen.Control". A new kind of step has to be recognised up here as
    // well.
    if (step == "start") {
        program.start();
        return;
    }
    if (step.startsWith("key ")) {
        // Splits at spaces into the verb, the screen and the keys, as "key", "form1", "Ctrl+Q", so
        // the key sequence itself must be written without a space.
        const QStringList parts = step.split(u' ');
        QWidget *window = visibleScreen(parts.at(1));
        QVERIFY2(window, qPrintable(step + ": not on the screen"));
        // Qt matches a window's shortcuts only while that window is active, and activation may
        // arrive later through the event loop. Without the wait the keys could be sent too early
        // and trigger nothing.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, QKeySequence(parts.at(2)));
        return;
    }
    if (step.startsWith("gone ")) {
        // Its window destroyed from outside the program: no close request reached it.
        QWidget *window = visibleScreen(step.mid(5));
        QVERIFY2(window, qPrintable(step + ": not on the screen"));
        // hide() sends no close event, so whatever a screen does on closing, such as asking about
        // changes, is not set off by this step. The window merely drops out of what
        // visibleScreen() finds.
        window->hide();
        return;
    }
    if (step.startsWith("close ")) {
        QWidget *window = visibleScreen(step.mid(6));
        QVERIFY2(window, qPrintable(step + ": not on the screen"));
        // The result of close() is left unchecked because a screen may refuse: the rows that
        // answer Cancel expect the window to be there still. The visible list compared at the end
        // of the row decides.
        window->close();
        return;
    }
    // "form1.Command7" gives the screen "form1" and the control "Command7". The control is fetched
    // as a QAbstractButton, so steps of this form are for buttons; picture and text boxes are
    // worked directly by the tests.
    const QStringList parts = step.split(u'.');
    QWidget *window = visibleScreen(parts.first());
    QVERIFY2(window, qPrintable(step + ": not on the screen"));
    QTest::mouseClick(control<QAbstractButton>(*window, qPrintable(parts.last())), Qt::LeftButton);
}

// A failed QVERIFY2 inside take() returns from take() alone, so the failure flag is read after
// each step. Otherwise the remaining steps would run on the wrong screen and bury the first
// message. The same holds one level up: callers must check the flag before they go on.
void takeAll(Program &program, const QStringList &steps)
{
    for (const QString &step : steps) {
        take(program, step);
        if (QTest::currentTestFailed())
            return;
    }
}

// The common openings of the rows. kOnLayout is built from kOnLineSet while statics are
// initialised, which runs from top to bottom within one source file, so kOnLineSet must stay above
// it.
const QStringList kOnLineSet{"start", "frmSplash.Command1"};
const QStringList kOnLayout = kOnLineSet + QStringList{"form1.Command7"};

// A window title as the desktop shows it: Qt adds the program's name unless the title ends with it.
QString shownTitle(const QWidget &window)
{
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = window.windowTitle();
    return title.endsWith(name) ? title : title + QStringLiteral(" \u2014 ") + name;
}

} // namespace

// Drives the whole program through a new ProgramFixture in each test and row, so no screen, queued
// dialog answer or recorded exit carries over. waysOut() and saveQuestion() are run by tables of
// steps written in the small language of take(); the remaining tests follow one story each. The
// fixture's dialogs answer with what was queued beforehand, and its exitCodes record each end of
// the program, which lets a test look at the screens afterwards.
class ScreenSequenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        describeApplication();
        // The tests type and compare numbers with a decimal point, such as "0.35" and "6.5". A
        // fixed locale keeps them from depending on the machine, where a comma might be expected.
        QLocale::setDefault(QLocale("en_US"));
    }
    void waysOut_data();
    void waysOut();
    void saveQuestion_data();
    void saveQuestion();
    void closedLineSetScreenComesBackAsDesigned();
    void closedOpeningScreenComesBackAsDesigned();
    void titlesNameTheProgramOnce();
};

void ScreenSequenceTest::waysOut_data()
{
    // Each row gives the steps from a program not yet started, the screens then visible in the
    // order of kScreens, and how many times the program was asked to end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<int>("exits");
    const QStringList lineSet{"Form5", "form1"};
    const QStringList layout{"Form2", "Form5"};
    const QStringList opening{"Form5", "frmSplash"};
    const QStringList backdrop{"Form5"};

    QTest::newRow("start") << QStringList{"start"} << opening << 0;
    QTest::newRow("Continue") << kOnLineSet << lineSet << 0;
    QTest::newRow("line set: Forward Command7") << kOnLayout << layout << 0;
    QTest::newRow("line set: Forward Command8") << kOnLineSet + QStringList{"form1.Command8"} << layout << 0;
    QTest::newRow("line set: Back Command9") << kOnLineSet + QStringList{"form1.Command9"} << opening << 0;
    QTest::newRow("line set: Change Colours Command4")
        << kOnLineSet + QStringList{"form1.Command4"} << opening << 0;
    // An exit button is recorded as one exit while the screens stay where they were, so the row
    // expects both the line-set screens and an exit count of 1. This differs from the frame rows,
    // where the last screen is gone as well.
    QTest::newRow("line set: Exit Command6") << kOnLineSet + QStringList{"form1.Command6"} << lineSet << 1;
    QTest::newRow("line set: hands screen over it")
        << kOnLineSet + QStringList{"form1.Command3"} << QStringList{"Form3", "Form5", "form1"} << 0;
    // No file name is queued for the dialog, which stands for the user cancelling it; the line-set
    // screen must simply stay.
    QTest::newRow("line set: no file opened") << kOnLineSet + QStringList{"form1.Command2"} << lineSet << 0;
    QTest::newRow("line set: Display Changes") << kOnLineSet + QStringList{"form1.Command1"} << lineSet << 0;
    QTest::newRow("hands: Quit") << kOnLineSet + QStringList{"form1.Command3", "Form3.Command2"} << lineSet
                                 << 0;
    QTest::newRow("hands: Load") << kOnLineSet + QStringList{"form1.Command3", "Form3.Command1"} << lineSet
                                 << 0;
    QTest::newRow("layout: Back Command10") << kOnLayout + QStringList{"Form2.Command10"} << lineSet << 0;
    QTest::newRow("layout: Back Command8") << kOnLayout + QStringList{"Form2.Command8"} << lineSet << 0;
    QTest::newRow("layout: Exit Command5") << kOnLayout + QStringList{"Form2.Command5"} << layout << 1;
    QTest::newRow("layout: Exit Command6") << kOnLayout + QStringList{"Form2.Command6"} << layout << 1;
    QTest::newRow("layout: dead-space test over it")
        << kOnLayout + QStringList{"Form2.Command9"} << QStringList{"Form2", "Form5", "Form9"} << 0;
    QTest::newRow("dead-space test: Close")
        << kOnLayout + QStringList{"Form2.Command9", "Form9.Command2"} << layout << 0;
    QTest::newRow("layout: printer prompt over it")
        << kOnLayout + QStringList{"Form2.Command1"} << QStringList{"Form2", "Form5", "Form6"} << 0;
    QTest::newRow("printer prompt: printer dialog cancelled")
        << kOnLayout + QStringList{"Form2.Command1", "Form6.Command1"} << layout << 0;

    // Through the window frames.
    QTest::newRow("frame: opening screen, the last one")
        << QStringList{"start", "close frmSplash"} << backdrop << 1;
    QTest::newRow("frame: line-set screen, the last one")
        << kOnLineSet + QStringList{"close form1"} << backdrop << 1;
    QTest::newRow("frame: layout screen, as Back") << kOnLayout + QStringList{"close Form2"} << lineSet << 0;
    QTest::newRow("frame: hands screen, as Quit")
        << kOnLineSet + QStringList{"form1.Command3", "close Form3"} << lineSet << 0;
    QTest::newRow("frame: printer prompt, as a cancelled printer dialog")
        << kOnLayout + QStringList{"Form2.Command1", "close Form6"} << layout << 0;
    QTest::newRow("frame: dead-space test, as Close")
        << kOnLayout + QStringList{"Form2.Command9", "close Form9"} << layout << 0;
    // The hands screen still counts as a screen, so closing the line-set screen beside it does not
    // end the program. The next two rows close the hands screen as well, by its button and by its
    // frame, and only then expect the exit.
    QTest::newRow("frame: line-set screen under the hands screen")
        << kOnLineSet + QStringList{"form1.Command3", "close form1"} << QStringList{"Form3", "Form5"} << 0;
    QTest::newRow("frame: line-set screen, then Quit on the hands screen")
        << kOnLineSet + QStringList{"form1.Command3", "close form1", "Form3.Command2"} << backdrop << 1;
    QTest::newRow("frame: line-set screen, then the hands screen's frame")
        << kOnLineSet + QStringList{"form1.Command3", "close form1", "close Form3"} << backdrop << 1;
    // Command9 swaps the line-set screen for the opening screen while the hands screen stays up.
    // Closing the opening screen therefore leaves Form3 and must not end the program.
    QTest::newRow("frame: opening screen beside the hands screen")
        << kOnLineSet + QStringList{"form1.Command3", "form1.Command9", "close frmSplash"}
        << QStringList{"Form3", "Form5"} << 0;
    // The printer prompt and the dead-space test belong to the layout screen and go with it.
    QTest::newRow("layout: Back takes the dead-space test with it")
        << kOnLayout + QStringList{"Form2.Command9", "Form2.Command10"} << lineSet << 0;
    QTest::newRow("frame: layout screen takes the printer prompt with it")
        << kOnLayout + QStringList{"Form2.Command1", "close Form2"} << lineSet << 0;
    // The prompt and the dead-space test must go when the layout screen closes. Were either left
    // visible, closing form1 afterwards would not leave the backdrop alone, and the visible list
    // would show it.
    QTest::newRow("frame: layout screen takes both with it, then the line-set screen's")
        << kOnLayout + QStringList{"Form2.Command1", "Form2.Command9", "close Form2", "close form1"}
        << backdrop << 1;
}

// Each way out of a screen leaves the screens it should; one that leaves nothing but the backdrop ends
// the program, as the exit buttons do.
void ScreenSequenceTest::waysOut()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, visible);
    QFETCH(int, exits);
    ProgramFixture f;
    takeAll(f.program, steps);
    // takeAll() returns here after a failed step too; comparing the screens then would only add a
    // misleading second failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(visibleScreens(), visible);
    // The parentheses matter: QList<int>(exits, 0) is a list of that many zeros, so 1 gives {0}
    // and 0 gives an empty list, while braces would make the two-element list {exits, 0}. An exit
    // asked for twice, or with a code other than 0, fails here.
    QCOMPARE(f.exitCodes, QList<int>(exits, 0));
}

void ScreenSequenceTest::saveQuestion_data()
{
    // A row runs in this order: the steps in "before", the change, the queueing of the dialog
    // answers, then "steps". The question count covers the whole row, so a question asked too
    // early or twice shows up as well as one left out.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("change"); // made on the screen reached
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answer"); // to "Save the changes to this design?"; none is a cancel
    QTest::addColumn<QString>("file");   // the file dialog's answer: "saved", "unwritable", "opened"
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<int>("exits");
    const QStringList lineSet{"Form5", "form1"};
    const QStringList layout{"Form2", "Form5"};
    const QStringList backdrop{"Form5"};

    // No change, no question.
    QTest::newRow("unchanged: Exit") << kOnLineSet << "" << QStringList{"form1.Command6"} << ""
                                     << "" << 0 << lineSet << 1;
    QTest::newRow("a unit switch there and back is no change")
        << kOnLayout << "units there and back" << QStringList{"Form2.Command5"} << ""
        << "" << 0 << layout << 1;
    QTest::newRow("a line colour picked and put back is no change")
        << kOnLayout << "colour put back" << QStringList{"Form2.Command6"} << ""
        << "" << 0 << layout << 1;
    // The save is made by Command4 on the layout screen, not through the question. The exit that
    // follows must find nothing unsaved and so ask nothing.
    QTest::newRow("saved, then Exit")
        << kOnLineSet << "x-height" << QStringList{"form1.Command7", "Form2.Command4", "Form2.Command5"} << ""
        << "saved" << 0 << layout << 1;
    QTest::newRow("opened, then Exit")
        << kOnLineSet << "" << QStringList{"form1.Command2", "form1.Command6"} << ""
        << "opened" << 0 << lineSet << 1;
    // The design is changed here, yet no question is expected: going back to the line-set screen
    // keeps the design, and nothing is lost.
    QTest::newRow("the layout screen's frame is Back")
        << kOnLayout << "line colour" << QStringList{"close Form2"} << ""
        << "" << 0 << lineSet << 0;

    // Each way out of a changed design asks; Cancel, or a save that does not happen, ends nothing.
    QTest::newRow("line-set Exit, Discard")
        << kOnLineSet << "x-height" << QStringList{"form1.Command6"} << "Discard"
        << "" << 1 << lineSet << 1;
    QTest::newRow("line-set Exit, Cancel")
        << kOnLineSet << "x-height" << QStringList{"form1.Command6"} << "Cancel"
        << "" << 1 << lineSet << 0;
    QTest::newRow("line-set Exit, Save")
        << kOnLineSet << "x-height" << QStringList{"form1.Command6"} << "Save"
        << "saved" << 1 << lineSet << 1;
    // The question is answered with Save, but no file name is queued, so the file dialog ends as
    // cancelled. Nothing was written, and the exit has to be dropped. The next row reaches the
    // same end through a file that cannot be written.
    QTest::newRow("line-set Exit, Save cancelled in the file dialog")
        << kOnLineSet << "x-height" << QStringList{"form1.Command6"} << "Save"
        << "" << 1 << lineSet << 0;
    QTest::newRow("line-set Exit, Save failing")
        << kOnLineSet << "x-height" << QStringList{"form1.Command6"} << "Save"
        << "unwritable" << 1 << lineSet << 0;
    // The answer is left empty on purpose, so this row also covers the question's result when
    // nothing was queued, which counts as Cancel.
    QTest::newRow("line-set Ctrl+Q, Cancel")
        << kOnLineSet << "x-height" << QStringList{"key form1 Ctrl+Q"} << ""
        << "" << 1 << lineSet << 0;
    QTest::newRow("line-set frame, Cancel")
        << kOnLineSet << "x-height" << QStringList{"close form1"} << "Cancel"
        << "" << 1 << lineSet << 0;
    QTest::newRow("line-set frame, Discard")
        << kOnLineSet << "x-height" << QStringList{"close form1"} << "Discard"
        << "" << 1 << backdrop << 1;
    // Closing the changed line-set screen and then leaving the last screen are two steps that each
    // lose the design or end the program. The count of 1 is for both together: a Discard once
    // given must not be asked for again.
    QTest::newRow("line-set frame beside the hands screen, then Quit: asked once")
        << kOnLineSet << "x-height" << QStringList{"form1.Command3", "close form1", "Form3.Command2"}
        << "Discard"
        << "" << 1 << backdrop << 1;
    QTest::newRow("layout Exit Command5, Discard")
        << kOnLayout << "line colour" << QStringList{"Form2.Command5"} << "Discard"
        << "" << 1 << layout << 1;
    QTest::newRow("layout Exit Command6, Cancel")
        << kOnLayout << "line colour" << QStringList{"Form2.Command6"} << "Cancel"
        << "" << 1 << layout << 0;
    QTest::newRow("layout Ctrl+Q, Save")
        << kOnLayout << "line colour" << QStringList{"key Form2 Ctrl+Q"} << "Save"
        << "saved" << 1 << layout << 1;
    // Before the line-set screen exists, the colours picked on the opening screen are the design's change.
    const QStringList opening{"Form5", "frmSplash"};
    QTest::newRow("a background picked before the line-set screen, the opening screen's frame, Cancel")
        << QStringList{"start"} << "background colour" << QStringList{"close frmSplash"} << "Cancel"
        << "" << 1 << opening << 0;
    QTest::newRow("a background picked before the line-set screen, the opening screen's frame, Save")
        << QStringList{"start"} << "background colour" << QStringList{"close frmSplash"} << "Save"
        << "saved" << 1 << backdrop << 1;
    QTest::newRow("a text colour picked before the line-set screen, the opening screen's frame, Discard")
        << QStringList{"start"} << "text colour" << QStringList{"close frmSplash"} << "Discard"
        << "" << 1 << backdrop << 1;
    QTest::newRow("a background picked and put back before the line-set screen is no change")
        << QStringList{"start"} << "background put back" << QStringList{"close frmSplash"} << ""
        << "" << 0 << backdrop << 1;
    // Ctrl+Q ends the program from every screen.
    QTest::newRow("the opening screen's Ctrl+Q, Cancel")
        << kOnLineSet << "x-height" << QStringList{"form1.Command9", "key frmSplash Ctrl+Q"} << "Cancel"
        << "" << 1 << opening << 0;
    // Ending from the hands screen discards the change but closes no window, so all three screens
    // are still expected beside the one exit.
    QTest::newRow("the hands screen's Ctrl+Q, Discard")
        << kOnLineSet << "x-height" << QStringList{"form1.Command3", "key Form3 Ctrl+Q"} << "Discard"
        << "" << 1 << QStringList{"Form3", "Form5", "form1"} << 1;
    QTest::newRow("the backdrop's Ctrl+Q, unchanged")
        << kOnLineSet << "" << QStringList{"key Form5 Ctrl+Q"} << ""
        << "" << 0 << lineSet << 1;
    // The backdrop's frame (Alt+F4) does what Exit does, with screens in front of it or none.
    QTest::newRow("the backdrop's frame behind the line-set screen, unchanged")
        << kOnLineSet << "" << QStringList{"close Form5"} << ""
        << "" << 0 << lineSet << 1;
    QTest::newRow("the backdrop's frame behind the line-set screen, Cancel")
        << kOnLineSet << "x-height" << QStringList{"close Form5"} << "Cancel"
        << "" << 1 << lineSet << 0;
    QTest::newRow("the backdrop's frame behind the layout screen, Discard")
        << kOnLayout << "x-height" << QStringList{"close Form5"} << "Discard"
        << "" << 1 << QStringList{"Form2", "Form5"} << 1;
    // "gone" removes the line-set screen without an exit or a question, which is the way to reach
    // a lone backdrop with a changed design still in hand. In the rows that close Form5 it stays
    // in the visible list even when an exit is recorded: its frame asks for the end of the program
    // and does not take the window away.
    QTest::newRow("the backdrop's frame with no screen left, Cancel")
        << kOnLineSet << "x-height" << QStringList{"gone form1", "close Form5"} << "Cancel"
        << "" << 1 << backdrop << 0;
    QTest::newRow("the backdrop's frame with no screen left, Discard")
        << kOnLineSet << "x-height" << QStringList{"gone form1", "close Form5"} << "Discard"
        << "" << 1 << backdrop << 1;
    // Command9 only hides the line-set screen, so the x-height typed there is still unsaved.
    // Closing the last visible screen must ask about it, and Cancel keeps that screen.
    QTest::newRow("the opening screen's frame, the line-set screen hidden, Cancel")
        << kOnLineSet << "x-height" << QStringList{"form1.Command9", "close frmSplash"} << "Cancel"
        << "" << 1 << QStringList{"Form5", "frmSplash"} << 0;
}

// A changed design is not thrown away without a word: every way that ends it asks whether to save it.
void ScreenSequenceTest::saveQuestion()
{
    QFETCH(QStringList, before);
    QFETCH(QString, change);
    QFETCH(QStringList, steps);
    QFETCH(QString, answer);
    QFETCH(QString, file);
    QFETCH(int, questions);
    QFETCH(QStringList, visible);
    QFETCH(int, exits);
    ProgramFixture f;
    Program &program = f.program;
    takeAll(program, before);
    if (QTest::currentTestFailed())
        return;

    // Fetched in every row, also where the layout screen was never opened. Fetching it does not
    // show it, or Form2 would turn up in the visible lists of the line-set rows.
    Form2 &layout = program.layoutScreen();
    // The colour has to be queued before the click, since the click opens the dialog and takes the
    // answer at once.
    const auto pickLineColour = [&](const QColor &colour) {
        f.dialogs.setNextColour(colour);
        QTest::mouseClick(control(layout, "Picture1"), Qt::LeftButton);
    };
    const auto clickUnit = [&](const char *name) {
        auto *option = control<QRadioButton>(layout, name);
        // A radio button reacts only over its indicator and label, not over its whole width. A
        // click six pixels from the left edge, halfway down, lands on the indicator; the default
        // click in the middle could fall on empty space in a wide button.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    if (change == "x-height") {
        auto *box = control<QLineEdit>(program.lineSetScreen(), "Text3");
        typeAndLeave(box, "4", control<QLineEdit>(program.lineSetScreen(), "Text2"));
    } else if (change == "units there and back") {
        // A top margin whose single does not come back from millimetres by itself.
        layout.activateWindow();
        // Widgets gain and lose keyboard focus only in the active window, and the typed margin is
        // taken by leaving its box.
        QVERIFY(QTest::qWaitForWindowActive(&layout));
        typeAndLeave(control<QLineEdit>(layout, "Text12"), "0.35", control<QLineEdit>(layout, "Text1"));
        // The margin is first shown to be a change, then saved so that 0.35 becomes the state
        // later compared with. Only after that are the units switched, so a change reported at the
        // exit can come from nothing but the conversion there and back. The file is "margin.nbr"
        // because the end of the test expects "design.nbr" not to exist in this row.
        QVERIFY(program.designChanged());
        f.dialogs.setNextFileName(f.folder.filePath("margin.nbr"));
        QTest::mouseClick(control(layout, "Command4"), Qt::LeftButton);
        QVERIFY(!program.designChanged());
        clickUnit("Option2");
        clickUnit("Option1");
    } else if (change == "colour put back") {
        // Blue is a real change and black restores the starting colour, so the row passes only if
        // the design is compared by value and not by whether a colour was ever picked.
        pickLineColour(Qt::blue);
        pickLineColour(Qt::black);
    } else if (change == "line colour") {
        // This case must come before the next one, whose test for names ending in "colour" would
        // also catch "line colour" and send it to the opening screen.
        pickLineColour(Qt::blue);
    } else if (change.endsWith("colour") || change == "background put back") {
        // These rows are about colours picked while no line-set screen exists. The check makes
        // sure that fetching the layout screen above did not create one.
        QVERIFY(!program.hasLineSetScreen());
        // Read before the first pick, so that putting the background back uses the colour the
        // program really started with and not an assumed one.
        const QColor started = colourFromValue(program.screenColours().background);
        f.dialogs.setNextColour(QColor(0, 128, 0));
        QTest::mouseClick(control(program.splash(), change == "text colour" ? "Picture2" : "Picture1"),
                          Qt::LeftButton);
        if (change == "background put back") {
            f.dialogs.setNextColour(started);
            QTest::mouseClick(control(program.splash(), "Picture1"), Qt::LeftButton);
        }
    }
    // For "x-height", "line colour" and "text colour" the design must count as changed before the
    // steps run. Without this a row could fail later on its question count with no hint that the
    // change itself never took.
    QVERIFY(change.isEmpty() || change.contains("back") || program.designChanged());

    // The path is named in every row, not only where a save is planned, since its absence is
    // checked too. "unwritable" points into a folder that does not exist, so opening the file for
    // writing fails. An empty "file" queues nothing.
    const QString saved = f.folder.filePath("design.nbr");
    if (file == "saved")
        f.dialogs.setNextFileName(saved);
    else if (file == "unwritable")
        f.dialogs.setNextFileName(f.folder.filePath("no such folder/design.nbr"));
    else if (file == "opened")
        f.dialogs.setNextFileName(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath("foundational-100.nbr"));
    if (answer == "Save")
        f.dialogs.setNextSaveChanges(SaveChanges::Save);
    else if (answer == "Discard")
        f.dialogs.setNextSaveChanges(SaveChanges::Discard);
    else if (answer == "Cancel")
        f.dialogs.setNextSaveChanges(SaveChanges::Cancel);
    // The dialogs open and are answered inside these steps, so every answer has to be queued by
    // now.
    takeAll(program, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.dialogs.saveChangesQuestions(), questions);
    QCOMPARE(visibleScreens(), visible);
    QCOMPARE(f.exitCodes, QList<int>(exits, 0));
    // Works both ways: a planned save must have produced the file, and a Cancel, a Discard or a
    // failed save must not have written it.
    QCOMPARE(QFileInfo::exists(saved), file == "saved");
    // What was asked to be saved is saved (the opening screen, gone, would come back in the stored colours),
    // and ending nothing changed nothing.
    if (file == "saved" && change == "background colour")
        QCOMPARE(readDesignFile(saved).data.backgroundColour, 0x008000);
    else if (file == "saved")
        QVERIFY(!program.designChanged());
    else if (exits == 0 && questions > 0)
        QVERIFY(program.designChanged());
}

// Closed through its frame, the line-set screen goes; shown again it is a new one in its design state,
// whose load wrote the default design into its boxes. The layout screen keeps its own boxes.
void ScreenSequenceTest::closedLineSetScreenComesBackAsDesigned()
{
    ProgramFixture f;
    Program &program = f.program;
    // Goes to the layout screen and back so that both screens exist, with the line-set screen in
    // front.
    takeAll(program, kOnLayout + QStringList{"Form2.Command10"});
    // A QPointer turns null when its object is deleted. It proves that the old screen is really
    // gone, which comparing addresses could not, as a new object may be given the old address.
    QPointer<QWidget> first = &program.lineSetScreen();
    auto *xHeight = control<QLineEdit>(program.lineSetScreen(), "Text3");
    typeAndLeave(xHeight, "4", control<QLineEdit>(program.lineSetScreen(), "Text2"));
    // The layout screen gets a value of its own, to show later that replacing the line-set screen
    // leaves the other one's boxes alone.
    control<QLineEdit>(program.layoutScreen(), "Text1")->setText("3");
    f.dialogs.setNextSaveChanges(SaveChanges::Discard);
    // The hands screen is opened first so that one screen remains; otherwise closing form1 would
    // end the program and exitCodes would not be empty at the end.
    takeAll(program, {"form1.Command3", "close form1"});
    QVERIFY(!program.hasLineSetScreen());
    // The program lets go of the screen at once, but its deletion may wait for the event loop.
    // QTRY_VERIFY keeps processing events until the pointer is null or its time runs out.
    QTRY_VERIFY(first.isNull());

    // The hands screen's Load without a pick shows the line-set screen again.
    take(program, "Form3.Command1");
    form1 &again = program.lineSetScreen();
    QVERIFY(again.isVisible());
    // The "4" typed into the first screen must not return; "6.5" is the default that the new
    // screen's load wrote.
    QCOMPARE(control<QLineEdit>(again, "Text3")->text(), "6.5");
    QCOMPARE(program.model.LineSetNibs, 18.5f); // drawn from the default boxes
    QCOMPARE(control<QLineEdit>(program.layoutScreen(), "Text1")->text(), "3");
    QVERIFY(f.exitCodes.isEmpty());
}

// Closed through its frame, the opening screen goes; shown again, its load reads the stored colours, so
// a colour picked and not saved is gone.
void ScreenSequenceTest::closedOpeningScreenComesBackAsDesigned()
{
    // Starts with a stored background of 255, a value unlike the green picked below, so the two
    // sources can be told apart after the reload.
    ProgramFixture f({{"color1", "255"}});
    Program &program = f.program;
    // The hands screen stays open beside the opening screen, so closing the latter leaves a screen
    // and does not end the program.
    takeAll(program, kOnLineSet + QStringList{"form1.Command3", "form1.Command9"});
    f.dialogs.setNextColour(QColor(0, 128, 0));
    QTest::mouseClick(control(program.splash(), "Picture1"), Qt::LeftButton);
    // Red sits in the lowest byte of these values: the stored 255 is QColor(255, 0, 0), and the
    // picked QColor(0, 128, 0) is 0x008000, with green in the middle byte.
    QCOMPARE(program.screenColours().background, 0x008000);
    QPointer<QWidget> first = &program.splash();
    take(program, "close frmSplash");
    QTRY_VERIFY(first.isNull());

    takeAll(program, {"Form3.Command1", "form1.Command9"});
    frmSplash &again = program.splash();
    QVERIFY(again.isVisible());
    // The stored colour has to be back in three places: the swatch, the program's colours and the
    // backdrop behind the screens. A reload that reset the swatch alone would leave the green
    // showing on the backdrop.
    QCOMPARE(control<Swatch>(again, "Picture1")->backColor(), 255);
    QCOMPARE(program.screenColours().background, 255);
    QCOMPARE(program.backdrop().palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(control<QLabel>(again, "lblVersion")->text(), "Version 1.1.5");
    QVERIFY(f.exitCodes.isEmpty());
}

// The windows that are not screens of the sequence, opened as the user opens them.
QWidget *helpWindow(Program &program)
{
    program.showHelp(HelpTopic::Contents);
    return program.helpWindow();
}

// The view is shown before its pointer is fetched, as in helpWindow(), so the title read is that
// of a window that has been opened.
QWidget *sheetView(Program &program)
{
    program.showSheetView();
    return program.sheetView();
}

void ScreenSequenceTest::titlesNameTheProgramOnce()
{
    ProgramFixture f;
    Program &program = f.program;
    program.start();
    // The list's type is spelled out because the elements are pointers to different window
    // classes, from which no common type could be deduced. Screens not on show are included, as
    // only their titles are read. A count of exactly 1 catches a missing name and a doubled one: a
    // title "X - Layout" under the display name X would be shown with X at both ends.
    for (QWidget *window : std::initializer_list<QWidget *>{
             &program.splash(), &program.backdrop(), &program.lineSetScreen(), &program.layoutScreen(),
             &program.handsScreen(), &program.printerPrompt(), &program.deadSpaceDialog(),
             helpWindow(program), sheetView(program)})
        QVERIFY2(shownTitle(*window).count("Nibruler") == 1, qPrintable(shownTitle(*window)));
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ScreenSequenceTest)
#include "test_screensequence.moc"
