// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fields.h"

#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace nibruler {

// The keys kept in the per-user settings store, section "startup".
namespace preference {
inline const QString BackgroundColour = QStringLiteral("color1");
inline const QString TextColour = QStringLiteral("color2");
inline const QString TopDeadSpacePortrait = QStringLiteral("topdeadp");
inline const QString LeftDeadSpacePortrait = QStringLiteral("leftdeadp");
inline const QString TopDeadSpaceLandscape = QStringLiteral("topdeadl");
inline const QString LeftDeadSpaceLandscape = QStringLiteral("leftdeadl");
} // namespace preference

// Text values by key in the "startup" section of the per-user settings store, and in sections of
// their own for what is kept beyond it.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    std::optional<QString> read(const QString &key) const { return readIn(kStartupSection, key); }
    void write(const QString &key, const QString &value) { writeIn(kStartupSection, key, value); }
    virtual std::optional<QString> readIn(const QString &section, const QString &key) const = 0;
    virtual void writeIn(const QString &section, const QString &key, const QString &value) = 0;
    // A key removed reads as absent; a store that cannot remove keeps it empty, which no reader takes.
    virtual void removeIn(const QString &section, const QString &key) { writeIn(section, key, QString()); }

    static inline const QString kStartupSection = QStringLiteral("startup");
};

// The store on QSettings: the user's own (application "nibruler"), or an INI file of its own, which
// tests use so that they never touch the user's settings.
class SettingsPreferences : public PreferencesStore
{
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString &iniFile);
    ~SettingsPreferences() override;

    std::optional<QString> readIn(const QString &section, const QString &key) const override;
    void writeIn(const QString &section, const QString &key, const QString &value) override;
    void removeIn(const QString &section, const QString &key) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

// A stored screen colour: the signed decimal text of a 32-bit colour value (0x00BBGGRR, or a negative
// system-colour value). Nothing when the key is absent, the text is no whole number, or the value is
// no colour.
std::optional<qint32> storedColour(const PreferencesStore &store, const QString &key);
void storeColour(PreferencesStore &store, const QString &key, qint32 colour);

// What makes the sheet view's true size true on this screen: what a bar drawn 10 cm long measured, as a
// factor, in a section of its own ("view", key "calibration"), so that the "startup" keys stay as they are.
namespace viewPreference {
inline const QString Section = QStringLiteral("view");
inline const QString Calibration = QStringLiteral("calibration");
} // namespace viewPreference
inline constexpr double kLeastCalibration = 0.25;
inline constexpr double kMostCalibration = 4;

// The stored calibration (read with either decimal separator, stored with "."): 1 where none is kept or
// it is no number from kLeastCalibration to kMostCalibration.
double storedCalibration(const PreferencesStore &store);
void storeCalibration(PreferencesStore &store, double calibration);

// A stored dead space, in inches: 0.25 when the key is absent, the text is no number, or the value is
// negative or beyond the largest number a box takes. The decimal separator may be "." or ",", whatever
// the user's locale.
float storedDeadSpace(const PreferencesStore &store, const QString &key);

// The key each of the four dead-space fields is kept under, and the dead space stored and kept by field.
const QString &deadSpacePreference(LayoutField deadSpace);
float storedDeadSpace(const PreferencesStore &store, LayoutField deadSpace);
void storeDeadSpace(PreferencesStore &store, LayoutField deadSpace, const QString &inches);

// Whether a 32-bit value names a colour: 0x00BBGGRR, or one of the system colours 0x80000000 to
// 0x80000018.
bool isColourValue(qint64 value);

} // namespace nibruler
