#include "catalog/hands.h"

#include "model/localenumbers.h"

#include <limits>

namespace nibruler {

namespace {

constexpr float kHidden = -1; // the hand has no such zone

struct HandPreset
{
    const char16_t *name;
    std::array<float, 7> zones; // Text1 to Text7, in nib widths
    float slope;                // Text8, degrees from the horizontal
};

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
    pick.Label2 = QString::fromUtf16(hand.name);
    for (std::size_t i = 0; i < hand.zones.size(); ++i) {
        const bool visible = hand.zones[i] != kHidden;
        pick.boxes[i] = {visible, visible ? singleText(hand.zones[i]) : QStringLiteral("0")};
    }
    pick.boxes[7] = {true, singleText(hand.slope)};
    return pick;
}

qint16 countHandPick(qint16 HandPickCount)
{
    if (HandPickCount >= std::numeric_limits<qint16>::max())
        return HandPickCount;
    return qint16(HandPickCount + 1);
}

QList<Form1Write> handLoadWrites(qint16 HandPickCount, const HandBoxes &boxes)
{
    QList<Form1Write> writes;
    if (HandPickCount == 0)
        return writes;
    const auto select = [&writes](Form1Control option) {
        writes.append({option, QString()});
    };
    const auto copy = [&writes, &boxes](std::size_t box, Form1Control target) {
        writes.append({target, boxes[box].text});
    };

    if (boxes[0].visible) {
        select(Form1Control::Option3);
        copy(0, Form1Control::Text16);
        copy(1, Form1Control::Text1);
        copy(2, Form1Control::Text2);
    } else if (boxes[1].visible) {
        select(Form1Control::Option4);
        copy(1, Form1Control::Text1);
        copy(2, Form1Control::Text2);
    } else if (boxes[2].visible) {
        select(Form1Control::Option8);
        copy(2, Form1Control::Text2);
    }

    copy(3, Form1Control::Text3);

    if (boxes[6].visible) {
        select(Form1Control::Option7);
        copy(6, Form1Control::Text6);
        copy(5, Form1Control::Text5);
        copy(4, Form1Control::Text4);
    } else if (boxes[5].visible) {
        select(Form1Control::Option6);
        copy(5, Form1Control::Text5);
        copy(4, Form1Control::Text4);
    } else if (boxes[4].visible) {
        select(Form1Control::Option5);
        copy(4, Form1Control::Text4);
    }

    copy(7, Form1Control::Text9);
    return writes;
}

} // namespace nibruler
