// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/startup.h"
#include "design/screencolours.h"
#include "model/messages.h"
#include "modelsupport.h"
#include "platform/application.h"
#include "platform/messageboxsink.h"
#include "programfixture.h"
#include "render/colours.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form5.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/preferences.h"
#include "units/units.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <fcntl.h>
#include <unistd.h>

using namespace nibruler;

namespace {

using Fixture = ProgramFixture;

// Starts the program as a user would and checks what its screens, model and store hold afterwards,
// under several locales, stored colours and files given from outside. A typical test sets the
// default locale, builds a fixture, calls start() and then compares the text in named controls
// with values in the model. The locale is shared by the whole process, so it has to be set before
// the program starts, and init() puts it back to en_US ahead of each run. Screens come into being
// when first asked for, so tests that look at preparation change the model before that first
// request.
QColor background(const QWidget *widget)
{
    // The palette is read instead of painted pixels, so the comparison is with the colour the
    // program set on the widget.
    return widget->palette().color(QPalette::Window);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name then runs once for each row.
class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    // Runs before every test and every data row, so a locale set by one row does not leak into the
    // next. Tests that set no locale rely on this for texts such as "0.1".
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void openingScreen();
    void decimalSeparator_data();
    void decimalSeparator();
    void noSeparatorTakesWholeNumbersOnly();
    void localesWithTheirOwnDigits_data();
    void localesWithTheirOwnDigits();
    void storedColours_data();
    void storedColours();
    void backdropPreparationSetsUnitFlags();
    void lineSetScreenPreparationCreatesLayoutScreenFirst_data();
    void lineSetScreenPreparationCreatesLayoutScreenFirst();
    void preferencesStayInTheirOwnFile();
    void storedLengthsAcrossLocales_data();
    void storedLengthsAcrossLocales();
    void messageBoxShowsPlainTextLines();
    void windowsCarryTheProgramsIcon();
    void designFromOutside_data();
    void designFromOutside();
    void qtDialogsInTheUsersLanguage();
};

void StartupTest::openingScreen()
{
    Fixture f;
    f.program.start();
    frmSplash &splash = f.program.splash();
    QVERIFY(splash.isVisible());
    QVERIFY(f.program.backdrop().isVisible());
    QCOMPARE(control<QLabel>(splash, "lblVersion")->text(), "Version 1.1.5");
    QCOMPARE(control<QLabel>(splash, "lblProductName")->text(), "Nibruler");
    QCOMPARE(control<QLabel>(splash, "Label1")->text(), "As Easy as 1, 2, 3");
    QCOMPARE(control<QLabel>(splash, "Label4")->text(), " 1  Continue");
    // isHidden() is true for a widget that is itself hidden, whereas isVisible() is also false
    // when just a parent is not shown. These two boxes must be hidden although the opening screen
    // is up.
    QVERIFY(control<QLineEdit>(splash, "Text1")->isHidden() &&
            control<QLineEdit>(splash, "Text2")->isHidden());
    QCOMPARE(control<QLineEdit>(splash, "Text1")->text(), "2.5");
    QCOMPARE(control<QLineEdit>(splash, "Text2")->text(), "2,5");
    // The backdrop covers the whole screen, behind the opening screen.
    QCOMPARE(f.program.backdrop().size(), QGuiApplication::primaryScreen()->geometry().size());
    // No screen but the opening one and the backdrop exists yet.
    QVERIFY(!f.program.hasLineSetScreen() && !f.program.hasLayoutScreen());
}

// The rows come from a table shared with other test support, so a locale added there is tested
// here too. The locale's name also serves as the row's name.
void StartupTest::decimalSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // Where the locale's own separator is neither, numbers are written in 0 to 9 with ".".
    for (const auto &[locale, separator] : modelsupport::kSeparatorLocales)
        QTest::newRow(locale) << QString(locale) << QString(separator);
}

void StartupTest::decimalSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    // Set before the fixture is built, because the separator compared below has to come from this
    // locale.
    QLocale::setDefault(QLocale(locale));
    Fixture f;
    f.program.start();
    QCOMPARE(f.program.model.DecimalSeparator, separator);
}

// Where no separator was found, every "." and "," is refused and whole numbers still pass.
void StartupTest::noSeparatorTakesWholeNumbersOnly()
{
    Fixture f;
    f.program.start();
    // Cleared after start(), since the separator is already filled in by then, and before the
    // line-set and layout screens are first asked for, so that their boxes work without one from
    // the beginning.
    f.program.model.DecimalSeparator.clear();
    form1 &lineSet = Fixture::shown(f.program.lineSetScreen());
    // Text is checked when a box loses the focus, so each entry names a second box to move to. The
    // four entries alternate between a number with a separator, which is refused, and a whole
    // number, which passes.
    typeAndLeave(control<TextBox>(lineSet, "Text3"), "4.5", control<TextBox>(lineSet, "Text4"));
    typeAndLeave(control<TextBox>(lineSet, "Text4"), "2", control<TextBox>(lineSet, "Text3"));
    Form2 &layout = Fixture::shown(f.program.layoutScreen());
    typeAndLeave(control<TextBox>(layout, "Text7"), "0,2", control<TextBox>(layout, "Text12"));
    typeAndLeave(control<TextBox>(layout, "Text12"), "1", control<TextBox>(layout, "Text13"));
    // Two of the four entries are refused, "4.5" and "0,2", and each must give exactly one
    // message. A count of four would mean that whole numbers are refused as well.
    QCOMPARE(f.messages.messages().size(), 2);
    for (const Message &message : f.messages.messages())
        QCOMPARE(message.text, "This is not recognised as a number");
    // A refused entry does not stay in its box: Text3 ends at 0 and Text7 at 0.1, while the whole
    // numbers 2 and 1 are kept as typed.
    QCOMPARE(control<TextBox>(lineSet, "Text3")->text(), "0");
    QCOMPARE(control<TextBox>(lineSet, "Text4")->text(), "2");
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.1");
    QCOMPARE(control<TextBox>(layout, "Text12")->text(), "1");
}

// Locales with digits of their own: every number is shown, checked and printed in 0 to 9 with ".".
void StartupTest::localesWithTheirOwnDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("ar_EG") << "ar_EG";
    QTest::newRow("fa_IR") << "fa_IR";
    QTest::newRow("mr_IN") << "mr_IN";
}

void StartupTest::localesWithTheirOwnDigits()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    Fixture f;
    f.program.start();
    QCOMPARE(f.program.model.DecimalSeparator, ".");
    form1 &lineSet = Fixture::shown(f.program.lineSetScreen());
    QCOMPARE(control<TextBox>(lineSet, "Text1")->text(), "1.5");
    QCOMPARE(control<TextBox>(lineSet, "Text3")->text(), "6.5");
    // Leaving untouched boxes refuses nothing.
    typeAndLeave(control<TextBox>(lineSet, "Text1"), "1.5", control<TextBox>(lineSet, "Text2"));
    // The focus goes in and out with nothing typed, so the check runs on the text the program
    // itself put there. If that text were in the locale's own digits, it could be refused.
    control<TextBox>(lineSet, "Text3")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(lineSet, "Text4")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(control<TextBox>(lineSet, "Text3")->text(), "6.5");

    Form2 &layout = Fixture::shown(f.program.layoutScreen());
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.1");
    QCOMPARE(control<TextBox>(layout, "Text21")->text(), "0.25");
    QCOMPARE(control<TextBox>(layout, "Text5")->text(), "Nibruler. NIB:width = 0.1 in.");
    control<TextBox>(layout, "Text12")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(layout, "Text13")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(control<TextBox>(layout, "Text12")->text(), "0.5");
    // A decimal can be typed.
    typeAndLeave(control<TextBox>(layout, "Text7"), "0.2", control<TextBox>(layout, "Text12"));
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.2");
    QCOMPARE(control<TextBox>(layout, "Text5")->text(), "Nibruler. Nib-width=0.2 in.");
    // Switching to millimetres converts what the boxes show: 0.2 in × 25.4 = 5.08. The 279 in
    // Text3 matches 11 in, which is 279.4 mm, shown without decimals.
    control<QRadioButton>(layout, "Option2")->click();
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "5.08");
    QCOMPARE(control<TextBox>(layout, "Text3")->text(), "279");
    layout.UpdateLayout();
    // After the switch the model holds the nib width in millimetres. The expected value is
    // narrowed to float because the model's field is one, and QCOMPARE needs both sides of the
    // same type.
    QCOMPARE(f.program.model.NibWidth, float(0.2 * 25.4));
    QCOMPARE(control<QLabel>(layout, "Label11")->text(),
             "Using these settings there can be 2 line sets on the page. Do you want fewer ?");
    // value(0) gives an empty message when the list has none, so the failure text can be built
    // whether or not a message was recorded.
    QVERIFY2(f.messages.messages().isEmpty(), qPrintable(f.messages.messages().value(0).text));
}

// Each row gives the stored text of both colours and the numbers the program must end up with.
// Accepted are whole numbers from 0 to 16777215 and the negative system colour below; anything
// else falls back to the design colour for that one value, without touching the other.
void StartupTest::storedColours_data()
{
    QTest::addColumn<QString>("color1"); // "-" means absent
    QTest::addColumn<QString>("color2");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("text");

    QTest::newRow("first run: design colours") << "-"
                                               << "-" << kDesignBackgroundColour << kDesignTextColour;
    QTest::newRow("both stored") << "255"
                                 << "65280" << 255 << 65280;
    // Zero is a colour like the others, so a stored "0" must not be taken for a missing value.
    QTest::newRow("black text") << "16777215"
                                << "0" << 16777215 << 0;
    QTest::newRow("not a number is ignored, the other is read")
        << "abc"
        << "65280" << kDesignBackgroundColour << 65280;
    QTest::newRow("not whole") << "12.5"
                               << "-" << kDesignBackgroundColour << kDesignTextColour;
    // 16777216 is one past the largest colour, 16777215, and -1 is negative without being a system
    // colour. Both fall back to the design colours.
    QTest::newRow("no colour value") << "16777216"
                                     << "-1" << kDesignBackgroundColour << kDesignTextColour;
    // -2147483633 is 0x8000000F as a signed 32-bit number: the top bit is set and the low byte is
    // 15. It has to be kept as it is, so a plain test for negative numbers would be too strict.
    QTest::newRow("system colour") << "-2147483633"
                                   << "-" << qint32(-2147483633) << kDesignTextColour;
    QTest::newRow("blanks around") << " 255 "
                                   << "-" << 255 << kDesignTextColour;
    QTest::newRow("empty") << ""
                           << "" << kDesignBackgroundColour << kDesignTextColour;
}

void StartupTest::storedColours()
{
    QFETCH(QString, color1);
    QFETCH(QString, color2);
    // This local hides the helper of the same name, which is why the helper is called as
    // ::background further down.
    QFETCH(qint32, background);
    QFETCH(qint32, text);
    // An absent colour is left out of the map altogether, so the program meets a missing key and
    // not a key holding "-".
    QMap<QString, QString> stored;
    if (color1 != "-")
        stored.insert("color1", color1);
    if (color2 != "-")
        stored.insert("color2", color2);
    Fixture f(stored);
    f.program.start();

    frmSplash &splash = f.program.splash();
    QCOMPARE(f.program.screenColours().background, background);
    QCOMPARE(f.program.screenColours().text, text);
    QCOMPARE(control<Swatch>(splash, "Picture1")->backColor(), background);
    QCOMPARE(control<Swatch>(splash, "Picture2")->backColor(), text);
    // Applied to the backdrop and the opening screen.
    QCOMPARE(::background(&f.program.backdrop()), colourFromValue(background));
    QCOMPARE(::background(control<QFrame>(splash, "Frame1")), colourFromValue(background));
    QCOMPARE(control<QLabel>(splash, "lblVersion")->palette().color(QPalette::WindowText),
             colourFromValue(text));
    // The stored text colour is also the face of the button, so it is looked for under the Button
    // role here and under WindowText for the label.
    QCOMPARE(control<QToolButton>(splash, "Command1")->palette().color(QPalette::Button),
             colourFromValue(text));
}

void StartupTest::backdropPreparationSetsUnitFlags()
{
    Fixture f;
    // Both fields get values other than the expected ones before the start, so the test can pass
    // only if start() writes them: 2.5 must become 0.1 and 1 must become 0.
    f.program.model.FitAllowance = 2.5f;
    f.program.model.SkipUnitConversion = 1;
    f.program.start();
    QCOMPARE(f.program.model.FitAllowance, 0.1f);
    QCOMPARE(f.program.model.SkipUnitConversion, qint16(0));
}

void StartupTest::lineSetScreenPreparationCreatesLayoutScreenFirst_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("secondAscender");
    QTest::newRow("en_US") << "en_US"
                           << "1.5";
    QTest::newRow("de_DE") << "de_DE"
                           << "1,5";
}

void StartupTest::lineSetScreenPreparationCreatesLayoutScreenFirst()
{
    QFETCH(QString, locale);
    QFETCH(QString, secondAscender);
    QLocale::setDefault(QLocale(locale));
    Fixture f;
    f.program.start();
    // Set after start() and before the line-set screen is first asked for, so the 0 found below
    // shows that preparing that screen resets the count.
    f.program.model.PreviewRescaleCount = 3;
    // The first request creates the line-set screen, and the layout screen must exist as a result.
    // Nothing here asks for the layout screen before hasLayoutScreen() is checked.
    form1 &lineSet = f.program.lineSetScreen();
    QVERIFY(f.program.hasLayoutScreen());
    QCOMPARE(f.program.model.NibsFrameBaseHeight, 2050.0f);
    QCOMPARE(f.program.model.NibsFrameTop, 2400.0f);
    QCOMPARE(f.program.model.PreviewRescaleCount, qint16(0));
    QCOMPARE(lineSet.size(), QSize(640, 480)); // 9600 x 7200 twips
    QCOMPARE(control<TextBox>(lineSet, "Text1")->text(), secondAscender);
    QCOMPARE(control<TextBox>(lineSet, "Text16")->text(), "0");
    QCOMPARE(control<TextBox>(lineSet, "Text9")->text(), "85");
    // The expected text is made with the current default locale, so it is "0.1" for en_US and
    // "0,1" for de_DE.
    QCOMPARE(control<TextBox>(f.program.layoutScreen(), "Text7")->text(), QLocale().toString(0.1));
    QCOMPARE(f.program.model.PrevPageWidth, 8.5f);

    // ReadSettings reads the real boxes of both screens.
    f.program.ReadSettings();
    // The total is 18.5 while Text3 holds 6.5. Changing that box to 4 takes off 2.5 and gives 16,
    // so a fresh call must read the box again and not reuse the earlier total.
    QCOMPARE(f.program.model.LineSetNibs, 18.5f);
    QCOMPARE(f.program.model.PageHeight, 11.0f);
    control<TextBox>(lineSet, "Text3")->setText("4");
    f.program.ReadSettings();
    QCOMPARE(f.program.model.LineSetNibs, 16.0f);
}

void StartupTest::preferencesStayInTheirOwnFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("prefs.ini");
    {
        // The inner block ends this object's life before the file is opened below, so the value is
        // looked for after its writer is gone.
        SettingsPreferences preferences(path);
        QVERIFY(!preferences.read("topdeadp"));
        preferences.write("topdeadp", "0.3");
    }
    QSettings file(path, QSettings::IniFormat);
    // The key sits in the group "startup" of the file, although callers name it without the group.
    QCOMPARE(file.value("startup/topdeadp").toString(), "0.3");
    SettingsPreferences again(path);
    QCOMPARE(again.read("topdeadp").value_or(QString()), "0.3");
}

// One store, started under one locale and then another: a dead space typed under the first, or stored
// by an older version in its user's form, is the same length under the second.
void StartupTest::storedLengthsAcrossLocales_data()
{
    // A row fills the store in one of three ways: by typing into the layout screen, by writing a
    // bare value as an older version left it, or by a raw line put into the file. The last column
    // is the length in inches, whatever unit was typed.
    QTest::addColumn<QString>(
        "stored"); // already in the store; "key=value": a line typed into it; empty: nothing
    QTest::addColumn<QString>("typedUnder"); // empty: nothing typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("startedUnder");
    QTest::addColumn<float>("inches");
    QTest::newRow("typed under de_DE, started under en_US") << ""
                                                            << "de_DE"
                                                            << "0,2" << false << "en_US" << 0.2f;
    QTest::newRow("typed under de_DE, started under ar_EG") << ""
                                                            << "de_DE"
                                                            << "0,35" << false << "ar_EG" << 0.35f;
    QTest::newRow("typed under en_US, started under de_DE") << ""
                                                            << "en_US"
                                                            << "0.2" << false << "de_DE" << 0.2f;
    QTest::newRow("typed under ar_EG, started under de_DE") << ""
                                                            << "ar_EG"
                                                            << "0.3" << false << "de_DE" << 0.3f;
    // 5.5 mm is about 0.2165 in. The store must carry the converted length, since the second start
    // is not told that millimetres were used.
    QTest::newRow("millimetres under de_DE, started under en_US")
        << ""
        << "de_DE"
        << "5,5" << true << "en_US" << float(5.5 / 25.4);
    QTest::newRow("older de_DE store, started under en_US") << "0,2"
                                                            << ""
                                                            << "" << false << "en_US" << 0.2f;
    QTest::newRow("older de_DE store from millimetres, started under ar_EG")
        << "0,196850393700787"
        << ""
        << "" << false << "ar_EG" << float(5 / 25.4);
    QTest::newRow("older en_US store, started under de_DE") << "0.3"
                                                            << ""
                                                            << "" << false << "de_DE" << 0.3f;
    // QSettings takes an unquoted comma in an ini file as a list separator, so 0,2 is read as the
    // two items 0 and 2. They have to be joined again to give 0.2.
    QTest::newRow("typed into the store with a comma and no quotes, started under en_US")
        << "topdeadp=0,2"
        << ""
        << "" << false << "en_US" << 0.2f;
    QTest::newRow("typed into the store with a comma and no quotes, started under de_DE")
        << "topdeadp=0,35"
        << ""
        << "" << false << "de_DE" << 0.35f;
}

void StartupTest::storedLengthsAcrossLocales()
{
    QFETCH(QString, stored);
    QFETCH(QString, typedUnder);
    QFETCH(QString, typed);
    QFETCH(bool, millimetres);
    QFETCH(QString, startedUnder);
    QFETCH(float, inches);
    QTemporaryDir folder;
    const QString store = folder.filePath("nibruler.ini");
    // A start of the program on the store.
    struct Start
    {
        // The members are built in the order they are declared, not in the order written here. The
        // program comes last because it is handed the other three, and it is therefore also
        // destroyed first.
        explicit Start(const QString &path) : preferences(path), program(messages, preferences, &dialogs)
        {
            // Exiting is replaced by a function that does nothing, so a request to exit cannot end
            // the test run.
            program.exitProgram = [](int) {
            };
            // Taken from the default locale at this moment, so the caller must set the locale
            // before creating a Start.
            program.model.DecimalSeparator = userDecimalSeparator();
            program.start();
        }
        SettingsPreferences preferences;
        RecordingMessageSink messages;
        ScriptedDialogs dialogs;
        Program program;
    };
    // An equals sign marks a raw line. It is written to the file directly, because storing it
    // through the preferences could add the quotes that this case must do without.
    if (stored.contains('=')) {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[startup]\n" + stored.toLatin1() + '\n');
    } else if (!stored.isEmpty()) {
        // The temporary object is gone at the end of the statement, before any Start opens the
        // same store.
        SettingsPreferences(store).write("topdeadp", stored);
    }
    if (!typedUnder.isEmpty()) {
        QLocale::setDefault(QLocale(typedUnder));
        // This first run lives in its own block, so it is destroyed before the second one starts
        // on the same store.
        Start first(store);
        Form2 &layout = Fixture::shown(first.program.layoutScreen());
        if (millimetres)
            control<QRadioButton>(layout, "Option2")->click();
        typeAndLeave(control<TextBox>(layout, "Text21"), typed, control<TextBox>(layout, "Text18"));
        // A second value is stored next to the dead space and read back in the later run, to show
        // that it too survives the change of locale.
        storeCalibration(first.preferences, 1.25);
        QVERIFY(first.messages.messages().isEmpty());
        // Kept in the one form that every locale reads alike.
        QVERIFY2(!first.preferences.read("topdeadp").value_or("").contains(','),
                 qPrintable(*first.preferences.read("topdeadp")));
    }

    QLocale::setDefault(QLocale(startedUnder));
    Start then(store);
    Form2 &layout = then.program.layoutScreen();
    // The model is compared in inches and the box in the text of the current locale, so a length
    // that is right but shown in the wrong form still fails.
    QCOMPARE(then.program.model.PrevTopDeadSpacePortrait, inches);
    QCOMPARE(control<TextBox>(layout, "Text21")->text(), displayText(inches, 2));
    if (!typedUnder.isEmpty())
        QCOMPARE(storedCalibration(then.preferences), 1.25);
    QVERIFY(then.messages.messages().isEmpty());
}

void StartupTest::messageBoxShowsPlainTextLines()
{
    QMessageBox box;
    MessageBoxSink::configure(box, *catalogueMessage(4));
    QCOMPARE(box.windowTitle(), "Input Error");
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QCOMPARE(box.text().split('\n').size(), 3);
    QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));

    // The same box is set up again on purpose: the warning icon from the first message must be
    // cleared, and the tags must stay visible as text and not turn into bold type.
    MessageBoxSink::configure(box, Message{0, "Input Error", "<b>not bold</b>", MessageIcon::None});
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QCOMPARE(box.icon(), QMessageBox::NoIcon);
    MessageBoxSink::configure(box, *catalogueMessage(12));
    QCOMPARE(box.icon(), QMessageBox::Critical);
    QCOMPARE(box.text(), "No file selected\n");
}

// The icon comes from the resources of a static library, which are lost without a word when they are not
// linked; the desktop entry's name is the one installed, or the desktop shows no icon for the window.
void StartupTest::windowsCarryTheProgramsIcon()
{
    const QString entry = QGuiApplication::desktopFileName();
    QVERIFY(QFileInfo::exists(QStringLiteral(NIBRULER_TEST_DATA "/../../data/%1.desktop").arg(entry)));
    QVERIFY(QFileInfo::exists(QStringLiteral(NIBRULER_TEST_DATA "/../../data/icons/%1.svg").arg(entry)));
    Fixture f;
    f.program.start();
    const QIcon icon = f.program.splash().windowIcon();
    // QIcon may return a pixmap smaller than asked for but not enlarge one, so the exact size at
    // 256 shows that the icon has enough detail, and a null pixmap shows that it has no image at
    // all.
    for (int size : {16, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        QVERIFY2(!pixmap.isNull(), qPrintable(QString::number(size)));
        QCOMPARE(pixmap.size(), QSize(size, size));
    }
}

void StartupTest::designFromOutside_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QByteArray>("copiedAs"); // a name, as bytes, the design is given under instead
    // The numbers of the messages expected, in order. An empty list also means that the design
    // opens, which decides what the test checks afterwards.
    QTest::addColumn<QList<int>>("messages");
    // "sheet": the design's sheet, made by --pdf, is given; "plain": a PDF of Qt's, which holds none.
    QTest::addColumn<QString>("pdf");
    QTest::newRow("a design") << QString(NIBRULER_TEST_DATA "/uncials-104.nbr") << QByteArray()
                              << QList<int>{} << "";
    QTest::newRow("not a design") << QString(NIBRULER_TEST_DATA "/../test_startup.cpp") << QByteArray()
                                  << QList<int>{13} << "";
    QTest::newRow("no such file") << QString(NIBRULER_TEST_DATA "/no-such-design.nbr") << QByteArray()
                                  << QList<int>{14} << "";
    // The bytes 0xFF and 0xFE cannot occur in valid UTF-8, yet Linux allows them in a file name.
    // Such a file must open like any other.
    QTest::newRow("a name not valid UTF-8") << QString(NIBRULER_TEST_DATA "/uncials-104.nbr")
                                            << QByteArray("u\xFF\xFE.nbr") << QList<int>{} << "";
    QTest::newRow("a sheet's PDF") << QString(NIBRULER_TEST_DATA "/uncials-104.nbr") << QByteArray()
                                   << QList<int>{} << "sheet";
    // The program's own message, beside the catalogue's.
    QTest::newRow("a PDF without a design") << QString() << QByteArray() << QList<int>{0} << "plain";
}

// nibruler DESIGN.nbr: the opening screen, the design opened, then the line-set screen; or the message
// and the opening screen.
void StartupTest::designFromOutside()
{
    QFETCH(QString, design);
    QFETCH(QByteArray, copiedAs);
    QFETCH(QList<int>, messages);
    QFETCH(QString, pdf);
    QTemporaryDir folder;
    // Built from bytes, since the name may not survive a plain conversion to text. The guard below
    // is declared after the folder, so it runs first and the folder is empty of this name when it
    // is removed.
    const QByteArray copy = QFile::encodeName(folder.path()) + '/' + copiedAs;
    // QTemporaryDir cannot remove a name it cannot decode.
    const auto removeCopy = qScopeGuard([&copy] { ::unlink(copy.constData()); });
    if (pdf == "sheet") {
        const QString sheet = folder.filePath("sheet.pdf");
        QCOMPARE(runWithoutWindow(parseCommandLine({"--pdf", sheet, design})), 0);
        design = sheet;
    } else if (pdf == "plain") {
        design = folder.filePath("plain.pdf");
        // The painter is a temporary and finishes with its statement, and the writer goes at the
        // end of the block, so the PDF is complete before it is given to the program.
        QPdfWriter writer(design);
        QPainter(&writer).drawLine(0, 0, 100, 100);
    }
    if (!copiedAs.isEmpty()) {
        QFile source(design);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // The system call is used because QFile takes its name as a QString, while this one has to
        // reach the disk byte for byte.
        const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT, 0644);
        // The write is tried only if the file was opened, and writing fewer bytes than given
        // counts as a failure.
        QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size());
        ::close(fd);
        // As main() takes it from its arguments.
        const CommandLine commandLine = parseCommandLine(argumentsFromBytes({copy}));
        QCOMPARE(commandLine.mode, CommandLine::Mode::Window);
        QCOMPARE(argumentEncodingError(commandLine), std::nullopt);
        // The design's name is now the text that came through the argument parser, so opening it
        // below shows that the odd bytes can be found again on disk.
        design = commandLine.designs.constFirst();
    }
    // The stored background of 255 is there to differ from the one in the file, so that the last
    // check can tell which of the two was used.
    Fixture f({{"color1", "255"}});
    f.program.start();
    openDesignFromOutside(f.program, design);
    QCOMPARE(f.numbers(), messages);
    const bool opened = messages.isEmpty();
    // One screen replaces the other: an opened design hides the opening screen, and a failed one
    // leaves it up.
    QCOMPARE(f.program.splash().isVisible(), !opened);
    // hasLineSetScreen() has to be asked first, because lineSetScreen() creates the screen if
    // there is none.
    QCOMPARE(f.program.hasLineSetScreen() && f.program.lineSetScreen().isVisible(), opened);
    if (!opened)
        return;
    form1 &lineSet = f.program.lineSetScreen();
    QCOMPARE(control<QLineEdit>(lineSet, "Text3")->text(), "4"); // the file's x-height
    // Drawn in the file's screen colours, not the stored ones.
    QCOMPARE(background(&lineSet), colourFromValue(f.program.screenColours().background));
    QVERIFY(f.program.screenColours().background != 255);
}

void StartupTest::qtDialogsInTheUsersLanguage()
{
    // The loader installs the translator and returns it, or returns null if there are no texts for
    // the locale. The test has to remove and delete it, or later lookups would still be in German.
    QTranslator *german = loadQtTranslations(*QCoreApplication::instance(), QLocale("de_DE"));
    QVERIFY2(german, "Debian's Qt translations (qt6-translations-l10n) are not installed");
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), "Drucken");
    // Removed before it is deleted, so the application does not keep a pointer to it. The lookup
    // then falls back to the source text, "Print".
    QCoreApplication::removeTranslator(german);
    delete german;
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), "Print");
    // A language Qt has no texts for leaves them as they are.
    QVERIFY(!loadQtTranslations(*QCoreApplication::instance(), QLocale("kl_GL")));
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
