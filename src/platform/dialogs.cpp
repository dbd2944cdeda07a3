#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace nibruler {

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
    const QString name = QFileDialog::getOpenFileName(parent, title, folder, filters);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtDialogs::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                               const QString &filters)
{
    const QString name = QFileDialog::getSaveFileName(parent, title, folder, filters);
    if (name.isEmpty())
        return std::nullopt;
    return name;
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
    lastTitle = title;
    lastFolder = folder;
    lastFilters = filters;
    return std::exchange(m_nextFileName, std::nullopt);
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget *, const QColor &)
{
    ++m_questions;
    return std::exchange(m_nextColour, std::nullopt);
}

} // namespace nibruler
