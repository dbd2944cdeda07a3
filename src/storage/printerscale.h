// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/messagesink.h"

#include <QString>
#include <optional>

namespace nibruler {

class PreferencesStore;

// A printer's own scale, as its scale test measured it: the length it prints for each length drawn, across
// the paper and down it. A job to that printer is drawn scaled by the inverse, about the paper's corner, so
// that its lines land at their distances from the paper's edge.
struct PrinterScale
{
    double horizontal = 1;
    double vertical = 1;

    bool corrects() const { return horizontal != 1 || vertical != 1; }
    // Measured on a portrait page: a landscape job runs across the paper the other way.
    PrinterScale turned() const { return {vertical, horizontal}; }
    friend bool operator==(const PrinterScale &, const PrinterScale &) = default;
};

// What a printer may be corrected for: a printer further out than this is faulty, or was measured wrong.
inline constexpr double kLeastPrinterScale = 0.9;
inline constexpr double kMostPrinterScale = 1.1;

// Kept in a section of its own, one key for each printer, so that the "startup" keys stay as they are.
namespace scalePreference {
inline const QString Section = QStringLiteral("printerscale");
}

// The key a printer's scale is kept under: its name in UTF-8, every byte but letters, digits, "-" and "_"
// written as %XX, so that a name with "/", "\", "=", spaces or any other character the store would read as
// its own makes a plain key; printerFromScaleKey gives the name back.
QString printerScaleKey(const QString &printer);
QString printerFromScaleKey(const QString &key);

// The printer's stored scale: nothing where none is kept, or the text is not two numbers within the
// limits. Stored as "HORIZONTAL VERTICAL" with ".", read with either decimal separator.
std::optional<PrinterScale> storedPrinterScale(const PreferencesStore &store, const QString &printer);
void storePrinterScale(PreferencesStore &store, const QString &printer, const PrinterScale &scale);
void removePrinterScale(PreferencesStore &store, const QString &printer);

// The scale a bar of the nominal length (millimetres) prints at, from the length typed as measured;
// nothing, after the message that says why, when the text is no number or the scale is outside the limits.
std::optional<double> measuredScale(MessageSink &messages, const QString &measured, double nominalMillimetres,
                                    const QString &decimalSeparator);

// A bar's measured length taken for the printer: the scale along its axis kept, the other axis's as it
// was (1 where none was kept). Refused after the message that says why; Unchanged where the kept scale
// is already that.
enum class MeasuredScale
{
    Refused,
    Unchanged,
    Kept
};
MeasuredScale keepMeasuredScale(PreferencesStore &store, MessageSink &messages, const QString &printer,
                                bool horizontal, const QString &measured, double nominalMillimetres,
                                const QString &decimalSeparator);

// The scale as the layout screen names it: "scale corrected to 99.2 % × 100.4 %".
QString printerScaleCaption(const PrinterScale &scale);

} // namespace nibruler
