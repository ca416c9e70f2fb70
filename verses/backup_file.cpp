#include "backup_file.h"

#include "atomic_write.h"
#include "free_name.h"
#include "line_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace backup_file {
namespace {

const QString FormatName = QStringLiteral("kestrel-backup");
const QString ChecksumsKey = QStringLiteral("sha256");
// No back-up bigger is written or read: the data files, as big as they may
// be, come to a third more in base64.
constexpr qint64 MaxBytes = 3 * MaxDataFileBytes;

std::optional<QByteArray> readWhole(const QString &path, qint64 bound)
{
    QFile file(path);
    if (!openDataFile(file) || file.size() > bound)
        return std::nullopt;
    QByteArray bytes = file.read(bound + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > bound)
        return std::nullopt;
    return bytes;
}

QString checksumOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Version 2 and later carry a checksum of each file under the same name, null
// for a file that was not there: a back-up damaged anywhere, a name included,
// no longer matches.
bool checksumsMatch(const QJsonObject &contents, const QJsonValue &checksumsValue)
{
    const QJsonObject checksums = checksumsValue.toObject();
    if (!checksumsValue.isObject() || checksums.keys() != contents.keys())
        return false;
    for (auto file = contents.begin(); file != contents.end(); ++file) {
        const QJsonValue checksum = checksums.value(file.key());
        if (file->isNull() || checksum.isNull()) {
            if (!file->isNull() || !checksum.isNull())
                return false;
            continue;
        }
        const auto decoded = QByteArray::fromBase64Encoding(file->toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!file->isString() || !checksum.isString() || !decoded || checksum.toString() != checksumOf(decoded.decoded))
            return false;
    }
    return true;
}

} // namespace

std::optional<QList<File>> collect(const QStringList &paths, QString *whyNot)
{
    QList<File> files;
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path)) {
            files.append({path, std::nullopt});
            continue;
        }
        const std::optional<QByteArray> bytes = readWhole(path, MaxDataFileBytes);
        if (!bytes) {
            if (whyNot)
                *whyNot = QStringLiteral("읽을 수 없는 파일이 있습니다: %1").arg(QFileInfo(path).fileName());
            return std::nullopt;
        }
        files.append({path, bytes});
    }
    return files;
}

bool save(const QList<File> &files, const QString &backupPath, QString *whyNot)
{
    const QByteArray bytes = encode(files);
    if (bytes.size() > MaxBytes) {
        if (whyNot)
            *whyNot = QStringLiteral("구절과 기록이 너무 커서 백업 파일 하나에 담을 수 없습니다");
        return false;
    }
    return writeFileAtomically(backupPath, bytes, whyNot);
}

QByteArray encode(const QList<File> &files)
{
    QJsonObject contents;
    QJsonObject checksums;
    for (const File &file : files) {
        const QString name = QFileInfo(file.path).fileName();
        contents.insert(name, file.bytes ? QJsonValue(QString::fromLatin1(file.bytes->toBase64())) : QJsonValue());
        checksums.insert(name, file.bytes ? QJsonValue(checksumOf(*file.bytes)) : QJsonValue());
    }
    const QJsonObject backup{{QStringLiteral("format"), FormatName},
                             {QStringLiteral("version"), FormatVersion},
                             {QStringLiteral("files"), contents},
                             {ChecksumsKey, checksums}};
    return QJsonDocument(backup).toJson(QJsonDocument::Indented);
}

Read read(const QString &backupPath, const QStringList &givenPaths, const std::function<bool(const QString &)> &alsoTaken)
{
    const std::optional<QByteArray> bytes = readWhole(backupPath, MaxBytes);
    if (!bytes)
        return {std::nullopt, QStringLiteral("백업 파일을 읽을 수 없습니다")};
    return decode(*bytes, givenPaths, alsoTaken);
}

Read decode(const QByteArray &bytes, const QStringList &givenPaths, const std::function<bool(const QString &)> &alsoTaken)
{
    const QJsonObject backup = QJsonDocument::fromJson(bytes).object();
    if (backup.value(QStringLiteral("format")).toString() != FormatName)
        return {std::nullopt, QStringLiteral("Kestrel 백업 파일이 아니거나 손상되었습니다")};
    const int version = backup.value(QStringLiteral("version")).toInt(-1);
    if (version > FormatVersion)
        return {std::nullopt, QStringLiteral("더 새로운 Kestrel에서 만든 백업입니다. 그 버전으로 불러오세요")};
    if (version < 1)
        return {std::nullopt, QStringLiteral("알 수 없는 버전의 백업 파일입니다")};
    const QJsonValue contents = backup.value(QStringLiteral("files"));
    if (!contents.isObject() || (version >= 2 && !checksumsMatch(contents.toObject(), backup.value(ChecksumsKey))))
        return {std::nullopt, QStringLiteral("백업 파일이 손상되었습니다")};
    QStringList paths = givenPaths;
    const QDir folder = QFileInfo(givenPaths.value(0)).dir();
    for (const QString &name : contents.toObject().keys())
        if (alsoTaken && alsoTaken(name) && !paths.contains(folder.filePath(name)))
            paths.append(folder.filePath(name));
    QList<File> files;
    for (const QString &path : std::as_const(paths)) {
        const QJsonValue value = contents.toObject().value(QFileInfo(path).fileName());
        if (value.isUndefined() || value.isNull()) {
            files.append({path, std::nullopt});
            continue;
        }
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!value.isString() || !decoded || decoded.decoded.size() > MaxDataFileBytes)
            return {std::nullopt, QStringLiteral("백업 파일이 손상되었습니다")};
        files.append({path, decoded.decoded});
    }
    return {files, {}};
}

bool restore(const QList<File> &files, QStringList *keptAside, QString *whyNot)
{
    // First every file that will change is kept aside, so that a failure half way loses nothing.
    for (const File &file : files) {
        const std::optional<QByteArray> now
            = QFileInfo::exists(file.path) ? readWhole(file.path, MaxDataFileBytes) : std::nullopt;
        if (QFileInfo::exists(file.path) && (!now || now != file.bytes)) {
            if (!now) {
                if (whyNot)
                    *whyNot = QStringLiteral("읽을 수 없는 파일이 있습니다: %1").arg(QFileInfo(file.path).fileName());
                return false;
            }
            const QString aside = free_name::aside(file.path, QStringLiteral("before-restore"));
            if (aside.isEmpty()) {
                if (whyNot)
                    *whyNot = QStringLiteral("바뀌기 전의 파일을 보관할 이름이 없습니다: %1").arg(QFileInfo(file.path).fileName());
                return false;
            }
            if (!writeFileAtomically(aside, *now, whyNot))
                return false;
            if (keptAside)
                keptAside->append(aside);
        }
    }
    for (const File &file : files) {
        if (file.bytes) {
            if (!writeFileAtomically(file.path, *file.bytes, whyNot))
                return false;
        } else if (QFileInfo::exists(file.path) && !QFile::remove(file.path)) {
            if (whyNot)
                *whyNot = QStringLiteral("지울 수 없는 파일이 있습니다: %1").arg(QFileInfo(file.path).fileName());
            return false;
        }
    }
    return true;
}

QString withSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(Suffix), Qt::CaseInsensitive) == 0
               ? path
               : path + u'.' + QLatin1String(Suffix);
}

} // namespace backup_file
