// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layoutrules.h"

#include "model/linestyles.h"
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

// Whether a box's text stands for its last accepted value: the program wrote it for that value, the user
// has not touched it, and it passes the box's check. It shows the value rounded or cut, so that reading it
// back would put the rounding in the value's place: the box keeps both.
bool standsForAccepted(LayoutField field, NumberKind kind, const LayoutTexts &texts,
                       const LayoutContext &context)
{
    return context.asWritten[field] &&
           !numberCheckFailure(kind, texts[field], context.model.DecimalSeparator);
}

// The check of a length box; the text shows the accepted value rounded.
void commitLength(LayoutField field, NumberKind kind, LayoutTexts &texts, float &lastAccepted,
                  const LayoutContext &context)
{
    if (standsForAccepted(field, kind, texts, context))
        return;
    lastAccepted = checked(kind, texts[field], lastAccepted, context);
    texts[field] = rounded(lastAccepted);
}

// A dead space may not reach past the margin on its side of the page.
struct DeadSpaceRule
{
    LayoutField margin;
    int message;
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

CommitResult commitDeadSpace(LayoutField deadSpace, const DeadSpaceRule &rule, LayoutTexts &texts,
                             const LayoutContext &context)
{
    SettingsModel &model = context.model;
    QString &text = texts[deadSpace];
    float &accepted = lastAccepted(model, deadSpace);
    commitLength(deadSpace, NumberKind::Number, texts, accepted, context);
    if (greater(text, texts[rule.margin]))
        refuse(rule.message, text, rounded(lastAccepted(model, rule.margin)), accepted, context);
    return CommitResult{true, deadSpace, deadSpacePreference(accepted, context.unit)};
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
    // QString::number writes "." and 0 to 9 under every locale, so that a start under another locale
    // reads the store back alike: a single's seven digits, or a double's fifteen after the division.
    return unit == Unit::Inch ? QString::number(double(lastAccepted), 'g', 7)
                              : QString::number(inches(lastAccepted, unit), 'g', 15);
}

LayoutField deadSpaceBeside(LayoutField margin, Orientation orientation)
{
    using F = LayoutField;
    const bool portrait = orientation == Orientation::Portrait;
    if (margin == F::TopMargin)
        return portrait ? F::TopDeadSpacePortrait : F::TopDeadSpaceLandscape;
    return portrait ? F::LeftDeadSpacePortrait : F::LeftDeadSpaceLandscape;
}

bool clearsDeadSpace(const QString &margin, const QString &deadSpace)
{
    return !greater(deadSpace, margin);
}

void startMarginsClearOfDeadSpaces(LayoutTexts &texts, SettingsModel &model, Orientation orientation)
{
    for (LayoutField margin : {LayoutField::TopMargin, LayoutField::LeftMargin}) {
        const LayoutField deadSpace = deadSpaceBeside(margin, orientation);
        if (!clearsDeadSpace(texts[margin], texts[deadSpace])) {
            lastAccepted(model, margin) = lastAccepted(model, deadSpace);
            texts[margin] = texts[deadSpace];
        }
    }
}

float marginClearOfDeadSpace(float margin, const QString &deadSpace)
{
    if (clearsDeadSpace(shortestText(margin), deadSpace))
        return margin;
    float raised = toSingle(deadSpace).value_or(margin);
    while (std::isfinite(raised) && !clearsDeadSpace(shortestText(raised), deadSpace))
        raised = std::nextafter(raised, std::numeric_limits<float>::infinity());
    return std::isfinite(raised) ? raised : margin;
}

CommitResult commitLayoutBox(LayoutField field, LayoutTexts &texts, const LayoutContext &context)
{
    using F = LayoutField;
    SettingsModel &model = context.model;
    // The dead spaces on the top and the left of the page in this orientation.
    const F topDeadSpace = deadSpaceBeside(F::TopMargin, context.orientation);
    const F leftDeadSpace = deadSpaceBeside(F::LeftMargin, context.orientation);
    switch (field) {
    case F::Copies:
        texts[F::Copies] = CheckWholeNumber(context.messages, texts[F::Copies], QStringLiteral("1"));
        return {};
    case F::SlopeLineSpacing:
        commitLength(F::SlopeLineSpacing, NumberKind::NonZeroNumber, texts, model.PrevSlopeLineSpacing,
                     context);
        return {};
    case F::PageHeight:
        if (number(texts[F::PageHeight]) && greater(texts[F::TopMargin], texts[F::PageHeight])) {
            ShowMessage(context.messages, 9);
            texts[F::PageHeight] = rounded(model.PrevPageHeight);
        } else {
            commitLength(F::PageHeight, NumberKind::NonZeroNumber, texts, model.PrevPageHeight, context);
        }
        return relayout();
    case F::PageWidth:
        if (number(texts[F::PageWidth]) && greater(texts[F::LeftMargin], texts[F::PageWidth])) {
            ShowMessage(context.messages, 10);
            texts[F::PageWidth] = rounded(model.PrevPageWidth);
        } else {
            commitLength(F::PageWidth, NumberKind::NonZeroNumber, texts, model.PrevPageWidth, context);
        }
        return relayout();
    case F::TopMargin: {
        // The top margin alone is cut to two decimals rather than rounded.
        QString &margin = texts[F::TopMargin];
        if (!standsForAccepted(F::TopMargin, NumberKind::Number, texts, context)) {
            model.PrevTopMargin = checked(NumberKind::Number, margin, model.PrevTopMargin, context);
            margin = truncatedText(model.PrevTopMargin, kLayoutDecimals);
        }
        const QString &deadSpace = texts[topDeadSpace];
        if (greater(deadSpace, margin)) {
            QString shown = truncatedText(lastAccepted(model, topDeadSpace), kLayoutDecimals);
            // Where the dead-space box shows more than that cut (its value rounded up), the margin takes
            // the dead space as its box shows it, so that leaving the box again refuses nothing; but
            // only a text that the margin's own check would take.
            if (greater(deadSpace, shown) &&
                !numberCheckFailure(NumberKind::Number, deadSpace, model.DecimalSeparator))
                shown = deadSpace;
            refuse(11, margin, shown, model.PrevTopMargin, context);
        }
        return relayout();
    }
    case F::LeftMargin: {
        QString &margin = texts[F::LeftMargin];
        const float before = model.PrevLeftMargin;
        commitLength(F::LeftMargin, NumberKind::Number, texts, model.PrevLeftMargin, context);
        if (greater(texts[leftDeadSpace], margin)) {
            refuse(5, margin, rounded(lastAccepted(model, leftDeadSpace)), model.PrevLeftMargin, context);
        } else if (greater(margin, texts[F::PageWidth])) {
            ShowMessage(context.messages, 10);
            model.PrevLeftMargin = before;
            margin = rounded(before);
        }
        return relayout();
    }
    case F::NibWidth:
        // The nib width shows three decimals in either unit.
        if (!standsForAccepted(F::NibWidth, NumberKind::NonZeroNumber, texts, context)) {
            model.PrevNibWidth =
                checked(NumberKind::NonZeroNumber, texts[F::NibWidth], model.PrevNibWidth, context);
            texts[F::NibWidth] = displayText(model.PrevNibWidth, 3);
        }
        return relayout();
    case F::LineLength:
        commitLength(F::LineLength, NumberKind::Number, texts, model.PrevLineLength, context);
        return relayout();
    case F::TopDeadSpacePortrait:
    case F::TopDeadSpaceLandscape:
        return commitDeadSpace(field, {F::TopMargin, 11}, texts, context);
    case F::LeftDeadSpacePortrait:
    case F::LeftDeadSpaceLandscape:
        return commitDeadSpace(field, {F::LeftMargin, 5}, texts, context);
    case F::LineSetsWanted:
        texts[F::LineSetsWanted] =
            CheckNonZeroNumber(context.messages, texts[F::LineSetsWanted], wholeText(model.LineSetsToPrint),
                               model.DecimalSeparator);
        return relayout();
    case F::Caption:
    case F::Count:
        break;
    }
    return {};
}

void changeOrientation(LayoutTexts &texts, const LayoutContext &context)
{
    using F = LayoutField;
    SettingsModel &model = context.model;
    const F leftDeadSpace = deadSpaceBeside(F::LeftMargin, context.orientation);
    const F topDeadSpace = deadSpaceBeside(F::TopMargin, context.orientation);
    if (greater(texts[leftDeadSpace], texts[F::LeftMargin])) {
        refuse(5, texts[F::LeftMargin], rounded(lastAccepted(model, leftDeadSpace)), model.PrevLeftMargin,
               context);
    } else {
        commitLength(F::LeftMargin, NumberKind::Number, texts, model.PrevLeftMargin, context);
    }
    if (greater(texts[topDeadSpace], texts[F::TopMargin])) {
        refuse(11, texts[F::TopMargin], rounded(lastAccepted(model, topDeadSpace)), model.PrevTopMargin,
               context);
    } else {
        commitLength(F::TopMargin, NumberKind::Number, texts, model.PrevTopMargin, context);
    }
}

namespace {

// The whole line sets the page holds, unbounded; nothing for a line set of no height.
std::optional<double> lineSetQuotient(const SettingsModel &model, Orientation orientation, double keptClear)
{
    const double lineSetHeight = double(model.NibWidth) * double(model.LineSetNibs);
    const double spaceHeight = double(model.SpaceNibs) * double(model.NibWidth);
    const bool portrait = orientation == Orientation::Portrait;
    const double pageLength = (portrait ? model.PageHeight : model.PageWidth) - keptClear;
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

LineSetCount countLineSets(const SettingsModel &model, Orientation orientation, double keptClear)
{
    const std::optional<double> count = lineSetQuotient(model, orientation, keptClear);
    if (!count || std::isnan(*count))
        return {LineSetCount::Kind::NoHeight, 0};
    if (*count > std::numeric_limits<qint16>::max())
        return {LineSetCount::Kind::TooMany, 0};
    // However far below the page, none fits.
    return {LineSetCount::Kind::Counted,
            static_cast<qint16>(std::max<double>(*count, std::numeric_limits<qint16>::min()))};
}

double pageKeptClear(bool scaleBar, Unit unit)
{
    return scaleBar ? convertLength(kScaleBarClearanceMm, Unit::Millimetre, unit) : 0;
}

std::optional<EmptyLayout> emptyLayout(const SettingsModel &model, Orientation orientation, double keptClear)
{
    if (model.LineSetsToPrint > 0)
        return std::nullopt;
    const LineSetCount count = countLineSets(model, orientation, keptClear);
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

qint16 wantedLineSets(QString &wantedText, qint16 lineSetsFit, qint16 lineSetsToPrint, MessageSink &messages)
{
    std::optional<double> wanted = toDouble(wantedText);
    if (!wanted || *wanted <= 0 || std::floor(*wanted) != *wanted) {
        ShowMessage(messages, 3);
        // Back to the last count that was accepted, which is always a whole number above 0, so the
        // message is not repeated for it.
        const qint16 previous = lineSetsToPrint > 0 ? lineSetsToPrint : lineSetsFit > 0 ? lineSetsFit : 1;
        wantedText = wholeText(previous);
        wanted = previous;
    }
    if (*wanted > lineSetsFit) {
        ShowMessage(messages, 4);
        wantedText = wholeText(lineSetsFit);
        return lineSetsFit;
    }
    return static_cast<qint16>(*wanted);
}

qint16 lineSetsToPrint(const LineSetCount &count, bool fewerWanted, QString &wantedText, qint16 lastToPrint,
                       MessageSink &messages)
{
    if (count.kind == LineSetCount::Kind::TooMany)
        return 0; // no count to compare the wanted one with
    if (fewerWanted && count.fit > 0)
        return wantedLineSets(wantedText, count.fit, lastToPrint, messages);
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
