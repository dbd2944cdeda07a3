// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/geometry.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "model/settingsmodel.h"
#include "modelsupport.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace nibruler;

// Lets an icon travel through the test table, which stores its cells by meta-type. The macro has
// to stand outside the namespaces, since it specialises a template of Qt's.
Q_DECLARE_METATYPE(MessageIcon)

namespace {

// The boxes of the line-set and layout screens.
struct Boxes
{
    // Both sets of texts are indexed by their field enumerations and can also be walked as a whole
    // through values.
    LineSetTexts lineSet;
    LayoutTexts layout;
};

// Hands both screens' texts over in one call. The model is changed in place and keeps what it held
// before, which the tests for bad text depend on.
void read(SettingsModel &model, const Boxes &boxes)
{
    ReadSettings(model, boxes.lineSet, boxes.layout);
}

// The boxes as the line-set and layout screens start, in the given locale.
Boxes defaultBoxes()
{
    Boxes boxes;
    using L = LineSetField;
    // Fractions go through singleText so that they are written with the locale's separator: 1.5
    // under en_US, 1,5 under de_DE. The locale therefore has to be set before this function is
    // called. Whole numbers look the same either way and are plain literals.
    boxes.lineSet[L::SecondAscender] = singleText(1.5f);
    boxes.lineSet[L::FirstAscender] = "3";
    boxes.lineSet[L::XHeight] = singleText(6.5f);
    boxes.lineSet[L::FirstDescender] = "1";
    boxes.lineSet[L::SecondDescender] = singleText(2.5f);
    boxes.lineSet[L::ThirdDescender] = "1";
    boxes.lineSet[L::SlopeAngle] = "85";
    boxes.lineSet[L::ThirdAscender] = "0";
    boxes.lineSet[L::Space] = "3";
    using F = LayoutField;
    boxes.layout[F::NibWidth] = singleText(0.1f);
    boxes.layout[F::SlopeLineSpacing] = singleText(0.5f);
    boxes.layout[F::PageHeight] = "11";
    boxes.layout[F::PageWidth] = singleText(8.5f);
    boxes.layout[F::TopMargin] = singleText(0.5f);
    boxes.layout[F::LeftMargin] = singleText(0.5f);
    boxes.layout[F::LineSetsWanted] = "5";
    boxes.layout[F::LineLength] = singleText(7.5f);
    // The four dead spaces start alike, at a quarter.
    for (F deadSpace : {F::TopDeadSpacePortrait, F::LeftDeadSpacePortrait, F::LeftDeadSpaceLandscape,
                        F::TopDeadSpaceLandscape})
        boxes.layout[deadSpace] = singleText(0.25f);
    return boxes;
}

} // namespace

// The tests work on the model without a screen: the message catalogue, box texts read into
// SettingsModel, the geometry worked out from it, and numbers turned into text and back.
// QLocale::setDefault holds for the whole process and is not put back afterwards, so a test whose
// numbers pass through text has to set the locale it needs before it makes or reads that text.
class ModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogue_data();
    void catalogue();
    void numbersOutsideTheCatalogueShowNothing();

    void readSettingsDefaults_data();
    void readSettingsDefaults();
    void readSettingsReplacesDirectWrites();
    void readSettingsKeepsAcceptedValueForBadText_data();
    void readSettingsKeepsAcceptedValueForBadText();
    void readSettingsStaysFiniteOnArbitraryText();

    void geometryDefaults();
    void screenScale_data();
    void screenScale();
    void slopeFactor_data();
    void slopeFactor();
    void unusedZonesAddNothing();
    void decimalSeparatorDetection_data();
    void decimalSeparatorDetection();
    void numbersInLatinDigits_data();
    void numbersInLatinDigits();
    void shortestText_data();
    void shortestText();
    void textInTheUserSeparator_data();
    void textInTheUserSeparator();
};

void ModelTest::catalogue_data()
{
    // The lines column holds the text cut at its line breaks. The pieces are compared character by
    // character, trailing spaces included, so changing a message means changing its row too.
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageIcon>("icon");

    const QString input = "Input Error";
    const QString warning = "Warning";
    QTest::newRow("3") << 3
                       << QStringList{"Input must be a WHOLE NUMBER greater than 0.", "Resetting to previous"}
                       << input << MessageIcon::Warning;
    QTest::newRow("4 three lines") << 4
                                   << QStringList{"Input must be equal to or less than calculated value.",
                                                  "Alter settings to print more Line Sets on the page.",
                                                  "Resetting input box to automatically calculated value"}
                                   << input << MessageIcon::Warning;
    QTest::newRow("5") << 5
                       << QStringList{"Left Margin cannot be less than than Left Dead Space.",
                                      "Resetting input box "}
                       << input << MessageIcon::Warning;
    QTest::newRow("6 one part") << 6 << QStringList{"Resetting preview screen scale "} << "Information"
                                << MessageIcon::Information;
    QTest::newRow("9") << 9 << QStringList{"Page Height cannot be less than top margin.", "Resetting.  "}
                       << warning << MessageIcon::Error;
    QTest::newRow("10") << 10 << QStringList{"Page Width cannot be less than left margin.", "Resetting.  "}
                        << warning << MessageIcon::Error;
    QTest::newRow("11") << 11
                        << QStringList{"Top Margin cannot be less than than Top Dead Space.",
                                       "Resetting input box "}
                        << input << MessageIcon::Warning;
    // A break at the very end leaves an empty piece after it, hence the empty string that closes
    // the list.
    QTest::newRow("12 ends with a line break")
        << 12 << QStringList{"No file selected", ""} << warning << MessageIcon::Error;
    QTest::newRow("13 ends with a line break")
        << 13 << QStringList{"This is not a Nibruler file", ""} << warning << MessageIcon::Error;
    QTest::newRow("14") << 14 << QStringList{"Error loading Nibruler file ", "Please Check File Name"}
                        << warning << MessageIcon::Error;
}

void ModelTest::catalogue()
{
    QFETCH(int, number);
    QFETCH(QStringList, lines);
    QFETCH(QString, title);
    QFETCH(MessageIcon, icon);

    RecordingMessageSink sink;
    ShowMessage(sink, number);
    // Exactly one message has to arrive before the first is looked at.
    QCOMPARE(sink.messages().size(), 1);
    const Message &shown = sink.messages().first();
    QCOMPARE(shown.number, number);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.icon, icon);
    // A lone carriage return between lines, no line feed.
    QVERIFY(!shown.text.contains(QChar(10)));
    // split keeps empty pieces, so a break at the end of the text is not lost in the comparison.
    QCOMPARE(shown.text.split(QChar(13)), lines);
}

void ModelTest::numbersOutsideTheCatalogueShowNothing()
{
    RecordingMessageSink sink;
    // The gaps inside the catalogue, the first number past its end, a negative one and a far one
    // all go to the same sink, which must still be empty afterwards.
    for (int number : {0, 1, 2, 7, 8, 15, -3, 1000})
        ShowMessage(sink, number);
    QVERIFY(sink.messages().isEmpty());
}

void ModelTest::readSettingsDefaults_data()
{
    QTest::addColumn<QString>("locale");
    // One locale writes a decimal point and the other a comma, and the same numbers have to come
    // out of both.
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

void ModelTest::readSettingsDefaults()
{
    QFETCH(QString, locale);
    // Comes before defaultBoxes, which writes its fractions in the locale set here.
    QLocale::setDefault(QLocale(locale));
    SettingsModel model;
    read(model, defaultBoxes());

    QCOMPARE(model.Ascender2Nibs, 1.5f);
    QCOMPARE(model.XHeightNibs, 6.5f);
    QCOMPARE(model.Descender2Nibs, 2.5f);
    QCOMPARE(model.NibWidth, 0.1f);
    QCOMPARE(model.PageWidth, 8.5f);
    QCOMPARE(model.SlopeAngle, 85.0f);
    QCOMPARE(model.LineSetsWanted, 5.0f);
    QCOMPARE(model.TopDeadSpaceLandscape, 0.25f);
    QCOMPARE(model.LineSetNibs, 18.5f); // 1.5 + 3 + 6.5 + 1 + 2.5 + 1 + 0 + 3
}

void ModelTest::readSettingsReplacesDirectWrites()
{
    QLocale::setDefault(QLocale("en_US"));
    SettingsModel model;
    Boxes boxes = defaultBoxes();
    read(model, boxes);
    model.Ascender2Nibs = 0;       // as a drawing zeroes a zone not in use
    model.NibWidth = 0.1f / 25.4f; // as printing converts millimetres
    // A box changed by the user between the two readings, to show that the second one takes in new
    // text as well as undoing the direct writes.
    boxes.lineSet[LineSetField::XHeight] = "4";
    read(model, boxes);
    QCOMPARE(model.Ascender2Nibs, 1.5f);
    QCOMPARE(model.NibWidth, 0.1f);
    QCOMPARE(model.XHeightNibs, 4.0f);
    // The pitch is added up afresh from the boxes: 18.5 less the old x-height of 6.5 plus the new
    // 4 gives 16. The zeroed second ascender counts again with its 1.5.
    QCOMPARE(model.LineSetNibs, 16.0f);
}

void ModelTest::readSettingsKeepsAcceptedValueForBadText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("lone separator") << ".";
    QTest::newRow("letters") << "abc";
    // Sixty nines are about 1e60, far beyond the largest single, which is about 3.4e38.
    QTest::newRow("overflow") << QString(60, u'9');
    // This one does fit in a single, so it is the size limit that turns it down and not an
    // overflow.
    QTest::newRow("beyond the checks' limit") << "1e20";
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
}

void ModelTest::readSettingsKeepsAcceptedValueForBadText()
{
    QFETCH(QString, text);
    QLocale::setDefault(QLocale("en_US"));
    SettingsModel model;
    Boxes boxes = defaultBoxes();
    // A first reading of good text gives the model copies to fall back on.
    read(model, boxes);
    // 14 differs from the 11 just read from the box, so the result shows which of the two the
    // model falls back on.
    model.PrevPageHeight = 14;

    boxes.layout[LayoutField::PageHeight] = text; // has a last accepted value
    boxes.lineSet[LineSetField::Space] = text;    // has none: the previous copy stays
    read(model, boxes);
    // The last accepted value wins over the earlier copy: 14 and not 11.
    QCOMPARE(model.PageHeight, 14.0f);
    QCOMPARE(model.SpaceNibs, 3.0f);
    // The space is still 3, so the pitch is unchanged, and the bad text has not leaked into the
    // sum.
    QCOMPARE(model.LineSetNibs, 18.5f);
}

void ModelTest::readSettingsStaysFiniteOnArbitraryText()
{
    QLocale::setDefault(QLocale("de_DE"));
    // Extra nines make large numbers likely, the letters can spell exponents, inf and nan, and
    // there is an Arabic-Indic digit and a line break. The string needs fromUtf8 because of that
    // digit.
    const QString alphabet = QString::fromUtf8("0123456789999.,,-+ eEinfa٣\n");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(42);
    // One model serves all the rounds. A value that went wrong in one round would stay behind as
    // the copy kept for the next bad text.
    SettingsModel model;
    for (int round = 0; round < 3000; ++round) {
        Boxes boxes;
        const auto fill = [&](QString &text) {
            // The upper bound is not included, so a text has 0 to 7 characters, and 0 to 59 in one
            // round out of twenty, long enough for numbers that overflow.
            const int length = random.bounded(0, round % 20 == 0 ? 60 : 8);
            for (int i = 0; i < length; ++i)
                text.append(alphabet.at(random.bounded(alphabet.size())));
        };
        for (QString &text : boxes.lineSet.values)
            fill(text);
        for (QString &text : boxes.layout.values)
            fill(text);
        read(model, boxes);
        for (float value : modelsupport::boxCopies(model))
            QVERIFY(std::isfinite(value));
    }
}

void ModelTest::geometryDefaults()
{
    QLocale::setDefault(QLocale("en_US"));
    SettingsModel model;
    read(model, defaultBoxes());
    const ZoneHeights zones = zoneHeights(model);
    QCOMPARE(upperHeight(zones), 11.0);
    QCOMPARE(lowerHeight(zones), 4.5);
    // The namespace is spelled out because the test slot has the same name and would hide the
    // function.
    const double scale = nibruler::screenScale(model.LineSetNibs);
    QCOMPARE(scale, 120.0);

    const auto positions = guideLinePositions(zones);
    const auto y = [&](GuideLine line) {
        return screenY(positions[std::size_t(line)], scale);
    };
    // The base line sits at 4000 and y grows downwards, at 120 to the nib. The top of the second
    // ascender is 11 nibs up, 4000 - 1320 = 2680, and the bottom of the space is 7.5 nibs down,
    // 4000 + 900 = 4900.
    QCOMPARE(y(GuideLine::TopOfAscender3), 2680.0); // third ascender not in use: on the second's line
    QCOMPARE(y(GuideLine::TopOfAscender2), 2680.0);
    QCOMPARE(y(GuideLine::TopOfAscender1), 2860.0);
    QCOMPARE(y(GuideLine::XHeight), 3220.0);
    QCOMPARE(y(GuideLine::Base), 4000.0);
    QCOMPARE(y(GuideLine::BottomOfDescender1), 4120.0);
    QCOMPARE(y(GuideLine::BottomOfDescender2), 4420.0);
    QCOMPARE(y(GuideLine::BottomOfDescender3), 4540.0);
    QCOMPARE(y(GuideLine::BottomOfSpace), 4900.0);
    // The written height is the pitch less the space.
    QCOMPARE(upperHeight(zones) + lowerHeight(zones), double(model.LineSetNibs - model.SpaceNibs));
}

void ModelTest::screenScale_data()
{
    QTest::addColumn<float>("nibs");
    QTest::addColumn<double>("scale");
    QTest::newRow("18.5") << 18.5f << 120.0;
    // The larger scale still holds at 28 itself, and the smaller one takes over above it.
    QTest::newRow("exactly 28") << 28.0f << 120.0;
    QTest::newRow("28.5") << 28.5f << 90.0;
    // nextafter gives the very next single above 28, so the change of scale is pinned to that
    // value and not to somewhere between 28 and 28.5.
    QTest::newRow("just above 28") << std::nextafter(28.0f, 29.0f) << 90.0;
    QTest::newRow("0") << 0.0f << 120.0;
}

void ModelTest::screenScale()
{
    QFETCH(float, nibs);
    QFETCH(double, scale);
    QCOMPARE(nibruler::screenScale(nibs), scale);
}

void ModelTest::slopeFactor_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("pi");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // The factor is the tangent of the angle away from the vertical. 90 degrees gives 0, 85 gives
    // tan 5 = 0.0874887, 45 gives 1, and 100, leaning the other way, gives -0.176327. The
    // tolerance goes with the size of the result and the digits given.
    QTest::newRow("90 vertical") << 90.0 << kScreenPi << 0.0 << 1e-12;
    QTest::newRow("85 screen") << 85.0 << kScreenPi << 0.0874887 << 1e-6;
    QTest::newRow("85 print") << 85.0 << kPrintPi << 0.0874887 << 1e-6;
    QTest::newRow("45") << 45.0 << kScreenPi << 1.0 << 1e-5;
    QTest::newRow("100 leans back") << 100.0 << kScreenPi << -0.176327 << 1e-5;
    // With the screen's pi, 0 degrees stays finite: about 7.5e5.
    QTest::newRow("0 screen") << 0.0 << kScreenPi << 753695.99 << 1.0;
}

void ModelTest::slopeFactor()
{
    QFETCH(double, angle);
    QFETCH(double, pi);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    // Qualified for the same reason as screenScale: the slot's own name would be found first.
    const double factor = nibruler::slopeFactor(angle, pi);
    QVERIFY(std::isfinite(factor));
    QVERIFY2(std::fabs(factor - expected) <= tolerance, qPrintable(QString::number(factor, 'g', 12)));
    // The printout's pi is not the screen's: the two factors differ measurably at steep angles.
    if (angle == 0.0)
        QVERIFY(std::fabs(nibruler::slopeFactor(0, kPrintPi) - factor) > 1000);
}

void ModelTest::unusedZonesAddNothing()
{
    // The heights run from the top down: three ascenders from the third to the first, the
    // x-height, three descenders from the first to the third, then the space. The zones out of use
    // are zero, and the rest add up to 3 + 6.5 + 1 + 3 = 13.5.
    ZoneHeights zones{0, 0, 3, 6.5, 1, 0, 0, 3};
    QCOMPARE(lineSetNibs(zones), 13.5f);
    const auto positions = guideLinePositions(zones);
    // With no height between them, the outer guide lines fall on the line of the innermost zone
    // and do not drop out.
    QCOMPARE(positions[std::size_t(GuideLine::TopOfAscender3)],
             positions[std::size_t(GuideLine::TopOfAscender1)]);
    QCOMPARE(positions[std::size_t(GuideLine::BottomOfDescender3)],
             positions[std::size_t(GuideLine::BottomOfDescender1)]);
    // Positions below the base line are positive: one nib of descender and three of space put this
    // line at 4.
    QCOMPARE(positions[std::size_t(GuideLine::BottomOfSpace)], 4.0);
    // The first number of the pair governs the ascenders and the second the descenders. A 3 brings
    // the second zone into use along with the third, as the next line shows for the descenders.
    QVERIFY(ascender2InUse({2, 1}) && !ascender3InUse({2, 1}) && !descender2InUse({2, 1}));
    QVERIFY(descender3InUse({1, 3}) && descender2InUse({1, 3}));
}

void ModelTest::decimalSeparatorDetection_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // Locales with a separator of their own write numbers in 0 to 9 with ".".
    for (const auto &[locale, separator] : modelsupport::kSeparatorLocales)
        QTest::newRow(locale) << QString(locale) << QString(separator);
}

void ModelTest::decimalSeparatorDetection()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(QLocale(locale));
    // The two arguments are the same number, two and a half, written once with each separator.
    QCOMPARE(detectDecimalSeparator("2.5", "2,5"), separator);
}

// Whatever digits the locale has, numbers are shown, read and written in 0 to 9.
void ModelTest::numbersInLatinDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("quarter"); // 0.25
    // The list mixes locales with a point, with a comma and with digits or separators of their
    // own.
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR", "mr_IN", "bn_BD"}) {
        const QLocale locale(QString::fromLatin1(name));
        // A comma is expected just where the locale itself has one. A locale with some other
        // separator of its own gets the point.
        QTest::newRow(name) << locale.name() << (locale.decimalPoint() == "," ? "0,25" : "0.25");
    }
}

void ModelTest::numbersInLatinDigits()
{
    QFETCH(QString, locale);
    QFETCH(QString, quarter);
    QLocale::setDefault(QLocale(locale));
    // The separator is the second character of the expected text, a comma in 0,25.
    const QString separator = quarter.mid(1, 1);
    QCOMPARE(userDecimalSeparator(), separator);
    QCOMPARE(singleText(0.25f), quarter);
    // No separator goes between the thousands: 1234.5 keeps its four leading digits together.
    QCOMPARE(doubleText(1234.5), "1234" + separator + "5");
    // The smallest number a qint16 can hold, with a plain hyphen for the minus sign in every
    // locale listed.
    QCOMPARE(wholeText(-32768), "-32768");
    QCOMPARE(toSingle(quarter), 0.25f);
    // Spaces around a number are ignored.
    QCOMPARE(toDouble(" " + quarter + " "), 0.25);
    QCOMPARE(toShort("85"), qint16(85));
    // The locale's own digits and the other separator are no number here.
    QCOMPARE(toSingle(QLocale(locale).toString(2.5)).has_value(), QLocale(locale).zeroDigit() == "0");
    QVERIFY(!toSingle(QString(quarter).replace(separator, separator == "." ? "," : ".")));
    // Grouped thousands are refused as well: 1,234.5 where the point is the separator and 1.234,5
    // where the comma is.
    QVERIFY(!toDouble("1" + QString(separator == "." ? "," : ".") + "234" + separator + "5"));
}

// The decimal a single stands for: the shortest text that reads back as the same single, never with an
// exponent.
void ModelTest::shortestText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.7") << 0.7f << "0.7";
    QTest::newRow("0.125") << 0.125f << "0.125";
    QTest::newRow("11") << 11.0f << "11";
    QTest::newRow("8.5") << 8.5f << "8.5";
    QTest::newRow("Koh-i-noor 0") << 0.01377953f << "0.01377953";
    QTest::newRow("smallest the checks allow") << 0.0001f << "0.0001";
    // A general number format would shorten this one to 1e+05, so the row shows that the digits
    // are written out.
    QTest::newRow("largest the checks allow") << 100000.0f << "100000";
    // The product is worked out in double and then narrowed to a single. The text must still be
    // 6.35 and not show the digits of the rounding.
    QTest::newRow("6.35 mm") << float(0.25 * 25.4) << "6.35";
}

void ModelTest::shortestText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    for (const char *locale : {"en_US", "de_DE", "ar_EG"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // The table is written with points, so the expected text gets the locale's separator here:
        // 0.7 becomes 0,7 under de_DE.
        const QString expected = QString(text).replace(".", userDecimalSeparator());
        QCOMPARE(nibruler::shortestText(value), expected);
        // The text also has to read back as the number it came from, which shows that no needed
        // digit was dropped.
        QCOMPARE(toSingle(expected), value);
    }
}

void ModelTest::textInTheUserSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The separator is exchanged when the text is digits with a single separator, and a digit
    // before it is not required: ,5 becomes .5 under ar_EG. Text with two separators, a lone
    // separator, letters or a sign comes back as it was, since what it means would be a guess.
    QTest::newRow("comma under a point") << "en_US"
                                         << "4,5"
                                         << "4.5";
    QTest::newRow("point under a comma") << "de_DE"
                                         << "0.25"
                                         << "0,25";
    QTest::newRow("point under ar_EG") << "ar_EG"
                                       << "4.5"
                                       << "4.5";
    QTest::newRow("comma under ar_EG") << "ar_EG"
                                       << ",5"
                                       << ".5";
    QTest::newRow("whole number") << "de_DE"
                                  << "85"
                                  << "85";
    QTest::newRow("two separators stay") << "en_US"
                                         << "1,2,3"
                                         << "1,2,3";
    // Exchanging the comma here would give 1.234.5, which is no number at all.
    QTest::newRow("both separators stay") << "en_US"
                                          << "1,234.5"
                                          << "1,234.5";
    QTest::newRow("a lone separator stays") << "en_US"
                                            << ","
                                            << ",";
    QTest::newRow("not a number stays") << "en_US"
                                        << "C1,5"
                                        << "C1,5";
    QTest::newRow("negative stays") << "en_US"
                                    << "-4,5"
                                    << "-4,5";
}

void ModelTest::textInTheUserSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // QTEST compares with the result column of the current row, so that column needs no QFETCH.
    QTEST(withUserSeparator(text), "result");
}

// Creates a QCoreApplication, so the tests run without a display. A test that needs a widget or a
// font cannot go in this class.
QTEST_GUILESS_MAIN(ModelTest)
#include "test_model.moc"
