// SPDX-License-Identifier: GPL-3.0-or-later
// Times `nibruler --pdf OUT.pdf [DESIGN]` as a whole process against the floor program drawing the same
// sheet (pdf_floor.cpp), the two in turns, and checks afterwards that the two drew the same pages.

#include "processbench.h"
#include "storage/qpdfaccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace nibruler::bench;

namespace {

// Each page's content stream as it is stored, still compressed: the program finishes Qt's PDF (its
// title, creator, viewer preference and designs) but copies these as they are, so they are the floor's
// byte for byte when the two draw the same sheet. Nothing when the file cannot be read.
QList<QByteArray> pageStreams(const QByteArray &pdf)
{
    QList<QByteArray> streams;
    for (const nibruler::qpdfaccess::PageSeen &page : nibruler::qpdfaccess::pages(pdf, false))
        streams.append(page.content);
    return streams;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times nibruler --pdf against a bare QPdfWriter program drawing the same sheet."));
    parser.addHelpOption();
    const QCommandLineOption nibrulerOption = nibrulerExecutableOption();
    const QCommandLineOption floorOption(QStringLiteral("floor"), QStringLiteral("The floor executable."),
                                         QStringLiteral("path"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"), QStringLiteral("The floor's sheet."),
                                         QStringLiteral("name"));
    const QCommandLineOption designOption(
        QStringLiteral("design"), QStringLiteral("The design nibruler prints; none: the default design."),
        QStringLiteral("file"));
    const QCommandLineOption oneByOneOption(
        QStringLiteral("one-by-one-floor"),
        QStringLiteral("Time the floor drawing each line with a call of its own as well."));
    parser.addOptions({nibrulerOption, floorOption, sheetOption, designOption, oneByOneOption});
    const RunOptionNames runNames = addRunOptions(parser);
    parser.process(app);

    std::optional<RunOptions> options = runOptions(parser, runNames);
    if (!parser.isSet(nibrulerOption) || !parser.isSet(floorOption) || !parser.isSet(sheetOption) ||
        !options) {
        err << "usage: " << QCoreApplication::applicationName()
            << " --nibruler PATH --floor PATH --sheet NAME [--design FILE] " << kRunOptionsUsage << '\n';
        return 2;
    }
    const QString design = parser.value(designOption);
    const QString pdf = QStringLiteral("{run}/sheet.pdf");

    Command nibruler{
        QStringLiteral("nibruler"), {parser.value(nibrulerOption), QStringLiteral("--pdf"), pdf}, {}};
    if (!design.isEmpty())
        nibruler.arguments << QFileInfo(design).absoluteFilePath();
    // The floor draws as nibruler does, each run of lines of one pen in one call; the same lines a call
    // each show what that is worth.
    Command floor{QStringLiteral("floor"),
                  {parser.value(floorOption), QStringLiteral("--sheet"), parser.value(sheetOption),
                   QStringLiteral("--lines"), QStringLiteral("batched"), pdf},
                  {}};
    Command oneByOne{QStringLiteral("floor, a call a line"), floor.arguments, {}};
    oneByOne.arguments[oneByOne.arguments.size() - 2] = QStringLiteral("one");
    QList<Command *> commands{&nibruler, &floor};
    if (parser.isSet(oneByOneOption))
        commands << &oneByOne;
    // The last PDF each wrote, to compare.
    QHash<QString, QByteArray> written;
    options->inspect = [&written](const Command &command, const QString &folder) {
        QFile file(folder + QStringLiteral("/sheet.pdf"));
        written[command.name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (const std::optional<RunFailure> failure = runInTurns(commands, *options)) {
        err << "pdf_bench: " << failure->text << '\n';
        return 1;
    }

    out << "nibruler --pdf OUT.pdf " << (design.isEmpty() ? QStringLiteral("(the default design)") : design)
        << " against the floor sheet " << parser.value(sheetOption) << ", " << runsDescription(*options)
        << '\n';
    printTable(out, {commands.cbegin(), commands.cend()});
    out.setRealNumberPrecision(2);
    for (const Command *other : commands.mid(1))
        out << "ratio of medians (nibruler / " << other->name
            << "): " << medianMs(nibruler.runs) / medianMs(other->runs) << '\n';
    const QByteArray ours = written.value(nibruler.name);
    const QByteArray floors = written.value(floor.name);
    out << "PDF bytes: nibruler " << ours.size() << ", floor " << floors.size() << "; "
        << (!pageStreams(ours).isEmpty() && pageStreams(ours) == pageStreams(floors)
                ? "the same pages"
                : "NOT the same pages: the floor no longer draws this sheet as nibruler does")
        << '\n';
    return 0;
}
