// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace nibruler {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what makes this one visible elsewhere.
const QString kSaveChangesQuestion = QStringLiteral("Save the changes to this design?");

namespace {

// QFileDialog reports a cancel as an empty name, which becomes an empty optional here.
std::optional<QString> chosen(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// Qt's dialogs match the patterns in a filter's last parentheses, and "*.*" there only names with a dot.
// Each filter is shown as written, with its patterns given again after it, hidden, and "*.*" given as
// "*" so that it matches every file, as the filter's caption promises.
QString shownAsWritten(const QString &filters)
{
    // Matches the last parentheses only when nothing but spaces follows them. "All (*.*)" captures
    // "*.*" and leaves as "All (*.*) (*)".
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList result;
    for (const QString &filter : filters.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch match = patterns.match(filter);
        // A filter without parentheses is taken as a bare list of patterns: "*.txt *.*" becomes
        // "*.txt *.* (*.txt *)".
        QStringList matched = match.hasMatch() ? match.captured(1).split(u' ', Qt::SkipEmptyParts)
                                               : filter.split(u' ', Qt::SkipEmptyParts);
        for (QString &pattern : matched) {
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        result.append(filter + QStringLiteral(" (") + matched.join(u' ') + u')');
    }
    return result.join(QStringLiteral(";;"));
}

// A dialog is kept in front of the screen it is asked from; one asked from a screen not on the screen (or
// from none) goes in front of the window the user is in.
QWidget *shownParent(QWidget *asked)
{
    if (asked && asked->isVisible())
        return asked;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return asked;
}

} // namespace

std::optional<QColor> QtDialogs::pickColour(QWidget *parent, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, shownParent(parent));
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QString> QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                               const QString &filters)
{
    return chosen(QFileDialog::getOpenFileName(shownParent(parent), title, folder, shownAsWritten(filters),
                                               nullptr, QFileDialog::HideNameFilterDetails));
}

std::optional<QString> QtDialogs::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                               const QString &filters)
{
    return chosen(QFileDialog::getSaveFileName(shownParent(parent), title, folder, shownAsWritten(filters),
                                               nullptr, QFileDialog::HideNameFilterDetails));
}

bool QtDialogs::runPrinterDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, shownParent(parent));
    // The program prints its own pages; a page range would print a part of a copy.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    return dialog.exec() == QDialog::Accepted;
}

SaveChanges QtDialogs::askSaveChanges(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Nibruler"), kSaveChangesQuestion,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, shownParent(parent));
    // Each answer keeps its word, with a letter to press for it.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChanges::Save;
    case QMessageBox::Discard:
        return SaveChanges::Discard;
    default:
        return SaveChanges::Cancel;
    }
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget *, const QColor &initial)
{
    ++m_questions;
    lastInitialColour = initial;
    // The exchange hands out the answer and clears it, so the same colour is not given twice.
    return std::exchange(m_nextColour, std::nullopt);
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &folder,
                                                     const QString &filters)
{
    return fileName(title, folder, filters);
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &folder,
                                                     const QString &filters)
{
    return fileName(title, folder, filters);
}

// Open and save questions draw on one list: with "a" and "b" queued, an open followed by a save
// gets "a" and then "b", and a third question is cancelled. The question is recorded before the
// list is looked at, so a cancelled one is counted too.
std::optional<QString> ScriptedDialogs::fileName(const QString &title, const QString &folder,
                                                 const QString &filters)
{
    ++m_questions;
    m_fileQuestions.append(title);
    lastTitle = title;
    lastFolder = folder;
    lastFilters = filters;
    if (m_fileNames.isEmpty())
        return std::nullopt;
    return m_fileNames.takeFirst();
}

SaveChanges ScriptedDialogs::askSaveChanges(QWidget *)
{
    // Save questions have their own counter and do not add to m_questions.
    ++m_saveChangesQuestions;
    return std::exchange(m_nextSaveChanges, std::nullopt).value_or(SaveChanges::Cancel);
}

bool ScriptedDialogs::runPrinterDialog(QWidget *, QPrinter &printer)
{
    ++m_questions;
    const std::optional<PrinterAnswer> answer = std::exchange(m_nextPrinter, std::nullopt);
    // Without an answer the printer is left untouched, as the caller expects of a cancel.
    if (!answer)
        return false;
    // Both branches set the format, so a printer left on PDF by an earlier answer returns to
    // native output when a name is given.
    if (answer->printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(answer->printerName);
    }
    printer.setPageSize(answer->paper);
    printer.setPageOrientation(answer->orientation);
    printer.setCopyCount(answer->copies);
    return true;
}

} // namespace nibruler
