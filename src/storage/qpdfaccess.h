// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program asks of qpdf, in Qt's types. Its source includes qpdf's headers and nothing of the
// program's, so that it builds as C++17 where clang refuses qpdf 11.3's headers in C++20.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace nibruler::qpdfaccess {

struct Attachment
{
    QString key;      // in the PDF's name tree of embedded files, which keeps them in its order
    QString fileName; // /UF and /F
    QByteArray mimeType;
    QByteArray bytes;
    QString description;
};

// A page's content stream, decoded, given anew; nothing leaves the page as it was.
using PageEdit = std::function<std::optional<QByteArray>(const QByteArray &content)>;

struct Rewritten
{
    QByteArray bytes;
    QString failure; // qpdf's reason; empty when rewritten
};

// The PDF with /ViewerPreferences << /PrintScaling /None >>, the title and creator, the files attached
// (each marked as the source of the PDF), and the pages edited that have an edit (counted from 0); the
// other streams are copied as they are.
Rewritten rewrite(const QByteArray &pdf, const QString &title, const QString &creator,
                  const QList<Attachment> &attachments, const QMap<qsizetype, PageEdit> &edits);

struct Found
{
    QString fileName;
    QByteArray bytes;
    bool tooLarge = false;   // its data would go past the largest size asked for
    bool unreadable = false; // its data could not be decoded
};

// The attached files of the MIME type given, in the order of their keys, at most `most` of all files
// looked at; their data read to at most `largest` bytes each, so that a stream that would inflate to
// gigabytes stops at once. Nothing when the PDF cannot be read.
std::optional<QList<Found>> attachments(const QByteArray &pdf, const QByteArray &mimeType, qint64 largest,
                                        int most);

// For tests and benchmarks: each page's media box and its content stream (decoded, or as stored); an
// empty PDF holding the files given (no MIME type: no /Subtype); one whose name tree of attachments leads
// back to itself; the MIME type and the file-name keys of each attachment, in order.
struct PageSeen
{
    QRectF mediaBox;
    QByteArray content;
};
QList<PageSeen> pages(const QByteArray &pdf, bool decoded);
QByteArray pdfHolding(const QList<Attachment> &files);
QByteArray pdfWithLoopedNames();
struct AttachmentSeen
{
    QByteArray mimeType;
    QStringList nameKeys; // "/F", "/UF"
};
QList<AttachmentSeen> attachmentsSeen(const QByteArray &pdf);

} // namespace nibruler::qpdfaccess
