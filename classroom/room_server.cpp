/*
 * Serves the phone page over HTTP and carries each phone's messages over a WebSocket on the same
 * port. A connection passes the Door, is upgraded on /ws, and reaches takeSocket(), which enters
 * it in m_phones without a seat. read() turns its first accepted join into a seat in the Room and
 * passes later messages on as signals. A connection that ends goes through drop(), which tells the
 * Room only if it still held a seat; letGo() clears the seat beforehand when the Room must not
 * hear of it.
 */
#include "room_server.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

// Lets in only the connections the room admits, before a byte is read.
class RoomServer::Door : public QTcpServer
{
public:
    Door(Admits admits, QObject *parent) : QTcpServer(parent), m_admits(std::move(admits)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        // The peer's address is known only once the socket has its descriptor, so the order of the
        // two tests matters.
        if (!socket->setSocketDescriptor(descriptor) || !m_admits(socket->peerAddress())) {
            socket->abort(); // nothing read, nothing answered
            socket->deleteLater();
            return;
        }
        // Only sockets queued here are seen by the HTTP server.
        addPendingConnection(socket);
    }

private:
    Admits m_admits;
};

namespace {

// The page's files, by the path a phone asks for.
struct PageFile
{
    const char *path;
    const char *resource;
    const char *type;
};
constexpr PageFile PageFiles[] = {
    {"/", ":/phone/index.html", "text/html; charset=utf-8"},
    {"/phone.js", ":/phone/phone.js", "text/javascript; charset=utf-8"},
    {"/phone.css", ":/phone/phone.css", "text/css; charset=utf-8"},
};

QHttpServerResponse pageFile(const PageFile &file)
{
    QFile resource(QString::fromLatin1(file.resource));
    // A resource that cannot be opened is answered with 404.
    if (!resource.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    QHttpServerResponse response(file.type, resource.readAll());
    // Phones fetch the page anew each time instead of showing a stored one.
    response.setHeader("Cache-Control", "no-store");
    response.setHeader("X-Content-Type-Options", "nosniff");
    return response;
}

} // namespace

RoomServer::RoomServer(Room &room, Admits admits, std::function<qint64()> now, QObject *parent)
    : QObject(parent), m_room(room), m_admits(std::move(admits)), m_now(std::move(now))
{
}

RoomServer::~RoomServer()
{
    close();
}

quint16 RoomServer::listen(const QHostAddress &address, quint16 first)
{
    // Listening again starts from nothing: phones of an earlier call are disconnected first.
    close();
    m_http = std::make_unique<QHttpServer>();
    for (const PageFile &file : PageFiles)
        m_http->route(QString::fromLatin1(file.path), [&file] { return pageFile(file); });
    // The WebSocket's upgrade is handed on only for a path with a route, one
    // that answers nothing itself.
    m_http->route(QStringLiteral("/ws"), [](const QHttpServerRequest &, QHttpServerResponder &&) {});
    connect(m_http.get(), &QHttpServer::newWebSocketConnection, this, &RoomServer::takeSocket);
    // Tries consecutive ports until one is free. The sum is an int, so it stops at 65535 rather
    // than wrapping round to 0.
    for (int i = 0; i < PortsTried && first + i <= 65535; ++i) {
        auto *door = new Door(m_admits, this);
        if (door->listen(address, quint16(first + i))) {
            m_door = door;
            m_http->bind(door);
            // Asks the door rather than returning first + i, since with port 0 the system chooses
            // the number.
            return door->serverPort();
        }
        delete door;
    }
    // No port was free; 0 tells the caller so.
    m_http.reset();
    return 0;
}

quint16 RoomServer::port() const
{
    return m_door ? m_door->serverPort() : 0;
}

void RoomServer::close()
{
    for (QWebSocket *socket : m_phones.keys()) {
        // Cut off from its handlers first, so that closing does not run drop() while the phones
        // are being cleared.
        socket->disconnect(this);
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        socket->deleteLater();
    }
    m_phones.clear();
    m_http.reset();
    delete m_door; // when the HTTP server did not take it

}

void RoomServer::takeSocket()
{
    // One signal may stand for several waiting sockets, so all are taken. Each passes from the
    // unique_ptr to this object as its parent.
    while (std::unique_ptr<QWebSocket> taken = m_http->nextPendingWebSocketConnection()) {
        QWebSocket *socket = taken.release();
        socket->setParent(this);
        if (m_phones.size() >= MaxConnections) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        // The limits are set before any handler is connected, so an oversized message never
        // reaches read().
        socket->setMaxAllowedIncomingMessageSize(phone_protocol::MaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(phone_protocol::MaxMessageBytes);
        m_phones.insert(socket, {});
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) { read(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] { drop(socket); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { drop(socket); });
        // A connection must earn a seat in time or it is dropped. The socket is the timer's
        // context, so nothing fires once it is destroyed; for one already out of m_phones, value()
        // gives an empty entry and drop() does nothing.
        QTimer::singleShot(SeatlessMs, socket, [this, socket] {
            if (m_phones.value(socket).seat == 0)
                drop(socket);
        });
    }
}

void RoomServer::read(QWebSocket *socket, const QString &text)
{
    const auto phone = m_phones.find(socket);
    if (phone == m_phones.end())
        return;
    const std::optional<phone_protocol::Message> message = phone_protocol::read(text.toUtf8());
    // A message that cannot be parsed, or one too many for the rate limit, ends the connection.
    if (!message || !phone->limit.allow(m_now()))
        return drop(socket);
    if (const auto *join = std::get_if<phone_protocol::Join>(&*message)) {
        if (phone->seat != 0)
            return drop(socket); // one seat a connection
        // The Room counts wrong codes under this address, so opening a new connection does not
        // reset the count.
        const Room::Joined joined = m_room.join(socket->peerAddress().toString(), join->room, join->name, join->token);
        if (joined.refusal != Room::Refusal::None) {
            socket->sendTextMessage(QString::fromUtf8(phone_protocol::refused(joined.refusal)));
            // After any other refusal the connection stays open, so the phone can try another code
            // or name.
            if (joined.refusal == Room::Refusal::ShutOut)
                drop(socket);
            return;
        }
        // The seat's earlier connection, when its phone came back on another, is let go.
        for (QWebSocket *other : socketsOf(joined.seat))
            letGo(other);
        // Set only after the loop above: with the seat already entered, socketsOf() would have
        // listed this socket too.
        phone->seat = joined.seat;
        const Room::Seat *seat = m_room.seat(joined.seat);
        socket->sendTextMessage(QString::fromUtf8(phone_protocol::joined(seat->id, seat->token, seat->waiting)));
        emit seatTaken(joined.seat);
        return;
    }
    if (phone->seat == 0)
        return drop(socket); // a tap before a seat
    const auto *tap = std::get_if<phone_protocol::Tap>(&*message);
    // A message that is neither a join nor a tap is passed on as word -1.
    emit tapped(phone->seat, tap ? tap->word : -1);
}

// Ends the seat's connections but keeps the seat, so the phone can return with its token; cutOff()
// takes the seat as well.
void RoomServer::hangUp(int seat)
{
    for (QWebSocket *socket : socketsOf(seat))
        drop(socket);
}

void RoomServer::drop(QWebSocket *socket)
{
    const auto phone = m_phones.find(socket);
    if (phone == m_phones.end())
        return;
    // Copied because erasing ends the iterator. The entry goes before the socket is closed, so a
    // repeated call for it finds nothing and the seat is left only once.
    const int seat = phone->seat;
    m_phones.erase(phone);
    socket->disconnect(this);
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    socket->deleteLater();
    if (seat != 0) {
        // The Room is updated first, so whoever handles seatLeft already finds the seat marked as
        // left.
        m_room.leave(seat);
        emit seatLeft(seat);
    }
}

void RoomServer::send(int seat, const QByteArray &message)
{
    for (QWebSocket *socket : socketsOf(seat))
        socket->sendTextMessage(QString::fromUtf8(message));
}

void RoomServer::sendToAll(const QByteArray &message)
{
    for (auto phone = m_phones.begin(); phone != m_phones.end(); ++phone)
        if (phone->seat != 0)
            phone.key()->sendTextMessage(QString::fromUtf8(message));
}

void RoomServer::cutOff(int seat)
{
    // Removed before the phone is told, so its token is already worthless if it tries to rejoin at
    // once. seatLeft is not emitted for this seat, because letGo() clears it before drop() runs.
    m_room.remove(seat);
    for (QWebSocket *socket : socketsOf(seat)) {
        socket->sendTextMessage(QStringLiteral("{\"k\":\"removed\"}"));
        letGo(socket);
    }
}

// The socket no longer holds its seat; its end comes back through drop().
void RoomServer::letGo(QWebSocket *socket)
{
    // Cleared before closing: otherwise drop() would mark the seat as left although its phone may
    // be sitting there on a newer connection.
    if (const auto phone = m_phones.find(socket); phone != m_phones.end())
        phone->seat = 0;
    socket->close();
}

// A copy: closing a socket takes it out of the phones.
QList<QWebSocket *> RoomServer::socketsOf(int seat) const
{
    QList<QWebSocket *> sockets;
    for (auto phone = m_phones.begin(); phone != m_phones.end(); ++phone)
        if (phone->seat == seat)
            sockets.append(phone.key());
    return sockets;
}
