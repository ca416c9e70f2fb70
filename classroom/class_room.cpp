/*
 * Ties a class's room, the server its phones connect to and the rounds they play into one object.
 * Seats taken and taps reach the rounds through the server's signals, and the rounds answer
 * through the send function given to them here. ClassRoom keeps the room's record of a running
 * round in step with the rounds, and drops stale seats before each start.
 */
#include "class_room.h"

#include "platform/default_route.h"
#include "room_address.h"

#include <QDateTime>

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// m_room comes first because m_server is built on it. The interfaces are asked for at each peer
// check, not captured once.
ClassRoom::ClassRoom(const AppState &teacher, const CaptionMeasurer &measurer, SoundPlayer &sound, QObject *parent)
    : QObject(parent), m_room(Room::newCode(), nowMs),
      m_server(
          m_room, [](const QHostAddress &peer) { return room_address::admits(peer, room_address::systemInterfaces()); },
          nowMs),
      m_rounds(teacher, measurer, sound, [this](int seat, const QByteArray &message) { m_server.send(seat, message); })
{
    connect(&m_server, &RoomServer::seatTaken, this, [this](int seat) {
        if (const Room::Seat *taken = m_room.seat(seat))
            m_rounds.seatTaken(seat, taken->name); // one joining during a round plays from the next
        emit seatsChanged();
    });
    connect(&m_server, &RoomServer::seatLeft, this, &ClassRoom::seatsChanged);
    connect(&m_server, &RoomServer::tapped, this, [this](int seat, int word) {
        if (!m_rounds.tapped(seat, word))
            m_server.hangUp(seat);
    });
    connect(&m_rounds, &ClassRounds::roundEnded, this, [this] { m_room.setRoundRunning(false); });
}

ClassRoom::~ClassRoom()
{
    m_server.close(); // before the rounds go, which the phones' messages reach
}

bool ClassRoom::open()
{
    const QList<room_address::Interface> interfaces = room_address::systemInterfaces();
    m_address = room_address::pageAddress(interfaces, default_route::interfaceIndex());
    return m_server.listen() != 0;
}

QString ClassRoom::pageUrl(bool withCode) const
{
    const QString host = m_address ? m_address->toString() : QStringLiteral("127.0.0.1");
    QString url = QStringLiteral("http://%1:%2/").arg(host).arg(port());
    if (withCode)
        url += QStringLiteral("?room=") + code();
    return url;
}

bool ClassRoom::startRound(bool again)
{
    // Seats whose phones went more than a minute ago play no more rounds.
    m_room.dropStaleSeats();
    // Marked before the start, since startRound makes no game for a gone seat; its scores stay on
    // the board.
    for (const ClassRounds::Standing &line : m_rounds.standings())
        if (!m_room.seat(line.seat))
            m_rounds.seatGone(line.seat);
    const bool started = again ? m_rounds.playAgain() : m_rounds.startRound();
    // The phase is read, not the result: a start refused because a round is running must leave the
    // room marked as running.
    m_room.setRoundRunning(m_rounds.phase() == ClassRounds::Phase::Round); // phones joining now wait
    return started;
}

void ClassRoom::removeSeat(int seat)
{
    m_server.cutOff(seat);
    m_rounds.seatRemoved(seat);
    emit seatsChanged();
}
