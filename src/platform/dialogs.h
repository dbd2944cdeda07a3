// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace nibruler {

// The answers to "Save the changes to this design?".
enum class SaveChanges
{
    Save,
    Discard,
    Cancel
};

// The program's modal dialogs, so that tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The colour picked, or nothing when the user cancels.
    virtual std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) = 0;
    // A file to open or to save to, or nothing when the user cancels. Filters as QFileDialog takes
    // them ("Name (*.ext);;Other (*)"), the first one chosen at the start; folder may name a file.
    virtual std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                                const QString &filters) = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                                const QString &filters) = 0;
    // The system printer dialog on the printer, which it changes; false when the user cancels.
    virtual bool runPrinterDialog(QWidget *parent, QPrinter &printer) = 0;
    // Asked before a changed design is given up: "Save the changes to this design?".
    virtual SaveChanges askSaveChanges(QWidget *parent) = 0;
};

// The question as the program asks it.
extern const QString kSaveChangesQuestion;

class QtDialogs : public Dialogs
{
public:
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    bool runPrinterDialog(QWidget *parent, QPrinter &printer) override;
    SaveChanges askSaveChanges(QWidget *parent) override;
};

// What the user chooses in the printer dialog.
struct PrinterAnswer
{
    QString printerName; // empty: print to a PDF file
    QPageSize paper = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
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
        m_fileNames.clear();
    }
    void setNextPrinterAnswer(const PrinterAnswer &answer) { m_nextPrinter = answer; }
    // File names are taken in the order given.
    void setNextFileName(const QString &fileName) { m_fileNames.append(fileName); }
    // The answer to the next "Save the changes to this design?"; without one it is cancelled.
    void setNextSaveChanges(SaveChanges answer) { m_nextSaveChanges = answer; }
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                        const QString &filters) override;
    bool runPrinterDialog(QWidget *parent, QPrinter &printer) override;
    SaveChanges askSaveChanges(QWidget *parent) override;
    int questions() const { return m_questions; }
    // How often the save question was asked.
    int saveChangesQuestions() const { return m_saveChangesQuestions; }
    // The colour the last colour dialog started from.
    QColor lastInitialColour;
    // The titles of the file dialogs asked so far, and what the last one was asked with.
    const QStringList &fileQuestions() const { return m_fileQuestions; }
    QString lastTitle;
    QString lastFolder;
    QString lastFilters;

private:
    std::optional<QString> fileName(const QString &title, const QString &folder, const QString &filters);

    std::optional<QColor> m_nextColour;
    std::optional<PrinterAnswer> m_nextPrinter;
    std::optional<SaveChanges> m_nextSaveChanges;
    int m_saveChangesQuestions = 0;
    QStringList m_fileNames;
    QStringList m_fileQuestions;
    int m_questions = 0;
};

} // namespace nibruler
