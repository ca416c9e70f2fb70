#include "default_route.h"

#include <QFile>
#include <QNetworkInterface>

namespace default_route {

int interfaceIndex()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return 0;
    const QString name = interfaceInProcRoute(routes.read(64 * 1024));
    return name.isEmpty() ? 0 : QNetworkInterface::interfaceIndexFromName(name);
}

} // namespace default_route
