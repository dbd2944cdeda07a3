#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace nibruler {

// The program's modal dialogs, so that tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The colour picked, or nothing when the user cancels.
    virtual std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) = 0;
    // A file to open or to save to, or nothing when the user cancels. Filters as QFileDialog takes
    // them ("Name (*.ext);;Other (*)"), the first one chosen at the start.
    virtual std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                                const QString &filters) = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                                const QString &filters) = 0;
};

class QtDialogs : public Dialogs
{
public:
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
};

// Answers given in advance, for tests: each question takes the next answer; a missing answer is a
// cancel.
class ScriptedDialogs : public Dialogs
{
public:
    void setNextColour(const QColor &colour) { m_nextColour = colour; }
    void setNextCancel()
    {
        m_nextColour.reset();
        m_nextFileName.reset();
    }
    void setNextFileName(const QString &name) { m_nextFileName = name; }
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    int questions() const { return m_questions; }
    // What the last file dialog was asked with.
    QString lastTitle;
    QString lastFolder;
    QString lastFilters;

private:
    std::optional<QString> fileName(const QString &title, const QString &folder, const QString &filters);

    std::optional<QColor> m_nextColour;
    std::optional<QString> m_nextFileName;
    int m_questions = 0;
};

} // namespace nibruler
