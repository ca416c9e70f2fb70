#pragma once

#include "file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// A file that is there but that its owner may only write (mode 0200), so it
// cannot be read. Root reads it anyway through the capabilities
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH: for root, the calling thread
// leaves them out of its effective set while this object lives, so the mode
// counts as it does for everyone else. Call isUnreadable() to know whether
// that worked.
class WriteOnlyFile
{
public:
    WriteOnlyFile(const QString &path, const QByteArray &bytes) : m_path(path)
    {
        if (!writeFile(path, bytes))
            return;
        QFile::setPermissions(path, QFileDevice::WriteOwner);
#ifdef Q_OS_LINUX
        if (geteuid() == 0)
            dropFileCapabilities();
#endif
    }

    ~WriteOnlyFile()
    {
#ifdef Q_OS_LINUX
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
#endif
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    WriteOnlyFile(const WriteOnlyFile &) = delete;
    WriteOnlyFile &operator=(const WriteOnlyFile &) = delete;

    bool isUnreadable() const
    {
        QFile file(m_path);
        return file.exists() && !file.open(QIODevice::ReadOnly);
    }

private:
#ifdef Q_OS_LINUX
    void dropFileCapabilities()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }

    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
#endif
    QString m_path;
};
