#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace nibruler {

namespace {

std::optional<QString> chosen(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

std::optional<QColor> QtDialogs::pickColour(QWidget *parent, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QString> QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                               const QString &filters)
{
    return chosen(QFileDialog::getOpenFileName(parent, title, folder, filters));
}

std::optional<QString> QtDialogs::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                               const QString &filters)
{
    return chosen(QFileDialog::getSaveFileName(parent, title, folder, filters));
}

bool QtDialogs::runPrinterDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // The program prints its own pages; a page range would print a part of a copy.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget *, const QColor &)
{
    ++m_questions;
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

bool ScriptedDialogs::runPrinterDialog(QWidget *, QPrinter &printer)
{
    ++m_questions;
    const std::optional<PrinterAnswer> answer = std::exchange(m_nextPrinter, std::nullopt);
    if (!answer)
        return false;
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
