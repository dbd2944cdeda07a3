/*
 * Checks how many line sets fit on a page. fit() runs once per row of fit_data(), passes the row's
 * numbers to lineSetsFit() and compares the count, while usesPortraitValues() goes through a
 * SettingsModel and updateLineSetCount() to see which fields supply those numbers. The lengths in
 * a row share one unit, and heights are counted in nib widths.
 */
#include "layout/linesetcount.h"

#include <QTest>

using namespace nibruler;

class TestLineSetCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fit_data();
    void fit();
    void usesPortraitValues();
};

void TestLineSetCount::fit_data()
{
    QTest::addColumn<double>("pageLength");
    QTest::addColumn<double>("fitAllowance");
    QTest::addColumn<double>("topMargin");
    QTest::addColumn<double>("topDeadSpace");
    QTest::addColumn<double>("nibWidth");
    QTest::addColumn<double>("lineSetNibs");
    QTest::addColumn<double>("spaceNibs");
    QTest::addColumn<int>("expected");

    // (11 - 0.1 - 0.5 - 0.25 + 0.3) / 2 = 5.225
    QTest::newRow("letter portrait") << 11.0 << 0.1 << 0.5 << 0.25 << 0.1 << 20.0 << 3.0 << 5;
    // The last line set needs no space below it: without the space term only 3 would fit.
    QTest::newRow("space of the last line set counts") << 9.8 << 0.0 << 0.0 << 0.0 << 1.0 << 2.5 << 0.5 << 4;
    // (11 - 0.5 - 0.5) / (4 * 0.5) is exactly 5, so rounding down must not turn it into 4.
    QTest::newRow("exact fit is not lost") << 11.0 << 0.0 << 0.5 << 0.5 << 0.5 << 4.0 << 0.0 << 5;
    QTest::newRow("millimetres") << 297.0 << 2.5 << 12.7 << 6.35 << 2.0 << 18.5 << 3.0 << 7;
    // A zero pitch or a zero nib width makes the divisor zero; the count is then 0.
    QTest::newRow("no zone heights") << 11.0 << 0.1 << 0.5 << 0.25 << 0.1 << 0.0 << 0.0 << 0;
    QTest::newRow("no nib width") << 11.0 << 0.1 << 0.5 << 0.25 << 0.0 << 18.5 << 3.0 << 0;
    QTest::newRow("margins beyond the page") << 11.0 << 0.1 << 20.0 << 0.25 << 0.1 << 18.5 << 3.0 << 0;
    QTest::newRow("largest 16-bit count") << 32767.0 << 0.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0 << 32767;
    // 32768 no longer fits the qint16 that holds the count; the answer is 0, not a clamped or
    // wrapped number.
    QTest::newRow("beyond 16 bits") << 32768.0 << 0.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0 << 0;
    QTest::newRow("tiny line sets on a long page")
        << 100000.0 << 0.1 << 0.5 << 0.25 << 0.0001 << 0.0001 << 0.0 << 0;
}

void TestLineSetCount::fit()
{
    QFETCH(double, pageLength);
    QFETCH(double, fitAllowance);
    QFETCH(double, topMargin);
    QFETCH(double, topDeadSpace);
    QFETCH(double, nibWidth);
    QFETCH(double, lineSetNibs);
    QFETCH(double, spaceNibs);
    QFETCH(int, expected);
    const LineSetCountInput input{pageLength, fitAllowance, topMargin, topDeadSpace,
                                  nibWidth,   lineSetNibs,  spaceNibs};
    QCOMPARE(lineSetsFit(input), expected);
}

// The page height and the portrait top dead space, never the width or the landscape values.
void TestLineSetCount::usesPortraitValues()
{
    SettingsModel model;
    model.PageHeight = 11;
    model.PageWidth = 8.5f;
    model.FitAllowance = 0.1f;
    model.TopMargin = 0.5f;
    model.TopDeadSpacePortrait = 0.25f;
    // A field read by mistake would change the count: with a dead space of 3, (11 - 0.1 - 0.5 - 3
    // + 0.3) / 2 = 3.85 gives 3, and the 8.5 width gives 3 as well.
    model.LeftDeadSpacePortrait = 3;
    model.TopDeadSpaceLandscape = 3;
    model.NibWidth = 0.1f;
    model.LineSetNibs = 20;
    model.SpaceNibs = 3;
    model.LineSetsToPrint = 99;
    updateLineSetCount(model);
    QCOMPARE(model.LineSetsFit, qint16(5));
    QCOMPARE(model.LineSetsToPrint, qint16(5));
}

QTEST_APPLESS_MAIN(TestLineSetCount)
#include "test_linesetcount.moc"
