// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole-process timing shared by the benchmarks that run programs: each run spawned afresh with a home of
// its own, timed on the wall clock from spawn to exit, with the CPU time and peak memory the kernel
// counted for it; the commands of a comparison take turns.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace nibruler::bench {

struct ProcessRun
{
    qint64 wallNs = 0;
    qint64 cpuNs = 0;   // user and system
    qint64 peakKiB = 0; // the largest resident size
};

struct Command
{
    QString name; // as the table shows it
    // The program and its arguments; "{run}" in an argument becomes the run's own folder, which is removed
    // after the run.
    QStringList arguments;
    QList<ProcessRun> runs; // the counted runs
};

struct RunOptions
{
    int runs = 21;
    int warmup = 1;
    int timeoutS = 30;
    // Passed to every run, with a fresh home (see runEnvironment in processbench.cpp).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Called after every run that succeeded, counted or not, while its folder still exists.
    std::function<void(const Command &, const QString &folder)> inspect;
};

struct RunFailure
{
    QString text;
    bool timedOut = false;
};

// Runs each command once a round, after the warm-up rounds, in turns: every other round in the opposite
// order, so that drifting load and caches weigh on all alike. A run that exits other than with status 0,
// or takes longer than the timeout (it is then killed), ends it all with the failure.
std::optional<RunFailure> runInTurns(const QList<Command *> &commands, const RunOptions &options);

double medianMs(const QList<ProcessRun> &runs, qint64 ProcessRun::*figure = &ProcessRun::wallNs);

// A table of the commands' median, fastest and slowest wall time, median CPU time and largest peak memory.
void printTable(QTextStream &out, const QList<const Command *> &commands);

// The options every driver takes: --runs, --warmup, --timeout.
struct RunOptionNames
{
    QCommandLineOption runs;
    QCommandLineOption warmup;
    QCommandLineOption timeout;
};
RunOptionNames addRunOptions(QCommandLineParser &parser, int defaultRuns = 21);
// The options read from the parser; nothing when one is out of range.
std::optional<RunOptions> runOptions(const QCommandLineParser &parser, const RunOptionNames &names);
inline constexpr char kRunOptionsUsage[] = "[--runs N>=1] [--warmup N>=0] [--timeout S>=1]";

// --nibruler PATH, the program every driver times.
QCommandLineOption nibrulerExecutableOption();

// A whole number of at least the minimum, or nothing.
std::optional<int> intAtLeast(const QString &text, int minimum);

// What the table's header line says of the runs.
QString runsDescription(const RunOptions &options);

} // namespace nibruler::bench
