#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace nibruler {

std::optional<QColor> QtDialogs::pickColour(QWidget *parent, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

bool QtDialogs::runPrinterDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // The program prints its own pages; a page range would print a part of a copy.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialogs::pdfFileName(QWidget *parent, const QString &title, const QString &suggested)
{
    const QString name =
        QFileDialog::getSaveFileName(parent, title, suggested, QStringLiteral("PDF files (*.pdf)"));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget *, const QColor &)
{
    ++m_questions;
    return std::exchange(m_nextColour, std::nullopt);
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

std::optional<QString> ScriptedDialogs::pdfFileName(QWidget *, const QString &title, const QString &)
{
    ++m_questions;
    m_fileQuestions.append(title);
    if (m_fileNames.isEmpty())
        return std::nullopt;
    return m_fileNames.takeFirst();
}

} // namespace nibruler
