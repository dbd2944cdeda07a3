// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small file systems for fault tests: a tmpfs mounted in a mount namespace of the test's own, so that
// nothing outside the test sees it. Only root can make one; the tests that need it skip otherwise.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace privatetmpfs {

// Empty when tmpfs mounts can be made; else why not.
inline QString &unavailable()
{
    static QString reason = QStringLiteral("not set up: call enterPrivateMountNamespace() first in main");
    return reason;
}

// First thing in main: a process with threads cannot take a mount namespace of its own.
inline void enterPrivateMountNamespace()
{
    if (::geteuid() != 0) {
        unavailable() = QStringLiteral("needs root for a tmpfs in a private mount namespace");
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        unavailable() = QStringLiteral("no private mount namespace: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    unavailable().clear();
}

// A tmpfs of a few hundred kilobytes in a temporary folder, gone with the test.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(int kilobytes = 512)
    {
        if (!unavailable().isEmpty() || !m_folder.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Takes every free block but leaveFree bytes (whole blocks of 4 kB), so that the next write of any
    // size, or the first one past leaveFree, fails with ENOSPC.
    void fill(off_t leaveFree = 0)
    {
        const int fd =
            ::open(QFile::encodeName(filePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (leaveFree > 0 && ::ftruncate(fd, size > leaveFree ? size - leaveFree : 0) != 0) {
            // The test that needs the room sees it missing.
        }
        ::close(fd);
    }

    // The file fill() writes, which a listing of the folder leaves out.
    static inline const QString kFiller = QStringLiteral(".filler");

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

} // namespace privatetmpfs
