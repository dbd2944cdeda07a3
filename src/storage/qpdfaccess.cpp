// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/qpdfaccess.h"

#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace nibruler::qpdfaccess {

namespace {

// Wraps the qpdf library behind Qt types: it rewrites a PDF with new metadata, edited page
// contents and attached files, and reads attachments and pages back out. Each call works on a QPDF
// document of its own, so no state is shared between calls. Existing PDFs come in through open,
// new files go in through attach, and finished documents leave through written. The functions that
// take a PDF catch the library's exceptions and turn them into a failure text, nothing or an empty
// list; the two that build one from nothing let them through.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Copies the bytes, so the result outlives the library's buffer.
QByteArray bytesOf(const std::shared_ptr<Buffer> &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// The library reads from the caller's memory without copying it, so the bytes must stay alive and
// unchanged as long as the document is used.
void open(QPDF &document, const QByteArray &pdf)
{
    document.setSuppressWarnings(true);
    document.processMemoryFile("PDF", pdf.constData(), size_t(pdf.size()));
}

QByteArray written(QPDF &document)
{
    QPDFWriter writer(document);
    // The output must be chosen before write, and the buffer can be fetched only after it.
    writer.setOutputMemory();
    // Streams compressed already go through as they are: only new and edited ones cost anything.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    writer.write();
    return bytesOf(writer.getBufferSharedPointer());
}

// The bytes piped into it, refused past the largest size.
class BoundedBytes : public Pipeline
{
public:
    explicit BoundedBytes(qint64 largest) : Pipeline("attached file", nullptr), m_largest(largest) {}
    void write(unsigned char const *data, size_t length) override
    {
        // Data may come in several pieces, so the total is checked before each is added: with a
        // largest of 10 and 8 held, 2 more fit and 3 are refused. The buffer thus never grows past
        // the limit.
        if (qint64(m_bytes.size()) + qint64(length) > m_largest) {
            // Set before the throw, so that the reason is still known once the exception has been
            // caught.
            m_tooLarge = true;
            throw std::length_error("attached file too large");
        }
        m_bytes.append(reinterpret_cast<const char *>(data), qsizetype(length));
    }
    void finish() override {}

    QByteArray m_bytes;
    bool m_tooLarge = false;

private:
    qint64 m_largest;
};

// Builds from the inside out: the stream with the bytes, the file specification that points to it,
// then the entry in the document's table of embedded files. A file whose key is already there
// replaces the earlier one, so keys must differ within a document.
void attach(QPDF &document, const Attachment &file, bool source)
{
    QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
        document, std::string(file.bytes.constData(), size_t(file.bytes.size())));
    if (!file.mimeType.isEmpty())
        stream.setSubtype(file.mimeType.toStdString());
    QPDFFileSpecObjectHelper attachment =
        QPDFFileSpecObjectHelper::createFileSpec(document, utf8(file.fileName), stream);
    if (!file.description.isEmpty())
        attachment.setDescription(utf8(file.description));
    // The file the PDF was made from (PDF 2.0's associated files).
    if (source)
        attachment.getObjectHandle().replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Source"));
    QPDFEmbeddedFileDocumentHelper(document).replaceEmbeddedFile(utf8(file.key), attachment);
}

} // namespace

// Bytes are set by the last step alone, so an exception anywhere before, one from an edit
// included, leaves them empty with the failure text filled in.
Rewritten rewrite(const QByteArray &pdf, const QString &title, const QString &creator,
                  const QList<Attachment> &files, const QMap<qsizetype, PageEdit> &edits)
{
    Rewritten result;
    try {
        QPDF document;
        open(document, pdf);
        // Replaces the whole dictionary, so any other viewer preference the PDF held is dropped.
        document.getRoot().replaceKey("/ViewerPreferences",
                                      QPDFObjectHandle::parse("<< /PrintScaling /None >>"));
        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A PDF without document information gives a null here. The new dictionary is made
        // indirect because the trailer must refer to it by reference.
        if (!info.isDictionary()) {
            info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(title)));
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(utf8(creator)));

        if (!edits.isEmpty()) {
            std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(document).getAllPages();
            for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit) {
                // Keys are page indexes from 0; one beyond the last page is skipped without a
                // failure.
                if (edit.key() < 0 || size_t(edit.key()) >= all.size())
                    continue;
                QPDFObjectHandle contents = all[size_t(edit.key())].getObjectHandle().getKey("/Contents");
                // Contents split into an array of streams are left as they are.
                if (!contents.isStream())
                    continue;
                // The edit gets the contents with their compression undone, and returns nothing to
                // leave the stream untouched.
                const std::optional<QByteArray> edited =
                    edit.value()(bytesOf(contents.getStreamData(qpdf_dl_generalized)));
                // The null filter and parameters mark the new bytes as plain; leaving the old
                // filter would make readers try to decompress them. The writer compresses them
                // again.
                if (edited)
                    contents.replaceStreamData(edited->toStdString(), QPDFObjectHandle::newNull(),
                                               QPDFObjectHandle::newNull());
            }
        }
        for (const Attachment &file : files)
            attach(document, file, true);
        result.bytes = written(document);
    } catch (const std::exception &error) {
        result.failure = QString::fromUtf8(error.what());
    }
    return result;
}

// Nothing means the PDF itself could not be read; an empty list means it was read and no file of
// this type was found. Files come in the order of their keys.
std::optional<QList<Found>> attachments(const QByteArray &pdf, const QByteArray &mimeType, qint64 largest,
                                        int most)
{
    QList<Found> found;
    try {
        QPDF document;
        open(document, pdf);
        int looked = 0;
        for (const auto &[key, attachment] : QPDFEmbeddedFileDocumentHelper(document).getEmbeddedFiles()) {
            // Counts the files looked at, of whatever type, so many files of other types can use
            // up the allowance before a match is reached.
            if (++looked > most)
                break;
            QPDFObjectHandle stream = attachment->getEmbeddedFileStream();
            if (!stream.isStream() || QPDFEFStreamObjectHelper(stream).getSubtype() != mimeType.toStdString())
                continue;
            Found file;
            file.fileName = QString::fromStdString(attachment->getFilename());
            BoundedBytes bytes(largest);
            bool filtered = false;
            // Caught here so that one damaged or oversized file is reported in its own entry and
            // the rest are still read.
            try {
                filtered = stream.pipeStreamData(&bytes, nullptr, 0, qpdf_dl_generalized, true, false);
            } catch (const std::exception &) {
                filtered = false;
            }
            file.tooLarge = bytes.m_tooLarge;
            // Stopping at the limit also fails the piping, so the flag keeps the two cases apart:
            // a file is too large or unreadable, not both.
            file.unreadable = !filtered && !bytes.m_tooLarge;
            // May hold just the part that arrived before a failure, so both flags must be looked
            // at before the bytes are used.
            file.bytes = bytes.m_bytes;
            found.append(file);
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return found;
}

QList<PageSeen> pages(const QByteArray &pdf, bool decoded)
{
    QList<PageSeen> seen;
    try {
        QPDF document;
        open(document, pdf);
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(document).getAllPages()) {
            const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
            QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
            // PDF coordinates grow upwards, so the rectangle's top is the page's lower edge.
            seen.append(PageSeen{QRectF(QPointF(box.llx, box.lly), QPointF(box.urx, box.ury)),
                                 bytesOf(decoded ? contents.getStreamData(qpdf_dl_generalized)
                                                 : contents.getRawStreamData())});
        }
    } catch (const std::exception &) {
        // Pages already gathered are dropped too, so a caller gets all pages or none.
        return {};
    }
    return seen;
}

QByteArray pdfHolding(const QList<Attachment> &files)
{
    QPDF document;
    document.emptyPDF();
    for (const Attachment &file : files)
        attach(document, file, false);
    return written(document);
}

QByteArray pdfWithLoopedNames()
{
    QPDF document;
    document.emptyPDF();
    // The node must be indirect: it is listed as its own child, and a loop can be written only as
    // a reference. Following the children from here leads back to the same node without end.
    QPDFObjectHandle node = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
    node.replaceKey("/Kids", QPDFObjectHandle::newArray({node}));
    QPDFObjectHandle names = QPDFObjectHandle::newDictionary();
    names.replaceKey("/EmbeddedFiles", node);
    document.getRoot().replaceKey("/Names", names);
    return written(document);
}

QList<AttachmentSeen> attachmentsSeen(const QByteArray &pdf)
{
    QList<AttachmentSeen> seen;
    try {
        QPDF document;
        open(document, pdf);
        for (const auto &[key, attachment] : QPDFEmbeddedFileDocumentHelper(document).getEmbeddedFiles()) {
            AttachmentSeen file;
            file.mimeType = QByteArray::fromStdString(
                QPDFEFStreamObjectHelper(attachment->getEmbeddedFileStream()).getSubtype());
            // Collects the keys the file name is stored under, not the names themselves.
            for (const auto &[nameKey, name] : attachment->getFilenames())
                file.nameKeys.append(QString::fromStdString(nameKey));
            seen.append(file);
        }
    } catch (const std::exception &) {
        return {};
    }
    return seen;
}

} // namespace nibruler::qpdfaccess
