// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace nibruler {

// Where a window of the given frame size goes beside the owner's frame: to its right, else to its left,
// where the room (the screen's available geometry) has space; where neither side has, over the owner's
// edge toward the side with more room. Always inside the room, shrunk to it if larger; an empty room
// (no screen known) places it to the right.
QRect placeBeside(const QRect &owner, const QSize &frame, const QRect &room, int gap = 8);

// The frame centred over the owner's frame, moved inside the room where it would run out of it.
QRect placeOver(const QRect &owner, const QSize &frame, const QRect &room);

// The side window is kept above the window it was opened from: its transient parent, which every
// window manager and Wayland compositor keeps it in front of and which tiling ones float it with. A
// window already shown for another owner is shown again, since Wayland takes the parent only when a
// window appears.
void keepAbove(QWidget &window, QWidget &owner);

// Whether the screens are kept above the backdrop by being transient for it: on Wayland, where a
// window cannot keep itself at the bottom. Elsewhere the backdrop stays at the bottom by itself and the
// screens keep their own taskbar entries.
bool screensTransientForBackdrop();

} // namespace nibruler
