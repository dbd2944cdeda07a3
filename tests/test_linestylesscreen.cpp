// SPDX-License-Identifier: GPL-3.0-or-later
// The line-styles screen: how it opens and closes, every choice reaching the document, the document's
// styles on the screen, its number boxes' checks, what a screen reader hears, and its sample.
#include "model/linestyles.h"
#include "programfixture.h"
#include "render/sheetjob.h"
#include "screenreach.h"
#include "screens/controls.h"
#include "screens/formlinestyles.h"
#include "screens/sheetview.h"
#include "units/units.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace nibruler;

namespace {

// The cast is unchecked: Screen::LineStyles has to stand for a FormLineStyles, or using the
// reference is undefined behaviour.
FormLineStyles &lineStyles(ProgramFixture &fixture)
{
    return static_cast<FormLineStyles &>(reachScreen(fixture, Screen::LineStyles));
}

// Builds the expected styles by editing a fresh LineStyles, so a test row names just what differs
// from the defaults. The comparison in choicesReachTheDocument covers the whole value, so a
// control that also changed some other setting would fail its row.
LineStyles with(const std::function<void(LineStyles &)> &edit)
{
    LineStyles styles;
    edit(styles);
    return styles;
}

// Stops at the first pixel of exactly this colour. A pixel blended with its neighbour does not
// count, and a null image has no rows or columns, so the answer for it is false.
bool holds(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The interface is used without a null check, so the widget has to exist.
QString spokenName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name without the ending, which then runs once per row and picks
// its columns up by name through QFETCH. Tests build their own ProgramFixture, so neither the
// document nor the recorded messages carry over from one run to the next.
class LineStylesScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOverTheLayoutScreen_data();
    void opensOverTheLayoutScreen();
    void choicesReachTheDocument_data();
    void choicesReachTheDocument();
    void showsTheDocumentsStyles();
    void numberBoxesCheckWithTheProgramsMessages_data();
    void numberBoxesCheckWithTheProgramsMessages();
    void closes_data();
    void closes();
    void namesForScreenReaders();
    void sampleIsOneLineSetAsItPrints();
    void sheetViewFollows();
};

void LineStylesScreenTest::opensOverTheLayoutScreen_data()
{
    // The text chooses the branch in the test. "button" and "Ctrl+L" are compared by name and
    // whatever else is in the column falls to the last branch, so a new way in needs a branch of
    // its own.
    QTest::addColumn<QString>("how");
    QTest::newRow("its button in 5 - Print") << "button";
    QTest::newRow("Ctrl+L") << "Ctrl+L";
    QTest::newRow("Space on its button") << "Space";
}

// From the layout screen by its button or its key: in front of the layout screen, inside the screen's
// room, in the screen colours.
void LineStylesScreenTest::opensOverTheLayoutScreen()
{
    QFETCH(QString, how);
    ProgramFixture fixture;
    // The colours are set before the line-styles screen exists, so it has to pick them up as it
    // opens. The number keeps red in its lowest byte: 0x80FFFF is red FF, green FF, blue 80, which
    // is the QColor(0xFF, 0xFF, 0x80) expected of the label below. 0x202020 reads the same both
    // ways, so it is the text colour that proves the byte order.
    fixture.program.setScreenColours(ScreenColours{0x202020, 0x80FFFF});
    QWidget &layout = reachScreen(fixture, Screen::Layout);
    auto *button = control<QToolButton>(layout, "Command11");
    if (how == "button") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == "Ctrl+L") {
        QTest::keySequence(&layout, QKeySequence("Ctrl+L"));
    } else {
        // Gives the button the focus as tabbing to it would, then presses Space, the key that
        // clicks a focused button in Qt.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // QVERIFY leaves the test when it fails, so the screen is not fetched below unless the program
    // has one.
    QVERIFY(fixture.program.hasLineStylesScreen());
    FormLineStyles &screen = fixture.program.lineStylesScreen();
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.windowTitle(), "Line Styles");
    // The native window has to exist before its transient parent can be read. That parent being
    // the layout screen's window is what keeps this one in front of it.
    QVERIFY(screen.windowHandle());
    QCOMPARE(screen.windowHandle()->transientParent(), layout.windowHandle());
    // The frame's geometry counts the title bar and borders too, so no edge of the window may lie
    // outside the usable part of the display.
    QVERIFY(screen.screen()->availableGeometry().contains(screen.frameGeometry()));
    QCOMPARE(screen.palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    QCOMPARE(control<QLabel>(screen, "Label1")->palette().color(QPalette::WindowText),
             QColor(0xFF, 0xFF, 0x80));
}

void LineStylesScreenTest::choicesReachTheDocument_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("answer"); // the colour dialog's, invalid for a cancel
    QTest::addColumn<int>("asked");     // how often the colour dialog was asked
    QTest::addColumn<bool>("checked");  // the control afterwards
    QTest::addColumn<LineStyles>("expected");
    // A default QColor is invalid. Rows that open no colour dialog use it as well, and their asked
    // count of 0 tells them apart from a real cancel, which counts 1.
    const QColor cancel;
    using K = LineKind;
    QTest::newRow("base line dashed") << "Option2" << cancel << 0 << true
                                      << with([](LineStyles &s) { s.setDash(K::Base, LineDash::Dashed); });
    QTest::newRow("ascender lines dotted")
        << "Option9" << cancel << 0 << true
        << with([](LineStyles &s) { s.setDash(K::AscenderDescender, LineDash::Dotted); });
    QTest::newRow("inclined lines dotted")
        << "Option15" << cancel << 0 << true
        << with([](LineStyles &s) { s.setDash(K::Inclined, LineDash::Dotted); });
    // The document's number has red in the low byte, so QColor(255, 0, 0) is expected as 0x0000FF
    // and not as 0xFF0000.
    QTest::newRow("base line in red") << "Check1" << QColor(255, 0, 0) << 1 << true
                                      << with([](LineStyles &s) { s.setColour(K::Base, 0x0000FF); });
    // After a cancel the box has to be unchecked again and the styles equal to the defaults,
    // although the click itself had ticked it.
    QTest::newRow("waist line colour cancelled") << "Check2" << cancel << 1 << false << LineStyles{};
    // Clicking the colour box sets the colour directly. The checked column is compared just for
    // controls that are buttons.
    QTest::newRow("midline colour from its box")
        << "Picture4" << QColor(0, 128, 0) << 1 << false
        << with([](LineStyles &s) { s.setColour(K::Midline, 0x008000); });
    QTest::newRow("midline") << "Check6" << cancel << 0 << true
                             << with([](LineStyles &s) { s.midline = true; });
    QTest::newRow("pen-angle guides")
        << "Check7" << cancel << 0 << true << with([](LineStyles &s) { s.penAngleGuides = true; });
    // One click both asks for the colour and turns the tint on. QColor(255, 255, 200) becomes
    // 0xC8FFFF: blue 200 is C8 in the high byte, with green and red FF below it.
    QTest::newRow("x-height tint") << "Check8" << QColor(255, 255, 200) << 1 << true
                                   << with([](LineStyles &s) { s.xHeightTint = 0xC8FFFF; });
    QTest::newRow("x-height tint cancelled") << "Check8" << cancel << 1 << false << LineStyles{};
    QTest::newRow("scale bar") << "Check9" << cancel << 0 << true
                               << with([](LineStyles &s) { s.scaleBar = true; });
}

// Each choice goes to the document as the user makes it; a colour cancelled changes nothing.
void LineStylesScreenTest::choicesReachTheDocument()
{
    QFETCH(QString, control);
    QFETCH(QColor, answer);
    QFETCH(int, asked);
    QFETCH(bool, checked);
    QFETCH(LineStyles, expected);
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    // The answer has to be waiting before the click, since the click is what opens the dialog.
    // With none lined up the dialog counts as cancelled.
    if (answer.isValid())
        fixture.dialogs.setNextColour(answer);
    // The leading :: is needed because QFETCH has just declared a local string called control,
    // which hides the function.
    QWidget *chosen = ::control(screen, control.toLatin1());
    // Radio buttons and check boxes are clicked through the button's own click() and their state
    // is checked. Other controls, such as the colour boxes, get a real mouse click instead.
    if (auto *button = qobject_cast<QAbstractButton *>(chosen)) {
        button->click();
        QCOMPARE(button->isChecked(), checked);
    } else {
        QTest::mouseClick(chosen, Qt::LeftButton);
    }
    QCOMPARE(fixture.dialogs.questions(), asked);
    // The whole set of styles is compared, so a choice that landed on the wrong kind of line fails
    // as surely as one that was lost.
    QVERIFY(fixture.program.document().design().lineStyles == expected);
    QVERIFY(fixture.messages.messages().isEmpty());
}

// The screen shows what the document holds: the styles a design brings, on a screen made before and
// one made after.
void LineStylesScreenTest::showsTheDocumentsStyles()
{
    // Several kinds are changed in different ways and the base line is left alone, so that the
    // checks below can tell a kind's own setting from a default.
    LineStyles styles;
    styles.setDash(LineKind::Waist, LineDash::Dotted);
    styles.setDash(LineKind::Midline, LineDash::Dashed);
    styles.setColour(LineKind::AscenderDescender, 0x808080);
    styles.midline = true;
    styles.penAngleGuides = true;
    styles.penAngleDegrees = 30;
    styles.penAngleSpacingNibs = 2.5;
    styles.xHeightTint = 0xE0F0FF;
    styles.scaleBar = true;
    // With before set, the screen is open when the styles arrive and has to refresh itself.
    // Without it, the styles are there first and the screen has to read them as it is made. Both
    // ways must end in the same display.
    for (const bool before : {true, false}) {
        ProgramFixture fixture;
        if (!before)
            fixture.program.document().setLineStyles(styles);
        FormLineStyles &screen = lineStyles(fixture);
        if (before)
            fixture.program.document().setLineStyles(styles);
        QVERIFY(control<QRadioButton>(screen, "Option6")->isChecked());  // waist line dotted
        QVERIFY(control<QRadioButton>(screen, "Option11")->isChecked()); // midline dashed
        QVERIFY(control<QRadioButton>(screen, "Option1")->isChecked());  // base line still solid
        QVERIFY(control<QCheckBox>(screen, "Check3")->isChecked());
        QCOMPARE(control<Swatch>(screen, "Picture3")->backColor(), 0x808080);
        QVERIFY(!control<QCheckBox>(screen, "Check1")->isChecked());
        // A kind in the line colour shows it.
        QCOMPARE(control<Swatch>(screen, "Picture1")->backColor(),
                 fixture.program.document().design().lineColour);
        // The message names the box that failed, which the line number inside a loop could not.
        for (const char *check : {"Check6", "Check7", "Check8", "Check9"})
            QVERIFY2(control<QCheckBox>(screen, check)->isChecked(), check);
        QCOMPARE(control<QLineEdit>(screen, "Text1")->text(), "30");
        QCOMPARE(control<QLineEdit>(screen, "Text2")->text(), "2.5");
        // The angle can be edited here because the styles turn the pen-angle guides on.
        QVERIFY(control<QLineEdit>(screen, "Text1")->isEnabled());
        QCOMPARE(control<Swatch>(screen, "Picture6")->backColor(), 0xE0F0FF);
        // Filling in the controls must not write back to the document. A control that took its own
        // refresh for a user's choice could alter the styles, and this comparison would show it.
        QVERIFY(fixture.program.document().design().lineStyles == styles);
    }
}

void LineStylesScreenTest::numberBoxesCheckWithTheProgramsMessages_data()
{
    // A refused number puts the box back to what a new document holds, 45 for the angle and 4 for
    // the spacing. An accepted one stays as typed. The angle's upper limit is itself refused: 90
    // is already too large.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // afterwards
    QTest::addColumn<QString>("message"); // the start of it; empty: none
    QTest::newRow("angle 0") << "Text1"
                             << "0"
                             << "45"
                             << "This cannot be Zero";
    QTest::newRow("angle 90") << "Text1"
                              << "90"
                              << "45"
                              << "This number is too large ";
    QTest::newRow("angle 30") << "Text1"
                              << "30"
                              << "30"
                              << "";
    QTest::newRow("spacing 0.4") << "Text2"
                                 << "0.4"
                                 << "4"
                                 << "This number is too small ";
    QTest::newRow("spacing 1.5") << "Text2"
                                 << "1.5"
                                 << "1.5"
                                 << "";
}

// Typed and left, a box's number is checked by the document with the number checks' messages.
void LineStylesScreenTest::numberBoxesCheckWithTheProgramsMessages()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    auto *guides = control<QCheckBox>(screen, "Check7");
    // The guides are switched on first, and the box has to be enabled before anything is typed
    // into it.
    guides->click();
    auto *edit = control<QLineEdit>(screen, box.toLatin1());
    QVERIFY(edit->isEnabled());
    typeAndLeave(edit, typed, guides);
    QCOMPARE(edit->text(), shown);
    const LineStyles &styles = fixture.program.document().design().lineStyles;
    // The document has to agree with the box, whether the number was kept or put back.
    // QString::number writes a decimal point whatever the locale, so the expected texts are
    // written with a point.
    QCOMPARE(QString::number(box == "Text1" ? styles.penAngleDegrees : styles.penAngleSpacingNibs), shown);
    const QList<Message> said = fixture.messages.messages();
    // The count is checked before first() is called, because first() must not be used on an empty
    // list.
    QCOMPARE(said.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(said.first().title, "Input Error");
        QVERIFY2(said.first().text.startsWith(message), qPrintable(said.first().text));
    }
}

void LineStylesScreenTest::closes_data()
{
    // An empty exitCodes means that the program goes on running. The row for Ctrl+Q expects the
    // single code 0 and both screens still there, since the fixture records the code and the test
    // carries on after it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("layoutShown"); // afterwards
    QTest::addColumn<QList<int>>("exitCodes");
    QTest::newRow("Escape") << "Escape" << true << QList<int>{};
    QTest::newRow("Close") << "Close" << true << QList<int>{};
    QTest::newRow("its frame") << "frame" << true << QList<int>{};
    QTest::newRow("with the layout screen") << "Back" << false << QList<int>{};
    QTest::newRow("Ctrl+Q ends the program") << "Ctrl+Q" << true << QList<int>{0};
}

void LineStylesScreenTest::closes()
{
    QFETCH(QString, how);
    QFETCH(bool, layoutShown);
    QFETCH(QList<int>, exitCodes);
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    if (how == "Escape")
        QTest::keyClick(&screen, Qt::Key_Escape);
    else if (how == "Close")
        QTest::mouseClick(control<QToolButton>(screen, "Command1"), Qt::LeftButton);
    else if (how == "frame")
        screen.close();
    else if (how == "Back")
        QTest::mouseClick(control<QToolButton>(fixture.program.layoutScreen(), "Command10"), Qt::LeftButton);
    else
        QTest::keySequence(&screen, QKeySequence("Ctrl+Q"));
    // From here on the program is asked and not the reference taken above, because a closed screen
    // is one the program no longer has.
    QCOMPARE(fixture.exitCodes, exitCodes);
    // One column serves two checks: the line-styles screen is gone in the rows without an exit
    // code and is still there in the row that has one.
    QCOMPARE(fixture.program.hasLineStylesScreen(), !exitCodes.isEmpty());
    QCOMPARE(fixture.program.layoutScreen().isVisible(), layoutShown);
}

// Each control a screen reader meets is named in words; each kind's options are a group labelled by
// the kind.
void LineStylesScreenTest::namesForScreenReaders()
{
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    // The rows take in check boxes, colour boxes, options, the sample and the close button. The
    // name of a kind recurs in the names of its controls, so that each makes sense when heard
    // alone.
    const struct
    {
        const char *control;
        const char *name;
    } rows[] = {
        {"Check1", "Base line in its own colour"},
        {"Picture1", "Base line colour"},
        {"Check3", "Ascender and descender lines in its own colour"},
        {"Picture4", "Midline colour"},
        {"Picture5", "Inclined lines, pen-angle guides colour"},
        {"Check6", "Midline, halfway up the x-height"},
        {"Picture6", "X-height tint colour"},
        {"Picture7", "Sample line set"},
        {"Command1", "Close"},
        {"Option4", "Waist line solid"},
        {"Option15", "Inclined lines, pen-angle guides dotted"},
    };
    for (const auto &row : rows)
        QCOMPARE(spokenName(control(screen, row.control)), QString::fromLatin1(row.name));
    // Option6 is the waist line's dotted choice, so among the labels it reports there has to be
    // the one that names the waist line. Being one of several is enough, as an option may have
    // further labels.
    QAccessibleInterface *dotted = QAccessible::queryAccessibleInterface(control(screen, "Option6"));
    const auto labels = dotted->relations(QAccessible::Label);
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&screen](const auto &relation) {
        return relation.first->object() == control(screen, "Label5(1)");
    }));
}

// The sample is the sheet's own drawing of one line set of the design: its lines in the line colour,
// on a paper just large enough, without the page's ladder, caption and scale bar.
void LineStylesScreenTest::sampleIsOneLineSetAsItPrints()
{
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    DesignDocument &document = fixture.program.document();
    document.setLineColour(0x0000FF); // red
    LineStyles styles;
    // The scale bar is on in the document, so the exact paper height checked below shows that the
    // sample leaves no room for one.
    styles.scaleBar = true;
    document.setLineStyles(styles);
    // Taken after both edits, so the copy carries the red line colour and the new styles.
    const Design design = document.snapshot();
    // The 600 is the resolution, found again below in the paper's dots per inch.
    const SheetPictureInput sample = lineStyleSample(design, 600);
    QCOMPARE(sample.model.LineSetsToPrint, qint16(1));
    QCOMPARE(sample.options.copies, 1);
    QVERIFY(!sample.options.ladder);
    QVERIFY(sample.options.caption.isEmpty());
    QCOMPARE(sample.options.lineColour, QColor(255, 0, 0));
    QCOMPARE(sample.paper.dotsPerInch, 600.0);
    const SettingsModel &m = design.model;
    // The model's lengths are in the design's unit. Dividing by 25.4 for millimetres, or by 1
    // otherwise, turns them into inches for the sums that follow.
    const double perInch = design.unit == Unit::Millimetre ? kMillimetresPerInch : 1;
    const double nib = m.NibWidth / perInch;
    // Heights are nib counts times the nib width. With a nib of 0.1 inch, 11 nibs above the base
    // line make 1.1 inches, and 4.5 nibs below it bring the written height to 1.55. The space
    // between line sets is left out.
    const double aboveBase = nib * (m.Ascender3Nibs + m.Ascender2Nibs + m.Ascender1Nibs + m.XHeightNibs);
    const double written = aboveBase + nib * (m.Descender1Nibs + m.Descender2Nibs + m.Descender3Nibs);
    // A long line is cut to 3 inches. The paper is then 3.3 inches wide, 0.15 being left at either
    // side, which is 4752 twips at 1440 to the inch.
    const double line = std::min(m.LineLength / perInch, 3.0);
    QCOMPARE(sample.paper.paper.width(), (line + 0.3) * kTwipsPerInch);
    // The nib counts are added and scaled in a different order here than they may be in the
    // drawing, so a hundredth of a twip is allowed for rounding.
    QVERIFY(qAbs(sample.paper.paper.height() - (written + 0.3) * kTwipsPerInch) < 0.01);

    // The base line runs the sample's length in the line colour.
    constexpr double ppi = 100;
    const QImage picture = drawSheetPicture(sample, ppi);
    // The base line lies below the 0.15 inch top margin and the zones above it. With 1.1 inches
    // above the base line, that is row 125 at 100 pixels to the inch.
    const int baseRow = int(std::lround((0.15 + aboveBase) * ppi));
    int red = 0;
    for (int x = 0; x < picture.width(); ++x)
        red += picture.pixelColor(x, baseRow) == QColor(255, 0, 0) ? 1 : 0;
    // Counts pure red pixels along that row and asks for more than nine tenths of the line's
    // length, over 270 for 3 inches. The tenth to spare covers the ends and places where another
    // line crosses.
    QVERIFY2(red > line * ppi * 0.9, qPrintable(QString::number(red)));
    // The screen shows it, drawn afresh in the new colour.
    QTRY_VERIFY(holds(screen.sample(), QColor(255, 0, 0)));
}

// Every choice on the screen shows in the sheet view beside it.
void LineStylesScreenTest::sheetViewFollows()
{
    ProgramFixture fixture;
    FormLineStyles &screen = lineStyles(fixture);
    fixture.program.showSheetView();
    SheetView &view = *fixture.program.sheetView();
    // The first picture has to be finished before the redraws are counted. Otherwise that first
    // drawing could pass for the answer to the click.
    QTRY_VERIFY(view.pictureCurrent());
    const int before = view.redraws();
    control<QRadioButton>(screen, "Option3")->click();
    // QTRY_VERIFY runs the event loop while it waits, so a redraw put off until later still
    // counts.
    QTRY_VERIFY(view.redraws() > before);
}

// Widgets need a QApplication, which QTEST_MAIN creates here. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LineStylesScreenTest)
#include "test_linestylesscreen.moc"
