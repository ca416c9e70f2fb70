#include "record_file.h"

#include "atomic_write.h"
#include "line_reader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace record_file {

namespace {

std::optional<VerseRecords> read(const QString &path)
{
    QFile file(path);
    if (file.size() > MaxBytes || !openDataFile(file))
        return std::nullopt;
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes || file.error() != QFile::NoError)
        return std::nullopt;
    return VerseRecords::fromJson(bytes);
}

bool setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? base : base + u'-' + QString::number(n);
        if (!QFileInfo::exists(name))
            return QFile::rename(path, name);
    }
    return false;
}

// The file as an earlier version wrote it, kept once beside it before the
// records are written over it in this version.
void keepEarlierVersion(const QString &path, int version)
{
    const QString copy = path + QStringLiteral(".version") + QString::number(version);
    if (!QFileInfo::exists(copy))
        QFile::copy(path, copy);
}

} // namespace

Loaded load(const QString &path)
{
    if (path.isEmpty())
        return {{}, false};
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    if (std::optional<VerseRecords> records = read(path)) {
        if (records->versionRead() < VerseRecords::FormatVersion)
            keepEarlierVersion(path, records->versionRead());
        return {std::move(*records), true};
    }
    return {{}, setAside(path)};
}

bool save(const VerseRecords &records, const QString &path)
{
    return !path.isEmpty() && writeFileAtomically(path, records.toJson());
}

} // namespace record_file
