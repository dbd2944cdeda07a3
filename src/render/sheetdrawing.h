#pragma once

#include "model/settingsmodel.h"

#include <QColor>
#include <QString>

namespace nibruler {

class PrinterSurface;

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
};

// The number of copies in the copies box: the number truncated, nothing printed for none or a text
// that is no number.
int sheetCopies(const QString &text1);

// A line-width box as a 16-bit whole number, halves to the even neighbour; 1 for a text that is no
// number.
qint16 printLineWidth(const QString &text);

// The guideline sheet on the printer: the copies, each on its own page, and one EndDoc. The model must
// be freshly read from the screens; with millimetres its lengths are left in inches, and LineSetNibs
// and PrintLineOffsetNibs keep the values printing gave them.
void PrintGuidelineSheet(PrinterSurface &printer, SettingsModel &model, const SheetOptions &options);

// Inclined lines drawn per line set at most, so that no spacing the boxes accept can stall a print.
inline constexpr double kMostInclinedLines = 100000;

} // namespace nibruler
