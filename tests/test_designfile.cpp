// SPDX-License-Identifier: GPL-3.0-or-later
#include "combopicks.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/designformat.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

using namespace nibruler;

namespace {

// A file's whole bytes; none when it cannot be read, which every comparison then shows.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored settings go to the base class first, so they are in place when program.start() runs.
// A default-constructed Fixture has none, which makes it the fresh start that a reopened design is
// compared with.
struct Fixture : ProgramFixture
{
    explicit Fixture(const QMap<QString, QString> &stored = {}) : ProgramFixture(stored)
    {
        program.start();
        lineSet().show();
        layout();
    }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    // Every text and choice a design file carries as such, as the screens show them (the lengths it
    // carries as numbers are compared by value).
    QStringList state()
    {
        // The list is compared by position, so the order here is fixed but carries no meaning.
        // QCOMPARE on two such lists reports the first index that differs. A control added to the
        // design file should be added here too, or its loss on the way through a file goes
        // unnoticed by the comparisons built on state().
        form1 &a = lineSet();
        Form2 &b = layout();
        QStringList all;
        for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9", "Text14",
                                "Text16", "Text17", "Text19", "Text20"})
            all << control<TextBox>(a, box)->text();
        // The lengths, dead spaces among them, open as the file holds them, not as they were shown: their
        // values are compared instead.
        for (const char *box : {"Text1", "Text5", "Text15"})
            all << control<TextBox>(b, box)->text();
        for (const char *option : {"Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
            all << (control<QRadioButton>(a, option)->isChecked() ? "on" : "off");
        for (const char *option : {"Option1", "Option2", "Option3", "Option4", "Option9", "Option10"})
            all << (control<QRadioButton>(b, option)->isChecked() ? "on" : "off");
        // The check state is kept as a number because a box can be partially checked: 0, 1 and 2
        // stay three different entries, where isChecked() would merge the last two.
        for (const char *check : {"Check1", "Check2", "Check3"})
            all << QString::number(control<QCheckBox>(b, check)->checkState());
        all << QString::number(control<Swatch>(program.splash(), "Picture1")->backColor())
            << QString::number(control<Swatch>(program.splash(), "Picture2")->backColor())
            << QString::number(control<Swatch>(b, "Picture1")->backColor())
            << control<QComboBox>(b, "Combo1")->currentText()
            << control<QComboBox>(b, "Combo2")->currentText() << control<QLabel>(b, "Label7")->text();
        return all;
    }
};

// The order matters to a caller: roundTripUnderEveryLocale takes index 3 as the nib width and
// index 4 as the top margin. Comparing two of these lists uses == on each float, so lengths must
// match exactly, whereas QCOMPARE on two single floats allows a small relative difference.
QList<float> lengths(const SettingsModel &model)
{
    return {model.PrevSlopeLineSpacing,
            model.PrevPageHeight,
            model.PrevPageWidth,
            model.PrevNibWidth,
            model.PrevTopMargin,
            model.PrevLeftMargin,
            model.PrevLineLength,
            model.PrevTopDeadSpacePortrait,
            model.PrevLeftDeadSpacePortrait,
            model.PrevTopDeadSpaceLandscape,
            model.PrevLeftDeadSpaceLandscape};
}

QString dataFile(const char *name)
{
    // NIBRULER_TEST_DATA has to be a string literal given by the build, since it is joined to the
    // "/" by adjacent-literal concatenation.
    return QStringLiteral(NIBRULER_TEST_DATA "/") + QString::fromLatin1(name);
}

// What a file dialog showed once it had listed its folder.
struct FileDialogSeen
{
    // This is the canonical path, with symbolic links resolved, so it has to be compared with
    // another canonicalPath(). A temporary folder reached through a link would otherwise look like
    // a different folder.
    QString folder;
    QString fileName;
    QStringList filters;
    QStringList files; // the names that can be chosen, sorted
};

// Watches for the next file dialog, waits until it lists the files expected (or 5 s), notes what it
// shows and cancels it.
class FileDialogWatch : public QObject
{
public:
    // Create the watch before the click that opens the dialog. A modal dialog blocks the click in
    // its own event loop, and this timer is what still runs inside that loop. The expected names
    // must be in QStringList::sort() order, in which "README" comes before "design.nbr".
    explicit FileDialogWatch(const QStringList &expected) : m_expected(expected)
    {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogWatch::look);
        m_timer.start(20);
        // The five seconds count from here, not from the moment the dialog appears, so time spent
        // opening the dialog uses part of them.
        m_since.start();
    }
    // This stays empty when no dialog was found. Callers therefore check it with QVERIFY before
    // reading a member.
    std::optional<FileDialogSeen> seen;

private:
    void look()
    {
        // This finds Qt's own dialog widget. A native dialog of the desktop is no QWidget of this
        // process and would not be seen here. While no dialog is up the method returns and the
        // timer tries again 20 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // QFileSystemModel fills itself from a background thread, so the rows counted below may be
        // a part of the folder, or none, on the first ticks. That is why the listing is compared
        // with the expected names before it is accepted.
        const auto *model = dialog->findChild<QFileSystemModel *>();
        const QModelIndex folder = model->index(dialog->directory().absolutePath());
        QStringList files;
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex entry = model->index(row, 0, folder);
            // A row can be listed but greyed out, and such a row cannot be chosen, so it is left
            // out.
            if (entry.flags() & Qt::ItemIsEnabled)
                files.append(entry.data().toString());
        }
        files.sort();
        // A wrong listing is still recorded once the time is up. The caller's comparison then
        // fails and shows the names found, where waiting on would leave the test hanging in the
        // modal dialog.
        if (files != m_expected && m_since.elapsed() < 5000)
            return; // still listing
        // The timer stops before the dialog is closed, so no later tick can look at another dialog
        // and overwrite what was noted.
        m_timer.stop();
        QStringList filters;
        // "fileTypeCombo" and "fileNameEdit" below are object names inside Qt's own file dialog.
        // They are not part of its public interface, so a change in Qt shows here first.
        const auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        for (int i = 0; i < types->count(); ++i)
            filters.append(types->itemText(i));
        // Everything is copied while the dialog still exists. The caller reads it after the click
        // has returned, when the dialog may be gone.
        seen = FileDialogSeen{dialog->directory().canonicalPath(),
                              dialog->findChild<QLineEdit *>("fileNameEdit")->text(), filters, files};
        // Rejecting ends the dialog's event loop, which lets the blocked mouse click in the test
        // return. It also counts as the user's Cancel, so the tests can check what the program
        // does then.
        dialog->reject();
    }

    QStringList m_expected;
    QTimer m_timer;
    QElapsedTimer m_since;
};

// A variable of the environment set for the test's length.
class EnvironmentScope
{
public:
    // The old value is read in the initialiser list, before the body overwrites it. The name is
    // kept as a bare pointer, so it must outlive the scope object; the callers pass string
    // literals.
    EnvironmentScope(const char *name, const QString &value) : m_name(name), m_old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentScope() { qputenv(m_name, m_old); }

private:
    const char *m_name;
    QByteArray m_old;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without that ending, which then runs once for each
// row and reads its values with QFETCH.
class DesignFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test.
    void initTestCase() { describeApplication(); }
    // This runs before every test and every data row. Several tests change the default locale and
    // do not put it back, and this is what keeps one row's locale out of the next.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void saveAndOpenRestoresTheDesign();
    void openingNothing();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void lineEndsAndRefusals_data();
    void lineEndsAndRefusals();
    void olderVersions();
    void styledDesignsOpenAndSave();
    void openedLengthsAreTheFilesLengths_data();
    void openedLengthsAreTheFilesLengths();
    void landscapeFileOpensAsSaved();
    void marginsCheckedOnOpening_data();
    void marginsCheckedOnOpening();
    void blanksAroundTextNumbers_data();
    void blanksAroundTextNumbers();
    void textLinesTakeTheUserSeparator_data();
    void textLinesTakeTheUserSeparator();
    void roundTripUnderEveryLocale_data();
    void roundTripUnderEveryLocale();
    void savedDesignsOpenUnchanged_data();
    void savedDesignsOpenUnchanged();
    void saveFailureIsReported();
    void fileDialogs_data();
    void fileDialogs();
};

void DesignFileTest::saveAndOpenRestoresTheDesign()
{
    QTemporaryDir folder;
    QStringList saved;
    QList<float> savedLengths;
    {
        // The program that saves lives in this inner block and is gone before the second one opens
        // the file. What the second one shows can then have come from the file or from its own
        // defaults, and the values chosen below differ from a fresh start so that the two can be
        // told apart.
        Fixture f;
        form1 &lineSet = f.lineSet();
        Form2 &layout = f.layout();
        control<QRadioButton>(lineSet, "Option3")->click();
        control<TextBox>(lineSet, "Text16")->setText("2");
        control<QRadioButton>(lineSet, "Option5")->click();
        control<TextBox>(lineSet, "Text3")->setText("5.5");
        control<TextBox>(lineSet, "Text9")->setText("80");
        f.program.setScreenColours({0xE0E0E0, kDesignTextColour});
        control<QRadioButton>(layout, "Option2")->setChecked(true);
        control<QRadioButton>(layout, "Option4")->setChecked(true);
        control<TextBox>(layout, "Text1")->setText("3");
        control<QCheckBox>(layout, "Check2")->setChecked(false);
        control<Swatch>(layout, "Picture1")->setBackColor(255);
        ProgramFixture::shown(layout);
        QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo1"), "Speedball"));
        QVERIFY(combopicks::pick(control<QComboBox>(layout, "Combo2"), "C1/4"));
        layout.UpdateLayout();
        // The count is chosen after UpdateLayout(), so the layout run does not see it here. The
        // reopened design is checked further down for having laid itself out with it.
        control<QRadioButton>(layout, "Option10")->setChecked(true);
        control<TextBox>(layout, "Text15")->setText("2");
        // The state is taken before the save, so a save that altered the screens would also show
        // up as a difference.
        saved = f.state();
        savedLengths = lengths(f.program.model);
        // A quarter inch is 0.25 x 25.4 = 6.35 mm. This confirms that the pick reached the box
        // before its value is relied on after reopening.
        QCOMPARE(control<TextBox>(layout, "Text7")->text(), "6.35");

        f.dialogs.setNextFileName(folder.filePath("my design")); // no extension typed
        QTest::mouseClick(control<QToolButton>(layout, "Command4"), Qt::LeftButton);
        QCOMPARE(f.dialogs.lastTitle, "Nibruler");
        QVERIFY(f.dialogs.lastFilters.contains("*.nbr"));
        QVERIFY(f.messages.messages().isEmpty());
    }
    // The name was given as "my design", so the program itself added the extension.
    QVERIFY(QFile::exists(folder.filePath("my design.nbr")));

    Fixture f;
    f.dialogs.setNextFileName(folder.filePath("my design.nbr"));
    QTest::mouseClick(control<QToolButton>(f.lineSet(), "Command2"), Qt::LeftButton);
    // The string handed to the dialog starts with a blank. The list the user sees does not show
    // it, as fileDialogs checks with "All Files(*.*)".
    QCOMPARE(f.dialogs.lastFilters,
             " All Files(*.*);;Nibruler Files (*.nbr);;Nibruler Files and Sheets (*.nbr *.pdf)");
    // numbers() gives the numbers of the messages shown so far, so an empty list means that
    // opening raised none.
    QCOMPARE(f.numbers(), QList<int>{});
    const QStringList opened = f.state();
    // Lengths come back as the file holds them: the nib width 6.35 mm and the paper 279.4 mm.
    QCOMPARE(control<TextBox>(f.layout(), "Text7")->text(), "6.35");
    // The default page height of 11 inches becomes 11 x 25.4 = 279.4 mm.
    QCOMPARE(control<TextBox>(f.layout(), "Text3")->text(), "279.4");
    QCOMPARE(opened, saved);
    // Every length comes back exactly, the landscape dead spaces too, which the file holds as text: not
    // the rounding their boxes showed.
    QCOMPARE(lengths(f.program.model), savedLengths);
    // The dead space starts as 0.25 inch, which is 6.35 mm. Changing the unit puts "6.3" into the
    // box, as landscapeFileOpensAsSaved checks, while the accepted value stays 6.35. The file has
    // to carry the accepted value, or each save and open would shorten the length.
    QCOMPARE(f.program.model.PrevTopDeadSpaceLandscape, 6.35f);
    QCOMPARE(control<TextBox>(f.layout(), "Text8")->text(), "6.35");
    QCOMPARE(control<TextBox>(f.layout(), "Text21")->text(), "6.35");
    // "Yes" with 2 opens as "Yes" with 2, and the layout follows it.
    QVERIFY(control<QRadioButton>(f.layout(), "Option10")->isChecked());
    QCOMPARE(control<TextBox>(f.layout(), "Text15")->text(), "2");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));
    QCOMPARE(f.program.model.FitAllowance, 2.5f);
    // The colours reach the opening screen and the backdrop.
    QCOMPARE(control<QFrame>(f.program.splash(), "Frame1")->palette().color(QPalette::Window),
             QColor(0xE0, 0xE0, 0xE0));
}

// A styled design opens with its styles and saves as it was opened; without styles it saves as version
// 110 did, and a file of that version opens plain whatever the design had.
void DesignFileTest::styledDesignsOpenAndSave()
{
    Fixture f;
    DesignDocument &document = f.program.document();
    // A pen angle typed and not yet committed goes with the design it was typed into.
    document.type(LineStyleField::PenAngle, QStringLiteral("12"));
    QVERIFY(f.program.OpenSettingsFile(dataFile("styled-a4-landscape-120.nbr")));
    QCOMPARE(f.numbers(), QList<int>{});
    QCOMPARE(document.design().text(LineStyleField::PenAngle), QStringLiteral("30"));
    // Opening a design sets a new starting point: nothing counts as changed, although the document
    // had a pending entry just before.
    QVERIFY(!document.changedSinceKept());
    // The expected styles are written out by hand, so reading is checked against them and writing
    // is checked against the file's bytes. Comparing only a read with a write would let the same
    // mistake in both cancel out.
    LineStyles expected;
    expected.midline = true;
    expected.dash = {LineDash::Solid, LineDash::Dashed, LineDash::Dotted, LineDash::Dotted, LineDash::Dashed};
    expected.colour = {kNoStyleColour, 8421504, 12632256, 255, kNoStyleColour};
    expected.penAngleGuides = true;
    expected.penAngleDegrees = 30;
    expected.penAngleSpacingNibs = 4;
    expected.scaleBar = true;
    expected.xHeightTint = 15790320;
    QCOMPARE(document.design().lineStyles, expected);
    QCOMPARE(document.savedBytes(), fileBytes(dataFile("styled-a4-landscape-120.nbr")));

    // Plain styles must give exactly the bytes of the other data file. The two files therefore
    // describe the same design apart from the version and the styles, and a change to one of them
    // needs the same change in the other.
    document.setLineStyles(LineStyles{});
    QVERIFY(document.changedSinceKept()); // Exit and Open ask to save it
    QCOMPARE(document.savedBytes(), fileBytes(dataFile("caption-a4-landscape-110.nbr")));

    // The styles are put back so that the plain file has something to clear. Without this the
    // check for plain styles would pass even if opening left them alone.
    document.setLineStyles(expected);
    QVERIFY(f.program.OpenSettingsFile(dataFile("caption-a4-landscape-110.nbr")));
    QVERIFY(document.design().lineStyles.isPlain());
    QCOMPARE(document.savedBytes(), fileBytes(dataFile("caption-a4-landscape-110.nbr")));
}

void DesignFileTest::openingNothing()
{
    Fixture f;
    const QStringList before = f.state();
    f.dialogs.setNextCancel();
    QTest::mouseClick(control<QToolButton>(f.lineSet(), "Command2"), Qt::LeftButton);
    // Cancelling the open dialog is itself reported, with message 12. Cancelling the save dialog
    // is silent, as saveFailureIsReported checks.
    QCOMPARE(f.numbers(), QList<int>{12});
    QCOMPARE(f.state(), before);
}

void DesignFileTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("reason"); // the message's last line
    // The bad files are made by editing the bytes of a good one, so each has a single thing wrong
    // with it. Should a search text below no longer occur in the data file, the bytes stay good,
    // the file opens, and the row fails instead of passing for no reason.
    QFile good(dataFile("foundational-100.nbr"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    const QString header =
        "The first line is not a Nibruler header (nibruler120, nibruler110, nibruler104 or nibruler) but ";
    // Message 13 is for a first line that is no header, 14 for anything wrong after it. The header
    // is matched with its case, so a capital N is enough to be refused.
    QTest::newRow("not a settings file")
        << QByteArray("Nibruler110\r\n1\r\n") << 13 << header + "\"Nibruler110\"";
    QTest::newRow("cut short") << bytes.left(bytes.indexOf(" 7.5 ")) << 14
                               << "The file ends after line 29, but a nibruler file has 41 lines";
    // The blanks belong to the search text. They tie it to a whole number line and keep it from
    // matching the same digits inside a longer number.
    QTest::newRow("bad length") << QByteArray(bytes).replace(" 8.5 ", " 8x5 ") << 14
                                << "Line 25 is not a number but \" 8x5 \"";
    // 3E+38 still fits a single, whose largest value is about 3.4E+38. It is therefore the limit
    // of 100000 that refuses it, not a failed conversion.
    QTest::newRow("page height 3e38") << QByteArray(bytes).replace(" 11 ", " 3E+38 ") << 14
                                      << "Line 24 is refused: This number is too large The largest number "
                                         "allowed is 100000; it holds \" 3E+38 \"";
    // The minus sign takes the place of the leading blank, so the line reads "-.125 ".
    QTest::newRow("negative nib width")
        << QByteArray(bytes).replace(" .125 ", "-.125 ") << 14
        << "Line 26 is refused: This is not a positive number; it holds \"-.125 \"";
    // One byte-order mark says UTF-8; a second is then part of the first line.
    QTest::newRow("byte order mark twice")
        << "\xEF\xBB\xBF\xEF\xBB\xBF" + bytes << 13 << header + "\"\\xEF\\xBB\\xBFnibruler\"";
    QTest::newRow("CR CR LF") << QByteArray(bytes).replace("\r\n", "\r\r\n") << 14
                              << "Line 2 is refused: This is not recognised as a number; it holds \"\"";
    QTest::newRow("empty") << QByteArray() << 13
                           << "The file is empty, so its first line is not a Nibruler header";
    // Version 120's lines are checked as any other.
    QFile styledFile(dataFile("styled-a4-landscape-120.nbr"));
    QVERIFY(styledFile.open(QIODevice::ReadOnly));
    const QByteArray styled = styledFile.readAll();
    QTest::newRow("midline 2") << QByteArray(styled).replace("6.35\r\n 1 \r\nSolid", "6.35\r\n 2 \r\nSolid")
                               << 14 << "Line 48 is not a check-box state (0 or 1) but \" 2 \"";
    QTest::newRow("pen angle 90") << QByteArray(styled).replace(" 30 \r\n", " 90 \r\n") << 14
                                  << "Line 60 is not a pen angle from 1 to 89 degrees but \" 90 \"";
    QTest::newRow("unknown style") << QByteArray(styled).replace("Dotted\r\nDotted", "Dotted\r\nDots") << 14
                                   << "Line 52 is not a line style (Solid, Dashed or Dotted) but \"Dots\"";
    // The tint 15790320 is on the last line, 63, so the cut leaves 62.
    QTest::newRow("version 120 cut short")
        << styled.left(styled.indexOf(" 15790320 ")) << 14
        << "The file ends after line 62, but a nibruler120 file has 63 lines";
}

void DesignFileTest::badFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    QFETCH(QString, reason);
    Fixture f;
    const QString path = f.folder.filePath("bad.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The state is taken just before the attempt. A reader that filled the screens line by line
    // and stopped at the bad one would leave the earlier lines behind, and the comparison below
    // would show it.
    const QStringList before = f.state();
    QVERIFY(!f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{message});
    QCOMPARE(f.state(), before);
    QVERIFY(f.program.document().design().lineStyles.isPlain());
    // The message as it always was, and under it what is wrong.
    const QStringList said = f.messages.messages().constFirst().text.split(kMessageLineBreak);
    // The catalogue text may end with a line break, which leaves an empty last entry after the
    // split. It is dropped so that the size of this list is exactly the number of lines before the
    // reason, and what follows them must be that one line.
    QStringList kept = catalogueMessage(message)->text.split(kMessageLineBreak);
    if (kept.constLast().isEmpty())
        kept.removeLast();
    QCOMPARE(said.mid(0, kept.size()), kept);
    QCOMPARE(said.mid(kept.size()), QStringList{reason});
}

// A design copied from another system opens whatever its line ends, in the window and on the command
// line; one that is still refused keeps the window's message, and the command line says what is wrong.
void DesignFileTest::lineEndsAndRefusals_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("message"); // 0: it opens
    QTest::addColumn<QString>("said");
    // The test replaces "from" by "to" and then turns every CR LF still left into CR. Here the
    // first step has already changed them all.
    QTest::newRow("CR alone") << QByteArray("\r\n") << QByteArray("\r") << 0 << QString();
    // After the first replacement no CR LF is left, so the second finds nothing and the file keeps
    // LF alone.
    QTest::newRow("LF alone") << QByteArray("\r\n") << QByteArray("\n") << 0 << QString();
    // The first replacement changes the header line and the second changes the rest, so the whole
    // file ends its lines with CR. The text expected starts in lower case because the command line
    // puts the reason into a sentence of its own, while the window gives it a line.
    QTest::newRow("CR alone, a header in capitals")
        << QByteArray("nibruler110\r\n") << QByteArray("Nibruler110\r") << 13
        << "the first line is not a Nibruler header (nibruler120, nibruler110, nibruler104 or nibruler) but "
           "\"Nibruler110\"";
    QTest::newRow("CR alone, a letter in the paper width")
        << QByteArray(" 8.5 \r\n") << QByteArray(" 8x5 \r") << 14 << "line 25 is not a number but \" 8x5 \"";
}

void DesignFileTest::lineEndsAndRefusals()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, message);
    QFETCH(QString, said);
    Fixture saved;
    const QString path = saved.folder.filePath("design.nbr");
    // SaveSettingsFile returns something that is false on success, the opposite of
    // OpenSettingsFile, which returns true when the file was opened.
    QVERIFY(!saved.program.SaveSettingsFile(path));
    const QByteArray bytes = fileBytes(path);
    // If the saved file did not hold the text to be replaced, the row would test something other
    // than its name says, so that is checked first.
    QVERIFY(bytes.contains(from));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(bytes).replace(from, to).replace("\r\n", "\r"));
    file.close();

    Fixture f;
    QCOMPARE(f.program.OpenSettingsFile(path), message == 0);
    QCOMPARE(f.numbers(), message == 0 ? QList<int>{} : QList<int>{message});
    if (message == 0)
        QCOMPARE(f.state(), saved.state());

    // The same file goes through the command line as a separate run. It must agree with the window
    // on whether the design opens, with exit code 0 for printed and 1 for refused.
    const Run run = runProgram(saved.folder.path(), {"--pdf", saved.folder.filePath("sheet.pdf"), path});
    QCOMPARE(run.exitCode, message == 0 ? 0 : 1);
    if (message == 0)
        QCOMPARE(QString::fromUtf8(run.errors), QString());
    else
        QVERIFY2(QString::fromUtf8(run.errors).contains(said), run.errors.constData());
}

void DesignFileTest::olderVersions()
{
    Fixture f;
    // Both older files are opened in the same program, one after the other, so the second meets
    // what the first left behind: inches, and dead spaces in inches.
    QVERIFY(f.program.OpenSettingsFile(dataFile("foundational-100.nbr")));
    Form2 &layout = f.layout();
    QCOMPARE(control<TextBox>(f.lineSet(), "Text2")->text(), "1.5");
    QVERIFY(control<QRadioButton>(f.lineSet(), "Option4")->isChecked() &&
            control<QRadioButton>(f.lineSet(), "Option5")->isChecked());
    QCOMPARE(control<TextBox>(layout, "Text7")->text(), "0.125"); // as the file holds it, not rounded to 0.13
    QCOMPARE(control<TextBox>(layout, "Text3")->text(), "11");
    QCOMPARE(control<TextBox>(layout, "Text5")->text(),
             "Nibruler. NIB:width = 0.1 in."); // no caption in this version
    QCOMPARE(control<Swatch>(layout, "Picture1")->backColor(), 0);
    QCOMPARE(f.program.model.PrevNibWidth, 0.125f);
    QVERIFY(f.messages.messages().isEmpty());

    // A millimetre file opened while inch is selected: its lengths as they stand, the landscape dead
    // spaces it does not carry converted to keep their length.
    QVERIFY(f.program.OpenSettingsFile(dataFile("uncials-104.nbr")));
    QCOMPARE(control<QLabel>(layout, "Label7")->text(), "mm");
    QCOMPARE(control<TextBox>(layout, "Text3")->text(), "297");
    QCOMPARE(control<TextBox>(layout, "Text2")->text(), "12.7");
    QCOMPARE(control<TextBox>(layout, "Text6")->text(), "6.3");
    // The file gives no landscape dead spaces, so the 0.25 inch already held is converted. As a
    // single the product is just under 6.35, which the box above shows as 6.3 while the model
    // keeps the full value.
    QCOMPARE(f.program.model.PrevLeftDeadSpaceLandscape, 0.25f * 25.4f);
    QVERIFY(control<QRadioButton>(layout, "Option4")->isChecked());
    QVERIFY(control<TextBox>(layout, "Text6")->isEnabled());
    QCOMPARE(control<TextBox>(layout, "Text5")->text(), QString::fromUtf8("Uncials ½ size – 2 mm"));
    QCOMPARE(control<Swatch>(layout, "Picture1")->backColor(), 8421504);
    // A colour is a signed 32-bit number here, and a negative one has to come through unchanged.
    QCOMPARE(control<Swatch>(f.program.splash(), "Picture1")->backColor(), qint32(-2147483633));
    QVERIFY(control<QRadioButton>(f.lineSet(), "Option8")->isChecked() &&
            control<QRadioButton>(f.lineSet(), "Option5")->isChecked());
    QCOMPARE(control<TextBox>(f.lineSet(), "Text1")->text(), "0");
    QVERIFY(f.messages.messages().isEmpty());
}

// Each length goes into its box as the shortest text that reads back as the file's single, so that
// box, accepted value and sheet agree with the file.
void DesignFileTest::openedLengthsAreTheFilesLengths_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("shown");
    // The file may leave out the zero before the separator; the box shows it. The line numbers in
    // this table count from 1.
    QTest::newRow("nib 0.125") << "en_US" << 26 << QByteArray(" .125 ") << "0.125";
    // The file has a point although the user's separator is a comma, so reading must not depend on
    // the locale while the box follows it.
    QTest::newRow("nib 0.125 under de_DE") << "de_DE" << 26 << QByteArray(" .125 ") << "0,125";
    QTest::newRow("Koh-i-noor 0") << "en_US" << 26 << QByteArray(" .01377953 ") << "0.01377953";
    // The box must show 0.0138 in full. If it showed 0.014, leaving the box or laying out again
    // would take 0.014 as the nib width in place of the file's value.
    QTest::newRow("catalogue nib shown 0.014") << "en_US" << 26 << QByteArray(" .0138 ") << "0.0138";
    QTest::newRow("page 11") << "en_US" << 24 << QByteArray(" 11 ") << "11";
    QTest::newRow("paper 8.5") << "en_US" << 25 << QByteArray(" 8.5 ") << "8.5";
    QTest::newRow("A4 from the printer dialog") << "en_US" << 25 << QByteArray(" 8.268056 ") << "8.268056";
    QTest::newRow("top margin shown 0.55") << "en_US" << 27 << QByteArray(" .555 ") << "0.555";
    QTest::newRow("left margin") << "en_US" << 28 << QByteArray(" .755 ") << "0.755";
    QTest::newRow("slope spacing") << "en_US" << 23 << QByteArray(" .333 ") << "0.333";
    QTest::newRow("line length") << "en_US" << 30 << QByteArray(" 7.125 ") << "7.125";
    QTest::newRow("top dead space") << "en_US" << 31 << QByteArray(" .1234 ") << "0.1234";
}

void DesignFileTest::openedLengthsAreTheFilesLengths()
{
    QFETCH(QString, locale);
    QFETCH(int, line);
    QFETCH(QByteArray, written);
    QFETCH(QString, shown);
    // The locale is set before the Fixture is built, so the program starts under it.
    QLocale::setDefault(QLocale(locale));
    QFile good(dataFile("foundational-100.nbr"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    // Splitting at LF leaves the CR at the end of each piece. A replaced line must therefore bring
    // its own CR, and joining with LF gives the file its CR LF ends back. Line n is at index n -
    // 1.
    QList<QByteArray> lines = good.readAll().split('\n');
    lines[line - 1] = written + '\r';
    Fixture f;
    const QString path = f.folder.filePath("design.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n'));
    file.close();
    QVERIFY(f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{});

    Form2 &layout = f.layout();
    SettingsModel &model = f.program.model;
    // The numbers are copied when the map is built, so it has to come after the file is opened. Of
    // each pair the first is the accepted value and the second is what the layout works with. A
    // row for a line that is not a key here makes at() throw.
    const std::map<int, std::tuple<TextBox *, float, float>> lengthLines{
        {23, {control<TextBox>(layout, "Text2"), model.PrevSlopeLineSpacing, model.SlopeLineSpacing}},
        {24, {control<TextBox>(layout, "Text3"), model.PrevPageHeight, model.PageHeight}},
        {25, {control<TextBox>(layout, "Text4"), model.PrevPageWidth, model.PageWidth}},
        {26, {control<TextBox>(layout, "Text7"), model.PrevNibWidth, model.NibWidth}},
        {27, {control<TextBox>(layout, "Text12"), model.PrevTopMargin, model.TopMargin}},
        {28, {control<TextBox>(layout, "Text13"), model.PrevLeftMargin, model.LeftMargin}},
        {30, {control<TextBox>(layout, "Text18"), model.PrevLineLength, model.LineLength}},
        {31,
         {control<TextBox>(layout, "Text21"), model.PrevTopDeadSpacePortrait, model.TopDeadSpacePortrait}}};
    const auto [box, accepted, laidOut] = lengthLines.at(line);
    // The written number is read with the C locale and without its blanks, apart from the code
    // under test.
    const float inFile = QLocale::c().toFloat(QString::fromLatin1(written).trimmed());
    QCOMPARE(box->text(), shown);
    QCOMPARE(accepted, inFile);
    QCOMPARE(laidOut, inFile); // what the last layout read from the box
}

// A landscape design opens as it was saved, whatever the screens held before: here millimetres and
// portrait, whose landscape dead spaces in millimetres would refuse the file's margins.
void DesignFileTest::landscapeFileOpensAsSaved()
{
    QStringList saved;
    QList<float> savedLengths;
    qint16 savedCount = 0;
    Fixture before;
    Form2 &layout = before.layout();
    control<QRadioButton>(layout, "Option4")->click();
    // Setting text from code does not leave the box as a user would, so the box and its accepted
    // value are set as a pair. The same is done for the dead space below.
    control<TextBox>(layout, "Text12")->setText("0.555");
    before.program.model.PrevTopMargin = 0.555f;
    control<TextBox>(layout, "Text8")->setText("0.3");
    before.program.model.PrevTopDeadSpaceLandscape = 0.3f;
    // The layout is run by hand so that the number of line sets that fit belongs to the values
    // just set. It is compared after reopening.
    layout.UpdateLayout();
    saved = before.state();
    savedLengths = lengths(before.program.model);
    savedCount = before.program.model.LineSetsFit;
    const QString path = before.folder.filePath("landscape.nbr");
    QVERIFY(!before.program.SaveSettingsFile(path));
    QVERIFY(before.messages.messages().isEmpty());

    Fixture f;
    control<QRadioButton>(f.layout(), "Option2")->click();
    // The window now holds a landscape dead space of about 6.35. Checked against the file's top
    // margin of 0.555 it would be refused, so the file's own dead spaces and unit have to be in
    // place before the margins are checked.
    QCOMPARE(control<TextBox>(f.layout(), "Text8")->text(), "6.3");
    QVERIFY(f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{});
    QCOMPARE(f.state(), saved);
    QCOMPARE(lengths(f.program.model), savedLengths);
    QCOMPARE(control<TextBox>(f.layout(), "Text12")->text(), "0.555");
    QCOMPARE(control<TextBox>(f.layout(), "Text13")->text(), "0.5");
    QCOMPARE(f.program.model.TopMargin, 0.555f);
    QCOMPARE(f.program.model.LineSetsFit, savedCount);
    // Without this the comparison above could pass with 0 on both sides.
    QVERIFY(savedCount > 0);
}

// Opening a design checks its margins against the dead spaces of its own orientation, as choosing that
// orientation does, whether the window already shows it or not: a margin refused is reset, the window
// shows and Save writes the reset margin, and the command line prints nothing.
void DesignFileTest::marginsCheckedOnOpening_data()
{
    using LineChanges = QMap<int, QByteArray>; // by line, from 1
    QTest::addColumn<QString>("base");
    QTest::addColumn<LineChanges>("changes");
    QTest::addColumn<bool>("otherOrientation"); // the window shows the other orientation first
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("topMargin"); // shown, and saved
    QTest::addColumn<QString>("leftMargin");
    const QString portrait = "foundational-100.nbr";          // margins 0.5 and 0.75
    const QString landscape = "caption-a4-landscape-110.nbr"; // margins 15 and 15 mm
    // The left dead space of 1 is more than the left margin of 0.75, so message 5 appears and the
    // margin becomes 1. The top margin of 0.5 is not touched.
    QTest::newRow("portrait left dead space above the left margin")
        << portrait << LineChanges{{32, " 1 "}} << false << QList<int>{5} << "0.5"
        << "1";
    // For the top the message is 11: the dead space of 0.75 is more than the margin of 0.5, which
    // is raised to 0.75. The left margin was 0.75 already.
    QTest::newRow("portrait top dead space above the top margin")
        << portrait << LineChanges{{31, " .75 "}} << false << QList<int>{11} << "0.75"
        << "0.75";
    // With both refused the left margin is reported before the top one. The test compares the
    // messages in order.
    QTest::newRow("portrait dead spaces above both, shown landscape first")
        << portrait << LineChanges{{31, " .75 "}, {32, " 1 "}} << true << QList<int>{5, 11} << "0.75"
        << "1";
    // A margin equal to its dead space is accepted; only a smaller one is refused.
    QTest::newRow("portrait dead spaces at the margins")
        << portrait << LineChanges{{31, " .5 "}, {32, " .75 "}} << false << QList<int>{} << "0.5"
        << "0.75";
    QTest::newRow("landscape left dead space above the left margin, shown landscape first")
        << landscape << LineChanges{{46, "20"}} << true << QList<int>{5} << "15"
        << "20";
    QTest::newRow("landscape top dead space above the top margin")
        << landscape << LineChanges{{47, "20"}} << false << QList<int>{11} << "20"
        << "15";
}

void DesignFileTest::marginsCheckedOnOpening()
{
    using LineChanges = QMap<int, QByteArray>;
    QFETCH(QString, base);
    // The alias is needed because the type has a comma in it, which the macro would take as the
    // end of its first argument.
    QFETCH(LineChanges, changes);
    QFETCH(bool, otherOrientation);
    QFETCH(QList<int>, messages);
    QFETCH(QString, topMargin);
    QFETCH(QString, leftMargin);
    QFile from(dataFile(base.toLatin1().constData()));
    QVERIFY(from.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = from.readAll().split('\n');
    const bool landscape = lines.at(35).startsWith("True");
    for (auto line = changes.cbegin(); line != changes.cend(); ++line)
        lines[line.key() - 1] = line.value() + '\r';

    Fixture f;
    const QString path = f.folder.filePath("design.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n'));
    file.close();
    // The window starts in portrait, so it needs a click just when it should show landscape: for a
    // landscape file shown in its own orientation, or a portrait file shown in the other.
    if (landscape != otherOrientation)
        control<QRadioButton>(f.layout(), "Option4")->click();
    QVERIFY(f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), messages);
    QCOMPARE(control<TextBox>(f.layout(), "Text12")->text(), topMargin);
    QCOMPARE(control<TextBox>(f.layout(), "Text13")->text(), leftMargin);

    // Saved untouched, it is what the window shows, and opens again without a word.
    const QString saved = f.folder.filePath("saved.nbr");
    QVERIFY(!f.program.SaveSettingsFile(saved));
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> savedLines = savedFile.readAll().split('\n');
    QCOMPARE(savedLines.at(26).trimmed(), topMargin.toLatin1());
    QCOMPARE(savedLines.at(27).trimmed(), leftMargin.toLatin1());
    Fixture again;
    QVERIFY(again.program.OpenSettingsFile(saved));
    // Opening the saved file raises nothing, which shows that Save wrote the margin as reset and
    // not as it stood in the first file.
    QCOMPARE(again.numbers(), QList<int>{});

    // The command line says each reset once and prints nothing; a design that opens as it is prints.
    const QString pdf = f.folder.filePath("sheet.pdf");
    // This runs the first file again, not the saved one, so the margins are refused once more. A
    // reset counts as a failure on the command line: exit code 1 and no sheet, so that nobody gets
    // a print that differs from the design.
    const Run run = runProgram(f.folder.path(), {"--pdf", pdf, path});
    const QString errors = QString::fromUtf8(run.errors);
    QCOMPARE(run.exitCode, messages.isEmpty() ? 0 : 1);
    QCOMPARE(QFile::exists(pdf), messages.isEmpty());
    for (int message : messages) {
        // The first line of the message is enough to recognise it. Counting it makes a reset
        // reported twice fail as well.
        const QString said = catalogueMessage(message)->text.section(kMessageLineBreak, 0, 0);
        QVERIFY2(errors.count(said) == 1, run.errors.constData());
    }
    if (messages.isEmpty())
        QCOMPARE(errors, QString());
}

// A number in a text line may have blanks around it, as the file's number lines do: its box takes it
// without them, so that merely leaving the box refuses nothing and changes nothing.
void DesignFileTest::blanksAroundTextNumbers_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("onLineSet");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("x-height") << 4 << QByteArray(" 4 ") << true << "Text3"
                              << "4";
    QTest::newRow("angle, a tab before") << 8 << QByteArray("\t80 ") << true << "Text9"
                                         << "80";
    QTest::newRow("base line width") << 9 << QByteArray(" 3 ") << true << "Text14"
                                     << "3";
    QTest::newRow("copies") << 22 << QByteArray(" 2 ") << false << "Text1"
                            << "2";
    QTest::newRow("wanted count") << 29 << QByteArray(" 2 ") << false << "Text15"
                                  << "2";
    QTest::newRow("landscape top dead space") << 47 << QByteArray(" 0.3 ") << false << "Text8"
                                              << "0.3";
}

void DesignFileTest::blanksAroundTextNumbers()
{
    QFETCH(int, line);
    QFETCH(QByteArray, written);
    QFETCH(bool, onLineSet);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    Fixture f;
    const QString path = f.folder.filePath("design.nbr");
    // The file is one this version saves itself, so its lines are those of the current format and
    // the blanks are the only unusual thing in it.
    QVERIFY(!f.program.SaveSettingsFile(path));
    QList<QByteArray> lines = fileBytes(path).split('\n');
    // In landscape with "Yes" to a count that fits, so that every box of the table is enabled and shown.
    for (auto [number, value] :
         {std::pair{29, "1"}, {35, "False"}, {36, "True"}, {37, "False"}, {38, "True"}})
        lines[number - 1] = QByteArray(value) + '\r';
    lines[line - 1] = written + '\r';
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    file.close();

    Fixture opened;
    QVERIFY(opened.program.OpenSettingsFile(path));
    QWidget &screen = onLineSet ? static_cast<QWidget &>(opened.lineSet()) : opened.layout();
    Fixture::shown(screen);
    TextBox *target = control<TextBox>(screen, box.toLatin1().constData());
    QCOMPARE(target->text(), shown);
    // The box moved to must differ from the one under test. No row uses Text1 of the first screen
    // or Text18 of the second as its target.
    TextBox *elsewhere = control<TextBox>(screen, onLineSet ? "Text1" : "Text18");
    target->setFocus(Qt::MouseFocusReason);
    // Moving the focus away is what makes the program check the box. A blank left around the
    // number would be refused at this point, with a message, though the user had typed nothing.
    elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(opened.numbers(), QList<int>{});
    QCOMPARE(target->text(), shown);
    opened.program.ReadSettings();
    // The x-height is the one value followed into the model here. The other rows stop at the text
    // of the box.
    if (line == 4)
        QCOMPARE(opened.program.model.XHeightNibs, 4.0f);
}

// A design saved where the decimal separator is the other one: the numbers its text lines hold go into
// their boxes with the user's separator and are laid out, not refused later.
void DesignFileTest::textLinesTakeTheUserSeparator_data()
{
    QTest::addColumn<QString>("savedUnder");
    QTest::addColumn<QString>("openedUnder");
    QTest::newRow("commas opened under points") << "de_DE"
                                                << "en_US";
    QTest::newRow("points opened under commas") << "en_US"
                                                << "fr_FR";
    QTest::newRow("commas opened under ar_EG") << "de_DE"
                                               << "ar_EG";
}

void DesignFileTest::textLinesTakeTheUserSeparator()
{
    QFETCH(QString, savedUnder);
    QFETCH(QString, openedUnder);
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    // The separator is looked up on each call, so the same line gives "4,5" while de_DE is set for
    // saving and "4.5" after the switch to en_US for opening.
    const auto decimal = [](const char *text) {
        return QString::fromLatin1(text).replace('.', userDecimalSeparator());
    };
    {
        // The locale is set before each program is built, here and again for opening, as when the
        // file goes from one user's computer to another's.
        QLocale::setDefault(QLocale(savedUnder));
        Fixture f;
        control<TextBox>(f.lineSet(), "Text3")->setText(decimal("4.5"));
        control<TextBox>(f.lineSet(), "Text17")->setText(decimal("2.5"));
        control<TextBox>(f.lineSet(), "Text9")->setText(decimal("82.5"));
        control<TextBox>(f.layout(), "Text6")->setText(decimal("0.3"));
        control<TextBox>(f.layout(), "Text8")->setText(decimal("0.35"));
        QVERIFY(!f.program.SaveSettingsFile(path));
    }
    QLocale::setDefault(QLocale(openedUnder));
    Fixture f;
    QVERIFY(f.program.OpenSettingsFile(path));
    QCOMPARE(control<TextBox>(f.lineSet(), "Text3")->text(), decimal("4.5"));
    QCOMPARE(control<TextBox>(f.lineSet(), "Text17")->text(), decimal("2.5"));
    QCOMPARE(control<TextBox>(f.lineSet(), "Text9")->text(), decimal("82.5"));
    QCOMPARE(control<TextBox>(f.layout(), "Text6")->text(), decimal("0.3"));
    QCOMPARE(control<TextBox>(f.layout(), "Text8")->text(), decimal("0.35"));
    QCOMPARE(f.program.model.PrevTopDeadSpaceLandscape, 0.35f);
    // The model holds plain numbers, so they are the same whatever the separator was. A text with
    // the wrong separator would show here even if the box looked right.
    QCOMPARE(f.program.model.XHeightNibs, 4.5f);
    QCOMPARE(f.program.model.SpaceNibs, 2.5f);
    // Leaving the boxes refuses nothing.
    Fixture::shown(f.lineSet());
    // The focus goes through the three boxes and back to the first, so that each of them has been
    // left once and checked by the program.
    control<TextBox>(f.lineSet(), "Text3")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(f.lineSet(), "Text17")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(f.lineSet(), "Text9")->setFocus(Qt::MouseFocusReason);
    control<TextBox>(f.lineSet(), "Text3")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.numbers(), QList<int>{});
    QCOMPARE(control<TextBox>(f.lineSet(), "Text17")->text(), decimal("2.5"));
}

// Files are written in 0 to 9 with the user's separator, read under every locale, and a design saved and
// opened again is the design that was saved, down to the file's bytes.
void DesignFileTest::roundTripUnderEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("full");
    for (const QString &locale : kLocales) {
        QTest::addRow("default design, %s", qPrintable(locale)) << locale << false;
        QTest::addRow("full design, %s", qPrintable(locale)) << locale << true;
    }
}

void DesignFileTest::roundTripUnderEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, full);
    QLocale::setDefault(QLocale(locale));
    // The test builds its typed numbers with this separator, so each row types what a user of that
    // locale would.
    const QString separator = userDecimalSeparator();
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    QStringList saved;
    QList<float> savedLengths;
    {
        Fixture f;
        if (full) {
            form1 &lineSet = f.lineSet();
            Form2 &layout = f.layout();
            control<QRadioButton>(lineSet, "Option3")->click();
            control<TextBox>(lineSet, "Text16")->setText("2" + separator + "5");
            control<QRadioButton>(lineSet, "Option6")->click();
            control<TextBox>(lineSet, "Text3")->setText("5" + separator + "5");
            control<TextBox>(lineSet, "Text9")->setText("82" + separator + "5");
            f.program.setScreenColours({kDesignBackgroundColour, 0x102030});
            control<TextBox>(layout, "Text7")->setText("0" + separator + "0625");
            f.program.model.PrevNibWidth = 0.0625f;
            control<TextBox>(layout, "Text12")->setText("0" + separator + "555");
            f.program.model.PrevTopMargin = 0.555f;
            // Every other height, width and length of its own, so that two swapped on the way show.
            control<TextBox>(lineSet, "Text1")->setText("1" + separator + "25");
            control<TextBox>(lineSet, "Text4")->setText("1" + separator + "5");
            control<TextBox>(lineSet, "Text5")->setText("2" + separator + "75");
            control<TextBox>(lineSet, "Text17")->setText("3" + separator + "5");
            control<TextBox>(lineSet, "Text20")->setText("2");
            SettingsModel &model = f.program.model;
            // The box gets the user's separator, while the accepted value is read from the same
            // text by QString::toFloat, which expects a point under every locale.
            for (auto [box, accepted, text] :
                 {std::tuple{control<TextBox>(layout, "Text13"), &model.PrevLeftMargin, "0.65"},
                  {control<TextBox>(layout, "Text18"), &model.PrevLineLength, "6.25"},
                  {control<TextBox>(layout, "Text2"), &model.PrevSlopeLineSpacing, "0.45"},
                  {control<TextBox>(layout, "Text21"), &model.PrevTopDeadSpacePortrait, "0.3"},
                  {control<TextBox>(layout, "Text22"), &model.PrevLeftDeadSpacePortrait, "0.2"},
                  {control<TextBox>(layout, "Text6"), &model.PrevLeftDeadSpaceLandscape, "0.35"},
                  {control<TextBox>(layout, "Text8"), &model.PrevTopDeadSpaceLandscape, "0.15"}}) {
                box->setText(QString::fromLatin1(text).replace(".", separator));
                *accepted = QString::fromLatin1(text).toFloat();
            }
            // The conversion comes after the values are set, so what is saved are products such as
            // 0.0625 x 25.4 = 1.5875, which need more digits than were typed.
            control<QRadioButton>(layout, "Option2")->click(); // every length converted to millimetres
            control<QRadioButton>(layout, "Option4")->click();
            control<TextBox>(layout, "Text1")->setText("3");
            control<QCheckBox>(layout, "Check1")->setChecked(false);
            // The third state is used on purpose, because a file that kept just on and off would
            // lose it.
            control<QCheckBox>(layout, "Check3")->setCheckState(Qt::PartiallyChecked);
            control<Swatch>(layout, "Picture1")->setBackColor(0x0000FF);
            control<QComboBox>(layout, "Combo1")->setEditText("Mitchell");
            control<QComboBox>(layout, "Combo2")->setEditText("2" + separator + "5");
            control<TextBox>(layout, "Text5")->setText(QString::fromUtf8("Uncials – ½ nib"));
            layout.UpdateLayout();
            // The wanted count is switched on after the layout has run, because the layout is what
            // finds out how many line sets fit.
            control<QRadioButton>(layout, "Option10")->click();
        }
        saved = f.state();
        savedLengths = lengths(f.program.model);
        QVERIFY(!f.program.SaveSettingsFile(path));
    }
    const QByteArray bytes = fileBytes(path);
    // Nothing the code page cannot hold: no locale digits turned into "?".
    QVERIFY(!bytes.contains('?'));
    const QList<QByteArray> lines = bytes.split('\n');
    for (int line : {23, 24, 25, 26, 27, 28, 30, 31, 32}) {
        const QByteArray number = lines.at(line - 1).trimmed();
        // The pattern wants a digit first and allows one separator: no sign, no exponent, no
        // grouping, so 0.5 passes and .5 does not. Inside the brackets a point stands for itself.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+([%1][0-9]+)?$").arg(separator))
                     .match(QString::fromLatin1(number))
                     .hasMatch(),
                 number.constData());
    }
    // The reader takes the file under every locale.
    for (const QString &other : kLocales) {
        // The bytes were written with one separator and are read here under every other one. The
        // two lengths compared would differ if a separator were dropped or taken for grouping.
        QLocale::setDefault(QLocale(other));
        const DesignFileRead read = decodeDesignFile(bytes);
        QVERIFY2(read.problem == DesignFileProblem::None, qPrintable(other));
        QCOMPARE(read.data.nibWidth, savedLengths.at(3));
        QCOMPARE(read.data.topMargin, savedLengths.at(4));
    }
    // The loop leaves the last of the locales set. The row's own has to be back before the file is
    // opened, or the boxes would be filled with another separator than the saved state has.
    QLocale::setDefault(QLocale(locale));

    Fixture f;
    QVERIFY(f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{});
    QCOMPARE(f.state(), saved);
    QCOMPARE(lengths(f.program.model), savedLengths);
    const QString again = folder.filePath("again.nbr");
    QVERIFY(!f.program.SaveSettingsFile(again));
    QFile second(again);
    QVERIFY(second.open(QIODevice::ReadOnly));
    // Equal bytes also cover what state() and lengths() do not list.
    QCOMPARE(second.readAll(), bytes);
}

// Whatever the window accepted, Save writes a design that opens again and prints without a margin
// refused and reset (messages 5 and 11): in a fresh start, as the command line opens it, and in a window
// held in the other orientation, where opening it runs the orientation's margin checks. Each row is what
// the user did in the window: "key:value" stored before the start, "TextN=value" typed and left, "OptionN"
// clicked.
void DesignFileTest::savedDesignsOpenUnchanged_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("shown");  // the messages the window showed
    QTest::addColumn<QString>("topMargin"); // as saved
    QTest::addColumn<QString>("leftMargin");
    QTest::addColumn<QString>("locale");
    QTest::newRow("portrait as it starts") << QStringList{} << QList<int>{} << "0.5"
                                           << "0.5"
                                           << "en_US";
    QTest::newRow("landscape as it starts") << QStringList{"Option4"} << QList<int>{} << "0.5"
                                            << "0.5"
                                            << "en_US";
    // The stored dead spaces, 0.75 and 0.6, are above the margins of 0.5, but they matter only
    // once Landscape is chosen. Then both margins are refused, left first, and raised to them.
    QTest::newRow("landscape dead spaces above the margins, then Landscape")
        << QStringList{"leftdeadl:0.75", "topdeadl:0.6", "Option4"} << QList<int>{5, 11} << "0.6"
        << "0.75"
        << "en_US";
    // The margin of 0.256 is below the dead space of 0.257, but both show as 0.26 and the window
    // accepts them. Written as they are, they would be refused on opening, so the saved margin is
    // the dead space, 0.257.
    QTest::newRow("landscape margin and dead space both shown 0.26")
        << QStringList{"Option4", "Text6=0.257", "Text13=0.256"} << QList<int>{} << "0.5"
        << "0.257"
        << "en_US";
    // Here the dead space is refused, not the margin. It falls back to the margin as shown, 0.26,
    // which is above the 0.256 typed, and so the margin must be saved as 0.26 too.
    QTest::newRow("landscape dead space refused to the margin rounded up")
        << QStringList{"Option4", "Text13=0.256", "Text6=0.3"} << QList<int>{5} << "0.5"
        << "0.26"
        << "en_US";
    QTest::newRow("landscape top dead space refused to the margin rounded up")
        << QStringList{"Option4", "Text12=0.256", "Text8=0.3"} << QList<int>{11} << "0.26"
        << "0.5"
        << "en_US";
    QTest::newRow("landscape in millimetres, both shown 6.46")
        << QStringList{"Option2", "Option4", "Text6=6.459", "Text13=6.458"} << QList<int>{} << "12.7"
        << "6.459"
        << "en_US";
    // The dead space becomes 0.2549 x 25.4 = 6.47446 mm and the margin 0.25 x 25.4 = 6.35 mm. The
    // margin is saved as the larger of the two, with all its digits.
    QTest::newRow("landscape, then millimetres: dead space shown rounded up")
        << QStringList{"Option4", "Text6=0.2549", "Text13=0.25", "Option2"} << QList<int>{} << "12.7"
        << "6.47446"
        << "en_US";
    QTest::newRow("landscape margin and dead space both shown 0,26 under de_DE")
        << QStringList{"Option4", "Text6=0,257", "Text13=0,256"} << QList<int>{} << "0,5"
        << "0,257"
        << "de_DE";
    QTest::newRow("portrait margin and dead space both shown 0.26")
        << QStringList{"Text22=0.257", "Text13=0.256"} << QList<int>{} << "0.5"
        << "0.257"
        << "en_US";
    QTest::newRow("portrait dead space refused to the margin rounded up")
        << QStringList{"Text12=0.256", "Text21=0.3"} << QList<int>{11} << "0.26"
        << "0.5"
        << "en_US";
    // The margin of 0.2 is refused and takes the dead space's value. It must be 0.254 in full; cut
    // to 0.25 it would lie below the dead space again.
    QTest::newRow("portrait top margin refused to the dead space cut")
        << QStringList{"Text21=0.254", "Text12=0.2"} << QList<int>{11} << "0.254"
        << "0.5"
        << "en_US";
    // Dead spaces stored above the margins raise the margins during the start, without a message,
    // so none is expected.
    QTest::newRow("portrait dead spaces stored above the margins at the start")
        << QStringList{"topdeadp:0.75", "leftdeadp:0.6"} << QList<int>{} << "0.75"
        << "0.6"
        << "en_US";
    // The top margin of 0.3 was set in landscape and is still above the portrait dead space of
    // 0.28, so going back to portrait changes nothing.
    QTest::newRow("back to portrait from landscape margins")
        << QStringList{"Option4", "Text12=0.3", "Text21=0.28", "Option3"} << QList<int>{} << "0.3"
        << "0.5"
        << "en_US";
}

void DesignFileTest::savedDesignsOpenUnchanged()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, shown);
    QFETCH(QString, topMargin);
    QFETCH(QString, leftMargin);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    QMap<QString, QString> stored;
    for (const QString &action : actions) {
        // Entries with a colon are settings and have to be gathered before the program is built,
        // since it reads them as it starts.
        if (action.contains(':'))
            stored.insert(action.section(':', 0, 0), action.section(':', 1));
    }
    QList<float> savedLengths;
    bool landscape = false;
    {
        Fixture f(stored);
        Form2 &layout = Fixture::shown(f.layout());
        // The whole list is gone through again. A "key:value" entry matches neither branch and is
        // passed over.
        for (const QString &action : actions) {
            const QByteArray name = action.section('=', 0, 0).toLatin1();
            if (action.startsWith("Option"))
                control<QRadioButton>(layout, name.constData())->click();
            else if (action.contains('='))
                typeAndLeave(control<TextBox>(layout, name.constData()), action.section('=', 1),
                             control<TextBox>(layout, "Text5"));
        }
        QCOMPARE(f.numbers(), shown);
        // The orientation is read after all the actions, since a row may change it more than once.
        landscape = control<QRadioButton>(layout, "Option4")->isChecked();
        QVERIFY(!f.program.SaveSettingsFile(path));
    }
    const QByteArray bytes = fileBytes(path);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.at(26).trimmed(), topMargin.toLatin1());
    QCOMPARE(lines.at(27).trimmed(), leftMargin.toLatin1());

    // Opened in a fresh start, and in a window held in the other orientation.
    for (bool otherOrientation : {false, true}) {
        Fixture f;
        if (otherOrientation)
            control<QRadioButton>(f.layout(), landscape ? "Option3" : "Option4")->click();
        QVERIFY(f.program.OpenSettingsFile(path));
        QCOMPARE(f.numbers(), QList<int>{});
        // A text that cannot be read gives -1, which no margin equals, so the comparison fails
        // with a plain report.
        QCOMPARE(f.program.model.PrevTopMargin, toSingle(withUserSeparator(topMargin)).value_or(-1));
        QCOMPARE(f.program.model.PrevLeftMargin, toSingle(withUserSeparator(leftMargin)).value_or(-1));
        const QString again = folder.filePath("again.nbr");
        QVERIFY(!f.program.SaveSettingsFile(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        // Opening and saving again must change nothing, so a margin that was lifted when first
        // saved is not lifted a second time.
        QCOMPARE(second.readAll(), bytes);
    }

    // The command line prints it with nothing to say.
    const Run run = runProgram(folder.path(), {"--pdf", folder.filePath("sheet.pdf"), path});
    QCOMPARE(QString::fromUtf8(run.errors), QString());
    QCOMPARE(run.exitCode, 0);
    // The size is checked as well, since a file could be created and left empty.
    QVERIFY(QFileInfo(folder.filePath("sheet.pdf")).size() > 0);
}

void DesignFileTest::saveFailureIsReported()
{
    Fixture f;
    // Neither "missing" nor the folder in it exists, so the file cannot be created there.
    f.dialogs.setNextFileName(f.folder.filePath("missing/folder/design.nbr"));
    QTest::mouseClick(control<QToolButton>(f.layout(), "Command4"), Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().title, "Warning");
    QVERIFY(f.messages.messages().first().text.startsWith("The settings could not be saved to "));
    // A cancelled dialog is no failure.
    f.dialogs.setNextCancel();
    QTest::mouseClick(control<QToolButton>(f.layout(), "Command4"), Qt::LeftButton);
    // The messages add up over the test, so a count still at 1 means that the cancelled dialog
    // added none.
    QCOMPARE(f.messages.messages().size(), 1);
}

void DesignFileTest::fileDialogs_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("in the documents folder") << true;
    QTest::newRow("in the home folder, where there is no documents folder") << false;
}

// The program's own dialogs, as the user meets them.
void DesignFileTest::fileDialogs()
{
    QFETCH(bool, documents);
    QTemporaryDir home;
    // Qt finds the documents folder through these two variables on Unix desktops. Pointing both
    // into the temporary folder keeps the user's own folders and settings out of the test. They
    // are declared before the program, so they are put back after it is destroyed.
    const EnvironmentScope homeScope("HOME", home.path());
    const EnvironmentScope configScope("XDG_CONFIG_HOME", home.filePath(".config"));
    // This becomes the folder the dialogs are expected to open in: Documents when it was made,
    // otherwise the home folder itself.
    QDir start(home.path());
    if (documents) {
        QVERIFY(start.mkdir("Documents"));
        QVERIFY(start.cd("Documents"));
    }
    // One name has no dot and one has another extension, so a filter that asks for either would
    // show up as a shorter list.
    const QStringList files{"README", "design.nbr", "notes.txt"}; // sorted
    for (const QString &name : files) {
        QFile file(start.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    RecordingMessageSink messages;
    // The settings file lies in the home folder, which is also the folder listed when there is no
    // documents folder. The lists expected below therefore count on it not having been written by
    // then.
    SettingsPreferences preferences(home.filePath("nibruler.ini"));
    Program program(messages, preferences);
    // The exit handler is replaced by one that does nothing, so a request to exit cannot end the
    // test process.
    program.exitProgram = [](int) {
    };
    program.start();
    form1 &lineSet = ProgramFixture::shown(program.lineSetScreen());

    // Open: every file, also one without a dot, under the all-files entry, which comes first.
    std::optional<FileDialogSeen> seen;
    {
        // The click returns only after the watch has cancelled the dialog, so what was seen is
        // complete on the next line. The block ends the watch before another one is made.
        FileDialogWatch watch(files);
        QTest::mouseClick(control<QToolButton>(lineSet, "Command2"), Qt::LeftButton);
        seen = watch.seen;
    }
    QVERIFY(seen);
    QCOMPARE(seen->folder, start.canonicalPath());
    QCOMPARE(seen->fileName, QString());
    QCOMPARE(seen->filters, QStringList({"All Files(*.*)", "Nibruler Files (*.nbr)",
                                         "Nibruler Files and Sheets (*.nbr *.pdf)"}));
    QCOMPARE(seen->files, files);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().constFirst().number, 12);

    // Save: the same folder, no name typed for the user.
    Form2 &layout = ProgramFixture::shown(program.layoutScreen());
    {
        // The save dialog has a single filter, so of the three files just the design is expected.
        FileDialogWatch watch({"design.nbr"});
        QTest::mouseClick(control<QToolButton>(layout, "Command4"), Qt::LeftButton);
        seen = watch.seen;
    }
    QVERIFY(seen);
    QCOMPARE(seen->folder, start.canonicalPath());
    QCOMPARE(seen->fileName, QString());
    QCOMPARE(seen->filters, QStringList({"Nibruler Files (*.nbr)"}));
    QCOMPARE(seen->files, QStringList({"design.nbr"}));
    // Cancelled: nothing written.
    QCOMPARE(start.entryList(QDir::Files, QDir::Name), files);
}

// The macro supplies main() with a QApplication, which the widgets need. The class is declared in
// this source file, so the code moc generates for it has to be included after it.
QTEST_MAIN(DesignFileTest)
#include "test_designfile.moc"
