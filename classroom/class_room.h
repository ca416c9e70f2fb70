#pragma once

#include "class_rounds.h"
#include "room.h"
#include "room_server.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <optional>

struct AppState;
class CaptionMeasurer;
class SoundPlayer;

// A class's room while its lobby is open: the room's code and seats, the
// server the phones reach it by, and the rounds they play. Made when the
// lobby opens; the server stops when it is deleted.
class ClassRoom : public QObject
{
    Q_OBJECT

public:
    ClassRoom(const AppState &teacher, const CaptionMeasurer &measurer, SoundPlayer &sound, QObject *parent = nullptr);
    ~ClassRoom() override;

    // Listens on the first free port; false when none was free.
    bool open();
    quint16 port() const { return m_server.port(); }
    const QString &code() const { return m_room.code(); }
    // The PC's address on the room's network; none when it has only loopback.
    std::optional<QHostAddress> address() const { return m_address; }
    // "http://192.168.0.7:8780/", and with the room's code for the QR code.
    QString pageUrl(bool withCode) const;

    ClassRounds &rounds() { return m_rounds; }
    const ClassRounds &rounds() const { return m_rounds; }
    // The seats with a phone or kept for one, in the order they joined.
    QList<Room::Seat> seats() const { return m_room.seats(); }
    void removeSeat(int seat);
    // The next round, or (again) the last one once more, for the seats in the room.
    bool startRound(bool again = false);

signals:
    void seatsChanged();

private:
    Room m_room;
    RoomServer m_server;
    ClassRounds m_rounds;
    std::optional<QHostAddress> m_address;
};
