// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace nibruler {

// Numbers as the program shows, reads, prints and writes them: the digits 0 to 9 and the user's decimal
// separator, without group separators ("1234.5", never "1,234.5"), whatever digits the locale itself
// uses.

// The user's decimal separator: the locale's own (QLocale(), which tests set with QLocale::setDefault)
// where it is "." or ","; "." where the locale has another one ("٫" in ar_EG and fa_IR), as desktops
// write numbers in Latin digits there.
QString userDecimalSeparator();

// Text to number; nothing when the text does not convert or gives no finite number. The other of "."
// and "," is never read as a separator.
std::optional<float> toSingle(const QString &text);
std::optional<double> toDouble(const QString &text);
std::optional<qint16> toShort(const QString &text);

// Number to text, no trailing zeros (19.0 is "19"): a single with up to 7 significant digits, a double
// with up to 15.
QString singleText(float value);
QString doubleText(double value);
QString wholeText(qint64 value);

// The shortest decimal text that reads back as the same single, without exponent: 0.7f is "0.7", not
// the "0.699999988" its double shows.
QString shortestText(float value);

// A number text written with the other of "." and "," (digits and that one separator) in the user's
// separator; any other text as it stands.
QString withUserSeparator(const QString &text);

// The decimal separator that the conversions above use: "." when the sample "2.5" reads as 2.5, else
// "," when "2,5" does, else none.
QString detectDecimalSeparator(const QString &pointSample, const QString &commaSample);

} // namespace nibruler
