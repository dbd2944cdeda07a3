// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF's finish (actual size, title, creator, the designs attached) and the designs read back out of a
// PDF, hostile ones included.
#include "storage/designformat.h"
#include "storage/pdfdesign.h"
#include "storage/qpdfaccess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace nibruler;

namespace {

QByteArray testDesign(const QString &name)
{
    QFile file(QDir(QStringLiteral(NIBRULER_TEST_DATA)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two pages drawn by Qt's PDF writer, as the program's sheets are.
QByteArray qtPdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawLine(0, 0, 1000, 1000);
        painter.drawText(100, 200, "Foundational");
        writer.newPage();
        painter.drawLine(0, 1000, 1000, 0);
    }
    return buffer.data();
}

// A PDF without pages holding the files given (name, MIME type, bytes; no type: no /Subtype), each
// compressed.
struct Attachment
{
    QString name;
    QByteArray mimeType;
    QByteArray bytes;
};
QByteArray pdfHolding(const QList<Attachment> &files)
{
    QList<qpdfaccess::Attachment> attached;
    for (const Attachment &file : files)
        attached.append({file.name, file.name, file.mimeType, file.bytes, QString()});
    return qpdfaccess::pdfHolding(attached);
}

// Each page's content stream as it is stored, still compressed.
QList<QByteArray> rawContents(const QByteArray &bytes)
{
    QList<QByteArray> contents;
    for (const qpdfaccess::PageSeen &page : qpdfaccess::pages(bytes, false))
        contents.append(page.content);
    return contents;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// An object of qpdf's JSON (version 2) by its reference, "1 0 R".
QJsonObject jsonObject(const QJsonObject &objects, const QString &reference)
{
    return objects.value("obj:" + reference).toObject().value("value").toObject();
}

} // namespace

class PdfDesignTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attachedNames_data();
    void attachedNames();
    void title_data();
    void title();
    void finishedPdf();
    void actualText_data();
    void actualText();
    void hostilePdfs_data();
    void hostilePdfs();
    void designFilesStillOpen();
};

void PdfDesignTest::attachedNames_data()
{
    QTest::addColumn<QStringList>("fileNames"); // empty: none known
    QTest::addColumn<QStringList>("attached");
    QTest::newRow("one, unnamed") << QStringList{""} << QStringList{"design.nbr"};
    QTest::newRow("a batch, unnamed")
        << QStringList{"", "", ""} << QStringList{"design.nbr", "design-2.nbr", "design-3.nbr"};
    QTest::newRow("named and unnamed") << QStringList{"italic.nbr", "", "uncial.nbr"}
                                       << QStringList{"italic.nbr", "design-2.nbr", "uncial.nbr"};
    // A name must not stand for two files: the later one gets its sheet's number.
    QTest::newRow("one design twice")
        << QStringList{"italic.nbr", "italic.nbr"} << QStringList{"italic.nbr", "italic-2.nbr"};
    QTest::newRow("a name that an unnamed one would take")
        << QStringList{"design-2.nbr", ""} << QStringList{"design-2.nbr", "design-2-2.nbr"};
    QTest::newRow("no suffix, other scripts")
        << QStringList{"Schrift", "Schrift", "كتابة.nbr"} << QStringList{"Schrift", "Schrift-2", "كتابة.nbr"};
}

void PdfDesignTest::attachedNames()
{
    QFETCH(QStringList, fileNames);
    QFETCH(QStringList, attached);
    QList<CarriedDesign> designs;
    for (const QString &name : fileNames)
        designs.append(CarriedDesign{"nibruler110\r\n", name, QString()});
    QCOMPARE(nibruler::attachedNames(designs), attached);
}

void PdfDesignTest::title_data()
{
    QTest::addColumn<QStringList>("captions"); // one for each sheet
    QTest::addColumn<QString>("title");
    QTest::newRow("no sheet: test pages") << QStringList{} << "Guideline sheet";
    QTest::newRow("no caption") << QStringList{""} << "Guideline sheet";
    QTest::newRow("blanks") << QStringList{"   "} << "Guideline sheet";
    QTest::newRow("a caption") << QStringList{"Italic, 3 mm nib"} << "Italic, 3 mm nib";
    QTest::newRow("a batch: its first sheet's") << QStringList{"Uncial", "Italic"} << "Uncial";
}

void PdfDesignTest::title()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, title);
    QList<CarriedDesign> designs;
    for (const QString &caption : captions)
        designs.append(CarriedDesign{{}, {}, caption});
    QCOMPARE(pdfTitle(designs), title);
}

// What a viewer and qpdf see of the finish, and the designs read back byte for byte.
void PdfDesignTest::finishedPdf()
{
    const QByteArray draft = qtPdf();
    const QList<CarriedDesign> designs{
        CarriedDesign{testDesign("uncials-104.nbr"), QString(), "Ἀρχή · 書道 · ✍️"},
        CarriedDesign{testDesign("caption-a4-landscape-110.nbr"), "mein Entwurf.nbr", "second"},
        CarriedDesign{testDesign("foundational-100.nbr"), QString(), QString()},
    };
    const FinishedPdf finished = finishPdf(draft, PdfFinish{"Nibruler 9.8.7", designs, {}});
    QCOMPARE(finished.failure, QString());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(finished.bytes) == finished.bytes.size());
    file.close();

    const QJsonObject json = QJsonDocument::fromJson(run(NIBRULER_QPDF, {"--json", pdf}).toUtf8()).object();
    const QJsonObject objects = json.value("qpdf").toArray().at(1).toObject();
    const QJsonObject trailer = objects.value("trailer").toObject().value("value").toObject();
    const QJsonObject catalog = jsonObject(objects, trailer.value("/Root").toString());
    QCOMPARE(catalog.value("/ViewerPreferences").toObject().value("/PrintScaling").toString(), "/None");
    const QJsonObject info = jsonObject(objects, trailer.value("/Info").toString());
    QCOMPARE(info.value("/Title").toString(), "u:Ἀρχή · 書道 · ✍️");
    QCOMPARE(info.value("/Creator").toString(), "u:Nibruler 9.8.7");
    QCOMPARE(info.value("/Producer").toString().left(5), "u:Qt "); // Qt's own, kept
    // Vector only: nothing was rasterised on the way.
    for (const QJsonValue &object : objects) {
        const QJsonObject stream = object.toObject().value("stream").toObject();
        QVERIFY(stream.value("dict").toObject().value("/Subtype").toString() != "/Image");
    }
    // The pages' streams were copied, not decoded and compressed again.
    QCOMPARE(rawContents(finished.bytes), rawContents(draft));

    QCOMPARE(run(NIBRULER_PDFDETACH, {"-list", pdf}),
             "3 embedded files\n1: design.nbr\n2: mein Entwurf.nbr\n3: design-3.nbr\n");
    const DesignsRead read = pdfDesigns(finished.bytes);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.fileNames, QStringList({"design.nbr", "mein Entwurf.nbr", "design-3.nbr"}));
    QCOMPARE(read.designs.size(), designs.size());
    for (qsizetype i = 0; i < designs.size(); ++i)
        QCOMPARE(encodeDesignFile(read.designs[i]),
                 encodeDesignFile(decodeDesignFile(designs[i].bytes).data));
    // Each attachment is of the design file type, under /UF and /F.
    const QList<qpdfaccess::AttachmentSeen> seen = qpdfaccess::attachmentsSeen(finished.bytes);
    QCOMPARE(seen.size(), designs.size());
    for (const qpdfaccess::AttachmentSeen &attachment : seen) {
        QCOMPARE(attachment.mimeType, QByteArray(kDesignMimeType));
        QCOMPARE(attachment.nameKeys, QStringList({"/F", "/UF"}));
    }

    // The test pages carry no design, and are finished all the same.
    const FinishedPdf testPages = finishPdf(draft, PdfFinish{"Nibruler 9.8.7", {}, {}});
    QCOMPARE(pdfDesigns(testPages.bytes).problem, DesignFileProblem::NoPdfDesign);
    QVERIFY(testPages.bytes.contains("/PrintScaling /None"));
}

void PdfDesignTest::actualText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("span"); // the span's actual text; empty: none, Qt's own text kept
    QTest::newRow("Latin") << "Edge Dead Space"
                           << "";
    QTest::newRow("Chinese") << "書道"
                             << "";
    QTest::newRow("Hebrew, as its glyphs stand") << "כתב"
                                                 << "בתכ";
    QTest::newRow("combining marks") << "Vie\u0323\u0302t"
                                     << "Vie\u0323\u0302t";
    // Several fonts in one text are made one text object (test_scripts prints such captions).
    QTest::newRow("beyond U+FFFF") << "\U0001F58B"
                                   << "\U0001F58B";
}

// Texts Qt's glyph map would not give back get a span of their actual text inside one text object;
// the others, and the page's other texts, are left as Qt wrote them.
void PdfDesignTest::actualText()
{
    QFETCH(QString, text);
    QFETCH(QString, span);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (const QString &drawn : {QString("X"), text}) {
            painter.save(); // as the printer draws each text (render/painting), under a state of its own
            painter.translate(100, drawn == "X" ? 100 : 400);
            painter.setPen(Qt::black);
            painter.drawText(0, 0, drawn);
            painter.restore();
        }
    }
    const FinishedPdf finished = finishPdf(buffer.data(), PdfFinish{"Nibruler", {}, {{"X", text}}});
    QCOMPARE(finished.failure, QString());
    const QList<qpdfaccess::PageSeen> pages = qpdfaccess::pages(finished.bytes, true);
    QCOMPARE(pages.size(), 1);
    const QByteArray content = pages.constFirst().content;
    QCOMPARE(content.count("/ActualText"), span.isEmpty() ? 0 : 1);
    if (span.isEmpty()) {
        QCOMPARE(rawContents(finished.bytes), rawContents(buffer.data()));
        return;
    }
    QByteArray hex = "<FEFF";
    for (const QChar unit : span)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    QVERIFY(content.contains("BT\n/Span << /ActualText " + hex + "> >> BDC\n"));
    // One text object for all the text's fonts: the span closes where it ends.
    const qsizetype opened = content.indexOf("/ActualText");
    QCOMPARE(content.indexOf("ET", opened), content.indexOf("EMC\nET\n", opened) + 4);
}

void PdfDesignTest::hostilePdfs_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<DesignFileProblem>("problem");
    QTest::addColumn<QString>("detail"); // contained in the detail
    const QByteArray mime(kDesignMimeType);
    const QByteArray design = testDesign("foundational-100.nbr");
    QByteArray refusedDesign = design;
    refusedDesign.replace("\r\n 1 \r\n", "\r\n-1 \r\n"); // a count its box refuses
    QVERIFY(refusedDesign != design);
    QTest::newRow("nothing attached")
        << pdfHolding({}) << DesignFileProblem::NoPdfDesign << "holds no Nibruler design";
    QTest::newRow("a design under another file type")
        << pdfHolding({{"d.nbr", "text/plain", design}}) << DesignFileProblem::NoPdfDesign << "no Nibruler";
    QTest::newRow("a design of no file type")
        << pdfHolding({{"d.nbr", "", design}}) << DesignFileProblem::NoPdfDesign << "no Nibruler";
    QTest::newRow("the design file type, not a design")
        << pdfHolding({{"d.nbr", mime, "Dear calligrapher,\r\n"}}) << DesignFileProblem::NoPdfDesign
        << "no Nibruler";
    QTest::newRow("a design after another file")
        << pdfHolding({{"a.txt", "text/plain", "notes"}, {"b.nbr", mime, design}}) << DesignFileProblem::None
        << "";
    QTest::newRow("a design its checks refuse")
        << pdfHolding({{"bad.nbr", mime, refusedDesign}}) << DesignFileProblem::Unreadable
        << "the attached design \"bad.nbr\": line";
    // Flate turns megabytes of blanks into a few kilobytes: reading stops at a design file's limit.
    QTest::newRow("a design that inflates past a design file's size")
        << pdfHolding({{"huge.nbr", mime, "nibruler110\r\n" + QByteArray(64 << 20, ' ')}})
        << DesignFileProblem::Unreadable << "far too large";
    QTest::newRow("a name tree that leads back to itself")
        << qpdfaccess::pdfWithLoopedNames() << DesignFileProblem::NoPdfDesign << "no Nibruler";
    QTest::newRow("a PDF's first line, then nothing of one")
        << QByteArray("%PDF-1.4\nDear calligrapher,\n") << DesignFileProblem::Unreadable
        << "cannot be read as one";
    QTest::newRow("no bytes after the header")
        << QByteArray("%PDF-") << DesignFileProblem::Unreadable << "cannot be read as one";
}

void PdfDesignTest::hostilePdfs()
{
    QFETCH(QByteArray, pdf);
    QFETCH(DesignFileProblem, problem);
    QFETCH(QString, detail);
    const DesignsRead read = pdfDesigns(pdf);
    QVERIFY2(read.problem == problem, qPrintable(read.detail));
    QVERIFY2(read.detail.contains(detail), qPrintable(read.detail));
    QCOMPARE(read.designs.size(), problem == DesignFileProblem::None ? 1 : 0);
    QCOMPARE(read.fileNames.size(), read.designs.size());
    // From a file, as the program opens it.
    QTemporaryDir folder;
    QFile file(folder.filePath("sheet.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    file.close();
    QCOMPARE(readDesignsFrom(file.fileName()).problem, problem);
}

// A design file opens as before, under its own name; only a PDF may be larger than one.
void PdfDesignTest::designFilesStillOpen()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("uncials.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testDesign("uncials-104.nbr"));
    file.close();
    DesignsRead read = readDesignsFrom(path);
    QCOMPARE(read.problem, DesignFileProblem::None);
    QCOMPARE(read.fileNames, QStringList{"uncials.nbr"});
    QCOMPARE(read.designs.constFirst().caption, readDesignFile(path).data.caption);

    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("nibruler110\r\n" + QByteArray((1 << 20) + 1, ' '));
    file.close();
    read = readDesignsFrom(path);
    QCOMPARE(read.problem, DesignFileProblem::Unreadable);
    QCOMPARE(read.detail, readDesignFile(path).detail);
}

QTEST_MAIN(PdfDesignTest)
#include "test_pdfdesign.moc"
