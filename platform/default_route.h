#pragma once

#include <QByteArray>
#include <QString>

// The network interface that the system's default route leaves by.
namespace default_route {

// Its index, as QNetworkInterface numbers interfaces; 0 when there is none.
int interfaceIndex();

// The interface's name in the text of Linux's /proc/net/route: of the default
// routes there (destination and mask 0), the one of the lowest metric; empty
// when there is none.
QString interfaceInProcRoute(const QByteArray &procNetRoute);

} // namespace default_route
