// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/designformat.h"

#include "model/localenumbers.h"
#include "model/numberchecks.h"
#include "storage/preferences.h"
#include "storage/safefile.h"
#include "units/units.h"

#include <QStringDecoder>
#include <QStringList>
#include <limits>

namespace nibruler {

namespace {

enum class DesignFileEncoding
{
    Windows1252, // what the files have always been written in
    Utf8,
};

// The characters of 0x80 to 0x9F; the rest of Windows-1252 is Latin-1. 0 marks the five unused codes.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString flag(bool value)
{
    return value ? kTrue : kFalse;
}

// The dash patterns as the file names them, in the order of LineDash.
const std::array<QString, 3> kDashWords{QStringLiteral("Solid"), QStringLiteral("Dashed"),
                                        QStringLiteral("Dotted")};

QString dashWord(LineDash dash)
{
    return kDashWords[std::size_t(dash)];
}

// The checks of the line-set screen's boxes: the nib counts and the angle may be zero, the line widths
// are whole numbers of pixels.
NumberKind lineSetKind(LineSetField field)
{
    switch (field) {
    case LineSetField::BaseLineWidth:
    case LineSetField::OtherLineWidth:
    case LineSetField::InclinedLineWidth:
        return NumberKind::WholeNumber;
    default:
        return NumberKind::Number;
    }
}

// The file's lines: each ended by CR LF, CR or LF alone, as files copied between systems come; the line
// end after the last line makes no line of its own.
QStringList fileLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// UTF-8, with a lone surrogate, which no encoding holds, as U+FFFD rather than the "?" of toUtf8().
QByteArray utf8(const QString &text)
{
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        if (c.isHighSurrogate() && i + 1 < whole.size() && whole.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole.toUtf8();
}

// Valid UTF-8 with at least one sequence of more than one byte. Windows-1252 text hardly ever is: it
// takes a letter such as "Ã" followed by one of the symbols from 0x80 to 0xBF ("Ã©").
bool readsAsUtf8(const QByteArray &bytes)
{
    bool longer = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8Sequence(bytes.constData() + i, bytes.size() - i);
        if (length == 0)
            return false;
        longer = longer || length > 1;
        i += length;
    }
    return longer;
}

// UTF-8 as text, a byte-order mark kept: QString::fromUtf8 would drop one, and a second mark is part of
// the first line.
QString fromUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// A line as a reason quotes it: in quotes, its bytes in the file beyond plain ASCII text as \xFF, cut
// after 40 bytes.
QString quoted(const QString &line, DesignFileEncoding encoding)
{
    constexpr qsizetype kShown = 40;
    const QByteArray bytes =
        encoding == DesignFileEncoding::Utf8 ? utf8(line) : toWindows1252(line).value_or(utf8(line));
    QString text = QStringLiteral("\"");
    for (const char c : bytes.left(kShown)) {
        const auto byte = quint8(c);
        if (byte >= 0x20 && byte < 0x7F)
            text.append(QLatin1Char(c));
        else
            text.append(QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
    }
    text.append(u'"');
    if (bytes.size() > kShown)
        text.append(QStringLiteral(" and %1 bytes more").arg(bytes.size() - kShown));
    return text;
}

// A failure while reading, with the line it happened at; caught where the file is read.
struct ReadFailure
{
    QString detail;
};

class LineReader
{
public:
    LineReader(QStringList lines, const QString &header, int lineCount, DesignFileEncoding encoding)
        : m_lines(std::move(lines)), m_header(header), m_lineCount(lineCount), m_encoding(encoding)
    {
        // The lengths are in the unit of line 34, which the checks of the earlier lines need to know.
        m_millimetres = flag(m_lines.value(33)).value_or(false);
    }

    QString text()
    {
        if (m_next >= m_lines.size())
            throw ReadFailure{
                QStringLiteral("the file ends after line %1, but a %2 file has %3 lines")
                    .arg(QString::number(m_lines.size()), m_header, QString::number(m_lineCount))};
        return m_lines.at(m_next++);
    }

    bool flagValue()
    {
        if (const std::optional<bool> value = flag(text()))
            return *value;
        throw notA(QStringLiteral("True or False"));
    }

    float single()
    {
        const QString value = text().trimmed();
        std::optional<float> number = toSingle(value);
        if (!number) {
            // A file from a machine with the other decimal separator.
            QString other = value;
            const QString separator = userDecimalSeparator();
            other.replace(separator == QStringLiteral(",") ? u'.' : u',', separator.at(0));
            number = toSingle(other);
        }
        if (!number)
            throw notA(QStringLiteral("a number"));
        return *number;
    }

    // A length as its box's check would take it when typed, or as a unit switch makes of one: the
    // checks' limits do not change with the unit, so 100000 inches saved in millimetres stays a design
    // the program wrote and opens again.
    float length(NumberKind kind)
    {
        const float value = single();
        if (const std::optional<Message> failure = numberValueFailure(kind, value);
            failure && !convertedFromAccepted(kind, value))
            throw refused(*failure);
        return value;
    }

    // A number that goes into its box as text: the box's check, with either decimal separator, since
    // the file may come from a machine with the other one. The box takes it without the blanks around
    // it, which its own check would refuse.
    QString numberText(NumberKind kind)
    {
        const QString value = text().trimmed();
        if (const std::optional<Message> failure = numberTextFailure(kind, value))
            throw refused(*failure);
        return value;
    }

    // A length that goes into its box as text, which a unit switch may also have converted.
    QString lengthText()
    {
        const QString value = text().trimmed();
        if (const std::optional<Message> failure = numberTextFailure(NumberKind::Number, value)) {
            QString plain = value;
            plain.replace(u',', u'.');
            bool ok = false;
            const float number = plain.toFloat(&ok);
            if (!ok || !convertedFromAccepted(NumberKind::Number, number))
                throw refused(*failure);
            // Read as a number ("1e-05", "+0.3"), it goes into the box as the box writes numbers.
            return shortestText(number);
        }
        return value;
    }

    // The wanted number of line sets: what its box's check accepts, or the fitting count that "Yes" and
    // message 4 write there, which may be 0 or negative when nothing fits.
    QString wantedCount()
    {
        const QString value = text().trimmed();
        const std::optional<Message> failure = numberTextFailure(NumberKind::NonZeroNumber, value);
        if (!failure)
            return value;
        bool ok = false;
        const int count = value.trimmed().toInt(&ok);
        if (ok && count <= 0 && count >= std::numeric_limits<qint16>::min())
            return wholeText(count);
        throw refused(*failure);
    }

    qint32 colour()
    {
        // Colours are read whole: a single would round large values.
        const QString value = text().trimmed();
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok || !isColourValue(number))
            throw notA(QStringLiteral("a colour"));
        return qint32(number);
    }

    // A check box of the line styles, which is never partly ticked.
    bool tick()
    {
        const float value = single();
        if (!(value == 0 || value == 1))
            throw notA(QStringLiteral("a check-box state (0 or 1)"));
        return value == 1;
    }

    LineDash dash()
    {
        const QString value = text().trimmed();
        for (std::size_t i = 0; i < kDashWords.size(); ++i) {
            if (value == kDashWords[i])
                return LineDash(i);
        }
        throw notA(QStringLiteral("a line style (Solid, Dashed or Dotted)"));
    }

    // A colour of its own (0x00BBGGRR, no system colour) or -1 for none.
    qint32 styleColour()
    {
        const QString value = text().trimmed();
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok || !(number == kNoStyleColour || (number >= 0 && number <= 0xFFFFFF)))
            throw notA(QStringLiteral("a colour (0 to 16777215) or -1"));
        return qint32(number);
    }

    // A number of the line styles within its box's limits, as the box's check takes it.
    double bounded(double least, double most, const QString &what)
    {
        const float value = single();
        if (const std::optional<Message> failure = numberValueFailure(NumberKind::Number, value))
            throw refused(*failure);
        if (!(value >= least && value <= most))
            throw notA(what);
        return value;
    }

    int checkState()
    {
        // Compared as a single: a value beyond every integer type must not reach a conversion.
        const float value = single();
        if (!(value == 0 || value == 1 || value == 2))
            throw notA(QStringLiteral("a check-box state (0, 1 or 2)"));
        return int(value);
    }

private:
    static std::optional<bool> flag(const QString &line)
    {
        const QString value = line.trimmed();
        if (value.compare(kTrue, Qt::CaseInsensitive) == 0)
            return true;
        if (value.compare(kFalse, Qt::CaseInsensitive) == 0)
            return false;
        if (const std::optional<double> number = toDouble(value))
            return *number != 0;
        return std::nullopt;
    }

    // The value is a length the check accepted in the other unit, converted to the file's.
    bool convertedFromAccepted(NumberKind kind, float value) const
    {
        const double typed = m_millimetres ? convertLength(value, Unit::Millimetre, Unit::Inch)
                                           : convertLength(value, Unit::Inch, Unit::Millimetre);
        return !numberValueFailure(kind, float(typed));
    }

    static std::optional<Message> numberTextFailure(NumberKind kind, const QString &value)
    {
        QString plain = value.trimmed();
        plain.replace(u',', u'.');
        return numberCheckFailure(kind, plain, QStringLiteral("."));
    }

    // The line last read, and what it holds.
    ReadFailure notA(const QString &what) const
    {
        return ReadFailure{
            QStringLiteral("line %1 is not %2 but %3")
                .arg(QString::number(m_next), what, quoted(m_lines.at(m_next - 1), m_encoding))};
    }

    ReadFailure refused(const Message &failure) const
    {
        return ReadFailure{QStringLiteral("line %1 is refused: %2; it holds %3")
                               .arg(QString::number(m_next), failure.text.simplified(),
                                    quoted(m_lines.at(m_next - 1), m_encoding))};
    }

    QStringList m_lines;
    QString m_header;
    int m_lineCount = 0;
    DesignFileEncoding m_encoding;
    bool m_millimetres = false;
    int m_next = 0;
};

} // namespace

std::optional<QByteArray> toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t code = c.unicode();
        // The five unused codes read as the control characters of their value and are written back so.
        const bool unusedCode = code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] == 0;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || unusedCode) {
            bytes.append(char(code));
            continue;
        }
        const auto high = std::find(kHighControls.cbegin(), kHighControls.cend(), code);
        if (high == kHighControls.cend())
            return std::nullopt;
        bytes.append(char(0x80 + (high - kHighControls.cbegin())));
    }
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] != 0)
            text.append(QChar(kHighControls[code - 0x80]));
        else
            text.append(QChar(char16_t(code)));
    }
    return text;
}

QString fileNumber(float value)
{
    // The shortest text that reads back as the same single: seven digits lose the last bits of many
    // lengths converted between units, and a design must open as it was saved.
    const QString digits = shortestText(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QStringLiteral(" ");
}

QString fileNumber(qint64 value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) + QStringLiteral(" ");
}

QByteArray encodeDesignFile(const DesignFileData &data)
{
    // A design without styles is written as before, which every earlier version of the program reads.
    const LineStyles &styles = data.lineStyles;
    const bool styled = !styles.isPlain();
    QStringList lines{styled ? kDesignHeader120 : kDesignHeader110};
    for (LineSetField field : kLineSetFileOrder)
        lines.append(data.lineSetTexts[field]);
    for (bool option : data.lineSetOptions)
        lines.append(flag(option));
    lines << fileNumber(qint64(data.backgroundColour)) << fileNumber(qint64(data.textColour)) << data.copies;
    lines << fileNumber(data.slopeLineSpacing) << fileNumber(data.pageHeight) << fileNumber(data.pageWidth)
          << fileNumber(data.nibWidth) << fileNumber(data.topMargin) << fileNumber(data.leftMargin)
          << data.lineSetsWanted << fileNumber(data.lineLength) << fileNumber(data.topDeadSpacePortrait)
          << fileNumber(data.leftDeadSpacePortrait);
    for (bool option : data.layoutOptions)
        lines.append(flag(option));
    for (int check : data.checks)
        lines.append(fileNumber(qint64(check)));
    lines << fileNumber(qint64(data.lineColour)) << data.caption << data.brand << data.size
          << data.leftDeadSpaceLandscape << data.topDeadSpaceLandscape;
    if (styled) {
        lines << fileNumber(qint64(styles.midline));
        for (LineDash dash : styles.dash)
            lines << dashWord(dash);
        for (qint32 colour : styles.colour)
            lines << fileNumber(qint64(colour));
        lines << fileNumber(qint64(styles.penAngleGuides)) << fileNumber(float(styles.penAngleDegrees))
              << fileNumber(float(styles.penAngleSpacingNibs)) << fileNumber(qint64(styles.scaleBar))
              << fileNumber(qint64(styles.xHeightTint));
    }

    QString text;
    for (QString &line : lines) {
        // A line end inside a text would end its line early and shift every line after it.
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        text += line + QStringLiteral("\r\n");
    }
    // Windows-1252 as the files have always been written, which older versions read; UTF-8 where a text
    // needs it, or where those bytes would read back as UTF-8 ("Ã©" as "é") and so not as saved.
    if (const std::optional<QByteArray> bytes = toWindows1252(text); bytes && !readsAsUtf8(*bytes))
        return *bytes;
    return utf8(text);
}

DesignFileRead decodeDesignFile(const QByteArray &bytes)
{
    // The encoding goes by the bytes alone, whatever the version: a file of any version may be UTF-8.
    DesignFileEncoding encoding = DesignFileEncoding::Windows1252;
    QString text;
    if (bytes.startsWith(kUtf8Mark)) {
        encoding = DesignFileEncoding::Utf8;
        text = fromUtf8(bytes.mid(kUtf8Mark.size()));
    } else if (readsAsUtf8(bytes)) {
        encoding = DesignFileEncoding::Utf8;
        text = fromUtf8(bytes);
    } else {
        text = fromWindows1252(bytes);
    }
    const QStringList lines = fileLines(text);

    DesignFileRead result;
    DesignFileData &data = result.data;
    const QString header = lines.value(0);
    if (header == kDesignHeader120)
        data.version = DesignFileVersion::V120;
    else if (header == kDesignHeader110)
        data.version = DesignFileVersion::V110;
    else if (header == kDesignHeader104)
        data.version = DesignFileVersion::V104;
    else if (header == kDesignHeader100)
        data.version = DesignFileVersion::V100;
    else {
        result.problem = DesignFileProblem::NotNibruler;
        result.detail =
            lines.isEmpty()
                ? QStringLiteral("the file is empty, so its first line is not a Nibruler header")
                : QStringLiteral("the first line is not a Nibruler header (%1, %2, %3 or %4) but %5")
                      .arg(kDesignHeader120, kDesignHeader110, kDesignHeader104, kDesignHeader100,
                           quoted(header, encoding));
        return result;
    }

    constexpr std::array<int, 4> kLineCount{41, 43, 47, 63}; // by version, oldest first
    LineReader read(lines, header, kLineCount[std::size_t(data.version)], encoding);
    try {
        read.text();
        for (LineSetField field : kLineSetFileOrder)
            data.lineSetTexts[field] = read.numberText(lineSetKind(field));
        for (bool &option : data.lineSetOptions)
            option = read.flagValue();
        data.backgroundColour = read.colour();
        data.textColour = read.colour();
        data.copies = read.numberText(NumberKind::WholeNumber);
        data.slopeLineSpacing = read.length(NumberKind::NonZeroNumber);
        data.pageHeight = read.length(NumberKind::NonZeroNumber);
        data.pageWidth = read.length(NumberKind::NonZeroNumber);
        data.nibWidth = read.length(NumberKind::NonZeroNumber);
        data.topMargin = read.length(NumberKind::Number);
        data.leftMargin = read.length(NumberKind::Number);
        data.lineSetsWanted = read.wantedCount();
        data.lineLength = read.length(NumberKind::Number);
        data.topDeadSpacePortrait = read.length(NumberKind::Number);
        data.leftDeadSpacePortrait = read.length(NumberKind::Number);
        for (bool &option : data.layoutOptions)
            option = read.flagValue();
        for (int &check : data.checks)
            check = read.checkState();
        if (data.version != DesignFileVersion::V100) {
            data.lineColour = read.colour();
            data.caption = read.text();
        }
        if (data.version >= DesignFileVersion::V110) {
            data.brand = read.text();
            data.size = read.text();
            data.leftDeadSpaceLandscape = read.lengthText();
            data.topDeadSpaceLandscape = read.lengthText();
        }
        if (data.version == DesignFileVersion::V120) {
            LineStyles &styles = data.lineStyles;
            styles.midline = read.tick();
            for (LineDash &dash : styles.dash)
                dash = read.dash();
            for (qint32 &colour : styles.colour)
                colour = read.styleColour();
            styles.penAngleGuides = read.tick();
            styles.penAngleDegrees = read.bounded(kLeastPenAngle, kMostPenAngle,
                                                  QStringLiteral("a pen angle from 1 to 89 degrees"));
            styles.penAngleSpacingNibs =
                read.bounded(kLeastPenAngleSpacing, kLargestNumber,
                             QStringLiteral("a guide spacing of 0.5 nib widths or more"));
            styles.scaleBar = read.tick();
            styles.xHeightTint = read.styleColour();
        }
    } catch (const ReadFailure &failure) {
        result.problem = DesignFileProblem::Unreadable;
        result.detail = failure.detail;
    }
    return result;
}

DesignFileRead readDesignFile(const QString &path)
{
    // A design file is a few hundred bytes; anything far larger is not one.
    constexpr qint64 kLargest = 1 << 20;
    const FileRead file = readRegularFile(path, kLargest);
    if (file.failure) {
        DesignFileRead result;
        result.problem = DesignFileProblem::Unreadable;
        result.detail =
            file.tooLarge ? QStringLiteral("the file is far too large to be a settings file") : *file.failure;
        return result;
    }
    return decodeDesignFile(file.bytes);
}

std::optional<QString> writeDesignFile(const QString &path, const DesignFileData &data)
{
    return writeFileSafely(path, encodeDesignFile(data));
}

} // namespace nibruler
