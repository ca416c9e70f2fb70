#pragma once

#include "play/game_rules.h"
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
// {"k":"tap","word":3}: a tap on the box while it showed that tile's word.
struct Tap
{
    int word = -1;
};
// {"k":"miss"}: a tap on the field beside the box.
struct Miss
{
};
using Message = std::variant<Join, Tap, Miss>;

std::optional<Message> read(const QByteArray &frame);

// To the phone: its seat, and the token to come back to it.
QByteArray joined(int seat, const QString &token, bool waitsForNextRound);
// To the phone: why it has no seat ("code", "shut out", "name", "taken", "full").
QByteArray refused(Room::Refusal refusal);

// To the phone, during the rounds. Every word and name in them is text for
// the page to show as text.
// {"k":"wait","n":1,"of":3}: no round of the phone's running; n is the next.
QByteArray waiting(int nextRound, int rounds);
// {"k":"round","n":1,"of":3,"ref":"요 3:16","level":1,"left":60,"score":0,
//  "tiles":[[x,y,w,h,"word","colour"],…],"field":[tiles' w,h,box's w]}:
// a round begins, or the phone came back to one. The word is empty while
// hidden; the colours are "dark", "pale", "find", "blue", "red".
QByteArray round(const GameRules &game, int round, int rounds);
// {"k":"box","word":3,"t":"사랑","x":16,"w":60,"dir":-1,"step":20,"ms":50}:
// the box took a word, or turned; it moves x -= step × dir every ms.
QByteArray box(const GameRules &game, int stepMs);
// {"k":"shot","out":"hit","word":3,"t":"사랑","score":40,"done":false}: how a
// tap came out ("hit", "wrong", "miss"); the word is the tile struck, shown
// once hit; done once the phone's game is over.
QByteArray shot(const GameRules &game, Shot::Outcome outcome, int word);
// {"k":"clock","left":42}
QByteArray clock(int secondsLeft);
// {"k":"end","score":85,"done":true,"place":2,"of":12,"total":160,"n":1,"last":false}
struct RoundEnd
{
    int score = 0;
    bool done = false; // every word hit
    int place = 0;
    int of = 0;
    int total = 0;
    int round = 0;
    bool last = false;
};
QByteArray roundEnds(const RoundEnd &end);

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
