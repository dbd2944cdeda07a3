// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stderrsink.h"

#include <cstdio>

namespace nibruler {

// Puts each message on a single line, as simplified() folds line ends and runs of spaces in its
// text, and counts it for count().
void StandardErrorSink::show(const Message &message)
{
    ++m_count;
    QString text = message.text;
    text.replace(QChar(13), QLatin1Char(' '));
    const QString line = QStringLiteral("nibruler: %1: %2").arg(message.title, text.simplified());
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace nibruler
