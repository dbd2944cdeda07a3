// SPDX-License-Identifier: GPL-3.0-or-later
// Times a batch of designs made into one PDF, `nibruler --pdf OUT.pdf d01.nbr ... d50.nbr`, against the
// first design alone, the two in turns, as whole processes: what each design beyond the first costs is
// (t(batch) - t(1)) / (count - 1), start-up and the PDF file's own cost taken out.

#include "processbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace nibruler::bench;

// Copies the given designs into a temporary folder until the batch is full, then has runInTurns
// time two command lines: one with only the first copy, one with them all. The medians of the two
// sets of runs give the cost of each further design. Bad arguments exit with 2, a failed copy or
// run with 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times nibruler --pdf on a batch of designs against the first design alone."));
    parser.addHelpOption();
    const QCommandLineOption nibrulerOption = nibrulerExecutableOption();
    const QCommandLineOption designOption(
        QStringLiteral("design"),
        QStringLiteral("A design of the batch; repeat it, the designs are taken in turn."),
        QStringLiteral("file"));
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Designs in the batch."),
                                         QStringLiteral("N"), QStringLiteral("50"));
    parser.addOptions({nibrulerOption, designOption, countOption});
    const RunOptionNames runNames = addRunOptions(parser, 11);
    parser.process(app);

    const std::optional<RunOptions> options = runOptions(parser, runNames);
    // At least 2, because the result is divided by count - 1.
    const std::optional<int> count = intAtLeast(parser.value(countOption), 2);
    const QStringList sources = parser.values(designOption);
    if (!parser.isSet(nibrulerOption) || sources.isEmpty() || !count || !options) {
        err << "usage: " << QCoreApplication::applicationName()
            << " --nibruler PATH --design FILE [--design FILE ...] [--count N>=2] " << kRunOptionsUsage
            << '\n';
        return 2;
    }

    // The batch: copies of the designs given, in turn, named in the order they print.
    QTemporaryDir folder;
    // The folder and the copies in it are deleted when this object goes out of scope, on the early
    // returns too, so it must outlive the runs.
    if (!folder.isValid()) {
        err << "batch_bench: cannot create a temporary folder: " << folder.errorString() << '\n';
        return 1;
    }
    QStringList batch;
    for (int i = 0; i < *count; ++i) {
        // Two digits are a minimum width: i = 0 gives d01.nbr, i = 99 gives d100.nbr.
        const QString copy = folder.filePath(QStringLiteral("d%1.nbr").arg(i + 1, 2, 10, QLatin1Char('0')));
        // The index wraps round: two designs and a count of 5 give first, second, first, second,
        // first.
        if (!QFile::copy(sources[i % sources.size()], copy)) {
            err << "batch_bench: cannot copy " << sources[i % sources.size()] << " to " << copy << '\n';
            return 1;
        }
        batch << copy;
    }

    const QString program = parser.value(nibrulerOption);
    const QStringList pdf{program, QStringLiteral("--pdf"), QStringLiteral("{run}/batch.pdf")};
    // The same file that opens the full batch, so the difference between the two commands comes
    // from copies 2 to count.
    Command one{QStringLiteral("1 design"), pdf + batch.mid(0, 1), {}};
    Command all{QStringLiteral("%1 designs").arg(*count), pdf + batch, {}};
    // Passed by address, so the timings end up in the runs of these two objects, which the table
    // and the medians below read.
    if (const std::optional<RunFailure> failure = runInTurns({&one, &all}, *options)) {
        err << "batch_bench: " << failure->text << '\n';
        return 1;
    }

    QStringList names;
    for (const QString &source : sources)
        names << QFileInfo(source).fileName();
    out << "nibruler --pdf OUT.pdf of " << *count << " designs (" << names.join(QStringLiteral(", "))
        << " in turn) against the first alone, " << runsDescription(*options) << '\n';
    printTable(out, {&one, &all});
    out.setRealNumberPrecision(1);
    // With a count of 50 and medians of 610 ms and 120 ms, this is 490 / 49 = 10 ms.
    out << "ms per design beyond the first, (t(" << *count << ") - t(1)) / " << *count - 1 << ": "
        << (medianMs(all.runs) - medianMs(one.runs)) / (*count - 1) << '\n';
    return 0;
}
