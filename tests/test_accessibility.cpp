// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of each screen, read through Qt's accessibility interfaces as the
// platform's bridge reads them.
#include "platform/application.h"
#include "programfixture.h"
#include "screenreach.h"
#include "screens/controls.h"
#include "screens/sheetview.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace nibruler;

namespace {

// Callers use the result without a null check: qFatal ends the whole test run here, so the
// function returns only with an interface in hand. Qt keeps that interface in its own cache, so
// callers must not delete it.
QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return iface;
}

QString spokenName(QWidget *widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

// Qt pairs each related interface with its relation; only the Label relation is asked for. The
// objects behind the interfaces are returned, so a test can compare them directly with a QLabel
// found by its object name.
QList<QObject *> labelsOf(QWidget *widget)
{
    QList<QObject *> labels;
    for (const auto &[label, relation] : accessible(widget)->relations(QAccessible::Label))
        labels << label->object();
    return labels;
}

// A name a user can follow: words, not a number or the name the code gives the control.
bool isWords(const QString &name)
{
    // Matches digits, blanks, points, commas and signs alone: "0.25" is refused as a name, while
    // "Ascender 3" passes because of its letters.
    static const QRegularExpression number(QStringLiteral("^[\\s\\d.,+-]*$"));
    // Matches letters followed directly by digits, such as "Text3" or "Label11". The blank in
    // "Ascender 3" keeps it from matching.
    static const QRegularExpression objectName(QStringLiteral("^[A-Za-z]+\\d+$"));
    return !name.trimmed().isEmpty() && !number.match(name).hasMatch() && !objectName.match(name).hasMatch();
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row added there. Each run builds its own ProgramFixture, so preferences, recorded messages and
// dialog answers do not carry over from row to row.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    // Runs before each row, and so before the row's ProgramFixture, whose constructor takes the
    // decimal separator from the user's locale. Setting it later would leave the model with the
    // separator of the machine the tests run on.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void boxNames_data();
    void boxNames();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void picturesArePressed_data();
    void picturesArePressed();
    void windows_data();
    void windows();
    // Has no _data slot, so it runs once.
    void countQuestionLabelsItsOptions();
};

void AccessibilityTest::boxNames_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    // The label a screen reader names as labelling the box, where one stands beside it alone.
    QTest::addColumn<QString>("label");
    const struct
    {
        Screen screen;
        const char *box;
        const char *name;
        // An empty label makes boxNames() skip the label checks and compare the name alone. An
        // entry such as "Label1(2)" is the complete object name, brackets included; the index form
        // of control() would look for "Label12" if given "Label1" and 2.
        const char *label;
    } rows[] = {
        {Screen::Layout, "Text4", "Paper Width", ""},
        {Screen::Layout, "Text3", "Paper Height", ""},
        {Screen::Layout, "Text7", "Nib Width", "Label4"},
        {Screen::Layout, "Text18", "Length of Line", "Label18"},
        {Screen::Layout, "Text2", "Sloped Lines Spacing", "Label30"},
        {Screen::Layout, "Text13", "Left Margin", "Label12"},
        {Screen::Layout, "Text12", "Top Margin", "Label13"},
        {Screen::Layout, "Text22", "Portrait Left Dead Space", "Label33"},
        {Screen::Layout, "Text21", "Portrait Top Dead Space", "Label36"},
        {Screen::Layout, "Text6", "Landscape Left Dead Space", "Label19"},
        {Screen::Layout, "Text8", "Landscape Top Dead Space", ""},
        {Screen::Layout, "Text15", "Number of line sets", "Label15"},
        {Screen::Layout, "Text1", "Copies", "Label23"},
        {Screen::Layout, "Text5", "Caption (to be printed at bottom of page)", "Label31"},
        {Screen::LineSet, "Text16", "Ascender 3", ""},
        {Screen::LineSet, "Text1", "Ascender 2", ""},
        {Screen::LineSet, "Text2", "Ascender 1", ""},
        {Screen::LineSet, "Text3", "X Height", "Label16"},
        {Screen::LineSet, "Text4", "Descender 1", ""},
        {Screen::LineSet, "Text5", "Descender 2", ""},
        {Screen::LineSet, "Text6", "Descender 3", ""},
        {Screen::LineSet, "Text17", "Space", "Label17"},
        {Screen::LineSet, "Text9", "Angle to Horizontal", "Label2"},
        {Screen::LineSet, "Text14", "Base line width", "Label11"},
        {Screen::LineSet, "Text19", "Other lines width", "Label12"},
        {Screen::LineSet, "Text20", "Inclined lines width", "Label13"},
        {Screen::Hands, "Text1", "Ascender 3", "Label1(2)"},
        {Screen::Hands, "Text3", "Ascender 1", "Label1(4)"},
        {Screen::Hands, "Text4", "X Height", "Label1(5)"},
        {Screen::Hands, "Text5", "Descender 1", "Label1(6)"},
        {Screen::Hands, "Text7", "Descender 3", "Label1(8)"},
        {Screen::Hands, "Text8", "Slope", "Label1(9)"},
        {Screen::LineStyles, "Text1", "Pen angle (degrees)", "Label7"},
        {Screen::LineStyles, "Text2", "Pen-angle guide spacing (nib widths)", "Label8"},
    };
    // The values must follow the order of the addColumn calls. Box names repeat between screens,
    // so the spoken name is added to tell the rows apart: "Text1 Copies" is on the layout screen
    // and "Text1 Ascender 2" on the line-set screen.
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.box, row.name) << row.screen << row.box << row.name << row.label;
}

// The name is the label's; the label is reported as labelling the box; the tip stays the description.
void AccessibilityTest::boxNames()
{
    QFETCH(Screen, screen);
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, label);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    // The type is part of the search: a control of this name that is not a QLineEdit ends the run
    // just as a missing one does.
    auto *edit = control<QLineEdit>(window, box.toLatin1());

    QCOMPARE(spokenName(edit), name);
    if (!label.isEmpty()) {
        auto *beside = control<QLabel>(window, label.toLatin1());
        QVERIFY(labelsOf(edit).contains(beside));
        // The buddy is what ties a QLabel to its box in Qt, for the accessibility relation as for
        // the label's shortcut key.
        QCOMPARE(beside->buddy(), edit);
    }
    // A box without a tip has no description to compare.
    if (!edit->toolTip().isEmpty())
        QCOMPARE(accessible(edit)->text(QAccessible::Description), edit->toolTip());
}

void AccessibilityTest::everyControlIsNamed_data()
{
    screenRows();
}

// Every control that can take the focus has a name in words, whether Tab reaches it now or not.
void AccessibilityTest::everyControlIsNamed()
{
    QFETCH(Screen, screen);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    int named = 0;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // Skips children that belong to another window, those hidden within this screen, and those
        // that hand their focus to a proxy, since the proxy is the widget that receives it.
        // Disabled controls are still checked.
        if (widget->focusPolicy() == Qt::NoFocus || widget->window() != &window ||
            !widget->isVisibleTo(&window) || widget->focusProxy())
            continue;
        QVERIFY2(isWords(spokenName(widget)),
                 qPrintable(widget->objectName() + " is called \"" + spokenName(widget) + '"'));
        ++named;
    }
    // Without this, a screen where the filter above let nothing through would pass with no name
    // checked.
    QVERIFY(named > 0);
}

void AccessibilityTest::picturesArePressed_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("picture");
    // picturesArePressed() compares this with "colour dialog" only; any other text takes the
    // branch that waits for the sheet view.
    QTest::addColumn<QString>("opens");
    QTest::newRow("background swatch") << Screen::Opening << "Picture1"
                                       << "colour dialog";
    QTest::newRow("text swatch") << Screen::Opening << "Picture2"
                                 << "colour dialog";
    QTest::newRow("line colour") << Screen::Layout << "Picture1"
                                 << "colour dialog";
    QTest::newRow("page preview") << Screen::Layout << "Picture2"
                                  << "sheet view";
    QTest::newRow("a kind's own colour") << Screen::LineStyles << "Picture1"
                                         << "colour dialog";
    QTest::newRow("x-height tint") << Screen::LineStyles << "Picture6"
                                   << "colour dialog";
}

// A colour box and the page preview are buttons, and their Press does what a click does.
void AccessibilityTest::picturesArePressed()
{
    QFETCH(Screen, screen);
    QFETCH(QString, picture);
    QFETCH(QString, opens);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    QAccessibleInterface *iface = accessible(control(window, picture.toLatin1()));
    QCOMPARE(iface->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = iface->actionInterface();
    // Qt returns null for an interface that offers no actions, so this must come before the calls
    // through the pointer.
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(isWords(iface->text(QAccessible::Name)));

    actions->doAction(QAccessibleActionInterface::pressAction());
    // Lets events queued by the press run before its effect is read.
    QCoreApplication::processEvents();
    // The fixture is new for this row, so one question means that the press opened exactly one
    // dialog.
    if (opens == "colour dialog")
        QCOMPARE(fixture.dialogs.questions(), 1);
    else {
        // Polls until the view is showing. The pointer is tested first because it may still be
        // null while waiting, and the reference below is taken only once this has passed.
        QTRY_VERIFY(fixture.program.sheetView() && fixture.program.sheetView()->isVisible());
        SheetView &view = *fixture.program.sheetView();
        QCOMPARE(accessible(&view)->role(), QAccessible::Window);
        QCOMPARE(accessible(control(view, "SheetCanvas"))->role(), QAccessible::Canvas);
    }
}

void AccessibilityTest::windows_data()
{
    QTest::addColumn<Screen>("screen");
    // The role is held as an int, so windows() converts the interface's role too: QCOMPARE needs
    // the same type on both sides.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("opening screen") << Screen::Opening << int(QAccessible::Window)
                                    << "Nibruler opening screen";
    QTest::newRow("line-set screen") << Screen::LineSet << int(QAccessible::Window)
                                     << "Nibruler line set screen";
    QTest::newRow("layout screen") << Screen::Layout << int(QAccessible::Window) << "Layout";
    QTest::newRow("hands screen") << Screen::Hands << int(QAccessible::Dialog) << "Select a Hand";
    QTest::newRow("printer prompt") << Screen::PrinterPrompt << int(QAccessible::Dialog) << "Printer";
    QTest::newRow("dead-space screen") << Screen::DeadSpace << int(QAccessible::Dialog) << "Dead Space";
    QTest::newRow("line-styles screen") << Screen::LineStyles << int(QAccessible::Dialog) << "Line Styles";
}

// Each screen is a window or dialog by its name, and the backdrop behind them is told apart from them.
void AccessibilityTest::windows()
{
    QFETCH(Screen, screen);
    QFETCH(int, role);
    QFETCH(QString, name);
    ProgramFixture fixture;
    QWidget &window = reachScreen(fixture, screen);
    QCOMPARE(int(accessible(&window)->role()), role);
    QCOMPARE(spokenName(&window), name);

    QStringList windowNames;
    // Takes in the windows behind the screen as well, but leaves out hidden ones.
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->isVisible())
            windowNames << spokenName(topLevel);
    }
    QVERIFY2(windowNames.contains("Nibruler backdrop"), qPrintable(windowNames.join(", ")));
    // The set drops repeated names, so the sizes differ if two visible windows share one: three
    // windows with two called "Layout" give a set of 2 against a list of 3.
    QCOMPARE(QSet<QString>(windowNames.cbegin(), windowNames.cend()).size(), windowNames.size());
}

// The count question is said as the label of its Yes and No, whichever of them Tab lands on.
void AccessibilityTest::countQuestionLabelsItsOptions()
{
    ProgramFixture fixture;
    QWidget &layout = reachScreen(fixture, Screen::Layout);
    auto *question = control<QLabel>(layout, "Label", 11);
    QVERIFY(isWords(question->text()));
    // Option10 is the Yes and Option9 the No. Either may be chosen at the start; the loop checks
    // only that the interface reports the same state as the button.
    for (const char *name : {"Option10", "Option9"}) {
        auto *option = control<QRadioButton>(layout, name);
        QAccessibleInterface *iface = accessible(option);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QCOMPARE(iface->text(QAccessible::Name), option->text());
        QCOMPARE(iface->state().checked, option->isChecked());
        QVERIFY(labelsOf(option).contains(question));
    }
    // Toggled through its action, an option is chosen as a click chooses it.
    auto *yes = control<QRadioButton>(layout, "Option10");
    // Yes must start unchosen, or the final checks would pass even if the action did nothing.
    // Clicking No clears it, as the two exclude each other.
    if (yes->isChecked())
        control<QRadioButton>(layout, "Option9")->click();
    accessible(yes)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    QVERIFY(yes->isChecked());
    // Asks the interface again, so that both the button and what a screen reader is told must have
    // changed.
    QVERIFY(accessible(yes)->state().checked);
}

// Supplies main, with the application object that widgets need, and runs the class's slots. The
// moc file is included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
