// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/services.h"

#include "platform/printer.h"
#include "storage/printerscale.h"

namespace nibruler {

// Holds what the screens share and makes the printer on first request, with a lookup of stored
// scales by printer name.
Services::Services(MessageSink &messageSink, PreferencesStore &preferenceStore, Dialogs &dialogSource)
    : document(messageSink, preferenceStore), messages(messageSink), preferences(preferenceStore),
      dialogs(dialogSource)
{}

Services::~Services() = default;

Printer &Services::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<Printer>();
        // Looked up at each call, not kept; without a stored scale, a default PrinterScale.
        m_printer->scaleFor = [this](const QString &name) {
            return storedPrinterScale(preferences, name).value_or(PrinterScale{});
        };
    }
    return *m_printer;
}

} // namespace nibruler
