// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The PDFs the program makes: finished as Qt's PDF writer cannot finish them (printed at actual size,
// titled, the designs of their sheets attached), and the designs read back out of them.

#include "storage/designformat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace nibruler {

// The design file type, as the desktop's MIME database knows it.
inline constexpr char kDesignMimeType[] = "application/x-nibruler-design";

// One sheet's design, as its PDF carries it.
struct CarriedDesign
{
    QByteArray bytes; // the design file, as Save writes it
    QString fileName; // without its folder; empty where none is known
    QString caption;
};

struct PdfFinish
{
    QString creator;
    QList<CarriedDesign> designs; // in the order of their sheets
    // Each page's texts in the order they were drawn, each once as one text (Qt writes it as one or more
    // text blocks, one after another, a block for each font).
    QList<QStringList> pageTexts;
};

// The title of a PDF of these sheets: the first caption, else a name for what it is.
QString pdfTitle(const QList<CarriedDesign> &designs);

// The names the designs are attached under, in order: each its own file name, else "design.nbr" for the
// first sheet and "design-N.nbr" for the Nth; a name already taken gets the sheet's number too.
QStringList attachedNames(const QList<CarriedDesign> &designs);

// Qt's PDF with the viewer asked to print it at actual size, its title and creator, and each design
// attached as a file of the design file type. The text blocks of each text drawn are wrapped in a span
// whose /ActualText is the text as drawn, so that text extraction gives it back as typed (Qt's own map
// gives presentation forms, and glyphs beyond U+FFFF not at all); the streams of pages without text are
// copied as they are.
struct FinishedPdf
{
    QByteArray bytes;
    QString failure; // why the PDF could not be finished; empty when it was
};
FinishedPdf finishPdf(const QByteArray &pdf, const PdfFinish &finish);

// Whether the bytes are a PDF's (they start as one does).
bool looksLikePdf(const QByteArray &bytes);

// The designs a PDF holds, in order: each attached file of the design file type whose first line is a
// Nibruler header, read and checked as a design file is (the size of one included). A PDF that cannot be
// read, or holds such a file that is refused, is Unreadable; one with none is NoPdfDesign.
struct DesignsRead
{
    DesignFileProblem problem = DesignFileProblem::None;
    QString detail;                // what went wrong, for the command line
    QList<DesignFileData> designs; // at least one when there is no problem
    QStringList fileNames;         // each design's file name
};
DesignsRead pdfDesigns(const QByteArray &pdf);

// The designs of a design file (one) or of a PDF the program made (each of its sheets'), read and
// checked before anything is used.
DesignsRead readDesignsFrom(const QString &path);

// The program's own words for a PDF that holds no design, and the detail the command line gives.
QString noPdfDesignWording();

} // namespace nibruler
