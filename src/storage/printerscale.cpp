// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/printerscale.h"

#include "model/localenumbers.h"
#include "model/messages.h"
#include "model/numberchecks.h"
#include "storage/preferences.h"

#include <QStringList>
#include <QUrl>
#include <cmath>

namespace nibruler {

namespace {

// Keeps a pair of correction factors, across and down, for a printer as text in the preferences
// store, and derives a factor from a measured length. Typed text goes through measuredScale, which
// shows a message when it refuses, to keepMeasuredScale, which merges the factor into the stored
// pair and writes it back. Measuring and reading apply the same limits. Storing, reading and
// removing all build their key with printerScaleKey, so a change to that coding loses sight of the
// scales already kept.
bool withinLimits(double scale)
{
    // Both ends count as inside; a NaN fails both comparisons and so is outside.
    return scale >= kLeastPrinterScale && scale <= kMostPrinterScale;
}

// Percent to a tenth, with the user's decimal separator.
QString percentText(double scale)
{
    // Rounded before formatting: 0.9923 gives 992.3, then 992, then "99.2 %".
    return withUserSeparator(QString::number(std::round(scale * 1000) / 10, 'f', 1)) + QStringLiteral(" %");
}

} // namespace

// The result is plain ASCII, so Latin-1 loses nothing: "A/b 1.2" becomes "A%2Fb%201%2E2".
QString printerScaleKey(const QString &printer)
{
    // "." and "~" too: QSettings keeps a key's "%" as it is, but a "." is ours to keep unambiguous.
    return QString::fromLatin1(printer.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

QString printerFromScaleKey(const QString &key)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(key.toLatin1()));
}

std::optional<PrinterScale> storedPrinterScale(const PreferencesStore &store, const QString &printer)
{
    const std::optional<QString> text = store.readIn(scalePreference::Section, printerScaleKey(printer));
    if (!text)
        return std::nullopt;
    // Runs of spaces collapse first, so "0,992  1.004" gives exactly two parts. An emptied key
    // does not, and so reads as nothing kept.
    const QStringList parts = text->simplified().replace(u',', u'.').split(u' ');
    if (parts.size() != 2)
        return std::nullopt;
    bool horizontalRead = false, verticalRead = false;
    const PrinterScale scale{parts[0].toDouble(&horizontalRead), parts[1].toDouble(&verticalRead)};
    if (!horizontalRead || !verticalRead || !withinLimits(scale.horizontal) || !withinLimits(scale.vertical))
        return std::nullopt;
    return scale;
}

// The limits are not checked here: a pair outside them is written, but storedPrinterScale then
// reads it as none.
void storePrinterScale(PreferencesStore &store, const QString &printer, const PrinterScale &scale)
{
    store.writeIn(scalePreference::Section, printerScaleKey(printer),
                  QString::number(scale.horizontal, 'g', 15) + u' ' +
                      QString::number(scale.vertical, 'g', 15));
}

void removePrinterScale(PreferencesStore &store, const QString &printer)
{
    store.removeIn(scalePreference::Section, printerScaleKey(printer));
}

std::optional<double> measuredScale(MessageSink &messages, const QString &measured, double nominalMillimetres,
                                    const QString &decimalSeparator)
{
    if (const std::optional<Message> failure =
            numberCheckFailure(NumberKind::NonZeroNumber, measured, decimalSeparator)) {
        messages.show(*failure);
        return std::nullopt;
    }
    const std::optional<double> length = toDouble(measured);
    // A 100 mm bar measured as 99.2 gives 0.992. Text that gives no number becomes 0, which the
    // limits refuse with the message below. The nominal length must not be zero.
    const double scale = length ? *length / nominalMillimetres : 0;
    if (!withinLimits(scale)) {
        // The limits are shown as lengths, not factors: for a 100 mm bar, 90 to 110.
        const auto limit = [nominalMillimetres](double bound) {
            return withUserSeparator(QString::number(nominalMillimetres * bound, 'g', 6));
        };
        messages.show(Message{0, QStringLiteral("Input Error"),
                              QStringLiteral("Measured length of the %1 mm bar must be from %2 to %3 mm.")
                                      .arg(withUserSeparator(QString::number(nominalMillimetres, 'g', 6)),
                                           limit(kLeastPrinterScale), limit(kMostPrinterScale)) +
                                  kMessageLineBreak + QStringLiteral("Resetting input box "),
                              MessageIcon::Warning});
        return std::nullopt;
    }
    return scale;
}

MeasuredScale keepMeasuredScale(PreferencesStore &store, MessageSink &messages, const QString &printer,
                                bool horizontal, const QString &measured, double nominalMillimetres,
                                const QString &decimalSeparator)
{
    // Measured before the store is touched, so a refusal leaves the kept pair as it was.
    const std::optional<double> scale =
        measuredScale(messages, measured, nominalMillimetres, decimalSeparator);
    if (!scale)
        return MeasuredScale::Refused;
    const std::optional<PrinterScale> kept = storedPrinterScale(store, printer);
    PrinterScale corrected = kept.value_or(PrinterScale{});
    (horizontal ? corrected.horizontal : corrected.vertical) = *scale;
    // With nothing kept yet, even a factor of exactly 1 is stored and reported as Kept.
    if (kept && *kept == corrected)
        return MeasuredScale::Unchanged;
    storePrinterScale(store, printer, corrected);
    return MeasuredScale::Kept;
}

QString printerScaleCaption(const PrinterScale &scale)
{
    return QStringLiteral("scale corrected to %1 × %2")
        .arg(percentText(scale.horizontal), percentText(scale.vertical));
}

} // namespace nibruler
