// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/messagesink.h"

namespace nibruler {

// Messages on standard error, one line each, for the command line.
class StandardErrorSink : public MessageSink
{
public:
    void show(const Message &message) override;
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace nibruler
