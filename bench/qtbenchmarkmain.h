// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a Google Benchmark that drives the program's screens: an offscreen application with
// the program's names, then the benchmarks.
inline int runQtBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    nibruler::describeApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
