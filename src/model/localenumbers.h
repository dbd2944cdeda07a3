#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace nibruler {

// Conversions between box texts and numbers in the user's locale (QLocale(), which tests set with
// QLocale::setDefault). Numbers are written and read without group separators: "1234.5", never "1,234.5".
QLocale userLocale();

// Text to number; nothing when the text does not convert or gives no finite number.
std::optional<float> toSingle(const QString &text);
std::optional<double> toDouble(const QString &text);
std::optional<qint16> toShort(const QString &text);

// Number to text, with the locale's decimal separator and no trailing zeros (19.0 is "19"): a single
// with up to 7 significant digits, a double with up to 15.
QString singleText(float value);
QString doubleText(double value);
QString wholeText(qint64 value);

// The decimal separator that the conversions above use: "." when the sample "2.5" reads as 2.5, else
// "," when "2,5" does, else none.
QString detectDecimalSeparator(const QString &pointSample, const QString &commaSample);

} // namespace nibruler
