// SPDX-License-Identifier: GPL-3.0-or-later
// The two screen colours: the swatches of the opening screen, the colour dialog behind them, the
// colours kept for the next run, and every control of every colour procedure painted at the moment its
// screen takes the colours.

#include "contrast.h"
#include "design/screencolours.h"
#include "platform/application.h"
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
#include "storage/preferences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOption>
#include <QTest>

using namespace nibruler;

namespace {

// Chooses in paintedColour() where a control's colour is read: a palette role, a swatch's own
// value, or the border of a line or shape.
enum class Paint
{
    BackColor,
    ForeColor,
    ButtonFace, // a button's BackColor, which is the text colour
    BorderColor
};

// One procedure's controls that take one property, named "screen.control" or by the screen alone.
struct ProcedureRow
{
    // Serves only to name test rows and failures; nothing is called or looked up by it.
    const char *procedure;
    Paint paint;
    // Which half of a ScreenColours pair the row's controls must show.
    ScreenColour colour;
    // Must not be empty. The first entry decides which screen the row counts for in misPainted(),
    // and the last one ends the name of the test row.
    QStringList controls;
};

// Joins with the dot that rowMisPainted() splits on: named("Form6", {"Shape1"}) gives
// "Form6.Shape1".
QStringList named(const QString &screen, const QStringList &controls)
{
    QStringList result;
    for (const QString &name : controls)
        result.append(screen + u'.' + name);
    return result;
}

// Both ends are included: numbered("Line", 17, 19) gives Line17, Line18 and Line19. A first above
// last gives an empty list.
QStringList numbered(const QString &stem, int first, int last)
{
    QStringList result;
    for (int i = first; i <= last; ++i)
        result.append(stem + QString::number(i));
    return result;
}

// Every control each colour procedure paints, as the program's colour scheme lists them.
const QList<ProcedureRow> &procedureRows()
{
    using P = Paint;
    const ScreenColour background = ScreenColour::Background;
    const ScreenColour text = ScreenColour::Text;
    // Built on the first call and kept for the whole run, so an index taken in a _data function
    // still means the same row when the test runs.
    static const QList<ProcedureRow> rows{
        {"SetOpeningScreenBackground", P::BackColor, background,
         QStringList{"Form5"} + named("frmSplash", {"Frame1", "Picture1"})},
        {"SetOpeningScreenForeground", P::BorderColor, text,
         named("frmSplash", {"Line1", "Line2", "Shape1"})},
        {"SetOpeningScreenForeground", P::ForeColor, text,
         named("frmSplash",
               numbered("Label", 1, 6) + QStringList{"lblPlatform", "lblProductName", "lblVersion"})},
        {"SetOpeningScreenForeground", P::ButtonFace, text, named("frmSplash", {"Command1", "Command2"})},
        {"SetLineSetScreenBackground", P::BackColor, background,
         QStringList{"form1"} +
             named("form1", numbered("Frame", 1, 6) + QStringList{"Label2", "Label3", "Label11", "Label12"} +
                                numbered("Option", 3, 8))},
        {"SetLineSetScreenForeground", P::ForeColor, text,
         named("form1", numbered("Label", 1, 3) + QStringList{"lblForward1", "Label5", "lblStep2"} +
                            numbered("Label", 7, 19) + QStringList{"lblHelp1", "lblExit1", "lblBack1"} +
                            numbered("Frame", 1, 6) + numbered("Option", 3, 8))},
        {"SetLineSetScreenForeground", P::ButtonFace, text, named("form1", numbered("Command", 1, 9))},
        {"SetLineSetScreenForeground", P::BorderColor, text, named("form1", numbered("Line", 17, 19))},
        {"SetLayoutScreenBackground", P::BackColor, background,
         QStringList{"Form2"} + named("Form2", numbered("Check", 1, 3) + numbered("Option", 1, 4) +
                                                   QStringList{"Option9", "Option10", "Frame1", "Frame2",
                                                               "frame5", "Picture3"})},
        {"SetLayoutScreenForeground", P::ForeColor, text,
         named("Form2", numbered("Check", 1, 3) + numbered("Label", 1, 37) +
                            QStringList{"Frame1", "Frame2", "frame5"} + numbered("Option", 1, 4) +
                            QStringList{"Option9", "Option10"})},
        {"SetLayoutScreenForeground", P::BorderColor, text, named("Form2", numbered("Shape", 1, 5))},
        {"SetLayoutScreenForeground", P::ButtonFace, text, named("Form2", numbered("Command", 1, 11))},
        {"SetHandsScreenBackground", P::BackColor, background,
         QStringList{"Form3"} + named("Form3", numbered("Option", 1, 12))},
        {"SetHandsScreenForeground", P::ForeColor, text,
         named("Form3", numbered("Option", 1, 12) +
                            QStringList{"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)", "Label1(4)",
                                        "Label1(5)", "Label1(6)", "Label1(7)", "Label1(8)", "Label1(9)",
                                        "Label2", "Label3", "Label4", "Label12"})},
        {"SetHandsScreenForeground", P::ButtonFace, text, named("Form3", {"Command1", "Command2"})},
        {"SetHandsScreenForeground", P::BorderColor, text, named("Form3", {"Shape1"})},
        {"SetPrinterDialogBackground", P::BackColor, background, {"Form6"}},
        {"SetPrinterDialogForeground", P::BorderColor, text, named("Form6", {"Shape1"})},
        {"SetPrinterDialogForeground", P::ButtonFace, text, named("Form6", {"Command1"})},
        {"SetPrinterDialogForeground", P::ForeColor, text, named("Form6", {"Label1", "Label2", "Label3"})},
        {"SetDeadSpaceDialogBackground", P::BackColor, background, {"Form9"}},
        {"SetDeadSpaceDialogForeground", P::ForeColor, text, named("Form9", numbered("Label", 1, 8))},
        {"SetDeadSpaceDialogForeground", P::ButtonFace, text, named("Form9", numbered("Command", 1, 4))},
    };
    return rows;
}

// Turns the screen part of a table entry into the program's own window. Names are matched with
// their exact case: "form1" is known, "Form1" is not.
QWidget &screen(Program &program, const QString &name)
{
    if (name == "frmSplash")
        return program.splash();
    if (name == "Form5")
        return program.backdrop();
    if (name == "form1")
        return program.lineSetScreen();
    if (name == "Form2")
        return program.layoutScreen();
    if (name == "Form3")
        return program.handsScreen();
    if (name == "Form6")
        return program.printerPrompt();
    if (name == "Form9")
        return program.deadSpaceDialog();
    // A misspelt screen in the table ends the whole run here instead of being passed over.
    // qFatal() does not return, so no value is needed after it.
    qFatal("no screen %s", qPrintable(name));
}

// The colour a control was given for a role itself, not one it takes from the frame around it.
std::optional<QColor> ownColour(const QWidget &control, QPalette::ColorRole role)
{
    // palette.color() also answers with colours inherited from a parent, so the value alone would
    // not show that the control itself was painted. The resolve mask tells the two apart.
    const QPalette palette = control.palette();
    // The mask has one bit for each pair of colour group and role, counted group by group. Active
    // is group 0, so its bit number is the role's own number: Window, role 10, is bit 10.
    const QPalette::ResolveMask bit = QPalette::ResolveMask(1)
                                      << (int(QPalette::Active) * int(QPalette::NColorRoles) + int(role));
    if (!(palette.resolveMask() & bit))
        return std::nullopt;
    return palette.color(QPalette::Active, role);
}

// Returns nothing where the control has no colour of its own of that kind, which rowMisPainted()
// counts as a failure just like a wrong colour.
std::optional<QColor> paintedColour(const QWidget &control, Paint paint)
{
    switch (paint) {
    case Paint::BackColor:
        // A swatch shows a colour value of its own, so that value is read and not its palette.
        if (const auto *swatch = qobject_cast<const Swatch *>(&control))
            return colourFromValue(swatch->backColor());
        // A picture box is judged by its Base role, where the other controls use Window.
        if (dynamic_cast<const PictureBox *>(&control))
            return ownColour(control, QPalette::Base);
        // Without autoFillBackground Qt does not fill a child widget with its Window colour, so a
        // colour set in the palette alone would not be seen and does not count.
        if (!control.autoFillBackground())
            return std::nullopt;
        return ownColour(control, QPalette::Window);
    case Paint::ForeColor:
        return ownColour(control, QPalette::WindowText);
    case Paint::ButtonFace:
        return ownColour(control, QPalette::Button);
    case Paint::BorderColor:
        if (const auto *line = dynamic_cast<const LineControl *>(&control))
            return line->borderColor();
        if (const auto *shape = dynamic_cast<const ShapeControl *>(&control))
            return shape->borderColor();
        // A control that is neither a line nor a shape has no border to read, so listing one under
        // BorderColor makes its row fail.
        return std::nullopt;
    }
    return std::nullopt;
}

// Each control of the row that does not show its colour, with the colour it shows.
QStringList rowMisPainted(Program &program, const ProcedureRow &row, const ScreenColours &colours)
{
    // Colour values keep red in the lowest byte, so they go through colourFromValue() before they
    // are compared with a QColor.
    const QColor wanted =
        colourFromValue(row.colour == ScreenColour::Background ? colours.background : colours.text);
    QStringList wrong;
    for (const QString &qualified : row.controls) {
        const QStringList parts = qualified.split(u'.');
        QWidget &window = screen(program, parts.first());
        // An entry without a dot, such as "Form5", means the screen itself. The leading :: is
        // needed because the reference being declared is also called control and would hide the
        // function.
        const QWidget &control = parts.size() == 1 ? window : *::control(window, qPrintable(parts.last()));
        const std::optional<QColor> shown = paintedColour(control, row.paint);
        // rgb() leaves out transparency and the way the colour is stored, which QColor's own
        // comparison would also weigh.
        if (!shown || shown->rgb() != wanted.rgb())
            wrong.append(QStringLiteral("%1 of %2 shows %3")
                             .arg(qualified, QString::fromLatin1(row.procedure),
                                  shown ? shown->name() : QStringLiteral("nothing of its own")));
    }
    // Empty when the whole row is right. Wrong controls are gathered, not stopped at, so one
    // failure names them all.
    return wrong;
}

// Every row of the screens named, in the colours.
QStringList misPainted(Program &program, const QStringList &screens, const ScreenColours &colours)
{
    QStringList wrong;
    for (const ProcedureRow &row : procedureRows()) {
        // The first entry alone decides. The opening screen's background row begins with "Form5",
        // so asking for "frmSplash" without "Form5" would leave the backgrounds of Frame1 and
        // Picture1 unchecked.
        if (screens.contains(row.controls.first().section(u'.', 0, 0)))
            wrong += rowMisPainted(program, row, colours);
    }
    return wrong;
}

// Sends a real mouse press and release, so the program's own handlers change screens and apply
// colours, as they do for a user.
void click(QWidget &screen, const char *name)
{
    QTest::mouseClick(control<QAbstractButton>(screen, name), Qt::LeftButton);
}

// The user's way through every screen: Continue, the hands screen and its Quit, Forward, the printer
// prompt and the dead-space test.
void visitEveryScreen(ProgramFixture &f)
{
    // The order matters: each click is on a button of a screen that the steps before it led to.
    // The walk ends on the layout screen, and tests that go on from there first step back with
    // Command10.
    Program &program = f.program;
    program.start();
    click(program.splash(), "Command1");
    click(program.lineSetScreen(), "Command3");
    click(program.handsScreen(), "Command2");
    click(program.lineSetScreen(), "Command7");
    click(program.layoutScreen(), "Command1");
    click(program.layoutScreen(), "Command9");
}

// Picture1 holds the background colour and Picture2 the text colour. Picture2 is in no row of
// procedureRows(), so misPainted() does not cover it and tests read its backColor() directly.
Swatch &swatch(Program &program, ScreenColour which)
{
    return *control<Swatch>(program.splash(), which == ScreenColour::Background ? "Picture1" : "Picture2");
}

// Works on a copy and changes one half, so the caller's pair, often kDesign, stays as it was.
ScreenColours with(ScreenColours colours, ScreenColour which, qint32 value)
{
    (which == ScreenColour::Background ? colours.background : colours.text) = value;
    return colours;
}

// A run of the program on a store of preferences that outlives it.
struct ProgramRun
{
    explicit ProgramRun(const QString &store) : preferences(store), program(messages, preferences, &dialogs)
    {
        // Replaced before start(), so that a program that asks to exit does not end the test's own
        // process.
        program.exitProgram = [](int) {
        };
        program.start();
    }
    // Members are built in the order they are declared here. The program is given the three above
    // it, so it must stay last: it is then built after them and destroyed before them.
    SettingsPreferences preferences;
    RecordingMessageSink messages;
    ScriptedDialogs dialogs;
    Program program;
};

// Left at its default values, the pair the tests expect wherever no colour was picked, stored or
// opened from a file.
const ScreenColours kDesign;
// Red, green and blue all differ, so two channels swapped on the way would show.
const QColor kPicked(0xC8, 0x1E, 0x9A);
// The same colour as kPicked in the program's form, red in the lowest byte: blue 0x9A, green 0x1E,
// red 0xC8. In decimal it is 10100424, the text the preferences are expected to hold.
constexpr qint32 kPickedValue = 0x9A1EC8;

} // namespace

// Fails naming every control that is not in its colour.
#define VERIFY_PAINTED(wrong)                                                                                \
    do {                                                                                                     \
        const QStringList misPaintedControls = (wrong);                                                      \
        QVERIFY2(misPaintedControls.isEmpty(), qPrintable(misPaintedControls.join(u'\n')));                  \
    } while (false)

// Lets the enum travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(ScreenColour)

class ScreenColoursTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. The fixed locale keeps number formats from following the
    // machine's settings.
    void initTestCase()
    {
        describeApplication();
        QLocale::setDefault(QLocale("en_US"));
    }
    // Qt Test calls a slot ending in _data first, then the slot of the same name once for each row
    // it made. The two names must therefore change together.
    void everyControlTakesTheColoursWhenItsScreenIsShown_data();
    void everyControlTakesTheColoursWhenItsScreenIsShown();
    void swatches();
    void pickedColourReachesEachScreenAtItsMoment_data();
    void pickedColourReachesEachScreenAtItsMoment();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void swatchesByKeyboard_data();
    void swatchesByKeyboard();
    void savedColoursComeBackNextRun();
    void openedFileRecoloursLayoutScreenWhenNextShown();
    void controlsStandOut_data();
    void controlsStandOut();
};

// Crosses two sets of stored preferences with the 23 rows of the table, 46 test rows in all, so a
// failure points to one procedure and one kind of paint.
void ScreenColoursTest::everyControlTakesTheColoursWhenItsScreenIsShown_data()
{
    QTest::addColumn<QString>("color1"); // empty: not stored
    QTest::addColumn<QString>("color2");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("text");
    // The second run shows that the two colours are read apart from each other: "cyan" is no
    // number, so the background falls back to the design colour, while "32768" is still taken as
    // 0x008000, a green.
    const struct
    {
        const char *name;
        const char *color1;
        const char *color2;
        qint32 background;
        qint32 text;
    } runs[] = {
        {"first run", "", "", kDesignBackgroundColour, kDesignTextColour},
        {"color1 not a number, color2 stored", "cyan", "32768", kDesignBackgroundColour, 0x008000},
    };
    for (const auto &run : runs) {
        for (int row = 0; row < procedureRows().size(); ++row) {
            // Only the index goes into the test data; the test function looks the row up again in
            // the same list.
            const ProcedureRow &procedure = procedureRows().at(row);
            // Several rows share a procedure, so the last control is added to tell them apart, as
            // in "first run: SetOpeningScreenForeground frmSplash.Shape1".
            QTest::addRow("%s: %s %s", run.name, procedure.procedure, qPrintable(procedure.controls.last()))
                << run.color1 << run.color2 << row << run.background << run.text;
        }
    }
}

// The opening screen at start, the line-set screen on Continue, the hands screen at its load, the
// layout screen on Forward, the printer prompt and the dead-space test when they open.
void ScreenColoursTest::everyControlTakesTheColoursWhenItsScreenIsShown()
{
    QFETCH(QString, color1);
    QFETCH(QString, color2);
    QFETCH(int, row);
    QFETCH(qint32, background);
    QFETCH(qint32, text);
    QMap<QString, QString> stored;
    // An empty column leaves the key out altogether, which is how a first run finds its
    // preferences; an empty text stored under the key would be a different case.
    if (!color1.isEmpty())
        stored.insert("color1", color1);
    if (!color2.isEmpty())
        stored.insert("color2", color2);
    ProgramFixture f(stored);
    // Every screen must have been shown before its row is checked. The check reads palettes and
    // properties, not pixels, so screens that are hidden again can still be judged.
    visitEveryScreen(f);
    const QStringList wrong = rowMisPainted(f.program, procedureRows().at(row), {background, text});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void ScreenColoursTest::swatches()
{
    ProgramFixture f;
    f.program.start();
    frmSplash &splash = f.program.splash();
    QCOMPARE(swatch(f.program, ScreenColour::Background).toolTip(), "Select a Background Colour");
    QCOMPARE(swatch(f.program, ScreenColour::Text).toolTip(), "Select a Foreground Colour");
    // 16776960 is 0xFFFF00. With red in the lowest byte that is full blue and green without red:
    // cyan.
    QCOMPARE(swatch(f.program, ScreenColour::Background).backColor(), 16776960);
    // 8388608 is 0x800000, blue at half strength: a dark blue.
    QCOMPARE(swatch(f.program, ScreenColour::Text).backColor(), 8388608);
    QVERIFY(control<QAbstractButton>(splash, "Command2")->isEnabled());
    QVERIFY(control<QWidget>(splash, "Label6")->isEnabled());

    // The arrow over the line-set screen's nib counts asks for no colour.
    form1 &lineSet = ProgramFixture::shown(f.program.lineSetScreen());
    QTest::mouseClick(control(lineSet, "Label19"), Qt::LeftButton);
    // The scripted dialogs count each time they are asked, so zero shows that no colour dialog was
    // opened.
    QCOMPARE(f.dialogs.questions(), 0);
}

void ScreenColoursTest::pickedColourReachesEachScreenAtItsMoment_data()
{
    QTest::addColumn<ScreenColour>("which");
    QTest::newRow("background") << ScreenColour::Background;
    QTest::newRow("text") << ScreenColour::Text;
}

// A pick paints the opening screen and the backdrop at once; the line-set screen takes it on Continue,
// the layout screen on Forward, the printer prompt and the dead-space test when they next open; the
// hands screen, loaded before, keeps the colours of its load.
void ScreenColoursTest::pickedColourReachesEachScreenAtItsMoment()
{
    QFETCH(ScreenColour, which);
    ProgramFixture f;
    Program &program = f.program;
    visitEveryScreen(f);
    // Steps back the way the walk came: Command10 leads from the layout screen to the line-set
    // screen, and Command9 from there to the opening screen.
    click(program.layoutScreen(), "Command10");
    click(program.lineSetScreen(), "Command9");
    QVERIFY(program.splash().isVisible());

    // The answer has to be waiting before the click, because the dialog is asked while the click
    // is handled.
    f.dialogs.setNextColour(kPicked);
    QTest::mouseClick(&swatch(program, which), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions(), 1);
    // Only the half under test changes. The other stays at the design colour, so a pick that went
    // to the wrong half or to both would fail.
    const ScreenColours picked = with(kDesign, which, kPickedValue);
    QCOMPARE(swatch(program, which).backColor(), kPickedValue);
    QCOMPARE(program.screenColours().background, picked.background);
    QCOMPARE(program.screenColours().text, picked.text);
    VERIFY_PAINTED(misPainted(program, {"frmSplash", "Form5"}, picked));
    // These screens already exist in the design colours and must not change yet. Painting them all
    // at the moment of the pick would fail here.
    VERIFY_PAINTED(misPainted(program, {"form1", "Form2", "Form3"}, kDesign));
    // The printer prompt and the dead-space test went with the layout screen.
    QVERIFY(!program.hasPrinterPrompt());
    QVERIFY(!program.hasDeadSpaceDialog());

    click(program.splash(), "Command1");
    VERIFY_PAINTED(misPainted(program, {"form1"}, picked));
    // Continue recolours only the line-set screen, so the other two are checked again for the old
    // colours.
    VERIFY_PAINTED(misPainted(program, {"Form2", "Form3"}, kDesign));
    // The line set is drawn afresh in the colours.
    const QColor drawnBackground = program.lineSetScreen().picture().image().pixelColor(2, 2);
    // Reads a pixel near the picture's corner, so this looks at the drawing and not at a palette.
    // In the text row picked.background is still the design colour, and the drawing must then show
    // that.
    QCOMPARE(drawnBackground, colourFromValue(picked.background));

    click(program.lineSetScreen(), "Command7");
    VERIFY_PAINTED(misPainted(program, {"Form2"}, picked));
    // The hands screen is not opened again in this test, so it still shows the colours of its
    // first load.
    VERIFY_PAINTED(misPainted(program, {"Form3"}, kDesign));

    // The printer prompt and the dead-space test take the colours each time they open.
    click(program.layoutScreen(), "Command1");
    click(program.layoutScreen(), "Command9");
    VERIFY_PAINTED(misPainted(program, {"Form6", "Form9"}, picked));
}

void ScreenColoursTest::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<ScreenColour>("which");
    QTest::addColumn<QString>("color1");
    QTest::newRow("background, design colours") << ScreenColour::Background << QString();
    QTest::newRow("text, design colours") << ScreenColour::Text << QString();
    // As 32 bits this is 0x8000000F. The top bit marks a system colour, not a mix of red, green
    // and blue, so turning it into a QColor and back would lose the number.
    QTest::newRow("background, a stored system colour") << ScreenColour::Background << "-2147483633";
}

void ScreenColoursTest::cancelledDialogChangesNothing()
{
    QFETCH(ScreenColour, which);
    QFETCH(QString, color1);
    QMap<QString, QString> stored;
    if (!color1.isEmpty())
        stored.insert("color1", color1);
    ProgramFixture f(stored);
    Program &program = f.program;
    program.start();
    // Taken after start(), so that a stored colour is already part of what must come through the
    // cancel unchanged.
    const ScreenColours before = program.screenColours();
    f.dialogs.setNextCancel();
    QTest::mouseClick(&swatch(program, which), Qt::LeftButton);
    // Shows that the dialog really was asked. Without this the test would also pass if the click
    // did nothing.
    QCOMPARE(f.dialogs.questions(), 1);
    QCOMPARE(program.screenColours().background, before.background);
    QCOMPARE(program.screenColours().text, before.text);
    // Compares the raw number, so a stored system colour that came back as the plain colour it
    // stands for would fail.
    QCOMPARE(swatch(program, which).backColor(),
             which == ScreenColour::Background ? before.background : before.text);
    VERIFY_PAINTED(misPainted(program, {"frmSplash", "Form5"}, before));
    QVERIFY(f.messages.messages().isEmpty());
}

void ScreenColoursTest::swatchesByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // Qt gives the main Return key and the Enter key of the number pad different codes, so each
    // needs its own row.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// Tab brings the focus to each swatch in turn; Space or Enter there opens the colour dialog.
void ScreenColoursTest::swatchesByKeyboard()
{
    QFETCH(int, key);
    ProgramFixture f;
    Program &program = f.program;
    program.start();
    frmSplash &splash = program.splash();
    splash.activateWindow();
    // Keyboard focus belongs to the active window. Until the opening screen is active,
    // focusWidget() may be null and the Tab keys would not move through its controls.
    QVERIFY(QTest::qWaitForWindowActive(&splash));
    QList<QWidget *> reached;
    for (int i = 0; i < 8; ++i) {
        // Each Tab goes to the widget that has the focus at that moment, or to the screen itself
        // while none has it. Sending them all to one widget would not follow the chain.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &splash, Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    for (ScreenColour which : {ScreenColour::Background, ScreenColour::Text}) {
        Swatch *box = &swatch(program, which);
        // Only asks that both swatches were among the eight stops; their order is not checked.
        QVERIFY2(reached.contains(box), qPrintable(box->objectName() + " is not reached with Tab"));
        // The Tabs may have ended on another control, so the focus is put on the swatch before the
        // key is pressed.
        box->setFocus(Qt::TabFocusReason);
        f.dialogs.setNextColour(kPicked);
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(box->backColor(), kPickedValue);
    }
    // One question for each swatch: a key that opened the dialog twice, on press and again on
    // release, would show here.
    QCOMPARE(f.dialogs.questions(), 2);
    VERIFY_PAINTED(misPainted(program, {"frmSplash", "Form5"}, {kPickedValue, kPickedValue}));
}

// "Save colours as default" keeps both colours, as signed decimal text, for the next run, and says
// nothing; a colour picked after it is lost with the run.
void ScreenColoursTest::savedColoursComeBackNextRun()
{
    QTemporaryDir folder;
    const QString store = folder.filePath("nibruler.ini");
    // Written by a temporary object that is gone at the end of the statement, before the first run
    // opens the same file.
    SettingsPreferences(store).write("color2", "-2147483633"); // a system colour
    {
        // The block ends the first run, destroying its program and preferences, before the second
        // run reads the store.
        ProgramRun first(store);
        first.dialogs.setNextColour(kPicked);
        QTest::mouseClick(&swatch(first.program, ScreenColour::Background), Qt::LeftButton);
        click(first.program.splash(), "Command2");
        // 10100424 is 0x9A1EC8, the picked colour as plain decimal text.
        QCOMPARE(first.preferences.read("color1"), "10100424");
        // The text colour was not picked in this run, yet saving writes both. The system colour
        // must come out as the same negative number.
        QCOMPARE(first.preferences.read("color2"), "-2147483633");
        QVERIFY(first.messages.messages().isEmpty());
        first.dialogs.setNextColour(Qt::red);
        QTest::mouseClick(&swatch(first.program, ScreenColour::Background), Qt::LeftButton);
        // Red sits in the lowest byte, so Qt::red becomes 0x0000FF. It is not saved, and the
        // second run must not know it.
        QCOMPARE(first.program.screenColours().background, 0x0000FF);
    }
    ProgramRun second(store);
    const ScreenColours saved{kPickedValue, qint32(-2147483633)};
    QCOMPARE(second.program.screenColours().background, saved.background);
    QCOMPARE(second.program.screenColours().text, saved.text);
    VERIFY_PAINTED(misPainted(second.program, {"frmSplash", "Form5"}, saved));
}

// An opened design paints the line-set screen, the opening screen and the backdrop in its colours at
// once; the layout screen takes them when it is next shown.
void ScreenColoursTest::openedFileRecoloursLayoutScreenWhenNextShown()
{
    ProgramFixture f;
    Program &program = f.program;
    visitEveryScreen(f);
    click(program.layoutScreen(), "Command10");
    const QString path = f.folder.filePath("coloured.nbr");
    // Yellow for the background. The text value is the same as the design's, so it is the
    // background that tells these colours from kDesign in the checks below.
    const ScreenColours file{0x00FFFF, 0x800000};
    program.setScreenColours(file);
    // SaveSettingsFile() returns the reason of a failure, so an empty result means the file was
    // written.
    QVERIFY(!program.SaveSettingsFile(path));
    // Back to the design colours, so that only opening the file can bring the others in.
    program.setScreenColours(kDesign);

    f.dialogs.setNextFileName(path);
    click(program.lineSetScreen(), "Command2");
    // A refused file would be reported by a message, so the absence of one shows that the design
    // was opened.
    QVERIFY(f.messages.messages().isEmpty());
    QCOMPARE(program.screenColours().background, file.background);
    QCOMPARE(program.screenColours().text, file.text);
    VERIFY_PAINTED(misPainted(program, {"form1", "frmSplash", "Form5"}, file));
    VERIFY_PAINTED(misPainted(program, {"Form2", "Form3"}, kDesign));

    click(program.lineSetScreen(), "Command8");
    VERIFY_PAINTED(misPainted(program, {"Form2"}, file));
}

void ScreenColoursTest::controlsStandOut_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("text");
    QTest::addColumn<qint32>("lineColour");
    QTest::newRow("design colours") << false << kDesignBackgroundColour << kDesignTextColour << qint32(0);
    QTest::newRow("dark screen colours") << false << qint32(0x202020) << qint32(0x80FFFF) << qint32(0);
    QTest::newRow("design colours, dark desktop")
        << true << kDesignBackgroundColour << kDesignTextColour << qint32(0xFFFFFF);
    QTest::newRow("dark screen colours, dark desktop")
        << true << qint32(0x202020) << qint32(0x80FFFF) << qint32(0);
    QTest::newRow("light screen colours, dark desktop")
        << true << qint32(0xFFFFFF) << qint32(0) << qint32(0xFFFFFF);
}

// Every option's and check box's indicator, every list's arrow and every swatch's border stands out at
// 3:1 from what is behind it, on the screens' colours and on the desktop's palette, light or dark.
void ScreenColoursTest::controlsStandOut()
{
    QFETCH(bool, darkDesktop);
    QFETCH(qint32, background);
    QFETCH(qint32, text);
    QFETCH(qint32, lineColour);
    // The application's palette is shared by every test in this process, so it is kept here and
    // put back at the end.
    const QPalette desktop = QApplication::palette();
    if (darkDesktop)
        QApplication::setPalette(darkPalette());
    // Runs on every way out, including a failed check, which returns early. Being declared before
    // the fixture, it restores the palette only after the fixture's windows are gone.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    ProgramFixture f;
    // Set before the walk, because each screen takes the colours at the moment it is shown.
    f.program.setScreenColours(ScreenColours{background, text});
    visitEveryScreen(f);
    f.program.document().setLineColour(lineColour);
    QStringList faint;
    // Grabs the control as drawn, cuts out one part and compares it with the colour behind. Faint
    // parts are added to the list, so one run names them all.
    const auto measure = [&faint](QWidget &control, const QRect &part, const QColor &behind) {
        const QImage picture = control.grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        // The part is given in logical pixels but the image is in device pixels. At a ratio of 2,
        // a 14 by 14 part at (3, 3) is cut as 28 by 28 at (6, 6).
        const QImage seen =
            picture.copy(QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toRect());
        const double ratioSeen = contrast(mostDistinctColour(seen, behind), behind);
        // The limit is tested on the unrounded ratio, so 2.996 is listed although the text shows
        // it as 3.00.
        if (ratioSeen < 3)
            faint << QStringLiteral("%1 %2: %3:1 on %4")
                         .arg(control.window()->objectName(), control.objectName())
                         .arg(ratioSeen, 0, 'f', 2)
                         .arg(behind.name());
    };
    QList<QWidget *> screens{&f.program.splash(), &f.program.lineSetScreen(), &f.program.handsScreen(),
                             &f.program.layoutScreen()};
    for (QWidget *screen : screens) {
        // Shown first, so that its controls have their real sizes before the style is asked where
        // their parts lie.
        ProgramFixture::shown(*screen);
        for (QRadioButton *option : screen->findChildren<QRadioButton *>()) {
            QStyleOptionButton style;
            // Copies the control's size, state and palette into the option, from which the style
            // works out the indicator's place. Without it the rectangle would not fit this
            // control.
            style.initFrom(option);
            measure(*option, option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option),
                    option->palette().color(QPalette::Window));
        }
        for (QCheckBox *box : screen->findChildren<QCheckBox *>()) {
            QStyleOptionButton style;
            style.initFrom(box);
            measure(*box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &style, box),
                    box->palette().color(QPalette::Window));
        }
        for (QComboBox *list : screen->findChildren<QComboBox *>()) {
            QStyleOptionComboBox style;
            style.initFrom(list);
            // Only the arrow's own field of the list is measured, so the text and the frame cannot
            // lend it contrast.
            const QRect arrow =
                list->style()->subControlRect(QStyle::CC_ComboBox, &style, QStyle::SC_ComboBoxArrow, list);
            const QImage picture = list->grab().toImage();
            // The same scaling as in measure(), needed here first because the colour behind the
            // arrow is itself taken from the picture. This holds while the arrow covers fewer
            // pixels than the face round it.
            const qreal ratio = picture.devicePixelRatio();
            // The arrow against the list's own face round it.
            const QColor face = commonestColour(picture.copy(
                QRectF(QPointF(arrow.topLeft()) * ratio, QSizeF(arrow.size()) * ratio).toRect()));
            measure(*list, arrow, face);
        }
        // A swatch's border stands out both from its own colour and from the screen round it.
        for (Swatch *box : screen->findChildren<Swatch *>()) {
            // The two topmost rows of pixels stand for the whole border.
            const QRect border(0, 0, box->width(), 2);
            measure(*box, border, colourFromValue(box->backColor()));
            // The colour round a swatch is that of the widget it sits in, which may be a frame and
            // not the screen itself.
            measure(*box, border, box->parentWidget()->palette().color(QPalette::Window));
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ScreenColoursTest)
#include "test_screencolours.moc"
