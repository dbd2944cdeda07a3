// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/printersurface.h"
#include "render/sheetpicture.h"

#include <QPainter>
#include <QPrinter>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

class QPdfWriter;

namespace nibruler {

class SafeFile;

// The PDF file offered for a sheet: the one last written, else one in the home folder.
QString suggestedPdfFile(const QString &last);

// The resolution of a QPrinter made for high resolution, with PDF output.
inline constexpr int kHighResolutionPdf = 1200;

// The printer object: a QPrinter with its origin at the corner of the printable area, in twips.
// It prints on a system printer, or writes PDF files where none is installed or one is asked for.
// A job starts with its first drawing and is sent by EndDoc; a job that fails draws nothing more and
// its failure waits in takeFailure(). A PDF is written whole or not at all: an old file of that name
// is replaced only when the new one is complete.
class Printer : public PrinterSurface
{
public:
    // The system's default printer, or PDF output when no printer is installed; or PDF output from the
    // start, which asks the print service nothing (the command line's PDF).
    enum class Start
    {
        SystemDefault,
        Pdf
    };
    explicit Printer(Start start = Start::SystemDefault);
    ~Printer() override;

    static bool printersInstalled();

    // The scale kept for the printer of that name, which every job to it is corrected for.
    std::function<PrinterScale(const QString &printer)> scaleFor;

    void usePrinter(const QString &name);
    void usePdf();
    bool isPdf() const { return m_pdf; }
    // Where the next PDF job is written.
    void setPdfFile(const QString &fileName) { m_pdfFile = fileName; }
    const QString &pdfFile() const { return m_pdfFile; }
    void setPdfPage(const PdfPage &page) override { m_pdfPage = page; }
    // Each sheet's design goes into its PDF as an attached file; a printer has no use for it.
    void carryDesign(const CarriedDesign &design) override;

    // Several sheets in one PDF: while the document is held, EndDoc ends a sheet and the next sheet starts
    // a new page of the same file, on its own paper; releaseDocument() ends the file, and takeFailure()
    // then has why it could not be written.
    void holdDocument() { m_held = true; }
    void releaseDocument();

    // The paper as currently oriented, in whole twips.
    int Width() const;
    int Height() const;
    // The paper held in portrait, in inches, as exactly as it is defined (A4 stays 210 by 297 mm).
    QSizeF portraitPaperInches() const;
    QString DeviceName() const;

    // For the printer dialog, named as its job and, printing to a file, with the file the next PDF is
    // written to (a PDF printer without one offers only a folder); takeDialogChoice then adopts what it
    // chose and returns the copies, which the program prints page by page while the job itself carries
    // one copy.
    QPrinter &qPrinter();
    int takeDialogChoice();

    std::optional<QString> takeFailure() override { return std::exchange(m_failure, std::nullopt); }

    double TextWidth(const QString &text) const override;
    double printableLeft() const override;
    double printableRight() const override;
    std::optional<QRectF> paperArea() const override;
    // The printable area in twips from the origin, in the current orientation.
    QRectF printableTwips() const;

    // Where a sheet printed now in that orientation would land, and its dot, with the paper and dead
    // spaces a PDF would be given; nothing of the printer changes.
    SheetPaper sheetPaper(int orientation, const PdfPage &pdf) const;

protected:
    PrinterScale ownScale() const override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    enum class Job
    {
        None,
        Printing,
        Failed
    };
    bool beginJob();
    bool nextSheet();
    void placeOrigin();
    // The lines waiting to be drawn in one call, all of one pen, drawn before anything else is.
    void drawPendingLines();
    QPageLayout pdfLayout() const;
    QPointF printableCorner() const;
    QMarginsF orientedMinimumMargins(int orientation) const;
    void cancelHeldJob();
    void fail(const QString &why);
    double twipsPerDot() const;
    // The QPrinter, made on first use: a PDF made from the start needs none.
    QPrinter &printer() const;
    // The resolution the next job draws at, or the job under way.
    int resolution() const;
    QPagedPaintDevice &device();
    const QPaintDevice *metricsDevice() const;
    void dropPdfOutput();
    QString pdfFailure() const;
    QSizeF paperTwips() const;

    mutable std::unique_ptr<QPrinter> m_printer;
    // Without a QPrinter, a PDF's: a QPrinter's for PDF until the first job, then the PDF's dot.
    int m_pdfResolution = kHighResolutionPdf;
    // Without a QPrinter, text is measured on a PDF writer of the same resolution, as the QPrinter's PDF
    // engine measures it.
    mutable std::unique_ptr<QPdfWriter> m_metricsWriter;
    QPainter m_painter;
    Job m_job = Job::None;
    bool m_pdf = false;
    bool m_held = false;
    bool m_sheetEnded = false; // of a held document: the next drawing starts the next sheet
    std::unique_ptr<SafeFile> m_pdfOutput;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    QList<CarriedDesign> m_carried; // the designs of the PDF's sheets so far
    QList<QStringList> m_pageTexts; // the texts drawn on each page of the PDF so far
    QString m_printerName;
    QString m_pdfFile;
    PdfPage m_pdfPage;
    std::optional<QString> m_failure;
    QList<QLineF> m_pendingLines;
    QPen m_pendingPen;
};

} // namespace nibruler
