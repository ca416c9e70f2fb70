#pragma once

#include "phone_protocol.h"
#include "room.h"

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <functional>
#include <memory>

class QHttpServer;
class QWebSocket;

// The room's server: the phones' page, from the program's resources only,
// and one WebSocket per phone at /ws. Connections from outside the room are
// refused at the door; a phone that says anything that is no message of
// ours, or too much, is cut off. What the phones do reaches the host only
// through the signals.
class RoomServer : public QObject
{
    Q_OBJECT

public:
    using Admits = std::function<bool(const QHostAddress &peer)>;
    static constexpr quint16 FirstPort = 8780;
    static constexpr int PortsTried = 20;
    // A connection that has not taken a seat by then is let go.
    static constexpr int SeatlessMs = 30'000;
    // A seat each, and room for some knocking without one.
    static constexpr int MaxConnections = Room::MaxSeats + 20;

    // `admits` decides who may connect; `now` is the time in milliseconds.
    RoomServer(Room &room, Admits admits, std::function<qint64()> now, QObject *parent = nullptr);
    ~RoomServer() override;

    // Listens on the first free port from `first` on; the port, or 0 when none was free.
    quint16 listen(const QHostAddress &address = QHostAddress::AnyIPv4, quint16 first = FirstPort);
    quint16 port() const;
    void close();

    void send(int seat, const QByteArray &message);
    void sendToAll(const QByteArray &message);
    // The teacher took the seat away: its phone is told and let go.
    void cutOff(int seat);
    // The seat's phone said what it could not have: its connection is closed;
    // the seat is kept as for a phone that went.
    void hangUp(int seat);

signals:
    // A phone has the seat: newly, or come back to it.
    void seatTaken(int seat);
    void seatLeft(int seat);
    // A tap on the box showing that word; -1 beside the box.
    void tapped(int seat, int word);

private:
    class Door;
    void takeSocket();
    void read(QWebSocket *socket, const QString &text);
    void drop(QWebSocket *socket);
    void letGo(QWebSocket *socket);
    QList<QWebSocket *> socketsOf(int seat) const;

    Room &m_room;
    Admits m_admits;
    std::function<qint64()> m_now;
    std::unique_ptr<QHttpServer> m_http;
    QPointer<Door> m_door; // owned by the HTTP server once bound
    struct Phone
    {
        int seat = 0;
        phone_protocol::RateLimit limit;
    };
    QMap<QWebSocket *, Phone> m_phones;
};
