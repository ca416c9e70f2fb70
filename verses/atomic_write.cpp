#include "atomic_write.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {

// errno as the failing call left it; the system's own text when it names no
// cause the user can act on.
QString reasonFor(int error, const QSaveFile &file)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("쓰기 권한이 없습니다");
    case EROFS:
        return QStringLiteral("읽기 전용 디스크입니다");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("디스크 공간이 부족합니다");
    case EFBIG:
        return QStringLiteral("파일 크기 제한을 넘었습니다");
    default:
        return file.errorString();
    }
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *whyNot)
{
    const auto fail = [whyNot](const QString &reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable())
        return fail(QStringLiteral("읽기 전용 파일입니다"));

    // Unbuffered, so a short write (full disk, size limit) shows here: a
    // buffered QSaveFile can commit a truncated file.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reasonFor(errno, file));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return fail(reasonFor(error, file));
    }
    errno = 0;
    if (!file.commit())
        return fail(reasonFor(errno, file));
    return true;
}
