// SPDX-License-Identifier: GPL-3.0-or-later
// Captions in scripts other than Latin, from the keyboard to the printed PDF: typed into the layout
// screen as an input method commits them, saved, opened again in a program of its own and printed, and
// pdftotext gives each back exactly as typed.
#include "design/designdocument.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "storage/designformat.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>

using namespace nibruler;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program on its layout screen, shown, as the user reaches it.
struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.start();
        program.continueToLineSetScreen();
        program.forwardToLayoutScreen();
        shown(layout());
        QApplication::setActiveWindow(&layout());
    }
    Form2 &layout() { return program.layoutScreen(); }
    TextBox *box(const char *name) { return control<TextBox>(layout(), name); }
};

// The text as an input method gives it: a composition shown first, then the text committed in two
// parts, the second at a character boundary, as a method committing word by word does.
void commitThroughInputMethod(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    box->del();
    const QList<QInputMethodEvent::Attribute> composing{{QInputMethodEvent::TextFormat, 0, 1, QVariant()},
                                                        {QInputMethodEvent::Cursor, 1, 1, QVariant()}};
    QInputMethodEvent preedit(text.left(1), composing);
    QApplication::sendEvent(box, &preedit);
    qsizetype half = text.size() / 2;
    while (half > 0 && half < text.size() && text.at(half).isLowSurrogate())
        ++half;
    for (const QString &part : {text.left(half), text.mid(half)}) {
        QInputMethodEvent commit;
        commit.setCommitString(part);
        QApplication::sendEvent(box, &commit);
    }
}

// The PDF's last line of text as pdftotext gives it, without the blanks around it and the embedding
// marks (U+202A to U+202E) pdftotext puts around a right-to-left run.
QString lastPdfLine(const QString &pdf, const QStringList &options)
{
    QProcess process;
    process.start(QStringLiteral(NIBRULER_PDFTOTEXT), options + QStringList{"-enc", "UTF-8", pdf, "-"});
    if (!process.waitForFinished(30000))
        return QString();
    QString text = QString::fromUtf8(process.readAllStandardOutput()).remove(u'\f').trimmed();
    text = text.mid(text.lastIndexOf(u'\n') + 1).trimmed();
    for (char16_t mark = 0x202A; mark <= 0x202E; ++mark)
        text.remove(QChar(mark));
    return text;
}

} // namespace

class ScriptsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionRoundTrip_data();
    void captionRoundTrip();
};

void ScriptsTest::captionRoundTrip_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("extracted"); // what pdftotext gives back, where it is not the caption
    // Each comes back exactly: the PDF gives each text its actual text, where Qt's own map would give the
    // Arabic presentation forms, the Hebrew split, and nothing beyond U+FFFF or for a variation selector.
    QTest::newRow("Arabic") << QString::fromUtf8("خط النسخ") << QString();
    QTest::newRow("Hebrew") << QString::fromUtf8("כתב") << QString();
    QTest::newRow("Chinese") << QString::fromUtf8("书法") << QString();
    QTest::newRow("Japanese") << QString::fromUtf8("書道") << QString();
    QTest::newRow("Devanagari") << QString::fromUtf8("देवनागरी") << QString();
    QTest::newRow("Greek") << QString::fromUtf8("Καλλιγραφία") << QString();
    QTest::newRow("Vietnamese, combining marks") << QStringLiteral("Vie\u0323\u0302t") << QString();
    QTest::newRow("emoji") << QString::fromUtf8("✒️🖋") << QString();
    QTest::newRow("scripts mixed, several fonts")
        << QString::fromUtf8("Αβγ 書道 ✒️🖋 abc") << QString();
    QTest::newRow("Windows-1252") << QString::fromUtf8("‘Rosé’ – 5 €") << QString();
    // Within a left-to-right caption, pdftotext turns a right-to-left run round together with the blanks
    // that follow it, as it does for any PDF: its letters come back in their order, the blank before it.
    QTest::newRow("right-to-left within left-to-right")
        << QString::fromUtf8("Naskh خط النسخ 书法") << QString::fromUtf8("Naskh  خط النسخ书法");
}

void ScriptsTest::captionRoundTrip()
{
    QFETCH(QString, caption);
    QFETCH(QString, extracted);
    const QString path = QDir(NIBRULER_TEST_OUTPUT).filePath(QStringLiteral("scripts"));
    QDir().mkpath(path);
    const QString design = QDir(path).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".nbr");

    QByteArray saved;
    {
        Fixture typed;
        commitThroughInputMethod(typed.box("Text5"), caption);
        typed.box("Text1")->setFocus(Qt::TabFocusReason); // leaving the box commits it
        QCOMPARE(typed.box("Text5")->text(), caption);
        QCOMPARE(typed.program.document().design().layout[LayoutField::Caption], caption);
        QCOMPARE(typed.numbers(), QList<int>{});
        QVERIFY(!typed.program.SaveSettingsFile(design));
        saved = fileBytes(design);
        QVERIFY(saved.contains("\r\n" + toWindows1252(caption).value_or(caption.toUtf8()) + "\r\n"));
        QVERIFY(!typed.program.SaveSettingsFile(design));
        QCOMPARE(fileBytes(design), saved); // the same design saved twice, the same bytes
    }

    Fixture opened;
    QVERIFY(opened.program.OpenSettingsFile(design));
    QCOMPARE(opened.box("Text5")->text(), caption);
    QVERIFY(!opened.program.SaveSettingsFile(design));
    QCOMPARE(fileBytes(design), saved);

    const QString pdf = QDir(path).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    QFile::remove(pdf);
    opened.program.printer().usePdf();
    opened.dialogs.setNextFileName(pdf);
    QVERIFY(opened.program.Print());
    // The caption is the last text on the sheet, on a line of its own, in the order it was typed in.
    for (const QStringList &options : {QStringList{}, QStringList{"-layout"}})
        QCOMPARE(lastPdfLine(pdf, options), extracted.isEmpty() ? caption : extracted);
}

QTEST_MAIN(ScriptsTest)
#include "test_scripts.moc"
