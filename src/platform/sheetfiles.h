// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/printersurface.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSvgGenerator;

namespace nibruler {

class InterruptNote;
class SafeFile;

// The guideline sheet as picture files, one for each page: SVG drawings or PNG images of the whole paper,
// with every line where a PDF of the sheet puts it (the origin at the dead spaces, line widths in dots
// of 600 to the inch). Page 1 goes to the file named, each later page to NAME-2.EXT, NAME-3.EXT ...,
// counted on across jobs. The pages stay in temporary files until releasePages() puts them all in place
// together: a failure, an abandoned batch or an interrupt leaves every older file of their names as it
// was, as a PDF does.
class SheetFiles : public PrinterSurface
{
public:
    enum class Format
    {
        Svg,
        Png
    };
    // The PNG images have the resolution given; SVG drawings are made in twips.
    SheetFiles(Format format, QString file, int dotsPerInch);
    ~SheetFiles() override;

    // The file of a page: the name given for page 1, "-N" before the extension for page N.
    static QString pageFile(const QString &file, int page);

    // A reason not to write the page's file, asked before each is begun.
    std::function<std::optional<QString>(const QString &pageFile)> refuse;
    // The files written so far, in page order.
    const QStringList &written() const { return m_written; }
    // Puts every page written in place; takeFailure() tells when they could not be. Pages not released
    // are removed when the files go.
    void releasePages();

    void setPdfPage(const PdfPage &page) override { m_page = page; }
    std::optional<QString> takeFailure() override { return std::exchange(m_failure, std::nullopt); }
    double TextWidth(const QString &text) const override;
    double printableLeft() const override;
    double printableRight() const override;
    std::optional<QRectF> paperArea() const override;

protected:
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void fillBox(QPointF from, QPointF to, const QColor &colour) override;
    double drawText(const QString &text) override;

private:
    bool beginPage();
    void endPage();
    void dropPage();
    void fail(const QString &why);
    QString failure(const QString &file, const QString &why) const;
    QRectF paperTwips() const;

    Format m_format;
    QString m_file;
    int m_dotsPerInch;
    PdfPage m_page;
    QImage m_metrics; // text is measured at the files' resolution
    int m_pages = 0;
    qsizetype m_jobStart = 0; // the first of m_written that the job under way wrote
    bool m_failed = false;    // of this job: nothing more is drawn until it ends
    QString m_pageFile;
    std::unique_ptr<SafeFile> m_output;
    std::vector<std::unique_ptr<SafeFile>> m_finished; // the pages of m_written, not yet in place
    std::unique_ptr<InterruptNote> m_interruptNote;
    std::unique_ptr<QSvgGenerator> m_svg;
    QImage m_image;
    QPainter m_painter;
    QStringList m_written;
    std::optional<QString> m_failure;
};

} // namespace nibruler
