// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of making a guideline sheet's PDF: the least a program must do to write the sheet that
// `nibruler --pdf` writes. A QGuiApplication, the sheet's lines, squares and texts worked out by the
// program's own drawing code (render/sheetdrawing.h) onto a recording, and that recording drawn with a
// plain QPainter on a QPdfWriter, one page per copy: the same paper, resolution, origin, pens and fonts,
// and so the same fractional coordinates, as the program's printer object.
//
// The designs are not read here. Each sheet's settings model and options are as the program had them
// for its design just before it drew the sheet, recorded once from it, so that the floor keeps building
// and drawing the same sheet whatever becomes of the program's screens and command line.
//
//   nibruler_pdf_floor --sheet NAME [--copies N] [--lines one|batched] OUT.pdf
//
// With --lines batched each run of lines of one pen is drawn by one drawLines call: the same lines at the
// same coordinates, in fewer PDF commands, which is the least Qt's PDF engine can be asked to do for them.

#include "model/settingsmodel.h"
#include "plainpdf.h"
#include "render/recordingprinter.h"
#include "render/sheetdrawing.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

using namespace nibruler;

constexpr int kDotsPerInch = 600; // the printer object's PDF resolution

// A sheet as the program had it just before drawing: the settings model's zones in nib widths, its
// lengths in the sheet's unit, and the options that differ between the sheets.
struct FloorSheet
{
    const char *name;
    const char *design;         // what nibruler is given for the same sheet
    std::array<float, 8> zones; // third, second, first ascender, x-height, three descenders, space
    float nibWidth;
    float slopeLineSpacing;
    float slopeAngle;
    QSizeF paper; // width and height
    float margin; // top and left
    float lineLength;
    float deadSpace; // all four
    qint16 lineSets;
    int copies;
    bool millimetre;
    const char *caption;
};

const FloorSheet kSheets[] = {
    // The default design, as a fresh start has it: US letter in inches.
    {"default",
     "(none: the default design)",
     {0, 1.5f, 3, 6.5f, 1, 2.5f, 1, 3},
     0.100000001f,
     0.5f,
     85,
     QSizeF(8.5, 11),
     0.5f,
     7.5f,
     0.25f,
     5,
     1,
     false,
     "Nibruler. NIB:width = 0.1 in."},
    {"foundational-letter",
     "examples/foundational-letter.nbr",
     {0, 1, 1.5f, 4.5f, 2.5f, 0, 0, 3},
     0.11811024f,
     0.5f,
     90,
     QSizeF(8.5, 11),
     0.75f,
     7,
     0.25f,
     6,
     1,
     false,
     "Nibruler, Hand = Foundational, NIB:brand = Speedball, :size = C2, :width = 0.118in."},
    // A3 portrait in millimetres, nib 0.35 mm, inclined lines every millimetre along a 250 mm line.
    {"dense-a3",
     "bench/designs/dense-a3.nbr",
     {0, 1.5f, 3, 6.5f, 1, 2.5f, 1, 3},
     0.349999994f,
     1,
     85,
     QSizeF(297, 420),
     12.6999998f,
     250,
     6.3499999f,
     61,
     10,
     true,
     "Nibruler. NIB:width = 2.54 mm."},
};

void fill(const FloorSheet &sheet, SettingsModel &m, SheetOptions &o)
{
    float SettingsModel::*const zones[] = {&SettingsModel::Ascender3Nibs,  &SettingsModel::Ascender2Nibs,
                                           &SettingsModel::Ascender1Nibs,  &SettingsModel::XHeightNibs,
                                           &SettingsModel::Descender1Nibs, &SettingsModel::Descender2Nibs,
                                           &SettingsModel::Descender3Nibs, &SettingsModel::SpaceNibs};
    for (std::size_t i = 0; i < sheet.zones.size(); ++i)
        m.*zones[i] = sheet.zones[i];
    m.NibWidth = sheet.nibWidth;
    m.SlopeLineSpacing = sheet.slopeLineSpacing;
    m.SlopeAngle = sheet.slopeAngle;
    m.PageWidth = float(sheet.paper.width());
    m.PageHeight = float(sheet.paper.height());
    m.TopMargin = m.LeftMargin = sheet.margin;
    m.LineLength = sheet.lineLength;
    m.TopDeadSpacePortrait = m.LeftDeadSpacePortrait = sheet.deadSpace;
    m.TopDeadSpaceLandscape = m.LeftDeadSpaceLandscape = sheet.deadSpace;
    m.LineSetsToPrint = sheet.lineSets;
    // Every recorded sheet has the ladder, the X and the inclined lines on, black lines, the base line
    // three dots wide and the others one, in portrait.
    o.copies = sheet.copies;
    o.millimetre = sheet.millimetre;
    o.ladder = o.x = o.inclined = true;
    o.lineColour = Qt::black;
    o.caption = QString::fromLatin1(sheet.caption);
    o.baseLineWidth = 3;
    o.otherLineWidth = 1;
    o.inclinedLineWidth = 1;
    o.angleDegrees = double(sheet.slopeAngle);
}

// The paper and the dead spaces in inches, as the program makes a PDF of them.
PdfPage pdfPage(const SettingsModel &model, bool millimetre)
{
    const auto inInches = [millimetre](float value) {
        return millimetre ? double(value) / 25.4 : double(value);
    };
    return PdfPage{QSizeF(inInches(model.PageWidth), inInches(model.PageHeight)),
                   QPointF(inInches(model.LeftDeadSpacePortrait), inInches(model.TopDeadSpacePortrait)),
                   QPointF(inInches(model.LeftDeadSpaceLandscape), inInches(model.TopDeadSpaceLandscape))};
}

// Records one page as the program's PDF printer would draw it: the paper's edges are where the ink
// reaches, and texts are measured on the PDF writer.
class PdfPageRecorder : public RecordingPrinter
{
public:
    PdfPageRecorder(const QPaintDevice &device, const PdfPage &page) : m_device(device)
    {
        portraitPaper = page.paperTwips(kPortrait);
        landscapePaper = page.paperTwips(kLandscape);
    }

    double TextWidth(const QString &text) const override
    {
        return QFontMetricsF(bench::sheetFont(FontSize), &m_device).horizontalAdvance(text) * twipsPerDot();
    }
    double printableLeft() const override { return paperArea()->left(); }
    double printableRight() const override { return paperArea()->right(); }

protected:
    double drawText(const QString &text) override
    {
        RecordingPrinter::drawText(text);
        return QFontMetricsF(bench::sheetFont(FontSize), &m_device).height() * twipsPerDot();
    }

private:
    static double twipsPerDot() { return bench::kBenchTwipsPerInch / kDotsPerInch; }
    const QPaintDevice &m_device;
};

int usage()
{
    std::fputs("usage: nibruler_pdf_floor --sheet NAME [--copies N] [--lines one|batched] OUT.pdf\nsheets:",
               stderr);
    for (const FloorSheet &sheet : kSheets)
        std::fprintf(stderr, " %s (%s)", sheet.name, sheet.design);
    std::fputc('\n', stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const FloorSheet *sheet = nullptr;
    std::optional<int> copies;
    const char *output = nullptr;
    bench::PlainPage::Lines lines = bench::PlainPage::Lines::OneByOne;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            ++i;
            for (const FloorSheet &known : kSheets) {
                if (std::strcmp(argv[i], known.name) == 0)
                    sheet = &known;
            }
            if (!sheet)
                return usage();
        } else if (std::strcmp(argv[i], "--copies") == 0 && i + 1 < argc) {
            copies = std::atoi(argv[++i]);
            if (*copies < 1)
                return usage();
        } else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc) {
            ++i;
            if (std::strcmp(argv[i], "batched") == 0)
                lines = bench::PlainPage::Lines::Batched;
            else if (std::strcmp(argv[i], "one") != 0)
                return usage();
        } else if (argv[i][0] != '-' && !output) {
            output = argv[i];
        } else {
            return usage();
        }
    }
    if (!sheet || !output)
        return usage();

    // As the program makes a PDF: no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    SettingsModel model;
    SheetOptions options;
    fill(*sheet, model, options);
    const int pages = copies.value_or(options.copies);
    const PdfPage page = pdfPage(model, options.millimetre);

    QPdfWriter writer(QString::fromLocal8Bit(output));
    writer.setResolution(kDotsPerInch);
    writer.setTitle(QStringLiteral("Nibruler")); // as the program names its PDFs
    QPageLayout layout(QPageSize(page.portraitSize, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       options.portrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF(),
                       QPageLayout::Inch);
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);

    // One page worked out, then drawn for every copy: each copy is the same page.
    options.copies = 1;
    PdfPageRecorder recorder(writer, page);
    PrintGuidelineSheet(recorder, model, options);

    QPainter painter(&writer);
    // Placed once: the painter keeps it from page to page, as the printer object's does.
    bench::placeTwipsOrigin(painter, options.portrait ? page.portraitOrigin : page.landscapeOrigin,
                            kDotsPerInch);
    bench::PlainPage drawing(lines);
    for (int copy = 0; copy < pages; ++copy) {
        if (copy > 0)
            writer.newPage();
        drawing.draw(painter, writer, recorder.ops(), bench::kBenchTwipsPerInch / kDotsPerInch);
    }
    if (!painter.end()) {
        std::fprintf(stderr, "nibruler_pdf_floor: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
