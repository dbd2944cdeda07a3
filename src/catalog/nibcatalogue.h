// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/units.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace nibruler {

// The built-in nib catalogue: 25 brands, each with its size labels in list order and a width in
// millimetres for every (brand, size label) pair. Texts are matched exactly and case-sensitively.

// The entries of the layout screen's brand list: "No Brand Selected", then the 25 brands in catalogue order.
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

// What a picked size writes: the accepted nib width in the current unit and the nib width box's text.
struct NibWidthEntry
{
    float PrevNibWidth = 0;
    QString nibWidthText;
};

// A found width is converted into the current unit; without one, prevNibWidth (already in the current
// unit) is kept and shown again. In inch the box shows 3 decimals, in millimetres the single's own text.
NibWidthEntry nibWidthEntry(std::optional<float> widthMm, float prevNibWidth, Unit unit);

// What a click in the brand or size list changes on the layout screen. Only the members that are
// set are written, in the order listed; then, when updateLayout is true, UpdateLayout runs.
struct NibClickOutcome
{
    std::optional<QStringList> sizeList; // the size list, replaced as a whole
    std::optional<QString> sizeText;     // the size box's text
    std::optional<float> PrevNibWidth;
    std::optional<QString> nibWidthText;
    std::optional<QString> caption; // printed at the bottom of the sheet
    bool updateLayout = false;
};

// The layout screen's state that the nib clicks read, taken as the texts stand when the event runs.
struct NibClickState
{
    Unit unit = Unit::Inch;
    QString brand;          // typed or picked
    QString size;           // typed or picked
    QString width;          // the nib width box's text
    float PrevNibWidth = 0; // in the current unit
    QString hand;           // the name of the hand last picked
};

// A brand picked: a catalogue brand refills the size list and empties the size box, which stays empty
// until a size is picked; a no-brand text empties both and rewrites the caption; any other text changes
// nothing.
NibClickOutcome brandClick(const NibClickState &state);

// A size picked: clears the size text under a no-brand text, takes the pair's width when the
// catalogue has one, rewrites the width box and the caption, and asks for UpdateLayout.
NibClickOutcome sizeClick(const NibClickState &state);

} // namespace nibruler
