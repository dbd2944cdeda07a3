// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace nibruler {

struct InterruptCover;
class InterruptNote;

// A file that is replaced whole or not at all. Everything goes to a hidden temporary file of a fixed
// name beside the target (".NAME.nibruler-save"), which is written, flushed, synced and checked, and only
// then renamed over the target. A failure or an abandoned write removes it and leaves an old file as it
// was; a crash can leave at most that one file, which the next write of the same target removes. Several
// files can be finished one by one and put in place together, all of them or none.
//
// A symbolic link is followed, so the temporary file goes beside the file the link points to. A target
// that exists but is not a regular file (a folder, a device, a FIFO) is refused before anything is
// written. Where the folder cannot be written but the file can, the file is held in memory and written
// over the old one in place only when it is put in place (after every file renamed with it); only a
// failure of that last write can damage the old file, and the failure says so.
class SafeFile : public QIODevice
{
public:
    explicit SafeFile(QString path);
    ~SafeFile() override; // abandons a file that was not committed

    // Checks the target and creates the temporary file. False, with failureReason(), when the file cannot
    // be written; nothing has been changed then.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }

    // Writes out, syncs and checks the whole file, and closes it, but leaves it in its temporary file
    // (which an interrupt still removes). False, with failureReason(), when any step failed; the file has
    // been abandoned then.
    bool finish();
    // Puts the whole file in place. False, with failureReason(), when any step failed.
    bool commit();
    // Finishes the files and puts them in place together. Where a file cannot be put in place, those
    // already in place are undone where the file system can swap two names (an old file comes back,
    // a new one goes), and every one not yet in place is abandoned. An interrupt meanwhile ends the
    // program once they are all in place, saying so; a note that speaks for the files is dropped as they
    // go. The file that failed, with its failureReason(); nullptr when all are in place.
    static SafeFile *commitTogether(const QList<SafeFile *> &files, InterruptNote *spokenFor = nullptr);
    // What has been written so far, whole, and everything written replaced by other bytes: for a file
    // finished once it is written (a PDF). Nothing, or false, with failureReason(), when that failed.
    std::optional<QByteArray> writtenSoFar();
    bool rewrite(const QByteArray &bytes);
    // Drops what was written: an old file stays as it was, a new one is not made. Later writes are
    // discarded.
    void abandon();

    // A write has failed; commit() will fail.
    bool failed() const { return m_error != 0 || !m_failure.isEmpty(); }
    // Why the file was not written, and what became of an old file of that name, in sentences.
    QString failureReason() const;

    // The temporary file's name for a target.
    static QString temporaryPath(const QString &target);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();
    bool writeInPlace();
    void fail(const QString &why);
    void closeDescriptor();
    void leaveInterruptCover();
    bool temporaryIsOurs() const;

    QString m_path;
    QByteArray m_target;    // the file the path leads to, after symbolic links
    QByteArray m_temporary; // empty when writing in place
    QByteArray m_buffer;
    int m_fd = -1;
    int m_error = 0; // errno of the first failed write
    qint64 m_written = 0;
    bool m_targetExisted = false;
    bool m_inPlace = false;
    bool m_abandoned = false;
    bool m_committed = false;
    bool m_finished = false;
    dev_t m_temporaryDevice = 0; // which file the temporary one is, to tell it from another of its name
    ino_t m_temporaryInode = 0;
    InterruptCover *m_cover = nullptr; // its temporary file is removed on an interrupt
    QString m_failure;
};

// While it lives, an interrupt says its one line of text in place of what each file being written would
// say, and removes the files given and then the folder given (empty: none).
class InterruptNote
{
public:
    explicit InterruptNote(const QString &text, const QString &folder = QString(),
                           const QStringList &files = {});
    ~InterruptNote();
    InterruptNote(const InterruptNote &) = delete;
    InterruptNote &operator=(const InterruptNote &) = delete;

private:
    friend class SafeFile;
    InterruptCover *m_note = nullptr;
    InterruptCover *m_folder = nullptr;
    QList<InterruptCover *> m_files;
};

// Writes bytes with a SafeFile; the reason when they could not be written.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes);

// Reads a regular file of at most maxBytes bytes. Devices, FIFOs and folders are refused without being
// read (a FIFO is never waited on), and at most maxBytes + 1 bytes are read from anything. The reason
// when the file was refused or could not be read.
struct FileRead
{
    QByteArray bytes;
    std::optional<QString> failure;
    bool tooLarge = false;
};
FileRead readRegularFile(const QString &path, qint64 maxBytes);

// False when a file name would not reach the file system as given: text that the system's encoding
// cannot hold, or a name from a dialog that stands for a file whose name is not valid in that encoding.
bool nameKeptAsGiven(const QString &path);

// File names as the system holds them, bytes, and as text. Bytes that are not valid UTF-8 are kept in the
// text as the lone surrogates U+DC80 to U+DCFF, so that any name comes back as the same bytes; every
// file opened here goes through these.
QByteArray fileNameBytes(const QString &path);
QString fileNameFromBytes(const QByteArray &bytes);
// The length of the valid UTF-8 sequence at the start of bytes (left of them, at least one), or 0.
qsizetype utf8Sequence(const char *bytes, qsizetype left);
// A file name to show: its bytes that are not valid UTF-8, and its control characters, as \xFF, which the
// user can type again; withBytesEscaped() does so for a message that holds file names.
QString shownFileName(const QString &path);
enum class Controls
{
    Kept,        // as they are
    ButLineEnds, // escaped, but for CR, LF and tab: a message of several lines
    Escaped,     // every one escaped: one line
};
QString withBytesEscaped(const QString &text, Controls controls = Controls::Kept);
// Every byte but printable ASCII as \xFF.
QString escapedBytes(const QByteArray &bytes);

// Every signal that would end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 ...) ends it with
// status 1 after removing the temporary files of the SafeFiles being written, and says so on standard
// error; the faults (SIGSEGV, SIGABRT ...) do the same but then end the program by their default action,
// core dump and all (not in a sanitizer build, whose own handlers report them). A signal ignored from
// the start stays ignored; SIGPIPE and SIGXFSZ are ignored, so that a pipe read no more or a file-size
// limit is a failed write, told as one.
void removeTemporaryFilesOnInterrupt();

} // namespace nibruler
