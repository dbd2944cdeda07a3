#include "storage/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace nibruler;

Q_DECLARE_METATYPE(SettingsFileProblem)
Q_DECLARE_METATYPE(SettingsFileVersion)

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(NIBRULER_TEST_DATA "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

SettingsFileData sample()
{
    SettingsFileData data;
    data.lineSetTexts = {"1.5", "3", "6.5", "1", "2.5", "1", "85", "3", "0", "3", "1", "1"};
    data.lineSetOptions = {false, true, false, false, true, false};
    data.backgroundColour = 16776960;
    data.textColour = -2147483633;
    data.copies = "2";
    data.slopeLineSpacing = 0.5f;
    data.pageHeight = 11;
    data.pageWidth = 8.5f;
    data.nibWidth = 0.0625f;
    data.topMargin = 0.555f;
    data.leftMargin = 0.75f;
    data.lineSetsWanted = "3";
    data.lineLength = 7.5f;
    data.topDeadSpacePortrait = 0.25f;
    data.leftDeadSpacePortrait = 0.257f;
    data.layoutOptions = {true, false, true, false, false, true};
    data.checks = {1, 0, 2};
    data.lineColour = 255;
    data.caption = QString::fromUtf8("Nibruler. Hand = Foundational – ½ €");
    data.brand = "Speedball";
    data.size = "C1/4";
    data.Text6 = "0.3";
    data.Text8 = "0.25";
    return data;
}

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void writesTheNewestVersion();
    void roundTrip_data();
    void roundTrip();
    void lengthsComeBackExactly_data();
    void lengthsComeBackExactly();
    void readsOlderVersions();
    void refused_data();
    void refused();
    void writeIsAtomic();
    void windows1252();
};

void SettingsFileTest::writesTheNewestVersion()
{
    const QByteArray bytes = encodeSettingsFile(sample());
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 48); // 47 lines, each ended by CR LF
    QVERIFY(lines.constLast().isEmpty());
    for (qsizetype i = 0; i < 47; ++i)
        QVERIFY2(lines.at(i).endsWith('\r'), qPrintable(QString::number(i + 1)));
    QCOMPARE(lines.at(0), "nibruler110\r");
    QCOMPARE(lines.at(1), "1.5\r");
    QCOMPARE(lines.at(13), "False\r");
    QCOMPARE(lines.at(14), "True\r");
    QCOMPARE(lines.at(19), " 16776960 \r");
    QCOMPARE(lines.at(20), "-2147483633 \r");
    QCOMPARE(lines.at(21), "2\r");
    QCOMPARE(lines.at(25), " 0.0625 \r"); // the accepted value at full precision, not the box's rounding
    QCOMPARE(lines.at(26), " 0.555 \r");
    QCOMPARE(lines.at(28), "3\r");
    QCOMPARE(lines.at(31), " 0.257 \r");
    QCOMPARE(lines.at(40), " 2 \r");
    QCOMPARE(lines.at(41), " 255 \r");
    QCOMPARE(lines.at(42), "Nibruler. Hand = Foundational \x96 \xBD \x80\r");
    QCOMPARE(lines.at(46), "0.25\r");

    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(encodeSettingsFile(sample()).split('\n').at(26), " 0,555 \r");
}

void SettingsFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

void SettingsFileTest::roundTrip()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const SettingsFileData written = sample();
    const SettingsFileRead read = decodeSettingsFile(encodeSettingsFile(written));
    QCOMPARE(read.problem, SettingsFileProblem::None);
    const SettingsFileData &data = read.data;
    QCOMPARE(data.version, SettingsFileVersion::V110);
    QCOMPARE(data.lineSetTexts, written.lineSetTexts);
    QCOMPARE(data.lineSetOptions, written.lineSetOptions);
    QCOMPARE(data.textColour, written.textColour);
    QCOMPARE(data.topMargin, written.topMargin);
    QCOMPARE(data.leftDeadSpacePortrait, written.leftDeadSpacePortrait);
    QCOMPARE(data.layoutOptions, written.layoutOptions);
    QCOMPARE(data.checks, written.checks);
    QCOMPARE(data.caption, written.caption);
    QCOMPARE(data.size, written.size);
    QCOMPARE(data.Text6, written.Text6);
}

// Lengths converted between units need more than seven digits to read back as the same single.
void SettingsFileTest::lengthsComeBackExactly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("length");
    QTest::newRow("0.3 mm in inches") << "en_US" << float(0.3 / 25.4);
    QTest::newRow("11 mm in inches") << "de_DE" << float(11 / 25.4);
    QTest::newRow("ar_EG") << "ar_EG" << float(11 / 25.4);
    QTest::newRow("Koh-i-noor 0") << "fa_IR" << 0.01377953f;
}

void SettingsFileTest::lengthsComeBackExactly()
{
    QFETCH(QString, locale);
    QFETCH(float, length);
    QLocale::setDefault(QLocale(locale));
    SettingsFileData written = sample();
    written.pageHeight = written.nibWidth = written.topDeadSpacePortrait = length;
    const SettingsFileRead read = decodeSettingsFile(encodeSettingsFile(written));
    QCOMPARE(read.problem, SettingsFileProblem::None);
    QCOMPARE(read.data.pageHeight, length);
    QCOMPARE(read.data.nibWidth, length);
    QCOMPARE(read.data.topDeadSpacePortrait, length);
}

// Files as the original program wrote them: numbers in line-print form (" .5 "), CR LF or LF alone, a
// system colour, text in Windows-1252.
void SettingsFileTest::readsOlderVersions()
{
    SettingsFileRead read = decodeSettingsFile(fixture("foundational-100.nbr"));
    QCOMPARE(read.problem, SettingsFileProblem::None);
    QCOMPARE(read.data.version, SettingsFileVersion::V100);
    QCOMPARE(read.data.lineSetTexts.at(2), "4.5");
    QCOMPARE(read.data.slopeLineSpacing, 0.5f);
    QCOMPARE(read.data.nibWidth, 0.125f);
    QCOMPARE(read.data.backgroundColour, 16776960);
    QCOMPARE(read.data.checks, (std::array<int, 3>{1, 0, 1}));
    QVERIFY(read.data.caption.isEmpty());

    QLocale::setDefault(QLocale("de_DE")); // a file from a machine with the other separator still reads
    read = decodeSettingsFile(fixture("uncials-104.nbr"));
    QCOMPARE(read.problem, SettingsFileProblem::None);
    QCOMPARE(read.data.version, SettingsFileVersion::V104);
    QCOMPARE(read.data.backgroundColour, qint32(-2147483633));
    QCOMPARE(read.data.slopeLineSpacing, 12.7f);
    QCOMPARE(read.data.caption, QString::fromUtf8("Uncials ½ size – 2 mm"));
    QCOMPARE(read.data.lineColour, 8421504);
    QVERIFY(read.data.brand.isEmpty());
}

void SettingsFileTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SettingsFileProblem>("problem");
    QLocale::setDefault(QLocale("en_US"));
    const QByteArray good = encodeSettingsFile(sample());
    const auto lines = [&good](int count) {
        QList<QByteArray> all = good.split('\n');
        return all.mid(0, count).join('\n') + '\n';
    };
    QTest::newRow("header in capitals")
        << QByteArray(good).replace("nibruler110", "NIBRULER110") << SettingsFileProblem::NotNibruler;
    QTest::newRow("another number") << QByteArray(good).replace("nibruler110", "nibruler111")
                                    << SettingsFileProblem::NotNibruler;
    QTest::newRow("blank after header")
        << QByteArray(good).replace("nibruler110", "nibruler110 ") << SettingsFileProblem::NotNibruler;
    QTest::newRow("empty file") << QByteArray() << SettingsFileProblem::NotNibruler;
    QTest::newRow("cut after line 45") << lines(45) << SettingsFileProblem::Unreadable;
    QTest::newRow("version 104 cut after 42")
        << QByteArray(lines(42)).replace("nibruler110", "nibruler104") << SettingsFileProblem::Unreadable;
    QTest::newRow("letters for a length")
        << QByteArray(good).replace(" 0.555 ", " wide ") << SettingsFileProblem::Unreadable;
    QTest::newRow("no flag") << QByteArray(good).replace("False\r\nTrue\r\nFalse", "False\r\nYes\r\nFalse")
                             << SettingsFileProblem::Unreadable;
    QTest::newRow("no colour") << QByteArray(good).replace(" 16776960 ", " 99999999 ")
                               << SettingsFileProblem::Unreadable;
    QTest::newRow("check state 3") << QByteArray(good).replace(" 2 \r\n 255 ", " 3 \r\n 255 ")
                                   << SettingsFileProblem::Unreadable;
    QTest::newRow("version 100 needs only 41 lines")
        << QByteArray(lines(41)).replace("nibruler110", "nibruler") << SettingsFileProblem::None;
}

void SettingsFileTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SettingsFileProblem, problem);
    const SettingsFileRead read = decodeSettingsFile(bytes);
    QCOMPARE(read.problem, problem);
    QCOMPARE(read.detail.isEmpty(), problem == SettingsFileProblem::None);
}

void SettingsFileTest::writeIsAtomic()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    QVERIFY(!writeSettingsFile(path, sample()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), encodeSettingsFile(sample())); // no trace of the longer old file

    const std::optional<QString> failure =
        writeSettingsFile(folder.filePath("no/such/folder/design.nbr"), sample());
    QVERIFY(failure);
    QVERIFY(!failure->isEmpty());
    QCOMPARE(readSettingsFile(folder.filePath("missing.nbr")).problem, SettingsFileProblem::Unreadable);
}

void SettingsFileTest::windows1252()
{
    const QString text = QString::fromUtf8("½ € – ‘x’ é ÿ");
    QCOMPARE(fromWindows1252(toWindows1252(text)), text);
    QCOMPARE(toWindows1252(QString::fromUtf8("→ 中")), QByteArray("? ?"));
    QCOMPARE(fromWindows1252(QByteArray("\x81")), QString(QChar(0x81)));
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settingsfile.moc"
