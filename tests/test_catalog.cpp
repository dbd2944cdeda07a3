// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/caption.h"
#include "catalog/hands.h"
#include "catalog/nibcatalogue.h"
#include "model/localenumbers.h"

#include <QTest>
#include <array>

using namespace nibruler;

// Drives the nib catalogue, the click handlers built on it, the caption wordings and the hand
// presets through Qt Test, mostly as data-driven tests. One table of brands, sizes and widths
// feeds both the size-list test and the width test, so a new row is checked in two places. Click
// tests build a NibClickState with nibState, pass it to brandClick or sizeClick and read an
// outcome of optionals, where an unset member means that part of the screen is left alone.
// Expected numbers are written with a dot and converted by inLocale, which has to run while a
// LocaleScope holds the locale under test.
Q_DECLARE_METATYPE(Unit)
Q_DECLARE_METATYPE(Form1Write)

namespace {

// The catalogue as the calligraphers' table gives it, with the width box's text in each unit
// (millimetres: the single's own text; inch: 3 decimals).
struct CatalogueRow
{
    // Brand and size are matched character by character, case and blanks included. Sizes such as
    // 1-½ are UTF-8 in the source and become QString through its const char * constructor, which
    // decodes UTF-8.
    const char *brand;
    const char *size;
    // Compared inside std::optional, so with plain equality and no tolerance: the literal here has
    // to round to the same float as the one the catalogue returns.
    float widthMm;
    const char *millimetreText;
    // The width divided by 25.4, rounded to 3 decimals, with trailing zeros dropped: 9.45 / 25.4 =
    // 0.37204 gives 0.372, 6.35 / 25.4 gives 0.25, and 0.5 / 25.4 = 0.01968 gives 0.02.
    const char *inchText;
};

constexpr auto kCatalogueRows = std::to_array<CatalogueRow>({
    {"Automatic", "1", 1.5f, "1.5", "0.059"},
    {"Automatic", "2", 3.0f, "3", "0.118"},
    {"Automatic", "3", 4.5f, "4.5", "0.177"},
    {"Automatic", "3A", 6.35f, "6.35", "0.25"},
    {"Automatic", "4", 8.0f, "8", "0.315"},
    {"Automatic", "5", 12.7f, "12.7", "0.5"},
    {"Automatic", "6", 19.0f, "19", "0.748"},
    {"Brause", "02/01", 0.5f, "0.5", "0.02"},
    {"Brause", "04/03", 0.75f, "0.75", "0.03"},
    {"Brause", "1", 1.0f, "1", "0.039"},
    {"Brause", "1.5", 1.5f, "1.5", "0.059"},
    {"Brause", "2", 2.0f, "2", "0.079"},
    {"Brause", "2.5", 2.5f, "2.5", "0.098"},
    {"Brause", "3", 3.0f, "3", "0.118"},
    {"Brause", "4", 4.0f, "4", "0.157"},
    {"Brause", "5", 5.0f, "5", "0.197"},
    {"Coit", "N6", 4.5f, "4.5", "0.177"},
    {"Coit", "N7", 6.0f, "6", "0.236"},
    {"Coit", "N8", 9.45f, "9.45", "0.372"},
    {"Coit", "N1", 12.7f, "12.7", "0.5"},
    {"copperplate (generic)", "steelnib", 1.0f, "1", "0.039"},
    {"Elegant Writer", "XF", 1.0f, "1", "0.039"},
    {"Elegant Writer", "F", 2.0f, "2", "0.079"},
    {"Elegant Writer", "M", 2.5f, "2.5", "0.098"},
    {"Elegant Writer", "BR", 3.0f, "3", "0.118"},
    {"Elegant Writer", "XB", 4.0f, "4", "0.157"},
    {"Emmit", "04/01", 6.35f, "6.35", "0.25"},
    {"Emmit", "08/03", 9.45f, "9.45", "0.372"},
    {"Emmit", "02/01", 12.7f, "12.7", "0.5"},
    {"Emmit", "04/03", 19.0f, "19", "0.748"},
    {"H & B", "02/01", 0.5f, "0.5", "0.02"},
    {"H & B", "04/03", 0.75f, "0.75", "0.03"},
    {"H & B", "1", 1.0f, "1", "0.039"},
    {"H & B", "1-½", 1.5f, "1.5", "0.059"},
    {"H & B", "2", 2.0f, "2", "0.079"},
    {"H & B", "2-½", 2.5f, "2.5", "0.098"},
    {"Hiro", "0.5", 0.5f, "0.5", "0.02"},
    {"Hiro", "1", 1.0f, "1", "0.039"},
    {"Hiro", "1.5", 1.5f, "1.5", "0.059"},
    {"Hiro", "2", 2.0f, "2", "0.079"},
    {"Hiro", "2.5", 2.5f, "2.5", "0.098"},
    {"Hiro", "3", 3.0f, "3", "0.118"},
    {"Hiro", "4", 4.0f, "4", "0.157"},
    {"Hiro", "5", 5.0f, "5", "0.197"},
    {"Itoya Doubleheader", "thin", 1.75f, "1.75", "0.069"},
    {"Itoya Doubleheader", "thick", 3.5f, "3.5", "0.138"},
    {"Koh-i-noor Technical", "0", 0.35f, "0.35", "0.014"},
    {"Koh-i-noor Technical", "1", 0.5f, "0.5", "0.02"},
    {"Koh-i-noor Technical", "2", 0.6f, "0.6", "0.024"},
    {"Koh-i-noor Technical", "2.5", 0.7f, "0.7", "0.028"},
    {"Koh-i-noor Technical", "3", 0.75f, "0.75", "0.03"},
    {"Koh-i-noor Technical", "3.5", 1.0f, "1", "0.039"},
    {"Koh-i-noor Technical", "4", 1.25f, "1.25", "0.049"},
    {"Koh-i-noor Technical", "6", 1.4f, "1.4", "0.055"},
    {"Koh-i-noor Technical", "7", 2.0f, "2", "0.079"},
    {"Koh-i-noor Technical", "8", 2.5f, "2.5", "0.098"},
    {"Koh-i-noor Technical", "10", 4.0f, "4", "0.157"},
    {"Koh-i-noor Technical", "12", 5.0f, "5", "0.197"},
    {"Mitchell Italic", "5", 0.5f, "0.5", "0.02"},
    {"Mitchell Italic", "4", 0.75f, "0.75", "0.03"},
    {"Mitchell Italic", "3", 1.0f, "1", "0.039"},
    {"Mitchell Italic", "2", 1.5f, "1.5", "0.059"},
    {"Mitchell Italic", "1", 2.0f, "2", "0.079"},
    {"Mitchell Roundhand", "6", 0.5f, "0.5", "0.02"},
    {"Mitchell Roundhand", "5", 0.6f, "0.6", "0.024"},
    {"Mitchell Roundhand", "4", 0.75f, "0.75", "0.03"},
    {"Mitchell Roundhand", "3-½", 0.9f, "0.9", "0.035"},
    {"Mitchell Roundhand", "3", 1.0f, "1", "0.039"},
    {"Mitchell Roundhand", "2-½", 1.5f, "1.5", "0.059"},
    {"Mitchell Roundhand", "2", 2.0f, "2", "0.079"},
    {"Mitchell Roundhand", "1-½", 2.5f, "2.5", "0.098"},
    {"Mitchell Roundhand", "1", 3.0f, "3", "0.118"},
    {"Mitchell Roundhand", "0", 4.0f, "4", "0.157"},
    {"Mitchell Witch", "1", 2.0f, "2", "0.079"},
    {"Mitchell Witch", "2", 3.0f, "3", "0.118"},
    {"Mitchell Witch", "2-½", 4.5f, "4.5", "0.177"},
    {"Mitchell Witch", "3", 5.0f, "5", "0.197"},
    {"Mitchell Witch", "4", 6.35f, "6.35", "0.25"},
    {"Osmiroid", "XF", 0.5f, "0.5", "0.02"},
    {"Osmiroid", "F", 0.75f, "0.75", "0.03"},
    {"Osmiroid", "M", 0.9f, "0.9", "0.035"},
    {"Osmiroid", "BR", 1.4f, "1.4", "0.055"},
    {"Osmiroid", "B2", 1.5f, "1.5", "0.059"},
    {"Osmiroid", "B3", 2.0f, "2", "0.079"},
    {"Osmiroid", "B4", 2.5f, "2.5", "0.098"},
    {"Osmiroid", "B5", 3.0f, "3", "0.118"},
    {"Osmiroid", "B6", 3.5f, "3.5", "0.138"},
    {"Osmiroid", "B8", 4.0f, "4", "0.157"},
    {"Osmiroid", "B10", 5.0f, "5", "0.197"},
    {"Parker", "F", 1.0f, "1", "0.039"},
    {"Parker", "M", 2.0f, "2", "0.079"},
    {"Parker", "B", 3.0f, "3", "0.118"},
    {"Pendance", "02/01", 12.7f, "12.7", "0.5"},
    {"Pendance", "04/03", 19.0f, "19", "0.748"},
    {"Platignum", "XF", 0.5f, "0.5", "0.02"},
    {"Platignum", "F", 0.75f, "0.75", "0.03"},
    {"Platignum", "M", 0.9f, "0.9", "0.035"},
    {"Platignum", "BR", 1.5f, "1.5", "0.059"},
    {"Platignum", "B2", 2.0f, "2", "0.079"},
    {"Platignum", "B3", 2.5f, "2.5", "0.098"},
    {"Platignum", "B4", 3.0f, "3", "0.118"},
    {"Reform", "1.1", 1.1f, "1.1", "0.043"},
    {"Reform", "1.5", 1.5f, "1.5", "0.059"},
    {"Reform", "1.9", 1.9f, "1.9", "0.075"},
    {"Reform", "2.3", 2.3f, "2.3", "0.091"},
    {"Rond", "4-½", 0.5f, "0.5", "0.02"},
    {"Rond", "4", 0.75f, "0.75", "0.03"},
    {"Rond", "3-½", 0.9f, "0.9", "0.035"},
    {"Rond", "3", 1.0f, "1", "0.039"},
    {"Rond", "2-½", 1.5f, "1.5", "0.059"},
    {"Rond", "2", 2.0f, "2", "0.079"},
    {"Rond", "1-½", 2.5f, "2.5", "0.098"},
    {"Rond", "1", 3.0f, "3", "0.118"},
    {"Rotring", "1.1", 1.1f, "1.1", "0.043"},
    {"Rotring", "1.5", 1.5f, "1.5", "0.059"},
    {"Rotring", "1.9", 1.9f, "1.9", "0.075"},
    {"Rotring", "2.3", 2.3f, "2.3", "0.091"},
    {"Sheaffer", "F", 1.0f, "1", "0.039"},
    {"Sheaffer", "M", 1.5f, "1.5", "0.059"},
    {"Sheaffer", "BR", 2.0f, "2", "0.079"},
    {"Speedball", "C6", 0.75f, "0.75", "0.03"},
    {"Speedball", "C5", 1.0f, "1", "0.039"},
    {"Speedball", "C4", 1.5f, "1.5", "0.059"},
    {"Speedball", "C3", 2.0f, "2", "0.079"},
    {"Speedball", "C2", 3.0f, "3", "0.118"},
    {"Speedball", "C1", 3.5f, "3.5", "0.138"},
    {"Speedball", "C0", 5.0f, "5", "0.197"},
    {"Speedball", "C1/4", 6.35f, "6.35", "0.25"},
    {"Speedball", "C3/8", 9.45f, "9.45", "0.372"},
    {"Speedball", "C1/2", 12.7f, "12.7", "0.5"},
    {"Speedball", "C3/4", 19.0f, "19", "0.748"},
    {"Steel Brush", "04/01", 6.35f, "6.35", "0.25"},
    {"Steel Brush", "08/03", 9.45f, "9.45", "0.372"},
    {"Steel Brush", "02/01", 12.7f, "12.7", "0.5"},
    {"Steel Brush", "04/03", 19.0f, "19", "0.748"},
    {"Tape", "02/01", 0.5f, "0.5", "0.02"},
    {"Tape", "1.5", 1.5f, "1.5", "0.059"},
    {"Tape", "2", 2.0f, "2", "0.079"},
    {"Tape", "2.5", 2.5f, "2.5", "0.098"},
    {"Tape", "3", 3.0f, "3", "0.118"},
    {"Tape", "4", 4.0f, "4", "0.157"},
    {"Waterman", "STUB", 1.5f, "1.5", "0.059"},
});

// First entry of the brand list, though isCatalogueBrand refuses it and it has no sizes.
const QString kNoBrand = "No Brand Selected";
// Not an entry of the brand list, yet isNoBrand accepts it and the clicks treat it like the
// no-brand entry.
const QString kPrompt = "Nib Brand";

// Runs a test body once per locale; expected texts are written with "." and get the locale's separator.
const QStringList kLocales{"en_US", "de_DE"};

// Takes its text by value because replace edits in place. Every dot is swapped, so pass a bare
// number and not a whole caption: under de_DE 6.35 becomes 6,35, but a caption's full stops would
// turn into commas as well.
QString inLocale(QString text)
{
    // QLocale() picks up the default set by the current LocaleScope, so a call made before the
    // scope opens gives the wrong separator.
    return text.replace('.', QLocale().decimalPoint());
}

// Sets the process-wide default locale for the length of a block. The destructor also runs when a
// failed QCOMPARE returns early from the test, so the locale under test doesn't leak into the
// following ones.
class LocaleScope
{
public:
    explicit LocaleScope(const QString &name) { QLocale::setDefault(QLocale(name)); }
    // Goes back to en_US and not to the locale found at construction. Nested scopes would
    // therefore leave the rest of the outer block running in en_US.
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Builds the input for a click as if prevNibWidth had been accepted earlier. The width is given in
// the unit passed along with it: 0.1 for inch and 2.54 for millimetre are the same nib. Without a
// hand argument the state carries the blank name used before a hand is picked.
NibClickState nibState(Unit unit, const QString &brand, const QString &size, float prevNibWidth,
                       const QString &hand = noHandName())
{
    NibClickState state;
    state.unit = unit;
    state.brand = brand;
    state.size = size;
    state.PrevNibWidth = prevNibWidth;
    // The text is derived from the number so that the two agree. It carries the separator of the
    // current locale, so the state has to be built inside the LocaleScope of the test.
    state.width = singleText(prevNibWidth);
    state.hand = hand;
    return state;
}

// Names the seven caption functions as values, so that one data table and one loop can run through
// them all.
enum class CaptionEvent
{
    LayoutPrepared,
    NoBrandPicked,
    SizePicked,
    InchPicked,
    MillimetrePicked,
    WidthTyped,
    HandLoaded,
};

// Gives the seven functions one signature; arguments an event has no use for are dropped. The
// hand, brand and size of a LayoutPrepared row, for example, have no effect on its result.
QString caption(CaptionEvent event, Unit unit, const QString &hand, const QString &brand, const QString &size,
                const QString &width)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when CaptionEvent grows.
    switch (event) {
    case CaptionEvent::LayoutPrepared:
        return layoutPreparedCaption(unit, width);
    case CaptionEvent::NoBrandPicked:
        return noBrandPickedCaption(unit, hand, width);
    case CaptionEvent::SizePicked:
        return sizePickedCaption(unit, hand, brand, size, width);
    // The event itself fixes the unit for this function and the millimetre one, so the unit
    // argument is ignored in both cases.
    case CaptionEvent::InchPicked:
        return inchPickedCaption(hand, brand, size, width);
    case CaptionEvent::MillimetrePicked:
        return millimetrePickedCaption(hand, brand, size, width);
    case CaptionEvent::WidthTyped:
        return widthTypedCaption(unit, hand, brand, size, width);
    case CaptionEvent::HandLoaded:
        return handLoadedCaption(unit, hand, brand, size, width);
    }
    // Reached only by a value outside the enumerators. Without it such a value would run off the
    // end of a non-void function, which is undefined behaviour.
    return QString();
}

} // namespace

// Has to stand at global scope and after the enum is declared, because the macro specialises a
// template for a type that must already be known. It lets QTest::addColumn and QFETCH carry the
// type.
Q_DECLARE_METATYPE(CaptionEvent)

class CatalogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test of its own: it fills the table for the slot of the same name, which then runs once per
    // row.
    void brandList();
    void sizeListsFollowTheTable();
    void catalogueWidths_data();
    void catalogueWidths();
    void singleWidthBrandsIgnoreTheSize_data();
    void singleWidthBrandsIgnoreTheSize();
    void pairsTheCatalogueLacks_data();
    void pairsTheCatalogueLacks();
    void noBrandTest_data();
    void noBrandTest();

    void brandClick_data();
    // This slot has the same name as the function it tests. Inside the class the plain name finds
    // the slot, so the tests write ::brandClick to reach the function.
    void brandClick();
    void sizeClickWithoutWidthKeepsTheWidth_data();
    void sizeClickWithoutWidthKeepsTheWidth();
    void sizeClickUnderNoBrandClearsTheSize();

    void captionRows_data();
    void captionRows();
    void captionsInTheUsersLocale_data();
    void captionsInTheUsersLocale();
    void captionsAroundAnyScript_data();
    void captionsAroundAnyScript();

    void handPresets_data();
    void handPresets();
    void handOptionsOutsideTheScreen();
    void handPickCount();
    void handLoad_data();
    void handLoad();
};

// Pins the content and the order of the brand list: the no-brand entry first, then the 25 brands
// sorted without regard to case, which puts copperplate (generic) between two capitalised names.
void CatalogTest::brandList()
{
    const QStringList expected{kNoBrand,
                               "Automatic",
                               "Brause",
                               "Coit",
                               "copperplate (generic)",
                               "Elegant Writer",
                               "Emmit",
                               "H & B",
                               "Hiro",
                               "Itoya Doubleheader",
                               "Koh-i-noor Technical",
                               "Mitchell Italic",
                               "Mitchell Roundhand",
                               "Mitchell Witch",
                               "Osmiroid",
                               "Parker",
                               "Pendance",
                               "Platignum",
                               "Reform",
                               "Rond",
                               "Rotring",
                               "Sheaffer",
                               "Speedball",
                               "Steel Brush",
                               "Tape",
                               "Waterman"};
    QCOMPARE(nibBrandList(), expected);
    QVERIFY(!isCatalogueBrand(kNoBrand));
    QVERIFY(!isCatalogueBrand(kPrompt));
    // mid(1) skips the no-brand entry, which the list offers to the user but which is no catalogue
    // brand.
    for (const QString &brand : expected.mid(1))
        QVERIFY2(isCatalogueBrand(brand), qPrintable(brand));
    // Same name with a capital C: the match is case-sensitive, so text typed with another case is
    // no catalogue brand.
    QVERIFY(!isCatalogueBrand("Copperplate (generic)"));
}

// Groups the table's rows by brand and compares each group with the list the catalogue offers. The
// map sorts its keys, which does no harm since the order of brands is checked in brandList.
void CatalogTest::sizeListsFollowTheTable()
{
    QMap<QString, QStringList> expected;
    for (const CatalogueRow &row : kCatalogueRows)
        expected[row.brand].append(row.size);
    // Guards the table itself: a brand misspelled in one row would form a 26th group.
    QCOMPARE(expected.size(), 25);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(nibSizeList(it.key()), it.value());
    // The two brands with a single size are written out as well, so this check stands without the
    // table.
    QCOMPARE(nibSizeList("Waterman"), QStringList{"STUB"});
    QCOMPARE(nibSizeList("copperplate (generic)"), QStringList{"steelnib"});
    // A brand without sizes, or one that differs by a trailing blank as below, gives an empty list
    // and no error.
    QVERIFY(nibSizeList(kNoBrand).isEmpty());
    QVERIFY(nibSizeList("Hiro ").isEmpty());
}

// One row per catalogue entry, named after brand and size so that a failure shows which pair
// broke. The values must be streamed in the order and with the types of the columns.
void CatalogTest::catalogueWidths_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::addColumn<float>("widthMm");
    QTest::addColumn<QString>("millimetreText");
    QTest::addColumn<QString>("inchText");
    for (const CatalogueRow &row : kCatalogueRows)
        QTest::addRow("%s %s", row.brand, row.size) << QString(row.brand) << QString(row.size) << row.widthMm
                                                    << QString(row.millimetreText) << QString(row.inchText);
}

// Every pair through the size click, as the user picks it, in both units and both locales.
void CatalogTest::catalogueWidths()
{
    QFETCH(QString, brand);
    QFETCH(QString, size);
    QFETCH(float, widthMm);
    QFETCH(QString, millimetreText);
    QFETCH(QString, inchText);

    // The plain look-up comes first, so a wrong table value fails here and a wrong conversion or
    // formatting fails in the loop below.
    QCOMPARE(catalogueNibWidthMm(brand, size), std::optional<float>(widthMm));
    for (const QString &name : kLocales) {
        // Opened before nibState and inLocale are called, since both depend on the default locale,
        // and closed at the end of each pass.
        LocaleScope locale(name);
        // The width before the click is 2.54 mm, here and as 0.1 inch further down. No catalogue
        // row has that width, so a click that merely kept the old value could not pass.
        const NibClickOutcome mm = sizeClick(nibState(Unit::Millimetre, brand, size, 2.54f));
        QCOMPARE(mm.PrevNibWidth, std::optional<float>(widthMm));
        QCOMPARE(mm.nibWidthText, std::optional<QString>(inLocale(millimetreText)));

        const NibClickOutcome inch = sizeClick(nibState(Unit::Inch, brand, size, 0.1f));
        // Checked before the dereference below, which would be undefined on an empty optional.
        QVERIFY(inch.PrevNibWidth);
        // Unrounded: the box shows 3 decimals, the accepted width keeps the quotient.
        QVERIFY(qFuzzyCompare(*inch.PrevNibWidth, float(double(widthMm) / 25.4)));
        // The box text is rounded while the number is not. For 9.45 mm the number stays near
        // 0.372047 and the box shows 0.372; the gap is larger than qFuzzyCompare tolerates, so a
        // rounded number would fail the check above.
        QCOMPARE(inch.nibWidthText, std::optional<QString>(inLocale(inchText)));
        // A size click asks for a redraw. The list and the size box stay unset in the outcome, so
        // the user's pick is left as it is.
        QVERIFY(inch.updateLayout);
        QVERIFY(!inch.sizeList);
        QVERIFY(!inch.sizeText);
    }
}

// The two brands that have one row in the table. The brand alone decides their width, so any text
// in the size box gives the same answer, in contrast to pairsTheCatalogueLacks.
void CatalogTest::singleWidthBrandsIgnoreTheSize_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::addColumn<float>("widthMm");
    QTest::newRow("copperplate, its own label") << "copperplate (generic)"
                                                << "steelnib" << 1.0f;
    QTest::newRow("copperplate, the start text") << "copperplate (generic)"
                                                 << "Size" << 1.0f;
    // An empty size box is enough here, while an empty brand with an empty size finds nothing.
    QTest::newRow("copperplate, empty") << "copperplate (generic)"
                                        << "" << 1.0f;
    // The label exists elsewhere as 6.35 mm; the brand's own 1.5 mm has to win.
    QTest::newRow("Waterman, another brand's label") << "Waterman"
                                                     << "C1/4" << 1.5f;
    QTest::newRow("Waterman, lower case label") << "Waterman"
                                                << "stub" << 1.5f;
}

// Asks the look-up directly, without a click, so neither unit nor locale plays a part.
void CatalogTest::singleWidthBrandsIgnoreTheSize()
{
    QFETCH(QString, brand);
    QFETCH(QString, size);
    QFETCH(float, widthMm);
    QCOMPARE(catalogueNibWidthMm(brand, size), std::optional<float>(widthMm));
}

// Near misses that must give no width. Brand and size are compared exactly, with no trimming, no
// folding of case and no search through other brands.
void CatalogTest::pairsTheCatalogueLacks_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    // Possible on screen because typing a brand leaves the old size list in place;
    // sizeClickWithoutWidthKeepsTheWidth follows the same pair through the click.
    QTest::newRow("Hiro typed over the Brause list") << "Hiro"
                                                     << "02/01";
    // Both brands in question have a 1.5 mm nib, but this one labels it 1.5, so the other brand's
    // spelling is refused.
    QTest::newRow("label of another brand") << "Brause"
                                            << "1-½";
    QTest::newRow("brand in lower case") << "speedball"
                                         << "C1/4";
    QTest::newRow("label in lower case") << "Speedball"
                                         << "c1/4";
    QTest::newRow("label with a blank") << "Speedball"
                                        << "C1/4 ";
    QTest::newRow("brand with a blank") << "Speedball "
                                        << "C1/4";
    // The table spells this size 4-½ with the single character for one half; three characters in
    // its place are a different label.
    QTest::newRow("half as 1/2") << "Rond"
                                 << "4-1/2";
    // The size is a real label of several brands, so it is the brand that makes the look-up fail.
    QTest::newRow("no brand entry") << "No Brand Selected"
                                    << "1";
    QTest::newRow("prompt") << "Nib Brand"
                            << "Size";
    QTest::newRow("typed brand") << "Pilot"
                                 << "1";
    QTest::newRow("empty") << ""
                           << "";
}

void CatalogTest::pairsTheCatalogueLacks()
{
    QFETCH(QString, brand);
    QFETCH(QString, size);
    // A missing pair is an ordinary result, an empty optional and not a zero width. sizeClick
    // answers it by keeping the width it had.
    QCOMPARE(catalogueNibWidthMm(brand, size), std::nullopt);
}

// Exactly two texts count as no brand. Not being one of them doesn't make a text a catalogue
// brand: typed names and the empty text fall in neither group.
void CatalogTest::noBrandTest_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<bool>("noBrand");
    QTest::newRow("prompt") << "Nib Brand" << true;
    QTest::newRow("no-brand entry") << "No Brand Selected" << true;
    QTest::newRow("prompt in lower case") << "nib brand" << false;
    QTest::newRow("entry with a blank") << "No Brand Selected " << false;
    // isNoBrand refuses this word, but handLoadedCaption treats it as no brand. The captionRows
    // entries for both cases depend on that difference.
    QTest::newRow("hands screen's own word") << "Brand Name" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a brand") << "Brause" << false;
}

void CatalogTest::noBrandTest()
{
    QFETCH(QString, brand);
    QFETCH(bool, noBrand);
    QCOMPARE(isNoBrand(brand), noBrand);
}

// The optionals tell apart three results: an unset list leaves the sizes alone, a set but empty
// list clears them, and a filled list replaces them. Writing Sizes(QStringList()) where Sizes() is
// meant would test the opposite.
void CatalogTest::brandClick_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<std::optional<QStringList>>("sizes");
    QTest::addColumn<std::optional<QString>>("caption");
    using Sizes = std::optional<QStringList>;
    using Caption = std::optional<QString>;
    // The 0.1 matches the inch width that the test body puts into the state. This wording has a
    // blank between the hand and NIB in inches, which its millimetre form lacks.
    const QString noBrandCaption = "Nibruler. Hand = " + noHandName() + " NIB:width=0.1 in.";
    QTest::newRow("brand refills the sizes only")
        << "Brause" << Sizes(QStringList{"02/01", "04/03", "1", "1.5", "2", "2.5", "3", "4", "5"})
        << Caption();
    QTest::newRow("single-width brand") << "Waterman" << Sizes(QStringList{"STUB"}) << Caption();
    QTest::newRow("no-brand entry empties and writes the no-brand caption")
        << kNoBrand << Sizes(QStringList()) << Caption(noBrandCaption);
    QTest::newRow("prompt typed back") << kPrompt << Sizes(QStringList()) << Caption(noBrandCaption);
    // Not in the catalogue and not a no-brand text, so the old size list stays on screen.
    QTest::newRow("typed text changes nothing") << "Pilot" << Sizes() << Caption();
    QTest::newRow("brand in lower case changes nothing") << "brause" << Sizes() << Caption();
}

void CatalogTest::brandClick()
{
    QFETCH(QString, brand);
    QFETCH(std::optional<QStringList>, sizes);
    QFETCH(std::optional<QString>, caption);

    // The state holds a size already picked, so the test can see that a brand which brings a new
    // list also clears the size box.
    const NibClickOutcome outcome = ::brandClick(nibState(Unit::Inch, brand, "C1/4", 0.1f));
    QCOMPARE(outcome.sizeList, sizes);
    QCOMPARE(outcome.caption, caption);
    // A new list comes with an empty size box: no size is picked until the user picks one.
    QCOMPARE(outcome.sizeText, sizes ? std::optional<QString>(QString()) : std::nullopt);
    // A brand never takes a width and never redraws: only a size does.
    QVERIFY(!outcome.PrevNibWidth);
    // The old width stays valid after a brand click, even for a brand with a single width: that
    // width too is taken over by the size click.
    QVERIFY(!outcome.nibWidthText);
    QVERIFY(!outcome.updateLayout);
}

// The width column is the text expected after the click. Inches are shown with 3 decimals, so
// 0.12345 reads 0.123; millimetres are shown as the single's own text, so the same number reads
// 0.12345 in full.
void CatalogTest::sizeClickWithoutWidthKeepsTheWidth_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<float>("prevNibWidth");
    QTest::addColumn<QString>("width");
    QTest::newRow("inch") << Unit::Inch << 0.1f << "0.1";
    // Multiplied as double and then narrowed to float, which prints as 2.54.
    QTest::newRow("millimetre") << Unit::Millimetre << float(0.1 * 25.4) << "2.54";
    QTest::newRow("inch, rounded again") << Unit::Inch << 0.12345f << "0.123";
    QTest::newRow("millimetre, not rounded") << Unit::Millimetre << 0.12345f << "0.12345";
}

// After picking Brause the user types Hiro and picks 02/01 from the still-Brause list.
void CatalogTest::sizeClickWithoutWidthKeepsTheWidth()
{
    QFETCH(Unit, unit);
    QFETCH(float, prevNibWidth);
    QFETCH(QString, width);

    for (const QString &name : kLocales) {
        LocaleScope locale(name);
        const NibClickOutcome outcome =
            sizeClick(nibState(unit, "Hiro", "02/01", prevNibWidth, "Foundational"));
        // The old width is handed back as a set value and not left unset. It is also unrounded:
        // with 0.12345 inch the box text becomes 0.123, while the number stays as it was.
        QCOMPARE(outcome.PrevNibWidth, std::optional<float>(prevNibWidth));
        QCOMPARE(outcome.nibWidthText, std::optional<QString>(inLocale(width)));
        // Joined without a blank, as the size-picked wording with a brand has it: 0.1in. and
        // 2.54mm.
        const QString suffix = unit == Unit::Inch ? "in." : "mm.";
        // The caption names the brand and size as they stand in the boxes, although the catalogue
        // has no such pair, together with the width still in force. inLocale is applied to the
        // width alone, since the wording around it has full stops of its own.
        QCOMPARE(outcome.caption,
                 std::optional<QString>("Nibruler, Hand = Foundational, NIB:brand = Hiro, :size = "
                                        "02/01, :width = " +
                                        inLocale(width) + suffix));
        // A redraw is requested even though the width did not change, and the unmatched size stays
        // in its box.
        QVERIFY(outcome.updateLayout);
        QVERIFY(!outcome.sizeText);
    }
}

// The size in the state is a label that some brand has, at 6.35 mm. With no brand chosen it must
// neither set the width nor stay in the box.
void CatalogTest::sizeClickUnderNoBrandClearsTheSize()
{
    for (const QString &brand : {kNoBrand, kPrompt}) {
        const NibClickOutcome outcome = sizeClick(nibState(Unit::Millimetre, brand, "C1/4", 2.54f));
        // A set optional holding an empty text, which clears the box. In the test above the same
        // member is unset, which leaves the box untouched.
        QCOMPARE(outcome.sizeText, std::optional<QString>(""));
        QCOMPARE(outcome.PrevNibWidth, std::optional<float>(2.54f));
        QCOMPARE(outcome.nibWidthText, std::optional<QString>("2.54"));
        // Without a brand the wording changes altogether: no hand and no size, a full stop after
        // the name, and a blank before the unit.
        QCOMPARE(outcome.caption, std::optional<QString>("Nibruler. Nib-width=2.54 mm."));
        QVERIFY(outcome.updateLayout);
    }
}

// Each row gives the whole caption, since the wordings differ between events in commas, colons,
// capitals and blanks. These differences are what the table pins, so don't even them out when
// editing a row.
void CatalogTest::captionRows_data()
{
    QTest::addColumn<CaptionEvent>("event");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("caption");

    using E = CaptionEvent;
    const Unit in = Unit::Inch;
    const Unit mm = Unit::Millimetre;
    const QString blanks = noHandName();
    const QString f = "Foundational";

    QTest::newRow("layout prepared, inch") << E::LayoutPrepared << in << blanks << kPrompt << "Size"
                                           << "0.1"
                                           << "Nibruler. NIB:width = 0.1 in.";
    QTest::newRow("layout prepared, mm") << E::LayoutPrepared << mm << blanks << kPrompt << "Size"
                                         << "2.54"
                                         << "Nibruler. NIB:width = 2.54 mm.";

    // There are 19 blanks after the equals sign: one from the wording, 17 from the blank hand name
    // and one before NIB.
    QTest::newRow("no brand picked, inch, no hand yet")
        << E::NoBrandPicked << in << blanks << kNoBrand << ""
        << "0.1"
        << "Nibruler. Hand =                   NIB:width=0.1 in.";
    // In millimetres the hand runs straight into NIB. The inch row above has a blank there, so the
    // two units need separate wordings and not just another suffix.
    QTest::newRow("no brand picked, mm has no blank before NIB")
        << E::NoBrandPicked << mm << f << kNoBrand << ""
        << "2.54"
        << "Nibruler. Hand = FoundationalNIB:width=2.54 mm.";

    // No blank stands between width and unit here, in either unit, whereas the captions for a
    // picked size without a brand do have one.
    QTest::newRow("size picked with a brand, inch")
        << E::SizePicked << in << f << "Speedball"
        << "C1/4"
        << "0.25"
        << "Nibruler, Hand = Foundational, NIB:brand = Speedball, :size = C1/4, "
           ":width = 0.25in.";
    QTest::newRow("size picked with a brand, mm")
        << E::SizePicked << mm << f << "Speedball"
        << "C1/4"
        << "6.35"
        << "Nibruler, Hand = Foundational, NIB:brand = Speedball, :size = C1/4, "
           ":width = 6.35mm.";
    // Brand Name is an ordinary brand for this event, because isNoBrand refuses it; the
    // hand-loaded event decides otherwise.
    QTest::newRow("size picked, a typed brand counts as a brand")
        << E::SizePicked << in << blanks << "Brand Name"
        << "02/01"
        << "0.1"
        << "Nibruler, Hand =                  , NIB:brand = Brand Name, :size = 02/01, :width = 0.1in.";
    QTest::newRow("size picked without a brand, inch") << E::SizePicked << in << f << kNoBrand << ""
                                                       << "0.1"
                                                       << "Nibruler. Nib-width=0.1 in.";
    QTest::newRow("size picked under the brand prompt, mm") << E::SizePicked << mm << f << kPrompt << ""
                                                            << "2.54"
                                                            << "Nibruler. Nib-width=2.54 mm.";

    // With a brand, the inch wording has a blank before the unit and the millimetre wording
    // further down has none. Without a brand both have it.
    QTest::newRow("inch picked with a brand")
        << E::InchPicked << in << f << "Speedball"
        << "C1/4"
        << "0.25"
        << "Nibruler. Hand = Foundational, Nib - Brand = Speedball, Size = C1/4, "
           "Width = 0.25 in.";
    QTest::newRow("inch picked under the brand prompt") << E::InchPicked << in << f << kPrompt << "Size"
                                                        << "0.1"
                                                        << "Nibruler. NIB:width = 0.1 in.";
    QTest::newRow("mm picked with a brand")
        << E::MillimetrePicked << mm << f << "Speedball"
        << "C1/4"
        << "6.35"
        << "Nibruler. Hand = Foundational, Nib - Brand = Speedball, Size = C1/4, "
           "Width = 6.35mm.";
    QTest::newRow("mm picked without a brand") << E::MillimetrePicked << mm << f << kNoBrand << ""
                                               << "2.54"
                                               << "Nibruler. NIB:width = 2.54 mm.";

    // The same facts as after a size pick, in a third wording: Nib-brand in place of NIB:brand,
    // and no colons before size and width.
    QTest::newRow("width typed with a brand, inch")
        << E::WidthTyped << in << f << "Brause"
        << "1"
        << "0.123"
        << "Nibruler, Hand = Foundational, Nib-brand = Brause, size = 1, width = 0.123in.";
    QTest::newRow("width typed with a brand, mm")
        << E::WidthTyped << mm << f << "Brause"
        << "1"
        << "1"
        << "Nibruler, Hand = Foundational, Nib-brand = Brause, size = 1, width = 1mm.";
    QTest::newRow("width typed under the brand prompt, inch") << E::WidthTyped << in << f << kPrompt << "Size"
                                                              << "0.123"
                                                              << "Nibruler. Nib-width=0.123 in.";
    QTest::newRow("width typed without a brand, mm") << E::WidthTyped << mm << f << kNoBrand << ""
                                                     << "3.125"
                                                     << "Nibruler. Nib-width=3.125 mm.";

    QTest::newRow("hand loaded without a brand, inch")
        << E::HandLoaded << in << f << kNoBrand << ""
        << "0.1"
        << "Nibruler, Hand = Foundational, NIB:width = 0.1 in.";
    QTest::newRow("hand loaded without a brand, mm") << E::HandLoaded << mm << f << kNoBrand << ""
                                                     << "2.54"
                                                     << "Nibruler, Hand = Foundational, NIB:width = 2.54 mm.";
    // Under this event the typed words Brand Name lead to the caption without brand and size. No
    // other event in this table treats them so.
    QTest::newRow("hand loaded, typed Brand Name counts as no brand")
        << E::HandLoaded << in << f << "Brand Name"
        << ""
        << "0.1"
        << "Nibruler, Hand = Foundational, NIB:width = 0.1 in.";
    // The prompt is a case of its own for this event: even the width is left out, while the
    // no-brand entry still shows it.
    QTest::newRow("hand loaded, the brand prompt gives the hand alone")
        << E::HandLoaded << mm << f << kPrompt << "Size"
        << "2.54"
        << "Nibruler, Hand = Foundational";
    // This wording keeps a blank before the unit in both units, unlike the size-picked wording
    // that it otherwise resembles after the hand.
    QTest::newRow("hand loaded with a brand, inch")
        << E::HandLoaded << in << "Copper Plate"
        << "H & B"
        << "1-½"
        << "0.059"
        << "Nibruler, Hand = Copper Plate, NIB:brand = H & B, :size = 1-½, "
           ":width = 0.059 in.";
    QTest::newRow("hand loaded with a brand, mm")
        << E::HandLoaded << mm << "Copper Plate"
        << "H & B"
        << "1-½"
        << "1.5"
        << "Nibruler, Hand = Copper Plate, NIB:brand = H & B, :size = 1-½, "
           ":width = 1.5 mm.";
    QTest::newRow("hand loaded without a pick") << E::HandLoaded << in << blanks << kNoBrand << ""
                                                << "0.1"
                                                << "Nibruler, Hand =                  , NIB:width = 0.1 in.";

    // Empty texts are put in as they are, without a fallback and without dropping their labels. An
    // empty brand is not tried here: this row has a real one.
    QTest::newRow("empty pieces stay empty") << E::SizePicked << in << ""
                                             << "Hiro"
                                             << ""
                                             << ""
                                             << "Nibruler, Hand = , NIB:brand = Hiro, :size = , :width = in.";
    // The user's texts look like the wording's own placeholders. They must be filled in as one
    // step: replacing one marker after another could turn the hand {B} into the brand {W}, and
    // that into the width {H}. The blanks around {S} must survive too.
    QTest::newRow("pieces are not read as wordings")
        << E::HandLoaded << in << "{B}"
        << "{W}"
        << " {S} "
        << "{H}"
        << "Nibruler, Hand = {B}, NIB:brand = {W}, :size =  {S} , :width = {H} in.";
}

void CatalogTest::captionRows()
{
    QFETCH(CaptionEvent, event);
    QFETCH(Unit, unit);
    QFETCH(QString, hand);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    QFETCH(QString, width);
    QFETCH(QString, caption);
    // The local variable caption hides the helper of the same name, so the call needs the leading
    // colons.
    QCOMPARE(::caption(event, unit, hand, brand, size, width), caption);
}

// A dot locale and a comma locale; the separator is given outright and not asked of QLocale, so
// the expected texts don't rest on the code that makes them.
void CatalogTest::captionsInTheUsersLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("en_US") << "en_US"
                           << ".";
    QTest::newRow("de_DE") << "de_DE"
                           << ",";
}

// The width text comes from the locale's conversion, so its separator reaches the caption.
void CatalogTest::captionsInTheUsersLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    // Lives until the end of the test and comes before the first singleText call, which already
    // formats with the default locale.
    LocaleScope scope(locale);

    QCOMPARE(layoutPreparedCaption(Unit::Inch, singleText(0.1f)),
             "Nibruler. NIB:width = 0" + separator + "1 in.");

    // 6.35 mm / 25.4 = 0.25 inch, so the caption shows the new width and not the 0.1 held before
    // the click.
    const NibClickOutcome inch = sizeClick(nibState(Unit::Inch, "Speedball", "C1/4", 0.1f, "Foundational"));
    QCOMPARE(*inch.caption, "Nibruler, Hand = Foundational, NIB:brand = Speedball, :size = C1/4, :width = 0" +
                                separator + "25in.");
    const NibClickOutcome mm =
        sizeClick(nibState(Unit::Millimetre, "Speedball", "C1/4", 2.54f, "Foundational"));
    QCOMPARE(*mm.caption, "Nibruler, Hand = Foundational, NIB:brand = Speedball, :size = C1/4, :width = 6" +
                              separator + "35mm.");

    // A brand click takes no new width, so this caption shows the 2.54 already in the state, with
    // the locale's separator.
    const NibClickOutcome noBrand = ::brandClick(nibState(Unit::Millimetre, kNoBrand, "", 2.54f));
    QCOMPARE(*noBrand.caption, "Nibruler. Hand = " + noHandName() + "NIB:width=2" + separator + "54 mm.");

    // The smallest width in the table: 0.35 / 25.4 = 0.01378, which rounds to 0.014. It shows that
    // the zero after the separator is kept.
    const NibClickOutcome koh = sizeClick(nibState(Unit::Inch, "Koh-i-noor Technical", "0", 0.1f));
    QCOMPARE(*koh.nibWidthText, "0" + separator + "014");
}

// Texts that a careless composition could damage: right-to-left scripts, combining marks and
// characters beyond 16 bits. None of them holds the markers HHH, BBB or SSS that the test
// replaces.
void CatalogTest::captionsAroundAnyScript_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("size");
    QTest::newRow("Arabic") << QStringLiteral("النسخ") << QStringLiteral("قلم") << QStringLiteral("٣ مم");
    QTest::newRow("Hebrew") << QStringLiteral("כתב") << QStringLiteral("עט") << QStringLiteral("גדול");
    QTest::newRow("Chinese") << QStringLiteral("楷书") << QStringLiteral("百乐") << QStringLiteral("中号");
    QTest::newRow("Japanese") << QStringLiteral("行書") << QStringLiteral("パイロット")
                              << QStringLiteral("太字");
    QTest::newRow("Devanagari") << QStringLiteral("देवनागरी") << QStringLiteral("कलम")
                                << QStringLiteral("बड़ा");
    QTest::newRow("Greek") << QStringLiteral("Ουγκιάλ") << QStringLiteral("Πένα") << QStringLiteral("Μ");
    // The marks are separate code points after their letters. QString compares code units, so a
    // caption that normalised the text to precomposed letters would fail.
    QTest::newRow("Vietnamese, combining marks")
        << QStringLiteral("Chu\u031B\u0303 Vie\u0323\u0302t") << QStringLiteral("Bu\u0300t")
        << QStringLiteral("Lo\u031B\u0301n");
    // Covers surrogate pairs, an invisible zero-width joiner at the end, and text that looks like
    // the wording's placeholders.
    QTest::newRow("emoji, a placeholder")
        << QStringLiteral("\U0001F58B {B}") << QStringLiteral("\U0001F600") << QStringLiteral("{S}\u200D");
}

// The wordings are composed around a user's texts in any script exactly as around Latin ones: the same
// caption, with the texts in their places, as typed.
void CatalogTest::captionsAroundAnyScript()
{
    QFETCH(QString, hand);
    QFETCH(QString, brand);
    QFETCH(QString, size);
    // The same text serves both units, because the caption functions insert the width as given and
    // don't convert it.
    const QString width = QStringLiteral("0.1");
    // All seven events are listed by hand, so a new enumerator has to be added here too. Events
    // that leave out the hand, brand or size simply offer no marker to replace.
    for (const CaptionEvent event :
         {CaptionEvent::LayoutPrepared, CaptionEvent::NoBrandPicked, CaptionEvent::SizePicked,
          CaptionEvent::InchPicked, CaptionEvent::MillimetrePicked, CaptionEvent::WidthTyped,
          CaptionEvent::HandLoaded}) {
        for (const Unit unit : {Unit::Inch, Unit::Millimetre}) {
            // Markers that no wording holds.
            QString latin = caption(event, unit, "HHH", "BBB", "SSS", width);
            // The expected caption is the Latin one with its markers swapped for the row's texts.
            // Marker and real text both count as a brand, so the two calls take the same branch of
            // the wording.
            latin.replace("HHH", hand).replace("BBB", brand).replace("SSS", size);
            QCOMPARE(caption(event, unit, hand, brand, size, width), latin);
        }
    }
}

// The twelve hands by option number, with their place on the screen and the eight box texts.
// Options run down columns of five: column is (option - 1) / 5 and row is (option - 1) % 5, so
// option 12 stands in column 2, row 1.
void CatalogTest::handPresets_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("boxes"); // Text1 to Text8; "-" for a hidden box

    // Names the row after the option, so a failure reads as the option number rather than the
    // hand.
    const auto add = [](int option, const char *name, int column, int row, const QStringList &boxes) {
        QTest::addRow("Option%d", option) << option << QString(name) << column << row << boxes;
    };
    add(1, "Foundational", 0, 0, {"-", "1", "1.5", "4.5", "2.5", "-", "-", "90"});
    add(2, "Antique Uncials", 0, 1, {"-", "-", "1.5", "3.5", "2", "-", "-", "90"});
    add(3, "Modern Uncials", 0, 2, {"-", "-", "2", "4", "2", "-", "-", "90"});
    add(4, "Antique Half Uncials", 0, 3, {"-", "-", "2", "4", "2", "-", "-", "90"});
    add(5, "Modern Half Uncials", 0, 4, {"-", "-", "2", "3.5", "2", "-", "-", "90"});
    add(6, "Carolingian", 1, 0, {"-", "-", "5", "3", "5", "-", "-", "90"});
    add(7, "Basic Gothic", 1, 1, {"-", "1", "1", "5", "2", "-", "-", "90"});
    add(8, "Modern Gothic", 1, 2, {"-", "-", "2", "5", "2", "-", "-", "90"});
    add(9, "Rotunda Gothic", 1, 3, {"-", "1", "1", "3", "1", "-", "-", "90"});
    add(10, "Formal Italic", 1, 4, {"-", "1", "2", "5", "3", "-", "-", "85"});
    add(11, "Legende", 2, 0, {"-", "1", "5", "2", "5", "-", "-", "90"});
    // The one hand that shows the first and sixth box. The seventh is hidden for all twelve.
    add(12, "Copper Plate", 2, 1, {"7", "3", "4", "7", "7", "7", "-", "55"});
}

void CatalogTest::handPresets()
{
    QFETCH(int, option);
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QStringList, boxes);

    QCOMPARE(handNames().size(), kHandCount);
    // Options count from 1 and the name list from 0, hence the minus one.
    QCOMPARE(handNames().at(option - 1), name);
    QCOMPARE(handPlace(option).column, column);
    QCOMPARE(handPlace(option).row, row);
    for (const QString &locale : kLocales) {
        LocaleScope scope(locale);
        // Picked again in each locale, because the preset texts carry its separator: 1.5 has to
        // read 1,5 under de_DE.
        const HandPick pick = handPick(option);
        QCOMPARE(pick.name, name);
        for (HandField field : allFields<HandField>()) {
            // The field's value is used as the index, so HandField has to keep the order Text1 to
            // Text8, starting at 0.
            const QString &preset = boxes.at(qsizetype(field));
            const bool hidden = preset == "-";
            QVERIFY2(pick.boxes[field].visible == !hidden, qPrintable(QString("box %1").arg(int(field) + 1)));
            // A hidden box holds 0 and not an empty text. Whoever reads the boxes must go by
            // visible, since a shown box can hold 0 as well.
            QCOMPARE(pick.boxes[field].text, hidden ? QString("0") : inLocale(preset));
        }
    }
}

// Valid options are 1 to 12. The values just outside and a negative one give an empty name and an
// empty slope text, which differs from the 0 of a hidden box.
void CatalogTest::handOptionsOutsideTheScreen()
{
    for (int option : {0, 13, -1}) {
        const HandPick pick = handPick(option);
        QVERIFY(pick.name.isEmpty());
        QVERIFY(pick.boxes[HandField::SlopeAngle].text.isEmpty());
    }
    // Seventeen blanks, not an empty text. Captions show this name until a hand is picked, so its
    // length is part of the expected wordings.
    QCOMPARE(noHandName(), QString(17, ' '));
}

void CatalogTest::handPickCount()
{
    QCOMPARE(countHandPick(0), qint16(1));
    QCOMPARE(countHandPick(1), qint16(2));
    // The last real step: 32767 is the largest qint16, and counting on would overflow.
    QCOMPARE(countHandPick(32766), qint16(32767));
    // Past the largest count it must never come back to zero (no hand picked).
    QCOMPARE(countHandPick(32767), qint16(32767));
}

// Each row gives the writes in the order they must be made, and lists are compared in order. The
// number of ascenders comes first, then their boxes from the outermost inwards, the x-height, the
// number of descenders, their boxes again from outside in, and the slope last.
void CatalogTest::handLoad_data()
{
    QTest::addColumn<qint16>("handPickCount");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("editedBox"); // 0 for none, else Form3.TextN
    QTest::addColumn<QString>("editedText");
    QTest::addColumn<QList<Form1Write>>("writes");

    using F = LineSetField;
    // Short names for the static functions that make the writes, to keep the lists below readable.
    const auto box = Form1Write::box;
    const auto ascenders = Form1Write::ascenders;
    const auto descenders = Form1Write::descenders;
    // The counts come from the boxes shown. Here the second and third hold ascenders, giving 2,
    // and the fifth is the one descender; the hidden first, sixth and seventh give no write at
    // all, not even a 0.
    QTest::newRow("Foundational") << qint16(1) << 1 << 0 << ""
                                  << QList<Form1Write>{ascenders(2),
                                                       box(F::SecondAscender, "1"),
                                                       box(F::FirstAscender, "1.5"),
                                                       box(F::XHeight, "4.5"),
                                                       descenders(1),
                                                       box(F::FirstDescender, "2.5"),
                                                       box(F::SlopeAngle, "90")};
    // Three ascender boxes and two descender boxes are shown. The sixth box, the second descender,
    // is written before the fifth, the first descender.
    QTest::newRow("Copper Plate") << qint16(1) << 12 << 0 << ""
                                  << QList<Form1Write>{ascenders(3),
                                                       box(F::ThirdAscender, "7"),
                                                       box(F::SecondAscender, "3"),
                                                       box(F::FirstAscender, "4"),
                                                       box(F::XHeight, "7"),
                                                       descenders(2),
                                                       box(F::SecondDescender, "7"),
                                                       box(F::FirstDescender, "7"),
                                                       box(F::SlopeAngle, "55")};
    // The edited text 80 replaces the preset 85 while the rest stays. Any count above zero will
    // do: three picks give the same writes as one.
    QTest::newRow("Formal Italic with its slope changed")
        << qint16(3) << 10 << 8 << "80"
        << QList<Form1Write>{
               ascenders(2),  box(F::SecondAscender, "1"), box(F::FirstAscender, "2"), box(F::XHeight, "5"),
               descenders(1), box(F::FirstDescender, "3"), box(F::SlopeAngle, "80")};
    // The fourth box is the x-height. It is shown, so its 0 is written, whereas the 0 in a hidden
    // box is skipped: visibility decides, not the text.
    QTest::newRow("box refused by the check reads 0")
        << qint16(1) << 6 << 4 << "0"
        << QList<Form1Write>{ascenders(1),  box(F::FirstAscender, "5"),  box(F::XHeight, "0"),
                             descenders(1), box(F::FirstDescender, "5"), box(F::SlopeAngle, "90")};
    // The boxes are filled as for option 1, so it is the pick count of zero alone that holds back
    // the writes.
    QTest::newRow("without a pick nothing is written") << qint16(0) << 1 << 0 << "" << QList<Form1Write>();
}

void CatalogTest::handLoad()
{
    QFETCH(qint16, handPickCount);
    QFETCH(int, option);
    QFETCH(int, editedBox);
    QFETCH(QString, editedText);
    QFETCH(QList<Form1Write>, writes);

    // A copy of the preset, which the test can edit as the user would without touching what
    // handPick returns next time.
    HandBoxes boxes = handPick(option).boxes;
    // Box numbers in the table start at 1 and HandField at 0, so 8 becomes 7, the slope. Zero
    // means no edit and must not reach the cast, where it would give -1.
    if (editedBox > 0)
        boxes[HandField(editedBox - 1)].text = editedText;
    QCOMPARE(handLoadWrites(handPickCount, boxes), writes);
}

// Starts a QCoreApplication without a GUI, so nothing tested here may need a window or a font. The
// moc file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(CatalogTest)
#include "test_catalog.moc"
