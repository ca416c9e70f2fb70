#include "free_name.h"

#include <QDateTime>
#include <QFileInfo>

namespace free_name {

QString numbered(const QString &path, const QString &suffix, int n)
{
    return path + suffix + (n == 1 ? QString() : u'-' + QString::number(n));
}

QString first(const QString &path, const QString &suffix)
{
    for (int n = 1; n <= NamesTried; ++n) {
        const QString name = numbered(path, suffix, n);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return {};
}

QString aside(const QString &path, const QString &word)
{
    return first(path, u'.' + word + u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

} // namespace free_name
