/*
 * Picks the PC's address for the phones to open and judges whether a peer may connect.
 * systemInterfaces() reads Qt's interfaces into plain Interface values, and the two decisions work
 * only on such a list, without asking the system themselves. pageAddress() passes over interfaces
 * that lead out of the room, while admits() goes by subnets alone.
 */
#include "room_address.h"

#include <QNetworkInterface>
#include <QRegularExpression>

namespace room_address {

namespace {

// VPNs, containers and virtual machines: a phone in the room reaches none of them.
bool leadsOutOfTheRoom(const Interface &interface)
{
    // The first group matches only at the start of a name, so short prefixes such as "tun" do not
    // hit in the middle of another word; the rest match anywhere, as in "vEthernet (WSL)". Both of
    // the interface's names are tried.
    static const QRegularExpression names(
        QStringLiteral("^(docker|br-|veth|virbr|vmnet|vboxnet|tun|tap|wg|zt|utun|ipsec|ppp)"
                       "|vmware|virtualbox|hyper-v|vethernet|wireguard|openvpn|tap-windows|tailscale|zerotier|wsl"),
        QRegularExpression::CaseInsensitiveOption);
    return interface.pointToPoint || names.match(interface.name).hasMatch() || names.match(interface.humanName).hasMatch();
}

std::optional<QHostAddress> roomAddressOf(const Interface &interface)
{
    if (!interface.up || interface.loopback || leadsOutOfTheRoom(interface))
        return std::nullopt;
    // Link-local addresses are passed over, since a system gives itself one when no network has
    // assigned any. The first address left wins.
    for (const auto &[address, prefix] : interface.ipv4)
        if (!address.isLoopback() && !address.isLinkLocal())
            return address;
    return std::nullopt;
}

} // namespace

std::optional<QHostAddress> pageAddress(const QList<Interface> &interfaces, int defaultRouteIndex)
{
    // Index 0 means that no default route is known. It is also what Qt reports for an interface
    // whose index it cannot tell, so without the second test such an interface would be taken for
    // the route's.
    for (const Interface &interface : interfaces)
        if (interface.index == defaultRouteIndex && defaultRouteIndex != 0)
            if (const auto address = roomAddressOf(interface))
                return address;
    // Reached also when the default route's interface was ruled out, for instance because a VPN
    // holds it. List order decides here.
    for (const Interface &interface : interfaces)
        if (const auto address = roomAddressOf(interface))
            return address;
    return std::nullopt;
}

bool admits(const QHostAddress &peer, const QList<Interface> &interfaces)
{
    bool isIpv4 = false;
    // Unwrapping a mapped address lets it be compared with the IPv4 subnets below. The value means
    // something only when isIpv4 is true.
    const QHostAddress v4(peer.toIPv4Address(&isIpv4)); // an IPv4 peer may come mapped into IPv6
    if (peer.isLoopback() || (isIpv4 && v4.isLoopback()))
        return true;
    // An IPv6 peer other than loopback is refused, as the interfaces list only IPv4 addresses.
    if (!isIpv4)
        return false;
    for (const Interface &interface : interfaces)
        for (const auto &[address, prefix] : interface.ipv4)
            if (interface.up && v4.isInSubnet(address, prefix))
                return true;
    return false;
}

QList<Interface> systemInterfaces()
{
    QList<Interface> interfaces;
    for (const QNetworkInterface &system : QNetworkInterface::allInterfaces()) {
        Interface interface;
        interface.index = system.index();
        interface.name = system.name();
        interface.humanName = system.humanReadableName();
        const QNetworkInterface::InterfaceFlags flags = system.flags();
        // Both flags are required: an interface can be enabled and yet have no working link.
        interface.up = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        interface.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        interface.pointToPoint = flags.testFlag(QNetworkInterface::IsPointToPoint);
        for (const QNetworkAddressEntry &entry : system.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                interface.ipv4.append({entry.ip(), entry.prefixLength()});
        interfaces.append(interface);
    }
    return interfaces;
}

} // namespace room_address
