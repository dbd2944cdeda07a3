// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "layout/layoutrules.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/sheetfiles.h"
#include "platform/stderrsink.h"
#include "render/printprogress.h"
#include "render/sheetdrawing.h"
#include "render/sheetjob.h"
#include "screens/designfile.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/designformat.h"
#include "storage/preferences.h"
#include "storage/safefile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nibruler {

namespace {

void say(const QString &text)
{
    // A file name that is not valid UTF-8 shows its bytes as \xFF, and its control characters so too:
    // the message stays one line, and no escape sequence reaches the terminal.
    std::fprintf(stderr, "nibruler: %s\n",
                 withBytesEscaped(text, Controls::Escaped).toLocal8Bit().constData());
    std::fflush(stderr);
}

// Without a window every question is answered with a cancel.
class CommandLineDialogs : public Dialogs
{
public:
    std::optional<QColor> pickColour(QWidget *, const QColor &) override { return std::nullopt; }
    bool runPrinterDialog(QWidget *, QPrinter &) override { return false; }
    SaveChanges askSaveChanges(QWidget *) override { return SaveChanges::Cancel; }
    std::optional<QString> openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// The program's messages on standard error, but for the preview's: there is no preview without a window.
// While quiet, nothing is said: a design opened again to be printed has said its messages already.
class CommandLineMessages : public StandardErrorSink
{
public:
    void show(const Message &message) override
    {
        if (message.number == kPreviewRescaleMessage || quiet)
            return;
        m_numbers.append(message.number);
        Message shown = message;
        for (const auto &[from, to] : std::as_const(rewordings))
            shown.text.replace(from, to);
        // Line ends and tabs become blanks on the way; every other control character is shown escaped.
        shown.text = withBytesEscaped(shown.text, Controls::ButLineEnds);
        shown.title = design + shown.title;
        StandardErrorSink::show(shown);
    }

    bool quiet = false;
    // Put before each message, as the other lines of a batch name the design they are about.
    QString design;
    // Texts said otherwise, in turn: the internal names of a PDF made for standard output.
    QList<std::pair<QString, QString>> rewordings;
    // The catalogue's numbers of the messages said, in turn.
    const QList<int> &numbers() const { return m_numbers; }

private:
    static constexpr int kPreviewRescaleMessage = 6;
    QList<int> m_numbers;
};

// The messages of a margin or a paper size refused and reset: a design whose opening says one of them
// would not print as it was saved.
bool resetOnOpening(const QList<int> &numbers)
{
    return std::any_of(numbers.cbegin(), numbers.cend(),
                       [](int number) { return number == 5 || number == 9 || number == 10 || number == 11; });
}

// The same file on disk, however it is named: ./d.nbr, a hard link and a symbolic link included.
bool sameFile(const QString &first, const QString &second)
{
    struct stat a;
    struct stat b;
    return ::stat(fileNameBytes(first).constData(), &a) == 0 &&
           ::stat(fileNameBytes(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A long job's pages counted on one line of the terminal.
class TerminalProgress : public PrintProgress
{
public:
    explicit TerminalProgress(int pages) : m_pages(pages) {}
    ~TerminalProgress() override
    {
        if (m_done > 0 && m_done < m_pages)
            std::fputc('\n', stderr);
    }
    bool pageDone(int done) override
    {
        m_done = done;
        std::fprintf(stderr, "\rnibruler: page %d of %d printed%s", done, m_pages,
                     done == m_pages ? "\n" : "");
        std::fflush(stderr);
        return true;
    }

private:
    int m_pages;
    int m_done = 0;
};

} // namespace

QStringList argumentsFromBytes(const QList<QByteArray> &arguments)
{
    QStringList texts;
    for (const QByteArray &argument : arguments)
        texts.append(fileNameFromBytes(argument));
    return texts;
}

std::optional<QString> argumentEncodingError(const CommandLine &commandLine)
{
    // Designs are opened by the bytes given; a file to write, or a printer, is named by text.
    for (const QString &name : {commandLine.output, commandLine.printerName}) {
        if (withBytesEscaped(name) != name)
            return QStringLiteral("the name \"%1\" is not valid in this system's character encoding (UTF-8), "
                                  "so it cannot be kept as given; nothing was done")
                .arg(withBytesEscaped(name));
    }
    return std::nullopt;
}

namespace {

// The options, as the parser takes them and the help lists them.
struct OptionText
{
    QStringList names;
    QString valueName; // empty: a switch
    QString description;
};

const QList<OptionText> &optionTexts()
{
    static const QList<OptionText> texts = {
        {{QStringLiteral("pdf")},
         QStringLiteral("FILE"),
         QStringLiteral("write the sheets into one PDF file, the designs' pages in their order; "
                        "\"-\" as FILE writes the PDF to standard output")},
        {{QStringLiteral("print")},
         QString(),
         QStringLiteral("print each design's sheet on the default printer")},
        {{QStringLiteral("printer")},
         QStringLiteral("NAME"),
         QStringLiteral("print on the printer NAME (with --print)")},
        {{QStringLiteral("svg")},
         QStringLiteral("FILE"),
         QStringLiteral("write each page as an SVG drawing, the first as FILE, the next as FILE-2, "
                        "FILE-3 ... (sheet.svg, sheet-2.svg)")},
        {{QStringLiteral("png")},
         QStringLiteral("FILE"),
         QStringLiteral("write each page as a PNG image, named as with --svg")},
        {{QStringLiteral("dpi")},
         QStringLiteral("N"),
         QStringLiteral("the PNG images' resolution in dots per inch, 72 to 1200 (default 300)")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QString(), QStringLiteral("show this help and end")},
        {{QStringLiteral("version")}, QString(), QStringLiteral("show the version and end")},
    };
    return texts;
}

constexpr int kLowestDpi = 72;
constexpr int kHighestDpi = 1200;

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    const auto error = [&result](const QString &text) {
        result.mode = CommandLine::Mode::Error;
        result.error = text;
        return result;
    };
    QCommandLineParser parser;
    // -pdf reads as --pdf, as people type it; -h stays the short form of --help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText &option : optionTexts())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    const bool parsed = parser.parse(QStringList{QStringLiteral("nibruler")} + arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        result.mode = CommandLine::Mode::Help;
        return result;
    }
    if (!parsed)
        return error(parser.errorText() + QStringLiteral(" See nibruler --help."));
    if (parser.isSet(QStringLiteral("version"))) {
        result.mode = CommandLine::Mode::Version;
        return result;
    }
    for (const OptionText &option : optionTexts()) {
        if (parser.values(option.names.constLast()).size() > 1)
            return error(QStringLiteral("--%1 is given more than once").arg(option.names.constLast()));
    }

    using Mode = CommandLine::Mode;
    const std::pair<QString, Mode> outputs[] = {{QStringLiteral("pdf"), Mode::Pdf},
                                                {QStringLiteral("print"), Mode::Print},
                                                {QStringLiteral("svg"), Mode::Svg},
                                                {QStringLiteral("png"), Mode::Png}};
    QString outputOption;
    for (const auto &[name, mode] : outputs) {
        if (!parser.isSet(name))
            continue;
        if (result.mode != Mode::Window)
            return error(QStringLiteral("use one of --pdf, --print, --svg and --png at a time"));
        result.mode = mode;
        outputOption = name;
        if (mode != Mode::Print)
            result.output = parser.value(name);
    }
    result.designs = parser.positionalArguments();
    result.printerName = parser.value(QStringLiteral("printer"));

    if (result.mode != Mode::Window && result.mode != Mode::Print) {
        if (result.output.isEmpty())
            return error(QStringLiteral("--%1 needs the name of the file to write").arg(outputOption));
        if (result.output == QLatin1String("-") && result.mode != Mode::Pdf)
            return error(QStringLiteral("--%1 writes a file for each page, so it cannot write to standard "
                                        "output; give it a file name")
                             .arg(outputOption));
        // A forgotten output name would take the first design's name, and the sheet would replace it.
        if (result.output.endsWith(QLatin1String(".nbr"), Qt::CaseInsensitive))
            return error(QStringLiteral("the sheet would be written over \"%1\", a design file's name; give "
                                        "--%2 the name of the file to write first")
                             .arg(result.output, outputOption));
    }
    if (parser.isSet(QStringLiteral("printer")) && result.mode != Mode::Print)
        return error(QStringLiteral("--printer goes with --print"));
    if (parser.isSet(QStringLiteral("printer")) && result.printerName.isEmpty())
        return error(QStringLiteral("--printer needs the name of a printer"));
    if (parser.isSet(QStringLiteral("dpi"))) {
        if (result.mode != Mode::Png)
            return error(QStringLiteral("--dpi goes with --png"));
        bool whole = false;
        const QString text = parser.value(QStringLiteral("dpi"));
        result.dpi = text.toInt(&whole);
        if (!whole || result.dpi < kLowestDpi || result.dpi > kHighestDpi)
            return error(QStringLiteral("--dpi takes a whole number from %1 to %2, not \"%3\"")
                             .arg(kLowestDpi)
                             .arg(kHighestDpi)
                             .arg(text));
    }
    if (result.mode == Mode::Window && result.designs.size() > 1)
        return error(QStringLiteral("the window opens one design at a time; to make the sheets of several, "
                                    "use --pdf, --print, --svg or --png"));
    return result;
}

namespace {

// Words wrapped to lines of at most kHelpWidth characters, each line after the first indented.
constexpr qsizetype kHelpWidth = 79;

QString wrapped(const QString &start, const QString &text, qsizetype indent)
{
    QString result = start.leftJustified(indent);
    qsizetype lineLength = result.size();
    bool first = true;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!first && lineLength + 1 + word.size() > kHelpWidth) {
            result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            lineLength = indent;
        } else if (!first) {
            result += QLatin1Char(' ');
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
        first = false;
    }
    return result + QLatin1Char('\n');
}

} // namespace

QString commandLineHelp()
{
    constexpr qsizetype kIndent = 19;
    QString options;
    for (const OptionText &option : optionTexts()) {
        QStringList names;
        for (const QString &name : option.names)
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            left += QLatin1Char(' ') + option.valueName;
        options += wrapped(left, option.description, kIndent);
    }
    options += wrapped(QStringLiteral("  --"),
                       QStringLiteral("ends the options: every argument after it is a design file, even one "
                                      "that starts with -"),
                       kIndent);
    return QStringLiteral("Usage: nibruler [DESIGN.nbr]\n"
                          "       nibruler --pdf OUT.pdf [DESIGN.nbr ...]\n"
                          "       nibruler --print [--printer NAME] [DESIGN.nbr ...]\n"
                          "       nibruler --svg OUT.svg [DESIGN.nbr ...]\n"
                          "       nibruler --png OUT.png [--dpi N] [DESIGN.nbr ...]\n"
                          "       nibruler --help | --version\n"
                          "\n") +
           wrapped(QString(),
                   QStringLiteral("Without options Nibruler opens its window; given a design file (.nbr), it "
                                  "opens that design and goes on to the line-set screen."),
                   0) +
           wrapped(
               QString(),
               QStringLiteral("With --pdf, --print, --svg or --png it makes the guideline sheet without a "
                              "window, as the Print button makes it, for each design in turn, or for the "
                              "default design when none is given. Each design's sheet is the one it makes "
                              "alone, laid out with the dead spaces stored for the layout screen. An SVG "
                              "or PNG page is the whole paper, its lines where the PDF puts them."),
               0) +
           QStringLiteral("\nOptions:\n") + options +
           QStringLiteral("An option's value follows it, or comes after \"=\": --pdf=sheet.pdf.\n"
                          "\n"
                          "Examples:\n"
                          "  nibruler italic.nbr                            open a design in the window\n"
                          "  nibruler --pdf sheet.pdf italic.nbr            one sheet as PDF\n"
                          "  nibruler --pdf week.pdf a.nbr b.nbr c.nbr      three sheets in one PDF\n"
                          "  nibruler --pdf - italic.nbr | lp               the PDF through a pipe\n"
                          "  nibruler --print --printer Office italic.nbr   print on the printer Office\n"
                          "  nibruler --svg sheet.svg italic.nbr            sheet.svg, sheet-2.svg ...\n"
                          "  nibruler --png sheet.png --dpi 600 italic.nbr  PNG images at 600 dpi\n"
                          "\n") +
           wrapped(
               QString(),
               QStringLiteral("Messages go to standard error; in a batch, a message said as a design opens "
                              "names that design. A wanted count of line sets that a design's opening "
                              "refuses is told and reset, and guide lines that run past the printable "
                              "right edge are told: the sheet is made. Every design is weighed before the "
                              "first sheet is begun, "
                              "so that a refusal makes nothing; a file is written whole or not at all, and "
                              "the pages of an SVG or PNG batch all or none. Exit status: 0 when every "
                              "sheet was made; 1 when a design could not be opened, its opening reset one "
                              "of its margins or its paper size, it lays out no line set, or none of its "
                              "guide lines lands on the paper, when a sheet could not be made or written, "
                              "or when a signal ended the program; 2 when the command line was not "
                              "understood."),
               0);
}

namespace {

// What an interrupt says while the PDF for standard output is made in a folder of our own, which it
// removes with the PDF.
std::unique_ptr<InterruptNote> standardOutputNote(const QString &folder, const QString &file)
{
    return std::make_unique<InterruptNote>(
        QStringLiteral("interrupted; nothing was written to standard output"), folder, QStringList{file});
}

// The sheet on standard output: the finished file copied there whole. The file and its folder go first,
// so that nothing of them is left whatever happens next.
int copyToStandardOutput(const QString &file, std::unique_ptr<InterruptNote> &note)
{
    const int input = ::open(fileNameBytes(file).constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        say(QStringLiteral("the PDF was made but could not be read back: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return kExitFailed;
    }
    ::unlink(fileNameBytes(file).constData());
    QDir().rmdir(QFileInfo(file).path());
    const auto copying = std::make_unique<InterruptNote>(
        QStringLiteral("interrupted; the PDF on standard output was cut short"));
    note.reset();
    // A reader that goes away is a failed write, not the end of the program.
    ::signal(SIGPIPE, SIG_IGN);
    const auto tell = [](int error) {
        say(QStringLiteral("the PDF could not be written to standard output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(error))));
        return kExitFailed;
    };
    char buffer[1 << 16];
    int error = 0;
    while (error == 0) {
        const ssize_t got = ::read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(STDOUT_FILENO, buffer + done, std::size_t(got - done));
            if (put > 0)
                done += put;
            else if (put == 0 || errno != EINTR)
                error = put < 0 ? errno : EIO;
        }
    }
    ::close(input);
    if (error != 0)
        return tell(error);
    // A file on a disk may report its failure only now.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        return tell(errno);
    return kExitDone;
}

// The printer --print names, or the default one; nothing, said why, when there is none.
std::optional<QString> chosenPrinter(const QString &given)
{
    QString name = given;
    if (name.isEmpty())
        name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty() && Printer::printersInstalled())
        name = QPrinterInfo::availablePrinterNames().constFirst();
    if (name.isEmpty()) {
        say(QStringLiteral("no printer is installed (or the print service is not running); "
                           "use --pdf OUT.pdf to save the sheet as PDF"));
        return std::nullopt;
    }
    if (!QPrinterInfo::availablePrinterNames().contains(name)) {
        say(QStringLiteral("the printer \"%1\" is not available").arg(name));
        return std::nullopt;
    }
    return name;
}

} // namespace

int runWithoutWindow(const CommandLine &commandLine)
{
    using Mode = CommandLine::Mode;
    const Mode mode = commandLine.mode;
    const bool toStandardOutput = mode == Mode::Pdf && commandLine.output == QLatin1String("-");
    if (toStandardOutput && ::isatty(STDOUT_FILENO)) {
        say(QStringLiteral("standard output is a terminal; send the PDF to a file or a pipe "
                           "(nibruler --pdf - DESIGN.nbr > sheet.pdf)"));
        return kExitUsage;
    }
    const QString kind = mode == Mode::Pdf   ? QStringLiteral("PDF file")
                         : mode == Mode::Svg ? QStringLiteral("SVG file")
                                             : QStringLiteral("PNG image");
    if (mode != Mode::Print && !toStandardOutput) {
        for (const QString &design : commandLine.designs) {
            if (sameFile(commandLine.output, design)) {
                say(QStringLiteral("the %1 \"%2\" is the design file \"%3\"; choose another name for the "
                                   "sheet, so that the design is not overwritten")
                        .arg(kind, shownFileName(commandLine.output), shownFileName(design)));
                return kExitUsage;
            }
        }
    }

    // Every design is read before anything is printed: one that cannot be opened stops the batch unmade.
    QList<DesignFileData> designs;
    for (const QString &path : commandLine.designs) {
        const DesignFileRead read = readDesignFile(path);
        if (read.problem != DesignFileProblem::None) {
            say(QStringLiteral("cannot open the design \"%1\": %2, so nothing was printed")
                    .arg(shownFileName(path), read.detail));
            return kExitFailed;
        }
        designs.append(read.data);
    }

    // Standard output gets the PDF once it is whole and checked, from a folder of our own.
    std::unique_ptr<InterruptNote> interruptNote; // outlives the folder it covers
    std::unique_ptr<QTemporaryDir> temporary;
    QString target = commandLine.output;
    if (toStandardOutput) {
        // Signals wait until the folder is covered, so that an interrupt cannot leave it behind.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &before);
        temporary = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("nibruler-XXXXXX")));
        if (temporary->isValid()) {
            target = temporary->filePath(QStringLiteral("sheet.pdf"));
            interruptNote = standardOutputNote(temporary->path(), target);
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (!temporary->isValid()) {
            say(QStringLiteral(
                    "no folder for the PDF could be made in the temporary folder \"%1\" (TMPDIR): %2")
                    .arg(QDir::tempPath(), temporary->errorString()));
            return kExitFailed;
        }
    }

    std::unique_ptr<Printer> printer;
    std::unique_ptr<SheetFiles> files;
    PrinterSurface *sheet = nullptr;
    if (mode == Mode::Pdf || mode == Mode::Print) {
        printer = std::make_unique<Printer>();
        if (mode == Mode::Pdf) {
            printer->usePdf();
            printer->setPdfFile(target);
            printer->holdDocument();
        } else {
            const std::optional<QString> name = chosenPrinter(commandLine.printerName);
            if (!name)
                return kExitFailed;
            printer->usePrinter(*name);
        }
        sheet = printer.get();
    } else {
        files = std::make_unique<SheetFiles>(
            mode == Mode::Svg ? SheetFiles::Format::Svg : SheetFiles::Format::Png, target, commandLine.dpi);
        files->refuse = [&commandLine](const QString &page) -> std::optional<QString> {
            for (const QString &design : commandLine.designs) {
                if (sameFile(page, design))
                    return QStringLiteral("It is the design file \"%1\".").arg(shownFileName(design));
            }
            return std::nullopt;
        };
        sheet = files.get();
    }

    CommandLineMessages messages;
    if (toStandardOutput) {
        // The user knows of standard output and of the temporary folder, not of the folder made in it.
        const QString folder = QDir::toNativeSeparators(temporary->path());
        const QString room = QStringLiteral("the temporary folder \"%1\" (TMPDIR)").arg(QDir::tempPath());
        messages.rewordings = {
            {QStringLiteral("The PDF file \"%1\" could not be written.").arg(target),
             QStringLiteral("The PDF for standard output could not be made in %1.").arg(room)},
            {QStringLiteral("\"%1\". Print fewer copies or choose another folder.").arg(folder),
             room + QStringLiteral(", where the PDF is made before it goes to standard output. Print fewer "
                                   "copies or set TMPDIR to another folder.")},
            {QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(target)),
             QStringLiteral("the PDF for standard output")},
            {QStringLiteral("\"%1\"").arg(folder), room},
        };
    }
    SettingsPreferences preferences;
    CommandLineDialogs dialogs;
    const qsizetype count = std::max<qsizetype>(1, designs.size());
    // A fresh start for each design, so that its sheet is the one it makes alone. The screens are built
    // but never shown; the design goes in as "Open previously saved" puts it, which lays it out.
    const auto openOnFreshStart = [&designs](Program &program, qsizetype i) {
        program.exitProgram = [](int) {
        };
        program.lineSetScreen();
        program.layoutScreen();
        if (designs.isEmpty())
            program.UpdateLayout();
        else
            program.document().open(designs[i]);
    };
    const auto which = [&commandLine, &designs](qsizetype i) {
        return designs.size() > 1
                   ? QStringLiteral("the design \"%1\": ").arg(shownFileName(commandLine.designs[i]))
                   : QString();
    };
    // The window prints a sheet without line sets, or without a guide line on its paper; without a
    // window, such a sheet is more likely a mistake, as is one its own opening changed. Every design is
    // weighed before the first sheet is begun, so that a batch refused here writes nothing.
    QList<std::optional<QString>> pastEdge;
    for (qsizetype i = 0; i < count; ++i) {
        Program program(messages, preferences, &dialogs);
        const qsizetype said = messages.numbers().size();
        messages.design = which(i);
        openOnFreshStart(program, i);
        messages.design.clear();
        if (resetOnOpening(messages.numbers().mid(said))) {
            say((designs.isEmpty()
                     ? QStringLiteral("the default design")
                     : QStringLiteral("the design \"%1\"").arg(shownFileName(commandLine.designs[i]))) +
                QStringLiteral(" was changed on opening by the reset said above, so its sheet would not be "
                               "the design. Nothing was printed."));
            return kExitFailed;
        }
        if (const std::optional<EmptyLayout> why =
                emptyLayout(program.model, program.layoutScreen().orientation())) {
            say(which(i) + emptyLayoutWording(*why) + QStringLiteral(" Nothing was printed."));
            return kExitFailed;
        }
        const GuideLineReach reach =
            guideLineReachOn(program.document().snapshot(), *sheet, mode != Mode::Print);
        if (!reach.onPaper) {
            say(which(i) + guideLinesOffPaperWording() + QStringLiteral(" Nothing was printed."));
            return kExitFailed;
        }
        pastEdge.append(guideLinesPastEdgeWording(reach, program.layoutScreen().unit()));
    }
    for (qsizetype i = 0; i < count; ++i) {
        Program program(messages, preferences, &dialogs);
        // The same design opened as it was weighed: its messages have been said.
        messages.quiet = true;
        openOnFreshStart(program, i);
        messages.quiet = false;
        if (pastEdge[i])
            say(which(i) + *pastEdge[i]);
        program.printProgress = [](int pages, bool takesAWhile) -> std::unique_ptr<PrintProgress> {
            if (!takesAWhile || !isatty(fileno(stderr)))
                return nullptr;
            return std::make_unique<TerminalProgress>(pages);
        };
        const int shownBefore = messages.count();
        if (!printSheetOn(program.document().snapshot(), *sheet, mode == Mode::Print ? QString() : target,
                          messages, program.printProgress)) {
            if (messages.count() == shownBefore)
                say(QStringLiteral("nothing was printed"));
            sheet->AbortDoc();
            return kExitFailed;
        }
    }
    if (files) {
        files->releasePages();
        if (const std::optional<QString> failure = files->takeFailure()) {
            messages.show(Message{0, QStringLiteral("Warning"), *failure, MessageIcon::Warning});
            return kExitFailed;
        }
    }
    if (mode == Mode::Pdf) {
        printer->releaseDocument();
        if (const std::optional<QString> failure = printer->takeFailure()) {
            // As a failure within a sheet is told.
            messages.show(Message{0, QStringLiteral("Warning"), *failure, MessageIcon::Warning});
            return kExitFailed;
        }
        if (!QFileInfo::exists(target)) {
            say(toStandardOutput
                    ? QStringLiteral("nothing was written to standard output")
                    : QStringLiteral("the PDF file \"%1\" was not written").arg(commandLine.output));
            return kExitFailed;
        }
    }
    if (toStandardOutput)
        return copyToStandardOutput(target, interruptNote);
    return kExitDone;
}

} // namespace nibruler
