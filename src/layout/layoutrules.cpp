#include "layout/layoutrules.h"

#include "model/localenumbers.h"
#include "model/messages.h"
#include "model/numberchecks.h"

#include <cmath>
#include <limits>

namespace nibruler {

namespace {

constexpr int kLayoutDecimals = 2;

// The value a box's text stands for in a comparison; a text that is no number takes part in none.
std::optional<double> number(const QString &text)
{
    return toDouble(text);
}

bool greater(const QString &left, const QString &right)
{
    const std::optional<double> a = number(left);
    const std::optional<double> b = number(right);
    return a && b && *a > *b;
}

QString rounded(float value)
{
    return displayText(value, kLayoutDecimals);
}

// The number check of a box: the accepted text's value, or the last accepted value after the check's
// message. The fallback is kept as the number it is, never passed through text.
float checked(NumberKind kind, const QString &text, float lastAccepted, const LayoutContext &context)
{
    if (const std::optional<Message> failure =
            numberCheckFailure(kind, text, context.model.DecimalSeparator)) {
        context.messages.show(*failure);
        return lastAccepted;
    }
    return toSingle(text).value_or(lastAccepted);
}

// The check of a length box; the text shows the accepted value rounded.
void commitLength(NumberKind kind, QString &text, float &lastAccepted, const LayoutContext &context)
{
    lastAccepted = checked(kind, text, lastAccepted, context);
    text = rounded(lastAccepted);
}

struct DeadSpaceRule
{
    float SettingsModel::*lastAccepted;
    QString LayoutTexts::*margin;
    float SettingsModel::*marginLastAccepted;
    int message;
    DeadSpace deadSpace;
};

// A box that a comparison has refused shows another value; that value is then the box's accepted one,
// so that a unit switch, a save or a stored preference never brings the refused value back.
void refuse(int message, QString &text, const QString &shown, float &lastAccepted,
            const LayoutContext &context)
{
    ShowMessage(context.messages, message);
    text = shown;
    lastAccepted = toSingle(shown).value_or(lastAccepted);
}

CommitResult commitDeadSpace(QString &text, const DeadSpaceRule &rule, LayoutTexts &texts,
                             const LayoutContext &context)
{
    SettingsModel &model = context.model;
    commitLength(NumberKind::Number, text, model.*rule.lastAccepted, context);
    if (greater(text, texts.*rule.margin))
        refuse(rule.message, text, rounded(model.*rule.marginLastAccepted), model.*rule.lastAccepted,
               context);
    return CommitResult{true, rule.deadSpace, deadSpacePreference(model.*rule.lastAccepted, context.unit)};
}

} // namespace

static CommitResult relayout()
{
    CommitResult result;
    result.updateLayout = true;
    return result;
}

QString deadSpacePreference(float lastAccepted, Unit unit)
{
    return unit == Unit::Inch ? singleText(lastAccepted) : doubleText(inches(lastAccepted, unit));
}

CommitResult commitLayoutBox(LayoutBox box, LayoutTexts &texts, const LayoutContext &context)
{
    SettingsModel &model = context.model;
    const bool portrait = context.orientation == Orientation::Portrait;
    switch (box) {
    case LayoutBox::Text1:
        texts.Text1 = CheckWholeNumber(context.messages, texts.Text1, QStringLiteral("1"));
        return {};
    case LayoutBox::Text2:
        commitLength(NumberKind::NonZeroNumber, texts.Text2, model.PrevSlopeLineSpacing, context);
        return {};
    case LayoutBox::Text3:
        if (number(texts.Text3) && greater(texts.Text12, texts.Text3)) {
            ShowMessage(context.messages, 9);
            texts.Text3 = rounded(model.PrevPageHeight);
        } else {
            commitLength(NumberKind::NonZeroNumber, texts.Text3, model.PrevPageHeight, context);
        }
        return relayout();
    case LayoutBox::Text4:
        if (number(texts.Text4) && greater(texts.Text13, texts.Text4)) {
            ShowMessage(context.messages, 10);
            texts.Text4 = rounded(model.PrevPageWidth);
        } else {
            commitLength(NumberKind::NonZeroNumber, texts.Text4, model.PrevPageWidth, context);
        }
        return relayout();
    case LayoutBox::Text12: {
        // The top margin alone is cut to two decimals rather than rounded.
        model.PrevTopMargin = checked(NumberKind::Number, texts.Text12, model.PrevTopMargin, context);
        texts.Text12 = truncatedText(model.PrevTopMargin, kLayoutDecimals);
        const QString &deadSpace = portrait ? texts.Text21 : texts.Text8;
        if (greater(deadSpace, texts.Text12)) {
            QString shown = truncatedText(
                portrait ? model.PrevTopDeadSpacePortrait : model.PrevTopDeadSpaceLandscape, kLayoutDecimals);
            // Where the dead-space box shows more than that cut (its value rounded up), the margin takes
            // the dead space as its box shows it, so that leaving the box again refuses nothing; but
            // only a text that the margin's own check would take.
            if (greater(deadSpace, shown) &&
                !numberCheckFailure(NumberKind::Number, deadSpace, model.DecimalSeparator))
                shown = deadSpace;
            refuse(11, texts.Text12, shown, model.PrevTopMargin, context);
        }
        return relayout();
    }
    case LayoutBox::Text13: {
        const float before = model.PrevLeftMargin;
        commitLength(NumberKind::Number, texts.Text13, model.PrevLeftMargin, context);
        if (greater(portrait ? texts.Text22 : texts.Text6, texts.Text13)) {
            refuse(5, texts.Text13,
                   rounded(portrait ? model.PrevLeftDeadSpacePortrait : model.PrevLeftDeadSpaceLandscape),
                   model.PrevLeftMargin, context);
        } else if (greater(texts.Text13, texts.Text4)) {
            ShowMessage(context.messages, 10);
            model.PrevLeftMargin = before;
            texts.Text13 = rounded(before);
        }
        return relayout();
    }
    case LayoutBox::Text7:
        // The nib width shows three decimals in either unit.
        model.PrevNibWidth = checked(NumberKind::NonZeroNumber, texts.Text7, model.PrevNibWidth, context);
        texts.Text7 = displayText(model.PrevNibWidth, 3);
        return relayout();
    case LayoutBox::Text18:
        commitLength(NumberKind::Number, texts.Text18, model.PrevLineLength, context);
        return relayout();
    case LayoutBox::Text21:
        return commitDeadSpace(texts.Text21,
                               {&SettingsModel::PrevTopDeadSpacePortrait, &LayoutTexts::Text12,
                                &SettingsModel::PrevTopMargin, 11, DeadSpace::TopPortrait},
                               texts, context);
    case LayoutBox::Text22:
        return commitDeadSpace(texts.Text22,
                               {&SettingsModel::PrevLeftDeadSpacePortrait, &LayoutTexts::Text13,
                                &SettingsModel::PrevLeftMargin, 5, DeadSpace::LeftPortrait},
                               texts, context);
    case LayoutBox::Text6:
        return commitDeadSpace(texts.Text6,
                               {&SettingsModel::PrevLeftDeadSpaceLandscape, &LayoutTexts::Text13,
                                &SettingsModel::PrevLeftMargin, 5, DeadSpace::LeftLandscape},
                               texts, context);
    case LayoutBox::Text8:
        return commitDeadSpace(texts.Text8,
                               {&SettingsModel::PrevTopDeadSpaceLandscape, &LayoutTexts::Text12,
                                &SettingsModel::PrevTopMargin, 11, DeadSpace::TopLandscape},
                               texts, context);
    case LayoutBox::Text15:
        texts.Text15 = CheckNonZeroNumber(context.messages, texts.Text15, wholeText(model.LineSetsToPrint),
                                          model.DecimalSeparator);
        return relayout();
    }
    return {};
}

void changeOrientation(LayoutTexts &texts, const LayoutContext &context)
{
    SettingsModel &model = context.model;
    const bool portrait = context.orientation == Orientation::Portrait;
    if (greater(portrait ? texts.Text22 : texts.Text6, texts.Text13)) {
        refuse(5, texts.Text13,
               rounded(portrait ? model.PrevLeftDeadSpacePortrait : model.PrevLeftDeadSpaceLandscape),
               model.PrevLeftMargin, context);
    } else {
        commitLength(NumberKind::Number, texts.Text13, model.PrevLeftMargin, context);
    }
    if (greater(portrait ? texts.Text21 : texts.Text8, texts.Text12)) {
        refuse(11, texts.Text12,
               rounded(portrait ? model.PrevTopDeadSpacePortrait : model.PrevTopDeadSpaceLandscape),
               model.PrevTopMargin, context);
    } else {
        commitLength(NumberKind::Number, texts.Text12, model.PrevTopMargin, context);
    }
}

namespace {

// The whole line sets the page holds, unbounded; nothing for a line set of no height.
std::optional<double> lineSetQuotient(const SettingsModel &model, Orientation orientation)
{
    const double lineSetHeight = double(model.NibWidth) * double(model.LineSetNibs);
    const double spaceHeight = double(model.SpaceNibs) * double(model.NibWidth);
    const bool portrait = orientation == Orientation::Portrait;
    const double pageLength = portrait ? model.PageHeight : model.PageWidth;
    // In landscape the top edge is the strip along the long side.
    const double topDeadSpace = portrait ? model.TopDeadSpacePortrait : model.LeftDeadSpacePortrait;
    if (!(lineSetHeight > 0))
        return std::nullopt;
    const double quotient =
        (pageLength - double(model.FitAllowance) - double(model.TopMargin) - topDeadSpace + spaceHeight) /
        lineSetHeight;
    // A page that holds exactly n line sets holds n, whatever the last bits of the single-precision
    // inputs say.
    return std::floor(quotient + 1e-6 * std::max(1.0, std::fabs(quotient)));
}

} // namespace

LineSetCount countLineSets(const SettingsModel &model, Orientation orientation)
{
    const std::optional<double> count = lineSetQuotient(model, orientation);
    if (!count || std::isnan(*count))
        return {LineSetCount::Kind::NoHeight, 0};
    if (*count > std::numeric_limits<qint16>::max())
        return {LineSetCount::Kind::TooMany, 0};
    // However far below the page, none fits.
    return {LineSetCount::Kind::Counted,
            static_cast<qint16>(std::max<double>(*count, std::numeric_limits<qint16>::min()))};
}

std::optional<EmptyLayout> emptyLayout(const SettingsModel &model, Orientation orientation)
{
    if (model.LineSetsToPrint > 0)
        return std::nullopt;
    const LineSetCount count = countLineSets(model, orientation);
    if (count.kind == LineSetCount::Kind::TooMany)
        return EmptyLayout::TooManyFit;
    if (count.kind == LineSetCount::Kind::NoHeight || count.fit <= 0)
        return EmptyLayout::NoneFits;
    return EmptyLayout::CountRefused;
}

QString emptyLayoutWording(EmptyLayout why)
{
    switch (why) {
    case EmptyLayout::TooManyFit:
        return QStringLiteral("Using these settings more than 32767 line sets would fit on the page, so none "
                              "is laid out. Change the nib width, the line spacings or the paper.");
    case EmptyLayout::CountRefused:
        return QStringLiteral("Using these settings no line set is laid out: the number of line sets wanted "
                              "was refused.");
    case EmptyLayout::NoneFits:
        break;
    }
    return QStringLiteral("Using these settings no line set fits on the page. Change the nib width, the line "
                          "spacings or the paper.");
}

qint16 wantedLineSets(QString &text15, qint16 lineSetsFit, qint16 lineSetsToPrint, MessageSink &messages)
{
    std::optional<double> wanted = toDouble(text15);
    if (!wanted || *wanted <= 0 || std::floor(*wanted) != *wanted) {
        ShowMessage(messages, 3);
        // Back to the last count that was accepted, which is always a whole number above 0, so the
        // message is not repeated for it.
        const qint16 previous = lineSetsToPrint > 0 ? lineSetsToPrint : lineSetsFit > 0 ? lineSetsFit : 1;
        text15 = wholeText(previous);
        wanted = previous;
    }
    if (*wanted > lineSetsFit) {
        ShowMessage(messages, 4);
        text15 = wholeText(lineSetsFit);
        return lineSetsFit;
    }
    return static_cast<qint16>(*wanted);
}

qint16 lineSetsToPrint(const LineSetCount &count, bool fewerWanted, QString &text15, qint16 lastToPrint,
                       MessageSink &messages)
{
    if (count.kind == LineSetCount::Kind::TooMany)
        return 0; // no count to compare the wanted one with
    if (fewerWanted && count.fit > 0)
        return wantedLineSets(text15, count.fit, lastToPrint, messages);
    return count.fit;
}

QString lineSetQuestion(const LineSetCount &count)
{
    if (count.kind == LineSetCount::Kind::TooMany)
        return emptyLayoutWording(EmptyLayout::TooManyFit);
    if (count.kind == LineSetCount::Kind::NoHeight || count.fit <= 0)
        return emptyLayoutWording(EmptyLayout::NoneFits);
    return QStringLiteral("Using these settings there can be ") + QString::number(count.fit) +
           QStringLiteral(" line sets on the page. Do you want fewer ?");
}

} // namespace nibruler
