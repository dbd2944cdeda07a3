#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace nibruler {

// A file that is replaced whole or not at all. Everything goes to a hidden temporary file of a fixed
// name beside the target (".NAME.nibruler-save"), which is written, flushed, synced and checked, and only
// then renamed over the target. A failure or an abandoned write removes it and leaves an old file as it
// was; a crash can leave at most that one file, which the next write of the same target removes.
//
// A symbolic link is followed, so the temporary file goes beside the file the link points to. A target
// that exists but is not a regular file (a folder, a device, a FIFO) is refused before anything is
// written. Where the folder cannot be written but the file can, the file is written in place after the
// checks; only then can a failed write damage the old file, and the failure says so.
class SafeFile : public QIODevice
{
public:
    explicit SafeFile(QString path);
    ~SafeFile() override; // abandons a file that was not committed

    // Checks the target and creates the temporary file. False, with failureReason(), when the file cannot
    // be written; nothing has been changed then.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }

    // Puts the whole file in place. False, with failureReason(), when any step failed.
    bool commit();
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
    void fail(const QString &why);
    void closeDescriptor();
    void leaveInterruptCover();
    void endRename();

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
    bool m_registered = false; // its temporary file is removed on an interrupt
    QString m_failure;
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

// Interrupts (SIGINT, SIGTERM, SIGHUP) end the program with status 1 after removing the temporary file
// of a SafeFile being written, and say so on standard error.
void removeTemporaryFilesOnInterrupt();

} // namespace nibruler
