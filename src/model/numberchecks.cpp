// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberchecks.h"

#include "model/localenumbers.h"
#include "model/messages.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nibruler {

namespace {

// Decides whether a number is acceptable and builds the message that says why not. The functions
// ending in Failure return a message or nothing and show nothing themselves; the Check functions
// go through checked, which shows the failure and falls back to another text. Characters are
// tested before the value, because checkedValue relies on digits with at most one separator. A
// float is written out as text first, so it meets the same rules as typed input.
Message inputError(const QString &text)
{
    return Message{0, QStringLiteral("Input Error"), text, MessageIcon::None};
}

Message twoLines(const char *first, const QString &second)
{
    return inputError(QString::fromLatin1(first) + kMessageLineBreak + second);
}

bool isDigit(QChar c)
{
    // Only 0 to 9 count; digits of other scripts are refused.
    return c >= u'0' && c <= u'9';
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isDigit);
}

// At least one digit, and nothing but zeros and separators (the character tests allow one at most).
bool denotesZero(const QString &text, const QString &decimalSeparator)
{
    if (!hasDigit(text))
        return false;
    for (QChar c : text) {
        if (c != u'0' && QString(c) != decimalSeparator)
            return false;
    }
    return true;
}

// The value of a text that passed the character tests (digits and at most one separator).
// Overflow comes back as infinity and underflow as 0, so the range tests can tell them apart.
double checkedValue(const QString &text, const QString &decimalSeparator)
{
    QString plain = text;
    // QString's own conversion expects a point whatever the user's locale is.
    if (!decimalSeparator.isEmpty())
        plain.replace(decimalSeparator, QStringLiteral("."));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (ok)
        return value;
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    // The conversion failed, so the whole part tells which way: "1" with 400 zeros after it is an
    // overflow, while "0." with 400 zeros and a 1 is an underflow.
    return whole.count(u'0') == whole.size() ? 0.0 : std::numeric_limits<double>::infinity();
}

std::optional<Message> decimalFailure(NumberKind kind, const QString &text, const QString &decimalSeparator)
{
    int decimalPoints = 0;
    for (QChar c : text) {
        // The first offending character from the left decides the message, and a minus is refused
        // wherever it stands, so "5-" ends here too.
        if (c == u'-')
            return inputError(QStringLiteral("This is not a positive number "));
        // Both separators are counted together, so with "." in use "1.2,3" is reported as having
        // two decimal points, while "1,2" fails the test below.
        if (c == u'.' || c == u',') {
            if (++decimalPoints == 2)
                return twoLines("This is not a  number ",
                                QStringLiteral(" Cannot have two decimal points in one number"));
        }
        if (!isDigit(c) && QString(c) != decimalSeparator)
            return inputError(QStringLiteral("This is not recognised as a number"));
    }
    // The empty text and a lone separator pass the character tests but are no number.
    if (!hasDigit(text))
        return inputError(QStringLiteral("This is not recognised as a number"));
    // Judged from the text and not from the value, so a tiny number that underflows to 0 is not
    // mistaken for a typed zero.
    const bool zero = denotesZero(text, decimalSeparator);
    if (zero && kind == NumberKind::NonZeroNumber)
        return inputError(QStringLiteral("This cannot be Zero"));
    const double value = checkedValue(text, decimalSeparator);
    // An overflow arrives as infinity and is caught here; the limit itself is allowed.
    if (value > kLargestNumber)
        return twoLines("This number is too large ",
                        QStringLiteral(" The largest number allowed is ") + doubleText(kLargestNumber));
    // A typed zero is exempt, since only numbers apart from 0 have a lower limit.
    if (!zero && value < kSmallestNonZeroNumber)
        return twoLines("This number is too small ",
                        QStringLiteral(" The smallest number allowed apart from 0 is ") +
                            doubleText(kSmallestNonZeroNumber));
    return std::nullopt;
}

std::optional<Message> wholeFailure(const QString &text)
{
    for (QChar c : text) {
        if (c == u'-')
            return inputError(QStringLiteral("This is not a positive integer "));
        if (c == u'.' || c == u',')
            return inputError(QStringLiteral("This is not an integer number ") + kMessageLineBreak);
        if (!isDigit(c))
            return inputError(QStringLiteral("This is not recognised as an integer"));
    }
    // Must come before the zero test, which an empty text would also pass, with 0 zeros out of 0
    // characters.
    if (text.isEmpty())
        return inputError(QStringLiteral("This is not recognised as an integer"));
    if (text.count(u'0') == text.size())
        return inputError(QStringLiteral("This cannot be Zero"));
    // Compared as a double, so a long run of digits cannot wrap round and leading zeros do no
    // harm: "00012" is 12.
    if (checkedValue(text, QString()) > kLargestWholeNumber)
        return twoLines("This number is too large ",
                        QStringLiteral(" The largest number allowed is ") + wholeText(kLargestWholeNumber));
    return std::nullopt;
}

QString checked(MessageSink &sink, NumberKind kind, const QString &text, const QString &fallback,
                const QString &decimalSeparator)
{
    if (const std::optional<Message> failure = numberCheckFailure(kind, text, decimalSeparator)) {
        sink.show(*failure);
        // The fallback goes back unchecked, so the caller has to supply one that is acceptable.
        return fallback;
    }
    // An accepted text is returned just as typed, with its separator and leading zeros.
    return text;
}

} // namespace

std::optional<Message> numberCheckFailure(NumberKind kind, const QString &text,
                                          const QString &decimalSeparator)
{
    // The whole-number test takes no separator, because it refuses both "." and ",".
    return kind == NumberKind::WholeNumber ? wholeFailure(text)
                                           : decimalFailure(kind, text, decimalSeparator);
}

std::optional<Message> numberValueFailure(NumberKind kind, float value)
{
    // Infinity is reported as unrecognised here, not as too large.
    if (!std::isfinite(value))
        return inputError(QStringLiteral("This is not recognised as a number"));
    // Without an exponent, as a box holds it; the largest single has 39 digits, the smallest 45 decimals.
    std::array<char, 64> digits{};
    // With no precision given, this writes the shortest digits that read back as the same value:
    // 3.0f becomes "3" and passes as a whole number, 3.5f becomes "3.5" and does not. A negative
    // value keeps its minus and fails on that.
    const std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return inputError(QStringLiteral("This is not recognised as a number"));
    const QString text = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    // to_chars writes a point in every locale, so the user's separator plays no part.
    return numberCheckFailure(kind, text, QStringLiteral("."));
}

std::optional<Message> numberRangeFailure(double value, double least, std::optional<double> most)
{
    // Both limits are inclusive, and without an upper one only the lower is tested. For 1 to 89,
    // 89 passes, 89.5 is too large and 0.5 too small.
    if (most && value > *most)
        return twoLines("This number is too large ",
                        QStringLiteral(" The largest number allowed is ") + doubleText(*most));
    if (value < least)
        return twoLines("This number is too small ",
                        QStringLiteral(" The smallest number allowed is ") + doubleText(least));
    return std::nullopt;
}

QString CheckNumber(MessageSink &sink, const QString &text, const QString &fallback,
                    const QString &decimalSeparator)
{
    return checked(sink, NumberKind::Number, text, fallback, decimalSeparator);
}

QString CheckNonZeroNumber(MessageSink &sink, const QString &text, const QString &fallback,
                           const QString &decimalSeparator)
{
    return checked(sink, NumberKind::NonZeroNumber, text, fallback, decimalSeparator);
}

QString CheckWholeNumber(MessageSink &sink, const QString &text, const QString &fallback)
{
    return checked(sink, NumberKind::WholeNumber, text, fallback, QString());
}

} // namespace nibruler
