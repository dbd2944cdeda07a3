// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fields.h"

#include <QList>
#include <QString>

namespace nibruler {

// The twelve preset hands of the hands screen, one per option button, numbered from 1.
inline constexpr int kHandCount = 12;

// The name of the hand last picked, until one is picked: 17 blanks.
QString noHandName();

// The hand names in option order: the captions of the options.
QStringList handNames();

// Where an option button stands: options 1 to 5 in column 0, 6 to 10 in column 1, 11 and 12 in column
// 2, each column top to bottom in option order.
struct HandPlace
{
    int column = 0;
    int row = 0;
};
HandPlace handPlace(int option);

// One of the hands screen's boxes.
struct HandBox
{
    bool visible = true;
    QString text;
};
using HandBoxes = FieldArray<HandField, HandBox>;

// What a click of the option of a hand (1 to 12) writes: the hand's name and the boxes. A zone the hand does
// not use is hidden and reads "0"; the slope box is never hidden. Numbers are written in the user's locale.
// Any other option number gives an empty name and empty boxes.
struct HandPick
{
    QString name;
    HandBoxes boxes;
};
HandPick handPick(int option);

// HandPickCount after one more pick. Only zero matters (no hand picked since the hands screen was
// prepared), so the count stops at its largest value instead of wrapping back.
qint16 countHandPick(qint16 HandPickCount);

// One step of "Load" on the line-set screen: choose how many ascender or descender zones it has, as a
// click of that count's option would, or set a box's text.
struct Form1Write
{
    enum class Kind
    {
        Ascenders,
        Descenders,
        Box
    };
    Kind kind = Kind::Box;
    int zones = 0; // the count chosen, for Ascenders and Descenders
    LineSetField field = LineSetField::XHeight;
    QString text;

    static Form1Write ascenders(int zones) { return {Kind::Ascenders, zones, LineSetField::XHeight, {}}; }
    static Form1Write descenders(int zones) { return {Kind::Descenders, zones, LineSetField::XHeight, {}}; }
    static Form1Write box(LineSetField field, const QString &text) { return {Kind::Box, 0, field, text}; }

    bool operator==(const Form1Write &) const = default;
};

// What the hands screen's "Load" writes on the line-set screen, step by step and in this order: the
// ascender count, then its boxes; the x-height; the descender count, then its boxes; the slope. Choosing
// a count runs the line-set screen's own zone-count handling, so it must be applied before the boxes that
// follow it. The zone counts follow the visibility of the hands screen's boxes; the boxes of unused zones,
// the space box and the line widths are never written. Nothing at all when HandPickCount is 0. The caption is
// rewritten in any case (handLoadedCaption).
QList<Form1Write> handLoadWrites(qint16 HandPickCount, const HandBoxes &boxes);

} // namespace nibruler
