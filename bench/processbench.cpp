// SPDX-License-Identifier: GPL-3.0-or-later
#include "processbench.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <vector>

namespace nibruler::bench {

namespace {

// Gives at most the last 4000 bytes of the file, decoded and trimmed. A file that cannot be opened
// gives an empty string, which runOnce treats as no error output.
QString tailOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    constexpr qsizetype maxChars = 4000;
    return QString::fromLocal8Bit(text.size() > maxChars ? text.right(maxChars) : text).trimmed();
}

// Each run gets a home of its own, so no run reads the user's settings or what an earlier run wrote:
// every run is a first start. The cache stays where the caller's is, so font caches are as warm as on a
// normal start rather than rebuilt on every run.
QProcessEnvironment runEnvironment(const QProcessEnvironment &base, const QTemporaryDir &home)
{
    QProcessEnvironment env = base;
    // This has to come before HOME is replaced below: with HOME=/home/u the cache becomes
    // /home/u/.cache, not a folder in the temporary home. A cache folder the caller has set is
    // kept.
    if (!env.contains(QStringLiteral("XDG_CACHE_HOME")) && env.contains(QStringLiteral("HOME")))
        env.insert(QStringLiteral("XDG_CACHE_HOME"),
                   env.value(QStringLiteral("HOME")) + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("HOME"), home.path());
    // Set outright, because the base environment may already carry these variables, and they would
    // win over the new HOME.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
    return env;
}

// Only the difference between two readings means anything; this clock does not jump when the
// system's time of day is set.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Widened to 64 bits before multiplying: 1 s and 250000 µs give 1250000000 ns.
qint64 toNs(const timeval &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + qint64(time.tv_usec) * 1000;
}

// A NULL-terminated array of C strings that lives as long as the list of bytes it points into.
std::vector<char *> cStrings(std::vector<QByteArray> &bytes)
{
    std::vector<char *> pointers;
    for (QByteArray &text : bytes)
        pointers.push_back(text.data());
    // posix_spawnp finds the end of the arguments and of the environment by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

// Either failure is set and run holds only zeros, or failure is empty and run holds the figures.
struct RunOutcome
{
    ProcessRun run;
    std::optional<RunFailure> failure;
};

// Prepares folder, arguments and environment, spawns the program, waits for it beside a watchdog
// thread, then turns the exit status into a failure or into figures. The temporary folder goes
// when this returns, so whatever reads from it must do so before then.
RunOutcome runOnce(const Command &command, const RunOptions &options)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {{},
                RunFailure{QStringLiteral("cannot create a temporary folder: %1").arg(folder.errorString())}};

    std::vector<QByteArray> argumentBytes;
    // The loop works on a copy, since replace changes the string in place; the command keeps its
    // "{run}" for the next run, which has another folder.
    for (QString argument : command.arguments)
        argumentBytes.push_back(argument.replace(QStringLiteral("{run}"), folder.path()).toLocal8Bit());
    std::vector<QByteArray> environmentBytes;
    for (const QString &entry : runEnvironment(options.environment, folder).toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> argv = cStrings(argumentBytes);
    std::vector<char *> envp = cStrings(environmentBytes);

    // Output goes to files rather than pipes, so that collecting it costs the timed run nothing.
    const QString stderrPath = folder.filePath(QStringLiteral("stderr.txt"));
    const QByteArray stderrBytes = stderrPath.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrBytes.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // Read after all the preparation, so that only the spawn and the run itself are timed.
    const qint64 started = monotonicNs();
    pid_t pid = 0;
    // Searches PATH when the program's name has no slash. The error number is the return value,
    // not errno, hence strerror(spawned) below.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {
            {},
            RunFailure{QStringLiteral("cannot start %1: %2")
                           .arg(command.arguments.value(0), QString::fromLocal8Bit(std::strerror(spawned)))}};

    // A watchdog kills a run that outlasts the timeout; the wait below then returns.
    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by the mutex. The flag killed is written by the watchdog and read only after the
    // join.
    bool exited = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // Returns false only if the time ran out with exited still false. If the program ends
        // before this wait begins, the condition already holds and the watchdog leaves at once.
        if (!finished.wait_for(lock, std::chrono::seconds(options.timeoutS), [&] { return exited; })) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    });
    int status = 0;
    rusage usage{};
    pid_t waited = -1;
    // wait4 rather than waitpid, because it also hands back the resource usage of this one child.
    // A wait interrupted by a signal is taken up again.
    do {
        waited = ::wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    // Read before the watchdog is stopped, so that its wake-up and join are not counted.
    const qint64 ended = monotonicNs();
    {
        std::lock_guard lock(mutex);
        exited = true;
    }
    finished.notify_one();
    // No return may be put between the thread's start and this join: destroying a thread that is
    // still joinable ends the whole process.
    watchdog.join();

    const QString program = command.arguments.value(0);
    // Tested before the status, which would otherwise report the watchdog's own SIGKILL as an
    // ordinary signal.
    if (killed)
        return {{},
                RunFailure{QStringLiteral("%1 did not exit within %2 s").arg(program).arg(options.timeoutS),
                           true}};
    QString failure;
    if (waited < 0)
        failure = QStringLiteral("cannot wait for %1: %2")
                      .arg(program, QString::fromLocal8Bit(std::strerror(errno)));
    else if (WIFSIGNALED(status))
        failure = QStringLiteral("%1 was ended by signal %2").arg(program).arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        failure = QStringLiteral("%1 exited with status %2").arg(program).arg(WEXITSTATUS(status));
    if (!failure.isEmpty()) {
        // Shows the arguments as the command holds them, with "{run}" not replaced.
        failure += QStringLiteral(" (%1)").arg(command.arguments.join(QLatin1Char(' ')));
        const QString errors = tailOfFile(stderrPath);
        if (!errors.isEmpty())
            failure += QStringLiteral("; its error output:\n") + errors;
        return {{}, RunFailure{failure}};
    }
    // Both readings are already taken, so the time spent in inspect does not count.
    if (options.inspect)
        options.inspect(command, folder.path());
    return {ProcessRun{ended - started, toNs(usage.ru_utime) + toNs(usage.ru_stime), usage.ru_maxrss}, {}};
}

double toMs(qint64 nsecs)
{
    return static_cast<double>(nsecs) / 1e6;
}

} // namespace

std::optional<RunFailure> runInTurns(const QList<Command *> &commands, const RunOptions &options)
{
    // Warm-up rounds have negative numbers: warmup 1 and runs 3 give rounds -1, 0, 1 and 2, of
    // which the last three are recorded.
    for (int round = -options.warmup; round < options.runs; ++round) {
        QList<Command *> order = commands;
        // Compared with 0 rather than 1, because -1 % 2 is -1 in C++ and odd warm-up rounds must
        // be reversed too.
        if (round % 2 != 0)
            std::reverse(order.begin(), order.end());
        for (Command *command : order) {
            RunOutcome outcome = runOnce(*command, options);
            if (outcome.failure)
                return outcome.failure;
            // Runs are added to those the command already holds; nothing here clears the list, not
            // even after a failure.
            if (round >= 0)
                command->runs.append(outcome.run);
        }
    }
    return std::nullopt;
}

double medianMs(const QList<ProcessRun> &runs, qint64 ProcessRun::*figure)
{
    QList<qint64> values;
    for (const ProcessRun &run : runs)
        values.append(run.*figure);
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    // For 10, 20, 30 and 40 ms, mid is 2 and the result is the mean of 20 and 30, 25 ms. For three
    // values mid is 1, the middle one.
    return values.size() % 2 == 1 ? toMs(values[mid]) : (toMs(values[mid - 1]) + toMs(values[mid])) / 2;
}

// Every command needs at least one recorded run, since the fastest and slowest are dereferenced
// without a test.
void printTable(QTextStream &out, const QList<const Command *> &commands)
{
    qsizetype nameWidth = 8;
    for (const Command *command : commands)
        nameWidth = std::max(nameWidth, command->name.size() + 2);
    // A field width stays in force for each later item, so it is set back to 0 before the fixed
    // headings.
    out << qSetFieldWidth(int(nameWidth)) << Qt::left << "program" << qSetFieldWidth(0) << Qt::right
        << "median ms    min ms    max ms    cpu ms  peak MiB\n";
    // Notation and precision stay set on the stream after the return; startup_bench prints its
    // ratio in this fixed notation.
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    for (const Command *command : commands) {
        const auto byWall = [](const ProcessRun &a, const ProcessRun &b) {
            return a.wallNs < b.wallNs;
        };
        const auto [lo, hi] = std::minmax_element(command->runs.cbegin(), command->runs.cend(), byWall);
        qint64 peak = 0;
        for (const ProcessRun &run : command->runs)
            peak = std::max(peak, run.peakKiB);
        // The widths, 9 and then 10 four times, match the headings above.
        out << qSetFieldWidth(int(nameWidth)) << Qt::left << command->name << qSetFieldWidth(9) << Qt::right
            << medianMs(command->runs) << qSetFieldWidth(10) << toMs(lo->wallNs) << toMs(hi->wallNs)
            << medianMs(command->runs, &ProcessRun::cpuNs) << double(peak) / 1024 << qSetFieldWidth(0)
            << '\n';
    }
}

QCommandLineOption nibrulerExecutableOption()
{
    return QCommandLineOption(QStringLiteral("nibruler"), QStringLiteral("The nibruler executable."),
                              QStringLiteral("path"));
}

// Text that is empty, has a fraction or does not fit an int is refused, just as a number below the
// minimum is.
std::optional<int> intAtLeast(const QString &text, int minimum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

// Call before the parser processes the command line, and keep the result: runOptions looks the
// values up with it. Defaults pass through the same range checks as typed values.
RunOptionNames addRunOptions(QCommandLineParser &parser, int defaultRuns)
{
    RunOptionNames names{
        QCommandLineOption(QStringLiteral("runs"), QStringLiteral("Timed runs of each program."),
                           QStringLiteral("N"), QString::number(defaultRuns)),
        QCommandLineOption(QStringLiteral("warmup"), QStringLiteral("Untimed runs of each program first."),
                           QStringLiteral("N"), QStringLiteral("1")),
        QCommandLineOption(QStringLiteral("timeout"),
                           QStringLiteral("Seconds a run may take before it counts as hung."),
                           QStringLiteral("S"), QStringLiteral("30")),
    };
    parser.addOptions({names.runs, names.warmup, names.timeout});
    return names;
}

// Fills in only the three numbers; environment and inspect keep their defaults for the caller to
// change.
std::optional<RunOptions> runOptions(const QCommandLineParser &parser, const RunOptionNames &names)
{
    const std::optional<int> runs = intAtLeast(parser.value(names.runs), 1);
    const std::optional<int> warmup = intAtLeast(parser.value(names.warmup), 0);
    const std::optional<int> timeoutS = intAtLeast(parser.value(names.timeout), 1);
    if (!runs || !warmup || !timeoutS)
        return std::nullopt;
    RunOptions options;
    options.runs = *runs;
    options.warmup = *warmup;
    options.timeoutS = *timeoutS;
    return options;
}

QString runsDescription(const RunOptions &options)
{
    return QStringLiteral("%1 runs each after %2 warm-up").arg(options.runs).arg(options.warmup);
}

} // namespace nibruler::bench
