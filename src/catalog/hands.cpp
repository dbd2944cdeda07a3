// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/hands.h"

#include "model/localenumbers.h"

#include <limits>

namespace nibruler {

namespace {

// Turns an option number into a place in the option grid and into a hand's boxes, and turns those
// boxes into the ordered writes that carry the hand to the line-set screen. Options count from 1
// and table rows from 0, so the range is tested before a row is read. The load step works from the
// visibility and text of the boxes it is given, not from the table, so the two halves meet only in
// HandBoxes.
constexpr float kHidden = -1; // the hand has no such zone

struct HandPreset
{
    const char16_t *name;
    std::array<float, 7> zones; // third ascender to third descender, in nib widths
    float slope;                // degrees from the horizontal
};

// Keeps the table rows short. Inside handLoadWrites the same letter is declared again and there
// names the HandField type.
constexpr float H = kHidden;
constexpr std::array<HandPreset, kHandCount> kHands{{
    {u"Foundational", {H, 1, 1.5f, 4.5f, 2.5f, H, H}, 90},
    {u"Antique Uncials", {H, H, 1.5f, 3.5f, 2, H, H}, 90},
    {u"Modern Uncials", {H, H, 2, 4, 2, H, H}, 90},
    {u"Antique Half Uncials", {H, H, 2, 4, 2, H, H}, 90},
    {u"Modern Half Uncials", {H, H, 2, 3.5f, 2, H, H}, 90},
    {u"Carolingian", {H, H, 5, 3, 5, H, H}, 90},
    {u"Basic Gothic", {H, 1, 1, 5, 2, H, H}, 90},
    {u"Modern Gothic", {H, H, 2, 5, 2, H, H}, 90},
    {u"Rotunda Gothic", {H, 1, 1, 3, 1, H, H}, 90},
    {u"Formal Italic", {H, 1, 2, 5, 3, H, H}, 85},
    {u"Legende", {H, 1, 5, 2, 5, H, H}, 90},
    {u"Copper Plate", {7, 3, 4, 7, 7, 7, H}, 55},
}};

bool isHandOption(int option)
{
    return option >= 1 && option <= kHandCount;
}

} // namespace

QString noHandName()
{
    return QString(17, QLatin1Char(' '));
}

QStringList handNames()
{
    QStringList names;
    for (const HandPreset &hand : kHands)
        names.append(QString::fromUtf16(hand.name));
    return names;
}

HandPlace handPlace(int option)
{
    if (!isHandOption(option))
        return {};
    // Each column subtracts the number of its first option: option 8 gives column 1, row 8 - 6 =
    // 2.
    if (option <= 5)
        return {0, option - 1};
    if (option <= 10)
        return {1, option - 6};
    return {2, option - 11};
}

HandPick handPick(int option)
{
    HandPick pick;
    if (!isHandOption(option))
        return pick;
    const HandPreset &hand = kHands[std::size_t(option - 1)];
    pick.name = QString::fromUtf16(hand.name);
    for (std::size_t i = 0; i < hand.zones.size(); ++i) {
        // The exact comparison holds because -1 is copied from the table, never computed. The cast
        // in the next line needs the zones to stand in the order of the first HandField values.
        const bool visible = hand.zones[i] != kHidden;
        pick.boxes[HandField(i)] = {visible, visible ? singleText(hand.zones[i]) : QStringLiteral("0")};
    }
    pick.boxes[HandField::SlopeAngle] = {true, singleText(hand.slope)};
    return pick;
}

qint16 countHandPick(qint16 HandPickCount)
{
    // At 32767 one more step would wrap to a negative count, and further picks would bring it back
    // to zero, which reads as no hand picked.
    if (HandPickCount >= std::numeric_limits<qint16>::max())
        return HandPickCount;
    return qint16(HandPickCount + 1);
}

QList<Form1Write> handLoadWrites(qint16 HandPickCount, const HandBoxes &boxes)
{
    QList<Form1Write> writes;
    if (HandPickCount == 0)
        return writes;
    const auto copy = [&writes, &boxes](HandField box, LineSetField target) {
        writes.append(Form1Write::box(target, boxes[box].text));
    };

    using H = HandField;
    using F = LineSetField;
    // The outermost visible zone decides the count, and the zones inside it are copied without a
    // test of their own. Foundational gives count 2 with 1 and 1.5, x-height 4.5, count 1 with
    // 2.5, then slope 90.
    if (boxes[H::ThirdAscender].visible) {
        writes.append(Form1Write::ascenders(3));
        copy(H::ThirdAscender, F::ThirdAscender);
        copy(H::SecondAscender, F::SecondAscender);
        copy(H::FirstAscender, F::FirstAscender);
    } else if (boxes[H::SecondAscender].visible) {
        writes.append(Form1Write::ascenders(2));
        copy(H::SecondAscender, F::SecondAscender);
        copy(H::FirstAscender, F::FirstAscender);
    } else if (boxes[H::FirstAscender].visible) {
        writes.append(Form1Write::ascenders(1));
        copy(H::FirstAscender, F::FirstAscender);
    }

    copy(H::XHeight, F::XHeight);

    if (boxes[H::ThirdDescender].visible) {
        writes.append(Form1Write::descenders(3));
        copy(H::ThirdDescender, F::ThirdDescender);
        copy(H::SecondDescender, F::SecondDescender);
        copy(H::FirstDescender, F::FirstDescender);
    } else if (boxes[H::SecondDescender].visible) {
        writes.append(Form1Write::descenders(2));
        copy(H::SecondDescender, F::SecondDescender);
        copy(H::FirstDescender, F::FirstDescender);
    } else if (boxes[H::FirstDescender].visible) {
        writes.append(Form1Write::descenders(1));
        copy(H::FirstDescender, F::FirstDescender);
    }

    copy(H::SlopeAngle, F::SlopeAngle);
    return writes;
}

} // namespace nibruler
