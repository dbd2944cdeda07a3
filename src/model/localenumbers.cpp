#include "model/localenumbers.h"

#include <cmath>

namespace nibruler {

QLocale userLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<float> toSingle(const QString &text)
{
    bool ok = false;
    const float value = userLocale().toFloat(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> toDouble(const QString &text)
{
    bool ok = false;
    const double value = userLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toShort(const QString &text)
{
    bool ok = false;
    const short value = userLocale().toShort(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString singleText(float value)
{
    return userLocale().toString(double(value), 'g', 7);
}

QString doubleText(double value)
{
    return userLocale().toString(value, 'g', 15);
}

QString wholeText(qint64 value)
{
    return userLocale().toString(value);
}

QString detectDecimalSeparator(const QString &pointSample, const QString &commaSample)
{
    if (toSingle(pointSample) == 2.5f)
        return QStringLiteral(".");
    if (toSingle(commaSample) == 2.5f)
        return QStringLiteral(",");
    return QString();
}

} // namespace nibruler
