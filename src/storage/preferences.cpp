// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"

#include "model/localenumbers.h"
#include "model/numberchecks.h"

#include <QSettings>

namespace nibruler {

namespace {
constexpr qint64 kSystemColourFirst = -2147483648LL; // 0x80000000
constexpr qint64 kSystemColourCount = 25;
} // namespace

SettingsPreferences::SettingsPreferences()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("nibruler"), QStringLiteral("nibruler")))
{}

SettingsPreferences::SettingsPreferences(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{}

SettingsPreferences::~SettingsPreferences() = default;

std::optional<QString> SettingsPreferences::readIn(const QString &section, const QString &key) const
{
    const QVariant value = m_settings->value(section + u'/' + key);
    if (!value.isValid())
        return std::nullopt;
    // A value typed into the file with a comma and no quotes (topdeadp=0,2) is read as a list: it is
    // the text as typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void SettingsPreferences::writeIn(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(section + u'/' + key, value);
    m_settings->sync();
}

void SettingsPreferences::removeIn(const QString &section, const QString &key)
{
    m_settings->remove(section + u'/' + key);
    m_settings->sync();
}

bool isColourValue(qint64 value)
{
    return (value >= 0 && value <= 0xFFFFFF) ||
           (value >= kSystemColourFirst && value < kSystemColourFirst + kSystemColourCount);
}

std::optional<qint32> storedColour(const PreferencesStore &store, const QString &key)
{
    const std::optional<QString> text = store.read(key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok || !isColourValue(value))
        return std::nullopt;
    return static_cast<qint32>(value);
}

void storeColour(PreferencesStore &store, const QString &key, qint32 colour)
{
    store.write(key, QString::number(colour));
}

namespace {

// A stored number in the user's form: older versions wrote the user's separator, so a store that has
// since seen another locale holds the other one, which reads alike (stored numbers never hold group
// separators).
QString storedNumberText(const QString &text)
{
    QString plain = text.trimmed();
    const QString own = userDecimalSeparator();
    return plain.replace(u',', own).replace(u'.', own);
}

} // namespace

double storedCalibration(const PreferencesStore &store)
{
    const std::optional<QString> text = store.readIn(viewPreference::Section, viewPreference::Calibration);
    const std::optional<double> value = text ? toDouble(storedNumberText(*text)) : std::nullopt;
    if (!value || !(*value >= kLeastCalibration && *value <= kMostCalibration))
        return 1;
    return *value;
}

void storeCalibration(PreferencesStore &store, double calibration)
{
    store.writeIn(viewPreference::Section, viewPreference::Calibration,
                  QString::number(calibration, 'g', 15));
}

float storedDeadSpace(const PreferencesStore &store, const QString &key)
{
    constexpr float kStart = 0.25f;
    const std::optional<QString> text = store.read(key);
    if (!text)
        return kStart;
    const std::optional<float> value = toSingle(storedNumberText(*text));
    // Tiny values stay: a millimetre dead space stored in inches may fall below the checks' smallest.
    if (!value || !(*value >= 0 && *value <= float(kLargestNumber)))
        return kStart;
    return *value;
}

const QString &deadSpacePreference(LayoutField deadSpace)
{
    switch (deadSpace) {
    case LayoutField::TopDeadSpacePortrait:
        return preference::TopDeadSpacePortrait;
    case LayoutField::LeftDeadSpacePortrait:
        return preference::LeftDeadSpacePortrait;
    case LayoutField::TopDeadSpaceLandscape:
        return preference::TopDeadSpaceLandscape;
    case LayoutField::LeftDeadSpaceLandscape:
        return preference::LeftDeadSpaceLandscape;
    default:
        break;
    }
    qFatal("no dead space is kept for layout field %d", int(deadSpace));
    return preference::TopDeadSpacePortrait; // not reached
}

float storedDeadSpace(const PreferencesStore &store, LayoutField deadSpace)
{
    return storedDeadSpace(store, deadSpacePreference(deadSpace));
}

void storeDeadSpace(PreferencesStore &store, LayoutField deadSpace, const QString &inches)
{
    store.write(deadSpacePreference(deadSpace), inches);
}

} // namespace nibruler
