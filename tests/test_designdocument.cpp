// SPDX-License-Identifier: GPL-3.0-or-later
// The design document on its own: the rules without a screen, the screens as its views, and printing that
// leaves it as it was.
#include "design/designdocument.h"
#include "model/messages.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <variant>

using namespace nibruler;

namespace {

// One edit as the user makes it: a box typed into and left, or an option clicked.
struct Typed
{
    std::variant<LineSetField, LayoutField> field;
    const char *box; // the control on its screen
    QString text;
};
struct Clicked
{
    LayoutOption option;
    const char *button;
};
using Edit = std::variant<Typed, Clicked>;
using Edits = QList<Edit>;

QList<int> numbers(const QList<Message> &messages)
{
    QList<int> result;
    for (const Message &message : messages)
        result.append(message.number);
    return result;
}

// The edits made on the document directly, as its screens hand them over.
void applyToDocument(DesignDocument &document, const Edits &edits)
{
    for (const Edit &edit : edits) {
        if (const auto *typed = std::get_if<Typed>(&edit)) {
            if (const auto *field = std::get_if<LineSetField>(&typed->field)) {
                document.type(*field, typed->text);
                document.commit(*field);
            } else {
                const LayoutField layout = std::get<LayoutField>(typed->field);
                document.type(layout, typed->text);
                document.edited(layout);
                document.commit(layout);
            }
        } else {
            document.choose(std::get<Clicked>(edit).option);
        }
    }
}

// The same edits typed and clicked on the screens.
void applyToScreens(Program &program, const Edits &edits)
{
    form1 &lineSet = program.lineSetScreen();
    Form2 &layout = program.layoutScreen();
    for (const Edit &edit : edits) {
        if (const auto *typed = std::get_if<Typed>(&edit)) {
            const bool onLineSet = std::holds_alternative<LineSetField>(typed->field);
            QWidget &screen = ProgramFixture::shown(onLineSet ? static_cast<QWidget &>(lineSet) : layout);
            screen.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&screen));
            QWidget *next = onLineSet ? control(lineSet, "Command1") : control(layout, "Command7");
            typeAndLeave(control<QLineEdit>(screen, typed->box), typed->text, next);
        } else {
            control<QRadioButton>(ProgramFixture::shown(layout), std::get<Clicked>(edit).button)->click();
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Edits)

class DesignDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screensAndDocumentAgree_data();
    void screensAndDocumentAgree();
    void documentNeedsNoScreen();
    void printingLeavesTheDocumentAsItWas();
    void scaleBarShortensTheCountedPage_data();
    void scaleBarShortensTheCountedPage();
    void lineStyleBoxesCheckTheirNumbers_data();
    void lineStyleBoxesCheckTheirNumbers();
};

void DesignDocumentTest::screensAndDocumentAgree_data()
{
    using F = LayoutField;
    using L = LineSetField;
    QTest::addColumn<Edits>("edits");
    QTest::newRow("top margin inside the dead space, reset") << Edits{Typed{F::TopMargin, "Text12", "0.1"}};
    QTest::newRow("millimetres, then a nib width")
        << Edits{Clicked{LayoutOption::Millimetre, "Option2"}, Typed{F::NibWidth, "Text7", "2"}};
    QTest::newRow("landscape, then a left margin")
        << Edits{Clicked{LayoutOption::Landscape, "Option4"}, Typed{F::LeftMargin, "Text13", "0.75"}};
    QTest::newRow("fewer line sets, more wanted than fit")
        << Edits{Clicked{LayoutOption::FewerLineSets, "Option10"}, Typed{F::LineSetsWanted, "Text15", "99"}};
    QTest::newRow("x-height no number, then the line length")
        << Edits{Typed{L::XHeight, "Text3", "abc"}, Typed{F::LineLength, "Text18", "6.25"}};
    QTest::newRow("a zone and the angle")
        << Edits{Typed{L::FirstAscender, "Text2", "4"}, Typed{L::SlopeAngle, "Text9", "60"}};
}

// The screens hand every edit to the document: a design edited on the screens and the same edits made on
// a bare document say the same messages and save the same bytes.
void DesignDocumentTest::screensAndDocumentAgree()
{
    QFETCH(Edits, edits);
    ProgramFixture window;
    window.program.start();
    window.program.continueToLineSetScreen();
    window.program.forwardToLayoutScreen();
    window.messages.takeMessages();
    applyToScreens(window.program, edits);

    RecordingMessageSink messages;
    SettingsPreferences preferences(window.folder.filePath(QStringLiteral("bare.ini")));
    DesignDocument bare(messages, preferences);
    bare.start();
    bare.UpdateLayout();
    applyToDocument(bare, edits);

    QCOMPARE(numbers(window.messages.messages()), numbers(messages.messages()));
    QCOMPARE(window.program.document().savedBytes(), bare.savedBytes());
    QCOMPARE(window.program.document().design().layout, bare.design().layout);
}

// The rules run on the document alone, with no window made, and it says when it changed.
void DesignDocumentTest::documentNeedsNoScreen()
{
    RecordingMessageSink messages;
    QTemporaryDir folder;
    SettingsPreferences preferences(folder.filePath(QStringLiteral("nibruler.ini")));
    preferences.write(preference::TopDeadSpacePortrait, QStringLiteral("0.6"));
    DesignDocument document(messages, preferences);
    QSignalSpy changed(&document, &DesignDocument::changed);
    document.start();
    // The stored dead space lies below the first margin, which starts clear of it.
    QCOMPARE(document.design().layout[LayoutField::TopMargin], QStringLiteral("0.6"));

    document.type(LayoutField::TopMargin, QStringLiteral("0.5"));
    document.commit(LayoutField::TopMargin);
    QCOMPARE(numbers(messages.takeMessages()), QList<int>{11});
    QCOMPARE(document.design().layout[LayoutField::TopMargin], QStringLiteral("0.6"));
    QVERIFY(changed.count() > 0);
    QVERIFY(!document.changedSinceKept());

    document.choose(LayoutOption::Millimetre);
    QCOMPARE(document.design().layout[LayoutField::PageHeight], QStringLiteral("279"));
    QCOMPARE(document.model().PrevPageHeight, 279.4f);
    QVERIFY(document.changedSinceKept());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Print reads a snapshot: a sheet printed in millimetres leaves the document's lengths in millimetres.
// Choosing the scale bar lays the page out afresh on a page 12 mm shorter, with "Yes" too; giving it up
// lays it out on the whole page again.
void DesignDocumentTest::scaleBarShortensTheCountedPage_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<bool>("fewer");
    QTest::newRow("inches") << false << false;
    QTest::newRow("millimetres") << true << false;
    QTest::newRow("inches, fewer wanted") << false << true;
}

void DesignDocumentTest::scaleBarShortensTheCountedPage()
{
    QFETCH(bool, millimetres);
    QFETCH(bool, fewer);
    RecordingMessageSink messages;
    QTemporaryDir folder;
    SettingsPreferences preferences(folder.filePath(QStringLiteral("nibruler.ini")));
    DesignDocument document(messages, preferences);
    document.start();
    if (millimetres)
        document.choose(LayoutOption::Millimetre);
    document.UpdateLayout(); // the model in the unit chosen
    // A page with 5 mm to spare below its fourth line set.
    const SettingsModel &model = document.model();
    const Unit unit = millimetres ? Unit::Millimetre : Unit::Inch;
    const double page = model.FitAllowance + model.TopMargin + model.TopDeadSpacePortrait -
                        model.SpaceNibs * model.NibWidth + 4 * model.LineSetNibs * model.NibWidth +
                        convertLength(5, Unit::Millimetre, unit);
    document.type(LayoutField::PageHeight, QString::number(page, 'f', 3));
    document.commit(LayoutField::PageHeight);
    const qint16 whole = model.LineSetsFit;
    QCOMPARE(whole, qint16(4));
    if (fewer) {
        document.choose(LayoutOption::FewerLineSets);
        document.type(LayoutField::LineSetsWanted, QStringLiteral("4"));
        document.commit(LayoutField::LineSetsWanted);
    }
    QCOMPARE(numbers(messages.takeMessages()), QList<int>{});

    LineStyles bar;
    bar.scaleBar = true;
    document.setLineStyles(bar);
    QCOMPARE(model.LineSetsFit, qint16(whole - 1));
    QCOMPARE(model.LineSetsToPrint, qint16(whole - 1));
    QCOMPARE(numbers(messages.takeMessages()), fewer ? QList<int>{4} : QList<int>{});

    document.setLineStyles(LineStyles{});
    QCOMPARE(model.LineSetsFit, whole);
}

void DesignDocumentTest::printingLeavesTheDocumentAsItWas()
{
    ProgramFixture f;
    f.program.start();
    f.program.continueToLineSetScreen();
    f.program.forwardToLayoutScreen();
    control<QRadioButton>(f.program.layoutScreen(), "Option2")->click();
    f.program.printer().usePdf();
    f.dialogs.setNextFileName(f.folder.filePath(QStringLiteral("sheet.pdf")));
    f.program.ReadSettings();
    const SettingsModel before = f.program.model;
    const QByteArray saved = f.program.document().savedBytes();

    QVERIFY(f.program.Print());
    QCOMPARE(f.program.model.PageHeight, before.PageHeight);
    QCOMPARE(f.program.model.NibWidth, before.NibWidth);
    QCOMPARE(f.program.model.LineSetNibs, before.LineSetNibs);
    QCOMPARE(f.program.document().savedBytes(), saved);
}

void DesignDocumentTest::lineStyleBoxesCheckTheirNumbers_data()
{
    using F = LineStyleField;
    const QString cr(kMessageLineBreak);
    QTest::addColumn<LineStyleField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value"); // what the styles hold after the commit
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("locale");  // empty: C
    const QString tooLarge = "This number is too large " + cr + " The largest number allowed is ";
    const QString tooSmall = "This number is too small " + cr + " The smallest number allowed is ";
    const struct
    {
        const char *row;
        LineStyleField field;
        const char *typed;
        double value;
        const char *shown;
        QString message;
        const char *locale;
    } rows[] = {
        {"angle, italic", F::PenAngle, "30", 30, "30", "", ""},
        {"angle, a fraction", F::PenAngle, "22.5", 22.5, "22.5", "", ""},
        {"angle, least", F::PenAngle, "1", 1, "1", "", ""},
        {"angle, most", F::PenAngle, "89", 89, "89", "", ""},
        {"angle 0", F::PenAngle, "0", 40, "40", "This cannot be Zero", ""},
        {"angle 90", F::PenAngle, "90", 40, "40", tooLarge + "89", ""},
        {"angle 0.5", F::PenAngle, "0.5", 40, "40", tooSmall + "1", ""},
        {"angle, no number", F::PenAngle, "abc", 40, "40", "This is not recognised as a number", ""},
        {"angle, a fraction with a comma", F::PenAngle, "22,5", 22.5, "22,5", "", "de_DE"},
        {"spacing, least", F::PenAngleSpacing, "0.5", 0.5, "0.5", "", ""},
        {"spacing, wide", F::PenAngleSpacing, "12", 12, "12", "", ""},
        {"spacing 0.4", F::PenAngleSpacing, "0.4", 3, "3", tooSmall + "0.5", ""},
        {"spacing 0,4 with a comma", F::PenAngleSpacing, "0,4", 3, "3", tooSmall + "0,5", "de_DE"},
        {"spacing 0", F::PenAngleSpacing, "0", 3, "3", "This cannot be Zero", ""},
        {"spacing below 0", F::PenAngleSpacing, "-1", 3, "3", "This is not a positive number ", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.row) << r.field << QString(r.typed) << r.value << QString(r.shown) << r.message
                             << QString(r.locale);
}

// The pen angle's and the spacing's boxes hold their text as typed and check it on commit with the
// number checks' messages, on the document alone: a refused text gives the value last accepted back.
void DesignDocumentTest::lineStyleBoxesCheckTheirNumbers()
{
    QFETCH(LineStyleField, field);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, locale);
    QLocale::setDefault(locale.isEmpty() ? QLocale::c() : QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    RecordingMessageSink messages;
    QTemporaryDir folder;
    SettingsPreferences preferences(folder.filePath(QStringLiteral("nibruler.ini")));
    DesignDocument document(messages, preferences);
    document.start();
    LineStyles accepted;
    accepted.penAngleDegrees = 40;
    accepted.penAngleSpacingNibs = 3;
    document.setLineStyles(accepted);
    QSignalSpy changed(&document, &DesignDocument::changed);

    document.type(field, typed);
    QCOMPARE(document.design().text(field), typed);
    QCOMPARE(document.design().lineStyles, accepted);
    document.commit(field);

    const LineStyles &styles = document.design().lineStyles;
    QCOMPARE(field == LineStyleField::PenAngle ? styles.penAngleDegrees : styles.penAngleSpacingNibs, value);
    QCOMPARE(document.design().text(field), shown);
    const QList<Message> said = messages.takeMessages();
    QCOMPARE(said.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(said.first().text, message);
    QVERIFY(changed.count() > 0);
    // The other box is left as it was.
    const LineStyleField other =
        field == LineStyleField::PenAngle ? LineStyleField::PenAngleSpacing : LineStyleField::PenAngle;
    QCOMPARE(document.design().text(other), other == LineStyleField::PenAngle ? "40" : "3");
}

QTEST_MAIN(DesignDocumentTest)
#include "test_designdocument.moc"
