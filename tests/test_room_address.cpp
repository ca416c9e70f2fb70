/*
 * Checks which of the PC's addresses is offered to phones and which peers are let in, using
 * made-up interface lists so that the result does not depend on the machine. The choice takes a
 * list and the index of the interface with the default route; that index helps only when its
 * interface can serve the room. Admission compares a peer with the networks in the list. The
 * parser for Linux's route table is fed plain text, and the last test alone reads the real system.
 */
#include "classroom/room_address.h"
#include "platform/default_route.h"

#include <QTest>

using room_address::Interface;

namespace {

// Gives an interface that is up, with one IPv4 address and its prefix length; only the name "lo"
// makes it loopback. Tests that need it down or point-to-point change the result afterwards.
Interface interface(int index, const QString &name, const QString &address, int prefix, const QString &humanName = {})
{
    Interface i;
    i.index = index;
    i.name = name;
    i.humanName = humanName.isEmpty() ? name : humanName;
    i.up = true;
    i.loopback = name == "lo";
    i.ipv4.append({QHostAddress(address), prefix});
    return i;
}

const Interface Loopback = interface(1, "lo", "127.0.0.1", 8);
const Interface Wifi = interface(3, "wlan0", "192.168.0.14", 24);
const Interface Wired = interface(2, "eth0", "10.20.1.7", 16);
const Interface Docker = interface(4, "docker0", "172.17.0.1", 16);
const Interface Vpn = [] {
    Interface vpn = interface(5, "tun0", "10.8.0.2", 24);
    vpn.pointToPoint = true;
    return vpn;
}();
// The system name and the private address look like an ordinary wired network; the human name is
// what tells that this is a virtual switch.
const Interface HyperV = interface(6, "ethernet_32777", "172.30.16.1", 20, "vEthernet (Default Switch)");
const Interface Hotspot = interface(7, "wireless_32769", "192.168.137.1", 24, "로컬 영역 연결* 10");
// A church network that numbers its room from a public range.
const Interface PublicRange = interface(8, "eth1", "203.0.113.40", 24);

} // namespace

class TestRoomAddress : public QObject
{
    Q_OBJECT

private slots:
    void thePageAddress_data()
    {
        QTest::addColumn<QList<Interface>>("interfaces");
        QTest::addColumn<int>("defaultRoute");
        QTest::addColumn<QString>("address"); // empty: none, only loopback
        // Wired comes first in the list, but index 3 is Wifi's, so Wifi is chosen. The next row
        // turns both around: neither taking the first usable interface nor always preferring Wi-Fi
        // would pass the two rows.
        QTest::newRow("Wi-Fi, the default route") << QList{Loopback, Wired, Wifi} << 3 << "192.168.0.14";
        QTest::newRow("the wired one, the default route") << QList{Loopback, Wifi, Wired} << 2 << "10.20.1.7";
        QTest::newRow("a VPN's route: the room's network") << QList{Loopback, Vpn, Wifi} << 5 << "192.168.0.14";
        // No interface has index 0, so the default route gives no help here and in the next rows
        // with 0. Docker's address is private and stands first, yet has to be passed over.
        QTest::newRow("Docker's bridge first") << QList{Loopback, Docker, Wifi} << 0 << "192.168.0.14";
        QTest::newRow("Hyper-V's switch first") << QList{Loopback, HyperV, Wifi} << 0 << "192.168.0.14";
        QTest::newRow("only the laptop's own hotspot") << QList{Loopback, Hotspot} << 0 << "192.168.137.1";
        QTest::newRow("a public range inside") << QList{Loopback, PublicRange} << 8 << "203.0.113.40";
        QTest::newRow("only loopback") << QList{Loopback} << 1 << "";
        QTest::newRow("only a VPN") << QList{Loopback, Vpn} << 5 << "";
        // The default route still points at index 3, but an interface that is down is not offered
        // even then.
        Interface down = Wifi;
        down.up = false;
        QTest::newRow("Wi-Fi down") << QList{Loopback, down} << 3 << "";
        // A system gives itself a 169.254 address when no DHCP server answers, so it is no sign of
        // a working room network.
        Interface linkLocal = interface(3, "wlan0", "169.254.10.3", 16);
        QTest::newRow("only a link-local address") << QList{Loopback, linkLocal} << 3 << "";
    }
    void thePageAddress()
    {
        QFETCH(QList<Interface>, interfaces);
        QFETCH(int, defaultRoute);
        QFETCH(QString, address);
        const std::optional<QHostAddress> page = room_address::pageAddress(interfaces, defaultRoute);
        QCOMPARE(page ? page->toString() : QString(), address);
    }

    void letsInTheRoomOnly_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("IPv6 loopback") << "::1" << true;
        QTest::newRow("a phone on the Wi-Fi") << "192.168.0.201" << true;
        // A socket listening for both IPv4 and IPv6 reports IPv4 peers in this form. Unless it is
        // turned back into IPv4 before comparing, phones of the room would be refused.
        QTest::newRow("the same phone mapped into IPv6") << "::ffff:192.168.0.201" << true;
        QTest::newRow("the next network") << "192.168.1.20" << false;
        QTest::newRow("a phone in the public range inside") << "203.0.113.77" << true;
        QTest::newRow("outside") << "8.8.8.8" << false;
        QTest::newRow("an IPv6 neighbour") << "fe80::1" << false;
    }
    void letsInTheRoomOnly()
    {
        QFETCH(QString, peer);
        QFETCH(bool, admitted);
        QCOMPARE(room_address::admits(QHostAddress(peer), {Loopback, Wifi, PublicRange}), admitted);
    }

    void readsTheDefaultRouteOfLinux()
    {
        // A default route has destination 00000000, so the first wlan0 line is none. Two lines
        // qualify: tun0 with metric 700 and, after it, wlan0 with 600. The lower metric wins;
        // taking the first match would answer tun0.
        const QByteArray routes = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                                  "wlan0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
                                  "tun0\t00000000\t0108000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n"
                                  "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
        QCOMPARE(default_route::interfaceInProcRoute(routes), QStringLiteral("wlan0"));
        // Cutting before "tun0" leaves the header and wlan0's own network: a route, but no default
        // one.
        QCOMPARE(default_route::interfaceInProcRoute(routes.left(routes.indexOf("tun0"))), QString());
        QCOMPARE(default_route::interfaceInProcRoute({}), QString());
    }

    // Every system has its loopback interface, up, with 127.0.0.1.
    void theSystemsInterfacesAreRead()
    {
        const QList<Interface> interfaces = room_address::systemInterfaces();
        QVERIFY(std::any_of(interfaces.begin(), interfaces.end(), [](const Interface &i) {
            return i.loopback && i.up && !i.ipv4.isEmpty() && i.ipv4.first().first == QHostAddress(QHostAddress::LocalHost);
        }));
    }
};

QTEST_GUILESS_MAIN(TestRoomAddress)
#include "test_room_address.moc"
