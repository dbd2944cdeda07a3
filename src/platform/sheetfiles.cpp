// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sheetfiles.h"

#include "render/imagesurface.h"
#include "render/painting.h"
#include "storage/safefile.h"
#include "units/units.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QSvgGenerator>
#include <cmath>
#include <sys/stat.h>

namespace nibruler {

namespace {

// An image beyond a gigabyte is not made; a PDF holds such a page well.
constexpr qint64 kLargestImageBytes = qint64(1) << 30;

// The text without the characters XML 1.0 cannot hold (control characters but tab and line ends, lone
// surrogates, U+FFFE and U+FFFF), which would make the drawing no XML at all.
QString xmlText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is copied whole and the index steps over its second half; half a pair
        // fails the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c).append(text.at(++i));
            continue;
        }
        const char16_t unit = c.unicode();
        const bool allowed = unit == 0x9 || unit == 0xA || unit == 0xD ||
                             (unit >= 0x20 && !c.isSurrogate() && unit != 0xFFFE && unit != 0xFFFF);
        if (allowed)
            kept.append(c);
    }
    return kept;
}

} // namespace

// An SVG ignores the resolution passed in and takes one dot for one twip. m_metrics is never drawn
// on: the single pixel only lends its resolution to font metrics, so text can be measured with no
// page open.
SheetFiles::SheetFiles(Format format, QString file, int dotsPerInch)
    : m_format(format), m_file(std::move(file)),
      m_dotsPerInch(format == Format::Svg ? int(kTwipsPerInch) : dotsPerInch),
      m_metrics(1, 1, QImage::Format_RGB32),
      m_interruptNote(std::make_unique<InterruptNote>(
          QStringLiteral("interrupted; no page was written, and older files of the pages' names are kept")))
{
    setImageDotsPerInch(m_metrics, m_dotsPerInch);
}

SheetFiles::~SheetFiles()
{
    dropPage();
    m_finished.clear(); // abandoned: their temporary files go
}

QString SheetFiles::pageFile(const QString &file, int page)
{
    if (page <= 1)
        return file;
    // Only a dot inside the name counts: "out/sheet.svg" gives "out/sheet-3.svg" for page 3, while
    // "a.b/sheet" has its dot before nameStart and gives "a.b/sheet-3".
    const qsizetype nameStart = file.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString number = QLatin1Char('-') + QString::number(page);
    // A name whose only dot starts it (".svg") has no extension.
    if (dot <= nameStart)
        return file + number;
    return file.left(dot) + number + file.mid(dot);
}

QRectF SheetFiles::paperTwips() const
{
    return m_page.paperTwips(m_orientation);
}

double SheetFiles::printableLeft() const
{
    return paperTwips().left();
}

double SheetFiles::printableRight() const
{
    return paperTwips().right();
}

std::optional<QRectF> SheetFiles::paperArea() const
{
    const QRectF paper = paperTwips();
    // Negated so that a size that is not a number gives no area either.
    if (!(paper.width() > 0 && paper.height() > 0))
        return std::nullopt;
    return paper;
}

double SheetFiles::TextWidth(const QString &text) const
{
    // The advance comes in dots of m_metrics and is turned into twips: 150 dots at 300 to the inch
    // are half an inch, 720 twips.
    return QFontMetricsF(printingFont(*this), &m_metrics).horizontalAdvance(text) * kTwipsPerInch /
           m_dotsPerInch;
}

QString SheetFiles::failure(const QString &file, const QString &why) const
{
    // Both values go into one arg() call, so a "%2" within a file name is left as it is.
    return QStringLiteral("The %1 \"%2\" could not be written.")
               .arg(m_format == Format::Svg ? QStringLiteral("SVG file") : QStringLiteral("PNG image"),
                    shownFileName(file)) +
           (why.isEmpty() ? QString() : QLatin1Char(' ') + why);
}

// Gives up the page under way and blocks drawing until endDoc() or abortDoc(). The first reason is
// kept until takeFailure() collects it, so a later failure cannot hide the cause. Callers build
// their text beforehand, because dropPage() destroys the m_output that some reasons are read from.
void SheetFiles::fail(const QString &why)
{
    dropPage();
    m_failed = true;
    if (!m_failure)
        m_failure = why;
}

// Opens a page on demand: each drawing method calls this first, and it returns true at once while
// a page is open. On false nothing may be drawn. The name and size checks come before the output
// is opened, so a refused page creates no temporary file.
bool SheetFiles::beginPage()
{
    if (m_failed)
        return false;
    if (m_painter.isActive())
        return true;
    // m_pages counts finished pages only, so the page being begun is one more.
    m_pageFile = pageFile(m_file, m_pages + 1);
    if (refuse) {
        if (const std::optional<QString> why = refuse(m_pageFile)) {
            fail(failure(m_pageFile, *why));
            return false;
        }
    }
    // A link (or a hard link) can make two pages' names one file, which would hold only the last page.
    struct stat page;
    // Device and inode identify a file that exists under whatever name; one not there yet can only
    // be compared by its temporary path.
    const bool pageExists = ::stat(fileNameBytes(m_pageFile).constData(), &page) == 0;
    for (const QString &earlier : std::as_const(m_written)) {
        struct stat other;
        if (SafeFile::temporaryPath(earlier) == SafeFile::temporaryPath(m_pageFile) ||
            (pageExists && ::stat(fileNameBytes(earlier).constData(), &other) == 0 &&
             other.st_dev == page.st_dev && other.st_ino == page.st_ino)) {
            fail(failure(m_pageFile, QStringLiteral("It is the same file as the page \"%1\": two pages "
                                                    "would name one file.")
                                         .arg(shownFileName(earlier))));
            return false;
        }
    }
    const QRectF paper = paperTwips();
    const double dotsPerTwip = m_dotsPerInch / kTwipsPerInch;
    // Letter paper, 12240 twips wide, is 2550 pixels at 300 dots per inch. At least one pixel each
    // way keeps the size from being empty.
    const QSize pixels(std::max(1, int(std::lround(paper.width() * dotsPerTwip))),
                       std::max(1, int(std::lround(paper.height() * dotsPerTwip))));
    // Four bytes a pixel, multiplied in 64 bits: Letter at 2400 dots per inch is 20400 by 26400
    // pixels, or 2154240000 bytes, which would overflow an int and is refused here.
    if (m_format == Format::Png && qint64(pixels.width()) * pixels.height() * 4 > kLargestImageBytes) {
        fail(failure(m_pageFile, QStringLiteral("At %1 dots per inch the page would be an image of %2 by %3 "
                                                "pixels, too large to make. Use a lower resolution, or make "
                                                "the sheet as PDF.")
                                     .arg(m_dotsPerInch)
                                     .arg(pixels.width())
                                     .arg(pixels.height())));
        return false;
    }
    m_output = std::make_unique<SafeFile>(m_pageFile);
    if (!m_output->open()) {
        fail(failure(m_pageFile, m_output->failureReason()));
        return false;
    }
    QPaintDevice *device = nullptr;
    if (m_format == Format::Svg) {
        m_svg = std::make_unique<QSvgGenerator>();
        // The generator only borrows the file, so m_svg has to be reset before m_output is given
        // away or destroyed; endPage() and dropPage() keep that order.
        m_svg->setOutputDevice(m_output.get());
        m_svg->setResolution(m_dotsPerInch);
        m_svg->setSize(pixels);
        m_svg->setViewBox(QRect(QPoint(), pixels));
        m_svg->setTitle(QStringLiteral("Nibruler"));
        device = m_svg.get();
    } else {
        m_image = QImage(pixels, QImage::Format_RGB32);
        if (m_image.isNull()) {
            fail(failure(m_pageFile,
                         QStringLiteral("There is not enough memory for an image of %1 by %2 pixels.")
                             .arg(pixels.width())
                             .arg(pixels.height())));
            return false;
        }
        // The same density as m_metrics, so that text is drawn at the size it was measured at.
        m_image.setDotsPerMeterX(m_metrics.dotsPerMeterX());
        m_image.setDotsPerMeterY(m_metrics.dotsPerMeterY());
        m_image.fill(Qt::white);
        device = &m_image;
    }
    if (!m_painter.begin(device)) {
        fail(failure(m_pageFile, QString()));
        return false;
    }
    // As a PDF viewer draws the page: lines between pixels keep their weight.
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Moves the paper's corner to pixel 0. This comes before scale(), so the shift is in dots: a
    // corner at -360 twips moves the drawing by 75 dots at 300 to the inch.
    m_painter.translate(-paper.topLeft() * dotsPerTwip);
    m_painter.scale(dotsPerTwip, dotsPerTwip);
    return true;
}

void SheetFiles::endPage()
{
    if (!m_painter.isActive())
        return;
    // Painting must end before the generator is destroyed or the image is encoded. With no page
    // open the method has already returned, so endDoc() can call it freely.
    m_painter.end();
    m_svg.reset(); // it has written the drawing
    if (m_format == Format::Png) {
        // Encoded in memory, so that a failed write is told once, by the file, and the PNG library does
        // not report it on standard error besides.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (!buffer.open(QIODevice::WriteOnly) || !m_image.save(&buffer, "PNG")) {
            fail(failure(m_pageFile, QStringLiteral("The image could not be encoded.")));
            return;
        }
        m_image = QImage();
        m_output->write(encoded);
    }
    m_image = QImage();
    if (!m_output->finish()) {
        fail(failure(m_pageFile, m_output->failureReason()));
        return;
    }
    // A page is counted only here, after finish() succeeded, so the number of a failed page is
    // used again. The file and its name are added together because releasePages() finds the name
    // by the file's index.
    m_finished.push_back(std::move(m_output));
    m_written.append(m_pageFile);
    ++m_pages;
}

void SheetFiles::dropPage()
{
    // The painter must let go of its device before the generator or the image goes, and the
    // generator before its file.
    if (m_painter.isActive())
        m_painter.end();
    m_svg.reset();
    m_image = QImage();
    if (m_output)
        m_output->abandon();
    m_output.reset();
}

void SheetFiles::newPage()
{
    // Ends the open page; if nothing has been drawn since the last one, it opens and ends a blank
    // page, which gets its own file and number.
    if (beginPage())
        endPage();
}

void SheetFiles::endDoc()
{
    endPage();
    // The next job may draw again, while m_failure stays for takeFailure(). Moving m_jobStart up
    // keeps a later abortDoc() from removing this job's pages.
    m_failed = false;
    m_jobStart = m_written.size();
}

// The pages of the job already written go too: nothing of an abandoned job is left.
void SheetFiles::abortDoc()
{
    dropPage();
    // With m_jobStart at 2 and five pages written, the last three go and m_pages falls back to 2,
    // so the next page is again number 3.
    while (m_written.size() > m_jobStart) {
        m_written.removeLast();
        m_finished.pop_back();
        --m_pages;
    }
    m_failed = false;
}

void SheetFiles::releasePages()
{
    QList<SafeFile *> pages;
    for (const std::unique_ptr<SafeFile> &page : m_finished)
        pages.append(page.get());
    // The list only borrows the files, and the result points to the one that failed, so its name
    // and reason are read before m_finished is cleared.
    if (SafeFile *failed = SafeFile::commitTogether(pages, m_interruptNote.get())) {
        const auto at = std::find_if(m_finished.begin(), m_finished.end(),
                                     [failed](const auto &page) { return page.get() == failed; });
        fail(failure(m_written[at - m_finished.begin()], failed->failureReason()));
    }
    m_finished.clear();
}

void SheetFiles::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    if (!beginPage())
        return;
    // The draw width is in dots of 600 to the inch: one dot is 2.4 twips.
    const double width = effectiveDrawWidth() * kTwipsPerInch / kPdfDotsPerInch;
    // A PNG's lines as a printer prints them, never a faint smear thinner than a pixel; an SVG keeps the
    // PDF's widths.
    if (m_format == Format::Png) {
        drawCrispLine(m_painter, from, to, width, colour);
        return;
    }
    // Flat caps end the line exactly at its points; square ones would lengthen it by half its
    // width at each end.
    m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(from, to);
}

void SheetFiles::fillBox(QPointF from, QPointF to, const QColor &colour)
{
    if (!beginPage())
        return;
    // The corners may come in any order; normalized() turns a negative width or height round.
    m_painter.fillRect(QRectF(from, to).normalized(), colour);
}

double SheetFiles::drawText(const QString &text)
{
    const QFont font = printingFont(*this);
    const QFontMetricsF metrics(font, &m_metrics);
    const double twipsPerDot = kTwipsPerInch / m_dotsPerInch;
    // Without a page the font's height in twips is still returned; it needs m_metrics only, not
    // the painter.
    if (!beginPage())
        return metrics.height() * twipsPerDot;
    return paintText(m_painter, *this, font, metrics, twipsPerDot,
                     m_format == Format::Svg ? xmlText(text) : text);
}

} // namespace nibruler
