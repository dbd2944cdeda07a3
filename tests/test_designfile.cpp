#include "combopicks.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace nibruler;

namespace {

struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.start();
        lineSet().show();
        layout();
    }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }
    // Every text and choice a settings file carries as such, as the screens show them (the lengths it
    // carries as numbers are compared by value).
    QStringList state()
    {
        form1 &a = lineSet();
        Form2 &b = layout();
        QStringList all;
        for (QLineEdit *box : std::initializer_list<QLineEdit *>{
                 a.Text1, a.Text2, a.Text3, a.Text4, a.Text5, a.Text6, a.Text9, a.Text14, a.Text16, a.Text17,
                 a.Text19, a.Text20, b.Text1, b.Text5, b.Text6, b.Text8, b.Text15})
            all << box->text();
        for (QRadioButton *option : {a.Option3, a.Option4, a.Option5, a.Option6, a.Option7, a.Option8,
                                     b.Option1, b.Option2, b.Option3, b.Option4, b.Option9, b.Option10})
            all << (option->isChecked() ? "on" : "off");
        for (QCheckBox *check : {b.Check1, b.Check2, b.Check3})
            all << QString::number(check->checkState());
        all << QString::number(program.splash().Picture1->backColor())
            << QString::number(program.splash().Picture2->backColor())
            << QString::number(b.Picture1->backColor()) << b.Combo1->currentText() << b.Combo2->currentText()
            << b.Label[7]->text();
        return all;
    }
};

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
    return QStringLiteral(NIBRULER_TEST_DATA "/") + QString::fromLatin1(name);
}

// What a file dialog showed once it had listed its folder.
struct FileDialogSeen
{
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
    explicit FileDialogWatch(const QStringList &expected) : m_expected(expected)
    {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogWatch::look);
        m_timer.start(20);
        m_since.start();
    }
    std::optional<FileDialogSeen> seen;

private:
    void look()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto *model = dialog->findChild<QFileSystemModel *>();
        const QModelIndex folder = model->index(dialog->directory().absolutePath());
        QStringList files;
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex entry = model->index(row, 0, folder);
            if (entry.flags() & Qt::ItemIsEnabled)
                files.append(entry.data().toString());
        }
        files.sort();
        if (files != m_expected && m_since.elapsed() < 5000)
            return; // still listing
        m_timer.stop();
        QStringList filters;
        const auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        for (int i = 0; i < types->count(); ++i)
            filters.append(types->itemText(i));
        seen = FileDialogSeen{dialog->directory().canonicalPath(),
                              dialog->findChild<QLineEdit *>("fileNameEdit")->text(), filters, files};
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

class DesignFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void saveAndOpenRestoresTheDesign();
    void openingNothing();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void olderVersions();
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
        Fixture f;
        form1 &lineSet = f.lineSet();
        Form2 &layout = f.layout();
        lineSet.Option3->click();
        lineSet.Text16->setText("2");
        lineSet.Option5->click();
        lineSet.Text3->setText("5.5");
        lineSet.Text9->setText("80");
        f.program.splash().Picture1->setBackColor(0xE0E0E0);
        layout.Option2->setChecked(true);
        layout.Option4->setChecked(true);
        layout.Text1->setText("3");
        layout.Check2->setChecked(false);
        layout.Picture1->setBackColor(255);
        ProgramFixture::shown(layout);
        QVERIFY(combopicks::pick(layout.Combo1, "Speedball"));
        QVERIFY(combopicks::pick(layout.Combo2, "C1/4"));
        layout.UpdateLayout();
        layout.Option10->setChecked(true);
        layout.Text15->setText("2");
        saved = f.state();
        savedLengths = lengths(f.program.model);
        QCOMPARE(layout.Text7->text(), "6.35");

        f.dialogs.setNextFileName(folder.filePath("my design")); // no extension typed
        QTest::mouseClick(layout.Command4, Qt::LeftButton);
        QCOMPARE(f.dialogs.lastTitle, "Nibruler");
        QVERIFY(f.dialogs.lastFilters.contains("*.nbr"));
        QVERIFY(f.messages.messages().isEmpty());
    }
    QVERIFY(QFile::exists(folder.filePath("my design.nbr")));

    Fixture f;
    f.dialogs.setNextFileName(folder.filePath("my design.nbr"));
    QTest::mouseClick(f.lineSet().Command2, Qt::LeftButton);
    QCOMPARE(f.dialogs.lastFilters, " All Files(*.*);;Nibruler Files (*.nbr)");
    QCOMPARE(f.numbers(), QList<int>{});
    const QStringList opened = f.state();
    // Lengths come back with two decimals: the nib width 6.35 mm and the paper 279.4 mm.
    QCOMPARE(f.layout().Text7->text(), "6.35");
    QCOMPARE(f.layout().Text3->text(), "279.4");
    QCOMPARE(opened, saved);
    // The nine lengths the file holds as numbers come back exactly; the landscape dead spaces it holds as
    // their boxes' texts, and their accepted values follow those boxes.
    QCOMPARE(lengths(f.program.model).mid(0, 9), savedLengths.mid(0, 9));
    QCOMPARE(f.program.model.PrevTopDeadSpaceLandscape, 6.3f);
    QCOMPARE(f.layout().Text8->text(), "6.3");
    QCOMPARE(f.layout().Text21->text(), "6.35");
    // "Yes" with 2 opens as "Yes" with 2, and the layout follows it.
    QVERIFY(f.layout().Option10->isChecked());
    QCOMPARE(f.layout().Text15->text(), "2");
    QCOMPARE(f.program.model.LineSetsToPrint, qint16(2));
    QCOMPARE(f.program.model.FitAllowance, 2.5f);
    // The colours reach the opening screen and the backdrop.
    QCOMPARE(f.program.splash().Frame1->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

void DesignFileTest::openingNothing()
{
    Fixture f;
    const QStringList before = f.state();
    f.dialogs.setNextCancel();
    QTest::mouseClick(f.lineSet().Command2, Qt::LeftButton);
    QCOMPARE(f.numbers(), QList<int>{12});
    QCOMPARE(f.state(), before);
}

void DesignFileTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");
    QFile good(dataFile("foundational-100.nbr"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QTest::newRow("not a settings file") << QByteArray("Nibruler110\r\n1\r\n") << 13;
    QTest::newRow("cut short") << bytes.left(bytes.indexOf(" 7.5 ")) << 14;
    QTest::newRow("bad length") << QByteArray(bytes).replace(" 8.5 ", " 8x5 ") << 14;
}

void DesignFileTest::badFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    Fixture f;
    const QString path = f.folder.filePath("bad.nbr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QStringList before = f.state();
    QVERIFY(!f.program.OpenSettingsFile(path));
    QCOMPARE(f.numbers(), QList<int>{message});
    QCOMPARE(f.state(), before);
}

void DesignFileTest::olderVersions()
{
    Fixture f;
    QVERIFY(f.program.OpenSettingsFile(dataFile("foundational-100.nbr")));
    Form2 &layout = f.layout();
    QCOMPARE(f.lineSet().Text2->text(), "1.5");
    QVERIFY(f.lineSet().Option4->isChecked() && f.lineSet().Option5->isChecked());
    QCOMPARE(layout.Text7->text(), "0.13"); // 0.125 with two decimals
    QCOMPARE(layout.Text3->text(), "11");
    QCOMPARE(layout.Text5->text(), "Nibruler. NIB:width = 0.1 in."); // no caption in this version
    QCOMPARE(layout.Picture1->backColor(), 0);
    QCOMPARE(f.program.model.PrevNibWidth, 0.125f);
    QVERIFY(f.messages.messages().isEmpty());

    // A millimetre file opened while inch is selected: its lengths as they stand, the landscape dead
    // spaces it does not carry converted to keep their length.
    QVERIFY(f.program.OpenSettingsFile(dataFile("uncials-104.nbr")));
    QCOMPARE(layout.Label[7]->text(), "mm");
    QCOMPARE(layout.Text3->text(), "297");
    QCOMPARE(layout.Text2->text(), "12.7");
    QCOMPARE(layout.Text6->text(), "6.3");
    QCOMPARE(f.program.model.PrevLeftDeadSpaceLandscape, 0.25f * 25.4f);
    QVERIFY(layout.Option4->isChecked());
    QVERIFY(layout.Text6->isEnabled());
    QCOMPARE(layout.Text5->text(), QString::fromUtf8("Uncials ½ size – 2 mm"));
    QCOMPARE(layout.Picture1->backColor(), 8421504);
    QCOMPARE(f.program.splash().Picture1->backColor(), qint32(-2147483633));
    QVERIFY(f.lineSet().Option8->isChecked() && f.lineSet().Option5->isChecked());
    QCOMPARE(f.lineSet().Text1->text(), "0");
    QVERIFY(f.messages.messages().isEmpty());
}

void DesignFileTest::saveFailureIsReported()
{
    Fixture f;
    f.dialogs.setNextFileName(f.folder.filePath("missing/folder/design.nbr"));
    QTest::mouseClick(f.layout().Command4, Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().title, "Warning");
    QVERIFY(f.messages.messages().first().text.startsWith("The settings could not be saved to "));
    // A cancelled dialog is no failure.
    f.dialogs.setNextCancel();
    QTest::mouseClick(f.layout().Command4, Qt::LeftButton);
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
    const EnvironmentScope homeScope("HOME", home.path());
    const EnvironmentScope configScope("XDG_CONFIG_HOME", home.filePath(".config"));
    QDir start(home.path());
    if (documents) {
        QVERIFY(start.mkdir("Documents"));
        QVERIFY(start.cd("Documents"));
    }
    const QStringList files{"README", "design.nbr", "notes.txt"}; // sorted
    for (const QString &name : files) {
        QFile file(start.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    RecordingMessageSink messages;
    SettingsPreferences preferences(home.filePath("nibruler.ini"));
    Program program(messages, preferences);
    program.exitProgram = [](int) {
    };
    program.start();
    form1 &lineSet = ProgramFixture::shown(program.lineSetScreen());

    // Open: every file, also one without a dot, under the all-files entry, which comes first.
    std::optional<FileDialogSeen> seen;
    {
        FileDialogWatch watch(files);
        QTest::mouseClick(lineSet.Command2, Qt::LeftButton);
        seen = watch.seen;
    }
    QVERIFY(seen);
    QCOMPARE(seen->folder, start.canonicalPath());
    QCOMPARE(seen->fileName, QString());
    QCOMPARE(seen->filters, QStringList({"All Files(*.*)", "Nibruler Files (*.nbr)"}));
    QCOMPARE(seen->files, files);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().constFirst().number, 12);

    // Save: the same folder, no name typed for the user.
    Form2 &layout = ProgramFixture::shown(program.layoutScreen());
    {
        FileDialogWatch watch({"design.nbr"});
        QTest::mouseClick(layout.Command4, Qt::LeftButton);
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

QTEST_MAIN(DesignFileTest)
#include "test_designfile.moc"
