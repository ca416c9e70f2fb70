#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder named in code page 949 ("성경게임"), which a QString cannot name on a
// UTF-8 system: made, filled and removed through the POSIX API by its bytes.
class NativeFolder
{
public:
    explicit NativeFolder(const QString &parent)
        : m_path(QFile::encodeName(parent) + "/\xbc\xba\xb0\xe6\xb0\xd4\xc0\xd3")
    {
        m_made = mkdir(m_path.constData(), 0700) == 0;
    }
    ~NativeFolder()
    {
        if (DIR *folder = opendir(m_path.constData())) {
            while (const dirent *entry = readdir(folder)) {
                if (qstrcmp(entry->d_name, ".") && qstrcmp(entry->d_name, ".."))
                    unlink((m_path + '/' + entry->d_name).constData());
            }
            closedir(folder);
        }
        rmdir(m_path.constData());
    }
    NativeFolder(const NativeFolder &) = delete;
    NativeFolder &operator=(const NativeFolder &) = delete;

    bool isMade() const { return m_made; }
    QByteArray path() const { return m_path; }

    // True when the whole of bytes was written to a new file in the folder.
    bool write(const char *name, const QByteArray &bytes) const
    {
        const int file = open((m_path + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (file < 0)
            return false;
        const bool whole = ::write(file, bytes.constData(), bytes.size()) == bytes.size();
        return close(file) == 0 && whole;
    }

private:
    QByteArray m_path;
    bool m_made = false;
};
