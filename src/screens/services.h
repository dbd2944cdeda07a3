// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/designdocument.h"
#include "render/sheetjob.h"

#include <memory>

namespace nibruler {

class Dialogs;
class MessageSink;
class PreferencesStore;
class Printer;

// What every screen works with besides its own controls: the design document, and the program's
// messages, preferences, dialogs and printer. The program owns it and hands it to each screen, so that no
// screen reaches back into the program.
class Services
{
public:
    Services(MessageSink &messages, PreferencesStore &preferences, Dialogs &dialogs);
    ~Services();

    DesignDocument document;
    MessageSink &messages;
    PreferencesStore &preferences;
    Dialogs &dialogs;

    // The printer object, acquired on first use and kept for the run.
    Printer &printer();
    bool hasPrinter() const { return bool(m_printer); }

    // What hears of each page a sheet's print job has drawn, and may cancel it. The window's shows a
    // progress dialog; tests put their own in its place.
    PrintProgressFactory printProgress;

private:
    std::unique_ptr<Printer> m_printer;
};

} // namespace nibruler
