// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/messageboxsink.h"

#include <QApplication>

namespace nibruler {

namespace {

// Shows a message as a modal box: show builds the box on the stack, configure fills it in using
// boxIcon, and exec blocks until the user closes it.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxSink::configure(QMessageBox &box, const Message &message)
{
    box.setWindowTitle(message.title);
    box.setTextFormat(Qt::PlainText);
    // The messages break their lines with a lone carriage return.
    QString text = message.text;
    // One for one: "a\r\nb" would become two line feeds, with a blank line between.
    text.replace(QChar(13), QChar(10));
    box.setText(text);
    box.setIcon(boxIcon(message.icon));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
}

void MessageBoxSink::show(const Message &message)
{
    // With no active window the parent is null, and the box stands on its own.
    QMessageBox box(QApplication::activeWindow());
    configure(box, message);
    box.exec();
}

} // namespace nibruler
