// SPDX-License-Identifier: GPL-3.0-or-later
// The rate of a fuzz target: its corpus fed to LLVMFuzzerTestOneInput pass after pass in this one
// process, as libFuzzer feeds it, and the inputs a second counted, on the wall clock and on the process's
// CPU clock. The process keeps to one CPU, as one fuzzing job does. Linked with the target's object code
// in the ordinary build, without libFuzzer or sanitizers.
//
//   nibruler_fuzz_rate_bench CORPUS_FOLDER [--passes N] [--min-seconds S] [--cpu N | --any-cpu]

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <time.h>

// The entry point every libFuzzer target defines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

struct Pass
{
    double wall = 0;
    double cpu = 0;
};

Pass replay(const QList<QByteArray> &inputs)
{
    const double wall = wallSeconds();
    const double cpu = processCpuSeconds();
    for (const QByteArray &input : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()),
                               std::size_t(input.size()));
    return {wallSeconds() - wall, processCpuSeconds() - cpu};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int usage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s CORPUS_FOLDER [--passes N>=1] [--min-seconds S>=0] [--cpu N | --any-cpu]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // No application is made here: the target makes the one it needs on its first input.
    const char *corpus = nullptr;
    int passes = 3;
    double minSeconds = 10;
    int cpu = sched_getcpu();
    for (int i = 1; i < argc; ++i) {
        const auto value = [&]() -> const char * {
            return i + 1 < argc ? argv[++i] : nullptr;
        };
        if (std::strcmp(argv[i], "--passes") == 0) {
            const char *text = value();
            passes = text ? std::atoi(text) : 0;
            if (passes < 1)
                return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--min-seconds") == 0) {
            const char *text = value();
            minSeconds = text ? std::atof(text) : -1;
            if (minSeconds < 0)
                return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--cpu") == 0) {
            const char *text = value();
            cpu = text ? std::atoi(text) : -1;
            if (cpu < 0)
                return usage(argv[0]);
        } else if (std::strcmp(argv[i], "--any-cpu") == 0) {
            cpu = -1;
        } else if (argv[i][0] != '-' && !corpus) {
            corpus = argv[i];
        } else {
            return usage(argv[0]);
        }
    }
    if (!corpus)
        return usage(argv[0]);

    QList<QByteArray> inputs;
    const QDir folder(QString::fromLocal8Bit(corpus));
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        inputs.append(file.readAll());
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs in %s\n", corpus);
        return 2;
    }

    // Pinned before the first input, so that every thread Qt starts keeps to the same CPU.
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) {
            std::fprintf(stderr, "cannot keep to CPU %d: %s\n", cpu, std::strerror(errno));
            return 2;
        }
    }

    // The first pass makes the application and warms the caches; it is not counted.
    const Pass warmup = replay(inputs);
    QList<double> wallRates;
    QList<double> cpuRates;
    double timed = 0;
    std::printf("%lld inputs of %s, %s, warm-up pass %.2f s\n", static_cast<long long>(inputs.size()), corpus,
                cpu >= 0 ? qPrintable(QStringLiteral("on CPU %1").arg(cpu)) : "on any CPU", warmup.wall);
    std::printf("pass   seconds   inputs/s   inputs per CPU second\n");
    for (int pass = 1; pass <= passes || timed < minSeconds; ++pass) {
        const Pass took = replay(inputs);
        timed += took.wall;
        const double n = double(inputs.size());
        wallRates.append(n / took.wall);
        cpuRates.append(n / took.cpu);
        std::printf("%4d %9.2f %10.1f %23.1f\n", pass, took.wall, wallRates.last(), cpuRates.last());
    }
    std::printf("median inputs/s: %.1f (per CPU second: %.1f)\n", median(wallRates), median(cpuRates));
    // A target that built screens made the application; ending it lets Qt free what it holds.
    delete QCoreApplication::instance();
    return 0;
}
