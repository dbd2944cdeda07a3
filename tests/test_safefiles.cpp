// SPDX-License-Identifier: GPL-3.0-or-later
// Files are never lost or half-written: design files and PDFs replace an old file only when whole, on
// full disks, through symbolic links, beside leftovers of a crash, and never over a device, a FIFO or a
// folder; designs are read only from regular files of a design file's size. The fault cases run on a
// small tmpfs of the test's own (root only; skipped otherwise).
#include "model/messages.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "privatetmpfs.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form2.h"
#include "screens/form9.h"
#include "storage/designformat.h"
#include "storage/safefile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <dirent.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace nibruler;
using privatetmpfs::SmallTmpfs;

namespace {

#define SKIP_WITHOUT_ROOT()                                                                                  \
    do {                                                                                                     \
        if (!privatetmpfs::unavailable().isEmpty())                                                          \
            QSKIP(qPrintable(privatetmpfs::unavailable()));                                                  \
    } while (false)

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(cannot be read)");
    return file.readAll();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Everything in a folder, hidden files included, but the filler of a full disk.
QStringList entries(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(SmallTmpfs::kFiller);
    return names;
}

// The names as bytes, for names that are not valid text.
QList<QByteArray> rawEntries(const QString &folder)
{
    QList<QByteArray> names;
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = listing ? ::readdir(listing) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    if (listing)
        ::closedir(listing);
    return names;
}

struct stat status(const QString &path)
{
    struct stat result;
    std::memset(&result, 0, sizeof result);
    ::lstat(QFile::encodeName(path).constData(), &result);
    return result;
}

// A character device of the test's own: /dev/full's numbers (1, 7), or /dev/zero's (1, 5).
bool makeDevice(const QString &path, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, minor)) == 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// What a folder holds besides the target, made for a row: a folder, a FIFO or a device in its place.
enum class Obstacle
{
    Folder,
    Fifo,
    Device
};

bool makeObstacle(Obstacle obstacle, const QString &path)
{
    switch (obstacle) {
    case Obstacle::Folder:
        return QDir().mkdir(path);
    case Obstacle::Fifo:
        return makeFifo(path);
    case Obstacle::Device:
        return makeDevice(path, 7);
    }
    return false;
}

struct PrintFixture : ProgramFixture
{
    PrintFixture()
    {
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
    }
    QStringList warnings() const
    {
        QStringList texts;
        for (const Message &message : messages.messages())
            texts.append(message.text);
        return texts;
    }
    // The sheet through Print, or the two test pages through the dead-space dialog's button.
    void printTo(bool testPages, const QString &pdf)
    {
        dialogs.setNextFileName(pdf);
        if (!testPages) {
            QVERIFY(!program.Print());
            return;
        }
        dialogs.setNextFileName(pdf + ".landscape.pdf");
        QTest::mouseClick(control<QToolButton>(program.layoutScreen(), "Command9"), Qt::LeftButton);
        QTest::mouseClick(control<QToolButton>(program.deadSpaceDialog(), "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class SafeFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { describeApplication(); }
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void replacesTheWholeFile();
    void leftoverOfACrashIsRemoved_data();
    void leftoverOfACrashIsRemoved();
    void followsSymbolicLinks_data();
    void followsSymbolicLinks();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void fullDisk_data();
    void fullDisk();
    void inPlaceWhereTheFolderIsLocked_data();
    void inPlaceWhereTheFolderIsLocked();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void namesThatCannotBeKept();
    void saveOnAFullDisk();
    void pdfKeepsTheOldFile_data();
    void pdfKeepsTheOldFile();
    void abandonedPdf();
    void rewrittenBeforeItIsPut_data();
    void rewrittenBeforeItIsPut();
    void batchGoesInPlaceTogether_data();
    void batchGoesInPlaceTogether();
};

void SafeFilesTest::replacesTheWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    put(path, QByteArray(5000, 'x'));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QCOMPARE(writeFileSafely(path, "new"), std::nullopt);
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(status(path).st_mode & 07777, mode_t(0640)); // the old file's permissions
    QCOMPARE(entries(folder.path()), QStringList{"design.nbr"});

    // Abandoned: the old file as it was, no temporary file.
    {
        SafeFile file(path);
        QVERIFY(file.open());
        file.write("half");
        QVERIFY(QFile::exists(SafeFile::temporaryPath(path)));
        file.abandon();
    }
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(entries(folder.path()), QStringList{"design.nbr"});
}

void SafeFilesTest::leftoverOfACrashIsRemoved_data()
{
    QTest::addColumn<bool>("link"); // the leftover is a symbolic link to a file elsewhere
    QTest::newRow("file") << false;
    QTest::newRow("symbolic link") << true;
}

void SafeFilesTest::leftoverOfACrashIsRemoved()
{
    QFETCH(bool, link);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = folder.filePath("design.nbr");
    const QString leftover = folder.filePath(".design.nbr.nibruler-save");
    QCOMPARE(SafeFile::temporaryPath(path), leftover);
    const QString outside = elsewhere.filePath("precious");
    put(outside, "precious");
    if (link)
        QVERIFY(QFile::link(outside, leftover));
    else
        put(leftover, "left by a crash");

    QCOMPARE(writeFileSafely(path, "new"), std::nullopt);
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(entries(folder.path()), QStringList{"design.nbr"});
    QCOMPARE(contents(outside), QByteArray("precious")); // a link of that name is never followed
}

void SafeFilesTest::followsSymbolicLinks_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("to a file") << true;
    QTest::newRow("dangling") << false;
}

void SafeFilesTest::followsSymbolicLinks()
{
    QFETCH(bool, targetExists);
    QTemporaryDir top;
    QVERIFY(QDir(top.path()).mkpath("links") && QDir(top.path()).mkpath("designs"));
    const QString link = top.filePath("links/design.nbr");
    const QString real = top.filePath("designs/real.nbr");
    if (targetExists)
        put(real, "old");
    QVERIFY(::symlink("../designs/real.nbr", QFile::encodeName(link).constData()) == 0);
    QCOMPARE(QDir::cleanPath(SafeFile::temporaryPath(link)), top.filePath("designs/.real.nbr.nibruler-save"));

    QCOMPARE(writeFileSafely(link, "new"), std::nullopt);
    QVERIFY(S_ISLNK(status(link).st_mode));
    QCOMPARE(contents(real), QByteArray("new"));
    QCOMPARE(entries(top.filePath("links")), QStringList{"design.nbr"});
    QCOMPARE(entries(top.filePath("designs")), QStringList{"real.nbr"});
}

void SafeFilesTest::refusesWhatIsNotAFile_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << Obstacle::Folder << "It is a folder, not a file. Nothing was written to it.";
    QTest::newRow("FIFO") << Obstacle::Fifo
                          << "It is a FIFO (named pipe), not a file. Nothing was written to it.";
    QTest::newRow("device") << Obstacle::Device << "It is a device, not a file. Nothing was written to it.";
}

void SafeFilesTest::refusesWhatIsNotAFile()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    if (obstacle == Obstacle::Device)
        SKIP_WITHOUT_ROOT(); // mknod needs root
    QTemporaryDir folder;
    const QString path = folder.filePath("target");
    QVERIFY(makeObstacle(obstacle, path));
    const struct stat before = status(path);
    // Through a link too: what counts is what the link leads to.
    const QString link = folder.filePath("link");
    QVERIFY(QFile::link(path, link));
    for (const QString &name : {path, link})
        QCOMPARE(writeFileSafely(name, "new"), reason);
    const struct stat after = status(path);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(entries(folder.path()), (QStringList{"link", "target"}));
}

void SafeFilesTest::fullDisk_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("old file kept") << true;
    QTest::newRow("new file not made") << false;
}

void SafeFilesTest::fullDisk()
{
    QFETCH(bool, oldFile);
    SKIP_WITHOUT_ROOT();
    SmallTmpfs disk;
    QVERIFY(disk.mounted());
    const QString path = disk.filePath("design.nbr");
    const QByteArray old = QByteArray("nibruler110\r\n") + QByteArray(3000, 'o');
    if (oldFile)
        put(path, old);
    disk.fill();

    const std::optional<QString> failure = writeFileSafely(path, QByteArray(20000, 'n'));
    QVERIFY(failure);
    QVERIFY2(failure->startsWith("Writing failed: No space left on device."), qPrintable(*failure));
    QCOMPARE(failure->endsWith("The old file was kept as it was."), oldFile);
    if (oldFile)
        QCOMPARE(contents(path), old);
    QCOMPARE(entries(disk.path()), oldFile ? QStringList{"design.nbr"} : QStringList{});
}

void SafeFilesTest::inPlaceWhereTheFolderIsLocked_data()
{
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("abandoned"); // finished, then dropped before it is put in place
    QTest::newRow("room on the disk") << true << false;
    QTest::newRow("full disk") << false << false;
    QTest::newRow("abandoned once finished") << true << true;
}

void SafeFilesTest::inPlaceWhereTheFolderIsLocked()
{
    QFETCH(bool, room);
    QFETCH(bool, abandoned);
    SKIP_WITHOUT_ROOT();
    SmallTmpfs disk;
    QVERIFY(disk.mounted());
    // Root's folder, the user's file: the user may write the file but make nothing beside it.
    QVERIFY(QDir(disk.path()).mkdir("locked"));
    const QString path = disk.filePath("locked/design.nbr");
    put(path, QByteArray(100, 'o'));
    constexpr uid_t kUser = 65534;
    QVERIFY(::chown(QFile::encodeName(path).constData(), kUser, kUser) == 0);
    if (!room)
        disk.fill();

    const QByteArray bytes(room ? 1000 : 200000, 'n');
    ::setfsuid(kUser); // this thread's file access as the user's, without root's powers
    if (abandoned) {
        SafeFile file(path);
        const bool finished = file.open() && file.write(bytes) == bytes.size() && file.finish();
        file.abandon();
        ::setfsuid(0);
        QVERIFY(finished);
        QCOMPARE(contents(path), QByteArray(100, 'o'));
        QCOMPARE(entries(disk.filePath("locked")), QStringList{"design.nbr"});
        return;
    }
    const std::optional<QString> failure = writeFileSafely(path, bytes);
    ::setfsuid(0);

    QCOMPARE(entries(disk.filePath("locked")), QStringList{"design.nbr"});
    if (room) {
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(contents(path), bytes);
        return;
    }
    QVERIFY(failure);
    QVERIFY2(failure->contains("No space left on device"), qPrintable(*failure));
    QVERIFY2(
        failure->contains("written in place, because its folder cannot be written to, so its old contents "
                          "may be damaged"),
        qPrintable(*failure));
}

void SafeFilesTest::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail"); // what the command line says
    QTest::newRow("FIFO") << "fifo"
                          << "it is a FIFO (named pipe), not a file";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a file";
    QTest::newRow("endless device") << "device"
                                    << "it is a device, not a file";
    QTest::newRow("one byte too large") << "large"
                                        << "the file is far too large to be a settings file";
}

void SafeFilesTest::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    if (kind == "device")
        SKIP_WITHOUT_ROOT();
    QTemporaryDir folder;
    const QString path = folder.filePath("design.nbr");
    if (kind == "fifo")
        QVERIFY(makeFifo(path)); // no writer: a reader that opens it waits for ever
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "device")
        QVERIFY(makeDevice(path, 5)); // as /dev/zero: a reader without a limit never ends
    else {
        put(path, {});
        QVERIFY(QFile::resize(path, (1 << 20) + 1)); // the largest accepted, and one byte more
    }

    const DesignFileRead read = readDesignFile(path);
    QCOMPARE(read.problem, DesignFileProblem::Unreadable);
    QCOMPARE(read.detail, detail);

    // The window says so with message 14 and changes nothing.
    ProgramFixture fixture;
    QVERIFY(!fixture.program.OpenSettingsFile(path));
    QCOMPARE(fixture.numbers(), QList<int>{14});
}

void SafeFilesTest::namesThatCannotBeKept()
{
    QTemporaryDir folder;
    // A file whose name is not valid UTF-8, as a file dialog would offer it: with the replacement
    // character in place of the byte.
    const QByteArray rawName = QFile::encodeName(folder.path()) + "/o\xff.nbr";
    const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0 && ::write(fd, "old", 3) == 3);
    ::close(fd);
    const QString shown = folder.path() + QStringLiteral("/o\uFFFD.nbr");
    const QString surrogate = folder.path() + QStringLiteral("/o") + QChar(0xD800) + QStringLiteral(".nbr");
    const QString reason =
        "Its name is not valid in this system's character encoding (UTF-8), so it cannot be "
        "kept as given.";
    QVERIFY(!nameKeptAsGiven(shown));
    QCOMPARE(writeFileSafely(shown, "new"), reason);
    QCOMPARE(writeFileSafely(surrogate, "new"), reason);
    QCOMPARE(readDesignFile(shown).problem, DesignFileProblem::Unreadable);
    QCOMPARE(rawEntries(folder.path()), QList<QByteArray>{"o\xff.nbr"}); // only the odd name, unchanged
    {
        QFile raw;
        QVERIFY(raw.open(::open(rawName.constData(), O_RDONLY), QIODevice::ReadOnly,
                         QFileDevice::AutoCloseHandle));
        QCOMPARE(raw.readAll(), QByteArray("old"));
    }

    // The window's save says why, in its own message.
    {
        ProgramFixture fixture;
        fixture.dialogs.setNextFileName(shown);
        QTest::mouseClick(control<QToolButton>(fixture.program.layoutScreen(), "Command4"), Qt::LeftButton);
        QCOMPARE(fixture.messages.messages().size(), 1);
        QCOMPARE(fixture.messages.messages().constFirst().text,
                 "The settings could not be saved to " + shown + kMessageLineBreak + reason);
    }

    // A name that really holds the replacement character, with no other file reading the same, is kept.
    const QString literal = folder.path() + QStringLiteral("/\uFFFD.nbr");
    QVERIFY(nameKeptAsGiven(literal));
    QCOMPARE(writeFileSafely(literal, "new"), std::nullopt);
    QCOMPARE(contents(literal), QByteArray("new"));
    ::unlink(rawName.constData()); // QTemporaryDir cannot remove a name it cannot decode
}

void SafeFilesTest::saveOnAFullDisk()
{
    SKIP_WITHOUT_ROOT();
    SmallTmpfs disk;
    QVERIFY(disk.mounted());
    ProgramFixture fixture;
    const QString path = disk.filePath("design.nbr");
    QCOMPARE(fixture.program.SaveSettingsFile(path), std::nullopt);
    const QByteArray old = contents(path);
    control<TextBox>(fixture.program.layoutScreen(), "Text5")
        ->setText(QString(2000, u'c')); // a longer caption than before
    disk.fill();

    fixture.dialogs.setNextFileName(path);
    QTest::mouseClick(control<QToolButton>(fixture.program.layoutScreen(), "Command4"), Qt::LeftButton);
    QCOMPARE(fixture.messages.messages().size(), 1);
    const Message message = fixture.messages.messages().constFirst();
    QCOMPARE(message.title, "Warning");
    QCOMPARE(message.text, "The settings could not be saved to " + path + kMessageLineBreak +
                               "Writing failed: No space left on device. The old file was kept as it was.");
    QCOMPARE(contents(path), old);
    QCOMPARE(entries(disk.path()), QStringList{"design.nbr"});
    QCOMPARE(readDesignFile(path).problem, DesignFileProblem::None);
}

void SafeFilesTest::pdfKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("testPages");
    // "full": an old PDF on a full disk; "limit": an old PDF, and writes that fail half-way at the
    // file-size limit; else an obstacle in its place.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason"); // after the file's name; "free": the sheet weighed against the disk
    // The sheet is weighed against the free space before it is begun; the test pages are too small to be.
    QTest::addRow("sheet, full disk") << false << "full"
                                      << "free";
    QTest::addRow("test pages, full disk")
        << true << "full"
        << "Writing failed: No space left on device. The old file was kept as it was.";
    for (const bool testPages : {false, true}) {
        const char *job = testPages ? "test pages" : "sheet";
        QTest::addRow("%s, file-size limit", job)
            << testPages << "limit"
            << "Writing failed: File too large. The old file was kept as it was.";
        QTest::addRow("%s, device", job) << testPages << "device"
                                         << "It is a device, not a file. Nothing was written to it.";
        QTest::addRow("%s, FIFO", job) << testPages << "fifo"
                                       << "It is a FIFO (named pipe), not a file. Nothing was written to it.";
    }
}

void SafeFilesTest::pdfKeepsTheOldFile()
{
    QFETCH(bool, testPages);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    SKIP_WITHOUT_ROOT();
    SmallTmpfs disk(1024);
    QVERIFY(disk.mounted());
    const QString pdf = disk.filePath("sheet.pdf");
    PrintFixture fixture;
    QByteArray old;
    if (target == "full" || target == "limit") {
        fixture.dialogs.setNextFileName(pdf);
        QVERIFY(fixture.program.Print());
        old = contents(pdf);
        QVERIFY(old.startsWith("%PDF"));
        if (target == "full")
            disk.fill();
    } else {
        QVERIFY(makeObstacle(target == "fifo" ? Obstacle::Fifo : Obstacle::Device, pdf));
    }
    const struct stat before = status(pdf);

    if (target == "limit") {
        // Writes past 2 KiB fail with EFBIG; SIGXFSZ is ignored so that they return instead of killing us.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const struct rlimit small = {2048, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        fixture.printTo(testPages, pdf);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
    } else {
        fixture.printTo(testPages, pdf);
    }
    if (reason == "free")
        QCOMPARE(fixture.warnings(),
                 QStringList{"The PDF file would take about 18 kB, but only 0 kB are free in \"" +
                             disk.path() +
                             "\". Print fewer copies or choose another folder. Nothing was "
                             "written."});
    else
        QCOMPARE(fixture.warnings(),
                 QStringList{"The PDF file \"" + pdf + "\" could not be written. " + reason});
    const struct stat after = status(pdf);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (!old.isEmpty())
        QCOMPARE(contents(pdf), old);
    QCOMPARE(entries(disk.path()), QStringList{"sheet.pdf"}); // no temporary file, no landscape page
}

// A job stopped half-way (a Cancel) writes nothing and leaves no temporary file; the next job prints.
void SafeFilesTest::abandonedPdf()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    put(pdf, "old");
    Printer printer;
    printer.usePdf();
    printer.setPdfFile(pdf);
    printer.Line(QPointF(0, 0), QPointF(1440, 1440), Qt::black);
    printer.NewPage();
    printer.Line(QPointF(0, 0), QPointF(1440, 1440), Qt::black);
    QVERIFY(QFile::exists(SafeFile::temporaryPath(pdf)));
    printer.AbortDoc();
    QCOMPARE(printer.takeFailure(), std::nullopt);
    QCOMPARE(contents(pdf), QByteArray("old"));
    QCOMPARE(entries(folder.path()), QStringList{"sheet.pdf"});

    printer.Line(QPointF(0, 0), QPointF(1440, 1440), Qt::black);
    printer.EndDoc();
    QCOMPARE(printer.takeFailure(), std::nullopt);
    QVERIFY(contents(pdf).startsWith("%PDF"));
    QCOMPARE(entries(folder.path()), QStringList{"sheet.pdf"});
}

void SafeFilesTest::rewrittenBeforeItIsPut_data()
{
    QTest::addColumn<bool>("locked"); // the folder locked: the file held in memory, written in place
    QTest::newRow("beside its temporary file") << false;
    QTest::newRow("held in memory in a locked folder") << true;
}

// A file read back whole once written and replaced by other bytes (a PDF finished after Qt wrote it):
// only the new bytes are put in place.
void SafeFilesTest::rewrittenBeforeItIsPut()
{
    QFETCH(bool, locked);
    if (locked)
        SKIP_WITHOUT_ROOT();
    QTemporaryDir folder;
    // Root's folders, open to the user, who may write the file but make nothing beside it.
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    QVERIFY(QDir(folder.path()).mkdir("sheets"));
    const QString path = folder.filePath("sheets/sheet.pdf");
    put(path, "old");
    constexpr uid_t kUser = 65534;
    if (locked)
        QVERIFY(::chown(QFile::encodeName(path).constData(), kUser, kUser) == 0);
    // Past the file's own buffer, so that it is read back from the disk.
    QByteArray written(200000, 'q');
    written.prepend("%PDF-");
    const QByteArray finished = "%PDF- finished";
    if (locked)
        ::setfsuid(kUser);
    SafeFile file(path);
    const bool opened = file.open() && file.write(written) == written.size();
    const std::optional<QByteArray> readBack = file.writtenSoFar();
    const bool rewritten = file.rewrite(finished) && file.commit();
    ::setfsuid(0);
    QVERIFY2(opened && rewritten, qPrintable(file.failureReason()));
    QCOMPARE(readBack, written);
    QCOMPARE(contents(path), finished);
    QCOMPARE(entries(folder.filePath("sheets")), QStringList{"sheet.pdf"});
    QCOMPARE(file.writtenSoFar(), std::nullopt); // once in place, nothing more
}

void SafeFilesTest::batchGoesInPlaceTogether_data()
{
    QTest::addColumn<bool>("lastTaken"); // another program removes the last file's temporary file
    QTest::newRow("all in place") << false;
    QTest::newRow("the last cannot be put in place") << true;
}

// Files finished one by one go in place together: where the last cannot, the first two are undone, an
// old file back as it was and a new one gone. Swapping names is what a tmpfs, like ext4, can do.
void SafeFilesTest::batchGoesInPlaceTogether()
{
    QFETCH(bool, lastTaken);
    SKIP_WITHOUT_ROOT();
    SmallTmpfs disk;
    QVERIFY(disk.mounted());
    const QStringList names{"a.svg", "b.svg", "c.svg"};
    put(disk.filePath("a.svg"), "old a"); // b.svg is new
    put(disk.filePath("c.svg"), "old c");
    std::vector<std::unique_ptr<SafeFile>> files;
    QList<SafeFile *> batch;
    for (const QString &name : names) {
        files.push_back(std::make_unique<SafeFile>(disk.filePath(name)));
        QVERIFY(files.back()->open());
        files.back()->write("new " + name.toUtf8());
        QVERIFY(files.back()->finish());
        batch.append(files.back().get());
    }
    QCOMPARE(contents(disk.filePath("a.svg")), QByteArray("old a"));
    if (lastTaken)
        QVERIFY(QFile::remove(SafeFile::temporaryPath(disk.filePath("c.svg"))));

    SafeFile *failed = SafeFile::commitTogether(batch);
    if (!lastTaken) {
        QCOMPARE(failed, nullptr);
        for (const QString &name : names)
            QCOMPARE(contents(disk.filePath(name)), "new " + name.toUtf8());
        QCOMPARE(entries(disk.path()), names);
        return;
    }
    QCOMPARE(failed, batch.constLast());
    QCOMPARE(failed->failureReason(), "The finished file could not be put in its place: No such file or "
                                      "directory. The old file was kept as it was.");
    QCOMPARE(contents(disk.filePath("a.svg")), QByteArray("old a"));
    QCOMPARE(contents(disk.filePath("c.svg")), QByteArray("old c"));
    QCOMPARE(entries(disk.path()), (QStringList{"a.svg", "c.svg"}));
}

int main(int argc, char **argv)
{
    privatetmpfs::enterPrivateMountNamespace();
    QApplication application(argc, argv);
    SafeFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_safefiles.moc"
