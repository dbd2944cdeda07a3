// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designdocument.h"

#include "catalog/caption.h"
#include "catalog/hands.h"
#include "catalog/nibcatalogue.h"
#include "layout/paperselection.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "model/numberchecks.h"
#include "storage/preferences.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace nibruler {

namespace {

// The heights of the count question's frame after "No" and after "Yes".
constexpr double kQuestionHeightNo = 2535;
constexpr double kQuestionHeightYes = 3135;
// ... and as the line-set screen's preparation sets it, until the first "Yes" or "No".
constexpr double kQuestionHeightLineSetStart = 2775;
// In inches, the unit the layout starts in.
constexpr float kDefaultDeadSpace = 0.25f;

// The dead spaces in the order the layout takes them from the preferences.
constexpr std::array kDeadSpaces{LayoutField::TopDeadSpacePortrait, LayoutField::LeftDeadSpacePortrait,
                                 LayoutField::LeftDeadSpaceLandscape, LayoutField::TopDeadSpaceLandscape};

Qt::CheckState checkState(int value)
{
    // A value other than 0 and 1 counts as partially checked, so a stored 7 becomes the third
    // state and is saved again as 2.
    return value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

int checkValue(Qt::CheckState state)
{
    return state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2;
}

// The line set as it starts: two ascenders, three descenders.
LineSetTexts startLineSetTexts()
{
    using F = LineSetField;
    LineSetTexts texts;
    // Fractions go through singleText so that they are written in the user's number format; whole
    // numbers have no separator and can stand as literals.
    texts[F::SecondAscender] = singleText(1.5f);
    texts[F::FirstAscender] = QStringLiteral("3");
    texts[F::XHeight] = singleText(6.5f);
    texts[F::FirstDescender] = QStringLiteral("1");
    texts[F::SecondDescender] = singleText(2.5f);
    texts[F::ThirdDescender] = QStringLiteral("1");
    texts[F::SlopeAngle] = QStringLiteral("85");
    texts[F::BaseLineWidth] = QStringLiteral("3");
    texts[F::ThirdAscender] = QStringLiteral("0");
    texts[F::Space] = QStringLiteral("3");
    texts[F::OtherLineWidth] = QStringLiteral("1");
    texts[F::InclinedLineWidth] = QStringLiteral("1");
    return texts;
}

// The lengths of the layout as it starts, in inches, each with the fallback its accepted value takes
// from it.
struct StartLength
{
    LayoutField field;
    QString text;
    // Taken as the accepted value when the text cannot be read back as a number, so the model has
    // a usable length in either case.
    float fallback;
};

std::array<StartLength, 7> startLengths()
{
    using F = LayoutField;
    return {{{F::SlopeLineSpacing, singleText(0.5f), 0.5f},
             {F::PageHeight, QStringLiteral("11"), 11},
             {F::PageWidth, singleText(8.5f), 8.5f},
             {F::NibWidth, singleText(0.1f), 0.1f},
             {F::TopMargin, singleText(0.5f), 0.5f},
             {F::LeftMargin, singleText(0.5f), 0.5f},
             {F::LineLength, singleText(7.5f), 7.5f}}};
}

} // namespace

// The options are not stored. They are worked out from the zone counts, so two options of one
// group can't be chosen at once.
bool Design::isChosen(LineSetOption option) const
{
    using O = LineSetOption;
    switch (option) {
    case O::ThreeAscenders:
        return zones.ascenders == 3;
    case O::TwoAscenders:
        return zones.ascenders == 2;
    case O::OneAscender:
        return zones.ascenders == 1;
    case O::OneDescender:
        return zones.descenders == 1;
    case O::TwoDescenders:
        return zones.descenders == 2;
    case O::ThreeDescenders:
        return zones.descenders == 3;
    case O::Count:
        break;
    }
    return false;
}

QString Design::text(LineStyleField field) const
{
    // What the user has typed is shown until commit takes it out; after that the box shows the
    // stored number.
    if (const std::optional<QString> &typed = lineStyleTyped[field])
        return *typed;
    return doubleText(field == LineStyleField::PenAngle ? lineStyles.penAngleDegrees
                                                        : lineStyles.penAngleSpacingNibs);
}

bool Design::isChosen(LayoutOption option) const
{
    using O = LayoutOption;
    switch (option) {
    case O::Inch:
        return unit == Unit::Inch;
    case O::Millimetre:
        return unit == Unit::Millimetre;
    case O::Portrait:
        return orientation == Orientation::Portrait;
    case O::Landscape:
        return orientation == Orientation::Landscape;
    case O::AllThatFit:
        return !fewerLineSets;
    case O::FewerLineSets:
        return fewerLineSets;
    case O::Count:
        break;
    }
    return false;
}

// A box counts as written while it still holds exactly the text the program last put there. This
// lets a rounded text stand for its full value: with 0.3333 accepted and "0.33" written, the flag
// says that 0.3333 is meant. Typing a different text, or a call of edited, turns the flag off.
LayoutFlags Design::writtenBoxes() const
{
    LayoutFlags flags;
    for (LayoutField field : allFields<LayoutField>())
        flags[field] = written[field].has_value() && *written[field] == layout[field];
    return flags;
}

Design snapshotOf(const Design &design)
{
    // Works on a copy, so reading the boxes and clearing the unused zones leave the caller's
    // design as it was. The zones are cleared after the reading, which would otherwise fill them
    // again from the boxes.
    Design sheet = design;
    ReadSettings(sheet.model, sheet.lineSet, sheet.layout, sheet.writtenBoxes());
    zeroUnusedZones(sheet.model, sheet.zones);
    return sheet;
}

// Collects what a saved file holds. Most lengths come from the model's accepted values at full
// precision, while the line-set boxes, the copies and the wanted count go in as the texts shown.
// The design itself is not changed: a margin adjusted for the dead spaces is adjusted in the
// returned data only.
DesignFileData designFileData(const Design &design)
{
    const SettingsModel &model = design.model;
    DesignFileData data;
    data.lineSetTexts = design.lineSet;
    for (LineSetOption option : allFields<LineSetOption>())
        data.lineSetOptions[option] = design.isChosen(option);
    data.backgroundColour = design.screenColours.background;
    data.textColour = design.screenColours.text;
    data.copies = design.layout[LayoutField::Copies];
    data.slopeLineSpacing = model.PrevSlopeLineSpacing;
    data.pageHeight = model.PrevPageHeight;
    data.pageWidth = model.PrevPageWidth;
    data.nibWidth = model.PrevNibWidth;
    data.topMargin = model.PrevTopMargin;
    data.leftMargin = model.PrevLeftMargin;
    data.lineSetsWanted = design.layout[LayoutField::LineSetsWanted];
    data.lineLength = model.PrevLineLength;
    data.topDeadSpacePortrait = model.PrevTopDeadSpacePortrait;
    data.leftDeadSpacePortrait = model.PrevLeftDeadSpacePortrait;
    for (LayoutOption option : allFields<LayoutOption>())
        data.layoutOptions[option] = design.isChosen(option);
    for (PrintCheck check : allFields<PrintCheck>())
        data.checks[check] = checkValue(design.checks[check]);
    data.lineColour = design.lineColour;
    data.caption = design.layout[LayoutField::Caption];
    data.brand = design.nibBrand;
    data.size = design.nibSize;
    data.lineStyles = design.lineStyles;
    // The file holds the landscape dead spaces as text: a box that shows its value rounded gives the value.
    const LayoutFlags written = design.writtenBoxes();
    for (auto [field, text] : {std::pair{LayoutField::LeftDeadSpaceLandscape, &data.leftDeadSpaceLandscape},
                               std::pair{LayoutField::TopDeadSpaceLandscape, &data.topDeadSpaceLandscape}}) {
        const QString &shown = design.layout[field];
        // The accepted value is used only when the program wrote the box and its text is a number.
        // A typed text, or one that is no number, is stored as shown.
        const bool number = toSingle(shown).has_value();
        *text = written[field] && number ? shortestText(lastAccepted(model, field)) : shown;
    }

    // Opening compares the margins with the dead spaces of the design's orientation, as their boxes will
    // show them: the portrait ones at full precision, the landscape ones as their texts.
    const bool portrait = design.orientation == Orientation::Portrait;
    data.topMargin =
        marginClearOfDeadSpace(data.topMargin, portrait ? shortestText(data.topDeadSpacePortrait)
                                                        : withUserSeparator(data.topDeadSpaceLandscape));
    data.leftMargin =
        marginClearOfDeadSpace(data.leftMargin, portrait ? shortestText(data.leftDeadSpacePortrait)
                                                         : withUserSeparator(data.leftDeadSpaceLandscape));
    return data;
}

// Builds a complete design from fixed values, without reading the preferences or sending a signal.
// start() must follow to bring in the stored colours and dead spaces.
DesignDocument::DesignDocument(MessageSink &messages, PreferencesStore &preferences)
    : m_messages(messages), m_preferences(preferences)
{
    Design &d = m_design;
    SettingsModel &model = d.model;
    d.handName = noHandName();
    d.lineSet = startLineSetTexts();
    d.layout[LayoutField::Copies] = QStringLiteral("1");
    d.layout[LayoutField::LineSetsWanted] = QStringLiteral("5");
    d.layout[LayoutField::Caption] = QStringLiteral("Nibruler");
    for (const StartLength &length : startLengths()) {
        // Box text and accepted value are set as a pair. With only one of them set, the sheet and
        // the box could disagree about the length.
        writeLayout(length.field, length.text);
        lastAccepted(model, length.field) = toSingle(length.text).value_or(length.fallback);
    }
    for (LayoutField deadSpace : kDeadSpaces) {
        lastAccepted(model, deadSpace) = kDefaultDeadSpace;
        writeLayout(deadSpace, singleText(kDefaultDeadSpace));
    }
    keepAsItIs();
}

// The separator comes first because the number checks use it. The layout is prepared before the
// line set because startLineSet ends by drawing, which reads the layout boxes too. keepAsItIs
// comes last, when the starting state is complete. The line sets are not counted here; that waits
// for the first UpdateLayout.
void DesignDocument::start()
{
    takeDecimalSeparator();
    setScreenColours(storedScreenColours(m_preferences));
    prepareLayout();
    startLineSet();
    keepAsItIs();
}

void DesignDocument::takeDecimalSeparator()
{
    m_design.model.DecimalSeparator = detectDecimalSeparator(QStringLiteral("2.5"), QStringLiteral("2,5"));
}

void DesignDocument::prepareLayout()
{
    Design &d = m_design;
    SettingsModel &model = d.model;
    // The stored dead spaces are in inches, like the layout at start. A stored value that is no number or
    // out of range falls back to 0.25 for its own box only.
    for (LayoutField deadSpace : kDeadSpaces) {
        const float value = storedDeadSpace(m_preferences, deadSpace);
        // The accepted value keeps full precision while the box gets a text of two decimals. Both
        // are set together, and the box is marked as written by the program.
        lastAccepted(model, deadSpace) = value;
        writeLayout(deadSpace, displayText(value, 2));
    }
    // Stored dead spaces above the first margins: the sheet, the boxes and what Save writes agree from the
    // start.
    LayoutTexts texts = d.layout;
    // Works on a copy of the texts, which is then written back as a whole. The caption is composed
    // after that, since writing the copy back would replace it with the older one.
    startMarginsClearOfDeadSpaces(texts, model, d.orientation);
    writeLayoutTexts(texts);
    d.layout[LayoutField::Caption] = layoutPreparedCaption(d.unit, d.layout[LayoutField::NibWidth]);
    Q_EMIT changed();
}

ScreenColours storedScreenColours(const PreferencesStore &preferences)
{
    ScreenColours colours;
    // A colour that is not stored leaves the default of ScreenColours in place, each colour on its
    // own.
    if (const std::optional<qint32> colour = storedColour(preferences, preference::BackgroundColour))
        colours.background = *colour;
    if (const std::optional<qint32> colour = storedColour(preferences, preference::TextColour))
        colours.text = *colour;
    return colours;
}

// Resets texts and zone counts together, because each box of an unused zone must read "0". The
// counts are assigned directly instead of through chooseAscenders and chooseDescenders, so no
// layout update runs here.
void DesignDocument::startLineSet()
{
    Design &d = m_design;
    d.model.NibsFrameBaseHeight = 2050;
    d.model.NibsFrameTop = 2400;
    d.questionFrameHeight = kQuestionHeightLineSetStart;
    // At zero, the next preview that has to be reduced shows its message again.
    d.model.PreviewRescaleCount = 0;
    d.lineSet = startLineSetTexts();
    d.zones = ZoneCounts{};
    Q_EMIT changed();
    DrawLineSet();
}

// Typing.

void DesignDocument::type(LineSetField field, const QString &text)
{
    m_design.lineSet[field] = text;
}

void DesignDocument::type(LayoutField field, const QString &text)
{
    // An unchanged text ends here, with no signal. Of the changed ones only the caption is
    // announced at once, because commit does nothing for it; the other boxes are checked and
    // announced when they are committed.
    if (m_design.layout[field] == text)
        return;
    m_design.layout[field] = text;
    if (field == LayoutField::Caption)
        Q_EMIT changed();
}

// Needed beside type, which returns early when the text is the same. Retyping "0.33" over a
// written "0.33" would otherwise leave the mark on and keep a hidden 0.3333 in force.
void DesignDocument::edited(LayoutField field)
{
    // Typing the very text the program wrote is an edit too: the user means the number typed.
    m_design.written[field].reset();
    // Paper typed by the user replaces the paper of the printer dialog.
    if (field == LayoutField::PageHeight || field == LayoutField::PageWidth)
        m_design.printerDialogPaper.reset();
}

void DesignDocument::write(LayoutField field, const QString &text)
{
    writeLayout(field, text);
    Q_EMIT changed();
}

// Only stores the text. The size list, size and caption change when a brand is picked
// (pickNibBrand), not while it is being typed.
void DesignDocument::typeNibBrand(const QString &text)
{
    m_design.nibBrand = text;
}

void DesignDocument::typeNibSize(const QString &text)
{
    m_design.nibSize = text;
}

// The line set.

void DesignDocument::commit(LineSetField field)
{
    // A reference into the design, so each assignment below puts the checked text straight back
    // into the box. The slope and the line widths pass the texts they start with as replacements;
    // the other boxes pass "0".
    QString &text = m_design.lineSet[field];
    const QString &separator = m_design.model.DecimalSeparator;
    using F = LineSetField;
    switch (field) {
    case F::SlopeAngle:
        text = CheckNumber(m_messages, text, QStringLiteral("85"), separator);
        DrawLineSet();
        return;
    case F::BaseLineWidth:
        text = CheckWholeNumber(m_messages, text, QStringLiteral("3"));
        DrawLineSet();
        return;
    case F::OtherLineWidth:
    case F::InclinedLineWidth:
        text = CheckWholeNumber(m_messages, text, QStringLiteral("1"));
        DrawLineSet();
        return;
    // The zone and space boxes change the height of a line set, and so how many fit on the page.
    // That is why they alone also run UpdateLayout.
    default:
        text = CheckNumber(m_messages, text, QStringLiteral("0"), separator);
        DrawLineSet();
        UpdateLayout();
        return;
    }
}

void DesignDocument::choose(LineSetOption option)
{
    using O = LineSetOption;
    switch (option) {
    case O::ThreeAscenders:
        chooseAscenders(3);
        break;
    case O::TwoAscenders:
        chooseAscenders(2);
        break;
    case O::OneAscender:
        chooseAscenders(1);
        break;
    case O::OneDescender:
        chooseDescenders(1);
        break;
    case O::TwoDescenders:
        chooseDescenders(2);
        break;
    case O::ThreeDescenders:
        chooseDescenders(3);
        break;
    case O::Count:
        break;
    }
}

void DesignDocument::chooseAscenders(int count)
{
    // A count outside 1 to 3 is ignored, and choosing the present count does nothing, so texts are
    // not reset and nothing is redrawn. The new count is stored before ascendersChosen runs,
    // because drawing clears boxes according to it.
    if (count < 1 || count > 3 || m_design.zones.ascenders == count)
        return;
    m_design.zones.ascenders = count;
    ascendersChosen(count);
}

void DesignDocument::chooseDescenders(int count)
{
    if (count < 1 || count > 3 || m_design.zones.descenders == count)
        return;
    m_design.zones.descenders = count;
    descendersChosen(count);
}

// Only clears, never restores. Going from three zones to one sets both outer boxes to "0", and
// going back to three leaves them at "0" until new heights are written.
void DesignDocument::showZones(LineSetField second, LineSetField third, int count)
{
    // A zone out of use reads "0".
    if (count < 2)
        m_design.lineSet[second] = QStringLiteral("0");
    if (count < 3)
        m_design.lineSet[third] = QStringLiteral("0");
}

// The boxes are cleared before the drawing and the count read them. While m_deferred is set, both
// of those return at once and only the clearing and the signal remain.
void DesignDocument::ascendersChosen(int count)
{
    showZones(LineSetField::SecondAscender, LineSetField::ThirdAscender, count);
    Q_EMIT changed();
    DrawLineSet();
    UpdateLayout();
}

void DesignDocument::descendersChosen(int count)
{
    showZones(LineSetField::SecondDescender, LineSetField::ThirdDescender, count);
    Q_EMIT changed();
    DrawLineSet();
    UpdateLayout();
}

void DesignDocument::ReadSettings()
{
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    nibruler::ReadSettings(m_design.model, m_design.lineSet, m_design.layout, m_design.writtenBoxes());
    Q_EMIT changed();
}

void DesignDocument::DrawLineSet()
{
    // While a file is being opened the boxes are half old and half new, so drawing waits until
    // open runs it once at the end.
    if (m_deferred)
        return;
    ReadSettings();
    // Has to follow the reading, which takes the numbers from the boxes. The box texts are cleared
    // below as well, for cases that bypass showZones: opening a file whose zone count is already
    // chosen returns early from choose, yet its texts were just written.
    zeroUnusedZones(m_design.model, m_design.zones);
    const QString zero = QStringLiteral("0");
    const ZoneCounts counts = m_design.zones;
    using F = LineSetField;
    if (!ascender2InUse(counts))
        m_design.lineSet[F::SecondAscender] = zero;
    if (!ascender3InUse(counts))
        m_design.lineSet[F::ThirdAscender] = zero;
    if (!descender2InUse(counts))
        m_design.lineSet[F::SecondDescender] = zero;
    if (!descender3InUse(counts))
        m_design.lineSet[F::ThirdDescender] = zero;
    Q_EMIT lineSetDrawn();
}

// The layout.

void DesignDocument::writeLayout(LayoutField field, const QString &text)
{
    // Text and mark are set together, which is what makes writtenBoxes report the box as the
    // program's own. Code that assigns layout directly leaves the mark as it was.
    m_design.layout[field] = text;
    m_design.written[field] = text;
}

void DesignDocument::writeLayoutTexts(const LayoutTexts &texts)
{
    // Marks each box as written by the program, not just those whose text changed. Callers must
    // therefore take the marks they need, through layoutContext, before this runs.
    for (LayoutField field : allFields<LayoutField>())
        writeLayout(field, texts[field]);
}

// Made anew for each call, since unit, orientation and written marks change between calls.
LayoutContext DesignDocument::layoutContext()
{
    return LayoutContext{m_design.model, m_messages, m_design.orientation, m_design.unit,
                         m_design.writtenBoxes()};
}

// The caption has no number to check. The nib width goes its own way because leaving that box also
// rewrites the caption.
void DesignDocument::commit(LayoutField field)
{
    if (field == LayoutField::Caption)
        return;
    if (field == LayoutField::NibWidth)
        commitNibWidth();
    else
        commitLayout(field);
}

void DesignDocument::commitLayout(LayoutField field)
{
    // The check works on a copy and reports what else is to be done. The texts go back before
    // UpdateLayout, which reads them from the boxes. A dead space reaches the preferences only
    // when the check names one.
    LayoutTexts texts = m_design.layout;
    const CommitResult result = commitLayoutBox(field, texts, layoutContext());
    writeLayoutTexts(texts);
    if (result.deadSpace)
        storeDeadSpace(m_preferences, *result.deadSpace, result.preferenceValue);
    if (result.updateLayout)
        UpdateLayout();
    Q_EMIT changed();
}

void DesignDocument::commitNibWidth()
{
    LayoutTexts texts = m_design.layout;
    commitLayoutBox(LayoutField::NibWidth, texts, layoutContext());
    writeLayoutTexts(texts);
    Design &d = m_design;
    // Follows the write-back for two reasons: it quotes the width as the check left it, and the
    // copied texts still hold the old caption, which would overwrite this one. UpdateLayout then
    // runs whatever the check returned, and sends the signal.
    d.layout[LayoutField::Caption] =
        widthTypedCaption(d.unit, d.handName, d.nibBrand, d.nibSize, d.layout[LayoutField::NibWidth]);
    UpdateLayout();
}

void DesignDocument::choose(LayoutOption option)
{
    // A click on the option already in force ends here, so lengths are not converted twice and the
    // margins are not checked again.
    if (m_design.isChosen(option))
        return;
    using O = LayoutOption;
    switch (option) {
    case O::Inch:
    case O::Millimetre:
        // The design's unit is set before the conversion. The lengths and the caption are then
        // brought into line, and a single signal announces all of it.
        m_design.unit = option == O::Inch ? Unit::Inch : Unit::Millimetre;
        switchUnit(m_design.unit);
        Q_EMIT changed();
        break;
    case O::Portrait:
    case O::Landscape:
        m_design.orientation = option == O::Portrait ? Orientation::Portrait : Orientation::Landscape;
        orientationChanged();
        break;
    case O::AllThatFit:
    case O::FewerLineSets:
        m_design.fewerLineSets = option == O::FewerLineSets;
        questionChanged();
        break;
    case O::Count:
        break;
    }
}

void DesignDocument::switchUnit(Unit to)
{
    Design &d = m_design;
    // Without a result the boxes keep their texts and only the caption changes. With one, just the
    // lengths are taken over, so copies, wanted count and caption are not overwritten.
    if (const auto texts = nibruler::switchUnit(d.model, to)) {
        for (LayoutField field : allFields<LayoutField>()) {
            if (isLength(field))
                writeLayout(field, (*texts)[field]);
        }
    }
    const QString &width = d.layout[LayoutField::NibWidth];
    d.layout[LayoutField::Caption] = to == Unit::Inch
                                         ? inchPickedCaption(d.handName, d.nibBrand, d.nibSize, width)
                                         : millimetrePickedCaption(d.handName, d.nibBrand, d.nibSize, width);
}

void DesignDocument::orientationChanged()
{
    Q_EMIT changed();
    // The margins come before the count: the dead spaces differ between portrait and landscape,
    // and a margin changed here alters the room for line sets.
    checkMargins();
    UpdateLayout();
}

void DesignDocument::checkMargins()
{
    LayoutTexts texts = m_design.layout;
    changeOrientation(texts, layoutContext());
    writeLayoutTexts(texts);
    Q_EMIT changed();
}

void DesignDocument::questionChanged()
{
    Design &d = m_design;
    d.questionFrameHeight = d.fewerLineSets ? kQuestionHeightYes : kQuestionHeightNo;
    Q_EMIT changed();
    // "Yes" starts the box with the number the last UpdateLayout settled on and counts nothing
    // again: after a result of 7 the box reads 7. "No" needs a new count, since the number wanted
    // no longer limits it.
    if (d.fewerLineSets)
        d.layout[LayoutField::LineSetsWanted] = wholeText(d.model.LineSetsToPrint);
    else
        UpdateLayout();
    Q_EMIT changed();
}

void DesignDocument::setQuestionFrameHeight(double twips)
{
    m_design.questionFrameHeight = twips;
    Q_EMIT changed();
}

void DesignDocument::setCheckState(PrintCheck check, Qt::CheckState state)
{
    if (m_design.checks[check] == state)
        return;
    m_design.checks[check] = state;
    Q_EMIT changed();
}

void DesignDocument::setLineColour(qint32 colour)
{
    if (m_design.lineColour == colour)
        return;
    m_design.lineColour = colour;
    Q_EMIT changed();
}

void DesignDocument::setScreenColours(const ScreenColours &colours)
{
    m_design.screenColours = colours;
    Q_EMIT changed();
}

void DesignDocument::setLineStyles(const LineStyles &styles)
{
    // Values set as a whole replace what their boxes held typed.
    if (styles.penAngleDegrees != m_design.lineStyles.penAngleDegrees)
        m_design.lineStyleTyped[LineStyleField::PenAngle].reset();
    if (styles.penAngleSpacingNibs != m_design.lineStyles.penAngleSpacingNibs)
        m_design.lineStyleTyped[LineStyleField::PenAngleSpacing].reset();
    if (m_design.lineStyles == styles)
        return;
    // Compared before the assignment, while the old value is still there. Of the styles only the
    // scale bar takes room on the page, so only a change to it calls for a new count.
    const bool barChanged = m_design.lineStyles.scaleBar != styles.scaleBar;
    m_design.lineStyles = styles;
    if (barChanged && !m_deferred)
        UpdateLayout();
    Q_EMIT changed();
}

void DesignDocument::type(LineStyleField field, const QString &text)
{
    m_design.lineStyleTyped[field] = text;
}

void DesignDocument::commit(LineStyleField field)
{
    // Takes the typed text and empties its place in one step, so from here on text() shows the
    // stored number whatever happens below. With nothing typed there is nothing to do.
    std::optional<QString> typed = std::exchange(m_design.lineStyleTyped[field], std::nullopt);
    if (!typed)
        return;
    const bool angle = field == LineStyleField::PenAngle;
    std::optional<Message> failure =
        numberCheckFailure(NumberKind::NonZeroNumber, *typed, m_design.model.DecimalSeparator);
    const std::optional<double> value = toDouble(*typed);
    // The range is tested only for a text that passed the first check, so at most one message is
    // shown. The angle has a lower and an upper limit, the spacing only a lower one.
    if (!failure && value)
        failure = angle ? numberRangeFailure(*value, kLeastPenAngle, kMostPenAngle)
                        : numberRangeFailure(*value, kLeastPenAngleSpacing);
    if (failure || !value) {
        if (failure)
            m_messages.show(*failure);
        // The box shows the value last accepted again.
        Q_EMIT changed();
        return;
    }
    LineStyles styles = m_design.lineStyles;
    (angle ? styles.penAngleDegrees : styles.penAngleSpacingNibs) = *value;
    // setLineStyles returns without a signal when nothing differs. Typing "45.0" over a stored 45
    // changes no value, yet the box must still be redrawn from the number.
    if (styles == m_design.lineStyles)
        Q_EMIT changed(); // the box is written afresh from its value
    else
        setLineStyles(styles);
}

void DesignDocument::pickLineColour(qint32 colour)
{
    // This signals only for a new colour, but the layout update below runs even when the same
    // colour is picked again.
    setLineColour(colour);
    UpdateLayout();
}

// Reads the design as it stands, so the picking methods store the new brand or size first and call
// this afterwards.
NibClickState DesignDocument::nibClickState() const
{
    const Design &d = m_design;
    return NibClickState{
        d.unit, d.nibBrand, d.nibSize, d.layout[LayoutField::NibWidth], d.model.PrevNibWidth, d.handName};
}

void DesignDocument::pickNibBrand(const QString &brand)
{
    m_design.nibBrand = brand;
    applyNibClick(brandClick(nibClickState()));
}

void DesignDocument::pickNibSize(const QString &size)
{
    m_design.nibSize = size;
    applyNibClick(sizeClick(nibClickState()));
}

void DesignDocument::setSizeList(const QStringList &sizes)
{
    // A list filled anew has no size picked until the user picks one.
    m_design.sizeList = sizes;
    m_design.nibSize.clear();
}

void DesignDocument::applyNibClick(const NibClickOutcome &outcome)
{
    // The list comes before the text because setSizeList clears the size; in the other order a
    // size text in the outcome would be lost. The accepted width and its box follow, and
    // UpdateLayout runs last because it reads them. Members that are not set leave their part of
    // the design alone.
    if (outcome.sizeList)
        setSizeList(*outcome.sizeList);
    if (outcome.sizeText)
        m_design.nibSize = *outcome.sizeText;
    if (outcome.PrevNibWidth)
        m_design.model.PrevNibWidth = *outcome.PrevNibWidth;
    if (outcome.nibWidthText)
        writeLayout(LayoutField::NibWidth, *outcome.nibWidthText);
    if (outcome.caption)
        m_design.layout[LayoutField::Caption] = *outcome.caption;
    Q_EMIT changed();
    if (outcome.updateLayout)
        UpdateLayout();
}

void DesignDocument::pickHand(const QString &name)
{
    m_design.handName = name;
    // The count tells handLoadWrites that a hand has been picked. The line set itself stays
    // unchanged until loadHand.
    m_design.model.HandPickCount = countHandPick(m_design.model.HandPickCount);
    Q_EMIT changed();
}

void DesignDocument::loadHand(const QList<Form1Write> &writes)
{
    // The order of the list matters: choosing a count sets unused zones to "0", and the box writes
    // after it fill in the hand's heights. An empty list leaves the line set as it is, but the
    // caption is still rewritten and the line set drawn.
    for (const Form1Write &write : writes) {
        switch (write.kind) {
        case Form1Write::Kind::Ascenders:
            chooseAscenders(write.zones);
            break;
        case Form1Write::Kind::Descenders:
            chooseDescenders(write.zones);
            break;
        case Form1Write::Kind::Box:
            m_design.lineSet[write.field] = write.text;
            break;
        }
    }
    Design &d = m_design;
    d.layout[LayoutField::Caption] =
        handLoadedCaption(d.unit, d.handName, d.nibBrand, d.nibSize, d.layout[LayoutField::NibWidth]);
    Q_EMIT changed();
    DrawLineSet();
}

void DesignDocument::applyPaperChoice(const PaperChoice &choice)
{
    Design &d = m_design;
    // Keeps the copies within 0 to 32767: -3 becomes "0" and 40000 becomes "32767".
    d.layout[LayoutField::Copies] = QString::number(std::clamp(choice.copies, 0, 32767));
    const PaperFromPrinter paper =
        paperFromPrinter(choice.orientation, choice.widthTwips, choice.heightTwips, d.unit);
    // The other orientation runs its change before the paper boxes are written.
    choose(paper.portrait ? LayoutOption::Portrait : LayoutOption::Landscape);
    // The accepted sizes and the box texts are written as pairs, after the orientation change has
    // done its own margin check and update.
    d.model.PrevPageWidth = paper.PrevPageWidth;
    d.model.PrevPageHeight = paper.PrevPageHeight;
    writeLayout(LayoutField::PageWidth, paper.pageWidthText);
    writeLayout(LayoutField::PageHeight, paper.pageHeightText);
    d.paperBoxesEnabled = true;
    // The present name goes in as well, for a device name that yields none. The caption is then
    // taken from the result, so the two agree.
    d.model.PrinterName = printerNameFromDevice(choice.deviceName, d.model.PrinterName);
    d.printerCaption = d.model.PrinterName;
    // The boxes show the paper cut to a tenth or a whole millimetre; a PDF keeps the paper itself.
    d.printerDialogPaper = choice.portraitInches;
    Q_EMIT changed();
    UpdateLayout();
}

void DesignDocument::setPrinter(const QString &caption, const QString &printerName)
{
    m_design.printerCaption = caption;
    m_design.model.PrinterName = printerName;
    Q_EMIT changed();
}

// The central recalculation: reads the boxes, counts the line sets that fit, settles how many to
// print and works out the preview scale. Callers write their boxes first, because only what is in
// them by now is counted. It does nothing while m_deferred is set.
void DesignDocument::UpdateLayout()
{
    if (m_deferred)
        return;
    ReadSettings();
    Design &d = m_design;
    SettingsModel &model = d.model;
    // The scale bar, when printed, keeps the foot of the page clear of line sets, with "Yes" too.
    const LineSetCount count =
        countLineSets(model, d.orientation, pageKeptClear(d.lineStyles.scaleBar, d.unit));
    model.LineSetsFit = count.fit;
    QString &wanted = d.layout[LayoutField::LineSetsWanted];
    // The previous number to print goes in along with the new count and the wanted text, so it
    // must not be overwritten before this call.
    model.LineSetsToPrint =
        lineSetsToPrint(count, d.fewerLineSets, wanted, model.LineSetsToPrint, m_messages);
    d.countQuestion = lineSetQuestion(count);
    d.countShown = true;

    d.previewScale = previewScale(model.PageHeight, model.PageWidth, d.unit);
    if (d.previewScale.reduced) {
        // The message appears only for the first of several reduced previews in a row. Reduced,
        // reduced, full size, reduced shows it at the first and the fourth, because the full-size
        // one sets the count back to zero.
        if (model.PreviewRescaleCount == 0)
            ShowMessage(m_messages, 6);
        // Stops at the largest value; wrapping round could bring the count back to zero and show
        // the message again.
        if (model.PreviewRescaleCount < std::numeric_limits<qint16>::max())
            ++model.PreviewRescaleCount;
    } else {
        model.PreviewRescaleCount = 0;
    }
    Q_EMIT changed();
    Q_EMIT layoutUpdated();
}

// Opening and saving.

void DesignDocument::open(const DesignFileData &data)
{
    Design &d = m_design;
    SettingsModel &model = d.model;
    // The design's own paper, from now on.
    d.printerDialogPaper.reset();
    {
        // The options' own handling runs as each is chosen; the drawings follow once, at the end.
        const QScopedValueRollback<bool> defer(m_deferred, true);

        // Numbers that the file holds as text were written with its machine's separator.
        for (LineSetField field : allFields<LineSetField>())
            d.lineSet[field] = withUserSeparator(data.lineSetTexts[field]);
        for (LineSetOption option : allFields<LineSetOption>()) {
            // Only the options set in the file are chosen. The texts are already in place, so a
            // choice that changes the count sets the zones beyond it to "0".
            if (data.lineSetOptions[option])
                choose(option);
        }
        d.screenColours = {data.backgroundColour, data.textColour};

        using F = LayoutField;
        writeLayout(F::Copies, withUserSeparator(data.copies));
        // Each box shows its length as the file holds it, so that the sheet prints the file's lengths
        // rather than a rounding of them.
        for (auto [field, value] :
             {std::pair{F::SlopeLineSpacing, data.slopeLineSpacing},
              std::pair{F::PageHeight, data.pageHeight}, std::pair{F::PageWidth, data.pageWidth},
              std::pair{F::NibWidth, data.nibWidth}, std::pair{F::TopMargin, data.topMargin},
              std::pair{F::LeftMargin, data.leftMargin}, std::pair{F::LineLength, data.lineLength},
              std::pair{F::TopDeadSpacePortrait, data.topDeadSpacePortrait},
              std::pair{F::LeftDeadSpacePortrait, data.leftDeadSpacePortrait}}) {
            // Accepted value and text are set together and unrounded, so the written mark and the
            // number agree from the first reading on.
            lastAccepted(model, field) = value;
            writeLayout(field, shortestText(value));
        }

        // The lengths are in the file's unit already: choosing it converts nothing. The landscape dead
        // spaces come before the orientation, whose margin checks compare with them; a file without them
        // leaves them as they were, converted to the file's unit so that they keep their length on paper.
        const Unit fileUnit = data.layoutOptions[LayoutOption::Inch] ? Unit::Inch : Unit::Millimetre;
        if (data.version >= DesignFileVersion::V110) {
            for (auto [field, text] : {std::pair{F::LeftDeadSpaceLandscape, data.leftDeadSpaceLandscape},
                                       std::pair{F::TopDeadSpaceLandscape, data.topDeadSpaceLandscape}}) {
                writeLayout(field, withUserSeparator(text));
                // A text that is no number stays in the box, but the accepted value keeps what it
                // had.
                if (const std::optional<float> value = toSingle(d.layout[field]))
                    lastAccepted(model, field) = *value;
            }
        } else if (d.unit != fileUnit) {
            for (F field : {F::LeftDeadSpaceLandscape, F::TopDeadSpaceLandscape}) {
                float &value = lastAccepted(model, field);
                // d.unit is still the unit of the design being replaced, as the options are chosen
                // further down. Moving this after them would leave nothing to convert from.
                value = float(convertLength(value, d.unit, fileUnit));
                writeLayout(field, displayText(value, displayDecimals(field, fileUnit)));
            }
        }
        const Orientation before = d.orientation;
        for (LayoutOption option : allFields<LayoutOption>()) {
            const bool unitOption = option == LayoutOption::Inch || option == LayoutOption::Millimetre;
            // Set to 1 when choosing the option would switch the unit. With inch in force and a
            // millimetre file, both unit options give 1, so the switch changes the unit and the
            // caption but leaves the file's lengths alone.
            if (unitOption)
                model.SkipUnitConversion = d.isChosen(option) != data.layoutOptions[option] ? 1 : 0;
            if (data.layoutOptions[option])
                choose(option);
        }
        // The margins are checked against the dead spaces of the design's orientation, as a new
        // orientation checks them, whether or not the orientation changed: a margin refused there is
        // refused here too, so that the window, the sheet and what Save writes agree. The check shows
        // them rounded; a margin that passes it keeps the file's value.
        if (d.orientation == before)
            checkMargins();
        for (auto [margin, value] :
             {std::pair{F::TopMargin, data.topMargin}, std::pair{F::LeftMargin, data.leftMargin}}) {
            // Puts the unrounded margin back where the file's value clears the dead space beside
            // it. Otherwise the result of the margin check stays.
            const QString text = shortestText(value);
            if (clearsDeadSpace(text, d.layout[deadSpaceBeside(margin, d.orientation)])) {
                writeLayout(margin, text);
                lastAccepted(model, margin) = value;
            }
        }
        // After the options: choosing "Yes" fills the count box with the count of the moment.
        writeLayout(F::LineSetsWanted, withUserSeparator(data.lineSetsWanted));

        for (PrintCheck check : allFields<PrintCheck>())
            d.checks[check] = checkState(data.checks[check]);
        // The oldest version leaves the present colour and caption in place. The caption is
        // written after the options because a unit switch composes one of its own.
        if (data.version != DesignFileVersion::V100) {
            d.lineColour = data.lineColour;
            writeLayout(F::Caption, data.caption);
        }
        if (data.version >= DesignFileVersion::V110) {
            d.nibBrand = data.brand;
            // The size list goes with the brand, so that a size picked next is that brand's.
            if (isCatalogueBrand(data.brand))
                setSizeList(nibSizeList(data.brand));
            // Comes after the list, since setSizeList clears the size.
            d.nibSize = data.size;
        }
        // Older files hold no styles: their sheets print plain, as they always have.
        d.lineStyles = data.version == DesignFileVersion::V120 ? data.lineStyles : LineStyles{};
        // What was typed into the pen-angle boxes belongs to the design that is going.
        d.lineStyleTyped = {};
    }
    // The block has ended and m_deferred has its earlier value again, so the two calls below take
    // effect. They run once, on the complete design, instead of once per option.
    Q_EMIT changed();
    DrawLineSet();
    UpdateLayout();
}

// Encodes the design as it stands and changes nothing in it, so it can be called at any time.
QByteArray DesignDocument::savedBytes() const
{
    return encodeDesignFile(designFileData(m_design));
}

} // namespace nibruler
