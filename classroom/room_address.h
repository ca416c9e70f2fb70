#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Where the phones of a room find the PC, and which of them it lets in.
namespace room_address {

// One of the PC's network interfaces, as far as these rules look at it.
struct Interface
{
    int index = 0;
    QString name; // "wlan0", "eth0"; on Windows the adapter's name
    QString humanName; // "Wi-Fi", "이더넷"
    bool up = false; // up and running
    bool loopback = false;
    bool pointToPoint = false;
    QList<std::pair<QHostAddress, int>> ipv4; // each address with its prefix length
};

// The address the phones open: an IPv4 address of the interface of the
// default route, unless that is a VPN's, a container's or a virtual
// machine's; else of the first other interface that a room's network can
// be. None when the PC has no such address (only loopback).
std::optional<QHostAddress> pageAddress(const QList<Interface> &interfaces, int defaultRouteIndex);

// A peer may connect from loopback or from inside the subnet of one of the
// PC's own addresses (the room's network, whatever its range).
bool admits(const QHostAddress &peer, const QList<Interface> &interfaces);

// The PC's interfaces now.
QList<Interface> systemInterfaces();

} // namespace room_address
