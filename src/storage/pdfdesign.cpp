// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pdfdesign.h"

#include "storage/safefile.h"

#include <QFileInfo>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace nibruler {

namespace {

// As readDesignFile takes it: a design file is a few hundred bytes.
constexpr qint64 kLargestDesign = 1 << 20;
// The densest sheet the program makes, many copies over, stays far below this.
constexpr qint64 kLargestPdf = qint64(256) << 20;
// An attachment past these is not looked at: no PDF of ours holds as many sheets.
constexpr int kMostAttachments = 10000;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The bytes piped into it, refused past a design file's largest size, so that a stream that would
// inflate to gigabytes stops at once.
class BoundedBytes : public Pipeline
{
public:
    BoundedBytes() : Pipeline("attached design", nullptr) {}
    void write(unsigned char const *data, size_t length) override
    {
        if (qint64(m_bytes.size()) + qint64(length) > kLargestDesign) {
            m_tooLarge = true;
            throw std::length_error("attached design too large");
        }
        m_bytes.append(reinterpret_cast<const char *>(data), qsizetype(length));
    }
    void finish() override {}

    QByteArray m_bytes;
    bool m_tooLarge = false;
};

// The name tree's keys keep the sheets' order, which their file names may not.
std::string attachmentKey(qsizetype index, const QString &name, qsizetype count)
{
    const int width = std::max(4, int(QString::number(count).size()));
    return utf8(QStringLiteral("%1 %2").arg(index + 1, width, 10, QLatin1Char('0')).arg(name));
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
    FinishedPdf finished;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("sheet", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle root = document.getRoot();
        root.replaceKey("/ViewerPreferences", QPDFObjectHandle::parse("<< /PrintScaling /None >>"));

        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(pdfTitle(finish.designs))));
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(utf8(finish.creator)));

        if (!finish.designs.isEmpty()) {
            QPDFEmbeddedFileDocumentHelper attachments(document);
            const QStringList names = attachedNames(finish.designs);
            for (qsizetype i = 0; i < finish.designs.size(); ++i) {
                const QByteArray &bytes = finish.designs[i].bytes;
                QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
                    document, std::string(bytes.constData(), size_t(bytes.size())));
                stream.setSubtype(kDesignMimeType);
                QPDFFileSpecObjectHelper spec =
                    QPDFFileSpecObjectHelper::createFileSpec(document, utf8(names[i]), stream);
                spec.setDescription("Nibruler design");
                // The file the sheet was made from (PDF 2.0's associated files).
                spec.getObjectHandle().replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Source"));
                attachments.replaceEmbeddedFile(attachmentKey(i, names[i], names.size()), spec);
            }
        }

        QPDFWriter writer(document);
        writer.setOutputMemory();
        // Qt's streams, compressed already, go through as they are: only the new objects cost anything.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        finished.bytes =
            QByteArray(reinterpret_cast<const char *>(written->getBuffer()), qsizetype(written->getSize()));
    } catch (const std::exception &error) {
        finished.failure =
            QStringLiteral("The PDF could not be finished: %1.").arg(QString::fromUtf8(error.what()));
    }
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
    DesignsRead read;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("PDF", pdf.constData(), size_t(pdf.size()));
        QPDFEmbeddedFileDocumentHelper attachments(document);
        int looked = 0;
        for (const auto &[key, spec] : attachments.getEmbeddedFiles()) {
            if (++looked > kMostAttachments)
                break;
            QPDFObjectHandle stream = spec->getEmbeddedFileStream();
            if (!stream.isStream() || QPDFEFStreamObjectHelper(stream).getSubtype() != kDesignMimeType)
                continue;
            const QString name = QString::fromStdString(spec->getFilename());
            BoundedBytes bytes;
            bool filtered = false;
            try {
                filtered = stream.pipeStreamData(&bytes, nullptr, 0, qpdf_dl_generalized, true, false);
            } catch (const std::exception &) {
                filtered = false;
            }
            if (bytes.m_tooLarge)
                return refused(
                    DesignFileProblem::Unreadable,
                    QStringLiteral("the attached design \"%1\" is far too large to be a settings file")
                        .arg(name));
            if (!filtered)
                return refused(DesignFileProblem::Unreadable,
                               QStringLiteral("the attached design \"%1\" cannot be read").arg(name));
            DesignFileRead design = decodeDesignFile(bytes.m_bytes);
            if (design.problem == DesignFileProblem::NotNibruler)
                continue; // a file of that type, but not one of ours
            if (design.problem != DesignFileProblem::None)
                return refused(design.problem,
                               QStringLiteral("the attached design \"%1\": %2").arg(name, design.detail));
            read.designs.append(design.data);
            read.fileNames.append(name);
        }
    } catch (const std::exception &) {
        return refused(DesignFileProblem::Unreadable,
                       QStringLiteral("the file starts as a PDF does but cannot be read as one"));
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
