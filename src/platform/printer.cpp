// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include "platform/cupslibrary.h"
#include "render/painting.h"
#include "storage/safefile.h"
#include "units/units.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <cmath>

namespace nibruler {

namespace {

constexpr char kJobName[] = "Nibruler";
// The print engine's list of options for CUPS (name, value, name, value ...), a key Qt keeps private.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == PrinterSurface::kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

} // namespace

Printer::Printer(Start start)
{
    if (start == Start::Pdf) {
        m_pdf = true;
        return;
    }
    if (printersInstalled()) {
        const QString name = QPrinterInfo::defaultPrinterName();
        usePrinter(name.isEmpty() ? QPrinterInfo::availablePrinterNames().constFirst() : name);
    } else {
        usePdf();
    }
}

Printer::~Printer()
{
    dropPdfOutput();
    if (m_painter.isActive())
        m_painter.end();
}

bool Printer::printersInstalled()
{
    // With none, QPrinter would quietly become a PDF printer.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void Printer::usePrinter(const QString &name)
{
    m_pdf = false;
    m_printerName = name;
    QPrinter &native = printer();
    native.setOutputFormat(QPrinter::NativeFormat);
    native.setPrinterName(name);
    // Qt keeps the paper it had if the new printer knows it too (A4 from the start); the printer's
    // own default paper is the one in its tray.
    const QPageSize paper = QPrinterInfo(native).defaultPageSize();
    if (paper.isValid())
        native.setPageSize(paper);
}

void Printer::usePdf()
{
    m_pdf = true;
    m_printerName.clear();
    printer().setOutputFormat(QPrinter::PdfFormat);
}

QPrinter &Printer::printer() const
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_pdf) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setResolution(m_pdfResolution);
        }
        m_metricsWriter.reset();
    }
    return *m_printer;
}

int Printer::resolution() const
{
    if (m_printer)
        return m_printer->resolution();
    return m_pdfResolution;
}

// In the unit the paper is defined in: Qt gives other units rounded to two decimals, which takes
// A4 (297 mm) to 11.69 inches and 296.9 mm.
QSizeF Printer::paperTwips() const
{
    const QPageLayout layout = printer().pageLayout();
    switch (layout.pageSize().definitionUnits()) {
    case QPageSize::Millimeter:
        return layout.fullRect(QPageLayout::Millimeter).size() * kTwipsPerMillimetre;
    case QPageSize::Inch:
        return layout.fullRect(QPageLayout::Inch).size() * kTwipsPerInch;
    default:
        return layout.fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
    }
}

int Printer::Width() const
{
    return int(std::lround(paperTwips().width()));
}

int Printer::Height() const
{
    return int(std::lround(paperTwips().height()));
}

QSizeF Printer::portraitPaperInches() const
{
    const QSizeF paper = paperTwips() / kTwipsPerInch;
    return Orientation() == kPortrait ? paper : paper.transposed();
}

QString Printer::DeviceName() const
{
    return m_pdf ? QStringLiteral("PDF") : m_printerName;
}

QString suggestedPdfFile(const QString &last)
{
    return last.isEmpty() ? QDir::home().filePath(QStringLiteral("guidelines.pdf")) : last;
}

QPrinter &Printer::qPrinter()
{
    QPrinter &dialog = printer();
    dialog.setDocName(QString::fromLatin1(kJobName));
    if (dialog.outputFormat() == QPrinter::PdfFormat && dialog.outputFileName().isEmpty())
        dialog.setOutputFileName(suggestedPdfFile(m_pdfFile));
    return dialog;
}

int Printer::takeDialogChoice()
{
    QPrinter &chosen = printer();
    const int copies = chosen.copyCount();
    chosen.setCopyCount(1);
    if (chosen.outputFormat() == QPrinter::PdfFormat || chosen.printerName().isEmpty()) {
        m_pdf = true;
        m_printerName.clear();
        if (!chosen.outputFileName().isEmpty())
            m_pdfFile = chosen.outputFileName();
    } else {
        m_pdf = false;
        m_printerName = chosen.printerName();
        // The file the dialog was offered is not where a printer's job goes.
        chosen.setOutputFileName(QString());
    }
    m_orientation = chosen.pageLayout().orientation() == QPageLayout::Portrait ? kPortrait : kLandscape;
    return copies;
}

double Printer::twipsPerDot() const
{
    return kTwipsPerInch / resolution();
}

QPagedPaintDevice &Printer::device()
{
    if (m_pdfWriter)
        return *m_pdfWriter;
    return printer();
}

// Text is measured on the device the job draws on, or will draw on.
const QPaintDevice *Printer::metricsDevice() const
{
    if (m_pdfWriter)
        return m_pdfWriter.get();
    if (m_printer || !m_pdf)
        return &printer();
    if (!m_metricsWriter || m_metricsWriter->resolution() != m_pdfResolution) {
        m_metricsWriter = std::make_unique<QPdfWriter>(QString());
        m_metricsWriter->setResolution(m_pdfResolution);
    }
    return m_metricsWriter.get();
}

// The PDF being written is dropped first, so that ending the painter writes nothing more.
void Printer::dropPdfOutput()
{
    m_pendingLines.clear();
    if (m_pdfOutput)
        m_pdfOutput->abandon();
    if (m_pdfWriter && m_painter.isActive())
        m_painter.end();
    m_pdfWriter.reset();
    m_pdfOutput.reset();
    m_carried.clear();
    m_pageTexts.clear();
}

void Printer::carryDesign(const CarriedDesign &design)
{
    if (m_pdf)
        m_carried.append(design);
}

QString Printer::pdfFailure() const
{
    const QString reason = m_pdfOutput ? m_pdfOutput->failureReason() : QString();
    return QStringLiteral("The PDF file \"%1\" could not be written.").arg(m_pdfFile) +
           (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
}

double Printer::TextWidth(const QString &text) const
{
    return QFontMetricsF(printingFont(*this), metricsDevice()).horizontalAdvance(text) * twipsPerDot();
}

QRectF Printer::printableTwips() const
{
    const bool portrait = m_orientation == kPortrait;
    if (m_pdf) // the whole paper, with the origin where the dead spaces put it
        return m_pdfPage.paperTwips(m_orientation);
    const QSizeF held = printer().pageLayout().orientation() == QPageLayout::Portrait
                            ? paperTwips()
                            : paperTwips().transposed();
    const QSizeF paper = portrait ? held : held.transposed();
    const QMarginsF minimum = orientedMinimumMargins(m_orientation) * kTwipsPerInch;
    return QRectF(0, 0, paper.width() - minimum.left() - minimum.right(),
                  paper.height() - minimum.top() - minimum.bottom());
}

double Printer::printableLeft() const
{
    return printableTwips().left();
}

double Printer::printableRight() const
{
    return printableTwips().right();
}

void Printer::fail(const QString &why)
{
    m_pendingLines.clear();
    dropPdfOutput();
    if (m_painter.isActive())
        m_painter.end();
    m_job = Job::Failed;
    if (!m_failure)
        m_failure = why;
}

bool Printer::beginJob()
{
    if (m_job == Job::Printing && m_pdfOutput && m_pdfOutput->failed()) {
        // A full disk stops the job at once, not after every page has been drawn for nothing.
        fail(pdfFailure());
        return false;
    }
    if (m_job == Job::Printing && m_sheetEnded)
        return nextSheet();
    if (m_job != Job::None)
        return m_job == Job::Printing;
    if (m_printer || !m_pdf) {
        QPrinter &job = printer();
        job.setFullPage(true);
        job.setCopyCount(1);
        // The job's name in the print queue, where it would otherwise have none.
        job.setDocName(QString::fromLatin1(kJobName));
    }
    if (m_pdf) {
        if (m_pdfFile.isEmpty()) {
            fail(QStringLiteral("No PDF file was chosen."));
            return false;
        }
        if (m_printer) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(m_pdfFile);
            m_printer->setResolution(kPdfDotsPerInch);
            m_printer->setPageLayout(pdfLayout());
        }
        m_pdfResolution = kPdfDotsPerInch;
        // Qt's PDF printer writes in place and ignores write errors: the same page goes through a file
        // that checks every write and replaces the target only when whole.
        m_pdfOutput = std::make_unique<SafeFile>(m_pdfFile);
        if (!m_pdfOutput->open()) {
            fail(pdfFailure());
            return false;
        }
        m_pdfWriter = std::make_unique<QPdfWriter>(m_pdfOutput.get());
        m_pdfWriter->setResolution(kPdfDotsPerInch);
        m_pdfWriter->setPageLayout(pdfLayout());
    } else {
        if (!QPrinterInfo::availablePrinterNames().contains(m_printerName)) {
            fail(QStringLiteral("The printer \"%1\" is not available. Check that it is installed and "
                                "switched on and that the print service is running.")
                     .arg(m_printerName));
            return false;
        }
        QPrinter &native = printer();
        native.setOutputFileName(QString());
        native.setOutputFormat(QPrinter::NativeFormat);
        native.setPrinterName(m_printerName);
        native.setPageOrientation(pageOrientation(m_orientation));
    }
    if (!m_painter.begin(&device())) {
        fail(m_pdf ? pdfFailure()
                   : QStringLiteral("The printer \"%1\" did not accept the print job.").arg(m_printerName));
        return false;
    }
    placeOrigin();
    m_pageTexts = {QStringList()};
    m_job = Job::Printing;
    return true;
}

// The PDF's page: the paper given, whole, in the orientation of the job.
QPageLayout Printer::pdfLayout() const
{
    const QPageSize paper(m_pdfPage.portraitSize, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    QPageLayout layout(paper, pageOrientation(m_orientation), QMarginsF(), QPageLayout::Inch);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Twips from the printable area's corner.
void Printer::placeOrigin()
{
    drawPendingLines();
    const double dots = resolution();
    m_painter.resetTransform();
    m_painter.translate(printableCorner() * dots);
    m_painter.scale(dots / kTwipsPerInch, dots / kTwipsPerInch);
    m_painter.setWorldTransform(scaleCorrection() * m_painter.worldTransform());
}

PrinterScale Printer::ownScale() const
{
    if (m_pdf || !scaleFor)
        return {};
    const PrinterScale measured = scaleFor(m_printerName);
    return m_orientation == kPortrait ? measured : measured.turned();
}

// The next sheet of a held document: a new page, whose size Qt takes from the layout set before it.
bool Printer::nextSheet()
{
    m_sheetEnded = false;
    if (m_printer)
        m_printer->setPageLayout(pdfLayout());
    m_pdfWriter->setPageLayout(pdfLayout());
    if (!m_pdfWriter->newPage()) {
        fail(pdfFailure());
        return false;
    }
    m_pageTexts.append(QStringList());
    placeOrigin();
    return true;
}

void Printer::releaseDocument()
{
    m_held = false;
    m_sheetEnded = false;
    endDoc();
}

// Where the printable area's corner lies on the paper as oriented for the next job, in inches.
// The printer's minimum margins in inches, turned with the paper: in landscape a quarter clockwise, so
// that the portrait bottom edge comes to the left and the portrait left edge to the top. Qt does not turn
// them itself.
QMarginsF Printer::orientedMinimumMargins(int orientation) const
{
    QPageLayout layout = printer().pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF minimum = layout.minimumMargins() / kPointsPerInch;
    if (orientation == kPortrait)
        return minimum;
    return QMarginsF(minimum.bottom(), minimum.left(), minimum.top(), minimum.right());
}

QPointF Printer::printableCorner() const
{
    if (m_pdf)
        return m_orientation == kPortrait ? m_pdfPage.portraitOrigin : m_pdfPage.landscapeOrigin;
    // Full-page mode and our own offset: page margins would be rounded, and refused in landscape.
    const QMarginsF minimum = orientedMinimumMargins(m_orientation);
    return QPointF(minimum.left(), minimum.top());
}

std::optional<QRectF> Printer::paperArea() const
{
    QSizeF portraitInches = m_pdfPage.portraitSize;
    if (!m_pdf) {
        const QPageSize paper = printer().pageLayout().pageSize();
        if (!paper.isValid())
            return std::nullopt;
        portraitInches = paper.size(QPageSize::Inch);
    }
    if (!(portraitInches.width() > 0 && portraitInches.height() > 0))
        return std::nullopt;
    const QSizeF inches = m_orientation == kPortrait ? portraitInches : portraitInches.transposed();
    return QRectF(-printableCorner() * kTwipsPerInch, inches * kTwipsPerInch);
}

SheetPaper Printer::sheetPaper(int orientation, const PdfPage &pdf) const
{
    const bool portrait = orientation == kPortrait;
    SheetPaper sheet;
    if (m_pdf) {
        sheet.paper = (portrait ? pdf.portraitSize : pdf.portraitSize.transposed()) * kTwipsPerInch;
        sheet.origin = (portrait ? pdf.portraitOrigin : pdf.landscapeOrigin) * kTwipsPerInch;
        sheet.printable = QRectF(-sheet.origin, sheet.paper);
        // A PDF can be printed anywhere: what its printer cannot reach are the dead spaces, the top one
        // along the top and bottom edges, the left one along the left and right, as they are measured.
        sheet.deadSpace = QMarginsF(sheet.origin.x(), sheet.origin.y(), sheet.origin.x(), sheet.origin.y());
        sheet.dotsPerInch = kPdfDotsPerInch;
        return sheet;
    }
    const QSizeF held = printer().pageLayout().orientation() == QPageLayout::Portrait
                            ? paperTwips()
                            : paperTwips().transposed();
    sheet.paper = portrait ? held : held.transposed();
    sheet.deadSpace = orientedMinimumMargins(orientation) * kTwipsPerInch;
    sheet.origin = QPointF(sheet.deadSpace.left(), sheet.deadSpace.top());
    sheet.printable = QRectF(QPointF(0, 0), sheet.paper.shrunkBy(sheet.deadSpace));
    sheet.dotsPerInch = printer().resolution();
    if (correctsScale && scaleFor) {
        const PrinterScale measured = scaleFor(m_printerName);
        sheet.scale = portrait ? measured : measured.turned();
    }
    return sheet;
}

void Printer::newPage()
{
    if (!beginJob())
        return;
    drawPendingLines();
    if (!device().newPage())
        fail(m_pdfOutput ? pdfFailure() : QStringLiteral("The printer could not start a new page."));
    else if (m_pdfOutput)
        m_pageTexts.append(QStringList());
}

void Printer::endDoc()
{
    if (m_job == Job::Printing)
        drawPendingLines();
    if (m_job == Job::Printing && m_pdfOutput && m_held) {
        m_sheetEnded = true;
        return;
    }
    if (m_job == Job::Printing && m_pdfOutput) {
        // Qt's PDF engine says nothing of failed writes; the file knows. What Qt wrote is then read back
        // and finished (storage/pdfdesign) before the file is put in place.
        m_painter.end();
        if (const std::optional<QByteArray> written = m_pdfOutput->writtenSoFar()) {
            const FinishedPdf finished =
                finishPdf(*written, PdfFinish{QStringLiteral("Nibruler " NIBRULER_VERSION),
                                              std::exchange(m_carried, {}), std::exchange(m_pageTexts, {})});
            if (!finished.failure.isEmpty())
                fail(pdfFailure() + QLatin1Char(' ') + finished.failure);
            else if (!m_pdfOutput->rewrite(finished.bytes) || !m_pdfOutput->commit())
                fail(pdfFailure());
        } else {
            fail(pdfFailure());
        }
        dropPdfOutput();
    } else if (m_job == Job::Printing) {
        const bool ended = m_painter.end();
        if (!ended) {
            fail(QStringLiteral("The print job could not be finished."));
        } else if (!m_pdf && cupsLibrary().loaded() &&
                   cupsLibrary().lastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
            // Qt hands the job to CUPS as its last step and does not say whether CUPS took it.
            fail(QStringLiteral("The printer \"%1\" refused the print job: %2")
                     .arg(m_printerName, QString::fromLocal8Bit(cupsLibrary().lastErrorString())));
        }
    }
    m_job = Job::None;
}

// Qt's print engines cannot abort a job: ending the painter hands everything drawn to the print
// service. So the job goes to the queue held, and is cancelled there at once; a held job never prints.
// A PDF is not written: an old file of that name stays as it was and no temporary file is left.
void Printer::abortDoc()
{
    m_pendingLines.clear();
    if (m_job == Job::Printing && !m_pdfOutput) {
        m_printer->abort();
        // The engine keeps its options from job to job: the hold is for this job alone.
        QPrintEngine *engine = m_printer->printEngine();
        const QVariant options = engine->property(kCupsOptions);
        engine->setProperty(kCupsOptions,
                            options.toStringList() +
                                QStringList{QStringLiteral("job-hold-until"), QStringLiteral("indefinite")});
        m_painter.end();
        engine->setProperty(kCupsOptions, options);
        cancelHeldJob();
    }
    dropPdfOutput();
    if (m_painter.isActive())
        m_painter.end();
    m_job = Job::None;
    m_sheetEnded = false;
}

// The newest held job of ours on the printer is the one just abandoned.
void Printer::cancelHeldJob()
{
    const QByteArray queue = m_printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const CupsLibrary &cups = cupsLibrary();
    if (!cups.loaded())
        return;
    cups_job_t *jobs = nullptr;
    const int count = cups.getJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    int newest = 0;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].state == IPP_JSTATE_HELD && qstrcmp(jobs[i].title, kJobName) == 0)
            newest = std::max(newest, jobs[i].id);
    }
    cups.freeJobs(count, jobs);
    if (newest > 0)
        cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), newest, 1);
}

void Printer::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    if (!beginJob())
        return;
    // A run of lines of one pen goes to the engine in one call, as the sheet's guide lines come: the same
    // lines, far fewer commands for the engine to write.
    const QPen pen(colour, effectiveDrawWidth() * twipsPerDot(), Qt::SolidLine, Qt::FlatCap);
    if (!m_pendingLines.isEmpty() && pen != m_pendingPen)
        drawPendingLines();
    m_pendingPen = pen;
    m_pendingLines.append(QLineF(from, to));
}

void Printer::drawPendingLines()
{
    if (m_pendingLines.isEmpty())
        return;
    m_painter.setPen(m_pendingPen);
    m_painter.drawLines(m_pendingLines);
    m_pendingLines.clear();
}

void Printer::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    if (!beginJob())
        return;
    drawPendingLines();
    m_painter.fillRect(QRectF(from, to).normalized(), colour);
}

double Printer::drawText(const QString &text)
{
    const QFont font = printingFont(*this);
    const QFontMetricsF metrics(font, metricsDevice());
    if (!beginJob())
        return metrics.height() * twipsPerDot();
    drawPendingLines();
    // Given back as drawn where the PDF is finished.
    if (m_pdfOutput && !m_pageTexts.isEmpty())
        m_pageTexts.last().append(text);
    return paintText(m_painter, *this, font, metrics, twipsPerDot(), text);
}

} // namespace nibruler
