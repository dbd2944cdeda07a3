#include "platform/dialogs.h"

#include <QColorDialog>

namespace nibruler {

std::optional<QColor> QtDialogs::pickColour(QWidget *parent, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget *, const QColor &)
{
    ++m_questions;
    return std::exchange(m_nextColour, std::nullopt);
}

} // namespace nibruler
