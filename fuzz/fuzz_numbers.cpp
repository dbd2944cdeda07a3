// SPDX-License-Identifier: GPL-3.0-or-later
// The number checks and the layout rules on any text, under en_US ("."), de_DE (",") and ar_EG (its own
// digits and separator). The first byte picks the locale, the second the box; the rest is UTF-8 text,
// one box's text a line.
#include "fuzzsupport.h"
#include "layout/layoutrules.h"
#include "model/localenumbers.h"
#include "model/numberchecks.h"
#include "model/settingsmodel.h"
#include "modelsupport.h"

#include <QLocale>
#include <QStringList>

using namespace nibruler;
using nibruler::fuzz::require;

namespace {

// Each input runs twice over. Its first line goes through the three number checks, and a text that
// one accepts must convert to a value within that check's limits. The whole input then fills the
// layout boxes of a fresh model, where a commit, an orientation change, ReadSettings and the
// line-set count follow in turn on the same model and texts. A property that fails aborts the
// process through require.
constexpr std::array<const char *, 3> kLocales{"en_US", "de_DE", "ar_EG"};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What an accepted text holds, and that the program can convert it to a value the checks allow.
void checkAccepted(NumberKind kind, const QString &text, const QString &separator)
{
    // Compared one character at a time, so an empty separator leaves digits 0 to 9 as the sole
    // characters allowed.
    for (QChar c : text)
        require(isDigit(c) || (!separator.isEmpty() && QString(c) == separator),
                "an accepted text holds only digits and the separator");
    if (kind == NumberKind::WholeNumber) {
        const std::optional<qint16> value = toShort(text);
        require(value && *value >= 1, "an accepted whole number converts to a positive 16-bit integer");
        return;
    }
    const std::optional<float> value = toSingle(text);
    // Ends the run when there is no value, so the dereference below is sound.
    require(bool(value), "an accepted number converts");
    require(!numberValueFailure(kind, *value), "an accepted number's value passes the same check");
}

// A layout box with the check its text must pass; counts such as Copies are here too, not lengths
// alone.
struct LengthRule
{
    LayoutField field;
    NumberKind kind;
};

// The order is part of the input format: the second byte modulo 13 picks an entry, and text line i
// + 1 fills entry i. Reordering gives saved inputs another meaning.
const std::array<LengthRule, 13> kRules{{
    {LayoutField::Copies, NumberKind::WholeNumber},
    {LayoutField::SlopeLineSpacing, NumberKind::NonZeroNumber},
    {LayoutField::PageHeight, NumberKind::NonZeroNumber},
    {LayoutField::PageWidth, NumberKind::NonZeroNumber},
    {LayoutField::LeftDeadSpaceLandscape, NumberKind::Number},
    {LayoutField::NibWidth, NumberKind::NonZeroNumber},
    {LayoutField::TopDeadSpaceLandscape, NumberKind::Number},
    {LayoutField::TopMargin, NumberKind::Number},
    {LayoutField::LeftMargin, NumberKind::Number},
    {LayoutField::LineSetsWanted, NumberKind::NonZeroNumber},
    {LayoutField::LineLength, NumberKind::Number},
    {LayoutField::TopDeadSpacePortrait, NumberKind::Number},
    {LayoutField::LeftDeadSpacePortrait, NumberKind::Number},
}};

void checkLayout(const LengthRule &rule, const QStringList &fields, const QString &separator,
                 std::uint8_t choice)
{
    SettingsModel model = modelsupport::layoutStartModel(separator);
    RecordingMessageSink messages;
    // The top two bits also count in the modulo that picks the box: 0xC5 is 197, so entry 2,
    // PageHeight, in landscape and millimetres.
    const Orientation orientation = choice & 0x40 ? Orientation::Landscape : Orientation::Portrait;
    const Unit unit = choice & 0x80 ? Unit::Millimetre : Unit::Inch;
    LayoutContext context{model, messages, orientation, unit};
    LayoutTexts texts = modelsupport::layoutStartTexts();
    // The other boxes hold what the fields give them, unchecked, as a file or a preset may leave them.
    for (std::size_t i = 0; i < kRules.size() && i + 1 < std::size_t(fields.size()); ++i)
        texts[kRules[i].field] = fields[qsizetype(i + 1)];
    // Must follow the loop, which may have given this same box a later line.
    texts[rule.field] = fields.value(0);

    commitLayoutBox(rule.field, texts, context);
    if (isLength(rule.field))
        require(!numberValueFailure(rule.kind, lastAccepted(model, rule.field)),
                "a committed length is one its box's check accepts");
    changeOrientation(texts, context);
    for (const Message &message : messages.messages())
        require(!message.text.isEmpty() && !message.title.isEmpty(), "every message has a title and a text");

    LineSetTexts lineSet;
    for (LineSetField field : allFields<LineSetField>())
        lineSet[field] = fields.value(qsizetype(field) + 14, QStringLiteral("1"));
    ReadSettings(model, lineSet, texts);
    require(fuzz::finite(model), "ReadSettings leaves the model finite");

    const LineSetCount fit = countLineSets(model, orientation);
    model.LineSetsFit = fit.fit;
    require(fit.kind == LineSetCount::Kind::Counted || fit.fit == 0, "only a formed count is a count");
    QString wanted = texts[LayoutField::LineSetsWanted];
    const qint16 toPrint = wantedLineSets(wanted, model.LineSetsFit, model.LineSetsToPrint, messages);
    // A count below 1 passes only when it equals the fitting count, as when nothing fits and both
    // are 0.
    require(toPrint >= 1 || toPrint == model.LineSetsFit,
            "the count printed is one wanted or the fitting one");
    // A text that does not convert counts as 0, so it passes only when the count is 0.
    require(toSingle(wanted).value_or(0) == float(toPrint), "How many ? shows the count printed");
    require(!lineSetQuestion(fit).isEmpty(), "the count question has words");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    QLocale::setDefault(QLocale(QString::fromLatin1(kLocales[data[0] % kLocales.size()])));
    // No locale is passed here, so the default has to be set first.
    const QString separator = detectDecimalSeparator(QStringLiteral("2.5"), QStringLiteral("2,5"));
    const QStringList fields = QString::fromUtf8(fuzz::bytesOf(data + 2, size - 2)).split(u'\n');
    // Splitting empty text still gives one empty string, so a two-byte input has a first line.
    const QString &text = fields.constFirst();

    for (NumberKind kind : {NumberKind::Number, NumberKind::NonZeroNumber, NumberKind::WholeNumber}) {
        if (!numberCheckFailure(kind, text, separator))
            checkAccepted(kind, text, separator);
    }
    checkLayout(kRules[data[1] % kRules.size()], fields, separator, data[1]);
    return 0;
}
