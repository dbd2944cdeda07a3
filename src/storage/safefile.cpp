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
    Idle,
    Writing,
    Renaming,
    Interrupted
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");
std::atomic<int> phase{Idle};
std::atomic<int> pending{0};
char temporary[PATH_MAX + 1];
char message[2 * PATH_MAX];
std::size_t messageLength = 0;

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

void onInterrupt(int)
{
    int expected = Writing;
    if (phase.compare_exchange_strong(expected, Interrupted)) {
        if (temporary[0] != '\0')
            ::unlink(temporary);
        say(message, messageLength);
        ::_exit(1);
    }
    if (expected == Renaming) {
        // The file is whole and being put in place: the program ends once it is.
        pending.store(1);
        return;
    }
    static const char text[] = "nibruler: interrupted\n";
    say(text, sizeof text - 1);
    ::_exit(1);
}

// One file at a time is covered; the program never writes two at once.
bool enter(const QByteArray &temporaryPath, const QByteArray &target)
{
    if (phase.load() != Idle || temporaryPath.size() >= qsizetype(sizeof temporary))
        return false;
    std::memcpy(temporary, temporaryPath.constData(), std::size_t(temporaryPath.size()));
    temporary[temporaryPath.size()] = '\0';
    const QByteArray text =
        QByteArrayLiteral("nibruler: interrupted; ") + target +
        (temporaryPath.isEmpty() ? QByteArrayLiteral(" was being written in place and may be "
                                                     "damaged\n")
                                 : QByteArrayLiteral(" was not written (an old file of that "
                                                     "name is kept)\n"));
    messageLength = std::min(std::size_t(text.size()), sizeof message);
    std::memcpy(message, text.constData(), messageLength);
    phase.store(Writing);
    return true;
}

void leave()
{
    int expected = Writing;
    phase.compare_exchange_strong(expected, Idle);
}

// False when an interrupt came first: its handler removes the file and ends the program.
bool beginRename()
{
    int expected = Writing;
    return phase.compare_exchange_strong(expected, Renaming);
}

void endRename(const QByteArray &target)
{
    phase.store(Idle);
    if (pending.load() != 0) {
        const QByteArray text = QByteArrayLiteral("nibruler: interrupted after ") + target +
                                QByteArrayLiteral(" was written whole\n");
        say(text.constData(), std::size_t(text.size()));
        ::_exit(1);
    }
}

} // namespace interrupt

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
    return QFile::decodeName(temporaryFor(followLinks(QFile::encodeName(target), error)));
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
    m_target = followLinks(QFile::encodeName(m_path), error);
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
    m_fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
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
    m_registered = interrupt::enter(m_temporary, m_target);
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 SafeFile::writeData(const char *data, qint64 size)
{
    if (m_abandoned)
        return size; // dropped, as the caller asked
    if (failed() || m_fd < 0)
        return -1;
    m_buffer.append(data, qsizetype(size));
    if (m_buffer.size() >= kBufferBytes && !flushBuffer())
        return -1;
    return size;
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

bool SafeFile::commit()
{
    if (!isOpen() || m_committed || m_abandoned || m_fd < 0)
        return false;
    flushBuffer();
    if (!failed() && m_inPlace && ::ftruncate(m_fd, m_written) != 0)
        fail(sentence(QStringLiteral("writing failed: %1").arg(systemError(errno))));
    if (!failed() && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(sentence(
            QStringLiteral("writing failed as the file was flushed to disk: %1").arg(systemError(errno))));
    if (!failed() && !m_inPlace) {
        // Another save of the same file may have taken the temporary name meanwhile.
        struct stat mine;
        struct stat named;
        if (::fstat(m_fd, &mine) != 0 || ::lstat(m_temporary.constData(), &named) != 0 ||
            mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
            fail(QStringLiteral("The temporary file %1 was removed or replaced while it was written; is "
                                "another program saving the same file?")
                     .arg(QFile::decodeName(m_temporary)));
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
    if (m_inPlace) {
        leaveInterruptCover();
    } else {
        if (m_registered && !interrupt::beginRename()) {
            // The interrupt's handler removes the file and ends the program.
            fail(QStringLiteral("Interrupted."));
            return false;
        }
        if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
            const int error = errno;
            ::unlink(m_temporary.constData());
            endRename();
            fail(sentence(QStringLiteral("the finished file could not be put in its place: %1")
                              .arg(systemError(error))));
            m_abandoned = true;
            QIODevice::close();
            return false;
        }
        endRename();
        syncFolderOf(m_target);
    }
    m_committed = true;
    QIODevice::close();
    return true;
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
    if (std::exchange(m_registered, false))
        interrupt::leave();
}

void SafeFile::endRename()
{
    if (std::exchange(m_registered, false))
        interrupt::endRename(m_target);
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
    const QByteArray name = QFile::encodeName(path);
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
    const QByteArray encoded = QFile::encodeName(path);
    if (QFile::decodeName(encoded) != path || encoded.contains('\0'))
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
        if (entryName != ownName && QFile::decodeName(entryName) == fileName) {
            another = true;
            break;
        }
    }
    ::closedir(listing);
    return !another;
}

void removeTemporaryFilesOnInterrupt()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        // A signal ignored from the start (a job run with nohup) stays ignored.
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = interrupt::onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace nibruler
