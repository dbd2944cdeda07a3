// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace nibruler {

namespace {

// The folder as the file system names it, so that a comparison is not fooled by links or "..".
QString canonicalFolder(const QString &folder)
{
    // canonicalFilePath gives an empty string for a path that does not exist; the cleaned absolute
    // path then stands in, with links left unresolved.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

} // namespace

bool isHelpFile(const QString &helpFolder, const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    const QString canonical = file.canonicalFilePath();
    // The slash keeps a sibling folder out: with the folder "/help", "/help2/a.html" does not
    // match. Both sides are canonical, so a link inside the folder that leads out of it is refused
    // as well.
    return file.isFile() && !canonical.isEmpty() &&
           canonical.startsWith(canonicalFolder(helpFolder) + QLatin1Char('/'));
}

bool isHelpPage(const QString &helpFolder, const QUrl &url)
{
    // The path carries no fragment, so "nibs.HTML#width" is judged by "html".
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) && isHelpFile(helpFolder, url);
}

HelpBrowser::HelpBrowser(const QString &helpFolder, QWidget *parent)
    : QTextBrowser(parent), m_folder(helpFolder)
{
    setObjectName(QStringLiteral("Browser"));
    // The pages' own paper and ink (style.css), round them too, whatever the desktop's theme.
    QPalette paper = palette();
    paper.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    paper.setColor(QPalette::Text, QColor(0x1a, 0x1a, 0x1a));
    setPalette(paper);
    // A click on a link reaches setSource, whose guard decides; no link starts another program.
    setOpenExternalLinks(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { setSource(link); });
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Names are resolved against m_page, which doSetSource sets before the base class loads
    // anything, so a page's pictures and style sheet are looked for beside the page being opened.
    const QUrl resolved = m_page.resolved(name);
    if (!isHelpFile(m_folder, resolved))
        return {};
    // On a high-density screen a picture taken at twice the pixels (NAME@2x.png beside NAME.png) is
    // shown at the size of the plain one: Qt looks for it only beside the working folder.
    if (type == QTextDocument::ImageResource && devicePixelRatioF() > 1) {
        const QFileInfo plain(resolved.toLocalFile());
        const QUrl sharp = QUrl::fromLocalFile(plain.path() + QLatin1Char('/') + plain.completeBaseName() +
                                               QStringLiteral("@2x.") + plain.suffix());
        QImage picture;
        // The sharp picture passes the same folder check; where it is missing or does not load,
        // the plain one is loaded below.
        if (isHelpFile(m_folder, sharp) && picture.load(sharp.toLocalFile())) {
            // With a ratio of 2, a picture of 400 by 200 pixels takes up 200 by 100 in the page.
            picture.setDevicePixelRatio(2);
            return picture;
        }
    }
    return QTextBrowser::loadResource(type, resolved);
}

// A refused address returns before the base class is called, so the page shown, m_page and the
// history stay as they were.
void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    const QUrl resolved = (source().isValid() ? source() : m_page).resolved(name);
    if (!isHelpPage(m_folder, resolved))
        return;
    // m_page is the base for relative names and does without the fragment; the base class still
    // gets the full address, so it can scroll to the anchor.
    m_page = resolved.adjusted(QUrl::RemoveFragment);
    QTextBrowser::doSetSource(resolved, type);
}

// The folder of the contents file becomes the limit for everything the browser may load. The
// browser's initialiser reads m_contentsFile, so that member must be declared before m_browser.
HelpWindow::HelpWindow(const QString &contentsFile)
    // A dialog, which tiling compositors float beside the screen it is kept in front of.
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_contentsFile(QDir::cleanPath(contentsFile)),
      m_browser(new HelpBrowser(QFileInfo(m_contentsFile).absolutePath(), this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Help"));

    const auto button = [this](const QString &text, const QString &name) {
        auto *tool = new QToolButton(this);
        tool->setText(text);
        tool->setObjectName(name);
        tool->setAccessibleName(text);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return tool;
    };
    QToolButton *contents = button(QStringLiteral("Contents"), QStringLiteral("Contents"));
    QToolButton *back = button(QStringLiteral("Back"), QStringLiteral("Back"));
    QToolButton *forward = button(QStringLiteral("Forward"), QStringLiteral("Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this, [this] { showTopic(QString()); });
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // Both buttons start disabled because there is no history yet; from here on the browser's
    // signals alone switch them.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    auto *bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    // Nine tenths of the height leaves room for the window frame: 1366 by 768 available gives 820
    // by 691, as 768 * 9 / 10 is 691 in whole numbers.
    resize(std::min(820, available.width()), std::min(760, available.height() * 9 / 10));
}

void HelpWindow::showTopic(const QString &topic)
{
    const QFileInfo contents(m_contentsFile);
    QUrl page = QUrl::fromLocalFile(m_contentsFile);
    // The slash marks the last part as a folder. From "/help/" the topic "nibs.html#width" becomes
    // "/help/nibs.html#width"; from "/help" it would replace "help" itself.
    if (!topic.isEmpty())
        page = QUrl::fromLocalFile(contents.absolutePath() + QLatin1Char('/')).resolved(QUrl(topic));
    m_browser->setSource(page);
    show();
    // show does nothing for a window already open behind others, so it is also raised and
    // activated. This happens even when the browser refused the topic, with its former page still
    // showing.
    raise();
    activateWindow();
}

} // namespace nibruler
