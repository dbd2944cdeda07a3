// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/messagesink.h"

#include <QMessageBox>

namespace nibruler {

// Messages as modal message boxes with one OK button, over the active window.
class MessageBoxSink : public MessageSink
{
public:
    void show(const Message &message) override;

    // The box a message is shown in; its text is always plain text, never rich text.
    static void configure(QMessageBox &box, const Message &message);
};

} // namespace nibruler
