// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/localenumbers.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>

namespace nibruler {

namespace {

// Qt's C locale does the conversions in 0 to 9 with ".", which then becomes the user's separator.
const QLocale &plainLocale()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        // Omitting keeps commas out of the written text, where they could pass for a decimal
        // separator; rejecting makes toShort refuse "1,234".
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

QChar separator()
{
    // The default locale is asked on each call, so a change to it takes effect at once.
    return QLocale().decimalPoint() == QStringLiteral(",") ? u',' : u'.';
}

QChar otherSeparator(QChar separator)
{
    return separator == u',' ? u'.' : u',';
}

// The text in the plain locale's form; nothing when it holds the separator the user does not use.
std::optional<QString> plain(const QString &text)
{
    const QChar own = separator();
    if (text.contains(otherSeparator(own)))
        return std::nullopt;
    QString result = text;
    // Replaces every separator, so "1,2,3" becomes "1.2.3" and is left for the conversion to
    // refuse.
    result.replace(own, u'.');
    return result;
}

QString withSeparator(QString text)
{
    return text.replace(u'.', separator());
}

} // namespace

QString userDecimalSeparator()
{
    return QString(separator());
}

std::optional<float> toSingle(const QString &text)
{
    const std::optional<QString> digits = plain(text);
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const float value = plainLocale().toFloat(*digits, &ok);
    // The finite test also turns away words such as "inf" or "nan" if the conversion accepts them.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> toDouble(const QString &text)
{
    const std::optional<QString> digits = plain(text);
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = plainLocale().toDouble(*digits, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toShort(const QString &text)
{
    bool ok = false;
    // The text goes in as it stands, since a whole number has no separator: "2.5" fails, and so
    // does 40000, which is beyond 32767.
    const short value = plainLocale().toShort(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString singleText(float value)
{
    // Seven digits hide the noise of widening, so 0.7f gives "0.7". Values from ten million up
    // turn to exponent form, as in "1e+07"; shortestText avoids that.
    return withSeparator(plainLocale().toString(double(value), 'g', 7));
}

QString doubleText(double value)
{
    return withSeparator(plainLocale().toString(value, 'g', 15));
}

QString wholeText(qint64 value)
{
    return QString::number(value);
}

QString shortestText(float value)
{
    // Fixed notation of a single needs at most 39 digits before the point and 150 after it.
    std::array<char, 200> digits{};
    const std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return singleText(value);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return withSeparator(QString::fromLatin1(digits.data(), written.ptr - digits.data()));
}

QString withUserSeparator(const QString &text)
{
    const QChar own = separator();
    const QChar other = otherSeparator(own);
    // Texts like "1.2.3" or "1.234,5" are ambiguous or already use the user's separator, so they
    // stay untouched.
    if (text.count(other) != 1 || text.contains(own))
        return text;
    bool digits = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c != other)
            return text;
    }
    // A lone separator gets this far without being a number.
    if (!digits)
        return text;
    QString result = text;
    return result.replace(other, own);
}

QString detectDecimalSeparator(const QString &pointSample, const QString &commaSample)
{
    // An empty result never equals 2.5, and 2.5 is exact in binary, so plain equality is enough.
    // For a comma user "2.5" gives nothing and the second sample matches.
    if (toSingle(pointSample) == 2.5f)
        return QStringLiteral(".");
    if (toSingle(commaSample) == 2.5f)
        return QStringLiteral(",");
    return QString();
}

} // namespace nibruler
