// SPDX-License-Identifier: GPL-3.0-or-later
// How long one commit of a layout box takes on the real screen: the number check, the rule, and
// UpdateLayout with the line-set count and the preview redrawn.

#include "model/messagesink.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "qtbenchmarkmain.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void commitTopMargin(benchmark::State &state)
{
    QTemporaryDir folder;
    nibruler::SettingsPreferences preferences(folder.filePath(QStringLiteral("bench.ini")));
    nibruler::RecordingMessageSink messages;
    nibruler::ScriptedDialogs dialogs;
    nibruler::Program program(messages, preferences, &dialogs);
    program.model.DecimalSeparator = QStringLiteral(".");
    nibruler::Form2 &screen = program.layoutScreen();
    screen.show();
    const QString margins[] = {QStringLiteral("0.5"), QStringLiteral("0.75")};
    auto *topMargin = screen.findChild<nibruler::TextBox *>(QStringLiteral("Text12"));
    int i = 0;
    for (auto _ : state) {
        topMargin->setText(margins[i++ % 2]);
        Q_EMIT topMargin->lostFocus();
        QCoreApplication::processEvents();
    }
    if (!messages.messages().isEmpty())
        state.SkipWithError("a commit showed a message");
}
BENCHMARK(commitTopMargin)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
