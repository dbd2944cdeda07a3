// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "design/designdocument.h"
#include "layout/layoutrules.h"
#include "platform/printer.h"
#include "platform/sheetfiles.h"
#include "platform/stderrsink.h"
#include "render/printprogress.h"
#include "render/sheetdrawing.h"
#include "render/sheetjob.h"
#include "storage/designformat.h"
#include "storage/pdfdesign.h"
#include "storage/preferences.h"
#include "storage/printerscale.h"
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
#include <memory>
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

// The program's messages on standard error, but for the preview's: there is no preview without a window.
class CommandLineMessages : public StandardErrorSink
{
public:
    void show(const Message &message) override
    {
        if (message.number == kPreviewRescaleMessage)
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

using Mode = CommandLine::Mode;

// A sheet that would go where it must not: a PDF onto a terminal, or a file over one of the designs it
// is made from. The exit status when it is refused, said why.
std::optional<int> refusedOutput(const CommandLine &commandLine, bool toStandardOutput)
{
    if (toStandardOutput && ::isatty(STDOUT_FILENO)) {
        say(QStringLiteral("standard output is a terminal; send the PDF to a file or a pipe "
                           "(nibruler --pdf - DESIGN.nbr > sheet.pdf)"));
        return kExitUsage;
    }
    if (commandLine.mode == Mode::Print || toStandardOutput)
        return std::nullopt;
    const QString kind = commandLine.mode == Mode::Pdf   ? QStringLiteral("PDF file")
                         : commandLine.mode == Mode::Svg ? QStringLiteral("SVG file")
                                                         : QStringLiteral("PNG image");
    for (const QString &design : commandLine.designs) {
        if (sameFile(commandLine.output, design)) {
            say(QStringLiteral("the %1 \"%2\" is the design file \"%3\"; choose another name for the "
                               "sheet, so that the design is not overwritten")
                    .arg(kind, shownFileName(commandLine.output), shownFileName(design)));
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The designs of the run, and how its lines name each: in a batch, every line about one design names it.
struct Batch
{
    QStringList paths;             // one for each design: a PDF's for each of its sheets
    QList<DesignFileData> designs; // none: the default design
    QStringList fileNames;         // each design's, for the PDF that carries it

    qsizetype count() const { return std::max<qsizetype>(1, designs.size()); }
    QString prefix(qsizetype i) const
    {
        return designs.size() > 1 ? QStringLiteral("the design \"%1\": ").arg(shownFileName(paths[i]))
                                  : QString();
    }
    QString name(qsizetype i) const
    {
        return designs.isEmpty() ? QStringLiteral("the default design")
                                 : QStringLiteral("the design \"%1\"").arg(shownFileName(paths[i]));
    }
};

// Every design is read before anything is printed: one that cannot be opened stops the batch unmade.
std::optional<Batch> readDesigns(const QStringList &paths)
{
    Batch batch;
    for (const QString &path : paths) {
        // A PDF the program made gives the designs of all its sheets, in order.
        const DesignsRead read = readDesignsFrom(path);
        if (read.problem != DesignFileProblem::None) {
            say(QStringLiteral("cannot open the design \"%1\": %2, so nothing was printed")
                    .arg(shownFileName(path), read.detail));
            return std::nullopt;
        }
        for (qsizetype i = 0; i < read.designs.size(); ++i)
            batch.paths.append(path);
        batch.designs.append(read.designs);
        batch.fileNames.append(read.fileNames);
    }
    return batch;
}

// The folder of our own where the PDF for standard output is made, whole and checked before it is
// copied there.
struct StandardOutputFolder
{
    std::unique_ptr<InterruptNote> interruptNote; // outlives the folder it covers
    std::unique_ptr<QTemporaryDir> folder;
    QString pdf;
};

// Nothing, said why, when no folder can be made.
std::optional<StandardOutputFolder> makeStandardOutputFolder()
{
    StandardOutputFolder made;
    // Signals wait until the folder is covered, so that an interrupt cannot leave it behind.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    made.folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("nibruler-XXXXXX")));
    if (made.folder->isValid()) {
        made.pdf = made.folder->filePath(QStringLiteral("sheet.pdf"));
        made.interruptNote = standardOutputNote(made.folder->path(), made.pdf);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!made.folder->isValid()) {
        say(QStringLiteral("no folder for the PDF could be made in the temporary folder \"%1\" (TMPDIR): %2")
                .arg(QDir::tempPath(), made.folder->errorString()));
        return std::nullopt;
    }
    return made;
}

// The user knows of standard output and of the temporary folder, not of the folder made in it.
QList<std::pair<QString, QString>> standardOutputRewordings(const StandardOutputFolder &made)
{
    const QString folder = QDir::toNativeSeparators(made.folder->path());
    const QString room = QStringLiteral("the temporary folder \"%1\" (TMPDIR)").arg(QDir::tempPath());
    return {
        {QStringLiteral("The PDF file \"%1\" could not be written.").arg(made.pdf),
         QStringLiteral("The PDF for standard output could not be made in %1.").arg(room)},
        {QStringLiteral("\"%1\". Print fewer copies or choose another folder.").arg(folder),
         room + QStringLiteral(", where the PDF is made before it goes to standard output. Print fewer "
                               "copies or set TMPDIR to another folder.")},
        {QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(made.pdf)),
         QStringLiteral("the PDF for standard output")},
        {QStringLiteral("\"%1\"").arg(folder), room},
    };
}

// Where the sheets go: a printer, one PDF for the whole batch, or SVG or PNG pages.
struct SheetTarget
{
    std::unique_ptr<Printer> printer;
    std::unique_ptr<SheetFiles> files;
    PrinterSurface *sheet = nullptr;
};

// The target for the file given (a PDF, or the first SVG or PNG page), or the printer --print names;
// nothing, said why, when there is no such printer.
std::optional<SheetTarget> makeSheetTarget(const CommandLine &commandLine, const QString &file)
{
    SheetTarget target;
    if (commandLine.mode == Mode::Pdf || commandLine.mode == Mode::Print) {
        // A PDF asks the print service nothing.
        target.printer = std::make_unique<Printer>(
            commandLine.mode == Mode::Pdf ? Printer::Start::Pdf : Printer::Start::SystemDefault);
        if (commandLine.mode == Mode::Pdf) {
            target.printer->setPdfFile(file);
            target.printer->holdDocument();
        } else {
            const std::optional<QString> name = chosenPrinter(commandLine.printerName);
            if (!name)
                return std::nullopt;
            target.printer->usePrinter(*name);
            // Corrected for the scale kept for it, as the window's printing is.
            target.printer->scaleFor = [preferences =
                                            std::make_shared<SettingsPreferences>()](const QString &printer) {
                return storedPrinterScale(*preferences, printer).value_or(PrinterScale{});
            };
        }
        target.sheet = target.printer.get();
        return target;
    }
    target.files = std::make_unique<SheetFiles>(commandLine.mode == Mode::Svg ? SheetFiles::Format::Svg
                                                                              : SheetFiles::Format::Png,
                                                file, commandLine.dpi);
    target.files->refuse = [designs = commandLine.designs](const QString &page) -> std::optional<QString> {
        for (const QString &design : designs) {
            if (sameFile(page, design))
                return QStringLiteral("It is the design file \"%1\".").arg(shownFileName(design));
        }
        return std::nullopt;
    };
    target.sheet = target.files.get();
    return target;
}

// A design's sheet as the print button would print it, weighed, and what is told as it is begun.
struct WeighedDesign
{
    Design sheet;
    std::optional<QString> pastEdge; // the guide lines that run past the printable right edge
};

// The design in a document of its own, so that its sheet is the one it makes alone: the design goes in
// as "Open previously saved" puts it, which lays it out; the default design is laid out as it starts.
// The window prints a sheet without line sets, or without a guide line on its paper; without a window,
// such a sheet is more likely a mistake, as is one its own opening changed: nothing, said why.
std::optional<WeighedDesign> weighDesign(const Batch &batch, qsizetype i, PrinterSurface &sheet,
                                         bool ownPaper, CommandLineMessages &messages,
                                         PreferencesStore &preferences)
{
    const qsizetype said = messages.numbers().size();
    messages.design = batch.prefix(i);
    DesignDocument document(messages, preferences);
    // As the program starts: the stored dead spaces, the line set's start values.
    document.start();
    if (batch.designs.isEmpty())
        document.UpdateLayout();
    else {
        document.open(batch.designs[i]);
        document.setFileName(batch.fileNames[i]);
    }
    messages.design.clear();
    if (resetOnOpening(messages.numbers().mid(said))) {
        say(batch.name(i) + QStringLiteral(" was changed on opening by the reset said above, so its sheet "
                                           "would not be the design. Nothing was printed."));
        return std::nullopt;
    }
    const Design &design = document.design();
    if (const std::optional<EmptyLayout> why = emptyLayout(
            document.model(), design.orientation, pageKeptClear(design.lineStyles.scaleBar, design.unit))) {
        say(batch.prefix(i) + emptyLayoutWording(*why) + QStringLiteral(" Nothing was printed."));
        return std::nullopt;
    }
    WeighedDesign weighed{document.snapshot(), std::nullopt};
    const GuideLineReach reach = guideLineReachOn(weighed.sheet, sheet, ownPaper);
    if (!reach.onPaper) {
        say(batch.prefix(i) + guideLinesOffPaperWording() + QStringLiteral(" Nothing was printed."));
        return std::nullopt;
    }
    weighed.pastEdge = guideLinesPastEdgeWording(reach, weighed.sheet.unit);
    return weighed;
}

// Every design is weighed before the first sheet is begun, so that a batch refused here writes nothing.
std::optional<QList<WeighedDesign>> weighDesigns(const Batch &batch, PrinterSurface &sheet, bool ownPaper,
                                                 CommandLineMessages &messages, PreferencesStore &preferences)
{
    QList<WeighedDesign> weighed;
    for (qsizetype i = 0; i < batch.count(); ++i) {
        std::optional<WeighedDesign> design = weighDesign(batch, i, sheet, ownPaper, messages, preferences);
        if (!design)
            return std::nullopt;
        weighed.append(std::move(*design));
    }
    return weighed;
}

// A long job's pages counted on the terminal, where standard error is one.
std::unique_ptr<PrintProgress> terminalProgress(int pages, bool takesAWhile)
{
    if (!takesAWhile || !::isatty(fileno(stderr)))
        return nullptr;
    return std::make_unique<TerminalProgress>(pages);
}

// The weighed sheets in their order, each as the print button prints it with the file given (none for a
// printer). False when one was not made, said why; what was begun is then given up.
bool printSheets(const Batch &batch, const QList<WeighedDesign> &weighed, PrinterSurface &sheet,
                 const QString &file, CommandLineMessages &messages)
{
    for (qsizetype i = 0; i < weighed.size(); ++i) {
        if (weighed[i].pastEdge)
            say(batch.prefix(i) + *weighed[i].pastEdge);
        const int shownBefore = messages.count();
        if (!printSheetOn(weighed[i].sheet, sheet, file, messages, terminalProgress)) {
            if (messages.count() == shownBefore)
                say(QStringLiteral("nothing was printed"));
            sheet.AbortDoc();
            return false;
        }
    }
    return true;
}

// The pages of an SVG or PNG batch put in place together, or the one PDF ended and checked: false when
// they could not be, said why.
bool finishSheets(SheetTarget &target, const CommandLine &commandLine, const QString &file,
                  bool toStandardOutput, CommandLineMessages &messages)
{
    if (target.files) {
        target.files->releasePages();
        if (const std::optional<QString> failure = target.files->takeFailure()) {
            messages.show(Message{0, QStringLiteral("Warning"), *failure, MessageIcon::Warning});
            return false;
        }
    }
    if (commandLine.mode == Mode::Pdf) {
        target.printer->releaseDocument();
        if (const std::optional<QString> failure = target.printer->takeFailure()) {
            // As a failure within a sheet is told.
            messages.show(Message{0, QStringLiteral("Warning"), *failure, MessageIcon::Warning});
            return false;
        }
        if (!QFileInfo::exists(file)) {
            say(toStandardOutput
                    ? QStringLiteral("nothing was written to standard output")
                    : QStringLiteral("the PDF file \"%1\" was not written").arg(commandLine.output));
            return false;
        }
    }
    return true;
}

} // namespace

int runWithoutWindow(const CommandLine &commandLine)
{
    const bool toStandardOutput = commandLine.mode == Mode::Pdf && commandLine.output == QLatin1String("-");
    if (const std::optional<int> refused = refusedOutput(commandLine, toStandardOutput))
        return *refused;
    const std::optional<Batch> batch = readDesigns(commandLine.designs);
    if (!batch)
        return kExitFailed;

    std::optional<StandardOutputFolder> standardOutput;
    QString file = commandLine.output;
    if (toStandardOutput) {
        standardOutput = makeStandardOutputFolder();
        if (!standardOutput)
            return kExitFailed;
        file = standardOutput->pdf;
    }
    // After the folder, so that the PDF is let go before the folder is removed.
    std::optional<SheetTarget> target = makeSheetTarget(commandLine, file);
    if (!target)
        return kExitFailed;

    CommandLineMessages messages;
    if (standardOutput)
        messages.rewordings = standardOutputRewordings(*standardOutput);
    // The dead spaces stored for the layout screen.
    SettingsPreferences preferences;
    const std::optional<QList<WeighedDesign>> weighed =
        weighDesigns(*batch, *target->sheet, commandLine.mode != Mode::Print, messages, preferences);
    if (!weighed ||
        !printSheets(*batch, *weighed, *target->sheet, commandLine.mode == Mode::Print ? QString() : file,
                     messages) ||
        !finishSheets(*target, commandLine, file, toStandardOutput, messages))
        return kExitFailed;
    if (standardOutput)
        return copyToStandardOutput(file, standardOutput->interruptNote);
    return kExitDone;
}

} // namespace nibruler
