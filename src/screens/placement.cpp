// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/placement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace nibruler {

namespace {

// The start of a span of the given length inside [low, low + room), as near the wanted start as fits.
int keptInside(int wanted, int length, int low, int room)
{
    // A length of 300 wanted at 900 in a room of 0 to 1000 starts at 700. For a span longer than
    // the room, max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow.
    return std::clamp(wanted, low, low + std::max(0, room - length));
}

} // namespace

QRect placeBeside(const QRect &owner, const QSize &frame, const QRect &room, int gap)
{
    if (room.isEmpty())
        return {QPoint(owner.right() + 1 + gap, owner.top()), frame};
    const QSize size = frame.boundedTo(room.size());
    // QRect::right() is the last column inside, hence the + 1: an owner 400 wide at 0 has right()
    // 399, and a gap of 8 gives 408.
    const int right = owner.right() + 1 + gap;
    const int left = owner.left() - gap - size.width();
    int x;
    if (right + size.width() <= room.right() + 1)
        x = right;
    else if (left >= room.left())
        x = left;
    else if (room.right() - owner.right() >= owner.left() - room.left())
        x = room.right() + 1 - size.width();
    else
        x = room.left();
    const int y = keptInside(owner.top(), size.height(), room.top(), room.height());
    return {QPoint(x, y), size};
}

QRect placeOver(const QRect &owner, const QSize &frame, const QRect &room)
{
    QRect placed({}, frame);
    placed.moveCenter(owner.center());
    if (room.isEmpty())
        return placed;
    // A side cut down to the room's length leaves keptInside no play, so it starts at the room's
    // edge.
    placed.setSize(frame.boundedTo(room.size()));
    placed.moveTo(keptInside(placed.left(), placed.width(), room.left(), room.width()),
                  keptInside(placed.top(), placed.height(), room.top(), room.height()));
    return placed;
}

void keepAbove(QWidget &window, QWidget &owner)
{
    QWidget *ownerWindow = owner.window();
    if (ownerWindow == window.window())
        return;
    // Both need their native windows for the one to name the other.
    ownerWindow->winId();
    window.winId();
    QWindow *handle = window.windowHandle();
    QWindow *parent = ownerWindow->windowHandle();
    // With the parent already set, a visible window is spared being hidden and shown again.
    if (!handle || !parent || handle->transientParent() == parent)
        return;
    const bool shown = window.isVisible();
    if (shown)
        window.hide();
    handle->setTransientParent(parent);
    if (shown)
        window.show();
}

bool screensTransientForBackdrop()
{
    // Matched by prefix, since Qt also has platform names such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace nibruler
