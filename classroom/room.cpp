/*
 * Keeps the seats of one room and decides who gets one. join() runs its checks in a fixed order:
 * address, code, token, then name and space. A seat moves from connected to left through leave(),
 * and from there back through its token or out through dropStaleSeats(). All times come from the
 * one clock given to the constructor, so they can be compared with each other.
 */
#include "room.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

QString Room::newCode()
{
    // Padding keeps the leading zeros: 42 becomes "0042".
    return QString::number(QRandomGenerator::system()->bounded(10000)).rightJustified(4, u'0');
}

QString Room::fittedName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Counted in code points, so a character that takes two UTF-16 units is one towards the limit.
    const QList<uint> characters = trimmed.toUcs4();
    if (characters.isEmpty() || characters.size() > MaxNameLength)
        return {};
    for (const uint c : characters)
        if (const QChar::Category category = QChar::category(char32_t(c));
            category == QChar::Other_Control || category == QChar::Other_Format)
            return {};
    return trimmed;
}

Room::Room(QString code, std::function<qint64()> now) : m_code(std::move(code)), m_now(std::move(now))
{
}

bool Room::shutOut(const QString &address) const
{
    const auto found = m_wrongCodes.find(address);
    return found != m_wrongCodes.end() && found->shutUntil > m_now();
}

bool Room::nameTaken(const QString &name) const
{
    // Seats whose phone has gone count too, so a name stays reserved as long as its seat is kept.
    return std::any_of(m_seats.begin(), m_seats.end(),
                       [&](const Seat &seat) { return seat.name.compare(name, Qt::CaseInsensitive) == 0; });
}

Room::Joined Room::join(const QString &address, const QString &code, const QString &name, const QString &token)
{
    // Comes before the code is compared, so even the right code is refused until the time is up.
    if (shutOut(address))
        return {Refusal::ShutOut};
    if (code != m_code) {
        WrongCodes &wrong = m_wrongCodes[address];
        if (++wrong.count <= WrongCodesAllowed)
            return {Refusal::WrongCode};
        // The count restarts with the shut-out, so the address has four more tries afterwards.
        wrong = {0, m_now() + ShutOutMs};
        return {Refusal::ShutOut};
    }
    m_wrongCodes.remove(address);
    // Must come before the token search and the checks below: an expired seat can no longer be
    // taken back, and its name and place are free again.
    dropStaleSeats();
    if (!token.isEmpty()) {
        for (Seat &seat : m_seats) {
            // A returning phone keeps its seat's name; the one it sent is not looked at, and a
            // full room does not stop it.
            if (seat.token == token) {
                seat.connected = true;
                return {Refusal::None, seat.id};
            }
        }
    }
    const QString fitted = fittedName(name);
    if (fitted.isEmpty())
        return {Refusal::BadName};
    if (nameTaken(fitted))
        return {Refusal::NameTaken};
    if (m_seats.size() >= MaxSeats)
        return {Refusal::Full};
    Seat seat;
    // Ids start at 1 and are not reused. RoomServer counts on that, with 0 for a connection
    // without a seat.
    seat.id = m_nextId++;
    seat.name = fitted;
    std::array<quint32, 4> secret;
    QRandomGenerator::system()->fillRange(secret.data(), secret.size());
    seat.token = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(secret.data()), sizeof secret).toHex());
    seat.waiting = m_roundRunning;
    m_seats.append(seat);
    return {Refusal::None, seat.id};
}

void Room::leave(int id)
{
    for (Seat &seat : m_seats) {
        // A second call for a seat already left changes nothing, so it cannot prolong the time
        // kept.
        if (seat.id == id && seat.connected) {
            seat.connected = false;
            seat.leftAt = m_now();
        }
    }
}

void Room::remove(int id)
{
    m_seats.removeIf([id](const Seat &seat) { return seat.id == id; });
}

void Room::dropStaleSeats()
{
    const qint64 now = m_now();
    // A seat left at 5,000 is still kept at 65,000 and goes from 65,001 on.
    m_seats.removeIf([now](const Seat &seat) { return !seat.connected && now - seat.leftAt > SeatKeptMs; });
}

void Room::setRoundRunning(bool running)
{
    m_roundRunning = running;
    if (!running)
        for (Seat &seat : m_seats)
            seat.waiting = false;
}

const Room::Seat *Room::seat(int id) const
{
    // The pointer is into m_seats, so use it before seats are added or removed.
    for (const Seat &seat : m_seats)
        if (seat.id == id)
            return &seat;
    return nullptr;
}

QList<Room::Seat> Room::seats() const
{
    return m_seats;
}
