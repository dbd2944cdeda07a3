// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pdfdesign.h"

#include "storage/qpdfaccess.h"
#include "storage/safefile.h"

#include <QFileInfo>
#include <algorithm>

namespace nibruler {

namespace {

// As readDesignFile takes it: a design file is a few hundred bytes.
constexpr qint64 kLargestDesign = 1 << 20;
// The densest sheet the program makes, many copies over, stays far below this.
constexpr qint64 kLargestPdf = qint64(256) << 20;
// An attachment past these is not looked at: no PDF of ours holds as many sheets.
constexpr int kMostAttachments = 10000;

// The name tree's keys keep the sheets' order, which their file names may not.
QString attachmentKey(qsizetype index, const QString &name, qsizetype count)
{
    const int width = std::max(4, int(QString::number(count).size()));
    return QStringLiteral("%1 %2").arg(index + 1, width, 10, QLatin1Char('0')).arg(name);
}

// The text as a PDF text string: UTF-16BE after its byte-order mark, in hexadecimal.
QByteArray utf16Hex(const QString &text)
{
    QByteArray hex("<FEFF");
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// A line's characters from left to right as a right-to-left run is read back from it: each run that
// starts at a right-to-left letter and goes on to the next left-to-right letter or digit turned round.
QString turnedRuns(const QString &text)
{
    const auto rightToLeft = [](char32_t c) {
        const QChar::Direction d = QChar::direction(c);
        return d == QChar::DirR || d == QChar::DirAL;
    };
    const auto leftToRightOrNumber = [](char32_t c) {
        const QChar::Direction d = QChar::direction(c);
        return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
    };
    const QList<uint> in = text.toUcs4();
    QList<uint> out;
    qsizetype i = 0;
    while (i < in.size()) {
        while (i < in.size() && !rightToLeft(in[i]))
            out.append(in[i++]);
        qsizetype j = i;
        while (j < in.size() && !leftToRightOrNumber(in[j]))
            ++j;
        for (qsizetype k = j - 1; k >= i; --k)
            out.append(in[k]);
        i = j;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(out.constData()), out.size());
}

// The span's text: as typed, but a right-to-left run in the order its glyphs stand on the line, since
// text extraction (poppler) places a span's characters from left to right and then turns such runs
// round, as it does with the glyphs themselves. Blanks that trail such a run before a left-to-right
// letter are turned round with it, so they come back before it: extraction does so with any PDF, and
// the letters still come back in their order.
QString spanText(const QString &text)
{
    return turnedRuns(text);
}

// Whether Qt's own map from glyphs back to characters would not give the text back: right-to-left
// letters (split or turned), marks (a shaped cluster maps to its first character, or in the order
// drawn), and characters beyond U+FFFF (not mapped at all). Other texts keep Qt's own text, which text
// extraction also splits into words.
bool needsActualText(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        const QChar::Category category = c.category();
        if (c.isSurrogate() || direction == QChar::DirR || direction == QChar::DirAL ||
            category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            return true;
    }
    return false;
}

// Whether a line of a block's state may stand inside a text object: colour and graphics state, as Qt
// sets them before each font's glyphs.
bool allowedInText(const QByteArray &line)
{
    static const QList<QByteArray> kOperators{"cs", "CS", "scn", "SCN", "sc", "SC", "g", "G", "rg", "RG",
                                              "k",  "K",  "gs",  "w",   "J",  "j",  "M", "d", "ri", "i"};
    const QByteArray trimmed = line.trimmed();
    return trimmed.isEmpty() || kOperators.contains(trimmed.mid(trimmed.lastIndexOf(' ') + 1));
}

// Each text's blocks in Qt's content stream made one text object in a span of its actual text. Qt draws
// each text under a state of its own and each font's glyphs of it in a block "q STATE BT ... ET Q" of
// their own, one after another; poppler places a span's text by the text object it lies in, so the span
// goes inside one. Nothing when the blocks do not make one run for each text drawn: the page is then left
// as Qt wrote it.
std::optional<QByteArray> withActualText(const QByteArray &content, const QStringList &texts)
{
    struct Block
    {
        qsizetype from = 0; // its "q"
        QByteArray state;   // between "q" and "BT"
        QByteArray body;    // between "BT" and "ET"
        qsizetype to = 0;   // after its "Q"
    };
    QList<QList<Block>> runs;
    constexpr char kBegin[] = "\nBT\n";
    constexpr char kEnd[] = "\nET\nQ\n";
    for (qsizetype at = content.indexOf(kBegin); at >= 0; at = content.indexOf(kBegin, at + 1)) {
        const qsizetype open = content.lastIndexOf("\nq\n", at);
        const qsizetype end = content.indexOf(kEnd, at);
        if (open < 0 || end < 0 || (!runs.isEmpty() && open + 1 < runs.constLast().constLast().to))
            return std::nullopt;
        Block block;
        block.from = open + 1;
        block.state = content.mid(open + 3, at + 1 - (open + 3));
        block.body = content.mid(at + 4, end + 1 - (at + 4));
        block.to = end + qsizetype(sizeof kEnd) - 1;
        if (!runs.isEmpty() && runs.constLast().constLast().to == block.from) {
            // Its state goes inside the text object begun by the first block of the run.
            for (const QByteArray &line : block.state.split('\n')) {
                if (!allowedInText(line))
                    return std::nullopt;
            }
            runs.last().append(block);
        } else {
            runs.append({block});
        }
        at = block.to - 2;
    }
    if (runs.size() != texts.size())
        return std::nullopt;
    QByteArray wrapped;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QList<Block> &run = runs[i];
        if (!needsActualText(texts[i]))
            continue; // copied as it is
        wrapped += content.mid(copied, run.constFirst().from - copied);
        wrapped += "q\n" + run.constFirst().state + "BT\n/Span << /ActualText " +
                   utf16Hex(spanText(texts[i])) + " >> BDC\n";
        for (qsizetype j = 0; j < run.size(); ++j)
            wrapped += (j == 0 ? QByteArray() : run[j].state) + run[j].body;
        wrapped += "EMC\nET\nQ\n";
        copied = run.constLast().to;
    }
    return wrapped + content.mid(copied);
}

DesignsRead refused(DesignFileProblem problem, const QString &detail)
{
    DesignsRead read;
    read.problem = problem;
    read.detail = detail;
    return read;
}

} // namespace

QString pdfTitle(const QList<CarriedDesign> &designs)
{
    if (!designs.isEmpty() && !designs.constFirst().caption.trimmed().isEmpty())
        return designs.constFirst().caption;
    return QStringLiteral("Guideline sheet");
}

QStringList attachedNames(const QList<CarriedDesign> &designs)
{
    QStringList names;
    for (qsizetype i = 0; i < designs.size(); ++i) {
        const QString number = QString::number(i + 1);
        QString name = designs[i].fileName;
        if (name.isEmpty())
            name = i == 0 ? QStringLiteral("design.nbr") : QStringLiteral("design-%1.nbr").arg(number);
        if (names.contains(name)) {
            const QFileInfo file(name);
            const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
            name = file.completeBaseName() + QLatin1Char('-') + number + suffix;
        }
        names.append(name);
    }
    return names;
}

FinishedPdf finishPdf(const QByteArray &pdf, const PdfFinish &finish)
{
    // Only the pages that hold a text Qt's map would not give back are decoded.
    QMap<qsizetype, qpdfaccess::PageEdit> edits;
    for (qsizetype i = 0; i < finish.pageTexts.size(); ++i) {
        const QStringList &texts = finish.pageTexts[i];
        if (std::any_of(texts.cbegin(), texts.cend(), needsActualText))
            edits.insert(i, [texts](const QByteArray &content) { return withActualText(content, texts); });
    }
    QList<qpdfaccess::Attachment> files;
    const QStringList names = attachedNames(finish.designs);
    for (qsizetype i = 0; i < finish.designs.size(); ++i)
        files.append({attachmentKey(i, names[i], names.size()), names[i], kDesignMimeType,
                      finish.designs[i].bytes, QStringLiteral("Nibruler design")});
    const qpdfaccess::Rewritten rewritten =
        qpdfaccess::rewrite(pdf, pdfTitle(finish.designs), finish.creator, files, edits);
    FinishedPdf finished;
    finished.bytes = rewritten.bytes;
    if (!rewritten.failure.isEmpty())
        finished.failure = QStringLiteral("The PDF could not be finished: %1.").arg(rewritten.failure);
    return finished;
}

bool looksLikePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-");
}

QString noPdfDesignWording()
{
    return QStringLiteral("This PDF holds no Nibruler design.");
}

DesignsRead pdfDesigns(const QByteArray &pdf)
{
    const std::optional<QList<qpdfaccess::Found>> found =
        qpdfaccess::attachments(pdf, kDesignMimeType, kLargestDesign, kMostAttachments);
    if (!found)
        return refused(DesignFileProblem::Unreadable,
                       QStringLiteral("the file starts as a PDF does but cannot be read as one"));
    DesignsRead read;
    for (const qpdfaccess::Found &file : *found) {
        if (file.tooLarge)
            return refused(DesignFileProblem::Unreadable,
                           QStringLiteral("the attached design \"%1\" is far too large to be a settings file")
                               .arg(file.fileName));
        if (file.unreadable)
            return refused(DesignFileProblem::Unreadable,
                           QStringLiteral("the attached design \"%1\" cannot be read").arg(file.fileName));
        const DesignFileRead design = decodeDesignFile(file.bytes);
        if (design.problem == DesignFileProblem::NotNibruler)
            continue; // a file of that type, but not one of ours
        if (design.problem != DesignFileProblem::None)
            return refused(
                design.problem,
                QStringLiteral("the attached design \"%1\": %2").arg(file.fileName, design.detail));
        read.designs.append(design.data);
        read.fileNames.append(file.fileName);
    }
    if (read.designs.isEmpty())
        return refused(DesignFileProblem::NoPdfDesign, QStringLiteral("the PDF holds no Nibruler design"));
    return read;
}

DesignsRead readDesignsFrom(const QString &path)
{
    FileRead file = readRegularFile(path, kLargestDesign);
    if (file.tooLarge) {
        // Only a PDF may be larger than a design file.
        file = readRegularFile(path, kLargestPdf);
        if (file.tooLarge || (!file.failure && !looksLikePdf(file.bytes)))
            return refused(DesignFileProblem::Unreadable,
                           QStringLiteral("the file is far too large to be a settings file"));
    }
    if (file.failure)
        return refused(DesignFileProblem::Unreadable, *file.failure);
    if (looksLikePdf(file.bytes))
        return pdfDesigns(file.bytes);
    const DesignFileRead design = decodeDesignFile(file.bytes);
    if (design.problem != DesignFileProblem::None)
        return refused(design.problem, design.detail);
    DesignsRead read;
    read.designs.append(design.data);
    read.fileNames.append(QFileInfo(path).fileName());
    return read;
}

} // namespace nibruler
