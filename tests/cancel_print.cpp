// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a guideline sheet of three pages on the queue named on the command line and cancels it after
// the second page, as the progress dialog's Cancel does, then prints a sheet of one page on the same
// printer; the CUPS queue test then checks that the queue printed that page alone.
#include "platform/application.h"
#include "platform/printer.h"
#include "render/printprogress.h"
#include "render/sheetdrawing.h"

#include <QApplication>
#include <cstdio>

namespace {

class CancelAfterSecondPage : public nibruler::PrintProgress
{
public:
    bool pageDone(int done) override { return done < 2; }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    nibruler::describeApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: cancel_print QUEUE\n");
        return 2;
    }
    nibruler::Printer printer;
    printer.usePrinter(QString::fromLocal8Bit(argv[1]));
    nibruler::SettingsModel model;
    model.Ascender3Nibs = model.Ascender2Nibs = model.Ascender1Nibs = 3;
    model.XHeightNibs = 5;
    model.Descender1Nibs = model.Descender2Nibs = model.Descender3Nibs = 3;
    model.SpaceNibs = 2;
    model.NibWidth = 0.1f;
    model.TopMargin = model.LeftMargin = 0.5f;
    model.LineLength = 7.5f;
    model.SlopeLineSpacing = 0.5f;
    model.LineSetsToPrint = 3;
    nibruler::SheetOptions options;
    options.copies = 3;
    CancelAfterSecondPage progress;
    if (nibruler::PrintGuidelineSheet(printer, model, options, &progress)) {
        std::fprintf(stderr, "cancel_print: the job was not cancelled\n");
        return 1;
    }
    if (const std::optional<QString> failure = printer.takeFailure()) {
        std::fprintf(stderr, "cancel_print: %s\n", qPrintable(*failure));
        return 1;
    }
    // The next job on the same printer prints as asked: the cancelled one leaves nothing behind.
    options.copies = 1;
    if (!nibruler::PrintGuidelineSheet(printer, model, options, nullptr)) {
        std::fprintf(stderr, "cancel_print: the job after the cancelled one was not printed\n");
        return 1;
    }
    return 0;
}
