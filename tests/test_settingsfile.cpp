// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/designformat.h"
#include "storage/safefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace nibruler;

// Checks how a design becomes the bytes of a design file and how such bytes are read back or
// refused. Nearly all of it runs in memory: a helper builds a design, the encoder turns it into
// bytes, a test row may change one line or one piece of them, and the decoder's values, problem
// and detail text are compared. Only the fixtures and the atomic write touch the disk. The default
// locale is shared by all tests and decides the decimal separator, so it is set before each row
// runs. The declarations here let a problem or a set of styles be a column of a data table.
Q_DECLARE_METATYPE(DesignFileProblem)
Q_DECLARE_METATYPE(DesignFileVersion)
Q_DECLARE_METATYPE(LineStyles)

namespace {

// The bytes come back untouched, since the file is opened without text translation and its line
// ends matter to the tests. A fixture that cannot be opened ends the whole run: an empty array
// would otherwise reach the decoder and look like a refused empty file.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(NIBRULER_TEST_DATA "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// The design that other helpers and rows start from. Several rows find their target by its written
// text, for example " 0.555 " for the top margin or " 2 " followed by " 255 " for the third check
// and the line colour, so a changed value here must be changed in those searches too, and each
// must stay unmistakable. It has no styles and its texts fit in Windows-1252, so it encodes as
// version 110 in that encoding.
DesignFileData sample()
{
    DesignFileData data;
    // Third to first ascender, x-height, first to third descender, space, slope, the three line widths.
    data.lineSetTexts = {"0", "1.5", "3", "6.5", "1", "2.5", "1", "3", "85", "3", "1", "1"};
    data.lineSetOptions = {false, true, false, false, true, false};
    data.backgroundColour = 16776960;
    data.textColour = -2147483633;
    data.copies = "2";
    data.slopeLineSpacing = 0.5f;
    data.pageHeight = 11;
    data.pageWidth = 8.5f;
    data.nibWidth = 0.0625f;
    data.topMargin = 0.555f;
    data.leftMargin = 0.75f;
    data.lineSetsWanted = "3";
    data.lineLength = 7.5f;
    data.topDeadSpacePortrait = 0.25f;
    data.leftDeadSpacePortrait = 0.257f;
    data.layoutOptions = {true, false, true, false, false, true};
    data.checks = {1, 0, 2};
    data.lineColour = 255;
    // The en dash, the half and the euro sign each take one byte above 0x7F in Windows-1252, so
    // the caption also shows which encoding was chosen.
    data.caption = QString::fromUtf8("Nibruler. Hand = Foundational – ½ €");
    data.brand = "Speedball";
    data.size = "C1/4";
    data.leftDeadSpaceLandscape = "0.3";
    data.topDeadSpaceLandscape = "0.25";
    return data;
}

// Styles that use every line of version 120: each kind its own dash and colour.
LineStyles everyStyle()
{
    // Each field differs from its default, so a line that is dropped or swapped shows. The colours
    // are written in decimal: 0xFFFFFF as 16777215, 0x00A0B0 as 41136, the tint 0xE0F0FF as
    // 14741759, and no colour as -1.
    LineStyles styles;
    styles.midline = true;
    styles.dash = {LineDash::Solid, LineDash::Dashed, LineDash::Dotted, LineDash::Dashed, LineDash::Dotted};
    styles.colour = {0, 255, kNoStyleColour, 0xFFFFFF, 0x00A0B0};
    styles.penAngleGuides = true;
    styles.penAngleDegrees = 30.5;
    styles.penAngleSpacingNibs = 0.5;
    styles.scaleBar = true;
    styles.xHeightTint = 0xE0F0FF;
    return styles;
}

// Without an argument this gives a version 120 design of 63 lines, which is what a test needs
// before it can replace or cut off one of the lines from 48 on.
DesignFileData styled(const LineStyles &styles = everyStyle())
{
    DesignFileData data = sample();
    data.lineStyles = styles;
    return data;
}

// The texts that may hold any script, as the file's lines 43 to 45 and the design's values.
constexpr std::array<int, 3> kTextLines{43, 44, 45};

DesignFileData withTexts(const QString &caption, const QString &brand, const QString &size)
{
    DesignFileData data = sample();
    data.caption = caption;
    data.brand = brand;
    data.size = size;
    return data;
}

// The file's lines without their line ends, which must be CR LF after every line.
QList<QByteArray> crLfLines(const QByteArray &file)
{
    // A file that ends in a line feed splits into one piece more than it has lines: "a\r\nb\r\n"
    // gives "a\r", "b\r" and an empty piece. That empty last piece is the proof that the last line
    // is ended, and is then dropped.
    QList<QByteArray> lines = file.split('\n');
    if (!lines.constLast().isEmpty())
        qFatal("no line end after the last line");
    lines.removeLast();
    for (QByteArray &line : lines) {
        // A line ended by a line feed alone has no carriage return to chop, and chopping it anyway
        // would eat its last character. This stops the whole run, not just the current row.
        if (!line.endsWith('\r'))
            qFatal("a line not ended by CR LF");
        line.chop(1);
    }
    return lines;
}

// Every line but the texts' as the plain design writes it: the same lines, header and numbers.
void verifyOtherLinesAsUsual(const QList<QByteArray> &lines)
{
    // The plain design is encoded afresh under the locale in force, so its numbers carry the same
    // decimal separator as those of the file under test.
    QList<QByteArray> usual = crLfLines(encodeDesignFile(withTexts("a", "b", "c")));
    // When the counts differ, the helper returns here, before the loop could read past the end of
    // the shorter list. Only the helper returns: the calling test is marked as failed but goes on
    // with its next statement.
    QCOMPARE(lines.size(), usual.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (std::find(kTextLines.cbegin(), kTextLines.cend(), i + 1) == kTextLines.cend())
            QCOMPARE(lines.at(i), usual.at(i));
    }
}

// The file with one line (counted from 1) replaced.
QByteArray withLine(const QByteArray &file, int line, const QByteArray &value)
{
    QList<QByteArray> lines = file.split('\n');
    lines[line - 1] = value + '\r';
    return lines.join('\n');
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls the slot ending in _data
// before the test of the same name, to fill its table. Each row then runs the test once.
class SettingsFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs before each row, but not before a _data slot. A locale set inside a test is
    // therefore undone for the next row, yet is still in force while the next table is being
    // filled.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void writesTheNewestVersion();
    void roundTrip_data();
    void roundTrip();
    void lengthsComeBackExactly_data();
    void lengthsComeBackExactly();
    void readsOlderVersions();
    void refused_data();
    void refused();
    void valuesOutOfRange_data();
    void valuesOutOfRange();
    void unitSwitchedLengthsOpen_data();
    void unitSwitchedLengthsOpen();
    void numbersOpenInTheBoxesForm_data();
    void numbersOpenInTheBoxesForm();
    void lineEnds_data();
    void lineEnds();
    void refusalSaysWhatIsWrong_data();
    void refusalSaysWhatIsWrong();
    void writeIsAtomic();
    void styledDesigns_data();
    void styledDesigns();
    void styleLinesChecked_data();
    void styleLinesChecked();
    void windows1252Designs_data();
    void windows1252Designs();
    void savedAgainByteForByte_data();
    void savedAgainByteForByte();
    void utf8Designs_data();
    void utf8Designs();
    void encodingRead_data();
    void encodingRead();
    void windows1252();
};

void SettingsFileTest::writesTheNewestVersion()
{
    const QByteArray bytes = encodeDesignFile(sample());
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 48); // 47 lines, each ended by CR LF
    QVERIFY(lines.constLast().isEmpty());
    for (qsizetype i = 0; i < 47; ++i)
        QVERIFY2(lines.at(i).endsWith('\r'), qPrintable(QString::number(i + 1)));
    QCOMPARE(lines.at(0), "nibruler110\r");
    QCOMPARE(lines.at(1), "1.5\r");
    QCOMPARE(lines.at(13), "False\r");
    QCOMPARE(lines.at(14), "True\r");
    // A number has a blank or a minus sign before it and a blank after it, so the positive colour
    // begins with a blank and the negative one below with its sign. Fields kept as text, such as
    // the copies, are written bare.
    QCOMPARE(lines.at(19), " 16776960 \r");
    QCOMPARE(lines.at(20), "-2147483633 \r");
    QCOMPARE(lines.at(21), "2\r");
    QCOMPARE(lines.at(25), " 0.0625 \r"); // the accepted value at full precision, not the box's rounding
    QCOMPARE(lines.at(26), " 0.555 \r");
    QCOMPARE(lines.at(28), "3\r");
    QCOMPARE(lines.at(31), " 0.257 \r");
    QCOMPARE(lines.at(40), " 2 \r");
    QCOMPARE(lines.at(41), " 255 \r");
    QCOMPARE(lines.at(42), "Nibruler. Hand = Foundational \x96 \xBD \x80\r");
    QCOMPARE(lines.at(46), "0.25\r");

    // The encoder asks for the default locale each time it runs, so the same design now gets a
    // decimal comma. The next row's init puts en_US back.
    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(encodeDesignFile(sample()).split('\n').at(26), " 0,555 \r");
}

void SettingsFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

// Writes and reads under one locale. The line-set texts hold decimal points even in the de_DE row
// and must come back as the same strings: they are carried as text, not turned into numbers and
// written anew.
void SettingsFileTest::roundTrip()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const DesignFileData written = sample();
    const DesignFileRead read = decodeDesignFile(encodeDesignFile(written));
    QCOMPARE(read.problem, DesignFileProblem::None);
    const DesignFileData &data = read.data;
    QCOMPARE(data.version, DesignFileVersion::V110);
    QCOMPARE(data.lineSetTexts, written.lineSetTexts);
    QCOMPARE(data.lineSetOptions, written.lineSetOptions);
    QCOMPARE(data.textColour, written.textColour);
    QCOMPARE(data.topMargin, written.topMargin);
    QCOMPARE(data.leftDeadSpacePortrait, written.leftDeadSpacePortrait);
    QCOMPARE(data.layoutOptions, written.layoutOptions);
    QCOMPARE(data.checks, written.checks);
    QCOMPARE(data.caption, written.caption);
    QCOMPARE(data.size, written.size);
    QCOMPARE(data.leftDeadSpaceLandscape, written.leftDeadSpaceLandscape);
}

// Lengths converted between units need more than seven digits to read back as the same single.
void SettingsFileTest::lengthsComeBackExactly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("length");
    QTest::newRow("0.3 mm in inches") << "en_US" << float(0.3 / 25.4);
    QTest::newRow("11 mm in inches") << "de_DE" << float(11 / 25.4);
    // The locales ar_EG and fa_IR have digits and a decimal separator of their own, so these two
    // rows check that numbers written while such a locale is the default can be read under it
    // again.
    QTest::newRow("ar_EG") << "ar_EG" << float(11 / 25.4);
    QTest::newRow("Koh-i-noor 0") << "fa_IR" << 0.01377953f;
}

void SettingsFileTest::lengthsComeBackExactly()
{
    QFETCH(QString, locale);
    QFETCH(float, length);
    QLocale::setDefault(QLocale(locale));
    DesignFileData written = sample();
    written.pageHeight = written.nibWidth = written.topDeadSpacePortrait = length;
    const DesignFileRead read = decodeDesignFile(encodeDesignFile(written));
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.pageHeight, length);
    QCOMPARE(read.data.nibWidth, length);
    QCOMPARE(read.data.topDeadSpacePortrait, length);
}

// Files as the original program wrote them: numbers in line-print form (" .5 "), CR LF or LF alone, a
// system colour, text in Windows-1252.
void SettingsFileTest::readsOlderVersions()
{
    DesignFileRead read = decodeDesignFile(fixture("foundational-100.nbr"));
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.version, DesignFileVersion::V100);
    QCOMPARE(read.data.lineSetTexts[LineSetField::XHeight], "4.5");
    QCOMPARE(read.data.slopeLineSpacing, 0.5f);
    QCOMPARE(read.data.nibWidth, 0.125f);
    QCOMPARE(read.data.backgroundColour, 16776960);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    QCOMPARE(read.data.checks, (FieldArray<PrintCheck, int>{{1, 0, 1}}));
    QVERIFY(read.data.caption.isEmpty());

    QLocale::setDefault(QLocale("de_DE")); // a file from a machine with the other separator still reads
    read = decodeDesignFile(fixture("uncials-104.nbr"));
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.version, DesignFileVersion::V104);
    QCOMPARE(read.data.backgroundColour, qint32(-2147483633));
    QCOMPARE(read.data.slopeLineSpacing, 12.7f);
    QCOMPARE(read.data.caption, QString::fromUtf8("Uncials ½ size – 2 mm"));
    QCOMPARE(read.data.lineColour, 8421504);
    QVERIFY(read.data.brand.isEmpty());
}

void SettingsFileTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DesignFileProblem>("problem");
    // The table is filled before init runs, and the test before this one leaves de_DE behind.
    // Without this line the sample would be written with " 0,555 ", the search for " 0.555 " would
    // find nothing, and that row would hold a perfectly good file.
    QLocale::setDefault(QLocale("en_US"));
    const QByteArray good = encodeDesignFile(sample());
    // Keeps the first lines of the good file, each still ended by CR LF. The line feed added at
    // the end replaces the one that join leaves out after the last piece, so the cut falls exactly
    // between two lines.
    const auto lines = [&good](int count) {
        QList<QByteArray> all = good.split('\n');
        return all.mid(0, count).join('\n') + '\n';
    };
    // The header must match exactly. Capitals, another number or one blank behind it make the file
    // something other than a design, which is a different problem from a design whose later lines
    // cannot be read.
    QTest::newRow("header in capitals")
        << QByteArray(good).replace("nibruler110", "NIBRULER110") << DesignFileProblem::NotNibruler;
    QTest::newRow("another number") << QByteArray(good).replace("nibruler110", "nibruler111")
                                    << DesignFileProblem::NotNibruler;
    QTest::newRow("blank after header")
        << QByteArray(good).replace("nibruler110", "nibruler110 ") << DesignFileProblem::NotNibruler;
    QTest::newRow("empty file") << QByteArray() << DesignFileProblem::NotNibruler;
    QTest::newRow("cut after line 45") << lines(45) << DesignFileProblem::Unreadable;
    QTest::newRow("version 104 cut after 42")
        << QByteArray(lines(42)).replace("nibruler110", "nibruler104") << DesignFileProblem::Unreadable;
    QTest::newRow("letters for a length")
        << QByteArray(good).replace(" 0.555 ", " wide ") << DesignFileProblem::Unreadable;
    QTest::newRow("no flag") << QByteArray(good).replace("False\r\nTrue\r\nFalse", "False\r\nYes\r\nFalse")
                             << DesignFileProblem::Unreadable;
    // The value 99999999 is 0x5F5E0FF, more than the 0xFFFFFF that three colour bytes can hold,
    // and it is not one of the negative system colours either.
    QTest::newRow("no colour") << QByteArray(good).replace(" 16776960 ", " 99999999 ")
                               << DesignFileProblem::Unreadable;
    QTest::newRow("check state 3") << QByteArray(good).replace(" 2 \r\n 255 ", " 3 \r\n 255 ")
                                   << DesignFileProblem::Unreadable;
    const QByteArray styledFile = encodeDesignFile(styled());
    QTest::newRow("version 120 cut after 62")
        << styledFile.left(styledFile.lastIndexOf(" 14741759 ")) << DesignFileProblem::Unreadable;
    // Only the header is changed, so the file still has 47 lines: the header decides how many
    // lines are required. The row after it shows the opposite case, 41 lines being enough under
    // the oldest header.
    QTest::newRow("version 120 needs all 63 lines")
        << QByteArray(good).replace("nibruler110", "nibruler120") << DesignFileProblem::Unreadable;
    QTest::newRow("version 100 needs only 41 lines")
        << QByteArray(lines(41)).replace("nibruler110", "nibruler") << DesignFileProblem::None;
}

void SettingsFileTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DesignFileProblem, problem);
    const DesignFileRead read = decodeDesignFile(bytes);
    QCOMPARE(read.problem, problem);
    // The detail is empty exactly when there is no problem, so a caller may rely on having
    // something to show for any refusal.
    QCOMPARE(read.detail.isEmpty(), problem == DesignFileProblem::None);
}

// A length or count is taken only when the check of its box would take it typed; what the program
// itself writes still opens.
void SettingsFileTest::valuesOutOfRange_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("reason"); // the start of what the command line says
    QTest::newRow("page height 3e38")
        << 24 << QByteArray(" 3E+38 ") << false << "line 24 is refused: This number is too large";
    // Singles near 100000 lie 1/128 apart, so 100000.01 is still above the limit after it is
    // rounded to a single. The row below shows that the limit itself is allowed.
    QTest::newRow("page height just too large")
        << 24 << QByteArray(" 100000.01 ") << false << "line 24 is refused: This number is too large";
    QTest::newRow("page height at the limit") << 24 << QByteArray(" 100000 ") << true << QString();
    QTest::newRow("page width zero") << 25 << QByteArray(" 0 ") << false
                                     << "line 25 is refused: This cannot be Zero";
    QTest::newRow("negative nib width")
        << 26 << QByteArray("-.125 ") << false << "line 26 is refused: This is not a positive number";
    QTest::newRow("nib width at the smallest") << 26 << QByteArray(" .0001 ") << true << QString();
    // The smallest length typed is 0.0001, and 0.0001 mm is about 0.0000039 in. The value 0.000003
    // is below even that, so no switch of units can have produced it.
    QTest::newRow("nib width below the smallest in either unit")
        << 26 << QByteArray(" 3E-06 ") << false << "line 26 is refused: This number is too small";
    QTest::newRow("top margin zero") << 27 << QByteArray(" 0 ") << true << QString();
    QTest::newRow("negative top margin")
        << 27 << QByteArray("-0.5 ") << false << "line 27 is refused: This is not a positive number";
    QTest::newRow("slope spacing tiny")
        << 23 << QByteArray(" 1E-30 ") << false << "line 23 is refused: This number is too small";
    QTest::newRow("line length 1e6") << 30 << QByteArray(" 1000000 ") << false
                                     << "line 30 is refused: This number is too large";
    QTest::newRow("negative dead space")
        << 32 << QByteArray("-0.25 ") << false << "line 32 is refused: This is not a positive number";
    QTest::newRow("negative x-height")
        << 4 << QByteArray("-6.5") << false << "line 4 is refused: This is not a positive number";
    // The x-height is a text field and is checked as typed text, where an exponent is not
    // recognised. The page height above is a number in the file, so the same 3e38 is understood
    // there and refused for its size.
    QTest::newRow("x-height 3e38") << 4 << QByteArray("3e38") << false
                                   << "line 4 is refused: This is not recognised as a number";
    // Opens although the locale is en_US: a decimal comma is accepted whatever the current
    // separator is.
    QTest::newRow("x-height with a comma") << 4 << QByteArray("6,5") << true << QString();
    QTest::newRow("angle too large") << 8 << QByteArray("185000") << false
                                     << "line 8 is refused: This number is too large";
    QTest::newRow("base line 2.5 thick")
        << 9 << QByteArray("2.5") << false << "line 9 is refused: This is not an integer number";
    QTest::newRow("base line 0 thick")
        << 9 << QByteArray("0") << false << "line 9 is refused: This cannot be Zero";
    QTest::newRow("no copies") << 22 << QByteArray("0") << false << "line 22 is refused: This cannot be Zero";
    QTest::newRow("40000 copies") << 22 << QByteArray("40000") << false
                                  << "line 22 is refused: This number is too large";
    QTest::newRow("landscape dead space negative")
        << 46 << QByteArray("-0.3") << false << "line 46 is refused: This is not a positive number";
    QTest::newRow("landscape dead space huge")
        << 47 << QByteArray("1e300") << false << "line 47 is refused: This is not recognised as a number";
    // "Yes" and message 4 write the fitting count, which is 0 or negative when nothing fits.
    QTest::newRow("wanted count 0") << 29 << QByteArray("0") << true << QString();
    // The count of line sets may be zero or negative, unlike the copies, but not without bound:
    // -12 opens and -40000 is refused further down.
    QTest::newRow("wanted count negative") << 29 << QByteArray("-12") << true << QString();
    QTest::newRow("wanted count 2.5") << 29 << QByteArray("2.5") << true << QString();
    QTest::newRow("wanted count too large")
        << 29 << QByteArray("3E+38") << false << "line 29 is refused: This is not recognised as a number";
    QTest::newRow("wanted count far negative")
        << 29 << QByteArray("-40000") << false << "line 29 is refused: This is not a positive number";
    QTest::newRow("system colour") << 42 << QByteArray("-2147483640 ") << true << QString();
    // The values 2e19 and -2e19 fit no 64-bit integer, and in C++ converting a floating number
    // that does not fit is undefined. A reader that converted before checking the range could end
    // up with any state, even a valid one.
    QTest::newRow("check state 2e19")
        << 39 << QByteArray(" 2E+19 ") << false << "line 39 is not a check-box state";
    QTest::newRow("check state -2e19")
        << 40 << QByteArray("-2E+19 ") << false << "line 40 is not a check-box state";
}

void SettingsFileTest::valuesOutOfRange()
{
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    QFETCH(bool, opens);
    QFETCH(QString, reason);
    const DesignFileRead read = decodeDesignFile(withLine(encodeDesignFile(sample()), line, value));
    // Compared before the problem, so that a failing row prints what the decoder said. For rows
    // that open the reason is empty, and any text starts with an empty one, so there the next
    // comparison decides.
    QVERIFY2(read.detail.startsWith(reason), qPrintable(read.detail));
    QCOMPARE(read.problem, opens ? DesignFileProblem::None : DesignFileProblem::Unreadable);
}

// The checks' limits are the same in either unit, so a unit switch can take a length beyond them: such a
// file, which the program itself writes, opens; beyond what a switch can make it is refused.
void SettingsFileTest::unitSwitchedLengthsOpen_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("opens");
    // The limit of 100000 in is 100000 × 25.4 = 2540000 mm. The next row's 2540100 mm would be
    // about 100004 in, more than a box would have taken before the switch. In a file in inches the
    // limit stays at 100000.
    QTest::newRow("100000 in as millimetres") << true << 24 << QByteArray(" 2540000 ") << true;
    QTest::newRow("beyond that in millimetres") << true << 24 << QByteArray(" 2540100 ") << false;
    QTest::newRow("as much in inches") << false << 24 << QByteArray(" 2540000 ") << false;
    // The landscape dead spaces are kept as text, yet have the same widened limit as the lengths
    // stored as numbers.
    QTest::newRow("landscape dead space of 100000 in as mm") << true << 46 << QByteArray("2540000") << true;
    QTest::newRow("landscape dead space beyond it") << true << 47 << QByteArray("2540100") << false;
    // Going from millimetres to inches divides by 25.4, so the smallest length of 0.0001 becomes
    // about 0.00000394. The value 0.000004 is just above that and opens, while 0.000001 is below
    // it.
    QTest::newRow("0.0001 mm and a little as inches") << false << 27 << QByteArray(" .000004 ") << true;
    QTest::newRow("less than that in inches") << false << 27 << QByteArray(" .000001 ") << false;
    // A switch to millimetres only makes a length larger, so the lower limit is not widened here
    // and stays at 0.0001.
    QTest::newRow("as little in millimetres") << true << 27 << QByteArray(" .000004 ") << false;
}

void SettingsFileTest::unitSwitchedLengthsOpen()
{
    QFETCH(bool, millimetres);
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    QFETCH(bool, opens);
    DesignFileData data = sample();
    data.layoutOptions[LayoutOption::Inch] = !millimetres;
    data.layoutOptions[LayoutOption::Millimetre] = millimetres;
    const DesignFileRead read = decodeDesignFile(withLine(encodeDesignFile(data), line, value));
    QCOMPARE(read.problem, opens ? DesignFileProblem::None : DesignFileProblem::Unreadable);
}

// A value that its box's check refuses but that opens as a number goes into the box as the box writes
// numbers, so the box never holds text its own check would refuse.
void SettingsFileTest::numbersOpenInTheBoxesForm_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    // The box's own check does not take an exponent, but the text is a number within range, so the
    // field gets "0.1". Keeping "1e-1" would leave the box with text that fails as soon as it is
    // checked.
    QTest::newRow("landscape dead space with an exponent") << 46 << QByteArray("1e-1") << "0.1";
    QTest::newRow("landscape dead space with a plus") << 47 << QByteArray("+0.3") << "0.3";
    QTest::newRow("wanted count with a plus") << 29 << QByteArray("+0") << "0";
    QTest::newRow("wanted count with leading zeros") << 29 << QByteArray("-007") << "-7";
}

void SettingsFileTest::numbersOpenInTheBoxesForm()
{
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    const DesignFileRead read = decodeDesignFile(withLine(encodeDesignFile(sample()), line, value));
    QCOMPARE(read.problem, DesignFileProblem::None);
    // Picks the field that belongs to the replaced line. Any line other than 46 or 47 ends up at
    // the wanted count, so a row for another line needs a branch of its own here.
    const QString opened = line == 46   ? read.data.leftDeadSpaceLandscape
                           : line == 47 ? read.data.topDeadSpaceLandscape
                                        : read.data.lineSetsWanted;
    QCOMPARE(opened, text);
}

// A file copied between systems may end its lines in CR LF, LF or CR alone; each reads as written.
void SettingsFileTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("endAfterLast");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("LF alone") << QByteArray("\n") << true;
    QTest::newRow("CR alone") << QByteArray("\r") << true;
    QTest::newRow("CR alone, none after the last line") << QByteArray("\r") << false;
}

void SettingsFileTest::lineEnds()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, endAfterLast);
    const QByteArray written = encodeDesignFile(sample());
    // The pair is replaced as a whole, so no stray half of a line end is left behind in the rows
    // with a single character.
    QByteArray bytes = QByteArray(written).replace("\r\n", lineEnd);
    if (!endAfterLast)
        bytes.chop(lineEnd.size());
    const DesignFileRead read = decodeDesignFile(bytes);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.detail, QString());
    // Encoding the result again compares all fields at once: one line read into the wrong place
    // would give other bytes. It also shows that saving goes back to CR LF, whatever line ends the
    // file came with.
    QCOMPARE(encodeDesignFile(read.data), written); // every line in its place
}

// What the command line says of a refused file: the line, and what it holds instead.
void SettingsFileTest::refusalSaysWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    const QByteArray good = encodeDesignFile(sample());
    QTest::newRow("header in capitals")
        << QByteArray(good).replace("nibruler110", "NIBRULER110")
        << "the first line is not a Nibruler header (nibruler120, nibruler110, "
           "nibruler104 or nibruler) but \"NIBRULER110\"";
    // The digits are written as \x31 and \x30 because "\0" followed by a digit would be read as
    // one octal escape. The literal macro takes the length from the array; a plain constructor
    // would stop at the first zero byte. The first line ends at the carriage return byte, so the
    // zero byte after the last digit is still quoted.
    QTest::newRow("saved as UTF-16")
        << QByteArrayLiteral("\xFF\xFEn\0i\0b\0r\0u\0l\0e\0r\0\x31\0\x31\0\x30\0\r\0\n\0")
        << "the first line is not a Nibruler header (nibruler120, nibruler110, nibruler104 or nibruler) but "
           "\"\\xFF\\xFEn\\x00i\\x00b\\x00r\\x00u\\x00l\\x00e\\x00r\\x001\\x001\\x000\\x00\"";
    // The CR LF inside these bytes ends the first line, so only the first four bytes are quoted,
    // the unprintable one as a hexadecimal escape.
    QTest::newRow("a picture")
        << QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(60, 'A')
        << "the first line is not a Nibruler header (nibruler120, nibruler110, nibruler104 or "
           "nibruler) but \"\\x89PNG\"";
    QTest::newRow("empty") << QByteArray() << "the file is empty, so its first line is not a Nibruler header";
    QTest::newRow("cut after line 45") << good.left(good.indexOf("0.3\r\n"))
                                       << "the file ends after line 45, but a nibruler110 file has 47 lines";
    QTest::newRow("version 100 cut after 40")
        << QByteArray(good.left(good.indexOf(" 2 \r\n 255 "))).replace("nibruler110", "nibruler")
        << "the file ends after line 40, but a nibruler file has 41 lines";
    QTest::newRow("letters for a length")
        << QByteArray(good).replace(" 0.555 ", " wide ") << "line 27 is not a number but \" wide \"";
    // Of the 50 bytes the first 40 are quoted and the other 10 only counted, which keeps the
    // message short even when a file has one enormous line.
    QTest::newRow("long line for a length")
        << QByteArray(good).replace(" 0.555 ", QByteArray(50, 'x'))
        << "line 27 is not a number but \"" + QString(40, 'x') + "\" and 10 bytes more";
    QTest::newRow("no flag") << QByteArray(good).replace("False\r\nTrue\r\nFalse", "False\r\nYes\r\nFalse")
                             << "line 15 is not True or False but \"Yes\"";
    QTest::newRow("no colour") << QByteArray(good).replace(" 16776960 ", " 99999999 ")
                               << "line 20 is not a colour but \" 99999999 \"";
    QTest::newRow("check state 3") << QByteArray(good).replace(" 2 \r\n 255 ", " 3 \r\n 255 ")
                                   << "line 41 is not a check-box state (0, 1 or 2) but \" 3 \"";
    // The tab counts as a blank before the number, so the line is refused for its size and not as
    // something other than a number. In the quoted text the tab appears as \x09.
    QTest::newRow("too large") << QByteArray(good).replace(" 11 ", "\t3E+38 ")
                               << "line 24 is refused: This number is too large The largest number allowed "
                                  "is 100000; it holds \"\\x093E+38 \"";
    // A UTF-8 file's bytes, as they are in it.
    QTest::newRow("Chinese for a length")
        << encodeDesignFile(withTexts(QString::fromUtf8("书法"), "", "")).replace(" 0.555 ", "宽")
        << "line 27 is not a number but \"\\xE5\\xAE\\xBD\"";
    QTest::newRow("not a header after a byte-order mark")
        << QByteArray("\xEF\xBB\xBFnibruler 2\r\n")
        << "the first line is not a Nibruler header (nibruler120, nibruler110, nibruler104 or nibruler) but "
           "\"nibruler "
           "2\"";
    QTest::newRow("an empty line in a CR CR LF file")
        << QByteArray(good).replace("\r\n", "\r\r\n")
        << "line 2 is refused: This is not recognised as a number; it holds \"\"";
}

void SettingsFileTest::refusalSaysWhatIsWrong()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    const DesignFileRead read = decodeDesignFile(bytes);
    QVERIFY(read.problem != DesignFileProblem::None);
    QCOMPARE(read.detail, detail);
}

// A design with any style is version 120: the lines of version 110, then the styles; one with none is
// version 110, byte for byte. Either encoding goes with either version.
void SettingsFileTest::styledDesigns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<LineStyles>("styles");
    QTest::addColumn<QByteArrayList>("lines"); // lines 48 to 63; none for version 110
    // In file order: the midline, five line styles, five colours, the guides, their angle and
    // spacing, the scale bar and the tint. An index here plus 48 is the line in the file.
    const QByteArrayList every{" 1 ",    "Solid", "Dashed", "Dotted",     "Dashed",  "Dotted",
                               " 0 ",    " 255 ", "-1 ",    " 16777215 ", " 41136 ", " 1 ",
                               " 30.5 ", " 0.5 ", " 1 ",    " 14741759 "};
    QTest::newRow("every line") << "en_US"
                                << "Italic" << everyStyle() << every;
    QByteArrayList comma = every;
    comma[12] = " 30,5 ";
    comma[13] = " 0,5 ";
    QTest::newRow("decimal comma") << "de_DE"
                                   << "Italic" << everyStyle() << comma;
    QTest::newRow("UTF-8 with every line") << "en_US" << QString::fromUtf8("书法") << everyStyle() << every;
    // One field that is not at its default is enough for version 120, and all 16 lines are then
    // written. The others show the defaults: solid lines, no colours, 45 degrees and a spacing of
    // 4.
    LineStyles bar;
    bar.scaleBar = true;
    QTest::newRow("the scale bar alone")
        << "en_US"
        << "Italic" << bar
        << QByteArrayList{" 0 ", "Solid", "Solid", "Solid", "Solid", "Solid", "-1 ", "-1 ",
                          "-1 ", "-1 ",   "-1 ",   " 0 ",   " 45 ",  " 4 ",   " 1 ", "-1 "};
    LineStyles angle;
    // If only drawn styles counted, this design would be saved as version 110 and the angle would
    // be 45 again after opening.
    angle.penAngleDegrees = 30; // not drawn, but not the default either
    QTest::newRow("an angle without guides")
        << "en_US"
        << "Italic" << angle
        << QByteArrayList{" 0 ", "Solid", "Solid", "Solid", "Solid", "Solid", "-1 ", "-1 ",
                          "-1 ", "-1 ",   "-1 ",   " 0 ",   " 30 ",  " 4 ",   " 0 ", "-1 "};
    QTest::newRow("plain") << "en_US"
                           << "Italic" << LineStyles{} << QByteArrayList{};
    QTest::newRow("plain UTF-8") << "en_US" << QString::fromUtf8("书法") << LineStyles{} << QByteArrayList{};
}

void SettingsFileTest::styledDesigns()
{
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    QFETCH(LineStyles, styles);
    QFETCH(QByteArrayList, lines);
    QLocale::setDefault(QLocale(locale));
    DesignFileData data = withTexts(caption, "Pilot", "3.8");
    data.lineStyles = styles;
    const QByteArray file = encodeDesignFile(data);
    QVERIFY(
        file.contains(caption.toUtf8() + "\r\n")); // UTF-8 where the caption needs it, whatever the version

    DesignFileData plain = data;
    plain.lineStyles = LineStyles{};
    const QByteArray plainFile = encodeDesignFile(plain);
    // The 11 characters of the header and its CR LF make 13 bytes.
    QCOMPARE(plainFile.left(13), "nibruler110\r\n");
    const QList<QByteArray> written = crLfLines(file);
    QList<QByteArray> first47 = crLfLines(plainFile);
    if (lines.isEmpty()) {
        QCOMPARE(file, plainFile);
    } else {
        // The header is the only one of the first 47 lines that the styles may change, so it is
        // put in by hand before the rest is compared.
        first47[0] = "nibruler120";
        QCOMPARE(written.mid(0, 47), first47);
        QCOMPARE(written.mid(47), lines);
    }

    const DesignFileRead read = decodeDesignFile(file);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.version, lines.isEmpty() ? DesignFileVersion::V110 : DesignFileVersion::V120);
    QCOMPARE(read.data.lineStyles, styles);
    QCOMPARE(read.data.caption, caption);
    QCOMPARE(encodeDesignFile(read.data), file);
}

// Each line of the styles passes the check of its box, or the file is refused; an older file has plain
// styles.
void SettingsFileTest::styleLinesChecked_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reason"); // the start of what the command line says; none: it opens
    QTest::newRow("midline 2") << 48 << QByteArray(" 2 ") << "line 48 is not a check-box state (0 or 1)";
    QTest::newRow("guides 2") << 59 << QByteArray(" 2 ") << "line 59 is not a check-box state (0 or 1)";
    QTest::newRow("scale bar 2") << 62 << QByteArray(" 2 ") << "line 62 is not a check-box state (0 or 1)";
    QTest::newRow("scale bar 0.5") << 62 << QByteArray(" .5 ") << "line 62 is not a check-box state";
    // The blanks around a number are written but not required when reading, and the same goes for
    // a line style, as the row with " Dotted " shows. Upper and lower case do matter for a style.
    QTest::newRow("scale bar 0 without blanks") << 62 << QByteArray("0") << QString();
    QTest::newRow("unknown style") << 49 << QByteArray("Dashdot") << "line 49 is not a line style";
    QTest::newRow("style in lower case") << 53 << QByteArray("dotted") << "line 53 is not a line style";
    QTest::newRow("no style") << 50 << QByteArray("") << "line 50 is not a line style";
    QTest::newRow("style with blanks") << 52 << QByteArray(" Dotted ") << QString();
    // The value 16777216 is one more than 0xFFFFFF. Below zero only -1, no colour, is taken: the
    // system colours that other colour lines accept are refused for styles.
    QTest::newRow("colour 0x01000000") << 54 << QByteArray(" 16777216 ") << "line 54 is not a colour";
    QTest::newRow("colour -2") << 58 << QByteArray("-2 ") << "line 58 is not a colour";
    QTest::newRow("system colour") << 56 << QByteArray("-2147483640 ") << "line 56 is not a colour";
    QTest::newRow("tint 0x01000000") << 63 << QByteArray(" 16777216 ") << "line 63 is not a colour";
    QTest::newRow("tint -2") << 63 << QByteArray("-2 ") << "line 63 is not a colour";
    QTest::newRow("tint white") << 63 << QByteArray(" 16777215 ") << QString();
    QTest::newRow("angle 0") << 60 << QByteArray(" 0 ") << "line 60 is not a pen angle from 1 to 89";
    QTest::newRow("angle 90") << 60 << QByteArray(" 90 ") << "line 60 is not a pen angle from 1 to 89";
    QTest::newRow("angle 0.99") << 60 << QByteArray(" .99 ") << "line 60 is not a pen angle";
    QTest::newRow("angle 1") << 60 << QByteArray(" 1 ") << QString();
    QTest::newRow("angle 89") << 60 << QByteArray(" 89 ") << QString();
    QTest::newRow("angle with the other separator") << 60 << QByteArray(" 22,5 ") << QString();
    QTest::newRow("angle in words") << 60 << QByteArray(" steep ") << "line 60 is not a number";
    QTest::newRow("spacing 0.4") << 61 << QByteArray(" .4 ") << "line 61 is not a guide spacing of 0.5";
    QTest::newRow("spacing 0.5") << 61 << QByteArray(" .5 ") << QString();
    QTest::newRow("spacing too large")
        << 61 << QByteArray(" 3E+38 ") << "line 61 is refused: This number is too large";
    QTest::newRow("spacing infinite") << 61 << QByteArray(" inf ") << "line 61 is";
}

void SettingsFileTest::styleLinesChecked()
{
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    QFETCH(QString, reason);
    const DesignFileRead read = decodeDesignFile(withLine(encodeDesignFile(styled()), line, value));
    QVERIFY2(read.detail.startsWith(reason), qPrintable(read.detail));
    QCOMPARE(read.problem, reason.isEmpty() ? DesignFileProblem::None : DesignFileProblem::Unreadable);
}

void SettingsFileTest::writeIsAtomic()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    {
        // The inner block closes the old file, so its bytes are on the disk and the file is free
        // before the design is written over it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These 5000 bytes are longer than the encoded design. Writing over the start of the old
        // file without shortening it would leave a tail of x that the comparison below would find.
        old.write(QByteArray(5000, 'x'));
    }
    // The function returns nothing on success and the text of the error on failure, so a negated
    // result means that it worked.
    QVERIFY(!writeDesignFile(path, sample()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), encodeDesignFile(sample())); // no trace of the longer old file

    const std::optional<QString> failure =
        writeDesignFile(folder.filePath("no/such/folder/design.nbr"), sample());
    QVERIFY(failure);
    QVERIFY(!failure->isEmpty());
    // A file that cannot be opened counts as unreadable, not as a file that is no design, although
    // there are no bytes to look at in either case.
    QCOMPARE(readDesignFile(folder.filePath("missing.nbr")).problem, DesignFileProblem::Unreadable);
}

// A design whose texts all fit in Windows-1252 is written as it always was, which older versions read:
// the bytes each line is expected to hold are those the program wrote before it wrote UTF-8.
void SettingsFileTest::windows1252Designs_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("lines"); // lines 43 to 45, each byte but printable ASCII as \xFF
    // The raw strings keep each \x escape as four ordinary characters, which is the form that the
    // escaped bytes of the file are compared in.
    QTest::newRow("accents") << QString::fromUtf8("Écriture à main levée – naïve façade ÿ")
                             << QString::fromUtf8("Brause & Co. – Rosé")
                             << QString::fromUtf8("Nº 361 «Steno»")
                             << QStringList{R"(\xC9criture \xE0 main lev\xE9e \x96 na\xEFve fa\xE7ade \xFF)",
                                            R"(Brause & Co. \x96 Ros\xE9)", R"(N\xBA 361 \xABSteno\xBB)"};
    QTest::newRow("euro and fractions")
        << QString::fromUtf8("Prix 5 € · ¼ ½ ¾ ±5 µm") << "Mitchell" << QString::fromUtf8("½")
        << QStringList{R"(Prix 5 \x80 \xB7 \xBC \xBD \xBE \xB15 \xB5m)", "Mitchell", R"(\xBD)"};
    QTest::newRow("curly quotes")
        << QString::fromUtf8("‘Roundhand’ “Copperplate” „Fraktur“ ‹ › « »") << QString::fromUtf8("“Tape”")
        << QString::fromUtf8("‘3’")
        << QStringList{R"(\x91Roundhand\x92 \x93Copperplate\x94 \x84Fraktur\x93 \x8B \x9B \xAB \xBB)",
                       R"(\x93Tape\x94)", R"(\x913\x92)"};
    QTest::newRow("the rest of 0x80 to 0x9F")
        << QString::fromUtf8("Œuvre œ Š š Ž ž Ÿ ƒ ˆ ˜ ‰ † ‡ • … ™ — ¡¿") << ""
        << ""
        << QStringList{
               R"(\x8Cuvre \x9C \x8A \x9A \x8E \x9E \x9F \x83 \x88 \x98 \x89 \x86 \x87 \x95 \x85 \x99 \x97 \xA1\xBF)",
               "", ""};
    // As an older file holds them, where they read as the control characters of their value.
    QTest::newRow("the five unused codes")
        << QStringLiteral("x\u0081\u008D\u008F\u0090\u009Dy") << QStringLiteral("\u0081") << "C\u009D"
        << QStringList{R"(x\x81\x8D\x8F\x90\x9Dy)", R"(\x81)", R"(C\x9D)"};
    QTest::newRow("plain ASCII") << "Italic 5 mm"
                                 << "Pilot"
                                 << "3.8" << QStringList{"Italic 5 mm", "Pilot", "3.8"};
}

void SettingsFileTest::windows1252Designs()
{
    QFETCH(QString, caption);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    QFETCH(QStringList, lines);
    const QByteArray file = encodeDesignFile(withTexts(caption, brand, size));
    const QList<QByteArray> written = crLfLines(file);
    // The expected texts follow the order of the line table: caption, brand, size. The table
    // counts lines from 1, hence the subtraction.
    for (std::size_t i = 0; i < kTextLines.size(); ++i)
        QCOMPARE(escapedBytes(written.at(kTextLines[i] - 1)), lines.at(qsizetype(i)));
    verifyOtherLinesAsUsual(written);

    const DesignFileRead read = decodeDesignFile(file);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.caption, caption);
    QCOMPARE(read.data.brand, brand);
    QCOMPARE(read.data.size, size);
    QCOMPARE(encodeDesignFile(read.data), file);
}

// Files the program wrote before it wrote UTF-8, opened and saved again, give the same bytes.
void SettingsFileTest::savedAgainByteForByte_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ASCII") << "caption-a4-landscape-110.nbr";
    QTest::newRow("quotes, accents and the unused codes") << "windows1252-110.nbr";
}

void SettingsFileTest::savedAgainByteForByte()
{
    QFETCH(QString, name);
    // The temporary that holds the name's characters lives until the end of this statement, long
    // enough for the call. The comparison that follows relies on en_US from init, as any fraction
    // would otherwise be saved with another separator.
    const QByteArray file = fixture(qPrintable(name));
    const DesignFileRead read = decodeDesignFile(file);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(encodeDesignFile(read.data), file);
}

// A design with any text Windows-1252 cannot hold is written in UTF-8: no byte-order mark, the same
// lines, line ends and header, and every text as typed, combining marks and all.
void SettingsFileTest::utf8Designs_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::newRow("Arabic") << QString::fromUtf8("خط النسخ") << "Pilot"
                            << "3.8";
    QTest::newRow("Hebrew") << QString::fromUtf8("כתב") << ""
                            << "";
    QTest::newRow("Chinese") << QString::fromUtf8("书法") << ""
                             << "";
    QTest::newRow("Japanese") << QString::fromUtf8("書道") << QString::fromUtf8("呉竹") << "";
    QTest::newRow("Devanagari") << QString::fromUtf8("देवनागरी") << ""
                                << "";
    QTest::newRow("Greek") << QString::fromUtf8("Καλλιγραφία") << ""
                           << "";
    // Each base letter is followed by its marks as separate characters. Composing them into single
    // letters would look the same on screen but change the bytes, so this row shows that nothing
    // is normalised.
    QTest::newRow("Vietnamese, combining marks")
        << QStringLiteral("Vie\u0323\u0302t") << "" << QStringLiteral("so\u0302\u0301 3");
    QTest::newRow("emoji") << QString::fromUtf8("✒️🖋") << ""
                           << "";
    // One text decides for the whole file: the caption and the brand are ASCII and have the same
    // bytes either way, yet the size alone makes it UTF-8.
    QTest::newRow("Cyrillic size only") << "Italic"
                                        << "Brause" << QString::fromUtf8("3 мм");
    // Once one text needs UTF-8, the others are written in it too, the unused codes as well.
    QTest::newRow("with Windows-1252 text")
        << QString::fromUtf8("‘Rosé’ € – 书") << QStringLiteral("\u0081\u009D") << QString::fromUtf8("½");
    // Their Windows-1252 bytes would read back as "é".
    QTest::newRow("typed as Ã©") << QString::fromUtf8("CafÃ©") << ""
                                 << "";
}

void SettingsFileTest::utf8Designs()
{
    QFETCH(QString, caption);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    // Fitting in Windows-1252 is not enough for that encoding to be used. The text "CafÃ©" would
    // fit, but its bytes C3 A9 are valid UTF-8 and would be read as "é", so the file is written in
    // UTF-8 and the two characters come back as typed.
    const QByteArray file = encodeDesignFile(withTexts(caption, brand, size));
    QVERIFY(file.startsWith("nibruler110\r\n"));
    const QList<QByteArray> written = crLfLines(file);
    QCOMPARE(written.at(42), caption.toUtf8());
    QCOMPARE(written.at(43), brand.toUtf8());
    QCOMPARE(written.at(44), size.toUtf8());
    verifyOtherLinesAsUsual(written);

    const DesignFileRead read = decodeDesignFile(file);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.caption, caption);
    QCOMPARE(read.data.brand, brand);
    QCOMPARE(read.data.size, size);
    QCOMPARE(encodeDesignFile(read.data), file); // saved again, the same bytes
}

// Which encoding a file is read in, from its bytes alone: UTF-8 when they are valid UTF-8 with a
// character of more than one byte or start with a byte-order mark, whatever the version.
void SettingsFileTest::encodingRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("brand");
    // The two words in capitals are markers that occur once each in the file. The lambda below
    // puts raw bytes in their place, so a row can hold bytes the encoder would never write.
    const QByteArray plain = encodeDesignFile(withTexts("CAPTION", "BRAND", ""));
    const auto file = [&plain](const QByteArray &caption, const QByteArray &brand) {
        return QByteArray(plain).replace("CAPTION", caption).replace("BRAND", brand);
    };
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray chinese = QString::fromUtf8("书法").toUtf8();
    QTest::newRow("UTF-8") << file(chinese, "Pilot") << QString::fromUtf8("书法") << "Pilot";
    QTest::newRow("byte-order mark") << mark + file(chinese, "") << QString::fromUtf8("书法") << "";
    // Pure ASCII reads the same in both encodings, so this row shows only that the mark is skipped
    // and does not spoil the header.
    QTest::newRow("byte-order mark, ASCII") << mark + file("Italic", "") << "Italic"
                                            << "";
    QTest::newRow("version 104 in UTF-8")
        << file(chinese, "").replace("nibruler110", "nibruler104") << QString::fromUtf8("书法") << "";
    QTest::newRow("byte-order mark, version 104")
        << mark + file("Caf\xC3\xA9", "").replace("nibruler110", "nibruler104") << QString::fromUtf8("Café")
        << "";
    // In UTF-8 the byte E9 opens a character of three bytes, but a carriage return follows it. The
    // file is not valid UTF-8 and is read as Windows-1252.
    QTest::newRow("Windows-1252") << file("Caf\xE9", "") << QString::fromUtf8("Café") << "";
    // An older file whose Windows-1252 text is valid UTF-8 now reads as UTF-8.
    QTest::newRow("older file holding Ã©") << file("Caf\xC3\xA9", "") << QString::fromUtf8("Café") << "";
    QTest::newRow("Ã© beside a byte UTF-8 does not take")
        << file("Caf\xC3\xA9", "Ros\xE9") << QString::fromUtf8("CafÃ©") << QString::fromUtf8("Rosé");
    // The bytes 81, 8D and 9D can only continue a UTF-8 character, and here nothing opens one.
    QTest::newRow("the unused codes alone")
        << file("\x81\x8D", "\x9D") << QStringLiteral("\u0081\u008D") << QStringLiteral("\u009D");
    QTest::newRow("overlong form") << file("\xC0\xAE", "") << QString::fromUtf8("À®") << "";
    // These three bytes would be U+D800, which UTF-8 does not allow, so they are read one by one:
    // í, a no-break space and the euro sign.
    QTest::newRow("encoded surrogate")
        << file("\xED\xA0\x80", "") << QStringLiteral("\u00ED\u00A0\u20AC") << "";
    // E4 announces three bytes, but the line ends after two.
    QTest::newRow("cut short") << file("\xE4\xB9", "") << QString::fromUtf8("ä¹") << "";
    // The mark says UTF-8: a byte that is not becomes U+FFFD, never "?".
    QTest::newRow("byte-order mark, then a stray byte")
        << mark + file("Caf\xE9", "") << QStringLiteral("Caf\uFFFD") << "";
}

void SettingsFileTest::encodingRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QString, brand);
    const DesignFileRead read = decodeDesignFile(bytes);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.data.caption, caption);
    QCOMPARE(read.data.brand, brand);
}

void SettingsFileTest::windows1252()
{
    const QString text = QString::fromUtf8("½ € – ‘x’ é ÿ");
    // The value is taken without a test: if the text did not fit after all, this would throw
    // rather than compare something empty.
    QCOMPARE(fromWindows1252(toWindows1252(text).value()), text);
    QVERIFY(!toWindows1252(QString::fromUtf8("é → 中")));
    QVERIFY(!toWindows1252(QStringLiteral("\u0080"))); // its code holds "€"
    QCOMPARE(fromWindows1252(QByteArray("\x81")), QString(QChar(0x81)));
    // The five unused codes come back as they were.
    QCOMPARE(toWindows1252(fromWindows1252("a\x81\x8D\x8F\x90\x9D")), QByteArray("a\x81\x8D\x8F\x90\x9D"));
    // A lone surrogate, which no encoding holds, is saved as U+FFFD rather than "?".
    const QByteArray file = encodeDesignFile(withTexts(QStringLiteral("a") + QChar(0xD800), "", ""));
    // A lone surrogate does not fit in Windows-1252, so the file is written in UTF-8, where U+FFFD
    // is the bytes EF BF BD.
    QCOMPARE(crLfLines(file).at(42), QByteArray("a\xEF\xBF\xBD"));
}

// Only a core application is created, so these tests need no display. The include after it brings
// in the meta-object code, needed because the test class is defined in a source file.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settingsfile.moc"
