#include "default_route.h"

#include <QList>

namespace default_route {

QString interfaceInProcRoute(const QByteArray &procNetRoute)
{
    QString best;
    qlonglong bestMetric = 0;
    const QList<QByteArray> lines = procNetRoute.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        constexpr int Destination = 1, Metric = 6, Mask = 7;
        if (columns.size() <= Mask || columns[Destination] != "00000000" || columns[Mask] != "00000000")
            continue;
        const qlonglong metric = columns[Metric].toLongLong();
        if (best.isEmpty() || metric < bestMetric) { // the lowest metric wins
            best = QString::fromLocal8Bit(columns[0]);
            bestMetric = metric;
        }
    }
    return best;
}

} // namespace default_route
