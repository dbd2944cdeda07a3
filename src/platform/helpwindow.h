// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace nibruler {

// Whether the address names a file shipped in the help folder (a page, a picture, the style sheet):
// a local file inside the folder once links and ".." are resolved, so that no link climbs out of it.
bool isHelpFile(const QString &helpFolder, const QUrl &url);
// Whether the address names one of the help's pages, which the help window may show.
bool isHelpPage(const QString &helpFolder, const QUrl &url);

// A text browser that shows the help's own pages and pictures and nothing else: it follows a link only
// to another page of the help, never starts a web browser, and loads no file from outside the folder.
class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser(const QString &helpFolder, QWidget *parent);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QString m_folder;
    // The page being shown, against which its relative links and pictures resolve.
    QUrl m_page;
};

// The help window: the help's pages with Contents, Back and Forward; Escape closes it.
class HelpWindow : public QWidget
{
public:
    // The help's folder is the one that holds its contents page.
    explicit HelpWindow(const QString &contentsFile);

    // Shows a page of the help ("layout.html", "paper.html#test-pages"), the contents when empty.
    void showTopic(const QString &topic);
    QUrl source() const { return m_browser->source(); }

private:
    QString m_contentsFile;
    HelpBrowser *m_browser;
};

} // namespace nibruler
