// SPDX-License-Identifier: GPL-3.0-or-later
// Times whole-process start-up, from spawn to the first painted window, of nibruler and of a bare Qt
// Widgets window, so that nibruler's own start-up cost can be read off against what Qt alone costs on
// the same machine and display.
//
// Both programs quit right after their first paint when NIBRULER_QUIT_AFTER_FIRST_PAINT=1, so the wall
// time from spawn to exit is the time to the first shown window plus an orderly shutdown.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <optional>

namespace {

struct Program
{
    QString name;
    QString path;
    QList<qint64> nsecs;
};

struct RunResult
{
    qint64 nsecs = 0;
    QString error; // empty when the run exited normally with status 0
};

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
    if (!env.contains(QStringLiteral("XDG_CACHE_HOME")) && env.contains(QStringLiteral("HOME")))
        env.insert(QStringLiteral("XDG_CACHE_HOME"),
                   env.value(QStringLiteral("HOME")) + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
    env.insert(QStringLiteral("NIBRULER_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    return env;
}

RunResult timeRun(const Program &program, const QProcessEnvironment &baseEnv, int timeoutMs)
{
    QTemporaryDir home;
    if (!home.isValid())
        return {0, QStringLiteral("cannot create a temporary home: %1").arg(home.errorString())};

    // Output goes to files rather than pipes, so reading it costs the measured run nothing.
    const QString stderrPath = home.filePath(QStringLiteral("stderr.txt"));
    QProcess process;
    process.setProgram(program.path);
    process.setProcessEnvironment(runEnvironment(baseEnv, home));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(stderrPath);

    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(-1))
        return {0, QStringLiteral("cannot start %1: %2").arg(program.path, process.errorString())};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return {0, QStringLiteral("%1 did not exit within %2 s; does it quit after its first paint when "
                                  "NIBRULER_QUIT_AFTER_FIRST_PAINT=1?")
                       .arg(program.path)
                       .arg(timeoutMs / 1000)};
    }
    const qint64 nsecs = timer.nsecsElapsed();

    QString failure;
    if (process.exitStatus() == QProcess::CrashExit)
        failure = QStringLiteral("%1 crashed").arg(program.path);
    else if (process.exitCode() != 0)
        failure = QStringLiteral("%1 exited with status %2").arg(program.path).arg(process.exitCode());
    if (!failure.isEmpty()) {
        const QString errors = tailOfFile(stderrPath);
        if (!errors.isEmpty())
            failure += QStringLiteral("; its error output:\n") + errors;
        return {0, failure};
    }
    return {nsecs, {}};
}

double toMs(qint64 nsecs)
{
    return static_cast<double>(nsecs) / 1e6;
}

double medianMs(QList<qint64> nsecs)
{
    std::sort(nsecs.begin(), nsecs.end());
    const qsizetype mid = nsecs.size() / 2;
    return nsecs.size() % 2 == 1 ? toMs(nsecs[mid]) : (toMs(nsecs[mid - 1]) + toMs(nsecs[mid])) / 2;
}

std::optional<int> intAtLeast(const QString &text, int minimum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times start-up to the first painted window of nibruler and of a minimal Qt Widgets window."));
    parser.addHelpOption();
    const QCommandLineOption nibrulerOption(
        QStringLiteral("nibruler"), QStringLiteral("The nibruler executable."), QStringLiteral("path"));
    const QCommandLineOption minimalOption(
        QStringLiteral("minimal"), QStringLiteral("The minimal window executable."), QStringLiteral("path"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs of each program."),
                                        QStringLiteral("N"), QStringLiteral("21"));
    const QCommandLineOption warmupOption(QStringLiteral("warmup"),
                                          QStringLiteral("Untimed runs of each program first."),
                                          QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
                                           QStringLiteral("Seconds a run may take before it counts as hung."),
                                           QStringLiteral("S"), QStringLiteral("30"));
    parser.addOptions({nibrulerOption, minimalOption, runsOption, warmupOption, timeoutOption});
    parser.process(app);

    const std::optional<int> runs = intAtLeast(parser.value(runsOption), 1);
    const std::optional<int> warmup = intAtLeast(parser.value(warmupOption), 0);
    const std::optional<int> timeoutS = intAtLeast(parser.value(timeoutOption), 1);
    if (!parser.isSet(nibrulerOption) || !parser.isSet(minimalOption) || !runs || !warmup || !timeoutS) {
        err << "usage: " << QCoreApplication::applicationName()
            << " --nibruler PATH --minimal PATH [--runs N] [--warmup N] [--timeout S]\n"
            << "  --runs N needs N >= 1, --warmup N needs N >= 0, --timeout S needs S >= 1\n";
        return 2;
    }

    Program nibruler{QStringLiteral("nibruler"), parser.value(nibrulerOption), {}};
    Program minimal{QStringLiteral("minimal"), parser.value(minimalOption), {}};
    const QProcessEnvironment baseEnv = QProcessEnvironment::systemEnvironment();
    const int timeoutMs = *timeoutS * 1000;

    // The two programs alternate, and so does which goes first in each pair, so that drifting machine
    // load and cache state weigh on both alike.
    for (int i = -*warmup; i < *runs; ++i) {
        Program *const order[2] = {i % 2 == 0 ? &nibruler : &minimal, i % 2 == 0 ? &minimal : &nibruler};
        for (Program *program : order) {
            const RunResult result = timeRun(*program, baseEnv, timeoutMs);
            if (!result.error.isEmpty()) {
                err << "startup_bench: " << result.error << '\n';
                return 1;
            }
            if (i >= 0)
                program->nsecs.append(result.nsecs);
        }
    }

    const QString platform = baseEnv.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(default)"));
    out << "Start-up to first paint, " << *runs << " runs each after " << *warmup
        << " warm-up, QT_QPA_PLATFORM=" << platform << '\n';
    out << "program    median ms    min ms    max ms\n";
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    for (const Program *program : {&nibruler, &minimal}) {
        const auto [lo, hi] = std::minmax_element(program->nsecs.cbegin(), program->nsecs.cend());
        out << qSetFieldWidth(10) << Qt::left << program->name << Qt::right << medianMs(program->nsecs)
            << toMs(*lo) << toMs(*hi) << qSetFieldWidth(0) << '\n';
    }
    out.setRealNumberPrecision(2);
    out << "ratio of medians (nibruler / minimal): " << medianMs(nibruler.nsecs) / medianMs(minimal.nsecs)
        << '\n';
    return 0;
}
