// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet view on a dense sheet: A3 portrait in millimetres, nib 0.35 mm, inclined lines every
// millimetre, the ladder and the X on, the view at fit-page size. "commitAlone" commits the top margin
// with no view open, as bench_layout_commit does on the default sheet; "commitWithView" commits it with
// the view open until the view has drawn the page afresh, on a thread of its own, and painted it;
// "viewGather" is what the user-interface thread spends on a redraw: the sheet gathered from the screens
// and weighed against the print bound; "viewRedraw" is the whole redraw on one thread: gathered, weighed
// and drawn at the size the view shows it, on a screen of one and of two device pixels to the pixel.
#include "model/messagesink.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "qtbenchmarkmain.h"
#include "render/sheetpicture.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/printing.h"
#include "screens/program.h"
#include "screens/sheetview.h"
#include "storage/preferences.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace nibruler;

struct DenseSheet
{
    DenseSheet()
    {
        program.exitProgram = [](int) {
        };
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
        program.lineSetScreen();
        Form2 &layout = program.layoutScreen();
        layout.findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true); // millimetres
        const std::pair<const char *, const char *> boxes[] = {
            {"Text4", "297"}, {"Text3", "420"}, {"Text7", "0.35"}, {"Text2", "1"}, {"Text18", "250"}};
        for (const auto &[name, text] : boxes)
            box(name)->setText(QString::fromLatin1(text));
        for (const char *check : {"Check1", "Check2", "Check3"})
            layout.findChild<QCheckBox *>(QString::fromLatin1(check))->setChecked(true);
        layout.show();
        program.UpdateLayout();
    }

    TextBox *box(const char *name)
    {
        return program.layoutScreen().findChild<TextBox *>(QString::fromLatin1(name));
    }

    // One commit of the top margin, alternating between two values, and what the event loop does next.
    void commitTopMargin()
    {
        TextBox *topMargin = box("Text12");
        topMargin->setText(m_margins[m_commits++ % 2]);
        Q_EMIT topMargin->lostFocus();
        QCoreApplication::processEvents();
    }

    SheetView &openView()
    {
        program.showSheetView();
        SheetView &view = *program.sheetView();
        view.resize(700, 950);
        QCoreApplication::processEvents();
        return view;
    }

    QTemporaryDir folder;
    SettingsPreferences preferences{folder.filePath(QStringLiteral("bench.ini"))};
    RecordingMessageSink messages;
    ScriptedDialogs dialogs;
    Program program{messages, preferences, &dialogs};
    const QString m_margins[2] = {QStringLiteral("12"), QStringLiteral("14")};
    int m_commits = 0;
};

void reportSheet(benchmark::State &state, DenseSheet &sheet)
{
    state.counters["line_sets"] = sheet.program.model.LineSetsToPrint;
    if (!sheet.messages.messages().isEmpty())
        state.SkipWithError("a commit showed a message");
}

void commitAlone(benchmark::State &state)
{
    DenseSheet sheet;
    for (auto _ : state)
        sheet.commitTopMargin();
    reportSheet(state, sheet);
}

void commitWithView(benchmark::State &state)
{
    DenseSheet sheet;
    SheetView &view = sheet.openView();
    QWidget *canvas = view.findChild<QAbstractScrollArea *>(QStringLiteral("SheetCanvas"))->viewport();
    for (auto _ : state) {
        const int redraws = view.redraws();
        sheet.commitTopMargin();
        // Until the page is drawn, on the view's own thread, and painted.
        while (view.redraws() == redraws || !view.pictureCurrent())
            QCoreApplication::processEvents();
        canvas->repaint();
    }
    reportSheet(state, sheet);
    state.counters["pixels_per_inch"] = view.pixelsPerInch();
}

void viewRedraw(benchmark::State &state)
{
    DenseSheet sheet;
    SheetView &view = sheet.openView();
    const double pixelsPerInch = view.pixelsPerInch() * double(state.range(0));
    qint64 pixels = 0;
    for (auto _ : state) {
        const SheetPictureInput input = sheetAsPrinted(sheet.program.services());
        if (sheetRefused(input)) {
            state.SkipWithError("the sheet is refused");
            break;
        }
        const QImage page = drawSheetPicture(input, pixelsPerInch);
        pixels = qint64(page.width()) * page.height();
        benchmark::DoNotOptimize(page.constBits());
    }
    reportSheet(state, sheet);
    state.counters["pixels_per_inch"] = pixelsPerInch;
    state.counters["page_pixels"] = double(pixels);
}

void viewGather(benchmark::State &state)
{
    DenseSheet sheet;
    for (auto _ : state) {
        const SheetPictureInput input = sheetAsPrinted(sheet.program.services());
        benchmark::DoNotOptimize(sheetRefused(input));
    }
    reportSheet(state, sheet);
}

BENCHMARK(commitAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(commitWithView)->Unit(benchmark::kMillisecond);
BENCHMARK(viewGather)->Unit(benchmark::kMillisecond);
BENCHMARK(viewRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
