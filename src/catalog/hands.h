#pragma once

#include <QList>
#include <QString>
#include <array>

namespace nibruler {

// The twelve preset hands of the hands screen Form3, one per option button Option1 to Option12.
inline constexpr int kHandCount = 12;

// The caption of Form3.Label2 until a hand is picked: 17 blanks.
QString noHandName();

// The hand names in option order: the captions of Form3.Option1 to Form3.Option12.
QStringList handNames();

// Where an option button stands: Option1 to Option5 in column 0, Option6 to Option10 in column 1,
// Option11 and Option12 in column 2, each column top to bottom in option order.
struct HandPlace
{
    int column = 0;
    int row = 0;
};
HandPlace handPlace(int option);

// One of Form3.Text1 to Form3.Text8 (third to first ascender, x-height, first to third descender, slope).
struct HandBox
{
    bool visible = true;
    QString text;
};
using HandBoxes = std::array<HandBox, 8>;

// What a Click of Form3.Option<option> (1 to 12) writes: Label2's caption and the eight boxes, in order
// Text1 to Text8. A zone the hand does not use is hidden and reads "0"; the slope box is never hidden.
// Numbers are written in the user's locale. Any other option number gives an empty name and empty boxes.
struct HandPick
{
    QString Label2;
    HandBoxes boxes;
};
HandPick handPick(int option);

// HandPickCount after one more pick. Only zero matters (no hand picked since the hands screen was
// prepared), so the count stops at its largest value instead of wrapping back.
qint16 countHandPick(qint16 HandPickCount);

// The controls "Load" writes on the line-set design screen form1.
enum class Form1Control
{
    Option8, // one ascender
    Option4, // two ascenders
    Option3, // three ascenders
    Option5, // one descender
    Option6, // two descenders
    Option7, // three descenders
    Text16,  // third ascender
    Text1,   // second ascender
    Text2,   // first ascender
    Text3,   // x-height
    Text4,   // first descender
    Text5,   // second descender
    Text6,   // third descender
    Text9,   // slope angle
};

// One step of "Load": select an option button (text empty) or set a box's text.
struct Form1Write
{
    Form1Control control;
    QString text;

    bool operator==(const Form1Write &) const = default;
};

// What Form3.Command1 Click ("Load") writes on form1, step by step and in this order: the ascender
// count option, then its boxes; the x-height; the descender count option, then its boxes; the slope.
// Selecting an option runs form1's own zone-count handling, so it must be applied before the boxes that
// follow it. The zone counts follow the visibility of Form3's boxes; the boxes of unused zones, the
// space box and the line widths are never written. Nothing at all when HandPickCount is 0. The caption
// is rewritten in any case (handLoadedCaption).
QList<Form1Write> handLoadWrites(qint16 HandPickCount, const HandBoxes &boxes);

} // namespace nibruler
