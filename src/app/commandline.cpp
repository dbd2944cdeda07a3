#include "app/commandline.h"

#include "layout/layoutrules.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/stderrsink.h"
#include "render/printprogress.h"
#include "screens/form2.h"
#include "screens/program.h"
#include "storage/preferences.h"
#include "storage/settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace nibruler {

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "nibruler: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Without a window every question but the PDF file name is answered with a cancel.
class CommandLineDialogs : public Dialogs
{
public:
    explicit CommandLineDialogs(QString pdfFile) : m_pdfFile(std::move(pdfFile)) {}
    std::optional<QColor> pickColour(QWidget *, const QColor &) override { return std::nullopt; }
    bool runPrinterDialog(QWidget *, QPrinter &) override { return false; }
    std::optional<QString> openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    // The only file the command line saves is its PDF.
    std::optional<QString> saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        if (m_pdfFile.isEmpty())
            return std::nullopt;
        return m_pdfFile;
    }

private:
    QString m_pdfFile;
};

// Bytes as the user can type them again: \xFF for those that are not plain ASCII text.
QString escapedBytes(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = quint8(c);
        if (byte >= 0x20 && byte < 0x7F)
            text.append(QLatin1Char(c));
        else
            text.append(QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
    }
    return text;
}

// The same file on disk, however it is named: ./d.nbr, a hard link and a symbolic link included.
bool sameFile(const QString &first, const QString &second)
{
    struct stat a;
    struct stat b;
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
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

std::optional<QString> argumentEncodingError(const QList<QByteArray> &arguments)
{
    for (const QByteArray &argument : arguments) {
        if (QString::fromLocal8Bit(argument).toLocal8Bit() != argument)
            return QStringLiteral("the name \"%1\" is not valid in this system's character encoding (UTF-8), "
                                  "so it cannot be kept as given; nothing was done")
                .arg(escapedBytes(argument));
    }
    return std::nullopt;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    const auto error = [&result](const QString &text) {
        result.mode = CommandLine::Mode::Error;
        result.error = text;
        return result;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.mode = CommandLine::Mode::Help;
            return result;
        }
        if (argument == QLatin1String("--version")) {
            result.mode = CommandLine::Mode::Version;
            return result;
        }
        if (argument == QLatin1String("--pdf") || argument == QLatin1String("--print")) {
            if (result.mode != CommandLine::Mode::Window)
                return error(QStringLiteral("use --pdf or --print, not both"));
            if (argument == QLatin1String("--print")) {
                result.mode = CommandLine::Mode::Print;
                continue;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return error(QStringLiteral("--pdf needs the name of the PDF file to write"));
            result.mode = CommandLine::Mode::Pdf;
            result.pdfFile = arguments[++i];
        } else if (argument == QLatin1String("--printer")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return error(QStringLiteral("--printer needs the name of a printer"));
            result.printerName = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return error(QStringLiteral("unknown option %1 (see --help)").arg(argument));
        } else if (result.design.isEmpty()) {
            result.design = argument;
        } else {
            return error(QStringLiteral("only one design file can be printed at a time"));
        }
    }
    if (result.mode == CommandLine::Mode::Window &&
        (!result.design.isEmpty() || !result.printerName.isEmpty()))
        return error(QStringLiteral("a design file or a printer is given only with --pdf or --print"));
    if (result.mode == CommandLine::Mode::Pdf && !result.printerName.isEmpty())
        return error(QStringLiteral("--printer goes with --print, not with --pdf"));
    return result;
}

QString commandLineHelp()
{
    return QStringLiteral("Usage: nibruler                                  open the program's window\n"
                          "       nibruler --pdf OUT.pdf [DESIGN.nbr]       save the guideline sheet as PDF\n"
                          "       nibruler --print [DESIGN.nbr] [--printer NAME]\n"
                          "                                                 print the guideline sheet\n"
                          "       nibruler --help | --version\n"
                          "Without a design the default design is printed, with the dead spaces stored\n"
                          "for the layout screen. Messages go to standard error.\n");
}

int runWithoutWindow(const CommandLine &commandLine)
{
    StandardErrorSink messages;
    SettingsPreferences preferences;
    CommandLineDialogs dialogs(commandLine.pdfFile);
    Program program(messages, preferences, &dialogs);
    program.exitProgram = [](int) {
    };

    if (commandLine.mode == CommandLine::Mode::Pdf && !commandLine.design.isEmpty() &&
        sameFile(commandLine.pdfFile, commandLine.design)) {
        say(QStringLiteral("the PDF file \"%1\" is the design file \"%2\"; choose another name for the PDF, "
                           "so that the design is not overwritten")
                .arg(commandLine.pdfFile, commandLine.design));
        return 2;
    }

    Printer &printer = program.printer();
    if (commandLine.mode == CommandLine::Mode::Pdf) {
        printer.usePdf();
    } else {
        QString name = commandLine.printerName;
        if (name.isEmpty())
            name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() && Printer::printersInstalled())
            name = QPrinterInfo::availablePrinterNames().constFirst();
        if (name.isEmpty()) {
            say(QStringLiteral("no printer is installed (or the print service is not running); "
                               "use --pdf OUT.pdf to save the sheet as PDF"));
            return 1;
        }
        if (!QPrinterInfo::availablePrinterNames().contains(name)) {
            say(QStringLiteral("the printer \"%1\" is not available").arg(name));
            return 1;
        }
        printer.usePrinter(name);
    }

    // The screens are built but never shown; the design opens as "Open previously saved" opens it.
    program.lineSetScreen();
    if (!commandLine.design.isEmpty()) {
        if (!program.OpenSettingsFile(commandLine.design)) {
            const SettingsFileRead read = readSettingsFile(commandLine.design);
            say(QStringLiteral("cannot open the design \"%1\": %2, so nothing was printed")
                    .arg(commandLine.design, read.detail));
            return 2;
        }
    }
    program.UpdateLayout();
    // The window prints the caption alone; without one, an empty sheet is more likely a mistake.
    if (const std::optional<EmptyLayout> why =
            emptyLayout(program.model, program.layoutScreen().orientation())) {
        say(emptyLayoutWording(*why) + QStringLiteral(" Nothing was printed."));
        return 1;
    }
    program.printProgress = [](int pages, bool takesAWhile) -> std::unique_ptr<PrintProgress> {
        if (!takesAWhile || !isatty(fileno(stderr)))
            return nullptr;
        return std::make_unique<TerminalProgress>(pages);
    };
    const int shownBefore = messages.count();
    const bool printed = program.Print();
    if (!printed) {
        if (messages.count() == shownBefore)
            say(QStringLiteral("nothing was printed"));
        return 1;
    }
    if (commandLine.mode == CommandLine::Mode::Pdf && !QFileInfo::exists(commandLine.pdfFile)) {
        say(QStringLiteral("the PDF file \"%1\" was not written").arg(commandLine.pdfFile));
        return 1;
    }
    return 0;
}

} // namespace nibruler
