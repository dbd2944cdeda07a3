// SPDX-License-Identifier: GPL-3.0-or-later
// A dense guideline sheet written as PDF: A3 portrait in millimetres, nib 0.35 mm, inclined lines every
// millimetre, the ladder and the X on. "programSheet" prints it as the Print button does, through the
// printer object; "plainQPainter" draws the very same lines, boxes and texts with a bare QPainter on a
// QPrinter, which is what Qt costs on its own. Both write 600 dpi PDF files of the same paper.
#include "model/messagesink.h"
#include "plainpdf.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "qtbenchmarkmain.h"
#include "render/colours.h"
#include "render/recordingprinter.h"
#include "render/sheetdrawing.h"
#include "render/sheetjob.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/preferences.h"
#include "units/units.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace nibruler;

constexpr int kDotsPerInch = 600; // the printer object's PDF resolution

struct DenseSheet
{
    explicit DenseSheet(int copies)
    {
        program.exitProgram = [](int) {
        };
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
        program.lineSetScreen();
        Form2 &layout = program.layoutScreen();
        layout.choose(LayoutOption::Millimetre);
        layout.choose(LayoutOption::Portrait);
        type("Text4", QStringLiteral("297"));  // paper width
        type("Text3", QStringLiteral("420"));  // paper height
        type("Text7", QStringLiteral("0.35")); // nib width
        type("Text2", QStringLiteral("1"));    // inclined-line spacing
        type("Text18", QStringLiteral("250")); // line length
        type("Text1", QString::number(copies));
        for (PrintCheck check : {PrintCheck::Ladder, PrintCheck::X, PrintCheck::InclinedLines})
            layout.setCheckState(check, Qt::Checked);
        program.UpdateLayout();
    }

    // A box's text as typed: the program's own writes (Form2::setText) stand for the value it last
    // accepted, which printing would take instead.
    void type(const char *box, const QString &text)
    {
        program.layoutScreen().findChild<TextBox *>(QString::fromLatin1(box))->setText(text);
    }

    // What Print draws on one page, as a list, from the same boxes the same way. One page only: the
    // list of a hundred would weigh more than the PDF engine itself.
    QList<SurfaceOp> recordPage()
    {
        Form2 &layout = program.layoutScreen();
        form1 &lineSet = program.lineSetScreen();
        SheetOptions options;
        options.copies = 1;
        options.millimetre = true;
        options.caption = layout.text(LayoutField::Caption);
        options.lineColour = colourFromValue(layout.lineColour());
        options.baseLineWidth = printLineWidth(lineSet.text(LineSetField::BaseLineWidth));
        options.otherLineWidth = printLineWidth(lineSet.text(LineSetField::OtherLineWidth));
        options.inclinedLineWidth = printLineWidth(lineSet.text(LineSetField::InclinedLineWidth));
        program.DrawLineSet();
        options.angleDegrees = lineSet.text(LineSetField::SlopeAngle).toDouble();
        SettingsModel model = program.model;
        origin = QPointF(double(model.LeftDeadSpacePortrait), double(model.TopDeadSpacePortrait)) /
                 kMillimetresPerInch;
        RecordingPrinter recorder;
        PrintGuidelineSheet(recorder, model, options);
        return recorder.ops();
    }

    QTemporaryDir folder;
    SettingsPreferences preferences{folder.filePath(QStringLiteral("bench.ini"))};
    RecordingMessageSink messages;
    ScriptedDialogs dialogs;
    Program program{messages, preferences, &dialogs};
    QPointF origin; // inches: the portrait dead spaces
};

void reportPeakMemory(benchmark::State &state, qint64 fileBytes, qsizetype primitives)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    state.counters["pdf_MiB"] = double(fileBytes) / (1024 * 1024);
    state.counters["primitives"] = double(primitives);
}

// What printing will draw, as the Print button works it out before it starts.
SheetEstimate estimate(DenseSheet &sheet)
{
    Form2 &layout = sheet.program.layoutScreen();
    SheetOptions options;
    options.copies = sheetCopies(layout.text(LayoutField::Copies));
    options.millimetre = true;
    options.styles = sheet.program.document().design().lineStyles;
    sheet.program.DrawLineSet();
    options.angleDegrees = sheet.program.lineSetScreen().text(LineSetField::SlopeAngle).toDouble();
    Printer &printer = sheet.program.printer();
    const SettingsModel &model = sheet.program.model;
    const QPointF origin = QPointF(double(model.LeftDeadSpacePortrait), double(model.TopDeadSpacePortrait)) /
                           kMillimetresPerInch;
    printer.setPdfPage(PdfPage{QSizeF(297 / kMillimetresPerInch, 420 / kMillimetresPerInch), origin, origin});
    return estimateGuidelineSheet(printer, sheet.program.model, options);
}

void printSheet(benchmark::State &state, DenseSheet &sheet, qsizetype primitives)
{
    const QString pdf = sheet.folder.filePath(QStringLiteral("program.pdf"));
    for (auto _ : state) {
        sheet.dialogs.setNextFileName(pdf);
        if (!sheet.program.Print()) {
            state.SkipWithError("the sheet was not printed");
            break;
        }
    }
    reportPeakMemory(state, QFile(pdf).size(), primitives);
    state.counters["estimated_MiB"] = double(estimate(sheet).pdfBytes) / (1024 * 1024);
}

void programSheet(benchmark::State &state)
{
    const int copies = int(state.range(0));
    DenseSheet sheet(copies);
    printSheet(state, sheet, sheet.recordPage().size() * copies);
}

// The dense sheet with every line dotted and everything the line styles add: the midline, pen-angle guides
// at 30 degrees every 4 nib widths, the x-height tint and the scale bar. Dots are drawn as lines of their
// own, so the page holds many more of them.
void styledSheet(benchmark::State &state)
{
    const int copies = int(state.range(0));
    DenseSheet sheet(copies);
    LineStyles styles;
    styles.dash.fill(LineDash::Dotted);
    styles.midline = styles.penAngleGuides = styles.scaleBar = true;
    styles.penAngleDegrees = 30;
    styles.xHeightTint = 0xE0F0FF;
    sheet.program.document().setLineStyles(styles);
    const Design snapshot = sheet.program.document().snapshot();
    SheetOptions options = sheetOptions(snapshot);
    options.copies = 1;
    SettingsModel model = snapshot.model;
    RecordingPrinter recorder;
    PrintGuidelineSheet(recorder, model, options);
    printSheet(state, sheet, recorder.ops().size() * copies);
}

// The dense sheet with its inclined lines drawn closer until a page holds as many drawing operations
// as the printer takes on one page: the largest sheet it prints.
void largestSheet(benchmark::State &state)
{
    const int copies = int(state.range(0));
    DenseSheet sheet(copies);
    double allowed = 1, refused = 0.001; // inclined-line spacing in mm
    for (int step = 0; step < 40; ++step) {
        const double spacing = (allowed + refused) / 2;
        sheet.type("Text2", QString::number(spacing, 'f', 6));
        (estimate(sheet).tooManyOperations() ? refused : allowed) = spacing;
    }
    sheet.type("Text2", QString::number(allowed, 'f', 6));
    const SheetEstimate largest = estimate(sheet);
    state.counters["spacing_mm"] = allowed;
    printSheet(state, sheet, qsizetype(largest.operationsPerPage) * copies);
}

// The primitives drawn as a hand-written Qt program would: same paper, resolution, origin, pens, fills
// and fonts, nothing else.
void drawPlain(const QList<SurfaceOp> &page, int copies, const QString &pdf, QPointF originInches)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(kDotsPerInch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(297, 420), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Inch));
    QPainter painter(&printer);
    bench::placeTwipsOrigin(painter, originInches, kDotsPerInch);
    bench::PlainPage drawing;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            printer.newPage();
        drawing.draw(painter, printer, page, kTwipsPerInch / kDotsPerInch);
    }
    painter.end();
}

void plainQPainter(benchmark::State &state)
{
    const int copies = int(state.range(0));
    DenseSheet sheet(copies);
    const QList<SurfaceOp> page = sheet.recordPage();
    const QString pdf = sheet.folder.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state)
        drawPlain(page, copies, pdf, sheet.origin);
    reportPeakMemory(state, QFile(pdf).size(), page.size() * copies);
}

BENCHMARK(programSheet)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plainQPainter)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(styledSheet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(largestSheet)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
