// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/caption.h"

#include "catalog/nibcatalogue.h"

namespace nibruler {

namespace {

// One row of wordings: {H}, {B}, {S} and {W} stand for the hand, brand, size and width texts. A row
// of a unit event has only the form of its own unit.
struct CaptionRow
{
    // A null wording must never reach fill(). The rows that have one are used only by
    // inchPickedCaption() and millimetrePickedCaption(), which pass a fixed unit.
    const char16_t *inch;
    const char16_t *millimetre;
};

// The rows differ in punctuation, case and blanks on purpose: each event has always written its own.
constexpr CaptionRow kLayoutPrepared{u"Nibruler. NIB:width = {W} in.", u"Nibruler. NIB:width = {W} mm."};
// The two forms differ by more than the unit: with hand "Italic" and width "2", inches give "Hand
// = Italic NIB:width=2 in." and millimetres "Hand = ItalicNIB:width=2 mm."
constexpr CaptionRow kNoBrandPicked{u"Nibruler. Hand = {H} NIB:width={W} in.",
                                    u"Nibruler. Hand = {H}NIB:width={W} mm."};
constexpr CaptionRow kSizePickedBrand{u"Nibruler, Hand = {H}, NIB:brand = {B}, :size = {S}, :width = {W}in.",
                                      u"Nibruler, Hand = {H}, NIB:brand = {B}, :size = {S}, :width = {W}mm."};
constexpr CaptionRow kSizePickedNoBrand{u"Nibruler. Nib-width={W} in.", u"Nibruler. Nib-width={W} mm."};
constexpr CaptionRow kInchPickedBrand{u"Nibruler. Hand = {H}, Nib - Brand = {B}, Size = {S}, Width = {W} in.",
                                      nullptr};
constexpr CaptionRow kInchPickedNoBrand{u"Nibruler. NIB:width = {W} in.", nullptr};
constexpr CaptionRow kMillimetrePickedBrand{
    nullptr, u"Nibruler. Hand = {H}, Nib - Brand = {B}, Size = {S}, Width = {W}mm."};
constexpr CaptionRow kMillimetrePickedNoBrand{nullptr, u"Nibruler. NIB:width = {W} mm."};
constexpr CaptionRow kWidthTypedBrand{u"Nibruler, Hand = {H}, Nib-brand = {B}, size = {S}, width = {W}in.",
                                      u"Nibruler, Hand = {H}, Nib-brand = {B}, size = {S}, width = {W}mm."};
constexpr CaptionRow kWidthTypedNoBrand{u"Nibruler. Nib-width={W} in.", u"Nibruler. Nib-width={W} mm."};
constexpr CaptionRow kHandLoadedNoBrand{u"Nibruler, Hand = {H}, NIB:width = {W} in.",
                                        u"Nibruler, Hand = {H}, NIB:width = {W} mm."};
// Has no {B}, {S} or {W}, so the brand, size and width passed along with it do not show.
constexpr CaptionRow kHandLoadedPrompt{u"Nibruler, Hand = {H}", u"Nibruler, Hand = {H}"};
constexpr CaptionRow kHandLoadedBrand{
    u"Nibruler, Hand = {H}, NIB:brand = {B}, :size = {S}, :width = {W} in.",
    u"Nibruler, Hand = {H}, NIB:brand = {B}, :size = {S}, :width = {W} mm."};

// Holds references, so it must not outlive the strings it is built from. Each one is a temporary
// in a compose() call and is gone when that call ends.
struct CaptionPieces
{
    const QString &hand;
    const QString &brand;
    const QString &size;
    const QString &width;
};

// Fills the placeholders in one pass, so a piece that happens to contain "{B}" stays as typed.
QString fill(const char16_t *wording, const CaptionPieces &pieces)
{
    const QString pattern = QString::fromUtf16(wording);
    QString caption;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // The bound is checked before the closing brace is read, so a "{" among the last two
        // characters is copied as plain text.
        if (pattern[i] == u'{' && i + 2 < pattern.size() && pattern[i + 2] == u'}') {
            const QString *piece = nullptr;
            switch (pattern[i + 1].unicode()) {
            case u'H':
                piece = &pieces.hand;
                break;
            case u'B':
                piece = &pieces.brand;
                break;
            case u'S':
                piece = &pieces.size;
                break;
            case u'W':
                piece = &pieces.width;
                break;
            // An unknown letter leaves piece null, and the brace and what follows are copied
            // unchanged.
            default:
                break;
            }
            // Tests the pointer, not the text: an empty piece still consumes its placeholder and
            // adds nothing.
            if (piece) {
                caption += *piece;
                // Together with the loop's own increment this steps over all three characters. In
                // "{W}mm." with width "1.5", i goes from 0 to 3 and the result is "1.5mm."
                i += 2;
                continue;
            }
        }
        caption += pattern[i];
    }
    return caption;
}

QString compose(const CaptionRow &row, Unit unit, const CaptionPieces &pieces)
{
    // Any unit other than Inch takes the millimetre wording.
    return fill(unit == Unit::Inch ? row.inch : row.millimetre, pieces);
}

// Fills the places a row has no placeholder for. The string is static, so the reference kept in
// CaptionPieces stays valid.
const QString &noPiece()
{
    static const QString empty;
    return empty;
}

} // namespace

QString layoutPreparedCaption(Unit unit, const QString &width)
{
    return compose(kLayoutPrepared, unit, {noPiece(), noPiece(), noPiece(), width});
}

QString noBrandPickedCaption(Unit unit, const QString &hand, const QString &width)
{
    // There is no brand test here: the caller chooses this caption when no brand is picked, and
    // the row shows only hand and width.
    return compose(kNoBrandPicked, unit, {hand, noPiece(), noPiece(), width});
}

QString sizePickedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width)
{
    // Without a brand the row shows the width alone; hand, brand and size are still passed but
    // have no placeholder to land in.
    return compose(isNoBrand(brand) ? kSizePickedNoBrand : kSizePickedBrand, unit,
                   {hand, brand, size, width});
}

QString inchPickedCaption(const QString &hand, const QString &brand, const QString &size,
                          const QString &width)
{
    return compose(isNoBrand(brand) ? kInchPickedNoBrand : kInchPickedBrand, Unit::Inch,
                   {hand, brand, size, width});
}

QString millimetrePickedCaption(const QString &hand, const QString &brand, const QString &size,
                                const QString &width)
{
    return compose(isNoBrand(brand) ? kMillimetrePickedNoBrand : kMillimetrePickedBrand, Unit::Millimetre,
                   {hand, brand, size, width});
}

QString widthTypedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width)
{
    return compose(isNoBrand(brand) ? kWidthTypedNoBrand : kWidthTypedBrand, unit,
                   {hand, brand, size, width});
}

QString handLoadedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width)
{
    // The branded row is the fallback, so a brand that matches neither test below is written as it
    // stands, even an empty one.
    const CaptionRow *row = &kHandLoadedBrand;
    // Compares exact, case-sensitive texts instead of calling isNoBrand(), because three outcomes
    // are needed here. With hand "Italic", brand "Nib Brand" gives just "Nibruler, Hand = Italic",
    // while "Brand Name" with width "2" in inches gives "Nibruler, Hand = Italic, NIB:width = 2
    // in." A change to these texts elsewhere has to be repeated here, or the caption falls through
    // to the branded row.
    if (brand == u"No Brand Selected" || brand == u"Brand Name")
        row = &kHandLoadedNoBrand;
    else if (brand == u"Nib Brand")
        row = &kHandLoadedPrompt;
    return compose(*row, unit, {hand, brand, size, width});
}

} // namespace nibruler
