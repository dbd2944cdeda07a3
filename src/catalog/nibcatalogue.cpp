// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/nibcatalogue.h"

#include "catalog/caption.h"
#include "model/localenumbers.h"

#include <array>

namespace nibruler {

namespace {

// Answers questions about nib brands and sizes by scanning one constant table, and works out what
// a click in either list changes. The click functions touch no screen state: they read a
// NibClickState and return a NibClickOutcome in which an unset member means "leave as it is". A
// size click runs from the table lookup through the unit conversion to the width text, and that
// text then goes into the caption. A brand click changes the size list and size text but leaves
// the width alone.
struct NibEntry
{
    const char16_t *brand;
    const char16_t *size;
    float widthMm;
};

// Brand by brand in list order, each brand's sizes in list order. 9.45 and 19.0 are the widths
// calligraphers quote for 3/8 and 3/4 inch nibs, not the exact 9.525 and 19.05.
constexpr auto kCatalogue = std::to_array<NibEntry>({
    {u"Automatic", u"1", 1.5f},
    {u"Automatic", u"2", 3.0f},
    {u"Automatic", u"3", 4.5f},
    {u"Automatic", u"3A", 6.35f},
    {u"Automatic", u"4", 8.0f},
    {u"Automatic", u"5", 12.7f},
    {u"Automatic", u"6", 19.0f},
    {u"Brause", u"02/01", 0.5f},
    {u"Brause", u"04/03", 0.75f},
    {u"Brause", u"1", 1.0f},
    {u"Brause", u"1.5", 1.5f},
    {u"Brause", u"2", 2.0f},
    {u"Brause", u"2.5", 2.5f},
    {u"Brause", u"3", 3.0f},
    {u"Brause", u"4", 4.0f},
    {u"Brause", u"5", 5.0f},
    {u"Coit", u"N6", 4.5f},
    {u"Coit", u"N7", 6.0f},
    {u"Coit", u"N8", 9.45f},
    {u"Coit", u"N1", 12.7f},
    {u"copperplate (generic)", u"steelnib", 1.0f},
    {u"Elegant Writer", u"XF", 1.0f},
    {u"Elegant Writer", u"F", 2.0f},
    {u"Elegant Writer", u"M", 2.5f},
    {u"Elegant Writer", u"BR", 3.0f},
    {u"Elegant Writer", u"XB", 4.0f},
    {u"Emmit", u"04/01", 6.35f},
    {u"Emmit", u"08/03", 9.45f},
    {u"Emmit", u"02/01", 12.7f},
    {u"Emmit", u"04/03", 19.0f},
    {u"H & B", u"02/01", 0.5f},
    {u"H & B", u"04/03", 0.75f},
    {u"H & B", u"1", 1.0f},
    {u"H & B", u"1-½", 1.5f},
    {u"H & B", u"2", 2.0f},
    {u"H & B", u"2-½", 2.5f},
    {u"Hiro", u"0.5", 0.5f},
    {u"Hiro", u"1", 1.0f},
    {u"Hiro", u"1.5", 1.5f},
    {u"Hiro", u"2", 2.0f},
    {u"Hiro", u"2.5", 2.5f},
    {u"Hiro", u"3", 3.0f},
    {u"Hiro", u"4", 4.0f},
    {u"Hiro", u"5", 5.0f},
    {u"Itoya Doubleheader", u"thin", 1.75f},
    {u"Itoya Doubleheader", u"thick", 3.5f},
    {u"Koh-i-noor Technical", u"0", 0.35f},
    {u"Koh-i-noor Technical", u"1", 0.5f},
    {u"Koh-i-noor Technical", u"2", 0.6f},
    {u"Koh-i-noor Technical", u"2.5", 0.7f},
    {u"Koh-i-noor Technical", u"3", 0.75f},
    {u"Koh-i-noor Technical", u"3.5", 1.0f},
    {u"Koh-i-noor Technical", u"4", 1.25f},
    {u"Koh-i-noor Technical", u"6", 1.4f},
    {u"Koh-i-noor Technical", u"7", 2.0f},
    {u"Koh-i-noor Technical", u"8", 2.5f},
    {u"Koh-i-noor Technical", u"10", 4.0f},
    {u"Koh-i-noor Technical", u"12", 5.0f},
    {u"Mitchell Italic", u"5", 0.5f},
    {u"Mitchell Italic", u"4", 0.75f},
    {u"Mitchell Italic", u"3", 1.0f},
    {u"Mitchell Italic", u"2", 1.5f},
    {u"Mitchell Italic", u"1", 2.0f},
    {u"Mitchell Roundhand", u"6", 0.5f},
    {u"Mitchell Roundhand", u"5", 0.6f},
    {u"Mitchell Roundhand", u"4", 0.75f},
    {u"Mitchell Roundhand", u"3-½", 0.9f},
    {u"Mitchell Roundhand", u"3", 1.0f},
    {u"Mitchell Roundhand", u"2-½", 1.5f},
    {u"Mitchell Roundhand", u"2", 2.0f},
    {u"Mitchell Roundhand", u"1-½", 2.5f},
    {u"Mitchell Roundhand", u"1", 3.0f},
    {u"Mitchell Roundhand", u"0", 4.0f},
    {u"Mitchell Witch", u"1", 2.0f},
    {u"Mitchell Witch", u"2", 3.0f},
    {u"Mitchell Witch", u"2-½", 4.5f},
    {u"Mitchell Witch", u"3", 5.0f},
    {u"Mitchell Witch", u"4", 6.35f},
    {u"Osmiroid", u"XF", 0.5f},
    {u"Osmiroid", u"F", 0.75f},
    {u"Osmiroid", u"M", 0.9f},
    {u"Osmiroid", u"BR", 1.4f},
    {u"Osmiroid", u"B2", 1.5f},
    {u"Osmiroid", u"B3", 2.0f},
    {u"Osmiroid", u"B4", 2.5f},
    {u"Osmiroid", u"B5", 3.0f},
    {u"Osmiroid", u"B6", 3.5f},
    {u"Osmiroid", u"B8", 4.0f},
    {u"Osmiroid", u"B10", 5.0f},
    {u"Parker", u"F", 1.0f},
    {u"Parker", u"M", 2.0f},
    {u"Parker", u"B", 3.0f},
    {u"Pendance", u"02/01", 12.7f},
    {u"Pendance", u"04/03", 19.0f},
    {u"Platignum", u"XF", 0.5f},
    {u"Platignum", u"F", 0.75f},
    {u"Platignum", u"M", 0.9f},
    {u"Platignum", u"BR", 1.5f},
    {u"Platignum", u"B2", 2.0f},
    {u"Platignum", u"B3", 2.5f},
    {u"Platignum", u"B4", 3.0f},
    {u"Reform", u"1.1", 1.1f},
    {u"Reform", u"1.5", 1.5f},
    {u"Reform", u"1.9", 1.9f},
    {u"Reform", u"2.3", 2.3f},
    {u"Rond", u"4-½", 0.5f},
    {u"Rond", u"4", 0.75f},
    {u"Rond", u"3-½", 0.9f},
    {u"Rond", u"3", 1.0f},
    {u"Rond", u"2-½", 1.5f},
    {u"Rond", u"2", 2.0f},
    {u"Rond", u"1-½", 2.5f},
    {u"Rond", u"1", 3.0f},
    {u"Rotring", u"1.1", 1.1f},
    {u"Rotring", u"1.5", 1.5f},
    {u"Rotring", u"1.9", 1.9f},
    {u"Rotring", u"2.3", 2.3f},
    {u"Sheaffer", u"F", 1.0f},
    {u"Sheaffer", u"M", 1.5f},
    {u"Sheaffer", u"BR", 2.0f},
    {u"Speedball", u"C6", 0.75f},
    {u"Speedball", u"C5", 1.0f},
    {u"Speedball", u"C4", 1.5f},
    {u"Speedball", u"C3", 2.0f},
    {u"Speedball", u"C2", 3.0f},
    {u"Speedball", u"C1", 3.5f},
    {u"Speedball", u"C0", 5.0f},
    {u"Speedball", u"C1/4", 6.35f},
    {u"Speedball", u"C3/8", 9.45f},
    {u"Speedball", u"C1/2", 12.7f},
    {u"Speedball", u"C3/4", 19.0f},
    {u"Steel Brush", u"04/01", 6.35f},
    {u"Steel Brush", u"08/03", 9.45f},
    {u"Steel Brush", u"02/01", 12.7f},
    {u"Steel Brush", u"04/03", 19.0f},
    {u"Tape", u"02/01", 0.5f},
    {u"Tape", u"1.5", 1.5f},
    {u"Tape", u"2", 2.0f},
    {u"Tape", u"2.5", 2.5f},
    {u"Tape", u"3", 3.0f},
    {u"Tape", u"4", 4.0f},
    {u"Waterman", u"STUB", 1.5f},
});

// These two have one nib, so any size text, typed or picked, means it.
bool hasSingleWidth(const QString &brandText)
{
    // The comparison is with the whole text, so a brand in other letter case is not matched here
    // and finds no table row either.
    return brandText == u"copperplate (generic)" || brandText == u"Waterman";
}

} // namespace

QStringList nibBrandList()
{
    QStringList brands{QStringLiteral("No Brand Selected")};
    for (const NibEntry &entry : kCatalogue) {
        // Comparing with the last name added is enough only while the rows of a brand stand
        // together in the table. A brand split into two groups would be listed twice.
        if (brands.constLast() != entry.brand)
            brands.append(QString::fromUtf16(entry.brand));
    }
    return brands;
}

bool isCatalogueBrand(const QString &brandText)
{
    for (const NibEntry &entry : kCatalogue) {
        if (brandText == entry.brand)
            return true;
    }
    return false;
}

QStringList nibSizeList(const QString &brandText)
{
    QStringList sizes;
    for (const NibEntry &entry : kCatalogue) {
        if (brandText == entry.brand)
            sizes.append(QString::fromUtf16(entry.size));
    }
    return sizes;
}

bool isNoBrand(const QString &brandText)
{
    // Neither text is a brand in the table, so a lookup made with one of them finds no width.
    return brandText == u"Nib Brand" || brandText == u"No Brand Selected";
}

std::optional<float> catalogueNibWidthMm(const QString &brandText, const QString &sizeText)
{
    // With a single-width brand the size is not compared and its one row is returned: "Waterman"
    // with any size gives 1.5. For "Coit" the size must match, so "N7" gives 6.0 and an empty size
    // gives nothing.
    const bool anySize = hasSingleWidth(brandText);
    for (const NibEntry &entry : kCatalogue) {
        if (brandText == entry.brand && (anySize || sizeText == entry.size))
            return entry.widthMm;
    }
    return std::nullopt;
}

NibWidthEntry nibWidthEntry(std::optional<float> widthMm, float prevNibWidth, Unit unit)
{
    NibWidthEntry entry;
    // The kept width is the starting value and a found one replaces it, so the text below is built
    // from whichever applies. In inch, a found 12.7 mm becomes 12.7 / 25.4 = 0.5; without a find,
    // the previous width is not converted, being in the current unit already.
    entry.PrevNibWidth = prevNibWidth;
    if (widthMm) {
        entry.PrevNibWidth = float(convertLength(*widthMm, Unit::Millimetre, unit));
    }
    // Only the text is limited to 3 decimals in inch. PrevNibWidth keeps the full single, so later
    // calculations need not start from the rounded text.
    entry.nibWidthText =
        unit == Unit::Inch ? displayText(entry.PrevNibWidth, 3) : singleText(entry.PrevNibWidth);
    return entry;
}

NibClickOutcome brandClick(const NibClickState &state)
{
    // Starts with nothing set and updateLayout false. Neither branch sets a width or asks for a
    // new layout, because the width in force stays until a size is picked.
    NibClickOutcome outcome;
    if (isCatalogueBrand(state.brand)) {
        outcome.sizeList = nibSizeList(state.brand);
        // A set but empty text differs from an unset one: it tells the receiver to empty the size
        // box, where an unset member would leave the old size standing beside the new list.
        outcome.sizeText = QString();
    } else if (isNoBrand(state.brand)) {
        outcome.sizeList = QStringList();
        outcome.sizeText = QString();
        outcome.caption = noBrandPickedCaption(state.unit, state.hand, state.width);
    }
    return outcome;
}

NibClickOutcome sizeClick(const NibClickState &state)
{
    NibClickOutcome outcome;
    // A copy, since the state is read-only and the cleared size has to reach both the lookup and
    // the caption.
    QString size = state.size;
    if (isNoBrand(state.brand)) {
        size.clear();
        outcome.sizeText = size;
    }
    const NibWidthEntry entry =
        nibWidthEntry(catalogueNibWidthMm(state.brand, size), state.PrevNibWidth, state.unit);
    outcome.PrevNibWidth = entry.PrevNibWidth;
    outcome.nibWidthText = entry.nibWidthText;
    // The caption takes the new width text. state.width is the text from before the click and
    // would quote the old nib.
    outcome.caption = sizePickedCaption(state.unit, state.hand, state.brand, size, entry.nibWidthText);
    // Set even when the lookup found nothing: the width box is then rewritten from the kept width,
    // and the layout is still worked out again.
    outcome.updateLayout = true;
    return outcome;
}

} // namespace nibruler
