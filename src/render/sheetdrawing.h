// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/linestyles.h"
#include "model/settingsmodel.h"
#include "units/units.h"

#include <QColor>
#include <QString>
#include <optional>

namespace nibruler {

class PrinterSurface;
class PrintProgress;

// What the guideline sheet takes from the screens besides the settings model.
struct SheetOptions
{
    int copies = 1;
    bool portrait = true;    // Option3 on the layout screen
    bool millimetre = false; // Option2
    bool ladder = true;      // Check1
    bool x = true;           // Check2
    bool inclined = true;    // Check3
    QColor lineColour = Qt::black;
    QString caption;          // Text5
    qint16 baseLineWidth = 1; // form1.Text14, printer dots
    qint16 otherLineWidth = 1;
    qint16 inclinedLineWidth = 1;
    double angleDegrees = 85; // form1.Text9
    LineStyles styles;        // plain: every line solid in the line colour, nothing more
};

// The scale bar's lengths on the paper, in millimetres.
inline constexpr double kScaleBarAboveFootMm = 3; // above the lowest printable line the count knows
inline constexpr double kScaleBarTickMm = 2;
inline constexpr double kScaleBarEndTickMm = 4;
inline constexpr double kScaleBarTextGapMm = 1; // from the last tick to the text

// The scale bar of a design in that unit: 100 mm with a tick every 10 mm, or 4 in with one every half
// inch, and the words written after it.
struct ScaleBar
{
    double lengthTwips = 0;
    int intervals = 0; // between ticks
    QString words;
};
ScaleBar scaleBar(bool millimetre);

// The number of copies in the copies box: the number truncated, nothing printed for none or a text
// that is no number.
int sheetCopies(const QString &text1);

// A line-width box as a 16-bit whole number, halves to the even neighbour; 1 for a text that is no
// number.
qint16 printLineWidth(const QString &text);

// The guideline sheet on the printer: the copies, each on its own page, and one EndDoc. The model must
// be freshly read from the screens; with millimetres its lengths are left in inches, and LineSetNibs
// and PrintLineOffsetNibs keep the values printing gave them. Lines and squares wholly off the paper
// are left out. The progress, if any, hears of every page; when it cancels, the job is abandoned
// (AbortDoc) and the result is false.
bool PrintGuidelineSheet(PrinterSurface &printer, SettingsModel &model, const SheetOptions &options,
                         PrintProgress *progress = nullptr);

// Drawing operations one page may hold: a page of two million takes some seconds and a few hundred
// megabytes to print; far beyond it a page takes minutes and gigabytes.
inline constexpr qint64 kMostOperationsPerPage = 2'000'000;

// What a guideline sheet will draw, worked out before anything is drawn.
struct SheetEstimate
{
    // Lines, squares and texts on a page: of the inclined lines those across the paper, of the rest all.
    qint64 operationsPerPage = 0;
    int pages = 0;
    qint64 pdfBytes = 0; // the size of the sheet as a PDF, near enough to weigh it against a disk
    // Counting stopped here: the page holds more than a page may.
    bool tooManyOperations() const { return operationsPerPage > kMostOperationsPerPage; }
    // Long enough to show its progress and to offer a Cancel.
    bool takesAWhile() const;
};

// What PrintGuidelineSheet would draw with the same printer, model and options. Sets the printer's
// orientation, as printing does first.
SheetEstimate estimateGuidelineSheet(PrinterSurface &printer, SettingsModel model,
                                     const SheetOptions &options);

// Where the horizontal guide lines of a sheet land against its paper, as PrintGuidelineSheet would draw
// them with the same printer, model and options.
struct GuideLineReach
{
    // Some length of one guide line at least lands on the paper, or the paper is not known; none without
    // line sets, and none where the lines have no length.
    bool onPaper = false;
    // How far, in twips, their right ends lie beyond the printable right edge, which the ink does not
    // cross (for a file, the paper's edge); 0 within it, and where no line lands.
    double pastPrintableRight = 0;
};

// Sets the printer's orientation, as printing does first; nothing is drawn. The line length itself is
// compared with nothing: this tells what the paper makes of it.
GuideLineReach guideLineReach(PrinterSurface &printer, SettingsModel model, const SheetOptions &options);

// Why a sheet whose guide lines all miss the paper is not what its design wants.
QString guideLinesOffPaperWording();

// "the guide lines run 2.4 mm past the printable right edge", the length in the unit given with the
// decimals the sheet view's rulers show (one of a millimetre, two of an inch); nothing when that rounds to
// none.
std::optional<QString> guideLinesPastEdgeWording(const GuideLineReach &reach, Unit unit);

// Inclined lines drawn per line set at most, so that no spacing the boxes accept can stall a print.
inline constexpr double kMostInclinedLines = 100000;

} // namespace nibruler
