// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picking from a combo box's list as the user does: the list is opened, then the entry is clicked, or
// reached with the keys and taken with Enter. The combo box's own handling decides what follows.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace combopicks {

enum class Hand
{
    Mouse,
    Keyboard
};

// Where a click on the arrow opens the list.
inline QPoint arrowCentre(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
        .center();
}

// Opens the list: a click on the arrow, or F4 on the box.
inline bool openList(QComboBox *combo, Hand hand)
{
    if (hand == Hand::Mouse) {
        QTest::mouseClick(combo, Qt::LeftButton, {}, arrowCentre(combo));
    } else {
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_F4);
    }
    return QTest::qWaitFor([combo] { return combo->view()->isVisible(); });
}

// Picks the entry whose text is exactly the given one; false when the open list has none or stays open.
// The list is searched once it is open: leaving a box on the way may have refilled it.
inline bool pick(QComboBox *combo, const QString &text, Hand hand = Hand::Mouse)
{
    if (!openList(combo, hand))
        return false;
    const int row = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        combo->hidePopup();
        return false;
    }
    QAbstractItemView *view = combo->view();
    const QModelIndex entry = view->model()->index(row, combo->modelColumn(), view->rootIndex());
    if (hand == Hand::Mouse) {
        view->scrollTo(entry);
        // The pointer leaves the arrow before it comes to the entry: a release close to the click
        // that opened the list would count as part of that click.
        QWidget *viewport = view->viewport();
        const QPoint arrow = viewport->mapFromGlobal(combo->mapToGlobal(arrowCentre(combo)));
        const QRect area = viewport->rect();
        QPoint away = area.topLeft();
        for (const QPoint corner : {area.topRight(), area.bottomLeft(), area.bottomRight()}) {
            if ((corner - arrow).manhattanLength() > (away - arrow).manhattanLength())
                away = corner;
        }
        const QPoint at = view->visualRect(entry).center();
        QTest::mouseMove(viewport, away);
        QTest::mouseMove(viewport, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    }
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }))
        return false;
    // The window manager gives the window back its activation once the list has closed; the offscreen
    // platform leaves it with the closed list.
    QWidget *window = combo->window();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace combopicks
