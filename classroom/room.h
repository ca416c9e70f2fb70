#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Who sits in a class's room: the phones that joined with the room's code,
// each under a nickname of its own, and what a phone that drops keeps. A seat
// whose phone is gone is kept for a minute; the phone's token brings it back
// to it. Time is handed in, in milliseconds, so that tests can step it.
class Room
{
public:
    static constexpr int MaxSeats = 100;
    static constexpr int MaxNameLength = 10; // characters, after trimming
    static constexpr int WrongCodesAllowed = 4; // the fifth shuts the address out
    static constexpr qint64 ShutOutMs = 60'000;
    static constexpr qint64 SeatKeptMs = 60'000;

    struct Seat
    {
        int id = 0;
        QString name;
        QString token;       // what the phone keeps to come back to this seat
        bool connected = true;
        qint64 leftAt = 0;   // when its phone went, while not connected
        bool waiting = false; // joined during a round: plays from the next one
    };

    enum class Refusal { None, WrongCode, ShutOut, BadName, NameTaken, Full };
    struct Joined
    {
        Refusal refusal = Refusal::None;
        int seat = 0; // when none: the seat taken or taken back
    };

    // A code of four digits, made anew for each room.
    static QString newCode();
    // The name as it is kept: trimmed; empty when it is no name a child can
    // be shown under (none left, too long, or holding control characters).
    static QString fittedName(const QString &name);

    Room(QString code, std::function<qint64()> now);

    const QString &code() const { return m_code; }
    // A phone at `address` asks for a seat. With a token of a seat kept for
    // it, that seat; else a new one under the name.
    Joined join(const QString &address, const QString &code, const QString &name, const QString &token = {});
    // The seat's phone went; its seat is kept for a while.
    void leave(int seat);
    // The teacher takes the seat away; its phone cannot come back to it.
    void remove(int seat);
    // Seats kept past their minute are given up.
    void dropStaleSeats();

    void setRoundRunning(bool running); // phones joining now wait for the next round
    const Seat *seat(int id) const;
    QList<Seat> seats() const; // in the order they joined

private:
    bool shutOut(const QString &address) const;
    bool nameTaken(const QString &name) const;

    QString m_code;
    std::function<qint64()> m_now;
    QList<Seat> m_seats;
    int m_nextId = 1;
    bool m_roundRunning = false;
    struct WrongCodes
    {
        int count = 0;
        qint64 shutUntil = 0;
    };
    QHash<QString, WrongCodes> m_wrongCodes; // by address
};
