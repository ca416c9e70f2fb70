/*
 * Translates between the phones' JSON text and the types the PC works with. Incoming frames go
 * through read, which returns a Join, Tap or Miss only if the size, the kind, the set of keys and
 * each value fit, and nothing otherwise. The outgoing functions keep no state: each builds one
 * object, with its kind under "k", from the game or the numbers passed in. RateLimit stands apart
 * and counts one connection's messages by the time its caller supplies.
 */
#include "phone_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cctype>

namespace phone_protocol {

namespace {

// Nothing for a missing key, a value that is not a string or one that is too long. Length is
// counted in UTF-16 units, so a character outside the basic plane counts as two.
std::optional<QString> boundedString(const QJsonObject &object, const char *key, int maxUnits)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().size() > maxUnits)
        return std::nullopt;
    return value.toString();
}

// Refuses extra keys but does not notice missing ones; those fail later, when their value is read.
bool onlyKeys(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (auto key = object.begin(); key != object.end(); ++key)
        if (std::none_of(keys.begin(), keys.end(), [&](const char *allowed) { return key.key() == QLatin1String(allowed); }))
            return false;
    return true;
}

bool isFourDigits(const QString &code)
{
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An empty token passes, which a join without a token relies on. The test for ASCII comes first
// because isxdigit is defined only for values that fit an unsigned char.
bool isHex(const QString &token)
{
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); });
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

std::optional<Message> read(const QByteArray &frame)
{
    // Checked before parsing, so an oversized frame costs no JSON work.
    if (frame.size() > MaxMessageBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(frame, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString kind = object.value(QLatin1String("k")).toString();
    if (kind == QLatin1String("join") && onlyKeys(object, {"k", "room", "name", "token"})) {
        const auto room = boundedString(object, "room", 4);
        const auto name = boundedString(object, "name", MaxNameUnits);
        // A missing token becomes an empty string, while one that is present but malformed gives
        // no value and so fails the whole join.
        const auto token = object.contains(QLatin1String("token")) ? boundedString(object, "token", MaxTokenLength)
                                                                   : std::optional<QString>(QString());
        if (!room || !isFourDigits(*room) || !name || !token || !isHex(*token))
            return std::nullopt;
        return Join{*room, *name, *token};
    }
    if (kind == QLatin1String("tap") && onlyKeys(object, {"k", "word"})) {
        const QJsonValue word = object.value(QLatin1String("word"));
        // toInt(-1) gives -1 for a number that is not whole, so 3.5 fails the comparison. A real
        // -1 passes it and is stopped by the range check: a tap beside the box has to come as
        // "miss".
        if (!word.isDouble() || word.toDouble() != word.toInt(-1) || word.toInt() < 0 || word.toInt() >= 50)
            return std::nullopt;
        return Tap{word.toInt()};
    }
    if (kind == QLatin1String("miss") && onlyKeys(object, {"k"}))
        return Miss{};
    return std::nullopt;
}

QByteArray joined(int seat, const QString &token, bool waitsForNextRound)
{
    return compact({{"k", "joined"}, {"seat", seat}, {"token", token}, {"waiting", waitsForNextRound}});
}

QByteArray refused(Room::Refusal refusal)
{
    const char *why = "";
    switch (refusal) {
    case Room::Refusal::None: break;
    case Room::Refusal::WrongCode: why = "code"; break;
    case Room::Refusal::ShutOut: why = "shut out"; break;
    case Room::Refusal::BadName: why = "name"; break;
    case Room::Refusal::NameTaken: why = "taken"; break;
    case Room::Refusal::Full: why = "full"; break;
    }
    return compact({{"k", "refused"}, {"why", QLatin1String(why)}});
}

QByteArray waiting(int nextRound, int rounds)
{
    return compact({{"k", "wait"}, {"n", nextRound}, {"of", rounds}});
}

namespace {

QString colourName(play::WordColor colour)
{
    switch (colour) {
    case play::WordColor::DarkGreen: return QStringLiteral("dark");
    case play::WordColor::PaleGreen: return QStringLiteral("pale");
    case play::WordColor::ToFind: return QStringLiteral("find");
    case play::WordColor::Blue: return QStringLiteral("blue");
    case play::WordColor::Red: return QStringLiteral("red");
    }
    return {};
}

} // namespace

QByteArray round(const GameRules &game, int round, int rounds)
{
    QJsonArray tiles;
    // Tiles go out in index order without gaps, because the box, shot and tap messages name a word
    // by its index. A hidden word is sent as an empty string, so the page does not hold it before
    // it may be shown.
    for (int i = 0; i < game.Word_Count && i < GameRules::TileCount; ++i) {
        const GameRules::Tile &tile = game.tiles[i];
        tiles.append(QJsonArray{qRound(tile.R_cmd.Left), qRound(tile.R_cmd.Top), qRound(tile.R_cmd.Width),
                                qRound(tile.R_cmd.Height), game.wordHidden(i) ? QString() : tile.caption,
                                colourName(tile.color)});
    }
    return compact({{"k", "round"},
                    {"n", round},
                    {"of", rounds},
                    {"ref", game.Verse_Ref},
                    {"level", int(game.level)},
                    {"left", game.Time_Left},
                    {"score", game.score()},
                    {"tiles", tiles},
                    {"field", QJsonArray{qRound(tile_layout::FieldSize.width()), qRound(tile_layout::FieldSize.height()),
                                         Shot::fieldWidth()}}});
}

QByteArray box(const GameRules &game, int stepMs)
{
    return compact({{"k", "box"},
                    {"word", game.Target_No},
                    {"t", game.Label_CMD},
                    {"x", qRound(game.Pic_CMD.Left)},
                    {"w", qRound(game.Pic_CMD.Width)},
                    {"dir", game.Move_Dir},
                    {"step", Shot::stepFor(game.Combo1_ListIndex)},
                    {"ms", stepMs}});
}

// Any outcome other than Hit and WrongWord is told as "miss"; ClassRounds::tapped returns before
// this call when the outcome is None. The word must be the one carried when the tap was judged,
// since game may have moved on to the next.
QByteArray shot(const GameRules &game, Shot::Outcome outcome, int word)
{
    const char *out = outcome == Shot::Outcome::Hit ? "hit" : outcome == Shot::Outcome::WrongWord ? "wrong" : "miss";
    QJsonObject said{{"k", "shot"}, {"out", QLatin1String(out)}, {"score", game.score()}, {"done", !game.running()}};
    // A miss names no tile. A wrong shot names the tile but not its text, which is sent only with
    // a hit.
    if (outcome != Shot::Outcome::Miss && word >= 0 && word < GameRules::TileCount) {
        said.insert(QLatin1String("word"), word);
        if (outcome == Shot::Outcome::Hit)
            said.insert(QLatin1String("t"), game.tiles[word].caption);
    }
    return compact(said);
}

QByteArray clock(int secondsLeft)
{
    return compact({{"k", "clock"}, {"left", secondsLeft}});
}

QByteArray roundEnds(const RoundEnd &end)
{
    return compact({{"k", "end"},
                    {"score", end.score},
                    {"done", end.done},
                    {"place", end.place},
                    {"of", end.of},
                    {"total", end.total},
                    {"n", end.round},
                    {"last", end.last}});
}

// Counts messages in windows of one second. A window opens with the first message that comes 1000
// ms or more after the last one opened. Within it the first 20 are allowed and the 21st is not;
// refused messages are counted too. The caller must pass times from one clock.
bool RateLimit::allow(qint64 nowMs)
{
    if (nowMs - m_windowStart >= 1000) {
        m_windowStart = nowMs;
        m_inWindow = 0;
    }
    return ++m_inWindow <= MaxMessagesPerSecond;
}

} // namespace phone_protocol
