// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/messages.h"

#include <QStringList>
#include <array>

namespace nibruler {

namespace {

// Turns a message number into a finished message and hands it to a sink. The texts sit in a
// constant table, split into up to three parts; catalogueMessage finds the entry and joins its
// parts, and ShowMessage passes the result on. Nothing here changes after start-up.
struct CatalogueEntry
{
    // Looked up by value and not by position, so the numbers may have gaps, such as 7 and 8, but
    // must stay unique: the first match wins.
    int number;
    std::array<const char *, 3> parts; // unused parts are nullptr
    const char *title;
    MessageIcon icon;
};

constexpr auto kInputError = "Input Error";
constexpr auto kWarning = "Warning";

// Parts are joined by the line break; "" as a last part makes the text end with a line break.
constexpr std::array<CatalogueEntry, 10> kCatalogue{{
    {3,
     {"Input must be a WHOLE NUMBER greater than 0.", "Resetting to previous", nullptr},
     kInputError,
     MessageIcon::Warning},
    {4,
     {"Input must be equal to or less than calculated value.",
      "Alter settings to print more Line Sets on the page.",
      "Resetting input box to automatically calculated value"},
     kInputError,
     MessageIcon::Warning},
    {5,
     {"Left Margin cannot be less than than Left Dead Space.", "Resetting input box ", nullptr},
     kInputError,
     MessageIcon::Warning},
    {6, {"Resetting preview screen scale ", nullptr, nullptr}, "Information", MessageIcon::Information},
    {9,
     {"Page Height cannot be less than top margin.", "Resetting.  ", nullptr},
     kWarning,
     MessageIcon::Error},
    {10,
     {"Page Width cannot be less than left margin.", "Resetting.  ", nullptr},
     kWarning,
     MessageIcon::Error},
    {11,
     {"Top Margin cannot be less than than Top Dead Space.", "Resetting input box ", nullptr},
     kInputError,
     MessageIcon::Warning},
    {12, {"No file selected", "", nullptr}, kWarning, MessageIcon::Error},
    {13, {"This is not a Nibruler file", "", nullptr}, kWarning, MessageIcon::Error},
    {14, {"Error loading Nibruler file ", "Please Check File Name", nullptr}, kWarning, MessageIcon::Error},
}};

} // namespace

std::optional<Message> catalogueMessage(int number)
{
    for (const CatalogueEntry &entry : kCatalogue) {
        if (entry.number != number)
            continue;
        QStringList parts;
        for (const char *part : entry.parts) {
            // Tests for a null pointer and not for empty text, because an empty part must still be
            // joined: number 12 becomes "No file selected" plus a line break.
            if (part)
                parts.append(QString::fromLatin1(part));
        }
        return Message{number, QString::fromLatin1(entry.title), parts.join(kMessageLineBreak), entry.icon};
    }
    return std::nullopt;
}

void ShowMessage(MessageSink &sink, int number)
{
    // Control comes back only when the sink's show returns.
    if (const std::optional<Message> message = catalogueMessage(number))
        sink.show(*message);
}

} // namespace nibruler
