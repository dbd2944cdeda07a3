// A settings file of any bytes opened into the screens, offscreen, of a program fresh from start-up
// under en_US, de_DE or ar_EG: a file that is refused shows one message (13 or 14) and changes nothing; a
// file that opens leaves the model finite, and what the program then saves opens again.
#include "fuzzsupport.h"
#include "model/messagesink.h"
#include "platform/dialogs.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/preferences.h"
#include "storage/settingsfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace nibruler;
using nibruler::fuzz::require;

namespace {

// Everything an opened file may change, as text.
QStringList design(Program &program)
{
    form1 &a = program.lineSetScreen();
    Form2 &b = program.layoutScreen();
    QStringList all;
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{
             a.Text1,  a.Text2,  a.Text3,  a.Text4,  a.Text5,  a.Text6,  a.Text9,  a.Text14, a.Text16,
             a.Text17, a.Text19, a.Text20, b.Text1,  b.Text2,  b.Text3,  b.Text4,  b.Text5,  b.Text6,
             b.Text7,  b.Text8,  b.Text12, b.Text13, b.Text15, b.Text18, b.Text21, b.Text22})
        all << box->text();
    for (QRadioButton *option : {a.Option3, a.Option4, a.Option5, a.Option6, a.Option7, a.Option8, b.Option1,
                                 b.Option2, b.Option3, b.Option4, b.Option9, b.Option10})
        all << QString::number(option->isChecked());
    for (QCheckBox *check : {b.Check1, b.Check2, b.Check3})
        all << QString::number(check->checkState());
    all << QString::number(program.splash().Picture1->backColor())
        << QString::number(program.splash().Picture2->backColor()) << QString::number(b.Picture1->backColor())
        << b.Combo1->currentText() << b.Combo2->currentText();
    const SettingsModel &model = program.model;
    for (float value :
         {model.PrevSlopeLineSpacing, model.PrevPageHeight, model.PrevPageWidth, model.PrevNibWidth,
          model.PrevTopMargin, model.PrevLeftMargin, model.PrevLineLength, model.PrevTopDeadSpacePortrait,
          model.PrevLeftDeadSpacePortrait, model.PrevTopDeadSpaceLandscape, model.PrevLeftDeadSpaceLandscape})
        all << QString::number(double(value), 'g', 9);
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::ensureApplication();
    // A locale with ".", one with "," and one with digits of its own, chosen by the input so that a replay
    // runs it the same way.
    static const char *const locales[] = {"en_US", "de_DE", "ar_EG"};
    QLocale::setDefault(QLocale(QString::fromLatin1(locales[size % 3])));
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.nbr"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written");
        file.write(fuzz::bytesOf(data, size));
    }
    QFile::remove(folder.filePath(QStringLiteral("nibruler.ini")));

    RecordingMessageSink messages;
    SettingsPreferences preferences(folder.filePath(QStringLiteral("nibruler.ini")));
    ScriptedDialogs dialogs;
    Program program(messages, preferences, &dialogs);
    program.exitProgram = [](int) {
    };
    program.start();
    program.lineSetScreen();
    const QStringList before = design(program);
    messages.takeMessages();

    const bool opened = program.OpenSettingsFile(path);
    const SettingsFileProblem problem = readSettingsFile(path).problem;
    require(opened == (problem == SettingsFileProblem::None),
            "a file opens exactly when the reader takes it");
    if (!opened) {
        const QList<Message> shown = messages.takeMessages();
        const int expected = problem == SettingsFileProblem::NotNibruler ? 13 : 14;
        require(shown.size() == 1 && shown.constFirst().number == expected,
                "a refused file shows its message");
        require(design(program) == before, "a refused file changes nothing");
        return 0;
    }
    require(fuzz::finite(program.model), "an opened design leaves the model finite");

    const QString saved = folder.filePath(QStringLiteral("saved.nbr"));
    require(!program.SaveSettingsFile(saved), "an opened design can be saved");
    require(readSettingsFile(saved).problem == SettingsFileProblem::None,
            "what the program saves opens again");
    return 0;
}
