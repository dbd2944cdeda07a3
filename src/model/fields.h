// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boxes, options and check boxes of the design screens by what they hold. The rules, the units,
// the settings model, the preset hands and the design file speak of these fields; each screen binds
// them to its own controls in one table.

#include <QString>
#include <array>
#include <cstddef>

namespace nibruler {

// The line-set screen: zone heights and the space in nib widths, the slope in degrees, line widths in
// pixels.
enum class LineSetField
{
    ThirdAscender,     // Text16
    SecondAscender,    // Text1
    FirstAscender,     // Text2
    XHeight,           // Text3
    FirstDescender,    // Text4
    SecondDescender,   // Text5
    ThirdDescender,    // Text6
    Space,             // Text17
    SlopeAngle,        // Text9
    BaseLineWidth,     // Text14
    OtherLineWidth,    // Text19
    InclinedLineWidth, // Text20
    Count
};

// The layout screen: lengths in the current unit, the copies, the number of line sets wanted and the
// caption printed at the bottom of the page. A dead space is the strip the printer cannot print on.
enum class LayoutField
{
    Copies,                 // Text1
    SlopeLineSpacing,       // Text2
    PageHeight,             // Text3
    PageWidth,              // Text4
    NibWidth,               // Text7
    TopMargin,              // Text12
    LeftMargin,             // Text13
    LineLength,             // Text18
    LineSetsWanted,         // Text15
    TopDeadSpacePortrait,   // Text21
    LeftDeadSpacePortrait,  // Text22
    TopDeadSpaceLandscape,  // Text8
    LeftDeadSpaceLandscape, // Text6
    Caption,                // Text5
    Count
};

// The hands screen: a preset hand's zone heights in nib widths and its slope in degrees.
enum class HandField
{
    ThirdAscender,   // Text1
    SecondAscender,  // Text2
    FirstAscender,   // Text3
    XHeight,         // Text4
    FirstDescender,  // Text5
    SecondDescender, // Text6
    ThirdDescender,  // Text7
    SlopeAngle,      // Text8
    Count
};

// The line-set screen's zone-count options, in the order a design file keeps them.
enum class LineSetOption
{
    ThreeAscenders,  // Option3
    TwoAscenders,    // Option4
    OneDescender,    // Option5
    TwoDescenders,   // Option6
    ThreeDescenders, // Option7
    OneAscender,     // Option8
    Count
};

// The layout screen's option buttons, in the order a design file keeps them.
enum class LayoutOption
{
    Inch,          // Option1
    Millimetre,    // Option2
    Portrait,      // Option3
    Landscape,     // Option4
    AllThatFit,    // Option9, "No"
    FewerLineSets, // Option10, "Yes"
    Count
};

// The layout screen's check boxes: what the sheet prints besides the guide lines.
enum class PrintCheck
{
    Ladder,        // Check1
    X,             // Check2
    InclinedLines, // Check3
    Count
};

// The line-styles screen's number boxes.
enum class LineStyleField
{
    PenAngle,        // degrees from the horizontal, 1 to 89
    PenAngleSpacing, // nib widths between the pen-angle guides, 0.5 up
    Count
};

template <typename Field> inline constexpr std::size_t kFieldCount = std::size_t(Field::Count);

// Every field of an enum, in its order.
template <typename Field> constexpr std::array<Field, kFieldCount<Field>> allFields()
{
    std::array<Field, kFieldCount<Field>> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = Field(i);
    return fields;
}

// One value per field, indexed by the field.
template <typename Field, typename T> struct FieldArray
{
    std::array<T, kFieldCount<Field>> values{};

    constexpr T &operator[](Field field) { return values[std::size_t(field)]; }
    constexpr const T &operator[](Field field) const { return values[std::size_t(field)]; }
    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
    bool operator==(const FieldArray &) const = default;
};

using LineSetTexts = FieldArray<LineSetField, QString>;
using LayoutTexts = FieldArray<LayoutField, QString>;

// A table with one entry per field, each naming its `field`, is complete and in the fields' order:
// for a static_assert beside each such table, so that a row left out or out of place does not compile.
template <typename Entry, std::size_t N> constexpr bool inFieldOrder(const std::array<Entry, N> &table)
{
    using Field = decltype(Entry::field);
    if (N != kFieldCount<Field>)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].field != Field(i))
            return false;
    }
    return true;
}

// A list of fields names every field once: for a static_assert beside a list in some other order.
template <typename Field, std::size_t N> constexpr bool everyFieldOnce(const std::array<Field, N> &fields)
{
    if (N != kFieldCount<Field>)
        return false;
    std::array<bool, N> seen{};
    for (Field field : fields) {
        const auto i = std::size_t(field);
        if (i >= N || seen[i])
            return false;
        seen[i] = true;
    }
    return true;
}

} // namespace nibruler
