#include "record_file.h"

#include "atomic_write.h"
#include "free_name.h"
#include "line_reader.h"

#include <QFile>
#include <QFileInfo>

namespace record_file {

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

namespace {

QString damagedName(const QString &path)
{
    return free_name::aside(path, QStringLiteral("damaged"));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return openDataFile(file) ? file.read(MaxBytes + 1) : QByteArray();
}

// The file as an earlier version wrote it, kept beside it before the records
// are written over it in this version; once for the same bytes.
void keepEarlierVersion(const QString &path, int version)
{
    const QString suffix = QStringLiteral(".version") + QString::number(version);
    const QByteArray bytes = bytesOf(path);
    for (int n = 1; n <= free_name::NamesTried; ++n) {
        const QString name = free_name::numbered(path, suffix, n);
        if (QFileInfo::exists(name) && bytesOf(name) == bytes)
            return;
    }
    const QString name = free_name::first(path, suffix);
    if (!name.isEmpty())
        QFile::copy(path, name);
}

Loaded fresh(bool writable)
{
    Loaded loaded;
    loaded.writable = writable;
    return loaded;
}

} // namespace

Loaded load(const QString &path)
{
    if (path.isEmpty())
        return fresh(false);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    if (std::optional<VerseRecords> records = read(path)) {
        if (records->versionRead() < VerseRecords::FormatVersion)
            keepEarlierVersion(path, records->versionRead());
        Loaded loaded = fresh(true);
        loaded.entriesLeftOut = records->entriesLeftOut();
        loaded.records = std::move(*records);
        if (loaded.entriesLeftOut > 0) {
            // The entries left out stay in the copy; the next write leaves them out of the file.
            loaded.keptAside = damagedName(path);
            loaded.writable = !loaded.keptAside.isEmpty() && QFile::copy(path, loaded.keptAside);
        }
        return loaded;
    }
    return fresh(!setAside(path, QStringLiteral("damaged")).isEmpty());
}

QString setAside(const QString &path, const QString &word)
{
    const QString name = free_name::aside(path, word);
    return !name.isEmpty() && QFile::rename(path, name) ? name : QString();
}

bool save(const VerseRecords &records, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray json = records.toJson();
    return json.size() <= MaxBytes && writeFileAtomically(path, json);
}

} // namespace record_file
