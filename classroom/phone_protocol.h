#pragma once

#include "room.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

// The messages between a phone's page and the PC, one JSON object per
// WebSocket text frame, each of a kind named by "k". What a phone sends is
// read here and nowhere else: anything that is no message of ours is none,
// and its connection is closed.
namespace phone_protocol {

inline constexpr int MaxMessageBytes = 512;
inline constexpr int MaxMessagesPerSecond = 20;
inline constexpr int MaxTokenLength = 64;
inline constexpr int MaxNameUnits = 40; // before trimming; a name must then fit Room::fittedName

// {"k":"join","room":"1234","name":"하은","token":"…"}: a seat asked for;
// the token, when the page kept one, asks for its seat back.
struct Join
{
    QString room;
    QString name;
    QString token;
};
// {"k":"tap","word":3}: the phone shot while its box carried that word.
struct Tap
{
    int word = -1;
};
using Message = std::variant<Join, Tap>;

std::optional<Message> read(const QByteArray &frame);

// To the phone: its seat, and the token to come back to it.
QByteArray joined(int seat, const QString &token, bool waitsForNextRound);
// To the phone: why it has no seat ("code", "shut out", "name", "taken", "full").
QByteArray refused(Room::Refusal refusal);

// At most MaxMessagesPerSecond messages in any second of a connection.
class RateLimit
{
public:
    // Whether a message arriving at nowMs is within the limit.
    bool allow(qint64 nowMs);

private:
    qint64 m_windowStart = 0;
    int m_inWindow = 0;
};

} // namespace phone_protocol
