// SPDX-License-Identifier: GPL-3.0-or-later
// Times whole-process start-up, from spawn to the first painted window, of nibruler and of a bare Qt
// Widgets window, so that nibruler's own start-up cost can be read off against what Qt alone costs on
// the same machine and display.
//
// Both programs quit right after their first paint when NIBRULER_QUIT_AFTER_FIRST_PAINT=1, so the wall
// time from spawn to exit is the time to the first shown window plus an orderly shutdown.

#include "processbench.h"

#include <QCoreApplication>

using namespace nibruler::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times start-up to the first painted window of nibruler and of a minimal Qt Widgets window."));
    parser.addHelpOption();
    const QCommandLineOption nibrulerOption = nibrulerExecutableOption();
    const QCommandLineOption minimalOption(
        QStringLiteral("minimal"), QStringLiteral("The minimal window executable."), QStringLiteral("path"));
    parser.addOptions({nibrulerOption, minimalOption});
    const RunOptionNames runNames = addRunOptions(parser);
    parser.process(app);

    std::optional<RunOptions> options = runOptions(parser, runNames);
    if (!parser.isSet(nibrulerOption) || !parser.isSet(minimalOption) || !options) {
        err << "usage: " << QCoreApplication::applicationName() << " --nibruler PATH --minimal PATH "
            << kRunOptionsUsage << '\n';
        return 2;
    }
    options->environment.insert(QStringLiteral("NIBRULER_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));

    Command nibruler{QStringLiteral("nibruler"), {parser.value(nibrulerOption)}, {}};
    Command minimal{QStringLiteral("minimal"), {parser.value(minimalOption)}, {}};
    if (const std::optional<RunFailure> failure = runInTurns({&nibruler, &minimal}, *options)) {
        err << "startup_bench: " << failure->text;
        if (failure->timedOut)
            err << "; does it quit after its first paint when NIBRULER_QUIT_AFTER_FIRST_PAINT=1?";
        err << '\n';
        return 1;
    }

    out << "Start-up to first paint, " << runsDescription(*options) << ", QT_QPA_PLATFORM="
        << options->environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(default)")) << '\n';
    printTable(out, {&nibruler, &minimal});
    out.setRealNumberPrecision(2);
    out << "ratio of medians (nibruler / minimal): " << medianMs(nibruler.runs) / medianMs(minimal.runs)
        << '\n';
    return 0;
}
