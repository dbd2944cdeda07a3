// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nibruler {

namespace {

const QByteArray kTemporarySuffix = QByteArrayLiteral(".nibruler-save");
constexpr qsizetype kBufferBytes = 64 * 1024;
constexpr int kLinkHops = 40; // as the kernel allows

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (named pipe)");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notAFile(mode_t mode)
{
    const QString kind = kindOf(mode);
    return kind.startsWith(QLatin1String("not ")) ? QStringLiteral("it is ") + kind
                                                  : QStringLiteral("it is %1, not a file").arg(kind);
}

const QString kNameNotKept = QStringLiteral("its name is not valid in this system's character encoding "
                                            "(UTF-8), so it cannot be kept as given");

QString sentence(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
}

// The file a path leads to after symbolic links, relative links taken from the link's folder. A missing
// file is no error: it is the one to be made.
QByteArray followLinks(QByteArray path, int &error)
{
    error = 0;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0) {
            if (errno != ENOENT)
                error = errno;
            return path;
        }
        if (!S_ISLNK(status.st_mode))
            return path;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (length < 0) {
            error = errno;
            return path;
        }
        link.truncate(length);
        if (!link.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            link.prepend(slash >= 0 ? path.left(slash + 1) : QByteArray());
        }
        path = link;
    }
    error = ELOOP;
    return path;
}

// ".NAME.nibruler-save" beside the file; a name too long for that keeps its start and a checksum of the
// whole, so that it stays one fixed name.
QByteArray temporaryFor(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash >= 0 ? target.left(slash + 1) : QByteArray();
    QByteArray name = target.mid(slash + 1);
    constexpr qsizetype kNameMax = NAME_MAX;
    if (1 + name.size() + kTemporarySuffix.size() > kNameMax) {
        quint32 hash = 2166136261u; // FNV-1a: the same in every run
        for (const char c : std::as_const(name))
            hash = (hash ^ quint8(c)) * 16777619u;
        name = name.left(kNameMax - 1 - 9 - kTemporarySuffix.size()) + '~' +
               QByteArray::number(hash, 16).rightJustified(8, '0');
    }
    return folder + '.' + name + kTemporarySuffix;
}

void syncFolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename itself is done; a folder that cannot sync is no failure
        ::close(fd);
    }
}

// What an interrupt needs, set up before the file is written so that the handler only reads it.
namespace interrupt {

enum Phase : int
{
    Idle,        // nothing is covered
    Covered,     // the handler may take the list
    Held,        // the program is changing the list or putting files in place: an interrupt waits
    Interrupted, // the handler has the list
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");
std::atomic<int> phase{Idle};
std::atomic<int> pending{0}; // the signal that came while held

// A fault (or one sent as if it were) ends the program by its own default action, with its core dump.
bool isFault(int signal)
{
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
           signal == SIGTRAP || signal == SIGSYS || signal == SIGABRT;
}

// Only async-signal-safe calls: the program ends by the signal when it is a fault, with status 1 else.
[[noreturn]] void end(int signal)
{
    if (isFault(signal)) {
        struct sigaction standard = {};
        standard.sa_handler = SIG_DFL;
        ::sigaction(signal, &standard, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
    }
    ::_exit(1);
}

} // namespace interrupt

} // namespace

// What an interrupt removes and says, newest first: files, folders once their files are gone, and notes.
struct InterruptCover
{
    enum Kind
    {
        File,
        Folder,
        Note
    };
    Kind kind;
    QByteArray path;                    // empty for a file written in place and for a note
    QByteArray message;                 // a whole line: a file's own, said when no note covers it; a note's
    InterruptCover *next = nullptr;     // older; the handler walks these
    InterruptCover *previous = nullptr; // newer
};

namespace {

namespace interrupt {

InterruptCover *newest = nullptr;

void say(const char *text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= std::size_t(written);
    }
}

void say(const QByteArray &text)
{
    say(text.constData(), std::size_t(text.size()));
}

// With the list taken: removes what it covers, says what became of it and ends the program.
[[noreturn]] void endCovered(int signal)
{
    const InterruptCover *note = nullptr;
    for (const InterruptCover *cover = newest; cover; cover = cover->next) {
        if (cover->kind == InterruptCover::File && !cover->path.isEmpty())
            ::unlink(cover->path.constData());
        else if (cover->kind == InterruptCover::Folder)
            ::rmdir(cover->path.constData());
        else if (cover->kind == InterruptCover::Note)
            note = cover; // the oldest speaks for the whole
    }
    if (note) {
        say(note->message);
    } else {
        for (const InterruptCover *cover = newest; cover; cover = cover->next)
            say(cover->message);
    }
    end(signal);
}

void onInterrupt(int signal, siginfo_t *info, void *)
{
    int expected = Covered;
    if (phase.compare_exchange_strong(expected, Interrupted))
        endCovered(signal);
    // A fault the kernel raised cannot wait: returning would run into it again.
    if (expected == Held && isFault(signal) && info && info->si_code > 0)
        end(signal);
    if (expected == Held) {
        pending.store(signal);
        return;
    }
    if (expected == Interrupted) {
        // Another thread's handler is ending the program.
        for (;;)
            ::pause();
    }
    static const char text[] = "nibruler: interrupted\n";
    say(text, sizeof text - 1);
    end(signal);
}

// Only the main thread changes the list; a handler waits for release() meanwhile.
void hold()
{
    for (;;) {
        int expected = Covered;
        if (phase.compare_exchange_weak(expected, Held))
            return;
        expected = Idle;
        if (phase.compare_exchange_weak(expected, Held))
            return;
        // Interrupted: the handler ends the program.
    }
}

// An interrupt that came while the list was held is taken now: what is still covered goes; when nothing
// is, the line given is said (a default one when empty).
void release(const QByteArray &afterwards = QByteArray())
{
    phase.store(newest ? Covered : Idle);
    const int signal = pending.exchange(0);
    if (signal == 0)
        return;
    int expected = Covered;
    if (phase.compare_exchange_strong(expected, Interrupted))
        endCovered(signal);
    say(afterwards.isEmpty() ? QByteArrayLiteral("nibruler: interrupted\n") : afterwards);
    end(signal);
}

InterruptCover *cover(InterruptCover::Kind kind, const QByteArray &path, const QByteArray &message)
{
    auto *added = new InterruptCover{kind, path, message};
    hold();
    added->next = newest;
    if (newest)
        newest->previous = added;
    newest = added;
    release();
    return added;
}

void unlinkCover(InterruptCover *cover)
{
    if (!cover || (!cover->previous && newest != cover))
        return; // not in the list
    (cover->previous ? cover->previous->next : newest) = cover->next;
    if (cover->next)
        cover->next->previous = cover->previous;
    cover->next = cover->previous = nullptr;
}

void uncover(InterruptCover *cover)
{
    if (!cover)
        return;
    hold();
    unlinkCover(cover);
    release();
    delete cover;
}

} // namespace interrupt

} // namespace

namespace {

// Every signal held back while it lives (a signal that comes meanwhile is taken when it goes).
class SignalsDeferred
{
public:
    SignalsDeferred()
    {
        sigset_t all;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &m_before);
    }
    ~SignalsDeferred() { ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsDeferred(const SignalsDeferred &) = delete;
    SignalsDeferred &operator=(const SignalsDeferred &) = delete;

private:
    sigset_t m_before;
};

} // namespace

SafeFile::SafeFile(QString path) : m_path(std::move(path)) {}

SafeFile::~SafeFile()
{
    if (!m_committed)
        abandon();
}

QString SafeFile::temporaryPath(const QString &target)
{
    int error = 0;
    return fileNameFromBytes(temporaryFor(followLinks(fileNameBytes(target), error)));
}

void SafeFile::fail(const QString &why)
{
    if (m_failure.isEmpty())
        m_failure = why;
}

QString SafeFile::failureReason() const
{
    if (m_failure.isEmpty())
        return QString();
    if (m_inPlace && m_written > 0)
        return m_failure + QStringLiteral(" The file was being written in place, because its folder cannot "
                                          "be written to, so its old contents may be damaged.");
    if (m_targetExisted)
        return m_failure + QStringLiteral(" The old file was kept as it was.");
    return m_failure;
}

bool SafeFile::open(OpenMode mode)
{
    if (isOpen() || m_committed || !(mode & WriteOnly))
        return false;
    if (m_path.isEmpty()) {
        fail(QStringLiteral("No file name was given."));
        return false;
    }
    if (!nameKeptAsGiven(m_path)) {
        fail(sentence(kNameNotKept));
        return false;
    }
    int error = 0;
    m_target = followLinks(fileNameBytes(m_path), error);
    if (error != 0) {
        fail(sentence(systemError(error)));
        return false;
    }
    struct stat old;
    if (::lstat(m_target.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            fail(sentence(notAFile(old.st_mode)) + QStringLiteral(" Nothing was written to it."));
            return false;
        }
        m_targetExisted = true;
    } else if (errno != ENOENT) {
        fail(sentence(systemError(errno)));
        return false;
    }

    // A temporary file left by a crash goes first; a link of that name is removed, never followed.
    const QByteArray temporary = temporaryFor(m_target);
    ::unlink(temporary.constData());
    const mode_t permissions = m_targetExisted ? (old.st_mode & 0777) : 0666;
    // Signals wait from the file's making until it is covered, so that an interrupt cannot leave it behind.
    const SignalsDeferred deferred;
    // Read and written: a file finished after it was written (a PDF) is read back first.
    m_fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (m_fd >= 0) {
        m_temporary = temporary;
        if (m_targetExisted) {
            // The new file keeps the old one's owner and permissions where it may.
            if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
                // Only root may give a file away; the new file is the user's own then.
            }
            ::fchmod(m_fd, old.st_mode & 07777);
        }
    } else if ((errno == EACCES || errno == EPERM) && m_targetExisted) {
        // The folder cannot be written, the file perhaps can: in place, after the same checks.
        m_fd = ::open(m_target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat now;
        if (m_fd < 0 || ::fstat(m_fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != old.st_dev ||
            now.st_ino != old.st_ino) {
            fail(sentence(QStringLiteral("neither its folder nor the file itself can be written to: %1")
                              .arg(systemError(m_fd < 0 ? errno : EPERM))) +
                 QStringLiteral(" The old file was kept as it was."));
            closeDescriptor();
            m_targetExisted = false; // said already
            return false;
        }
        m_inPlace = true;
    } else {
        fail(sentence(QStringLiteral("the file cannot be made in its folder: %1").arg(systemError(errno))));
        return false;
    }
    // A file written in place is held in memory until it is put in place, when interrupts wait.
    m_cover = interrupt::cover(
        InterruptCover::File, m_temporary,
        QByteArrayLiteral("nibruler: interrupted; ") + m_target + QByteArrayLiteral(" was not written") +
            (m_targetExisted ? QByteArrayLiteral(" (an old file of that name is kept)\n")
                             : QByteArrayLiteral("\n")));
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 SafeFile::writeData(const char *data, qint64 size)
{
    if (m_abandoned)
        return size; // dropped, as the caller asked
    if (failed() || m_fd < 0)
        return -1;
    m_buffer.append(data, qsizetype(size));
    if (!m_inPlace && m_buffer.size() >= kBufferBytes && !flushBuffer())
        return -1;
    return size;
}

std::optional<QByteArray> SafeFile::writtenSoFar()
{
    if (failed() || m_abandoned || m_finished || m_fd < 0)
        return std::nullopt;
    if (m_inPlace)
        return m_buffer;
    if (!flushBuffer())
        return std::nullopt;
    QByteArray bytes(qsizetype(m_written), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t got =
            ::pread(m_fd, bytes.data() + total, std::size_t(bytes.size() - total), off_t(total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            fail(sentence(
                QStringLiteral("reading the file back failed: %1").arg(systemError(got < 0 ? errno : EIO))));
            return std::nullopt;
        }
        total += got;
    }
    return bytes;
}

bool SafeFile::rewrite(const QByteArray &bytes)
{
    if (failed() || m_abandoned || m_finished || m_fd < 0)
        return false;
    m_buffer = bytes;
    if (m_inPlace)
        return true;
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
        fail(sentence(QStringLiteral("writing failed: %1").arg(systemError(errno))));
        return false;
    }
    m_written = 0;
    return flushBuffer();
}

bool SafeFile::flushBuffer()
{
    const char *data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0 && !failed()) {
        const ssize_t written = ::write(m_fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 ? errno : EIO;
            fail(sentence(QStringLiteral("writing failed: %1").arg(systemError(m_error))));
            break;
        }
        data += written;
        left -= written;
        m_written += written;
    }
    m_buffer.clear();
    return !failed();
}

void SafeFile::closeDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SafeFile::finish()
{
    if (!isOpen() || m_committed || m_abandoned || m_fd < 0 || m_finished)
        return m_finished && !m_committed && !m_abandoned;
    if (m_inPlace) {
        // Kept in memory: the old file is untouched until the file is put in place.
        m_finished = true;
        return true;
    }
    flushBuffer();
    if (!failed() && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(sentence(
            QStringLiteral("writing failed as the file was flushed to disk: %1").arg(systemError(errno))));
    if (!failed()) {
        struct stat mine;
        if (::fstat(m_fd, &mine) == 0) {
            m_temporaryDevice = mine.st_dev;
            m_temporaryInode = mine.st_ino;
        }
        if (!temporaryIsOurs()) {
            fail(QStringLiteral("The temporary file %1 was removed or replaced while it was written; is "
                                "another program saving the same file?")
                     .arg(shownFileName(fileNameFromBytes(m_temporary))));
            m_temporary.clear(); // no longer ours to remove
        }
    }
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR)
        fail(sentence(QStringLiteral("writing failed as the file was closed: %1").arg(systemError(errno))));
    if (failed()) {
        abandon();
        return false;
    }
    m_finished = true;
    return true;
}

// The one step that may damage an old file: the bytes held are written over it.
bool SafeFile::writeInPlace()
{
    flushBuffer();
    if (!failed() && ::ftruncate(m_fd, m_written) != 0)
        fail(sentence(QStringLiteral("writing failed: %1").arg(systemError(errno))));
    if (!failed() && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(sentence(
            QStringLiteral("writing failed as the file was flushed to disk: %1").arg(systemError(errno))));
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR && !failed())
        fail(sentence(QStringLiteral("writing failed as the file was closed: %1").arg(systemError(errno))));
    return !failed();
}

// Another save of the same file may have taken the temporary name meanwhile.
bool SafeFile::temporaryIsOurs() const
{
    struct stat named;
    return ::lstat(m_temporary.constData(), &named) == 0 && named.st_dev == m_temporaryDevice &&
           named.st_ino == m_temporaryInode;
}

bool SafeFile::commit()
{
    if (!isOpen() || m_committed || m_abandoned)
        return false;
    return commitTogether({this}) == nullptr;
}

namespace {

// How a finished file went in place, and so how it is undone.
enum class Placed
{
    Swapped,  // with the old file, which now has the temporary name
    New,      // where no file was
    Replaced, // over the old file, which is gone
    InPlace,  // written in place
};

std::optional<Placed> putInPlace(const QByteArray &temporary, const QByteArray &target, int &error)
{
    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                    exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return exists ? Placed::Swapped : Placed::New;
    error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return std::nullopt;
    // A file system that cannot swap names: plain rename, which cannot be undone.
    if (::rename(temporary.constData(), target.constData()) == 0)
        return Placed::Replaced;
    error = errno;
    return std::nullopt;
}

} // namespace

SafeFile *SafeFile::commitTogether(const QList<SafeFile *> &files, InterruptNote *spokenFor)
{
    const auto abandonAll = [&files] {
        for (SafeFile *file : files)
            file->abandon();
    };
    for (SafeFile *file : files) {
        if (!file->finish()) {
            abandonAll();
            return file;
        }
    }

    // With interrupts held back: the renames are a few system calls, done or undone as one.
    interrupt::hold();
    QList<Placed> placed;
    SafeFile *failedFile = nullptr;
    for (SafeFile *file : files) {
        if (file->m_inPlace) {
            placed.append(Placed::InPlace);
            continue;
        }
        int error = 0;
        std::optional<Placed> how;
        if (!file->temporaryIsOurs()) {
            error = ENOENT;
            file->m_temporary.clear(); // no longer ours to remove
        } else {
            how = putInPlace(file->m_temporary, file->m_target, error);
        }
        if (!how) {
            file->fail(sentence(QStringLiteral("the finished file could not be put in its place: %1")
                                    .arg(systemError(error))));
            failedFile = file;
            break;
        }
        placed.append(*how);
    }
    // The files written in place go last, as they alone cannot be undone.
    QList<bool> writtenInPlace(files.size(), false);
    for (qsizetype i = 0; i < files.size() && !failedFile; ++i) {
        if (placed[i] != Placed::InPlace)
            continue;
        if (!files[i]->writeInPlace()) {
            failedFile = files[i];
            break;
        }
        writtenInPlace[i] = true;
    }
    if (failedFile) {
        // Undone in reverse: a swapped file swapped back, a new one taken away again.
        QStringList kept;
        for (qsizetype i = placed.size() - 1; i >= 0; --i) {
            SafeFile *file = files[i];
            if (placed[i] == Placed::Swapped)
                ::renameat2(AT_FDCWD, file->m_temporary.constData(), AT_FDCWD, file->m_target.constData(),
                            RENAME_EXCHANGE);
            else if (placed[i] == Placed::New)
                ::rename(file->m_target.constData(), file->m_temporary.constData());
            else if (placed[i] == Placed::Replaced || writtenInPlace[i])
                kept.prepend(shownFileName(fileNameFromBytes(file->m_target)));
        }
        if (!kept.isEmpty())
            failedFile->m_failure += QStringLiteral(" Already replaced, as it cannot be undone: %1.")
                                         .arg(kept.join(QStringLiteral(", ")));
        for (SafeFile *file : files) {
            if (!file->m_temporary.isEmpty())
                ::unlink(file->m_temporary.constData());
            file->closeDescriptor();
            file->m_buffer.clear();
            file->m_abandoned = true;
        }
    } else {
        QByteArray lastFolder;
        for (qsizetype i = 0; i < files.size(); ++i) {
            SafeFile *file = files[i];
            if (placed[i] == Placed::Swapped)
                ::unlink(file->m_temporary.constData()); // the old file
            const QByteArray folder = file->m_target.left(file->m_target.lastIndexOf('/') + 1);
            if (placed[i] != Placed::InPlace && (i == 0 || folder != lastFolder))
                syncFolderOf(file->m_target);
            lastFolder = folder;
            file->m_committed = true;
        }
    }
    // The files are in place or gone: an interrupt from here on has none to remove, nor the note to say.
    QList<InterruptCover *> covers;
    for (SafeFile *file : files)
        covers.append(std::exchange(file->m_cover, nullptr));
    if (spokenFor) {
        covers << std::exchange(spokenFor->m_note, nullptr) << std::exchange(spokenFor->m_folder, nullptr)
               << std::exchange(spokenFor->m_files, {});
    }
    for (InterruptCover *cover : std::as_const(covers))
        interrupt::unlinkCover(cover);
    const QByteArray afterwards =
        failedFile || files.isEmpty()
            ? QByteArray()
            : QByteArrayLiteral("nibruler: interrupted after ") +
                  (files.size() == 1 ? files.constFirst()->m_target + QByteArrayLiteral(" was")
                                     : QByteArray::number(files.size()) + QByteArrayLiteral(" files were")) +
                  QByteArrayLiteral(" written whole\n");
    interrupt::release(afterwards);
    qDeleteAll(covers);
    for (SafeFile *file : files)
        file->QIODevice::close();
    return failedFile;
}

void SafeFile::abandon()
{
    if (m_committed || m_abandoned)
        return;
    m_abandoned = true;
    m_buffer.clear();
    closeDescriptor();
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    leaveInterruptCover();
}

void SafeFile::leaveInterruptCover()
{
    interrupt::uncover(std::exchange(m_cover, nullptr));
}

InterruptNote::InterruptNote(const QString &text, const QString &folder, const QStringList &files)
{
    if (!folder.isEmpty())
        m_folder = interrupt::cover(InterruptCover::Folder, fileNameBytes(folder), QByteArray());
    for (const QString &file : files)
        m_files.append(interrupt::cover(InterruptCover::File, fileNameBytes(file), QByteArray()));
    m_note = interrupt::cover(InterruptCover::Note, QByteArray(),
                              QByteArrayLiteral("nibruler: ") + text.toUtf8() + '\n');
}

InterruptNote::~InterruptNote()
{
    interrupt::uncover(m_note);
    for (InterruptCover *file : std::as_const(m_files))
        interrupt::uncover(file);
    interrupt::uncover(m_folder);
}

std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    if (!file.open())
        return file.failureReason();
    file.write(bytes);
    if (!file.commit())
        return file.failureReason();
    return std::nullopt;
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    FileRead result;
    if (!nameKeptAsGiven(path)) {
        result.failure = kNameNotKept;
        return result;
    }
    const QByteArray name = fileNameBytes(path);
    // Looked at before it is opened: opening a device can do things, and opening a FIFO waits.
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        result.failure = systemError(errno);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.failure = notAFile(status.st_mode);
        return result;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.failure = systemError(errno);
        return result;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.failure = notAFile(status.st_mode);
        ::close(fd);
        return result;
    }
    // One byte more than the limit tells a file that is too large, whatever its size says.
    result.bytes.resize(qsizetype(maxBytes + 1));
    qsizetype total = 0;
    while (total < result.bytes.size()) {
        const ssize_t got = ::read(fd, result.bytes.data() + total, std::size_t(result.bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.failure = systemError(errno);
            break;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    result.bytes.truncate(total);
    if (!result.failure && total > maxBytes) {
        result.tooLarge = true;
        result.failure = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    }
    if (result.failure)
        result.bytes.clear();
    return result;
}

bool nameKeptAsGiven(const QString &path)
{
    const QByteArray encoded = fileNameBytes(path);
    if (fileNameFromBytes(encoded) != path || encoded.contains('\0'))
        return false;
    // A dialog shows bytes that are not valid text as the replacement character: a name with one stands
    // for another file when no file has that very name but one in the folder reads the same.
    const QString fileName = QFileInfo(path).fileName();
    if (!fileName.contains(QChar::ReplacementCharacter))
        return true;
    struct stat status;
    if (::lstat(encoded.constData(), &status) == 0)
        return true;
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray folder = slash > 0    ? encoded.left(slash)
                              : slash == 0 ? QByteArray("/")
                                           : QByteArray(".");
    const QByteArray ownName = encoded.mid(slash + 1);
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return true;
    bool another = false;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray entryName(entry->d_name);
        // As a dialog shows it.
        if (entryName != ownName && QFile::decodeName(entryName) == fileName) {
            another = true;
            break;
        }
    }
    ::closedir(listing);
    return !another;
}

namespace {

constexpr char16_t kEscapedByte = 0xDC00; // U+DC80 to U+DCFF hold the bytes 0x80 to 0xFF

bool isEscapedByte(const QString &text, qsizetype i)
{
    const char16_t unit = text.at(i).unicode();
    return unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF &&
           (i == 0 || !text.at(i - 1).isHighSurrogate());
}

} // namespace

// The length of the valid UTF-8 sequence at the start of bytes, or 0: overlong forms, surrogates and
// code points past U+10FFFF are not valid.
qsizetype utf8Sequence(const char *bytes, qsizetype left)
{
    const auto byte = [bytes](qsizetype i) {
        return quint8(bytes[i]);
    };
    const quint8 lead = byte(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t lowest = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

QByteArray fileNameBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapedByte(path, i))
            continue;
        bytes += QFile::encodeName(path.mid(from, i - from));
        bytes += char(path.at(i).unicode() - kEscapedByte);
        from = i + 1;
    }
    return bytes + QFile::encodeName(path.mid(from));
}

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString text;
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8Sequence(bytes.constData() + i, bytes.size() - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QFile::decodeName(bytes.mid(from, i - from));
        text += QChar(char16_t(kEscapedByte + quint8(bytes.at(i))));
        from = ++i;
    }
    return text + QFile::decodeName(bytes.mid(from));
}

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

QString withBytesEscaped(const QString &text, Controls controls)
{
    const auto escaped = [controls](char16_t unit) {
        if (unit >= 0x20 || controls == Controls::Kept)
            return false;
        return controls == Controls::Escaped || (unit != u'\r' && unit != u'\n' && unit != u'\t');
    };
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (isEscapedByte(text, i))
            shown += escapedBytes(QByteArray(1, char(unit - kEscapedByte)));
        else if (escaped(unit))
            shown += escapedBytes(QByteArray(1, char(unit)));
        else
            shown += text.at(i);
    }
    return shown;
}

QString shownFileName(const QString &path)
{
    return withBytesEscaped(path, Controls::Escaped);
}

// A sanitizer's own handlers report a fault; ours would hide that report.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define NIBRULER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define NIBRULER_SANITIZED 1
#endif
#endif

void removeTemporaryFilesOnInterrupt()
{
    // Each signal whose default is to end the program. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
    // SIGTRAP, SIGSYS, SIGABRT) are handled too, but end the program by their default action afterwards,
    // so that a bug still leaves its core dump; in a sanitizer build they are left to the sanitizer.
    QList<int> ending = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                         SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending.append(signal);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = interrupt::onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : std::as_const(ending))
        sigaddset(&action.sa_mask, signal); // one at a time
    action.sa_flags = SA_RESTART | SA_SIGINFO;
#ifndef NIBRULER_SANITIZED
    ending << SIGSEGV << SIGBUS << SIGFPE << SIGILL << SIGTRAP << SIGSYS << SIGABRT;
#endif
    for (const int signal : std::as_const(ending)) {
        struct sigaction before;
        // A signal ignored from the start (a job run with nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    // A write past the file-size limit, or to a pipe no longer read, fails as a write, and is told so.
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
}

} // namespace nibruler
