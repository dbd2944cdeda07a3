// The help: where the program finds it, the help buttons and F1 opening it at the contents and at each
// screen's topic, QuitHelp closing it, and the help window showing its own pages and nothing else.
#include "platform/helpwindow.h"
#include "programfixture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "screens/help.h"
#include "screens/program.h"
#include "screens/sheetview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

using namespace nibruler;

namespace {

QWidget *screenNamed(Program &program, const QString &name)
{
    if (name == "frmSplash")
        return &program.splash();
    if (name == "form1")
        return &program.lineSetScreen();
    if (name == "Form2")
        return &program.layoutScreen();
    if (name == "Form3")
        return &program.handsScreen();
    if (name == "Form6")
        return &program.printerPrompt();
    if (name == "Form9")
        return &program.deadSpaceDialog();
    if (name == "SheetView") {
        program.showSheetView();
        return program.sheetView();
    }
    qFatal("no screen %s", qPrintable(name));
}

bool hasAnchor(const QTextDocument &document, const QString &name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

// The page the help window shows, as a path relative to the help's folder with its place on the page.
QString shownTopic(const Program &program)
{
    const QUrl source = program.helpWindow()->source();
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    return source.hasFragment() ? page + "#" + source.fragment() : page;
}

QTextBrowser *browserOf(const Program &program)
{
    return control<QTextBrowser>(*program.helpWindow(), "Browser");
}

// Records every address handed to the desktop to open, which the help must never do.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpPathFromProgramFolder_data();
    void helpPathFromProgramFolder();
    void builtProgramFindsItsHelp();
    void helpButtonsOpenContents_data();
    void helpButtonsOpenContents();
    void f1OpensScreenTopic_data();
    void f1OpensScreenTopic();
    void exitButtonsCloseHelp_data();
    void exitButtonsCloseHelp();
    void frameCloseClosesHelp_data();
    void frameCloseClosesHelp();
    void linksStayInsideHelp_data();
    void linksStayInsideHelp();
    void shippedLinksAndPicturesResolve();
};

void HelpTest::helpPathFromProgramFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("folder") << "/usr/bin"
                            << "/usr/bin/../share/nibruler/help/index.html";
    QTest::newRow("ends in a separator") << "/opt/nib/"
                                         << "/opt/nib/../share/nibruler/help/index.html";
    QTest::newRow("root") << "/"
                          << "/../share/nibruler/help/index.html";
    QTest::newRow("blanks after a name") << "/opt/nib  "
                                         << "/opt/nib  /../share/nibruler/help/index.html";
    QTest::newRow("blanks after a separator") << "/opt/nib/ "
                                              << "/opt/nib/ ../share/nibruler/help/index.html";
    QTest::newRow("blank folder") << " "
                                  << " /../share/nibruler/help/index.html";
}

void HelpTest::helpPathFromProgramFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, helpFile);
    QCOMPARE(helpFilePath(folder), helpFile);
}

// The build tree lays out the program and its help as they are installed, for the program and for the
// tests alike, and the opening screen's load takes the help from there.
void HelpTest::builtProgramFindsItsHelp()
{
    QVERIFY(QFileInfo::exists(helpFilePath(QFileInfo(NIBRULER_PROGRAM).absolutePath())));
    ProgramFixture fixture;
    fixture.program.splash();
    QCOMPARE(fixture.program.helpFile(), helpFilePath(QCoreApplication::applicationDirPath()));
    QVERIFY(QFileInfo::exists(fixture.program.helpFile()));
}

void HelpTest::helpButtonsOpenContents_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("line-set screen") << "form1"
                                     << "Command5";
    QTest::newRow("layout screen") << "Form2"
                                   << "Command3";
}

void HelpTest::helpButtonsOpenContents()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    // Twice: the second click finds the window open on another page and goes back to the contents.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(control<QToolButton>(shown, qPrintable(button)), Qt::LeftButton);
        QVERIFY(fixture.program.helpWindow());
        QVERIFY(fixture.program.helpWindow()->isVisible());
        QCOMPARE(shownTopic(fixture.program), QString("index.html"));
        QVERIFY(!browserOf(fixture.program)->document()->isEmpty());
        browserOf(fixture.program)->setSource(QUrl("layout.html"));
        QCOMPARE(shownTopic(fixture.program), QString("layout.html"));
    }
    // Back retraces the way, pictures and all.
    QTest::mouseClick(control<QToolButton>(*fixture.program.helpWindow(), "Back"), Qt::LeftButton);
    QCOMPARE(shownTopic(fixture.program), QString("index.html"));
    const QTextDocument &page = *browserOf(fixture.program)->document();
    QVERIFY(page.resource(QTextDocument::ImageResource, QUrl("images/help.png")).isValid());
}

void HelpTest::f1OpensScreenTopic_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("topic");
    QTest::newRow("opening screen") << "frmSplash"
                                    << "opening.html";
    QTest::newRow("line-set screen") << "form1"
                                     << "lineset.html";
    QTest::newRow("layout screen") << "Form2"
                                   << "layout.html";
    QTest::newRow("hands screen") << "Form3"
                                  << "hands.html";
    QTest::newRow("printer prompt") << "Form6"
                                    << "printing.html#printer-prompt";
    QTest::newRow("dead-space test") << "Form9"
                                     << "deadspace.html#test-pages";
    QTest::newRow("sheet view") << "SheetView"
                                << "sheetview.html";
}

void HelpTest::f1OpensScreenTopic()
{
    QFETCH(QString, screen);
    QFETCH(QString, topic);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    shown.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown, Qt::Key_F1);
    QVERIFY(fixture.program.helpWindow());
    QCOMPARE(shownTopic(fixture.program), topic);
    const QTextDocument &page = *browserOf(fixture.program)->document();
    QVERIFY(!page.isEmpty());
    const QString anchor = QUrl(topic).fragment();
    QVERIFY2(anchor.isEmpty() || hasAnchor(page, anchor), qPrintable(anchor));
}

void HelpTest::exitButtonsCloseHelp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("line-set screen's exit") << "form1"
                                            << "Command6";
    QTest::newRow("layout screen's top exit") << "Form2"
                                              << "Command5";
    QTest::newRow("layout screen's bottom exit") << "Form2"
                                                 << "Command6";
}

void HelpTest::exitButtonsCloseHelp()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    fixture.program.showHelp(HelpTopic::Contents);
    QPointer<QWidget> window = fixture.program.helpWindow();
    QVERIFY(window && window->isVisible());
    QTest::mouseClick(control<QToolButton>(shown, qPrintable(button)), Qt::LeftButton);
    QVERIFY(!fixture.program.helpWindow());
    QVERIFY(!window);
    QCOMPARE(fixture.exitCodes, QList<int>{0});
    // Closed, help opens again afresh.
    fixture.program.showHelp(HelpTopic::LayoutScreen);
    QCOMPARE(shownTopic(fixture.program), QString("layout.html"));
}

void HelpTest::frameCloseClosesHelp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("opening screen") << "frmSplash";
    QTest::newRow("line-set screen") << "form1";
}

// The two screens that unload through their window frames take the help window with them.
void HelpTest::frameCloseClosesHelp()
{
    QFETCH(QString, screen);
    ProgramFixture fixture;
    QWidget &shown = ProgramFixture::shown(*screenNamed(fixture.program, screen));
    fixture.program.showHelp(HelpTopic::Contents);
    QPointer<QWidget> window = fixture.program.helpWindow();
    QVERIFY(window && window->isVisible());
    shown.close();
    QVERIFY(!fixture.program.helpWindow());
    QVERIFY(!window);
}

void HelpTest::linksStayInsideHelp_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another page of the help") << "other.html"
                                              << "other.html";
    QTest::newRow("a page of the help by its full address") << "HELP/other.html"
                                                            << "other.html";
    QTest::newRow("a place on the page") << "#end"
                                         << "index.html#end";
    QTest::newRow("a page beside the help folder") << "../outside.html"
                                                   << "index.html";
    QTest::newRow("the same page by its full address") << "OUTSIDE"
                                                       << "index.html";
    QTest::newRow("a link in the help folder to a page outside") << "escape.html"
                                                                 << "index.html";
    QTest::newRow("a file of the system") << "file:///etc/passwd"
                                          << "index.html";
    QTest::newRow("a page that is not there") << "missing.html"
                                              << "index.html";
    QTest::newRow("a picture of the help") << "images/in.png"
                                           << "index.html";
    QTest::newRow("a web address") << "https://example.com/help.html"
                                   << "index.html";
    QTest::newRow("a plain web address") << "http://example.com/"
                                         << "index.html";
    QTest::newRow("an e-mail address") << "mailto:someone@example.com"
                                       << "index.html";
}

// A click on a link follows it only to a page of the help; no other address opens, in the help window
// or through the desktop, and no picture from outside the help is loaded.
void HelpTest::linksStayInsideHelp()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);
    QTemporaryDir root;
    const QString help = root.filePath("help");
    QVERIFY(QDir().mkpath(help + "/images"));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(help + "/index.html", "<html><body><p>Contents</p><p><a name=\"end\"></a>End</p></body></html>");
    write(help + "/other.html", "<html><body><p>Other</p></body></html>");
    write(root.filePath("outside.html"), "<html><body><p>Outside</p></body></html>");
    QImage(4, 4, QImage::Format_RGB32).save(help + "/images/in.png");
    QImage(4, 4, QImage::Format_RGB32).save(root.filePath("out.png"));
    QVERIFY(QFile::link(root.filePath("outside.html"), help + "/escape.html"));
    link.replace("HELP", QUrl::fromLocalFile(help).toString());
    link.replace("OUTSIDE", QUrl::fromLocalFile(root.filePath("outside.html")).toString());

    UrlRecorder recorder;
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    HelpWindow window(help + "/index.html");
    window.showTopic(QString());
    auto *browser = control<HelpBrowser>(window, "Browser");
    Q_EMIT browser->anchorClicked(QUrl(link));
    const QUrl source = window.source();
    QCOMPARE(QFileInfo(source.toLocalFile()).fileName() +
                 (source.hasFragment() ? "#" + source.fragment() : ""),
             shown);
    QVERIFY(browser->toPlainText().contains(shown.startsWith("other") ? "Other" : "Contents"));
    QCOMPARE(recorder.opened, QList<QUrl>{});
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(scheme);

    QVERIFY(browser->loadResource(QTextDocument::ImageResource, QUrl("images/in.png")).isValid());
    QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl("../out.png")).isValid());
    QVERIFY(
        !browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(root.filePath("out.png")))
             .isValid());
}

// Every link of every shipped page leads to a shipped page and a place that page has, and every
// picture is shipped: a calligrapher never meets a blank page or a missing picture.
void HelpTest::shippedLinksAndPicturesResolve()
{
    const QString contents = helpFilePath(QCoreApplication::applicationDirPath());
    const QDir folder = QFileInfo(contents).absoluteDir();
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.size() > 5);
    HelpWindow window(contents);
    auto *browser = control<HelpBrowser>(window, "Browser");
    // A link leads to a page; a picture or a style sheet is a file.
    const QRegularExpression reference(R"re(<(a|img|link)\s[^>]*(?:href|src)="([^"]*)")re");
    for (const QString &page : pages) {
        QFile file(folder.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QUrl pageUrl = QUrl::fromLocalFile(folder.filePath(page));
        for (const QRegularExpressionMatch &match : reference.globalMatch(text)) {
            const QUrl target = pageUrl.resolved(QUrl(match.captured(2)));
            const QString where = page + ": " + match.captured(2);
            if (match.captured(1) != "a") {
                QVERIFY2(isHelpFile(folder.path(), target), qPrintable(where));
                continue;
            }
            QVERIFY2(isHelpPage(folder.path(), target), qPrintable(where));
            if (target.hasFragment()) {
                browser->setSource(target);
                QVERIFY2(hasAnchor(*browser->document(), target.fragment()), qPrintable(where));
            }
        }
    }
    for (HelpTopic topic :
         {HelpTopic::Contents, HelpTopic::OpeningScreen, HelpTopic::LineSetScreen, HelpTopic::LayoutScreen,
          HelpTopic::HandsScreen, HelpTopic::PrinterPrompt, HelpTopic::DeadSpaceTest, HelpTopic::SheetView}) {
        const QUrl target = QUrl::fromLocalFile(contents).resolved(QUrl(helpTopicPage(topic)));
        QVERIFY2(isHelpPage(folder.path(), target), qPrintable(helpTopicPage(topic)));
        browser->setSource(target);
        QVERIFY2(!target.hasFragment() || hasAnchor(*browser->document(), target.fragment()),
                 qPrintable(helpTopicPage(topic)));
    }
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
