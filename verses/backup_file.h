#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One file holding all that is the user's own: the selection file, the verse
// library and the records, to keep safe or to move to a new PC. JSON: the
// format's name and version, each file by name with its bytes in base64, or
// null for a file that was not there, and each file's SHA-256 by name (since
// version 2; version 1 is read without).
namespace backup_file {

inline constexpr char Suffix[] = "kbackup";
inline constexpr int FormatVersion = 2;

struct File
{
    QString path;                    // where it lives in this install
    std::optional<QByteArray> bytes; // none: not there
};

// The data files as they are now; none when one is there but cannot be read.
std::optional<QList<File>> collect(const QStringList &paths, QString *whyNot);

QByteArray encode(const QList<File> &files);
// Atomic; refuses a back-up too big to be read back.
bool save(const QList<File> &files, const QString &backupPath, QString *whyNot = nullptr);

struct Read
{
    std::optional<QList<File>> files; // with the paths given to read()
    QString problem;                  // a Korean sentence when there are none
};

// The back-up's files, each given the path of the data file of its name;
// a file not in the back-up reads as not there. Further files of the back-up
// whose names alsoTaken accepts come too, in the folder of the first path.
// Refused whole: a file that is no back-up, a damaged one (a checksum or a
// name that does not match), another format, or a later version.
Read read(const QString &backupPath, const QStringList &paths,
          const std::function<bool(const QString &name)> &alsoTaken = {});
// The same from the back-up's bytes.
Read decode(const QByteArray &bytes, const QStringList &paths,
            const std::function<bool(const QString &name)> &alsoTaken = {});

// Puts the files in place, each atomically, after copying each one it
// replaces or removes aside as "<name>.before-restore-<time>", numbered when
// that is taken (listed in keptAside). False, with the reason, when a file could not be kept aside
// or written; what was written stays, and nothing was lost.
bool restore(const QList<File> &files, QStringList *keptAside, QString *whyNot);

// The path with the back-up's suffix when it has none.
QString withSuffix(const QString &path);

} // namespace backup_file
