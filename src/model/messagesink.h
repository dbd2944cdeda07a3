// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace nibruler {

enum class MessageIcon
{
    None,
    Information,
    Warning,
    Error
};

// One modal message: the catalogue's number (0 for the number checks' own messages), its title, its
// text with carriage returns (character 13) between lines, and its icon.
struct Message
{
    int number = 0;
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;

    friend bool operator==(const Message &, const Message &) = default;
};

// Where messages go: a modal message box in the program, a recorder in tests and on the command line.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns once the user has closed it.
    virtual void show(const Message &message) = 0;
};

class RecordingMessageSink : public MessageSink
{
public:
    void show(const Message &message) override { m_messages.append(message); }
    const QList<Message> &messages() const { return m_messages; }
    QList<Message> takeMessages() { return std::exchange(m_messages, {}); }

private:
    QList<Message> m_messages;
};

} // namespace nibruler
