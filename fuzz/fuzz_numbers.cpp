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

constexpr std::array<const char *, 3> kLocales{"en_US", "de_DE", "ar_EG"};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What an accepted text holds, and that the program can convert it to a value the checks allow.
void checkAccepted(NumberKind kind, const QString &text, const QString &separator)
{
    for (QChar c : text)
        require(isDigit(c) || (!separator.isEmpty() && QString(c) == separator),
                "an accepted text holds only digits and the separator");
    if (kind == NumberKind::WholeNumber) {
        const std::optional<qint16> value = toShort(text);
        require(value && *value >= 1, "an accepted whole number converts to a positive 16-bit integer");
        return;
    }
    const std::optional<float> value = toSingle(text);
    require(bool(value), "an accepted number converts");
    require(!numberValueFailure(kind, *value), "an accepted number's value passes the same check");
}

struct LengthRule
{
    LayoutBox box;
    QString LayoutTexts::*text;
    NumberKind kind;
    float SettingsModel::*lastAccepted; // nullptr: not a length
};

const std::array<LengthRule, 13> kRules{{
    {LayoutBox::Text1, &LayoutTexts::Text1, NumberKind::WholeNumber, nullptr},
    {LayoutBox::Text2, &LayoutTexts::Text2, NumberKind::NonZeroNumber, &SettingsModel::PrevSlopeLineSpacing},
    {LayoutBox::Text3, &LayoutTexts::Text3, NumberKind::NonZeroNumber, &SettingsModel::PrevPageHeight},
    {LayoutBox::Text4, &LayoutTexts::Text4, NumberKind::NonZeroNumber, &SettingsModel::PrevPageWidth},
    {LayoutBox::Text6, &LayoutTexts::Text6, NumberKind::Number, &SettingsModel::PrevLeftDeadSpaceLandscape},
    {LayoutBox::Text7, &LayoutTexts::Text7, NumberKind::NonZeroNumber, &SettingsModel::PrevNibWidth},
    {LayoutBox::Text8, &LayoutTexts::Text8, NumberKind::Number, &SettingsModel::PrevTopDeadSpaceLandscape},
    {LayoutBox::Text12, &LayoutTexts::Text12, NumberKind::Number, &SettingsModel::PrevTopMargin},
    {LayoutBox::Text13, &LayoutTexts::Text13, NumberKind::Number, &SettingsModel::PrevLeftMargin},
    {LayoutBox::Text15, &LayoutTexts::Text15, NumberKind::NonZeroNumber, nullptr},
    {LayoutBox::Text18, &LayoutTexts::Text18, NumberKind::Number, &SettingsModel::PrevLineLength},
    {LayoutBox::Text21, &LayoutTexts::Text21, NumberKind::Number, &SettingsModel::PrevTopDeadSpacePortrait},
    {LayoutBox::Text22, &LayoutTexts::Text22, NumberKind::Number, &SettingsModel::PrevLeftDeadSpacePortrait},
}};

void checkLayout(const LengthRule &rule, const QStringList &fields, const QString &separator,
                 std::uint8_t choice)
{
    SettingsModel model = modelsupport::layoutStartModel(separator);
    RecordingMessageSink messages;
    const Orientation orientation = choice & 0x40 ? Orientation::Landscape : Orientation::Portrait;
    const Unit unit = choice & 0x80 ? Unit::Millimetre : Unit::Inch;
    LayoutContext context{model, messages, orientation, unit};
    LayoutTexts texts{QStringLiteral("1"),    QStringLiteral("0.5"),  QStringLiteral("11"),
                      QStringLiteral("8.5"),  QStringLiteral("0.25"), QStringLiteral("0.1"),
                      QStringLiteral("0.25"), QStringLiteral("0.5"),  QStringLiteral("0.5"),
                      QStringLiteral("5"),    QStringLiteral("7.5"),  QStringLiteral("0.25"),
                      QStringLiteral("0.25")};
    // The other boxes hold what the fields give them, unchecked, as a file or a preset may leave them.
    for (std::size_t i = 0; i < kRules.size() && i + 1 < std::size_t(fields.size()); ++i)
        texts.*kRules[i].text = fields[qsizetype(i + 1)];
    texts.*rule.text = fields.value(0);

    commitLayoutBox(rule.box, texts, context);
    if (rule.lastAccepted)
        require(!numberValueFailure(rule.kind, model.*rule.lastAccepted),
                "a committed length is one its box's check accepts");
    changeOrientation(texts, context);
    for (const Message &message : messages.messages())
        require(!message.text.isEmpty() && !message.title.isEmpty(), "every message has a title and a text");

    SettingsBoxTexts boxes;
    for (qsizetype i = 0; i < kSettingsBoxCount; ++i)
        boxes[std::size_t(i)] = fields.value(i + 14, QStringLiteral("1"));
    for (auto [box, text] : {std::pair{SettingsBox::Form2Text2, &LayoutTexts::Text2},
                             {SettingsBox::Form2Text3, &LayoutTexts::Text3},
                             {SettingsBox::Form2Text4, &LayoutTexts::Text4},
                             {SettingsBox::Form2Text6, &LayoutTexts::Text6},
                             {SettingsBox::Form2Text7, &LayoutTexts::Text7},
                             {SettingsBox::Form2Text8, &LayoutTexts::Text8},
                             {SettingsBox::Form2Text12, &LayoutTexts::Text12},
                             {SettingsBox::Form2Text13, &LayoutTexts::Text13},
                             {SettingsBox::Form2Text15, &LayoutTexts::Text15},
                             {SettingsBox::Form2Text18, &LayoutTexts::Text18},
                             {SettingsBox::Form2Text21, &LayoutTexts::Text21},
                             {SettingsBox::Form2Text22, &LayoutTexts::Text22}})
        boxText(boxes, box) = texts.*text;
    ReadSettings(model, boxes);
    require(fuzz::finite(model), "ReadSettings leaves the model finite");

    const LineSetCount fit = countLineSets(model, orientation);
    model.LineSetsFit = fit.fit;
    require(fit.kind == LineSetCount::Kind::Counted || fit.fit == 0, "only a formed count is a count");
    QString wanted = texts.Text15;
    const qint16 toPrint = wantedLineSets(wanted, model.LineSetsFit, model.LineSetsToPrint, messages);
    require(toPrint >= 1 || toPrint == model.LineSetsFit,
            "the count printed is one wanted or the fitting one");
    require(toSingle(wanted).value_or(0) == float(toPrint), "How many ? shows the count printed");
    require(!lineSetQuestion(fit).isEmpty(), "the count question has words");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    QLocale::setDefault(QLocale(QString::fromLatin1(kLocales[data[0] % kLocales.size()])));
    const QString separator = detectDecimalSeparator(QStringLiteral("2.5"), QStringLiteral("2,5"));
    const QStringList fields = QString::fromUtf8(fuzz::bytesOf(data + 2, size - 2)).split(u'\n');
    const QString &text = fields.constFirst();

    for (NumberKind kind : {NumberKind::Number, NumberKind::NonZeroNumber, NumberKind::WholeNumber}) {
        if (!numberCheckFailure(kind, text, separator))
            checkAccepted(kind, text, separator);
    }
    checkLayout(kRules[data[1] % kRules.size()], fields, separator, data[1]);
    return 0;
}
