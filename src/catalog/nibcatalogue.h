#pragma once

#include "units/units.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace nibruler {

// The built-in nib catalogue: 25 brands, each with its size labels in list order and a width in
// millimetres for every (brand, size label) pair. Texts are matched exactly and case-sensitively.

// The entries of the brand list Form2.Combo1: "No Brand Selected", then the 25 brands in catalogue order.
QStringList nibBrandList();

// Whether the text is one of the 25 brands.
bool isCatalogueBrand(const QString &brandText);

// The size labels of a brand in list order; empty for a text that is not a catalogue brand.
QStringList nibSizeList(const QString &brandText);

// The no-brand test of the brand box: its prompt "Nib Brand" or the entry "No Brand Selected".
bool isNoBrand(const QString &brandText);

// The width of a (brand, size) pair in millimetres. "copperplate (generic)" and "Waterman" have one
// width whatever the size text. Nothing for a brand outside the catalogue or a label the brand lacks:
// the caller then keeps the width it has.
std::optional<float> catalogueNibWidthMm(const QString &brandText, const QString &sizeText);

// What a picked size writes: the accepted nib width in the current unit and the text of Form2.Text7.
struct NibWidthEntry
{
    float PrevNibWidth = 0;
    QString Text7;
};

// A found width is converted into the current unit; without one, prevNibWidth (already in the current
// unit) is kept and shown again. In inch the box shows 3 decimals, in millimetres the single's own text.
NibWidthEntry nibWidthEntry(std::optional<float> widthMm, float prevNibWidth, Unit unit);

// What a Click of Form2.Combo1 or Form2.Combo2 changes on the layout screen. Only the members that are
// set are written, in the order listed; then, when updateLayout is true, UpdateLayout runs.
struct NibClickOutcome
{
    std::optional<QStringList> Combo2List; // the size list, replaced as a whole
    std::optional<QString> Combo2Text;     // the size box's text
    std::optional<float> PrevNibWidth;
    std::optional<QString> Text7; // nib width box
    std::optional<QString> Text5; // sheet caption
    bool updateLayout = false;
};

// The layout screen's state that the nib clicks read, taken as the texts stand when the event runs.
struct NibClickState
{
    Unit unit = Unit::Inch; // Form2.Option1.Value
    QString brand;          // Form2.Combo1 text, typed or picked
    QString size;           // Form2.Combo2 text, typed or picked
    QString width;          // Form2.Text7 text
    float PrevNibWidth = 0; // in the current unit
    QString hand;           // Form3.Label2 caption
};

// Form2.Combo1 Click: a catalogue brand refills the size list and empties the size box, which stays empty
// until a size is picked; a no-brand text empties both and rewrites the caption; any other text changes
// nothing.
NibClickOutcome brandClick(const NibClickState &state);

// Form2.Combo2 Click: clears the size text under a no-brand text, takes the pair's width when the
// catalogue has one, rewrites the width box and the caption, and asks for UpdateLayout.
NibClickOutcome sizeClick(const NibClickState &state);

} // namespace nibruler
