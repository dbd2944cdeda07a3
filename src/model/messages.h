// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/messagesink.h"

#include <optional>

namespace nibruler {

// The line break inside message texts: a lone carriage return, as the messages have always had it.
inline constexpr QChar kMessageLineBreak = QChar(13);

// The numbered warning of the catalogue, or nothing for a number the catalogue does not have.
std::optional<Message> catalogueMessage(int number);

// Shows the numbered warning and waits for the user; a number outside the catalogue shows nothing.
void ShowMessage(MessageSink &sink, int number);

} // namespace nibruler
