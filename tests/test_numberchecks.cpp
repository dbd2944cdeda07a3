// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/localenumbers.h"
#include "model/numberchecks.h"

#include <QRandomGenerator>
#include <QTest>

using namespace nibruler;

// Puts typed texts through the number checks and pins down what each check accepts, the exact
// wording it refuses with, and what a caller gets back. The table rows feed failure(), which asks
// numberCheckFailure() directly, while the other two tests go through CheckNumber,
// CheckNonZeroNumber and CheckWholeNumber with a recording sink and look at both the returned text
// and the messages. toSingle() and CheckWholeNumber() are given no separator, so each test sets
// the default QLocale before its first check.
Q_DECLARE_METATYPE(NumberKind)

namespace {

// A carriage return alone, with no line feed: the expected messages are compared character by
// character, so "\r\n" would not match.
const QString kCR = QString(QChar(13));
const QString kNotANumber = QStringLiteral("This is not recognised as a number");
const QString kNotAnInteger = QStringLiteral("This is not recognised as an integer");
// The blank at the end and the double blank in the next message belong to the expected wording;
// trimming them makes the comparisons fail.
const QString kNegative = QStringLiteral("This is not a positive number ");
const QString kTwoPoints = QStringLiteral("This is not a  number ") + kCR +
                           QStringLiteral(" Cannot have two decimal points in one number");
const QString kZero = QStringLiteral("This cannot be Zero");

} // namespace

// Qt Test finds the private slots by name and runs failure() once for each row of failure_data().
// The default locale is shared by the whole process and is not restored, so a new test has to set
// its own.
class NumberChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failure_data();
    void failure();
    void checksReturnFallbackAfterOneMessage();
    void randomTextsEndOnAcceptedText();
};

// Values are streamed in the order the columns are added, and failure() fetches them by the same
// names and types, so a column has to change in both places.
void NumberChecksTest::failure_data()
{
    QTest::addColumn<NumberKind>("kind");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted

    const auto number = NumberKind::Number;
    const auto nonZero = NumberKind::NonZeroNumber;
    const auto whole = NumberKind::WholeNumber;
    const QString point = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    const QString none;

    // A locale with "." as its separator.
    QTest::newRow("12.5 number") << number << point << "12.5" << QString();
    QTest::newRow("0 number") << number << point << "0" << QString();
    // Zero is judged by value and not by spelling: "0", "0.0", "000", ".0" and "0." all get the
    // zero message, while leading zeros before another digit, as in "007", are accepted.
    QTest::newRow("0 nonzero") << nonZero << point << "0" << kZero;
    QTest::newRow("0.0 nonzero") << nonZero << point << "0.0" << kZero;
    QTest::newRow("000 nonzero") << nonZero << point << "000" << kZero;
    QTest::newRow(".0 nonzero") << nonZero << point << ".0" << kZero;
    QTest::newRow("0. nonzero") << nonZero << point << "0." << kZero;
    QTest::newRow("000 whole") << whole << point << "000" << kZero;
    QTest::newRow("007 number") << number << point << "007" << QString();
    QTest::newRow("007 nonzero") << nonZero << point << "007" << QString();
    QTest::newRow("007 whole") << whole << point << "007" << QString();
    QTest::newRow("12,5 with point") << number << point << "12,5" << kNotANumber;
    // These three rows fix the order of the tests. Reading from the left, "1.2,3" has already had
    // its point when the comma comes, so the comma counts as a second one; in "1,2.3" the comma
    // comes first and is refused as a foreign character before the point matters.
    QTest::newRow("1.2.3 second point") << number << point << "1.2.3" << kTwoPoints;
    QTest::newRow("1.2,3 comma counts as point") << number << point << "1.2,3" << kTwoPoints;
    QTest::newRow("1,2.3 comma refused first") << number << point << "1,2.3" << kNotANumber;
    QTest::newRow("-5") << number << point << "-5" << kNegative;
    QTest::newRow("-5 nonzero") << nonZero << point << "-5" << kNegative;
    QTest::newRow("5- minus anywhere") << number << point << "5-" << kNegative;
    QTest::newRow("+5") << number << point << "+5" << kNotANumber;
    QTest::newRow("blank before") << number << point << " 5" << kNotANumber;
    QTest::newRow("blank after") << number << point << "5 " << kNotANumber;
    QTest::newRow("letter") << number << point << "3a" << kNotANumber;
    QTest::newRow("exponent") << number << point << "1e5" << kNotANumber;
    // A digit in Unicode's sense but not one of 0 to 9, so a test by QChar::isDigit() alone would
    // wrongly let it through.
    QTest::newRow("non-latin digit") << number << point << QString::fromUtf8("٣") << kNotANumber;
    QTest::newRow("trailing point") << number << point << "5." << QString();
    QTest::newRow("leading point") << nonZero << point << ".5" << QString();
    // A whole number is refused for having a separator at all, even with nothing but zero behind
    // it, and both "." and "," count whichever one the locale uses.
    QTest::newRow("2.0 whole") << whole << point << "2.0"
                               << QStringLiteral("This is not an integer number ") + kCR;
    QTest::newRow("2,0 whole") << whole << point << "2,0"
                               << QStringLiteral("This is not an integer number ") + kCR;
    QTest::newRow("2a whole") << whole << point << "2a" << kNotAnInteger;
    QTest::newRow("-2 whole") << whole << point << "-2" << QStringLiteral("This is not a positive integer ");
    QTest::newRow("-2.5 whole minus first")
        << whole << point << "-2.5" << QStringLiteral("This is not a positive integer ");

    // A locale with ",".
    QTest::newRow("comma 12,5") << number << comma << "12,5" << QString();
    QTest::newRow("comma 12.5") << number << comma << "12.5" << kNotANumber;
    QTest::newRow("comma 0,0 nonzero") << nonZero << comma << "0,0" << kZero;
    QTest::newRow("comma 1,2,3") << number << comma << "1,2,3" << kTwoPoints;

    // No separator detected: whole numbers only.
    QTest::newRow("none 12") << number << none << "12" << QString();
    QTest::newRow("none 12.5") << number << none << "12.5" << kNotANumber;
    QTest::newRow("none 12,5") << nonZero << none << "12,5" << kNotANumber;

    // Texts that pass the character tests but are no number.
    QTest::newRow("empty number") << number << point << "" << kNotANumber;
    QTest::newRow("empty nonzero") << nonZero << point << "" << kNotANumber;
    QTest::newRow("empty whole") << whole << point << "" << kNotAnInteger;
    QTest::newRow("lone point") << number << point << "." << kNotANumber;
    QTest::newRow("lone comma") << nonZero << comma << "," << kNotANumber;

    // The limits that keep later computations finite and counts inside 16 bits.
    const QString tooLarge = QStringLiteral("This number is too large ") + kCR;
    QTest::newRow("largest number") << number << point << "100000" << QString();
    // The nearest float to 100000.01 is 100000.0078125, still above the limit; floats lie
    // 0.0078125 apart here, so a much smaller excess such as 0.001 would round back to 100000.
    QTest::newRow("above largest") << number << point << "100000.01"
                                   << tooLarge + " The largest number allowed is 100000";
    // Sixty nines are far beyond the range of a float, about 3.4e38, and must still be reported as
    // too large and not as unreadable.
    QTest::newRow("many digits") << nonZero << point << QString(60, u'9')
                                 << tooLarge + " The largest number allowed is 100000";
    // Length alone is no reason to refuse: 61 characters, but the value is 7.
    QTest::newRow("zeros then digit") << number << point << QString(60, u'0') + "7" << QString();
    // The limit itself is allowed. The float nearest to 0.0001 lies slightly below it, so
    // comparing a float value with a double 0.0001 would refuse this row.
    QTest::newRow("smallest nonzero") << nonZero << point << "0.0001" << QString();
    // The lower limit holds for the plain number kind too, where only zero itself is exempt.
    QTest::newRow("below smallest") << number << point << "0.00009"
                                    << QStringLiteral("This number is too small ") + kCR +
                                           " The smallest number allowed apart from 0 is 0.0001";
    // 1e-401 is below even the smallest double and converts to 0, yet the expected answer is "too
    // small" and not the zero message.
    QTest::newRow("underflow") << nonZero << point << "0." + QString(400, u'0') + "1"
                               << QStringLiteral("This number is too small ") + kCR +
                                      " The smallest number allowed apart from 0 is 0.0001";
    // The limit inside the message is written with the separator in use.
    QTest::newRow("comma limit wording") << number << comma << "0,00001"
                                         << QStringLiteral("This number is too small ") + kCR +
                                                " The smallest number allowed apart from 0 is 0,0001";
    QTest::newRow("largest whole") << whole << point << "32767" << QString();
    QTest::newRow("above largest whole")
        << whole << point << "32768" << tooLarge + " The largest number allowed is 32767";
}

void NumberChecksTest::failure()
{
    QFETCH(NumberKind, kind);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The locale has to agree with the row's separator, because toSingle() below gets only the
    // text. Rows without a separator run under en_US.
    QLocale::setDefault(
        QLocale(separator == QStringLiteral(",") ? QStringLiteral("de_DE") : QStringLiteral("en_US")));

    const std::optional<Message> failure = numberCheckFailure(kind, text, separator);
    if (message.isEmpty()) {
        QVERIFY2(!failure, qPrintable(failure ? failure->text : QString()));
        // Whatever a check lets through, the later conversion reads.
        QVERIFY(toSingle(text).has_value());
    } else {
        // QVERIFY leaves the function when it fails, so the optional is dereferenced below only if
        // it holds a message.
        QVERIFY(failure);
        QCOMPARE(failure->text, message);
        QCOMPARE(failure->title, QStringLiteral("Input Error"));
        QCOMPARE(failure->icon, MessageIcon::None);
    }
}

void NumberChecksTest::checksReturnFallbackAfterOneMessage()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QString point = QStringLiteral(".");
    // One sink serves the whole test, so its count adds up: four refusals first, then three
    // accepted texts that must leave it at 4.
    RecordingMessageSink sink;

    QCOMPARE(CheckNumber(sink, QStringLiteral("abc"), QStringLiteral("0"), point), QStringLiteral("0"));
    QCOMPARE(CheckNumber(sink, QStringLiteral("1.2.3.4"), QStringLiteral("85"), point), QStringLiteral("85"));
    QCOMPARE(CheckNonZeroNumber(sink, QStringLiteral("0"), QStringLiteral("0.25"), point),
             QStringLiteral("0.25"));
    QCOMPARE(CheckWholeNumber(sink, QStringLiteral("0"), QStringLiteral("3")), QStringLiteral("3"));
    QCOMPARE(sink.messages().size(), 4); // one message per rejection, however many faults the text has
    QCOMPARE(sink.messages().at(1).text, kTwoPoints);

    // Accepted text comes back as typed: "007" is not shortened to "7", nor "5." to "5".
    QCOMPARE(CheckNumber(sink, QStringLiteral("007"), QStringLiteral("0"), point), QStringLiteral("007"));
    QCOMPARE(CheckNonZeroNumber(sink, QStringLiteral("5."), QStringLiteral("1"), point),
             QStringLiteral("5."));
    QCOMPARE(CheckWholeNumber(sink, QStringLiteral("12"), QStringLiteral("1")), QStringLiteral("12"));
    QCOMPARE(sink.messages().size(), 4);
}

// Arbitrary text never crashes a check, and what a box ends with always converts to a number within the
// limits: either the text itself or the fallback.
void NumberChecksTest::randomTextsEndOnAcceptedText()
{
    // Repeated characters are drawn more often, five zeros and four ones against a single "2", so
    // that zeros, separators and near-valid numbers turn up frequently among the refused texts.
    const QString alphabet = QString::fromUtf8("0000011112345678999..,,--+ eE\t\n٣٫é\x01");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261218);
    for (const char *localeName : {"en_US", "de_DE", "ar_EG"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
        // Read after setDefault(), so that the separator belongs to the locale of this pass.
        const QString separator = userDecimalSeparator();
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // The upper bound is exclusive: usually 0 to 11 characters, and in every fiftieth
            // round up to 399, long enough to overflow or underflow. Length 0 covers the empty
            // text.
            const int length = random.bounded(0, round % 50 == 0 ? 400 : 12);
            for (int i = 0; i < length; ++i)
                text.append(alphabet.at(random.bounded(alphabet.size())));
            for (NumberKind kind : {NumberKind::Number, NumberKind::NonZeroNumber, NumberKind::WholeNumber}) {
                // A new sink for each check, so the limit of one message applies to that call
                // alone.
                RecordingMessageSink sink;
                // "1" is within the limits of all three kinds, so the value tests below hold for a
                // refused text as well.
                const QString fallback = QStringLiteral("1");
                const QString result =
                    kind == NumberKind::WholeNumber ? CheckWholeNumber(sink, text, fallback)
                    : kind == NumberKind::Number    ? CheckNumber(sink, text, fallback, separator)
                                                    : CheckNonZeroNumber(sink, text, fallback, separator);
                QVERIFY(sink.messages().size() <= 1);
                // Silence and the unchanged text go together, as do a message and the fallback; a
                // text replaced without a message would fail here.
                QCOMPARE(result, sink.messages().isEmpty() ? text : fallback);
                const std::optional<float> value = toSingle(result);
                QVERIFY2(value.has_value(), qPrintable(text));
                QVERIFY(*value >= 0 && *value <= kLargestNumber);
                // Only the plain number kind may end on 0.
                if (kind != NumberKind::Number)
                    QVERIFY(*value >= kSmallestNonZeroNumber);
            }
        }
    }
}

// The checks need no window system, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(NumberChecksTest)
#include "test_numberchecks.moc"
