// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layoutrules.h"
#include "layout/preview.h"
#include "model/localenumbers.h"
#include "modelsupport.h"
#include "render/previewdrawing.h"
#include "render/recordingsurface.h"
#include "units/units.h"

#include <QTest>
#include <cmath>

using namespace nibruler;

// Checks the rules behind the layout screen: switching units, counting the line sets that fit a
// page, accepting or refusing what is typed into a box, and scaling and drawing the preview. Most
// tests come in pairs, where a function ending in _data fills a table and the test of the same
// name runs once per row and reads its columns by name. Tests of typed input go through
// LayoutFixture and then compare box texts, accepted values and recorded message numbers. Tests of
// counts and the preview start from letterPage and override what they vary. The metatype
// declarations let these types be table columns.
Q_DECLARE_METATYPE(LayoutField)
Q_DECLARE_METATYPE(Orientation)
Q_DECLARE_METATYPE(Unit)
Q_DECLARE_METATYPE(BlockStyle)

namespace {

// The layout screen as it starts, in inches.
struct LayoutFixture
{
    LayoutFixture()
    {
        model = modelsupport::layoutStartModel(".");
        // The row in commitRules_data that types letters into the wanted count expects 5 in the
        // box afterwards, so change the two together.
        model.LineSetsToPrint = 5;
        texts = modelsupport::layoutStartTexts();
    }
    // The rules change the model and record messages through this context, and the tests read the
    // results from the fixture, so the fixture has to outlive the context. The box texts are not
    // part of it and are passed separately.
    LayoutContext context(Orientation orientation = Orientation::Portrait, Unit unit = Unit::Inch)
    {
        return LayoutContext{model, messages, orientation, unit};
    }
    // Gives the numbers in the order the messages were shown, counted from the creation of the
    // fixture. Nothing clears them between two commits, so a test with several steps compares the
    // whole list so far.
    QList<int> shownNumbers() const
    {
        QList<int> numbers;
        for (const Message &message : messages.messages())
            numbers.append(message.number);
        return numbers;
    }
    SettingsModel model;
    RecordingMessageSink messages;
    LayoutTexts texts;
};

// A line set of the given pitch and space on letter paper in portrait, 0.5 in margins, 0.25 in dead space.
SettingsModel letterPage(float lineSetNibs, float spaceNibs, float nibWidth = 0.1f)
{
    // The landscape dead spaces keep whatever a new SettingsModel holds, so a test that must rule
    // out their influence sets them itself. The line length of 7.5 is the paper width less 0.5 at
    // either side.
    SettingsModel model;
    model.PageHeight = 11;
    model.PageWidth = 8.5f;
    model.TopMargin = 0.5f;
    model.LeftMargin = 0.5f;
    model.LineLength = 7.5f;
    model.TopDeadSpacePortrait = 0.25f;
    model.LeftDeadSpacePortrait = 0.25f;
    model.NibWidth = nibWidth;
    // Both counts are in nib widths, and the pitch includes the space: with a 0.1 in nib, 20 and 3
    // mean 2 in from one line set to the next, 0.3 in of it space.
    model.LineSetNibs = lineSetNibs;
    model.SpaceNibs = spaceNibs;
    model.FitAllowance = 0.1f;
    return model;
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test has to be declared there. It
// pairs a table with its test by name alone: the table function must be called exactly like the
// test plus _data.
class LayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each row of a table. Some tests switch the default locale
    // to German and leave it so; without this reset, later texts such as 0.75 would come out with
    // a comma.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void unitSwitch_data();
    void unitSwitch();
    void unitSwitchNeverDrifts();
    void unitSwitchBackKeepsTheValue_data();
    void unitSwitchBackKeepsTheValue();
    void displayRounding();
    void truncation_data();
    void truncation();

    void countLineSets_data();
    void countLineSets();
    void countLineSetsInLandscape();
    void countKeepsTheFootClear_data();
    void countKeepsTheFootClear();
    void emptyLayout_data();
    void emptyLayout();
    void wantedLineSets_data();
    void wantedLineSets();

    void lineSetsToPrint_data();
    void lineSetsToPrint();
    void commitRules_data();
    void commitRules();
    void deadSpacePreferenceIsInInches();
    void orientationChangeChecksMargins();
    void refusedTopMarginShowsTheDeadSpace_data();
    void refusedTopMarginShowsTheDeadSpace();
    void refusedTopMarginKeepsACheckedValue();

    void previewScale_data();
    void previewScale();
    void previewBlocks_data();
    void previewBlocks();
    void previewDrawing();
};

void LayoutTest::unitSwitch_data()
{
    QTest::addColumn<LayoutField>("box");
    QTest::addColumn<float>("inches");
    QTest::addColumn<QString>("millimetres");
    QTest::addColumn<QString>("inchesAgain");
    QTest::newRow("top margin 0.75 is 19, not 19.1") << LayoutField::TopMargin << 0.75f << "19"
                                                     << "0.75";
    QTest::newRow("paper width 8.5") << LayoutField::PageWidth << 8.5f << "216"
                                     << "8.5";
    QTest::newRow("paper height 11") << LayoutField::PageHeight << 11.0f << "279"
                                     << "11";
    QTest::newRow("nib 0.1") << LayoutField::NibWidth << 0.1f << "2.54"
                             << "0.1";
    QTest::newRow("dead space 0.25") << LayoutField::TopDeadSpaceLandscape << 0.25f << "6.3"
                                     << "0.25";
    QTest::newRow("spacing 0.5") << LayoutField::SlopeLineSpacing << 0.5f << "12.7"
                                 << "0.5";
}

void LayoutTest::unitSwitch()
{
    QFETCH(LayoutField, box);
    QFETCH(float, inches);
    QFETCH(QString, millimetres);
    QFETCH(QString, inchesAgain);
    SettingsModel model;
    // lastAccepted gives access to the value inside the model, so this sets the length that
    // convertLengths starts from, not the text of the box.
    lastAccepted(model, box) = inches;
    // The call does two things: it converts the accepted lengths in the model and returns the
    // texts to show for them. A fresh model counts as being in inches.
    QCOMPARE(convertLengths(model, Unit::Millimetre)[box], millimetres);
    // Depends on the call before it, which left the model in millimetres. Going back from the
    // shown text would start from 19 mm, which is 0.748 in and not 0.75.
    QCOMPARE(convertLengths(model, Unit::Inch)[box], inchesAgain);
    // The allowance is a round figure in each unit and is not converted: 0.1 in would be 2.54 mm.
    QCOMPARE(fitAllowance(Unit::Millimetre), 2.5f);
    QCOMPARE(unitLabel(Unit::Millimetre), "mm");
}

// The first conversion is the reference, and fifty more round trips must reproduce it. An error of
// rounding that fed into the next switch would add up and show here.
void LayoutTest::unitSwitchNeverDrifts()
{
    SettingsModel model;
    lastAccepted(model, LayoutField::LeftMargin) = 0.37f;
    lastAccepted(model, LayoutField::NibWidth) = 0.0635f;
    const auto first = convertLengths(model, Unit::Millimetre);
    LayoutTexts again;
    for (int i = 0; i < 50; ++i) {
        convertLengths(model, Unit::Inch);
        again = convertLengths(model, Unit::Millimetre);
    }
    // Compares the texts of all boxes at once, so lengths the test did not set must stay put as
    // well.
    QCOMPARE(again, first);
    QCOMPARE(convertLengths(model, Unit::Inch)[LayoutField::LeftMargin], "0.37");
}

void LayoutTest::unitSwitchBackKeepsTheValue_data()
{
    QTest::addColumn<LayoutField>("box");
    QTest::addColumn<float>("inches");
    // A single's round trip through millimetres comes back a bit off for these.
    QTest::newRow("top margin 0.35") << LayoutField::TopMargin << 0.35f;
    QTest::newRow("nib 0.02") << LayoutField::NibWidth << 0.02f;
    QTest::newRow("line length 0.7") << LayoutField::LineLength << 0.7f;
    QTest::newRow("paper width 8.5") << LayoutField::PageWidth << 8.5f;
}

// There and back gives the very value, as a save writes it; a length changed in between converts afresh.
void LayoutTest::unitSwitchBackKeepsTheValue()
{
    QFETCH(LayoutField, box);
    QFETCH(float, inches);
    SettingsModel model;
    lastAccepted(model, box) = inches;
    // Repeated because a value could survive one round trip and still be lost on the next, when
    // the switch starts from a converted length again.
    for (int i = 0; i < 3; ++i) {
        convertLengths(model, Unit::Millimetre);
        convertLengths(model, Unit::Inch);
        QVERIFY(lastAccepted(model, box) == inches); // exactly: QCOMPARE takes floats as equal nearby
    }
    convertLengths(model, Unit::Millimetre);
    // The model is in millimetres at this point, so 19 stands for a newly accepted 19 mm. The way
    // back must give 19 / 25.4, about 0.748, and not the inches remembered from before the change.
    lastAccepted(model, box) = 19;
    convertLengths(model, Unit::Inch);
    QCOMPARE(lastAccepted(model, box), float(19 / 25.4));
}

void LayoutTest::displayRounding()
{
    // The same value goes through both ways of shortening: displayText rounds the half up,
    // truncatedText drops the rest.
    QCOMPARE(displayText(0.555f, 2), "0.56");
    QCOMPARE(truncatedText(0.555f, 2), "0.55");
    // The decimals are a maximum. Trailing zeros and the decimal point go, so 19.0 shows as 19,
    // and 2.54 with three decimals gets no extra zero.
    QCOMPARE(displayText(19.0, 1), "19");
    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(displayText(2.54f, 3), "2,54");
}

// What is cut is the decimal the single stands for, not its double (0.7f is 0.69999999).
void LayoutTest::truncation_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.7 stays") << 0.7f << 2 << "0.7";
    QTest::newRow("0.9 stays") << 0.9f << 2 << "0.9";
    QTest::newRow("0.35 stays") << 0.35f << 2 << "0.35";
    QTest::newRow("12.7 mm stays") << 12.7f << 2 << "12.7";
    // The single nearest to 6.35 is about 6.3499999, so cutting its double after two decimals
    // would show 6.34.
    QTest::newRow("6.35 mm of a quarter inch stays") << float(0.25 * 25.4) << 2 << "6.35";
    QTest::newRow("0.666 is cut") << 0.666f << 2 << "0.66";
    QTest::newRow("0.555 is cut") << 0.555f << 2 << "0.55";
    QTest::newRow("paper 8.7 stays") << 8.7f << 1 << "8.7";
    // 11906 / 1440 is about 8.268; rounding would show 8.3, wider than the sheet.
    QTest::newRow("A4 width is cut") << 11906 / 1440.0f << 1 << "8.2";
    QTest::newRow("whole") << 11.0f << 1 << "11";
    QTest::newRow("cut to nothing") << 0.004f << 2 << "0";
    // Cutting goes towards the lower number, not towards zero: -0.666 becomes -0.67, where
    // dropping digits would give -0.66.
    QTest::newRow("negative rounds down") << -0.666f << 2 << "-0.67";
    // With nothing beyond the second decimal, rounding down must leave the value alone and not
    // slip to -0.51.
    QTest::newRow("negative, nothing cut") << -0.5f << 2 << "-0.5";
}

void LayoutTest::truncation()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(truncatedText(value, decimals), text);
    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(truncatedText(value, decimals), QString(text).replace('.', ','));
}

void LayoutTest::countLineSets_data()
{
    // Where the pitch is above zero and the result stays within 16 bits, the expected fit is the
    // page length less allowance, top margin and top dead space, plus one space, divided by the
    // pitch and rounded down. Pitch and space are their nib counts times the nib width.
    QTest::addColumn<float>("pageLength");
    QTest::addColumn<float>("fitAllowance");
    QTest::addColumn<float>("topMargin");
    QTest::addColumn<float>("topDeadSpace");
    QTest::addColumn<float>("nibWidth");
    QTest::addColumn<float>("lineSetNibs");
    QTest::addColumn<float>("spaceNibs");
    QTest::addColumn<int>("fit");          // LineSetsFit
    QTest::addColumn<QString>("question"); // what Label11 says, in part

    const QString none = "no line set fits on the page";
    const QString tooMany = "more than 32767 line sets would fit on the page, so none is laid out";
    // (11 - 0.1 - 0.5 - 0.25 + 0.3) / 2 = 5.225
    QTest::newRow("letter portrait") << 11.0f << 0.1f << 0.5f << 0.25f << 0.1f << 20.0f << 3.0f << 5
                                     << "there can be 5 line sets on the page. Do you want fewer ?";
    // The last line set needs no space below it: without the space term only 3 would fit.
    QTest::newRow("space of the last line set counts")
        << 9.8f << 0.0f << 0.0f << 0.0f << 1.0f << 2.5f << 0.5f << 4 << "there can be 4 line sets";
    // (11 - 0.5 - 0.5) / 2 is 5 with nothing left over, and a line set that ends exactly at the
    // limit still counts.
    QTest::newRow("exact fit is not lost")
        << 11.0f << 0.0f << 0.5f << 0.5f << 0.5f << 4.0f << 0.0f << 5 << "there can be 5 line sets";
    // (11 - 0.1 - 0.6 - 0.25 + 0.25) / 2.5 = 4, from single-precision inputs.
    QTest::newRow("exactly four") << 11.0f << 0.1f << 0.6f << 0.25f << 0.1f << 25.0f << 2.5f << 4
                                  << "there can be 4 line sets";
    // (297 - 2.5 - 12.7 - 6.35 + 6) / 37 is about 7.6. The count knows no unit; it only needs all
    // lengths in the same one.
    QTest::newRow("millimetres") << 297.0f << 2.5f << 12.7f << 6.35f << 2.0f << 18.5f << 3.0f << 7
                                 << "there can be 7 line sets";
    QTest::newRow("room for none") << 2.0f << 0.0f << 0.0f << 0.0f << 1.0f << 3.0f << 0.0f << 0 << none;
    // (11 - 0.1 - 14 - 0.25 + 0.3) / 2 is -1.525, rounded down to -2. The negative count is kept
    // as it is, and only the wording treats it like 0.
    QTest::newRow("margin beyond the page: -2 is none")
        << 11.0f << 0.1f << 14.0f << 0.25f << 0.1f << 20.0f << 3.0f << -2 << none;
    // The bare result is -99989. Squeezed into 16 bits by wrapping it would turn into 31083, a
    // count that looks valid, so it stops at the lowest value instead.
    QTest::newRow("margin far beyond the page stays in 16 bits")
        << 11.0f << 0.0f << 100000.0f << 0.0f << 1.0f << 1.0f << 0.0f << -32768 << none;
    // The pitch is 0 here, and in the next row too because the nib width is 0. The count must come
    // out as 0 without dividing by it.
    QTest::newRow("no zone heights") << 11.0f << 0.1f << 0.5f << 0.25f << 0.1f << 0.0f << 0.0f << 0 << none;
    QTest::newRow("no nib width") << 11.0f << 0.1f << 0.5f << 0.25f << 0.0f << 18.5f << 3.0f << 0 << none;
    QTest::newRow("largest 16-bit count") << 32767.0f << 0.0f << 0.0f << 0.0f << 1.0f << 1.0f << 0.0f << 32767
                                          << "there can be 32767 line sets";
    // One more than 16 bits hold. Unlike at the negative end the count does not stop at the limit
    // but becomes 0, and the question gives the reason.
    QTest::newRow("beyond 16 bits: more than 32767")
        << 32768.0f << 0.0f << 0.0f << 0.0f << 1.0f << 1.0f << 0.0f << 0 << tooMany;
    // The pitch is 0.00000001, so the quotient is about ten million million. That is beyond a
    // 32-bit integer too, so the range has to be checked before converting to a whole number.
    QTest::newRow("tiny line sets on a long page")
        << 100000.0f << 0.1f << 0.5f << 0.25f << 0.0001f << 0.0001f << 0.0f << 0 << tooMany;
}

void LayoutTest::countLineSets()
{
    QFETCH(float, pageLength);
    QFETCH(float, fitAllowance);
    QFETCH(float, topMargin);
    QFETCH(float, topDeadSpace);
    QFETCH(float, nibWidth);
    QFETCH(float, lineSetNibs);
    QFETCH(float, spaceNibs);
    QFETCH(int, fit);
    QFETCH(QString, question);
    SettingsModel model = letterPage(lineSetNibs, spaceNibs, nibWidth);
    model.PageHeight = pageLength;
    model.FitAllowance = fitAllowance;
    model.TopMargin = topMargin;
    model.TopDeadSpacePortrait = topDeadSpace;
    // Portrait reads the page height and the portrait top strip, never the landscape values.
    model.PageWidth = 3;
    model.TopDeadSpaceLandscape = 3;
    model.LeftDeadSpacePortrait = 3;
    // Inside the class the test slot of the same name hides the free function, so the namespace
    // has to be written out. The same goes for the other calls spelled this way.
    const LineSetCount count = nibruler::countLineSets(model, Orientation::Portrait);
    QCOMPARE(int(count.fit), fit);
    const QString text = lineSetQuestion(count);
    // The table holds only the part of the sentence that varies; the common opening is checked
    // here for every row.
    QVERIFY2(text.startsWith("Using these settings ") && text.contains(question), qPrintable(text));
}

// The scale bar keeps 12 mm at the foot of the page clear: the count works with a page that much shorter,
// in the design's unit, in either orientation.
void LayoutTest::countKeepsTheFootClear_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<float>("pageLength"); // of the orientation counted
    QTest::addColumn<bool>("bar");
    QTest::addColumn<int>("fit");
    // (11 - 0.1 - 0.5 - 0.25 + 0.3) / 2 = 5.225; with 12 mm (0.4724 in) less, 4.989.
    QTest::newRow("letter without the bar") << true << 11.0f << false << 5;
    QTest::newRow("letter with the bar") << true << 11.0f << true << 4;
    // The page length is the paper width, the top strip the portrait left one: the same 0.45 in of room.
    QTest::newRow("landscape with the bar") << false << 11.0f << true << 4;
    // 0.5 in of room: 12 mm does.
    QTest::newRow("room for the bar") << true << 11.05f << true << 5;
}

void LayoutTest::countKeepsTheFootClear()
{
    QFETCH(bool, portrait);
    QFETCH(float, pageLength);
    QFETCH(bool, bar);
    QFETCH(int, fit);
    SettingsModel model = letterPage(20, 3);
    (portrait ? model.PageHeight : model.PageWidth) = pageLength;
    const Orientation orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
    // The third argument is the length at the foot that line sets must not use. It has to be in
    // the unit of the model, which is why the second half of the test asks for it again in
    // millimetres.
    QCOMPARE(int(nibruler::countLineSets(model, orientation, pageKeptClear(bar, Unit::Inch)).fit), fit);
    // The same page in millimetres.
    for (float *length : {&model.PageHeight, &model.PageWidth, &model.TopMargin, &model.TopDeadSpacePortrait,
                          &model.LeftDeadSpacePortrait, &model.NibWidth})
        *length *= 25.4f;
    // Exactly 0.1 in, so that the scaled page is the same page; fitAllowance would give 2.5. The
    // line set and space counts are multiples of the nib width and stay as they are.
    model.FitAllowance = 2.54f;
    QCOMPARE(int(nibruler::countLineSets(model, orientation, pageKeptClear(bar, Unit::Millimetre)).fit), fit);
}

// In landscape the page length is the paper's width and the top strip the portrait left dead space:
// floor((8.5 - 0.1 - 0.5 - 0.25 + 0.3) / 2).
void LayoutTest::countLineSetsInLandscape()
{
    SettingsModel model = letterPage(20, 3);
    // Neither of these two may be taken for the top strip in landscape. With 3 in place of 0.25
    // the sum would be (8.5 - 0.1 - 0.5 - 3 + 0.3) / 2 = 2.6, so the count would drop to 2.
    model.TopDeadSpacePortrait = 3;
    model.TopDeadSpaceLandscape = 3;
    QCOMPARE(nibruler::countLineSets(model, Orientation::Landscape).fit, qint16(3));
}

void LayoutTest::emptyLayout_data()
{
    QTest::addColumn<float>("pageLength");
    QTest::addColumn<float>("topMargin");
    QTest::addColumn<float>("nibWidth");
    QTest::addColumn<float>("lineSetNibs");
    QTest::addColumn<int>("toPrint"); // as the last layout left it; -1: the count, or 0 without one
    QTest::addColumn<int>("why");     // -1: line sets are laid out, else the EmptyLayout
    QTest::newRow("laid out") << 11.0f << 0.5f << 0.1f << 20.0f << -1 << -1;
    QTest::newRow("margin beyond the page")
        << 11.0f << 14.0f << 0.1f << 20.0f << -1 << int(EmptyLayout::NoneFits);
    // The pitch is 20 * 5 = 100 in, and even with the 15 in of space added back only about a
    // quarter of a line set has room.
    QTest::newRow("nib too wide") << 11.0f << 0.5f << 5.0f << 20.0f << -1 << int(EmptyLayout::NoneFits);
    QTest::newRow("no zone heights") << 11.0f << 0.5f << 0.1f << 0.0f << -1 << int(EmptyLayout::NoneFits);
    // About 59000 / 1.3, or 45384 line sets, so the count is given up as too many and leaves 0 to
    // print.
    QTest::newRow("more than 32767 fit")
        << 59000.0f << 0.5f << 0.1f << 13.0f << -1 << int(EmptyLayout::TooManyFit);
    // "Yes" with a wanted number that message 3 refused on the first layout.
    QTest::newRow("wanted number refused")
        << 11.0f << 0.5f << 0.1f << 20.0f << 0 << int(EmptyLayout::CountRefused);
}

void LayoutTest::emptyLayout()
{
    QFETCH(float, pageLength);
    QFETCH(float, topMargin);
    QFETCH(float, nibWidth);
    QFETCH(float, lineSetNibs);
    QFETCH(int, toPrint);
    QFETCH(int, why);
    SettingsModel model = letterPage(lineSetNibs, 3, nibWidth);
    model.PageHeight = pageLength;
    model.TopMargin = topMargin;
    // Without a number in the row, the model gets what a layout that prints everything would
    // store: the count itself, which is 0 or below when nothing fits.
    model.LineSetsToPrint =
        toPrint >= 0 ? qint16(toPrint) : nibruler::countLineSets(model, Orientation::Portrait).fit;
    // The number to print alone cannot tell the reasons apart: it is 0 in the rows without zone
    // heights, with too many line sets and with a refused number. The page and nib values of the
    // model have to decide.
    const std::optional<EmptyLayout> empty = nibruler::emptyLayout(model, Orientation::Portrait);
    // A missing or unexpected reason fails here, so the early return below passes over only the
    // row that expects line sets, and the optional is not read while empty.
    QCOMPARE(empty.has_value(), why >= 0);
    if (!empty)
        return;
    QCOMPARE(int(*empty), why);
    // Said in the words of the count question; the screen's own no-fit wording is the same sentence.
    QVERIFY(emptyLayoutWording(*empty).startsWith("Using these settings "));
    if (*empty == EmptyLayout::NoneFits)
        QCOMPARE(emptyLayoutWording(*empty), lineSetQuestion({LineSetCount::Kind::NoHeight, 0}));
    if (*empty == EmptyLayout::TooManyFit)
        QVERIFY(emptyLayoutWording(*empty).contains("more than 32767 line sets would fit"));
}

void LayoutTest::wantedLineSets_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("printedBefore"); // LineSetsToPrint of the last run
    QTest::addColumn<int>("toPrint");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QList<int>>("messages");
    // A whole number above the fit is understood but lowered to the fit, with message 4. Message 3
    // is for text that cannot be a count at all: a fraction, nothing, zero or a negative number.
    QTest::newRow("7 of 5") << "7" << 5 << 5 << 5 << "5" << QList<int>{4};
    QTest::newRow("3 of 5") << "3" << 5 << 5 << 3 << "3" << QList<int>{};
    QTest::newRow("5 of 5") << "5" << 5 << 2 << 5 << "5" << QList<int>{};
    // A refused count goes back to the count printed last and the layout goes on.
    QTest::newRow("2.5 after 2") << "2.5" << 5 << 2 << 2 << "2" << QList<int>{3};
    QTest::newRow("empty after 4") << "" << 5 << 4 << 4 << "4" << QList<int>{3};
    // Nothing printed last: the count that fits, else 1.
    QTest::newRow("0 with none printed") << "0" << 5 << 0 << 5 << "5" << QList<int>{3};
    // Two steps in a row: -3 is refused and, with nothing printed before and nothing fitting,
    // replaced by 1; that 1 is above the fit of 0 and is lowered to it. Hence message 3 and then
    // 4.
    QTest::newRow("-3 with none fitting") << "-3" << 0 << 0 << 0 << "0" << (QList<int>{3, 4});
    // The last count printed may fit no more.
    QTest::newRow("2.5 after 5, 3 fit now") << "2.5" << 3 << 5 << 3 << "3" << (QList<int>{3, 4});
}

void LayoutTest::wantedLineSets()
{
    QFETCH(QString, wanted);
    QFETCH(int, fit);
    QFETCH(int, printedBefore);
    QFETCH(int, toPrint);
    QFETCH(QString, textAfter);
    QFETCH(QList<int>, messages);
    RecordingMessageSink sink;
    // The text is corrected in place, so the box can show the number that is used. QFETCH made a
    // local copy, and the table itself does not change.
    QCOMPARE(int(nibruler::wantedLineSets(wanted, qint16(fit), qint16(printedBefore), sink)), toPrint);
    QCOMPARE(wanted, textAfter);
    QList<int> shown;
    for (const Message &message : sink.messages())
        shown.append(message.number);
    QCOMPARE(shown, messages);
}

void LayoutTest::lineSetsToPrint_data()
{
    QTest::addColumn<int>("kind"); // LineSetCount::Kind
    QTest::addColumn<int>("fit");
    QTest::addColumn<bool>("fewer"); // "Yes"
    QTest::addColumn<int>("toPrint");
    QTest::addColumn<QList<int>>("messages");
    const int counted = int(LineSetCount::Kind::Counted);
    QTest::newRow("all that fit") << counted << 5 << false << 5 << QList<int>{};
    QTest::newRow("3 of 5 wanted") << counted << 5 << true << 3 << QList<int>{};
    QTest::newRow("3 wanted, 2 fit") << counted << 2 << true << 2 << QList<int>{4};
    // Where nothing fits, the wanted number is not looked at. The -2 comes back unchanged and
    // without message 4, although 3 is above it.
    QTest::newRow("3 wanted, none fits") << counted << -2 << true << -2 << QList<int>{};
    QTest::newRow("more than 32767 fit")
        << int(LineSetCount::Kind::TooMany) << 0 << true << 0 << QList<int>{};
}

void LayoutTest::lineSetsToPrint()
{
    QFETCH(int, kind);
    QFETCH(int, fit);
    QFETCH(bool, fewer);
    QFETCH(QList<int>, messages);
    QString wanted = "3";
    RecordingMessageSink sink;
    // QTEST fetches the expected value from the named column itself, which is why toPrint has no
    // QFETCH above.
    QTEST(int(nibruler::lineSetsToPrint({LineSetCount::Kind(kind), qint16(fit)}, fewer, wanted, 4, sink)),
          "toPrint");
    QList<int> shown;
    for (const Message &message : sink.messages())
        shown.append(message.number);
    QCOMPARE(shown, messages);
    // Only the row with message 4 may change the text, since there the 3 is lowered to what fits.
    // In the others it must survive, even when the number was not used.
    if (messages.isEmpty())
        QCOMPARE(wanted, "3"); // kept for when line sets fit again
}

void LayoutTest::commitRules_data()
{
    // Each row types one text into one box of a fresh fixture, so refused input falls back on the
    // starting values: paper 11 by 8.5, margins 0.5, portrait dead spaces 0.25 and a nib of 0.1.
    // Message 0 stands for a failed number check, other numbers for a comparison with another box.
    QTest::addColumn<LayoutField>("box");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("messages"); // catalogue numbers; 0 for a number check's own message
    QTest::addColumn<float>("accepted");      // the box's last accepted value afterwards
    // False only for the copies and the slope line spacing. For the other boxes a refused text
    // asks for a new layout just as an accepted one does.
    QTest::addColumn<bool>("relayout");

    const auto P = Orientation::Portrait;
    const auto L = Orientation::Landscape;
    // The accepted value is a filler here and in the wanted count row, because the test compares
    // it only for boxes that hold a length.
    QTest::newRow("copies 3") << LayoutField::Copies << P << "3"
                              << "3" << QList<int>{} << 0.0f << false;
    QTest::newRow("copies 0") << LayoutField::Copies << P << "0"
                              << "1" << QList<int>{0} << 0.0f << false;
    // Only the text is shortened. The accepted value keeps what was typed, so later calculations
    // do not work with 0.33.
    QTest::newRow("spacing rounded") << LayoutField::SlopeLineSpacing << P << "0.333"
                                     << "0.33" << QList<int>{} << 0.333f << false;
    QTest::newRow("spacing letters") << LayoutField::SlopeLineSpacing << P << "abc"
                                     << "0.5" << QList<int>{0} << 0.5f << false;
    // 0.4 is a valid number but smaller than the top margin of 0.5, so the comparison refuses it
    // and the box returns to the last accepted height.
    QTest::newRow("height below top margin") << LayoutField::PageHeight << P << "0.4"
                                             << "11" << QList<int>{9} << 11.0f << true;
    QTest::newRow("height accepted") << LayoutField::PageHeight << P << "14"
                                     << "14" << QList<int>{} << 14.0f << true;
    // 0 is a number below the top margin: the comparison speaks before the check.
    QTest::newRow("height zero") << LayoutField::PageHeight << P << "0"
                                 << "11" << QList<int>{9} << 11.0f << true;
    // Letters cannot be compared with the margin, so here the number check speaks, unlike for the
    // zero above.
    QTest::newRow("height letters") << LayoutField::PageHeight << P << "x"
                                    << "11" << QList<int>{0} << 11.0f << true;
    QTest::newRow("width below left margin") << LayoutField::PageWidth << L << "0.3"
                                             << "8.5" << QList<int>{10} << 8.5f << true;
    // The top margin is cut on leaving the box, while the left margin below rounds the same 0.555
    // up to 0.56. Both accept the full value.
    QTest::newRow("top margin 0.555 cut") << LayoutField::TopMargin << P << "0.555"
                                          << "0.55" << QList<int>{} << 0.555f << true;
    // A margin or dead space refused by a comparison is accepted as the box now shows it.
    QTest::newRow("top margin above dead space") << LayoutField::TopMargin << P << "0.1"
                                                 << "0.25" << QList<int>{11} << 0.25f << true;
    QTest::newRow("left margin 0.555 rounded") << LayoutField::LeftMargin << P << "0.555"
                                               << "0.56" << QList<int>{} << 0.555f << true;
    // Past the paper width the margin returns to its last accepted value. Below the dead space, as
    // in the next row, it moves up to the dead space instead.
    QTest::newRow("left margin 9 on 8.5 paper") << LayoutField::LeftMargin << P << "9"
                                                << "0.5" << QList<int>{10} << 0.5f << true;
    QTest::newRow("left margin below dead space") << LayoutField::LeftMargin << P << "0.1"
                                                  << "0.25" << QList<int>{5} << 0.25f << true;
    // 6.125 is exact in binary, so this is a true half: it goes up to 6.13 and not to the even
    // 6.12.
    QTest::newRow("line length") << LayoutField::LineLength << P << "6.125"
                                 << "6.13" << QList<int>{} << 6.125f << true;
    // The box being left is the one that gives way. A dead space above the margin is lowered to
    // the margin, whereas a margin typed below the dead space is raised to it.
    QTest::newRow("top dead space 0.75") << LayoutField::TopDeadSpacePortrait << P << "0.75"
                                         << "0.5" << QList<int>{11} << 0.5f << true;
    QTest::newRow("left dead space 0.6") << LayoutField::LeftDeadSpacePortrait << P << "0.6"
                                         << "0.5" << QList<int>{5} << 0.5f << true;
    QTest::newRow("landscape left dead space") << LayoutField::LeftDeadSpaceLandscape << L << "0.3"
                                               << "0.3" << QList<int>{} << 0.3f << true;
    QTest::newRow("landscape top dead space 1") << LayoutField::TopDeadSpaceLandscape << L << "1"
                                                << "0.5" << QList<int>{11} << 0.5f << true;
    QTest::newRow("nib width 0.12345") << LayoutField::NibWidth << P << "0.12345"
                                       << "0.123" << QList<int>{} << 0.12345f << true;
    QTest::newRow("nib width zero") << LayoutField::NibWidth << P << "0"
                                    << "0.1" << QList<int>{0} << 0.1f << true;
    // A width too small for three decimals is kept as typed though the box shows 0.
    QTest::newRow("nib width 0.0004 shows 0") << LayoutField::NibWidth << P << "0.0004"
                                              << "0" << QList<int>{} << 0.0004f << true;
    QTest::newRow("nib width letters") << LayoutField::NibWidth << P << "abc"
                                       << "0.1" << QList<int>{0} << 0.1f << true;
    QTest::newRow("wanted count letters") << LayoutField::LineSetsWanted << P << "x"
                                          << "5" << QList<int>{0} << 0.0f << true;
}

void LayoutTest::commitRules()
{
    QFETCH(LayoutField, box);
    QFETCH(Orientation, orientation);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QList<int>, messages);
    QFETCH(float, accepted);
    QFETCH(bool, relayout);

    LayoutFixture f;
    f.texts[box] = typed;
    const CommitResult result = commitLayoutBox(box, f.texts, f.context(orientation));
    QCOMPARE(f.texts[box], shown);
    QCOMPARE(f.shownNumbers(), messages);
    // Copies and the wanted count have no accepted length to read.
    if (isLength(box))
        QCOMPARE(lastAccepted(f.model, box), accepted);
    QCOMPARE(result.updateLayout, relayout);
}

// A dead space is stored as the box shows it, also when a comparison has put the margin there, and
// always in inches.
void LayoutTest::deadSpacePreferenceIsInInches()
{
    LayoutFixture f;
    f.texts[LayoutField::TopDeadSpacePortrait] = "0.75";
    CommitResult result = commitLayoutBox(LayoutField::TopDeadSpacePortrait, f.texts, f.context());
    QCOMPARE(result.deadSpace, std::optional(LayoutField::TopDeadSpacePortrait));
    // The typed 0.75 was lowered to the margin, and the preference must follow the corrected box.
    QCOMPARE(result.preferenceValue, "0.5");

    LayoutFixture mm;
    mm.texts[LayoutField::TopMargin] = "12.7";
    mm.texts[LayoutField::LeftDeadSpaceLandscape] = "6.35";
    // Dead spaces are compared with the texts of the margin boxes. If the starting 0.5 were left
    // here, 6.35 would be above it and refused, although it is well inside a margin of 12.7 mm.
    mm.texts[LayoutField::LeftMargin] = "12.7";
    result = commitLayoutBox(LayoutField::LeftDeadSpaceLandscape, mm.texts,
                             mm.context(Orientation::Landscape, Unit::Millimetre));
    QCOMPARE(result.deadSpace, std::optional(LayoutField::LeftDeadSpaceLandscape));
    // The accepted value is a single, so the expected one starts from 6.35f too. The quotient is
    // off from 0.25 by a few parts in a hundred million, more than QCOMPARE allows for doubles. A
    // text that is no number becomes 0 and fails.
    QCOMPARE(toDouble(result.preferenceValue).value_or(0), double(6.35f) / 25.4);
    QCOMPARE(deadSpacePreference(0.25f, Unit::Inch), "0.25");
}

// After message 11 the top margin shows the dead space, and leaving it again refuses nothing.
void LayoutTest::refusedTopMarginShowsTheDeadSpace_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QString>("deadSpaceText");
    QTest::addColumn<float>("deadSpace"); // its last accepted value
    QTest::addColumn<QString>("shown");
    QTest::newRow("0.35") << Orientation::Portrait << "0.35" << 0.35f << "0.35";
    QTest::newRow("0.35 landscape") << Orientation::Landscape << "0.35" << 0.35f << "0.35";
    // The margin takes the shown 0.36. The accepted 0.357 would be cut to 0.35 in the top margin
    // box, below the dead space, and be refused again on the next leaving.
    QTest::newRow("0.357 shown rounded up") << Orientation::Portrait << "0.36" << 0.357f << "0.36";
    // The opposite case: the shown 6.3 is below the accepted 6.35, so the margin has to take the
    // accepted value to clear the dead space.
    QTest::newRow("6.35 mm shown 6.3") << Orientation::Portrait << "6.3" << float(0.25 * 25.4) << "6.35";
}

void LayoutTest::refusedTopMarginShowsTheDeadSpace()
{
    QFETCH(Orientation, orientation);
    QFETCH(QString, deadSpaceText);
    QFETCH(float, deadSpace);
    LayoutFixture f;
    // The text and the accepted value of the dead space are set separately, because the last two
    // rows need them to differ.
    const bool portrait = orientation == Orientation::Portrait;
    (portrait ? f.texts[LayoutField::TopDeadSpacePortrait] : f.texts[LayoutField::TopDeadSpaceLandscape]) =
        deadSpaceText;
    (portrait ? f.model.PrevTopDeadSpacePortrait : f.model.PrevTopDeadSpaceLandscape) = deadSpace;
    f.texts[LayoutField::TopMargin] = "0.1";
    commitLayoutBox(LayoutField::TopMargin, f.texts, f.context(orientation));
    QCOMPARE(f.shownNumbers(), QList<int>{11});
    QTEST(f.texts[LayoutField::TopMargin], "shown");
    // Nothing is typed in between, so this commits the very text that the first refusal put into
    // the box. A second refusal would lengthen the list to 11, 11.
    commitLayoutBox(LayoutField::TopMargin, f.texts, f.context(orientation));
    QCOMPARE(f.shownNumbers(), QList<int>{11});
    QTEST(f.texts[LayoutField::TopMargin], "shown");
}

// A dead-space box whose text its check would refuse (as a box left mid-edit can hold) is no margin to
// take: the margin shows the accepted dead space, and its accepted value stays one its check takes.
void LayoutTest::refusedTopMarginKeepsACheckedValue()
{
    LayoutFixture f;
    // Only the text is set. The accepted dead space is still the starting 0.25, and that is what
    // the margin must show and store.
    f.texts[LayoutField::TopDeadSpacePortrait] = "501325";
    f.texts[LayoutField::TopMargin] = "0.1";
    commitLayoutBox(LayoutField::TopMargin, f.texts, f.context(Orientation::Portrait));
    QCOMPARE(f.shownNumbers(), QList<int>{11});
    QCOMPARE(f.texts[LayoutField::TopMargin], "0.25");
    QCOMPARE(f.model.PrevTopMargin, 0.25f);
}

void LayoutTest::orientationChangeChecksMargins()
{
    LayoutFixture f;
    f.texts[LayoutField::LeftDeadSpaceLandscape] = "0.75";
    f.model.PrevLeftDeadSpaceLandscape = 0.75f;
    f.texts[LayoutField::LeftMargin] = "0.5";
    // Leaving the box would cut this text to 0.55, as a row of commitRules_data shows.
    f.texts[LayoutField::TopMargin] = "0.555";
    // The context carries the new orientation, so the margins are checked against the dead spaces
    // of the side being changed to: 0.5 is below 0.75 and is raised with message 5.
    changeOrientation(f.texts, f.context(Orientation::Landscape));
    QCOMPARE(f.shownNumbers(), QList<int>{5});
    QCOMPARE(f.texts[LayoutField::LeftMargin], "0.75");
    QCOMPARE(f.model.PrevLeftMargin, 0.75f);           // the refused margin is not kept
    QCOMPARE(f.texts[LayoutField::TopMargin], "0.56"); // the orientation change rounds the top margin half up
    QCOMPARE(f.model.PrevTopMargin, 0.555f);

    // Back in portrait a top dead space above the margin pushes the margin, for good.
    f.texts[LayoutField::TopDeadSpacePortrait] = "0.7";
    f.model.PrevTopDeadSpacePortrait = 0.7f;
    changeOrientation(f.texts, f.context(Orientation::Portrait));
    // The list still holds the 5 from the first change. Only 11 is new, because the left margin,
    // now 0.75, stays clear of the portrait dead space.
    QCOMPARE(f.shownNumbers(), (QList<int>{5, 11}));
    QCOMPARE(f.texts[LayoutField::TopMargin], "0.7");
    QCOMPARE(f.model.PrevTopMargin, 0.7f);
}

void LayoutTest::previewScale_data()
{
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("width");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("reduced");
    // The full scale is 8 twips per millimetre, which is 203.2 per inch.
    QTest::newRow("letter") << 11.0f << 8.5f << Unit::Inch << 203.2 << false;
    // 17 * 203.2 is 3454.4, the longest side the preview may have. Reaching it exactly does not
    // reduce the scale yet.
    QTest::newRow("17 inches still fits") << 17.0f << 11.0f << Unit::Inch << 203.2 << false;
    QTest::newRow("A3 mm") << 420.0f << 297.0f << Unit::Millimetre << 8.0 << false;
    QTest::newRow("24 x 18") << 24.0f << 18.0f << Unit::Inch << 3454.4 / 24 << true;
    // The longer side sets the scale, whichever it is.
    QTest::newRow("wide") << 10.0f << 40.0f << Unit::Inch << 3454.4 / 40 << true;
    // No side to divide by, so the full scale stays.
    QTest::newRow("zero page") << 0.0f << 0.0f << Unit::Inch << 203.2 << false;
    // The negative height does not count. The width would need 500 * 8 = 4000 twips, above 3454.4,
    // so the scale is reduced.
    QTest::newRow("negative and oversized") << -5.0f << 500.0f << Unit::Millimetre << 3454.4 / 500 << true;
}

void LayoutTest::previewScale()
{
    QFETCH(float, height);
    QFETCH(float, width);
    QFETCH(Unit, unit);
    QFETCH(double, scale);
    QFETCH(bool, reduced);
    const PreviewScale result = nibruler::previewScale(height, width, unit);
    QVERIFY(qFuzzyCompare(result.twipsPerUnit, scale));
    QCOMPARE(result.reduced, reduced);
}

void LayoutTest::previewBlocks_data()
{
    QTest::addColumn<float>("lineSetNibs");
    QTest::addColumn<float>("spaceNibs");
    QTest::addColumn<float>("nibWidth");
    QTest::addColumn<BlockStyle>("style");
    QTest::addColumn<double>("blockHeight");
    QTest::addColumn<int>("drawWidth");
    // At 203.2 twips per inch; nib widths chosen so the scaled space and written part come out as named.
    const float nib = float(1 / 203.2);
    // The written part is the pitch less the space, 18.5 - 3 = 15.5 nibs.
    QTest::newRow("blocks") << 18.5f << 3.0f << 0.1f << BlockStyle::Blocks << 203.2 * 0.1 * 15.5 << 1;
    // One such nib scales to one twip, so the nib counts can be read as twips. The gap of 20 is
    // widened to 65 while the pitch stays at 220, which leaves a block of 155 instead of 200.
    QTest::newRow("space 20, written 200: 65 twips apart")
        << 220.0f << 20.0f << nib << BlockStyle::Spaced << 155.0 << 1;
    // The block height is a filler in the thin rows; there the test compares the line width, and
    // in the other rows the height.
    QTest::newRow("space 10, written 40: a 2-pixel line")
        << 50.0f << 10.0f << nib << BlockStyle::Thin << 0.0 << 2;
    QTest::newRow("space 10, written 20: a 1-pixel line")
        << 30.0f << 10.0f << nib << BlockStyle::Thin << 0.0 << 1;
}

void LayoutTest::previewBlocks()
{
    QFETCH(float, lineSetNibs);
    QFETCH(float, spaceNibs);
    QFETCH(float, nibWidth);
    QFETCH(BlockStyle, style);
    QFETCH(double, blockHeight);
    QFETCH(int, drawWidth);
    SettingsModel model = letterPage(lineSetNibs, spaceNibs, nibWidth);
    model.LineSetsToPrint = 3;
    const PreviewLayout layout = previewLayout(model, Orientation::Portrait, 203.2);
    QCOMPARE(layout.style, style);
    if (style == BlockStyle::Thin)
        QCOMPARE(layout.thinDrawWidth, drawWidth);
    else
        QVERIFY(std::fabs(layout.blockHeight - blockHeight) < 1e-3);
    // The paper at scale plus 50 twips: 11 * 203.2 + 50, and 8.5 * 203.2 + 50 for the width.
    QVERIFY(qFuzzyCompare(layout.pictureHeight, 2285.2));
    QVERIFY(qFuzzyCompare(layout.pictureWidth, 1777.2));
    // Half an inch at scale, so the blocks start at the margin and the dead space is not added;
    // with it the value would be 152.4.
    QVERIFY(qFuzzyCompare(layout.top, 101.6));
    QVERIFY(qFuzzyCompare(layout.left, 101.6));
    QCOMPARE(layout.blocks, 3);

    const PreviewLayout landscape = previewLayout(model, Orientation::Landscape, 203.2);
    QVERIFY(qFuzzyCompare(landscape.pictureHeight, 1777.2));
    QVERIFY(qFuzzyCompare(landscape.pictureWidth, 2285.2));

    // A line length of zero leaves nothing to draw, and neither does the negative count tried
    // after it. Both must give 0 blocks, so the drawing never gets a negative number.
    model.LineLength = 0;
    QCOMPARE(previewLayout(model, Orientation::Portrait, 203.2).blocks, 0);
    model.LineLength = 7.5f;
    model.LineSetsToPrint = -2;
    QCOMPARE(previewLayout(model, Orientation::Portrait, 203.2).blocks, 0);
}

void LayoutTest::previewDrawing()
{
    SettingsModel model = letterPage(18.5f, 3, 0.1f);
    model.LineSetsToPrint = 4;
    const PreviewLayout layout = previewLayout(model, Orientation::Portrait, 203.2);
    RecordingSurface page;
    drawPreviewPage(page, layout, Qt::red);
    const QList<SurfaceOp> boxes = page.opsOfKind(SurfaceOp::Kind::Box);
    QCOMPARE(boxes.size(), 4);
    // The second box starts one full pitch of 375.92 twips below the first, space included. The
    // small tolerance is for lengths that are stored as singles.
    QVERIFY(std::fabs(boxes.at(1).from.y() - (101.6 + 203.2 * 0.1 * 18.5)) < 1e-4);
    QVERIFY(std::fabs(boxes.at(1).to.x() - (101.6 + 203.2 * 7.5)) < 1e-4);
    QCOMPARE(boxes.at(0).colour, QColor(Qt::red));

    // A huge count draws no more than the sheet can show.
    model.LineSetsToPrint = 32767;
    RecordingSurface crowded;
    drawPreviewPage(crowded, previewLayout(model, Orientation::Portrait, 203.2), Qt::black);
    // With a pitch of about 376 twips, some six blocks reach the foot of a sheet 2285 high. The
    // limit leaves room for other drawing steps but fails if the count alone drives the loop.
    QVERIFY(crowded.ops().size() <= 12);

    RecordingSurface shadow;
    drawPreviewShadow(shadow, 1777, 2285);
    const QList<SurfaceOp> lines = shadow.opsOfKind(SurfaceOp::Kind::Line);
    QCOMPARE(lines.size(), 20);
    // The shadow begins on the bottom edge of the picture and runs one twip past its right side.
    // The last line ends 80 beyond the picture both ways, at 1777 + 80 and 2285 + 80, in a lighter
    // grey than the first.
    QCOMPARE(lines.first().from, QPointF(0, 2285));
    QCOMPARE(lines.first().to, QPointF(1778, 2285));
    QCOMPARE(lines.first().colour, QColor(153, 153, 153));
    QCOMPARE(lines.at(10).from, QPointF(1767, -10));
    QCOMPARE(lines.at(19).to, QPointF(1857, 2365));
    QCOMPARE(lines.at(19).colour, QColor(204, 204, 204));
}

// Runs without a GUI application, so no display is needed; the drawing tests record their steps
// instead of painting. The moc file is included after the class because the class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(LayoutTest)
#include "test_layout.moc"
