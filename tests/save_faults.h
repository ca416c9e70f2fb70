#pragma once

#include "platform/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Faults that make a save fail, each undone when the object goes. Each says
// with isSet() whether it could be made here.

// Root writes where the file modes say no: while this lives, root acts as
// the user "nobody", with root kept as the saved user so it can come back.
// Anyone else stays who they are.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser()
    {
#ifdef Q_OS_LINUX
        m_switched = geteuid() == 0 && setresuid(65534, 65534, 0) == 0;
#endif
    }
    ~AsOrdinaryUser()
    {
#ifdef Q_OS_LINUX
        if (m_switched && setresuid(0, 0, 0) != 0)
            qFatal("could not become root again");
#endif
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

// A full disk: a tiny file system mounted on folder and filled up. Needs the
// right to mount.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder) : m_folder(folder)
    {
#ifdef Q_OS_LINUX
        QDir().mkpath(folder);
        m_mounted = mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=64k,mode=0777") == 0;
#endif
    }
    ~FullDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            umount2(qPrintable(m_folder), MNT_DETACH);
#endif
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isSet() const { return m_mounted; }

    // Takes up what room is left.
    void fill() const
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A limit on the size of any file this process writes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        file_size_limit::failWritesInsteadOfEnding();
        if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        rlimit limit = m_saved;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_LINUX
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
#endif
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
#ifdef Q_OS_LINUX
    rlimit m_saved{};
#endif
    bool m_set = false;
};
