#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;

// The people who play on this PC, each with records of their own; the verse
// boxes and the library are the family's. Without a players file there is
// one player, the first, whose records are Kestrel.records as ever.
namespace players {

inline const QString FileName = QStringLiteral("Kestrel.players");
inline constexpr int FirstId = 1;
inline constexpr int MaxId = 999'999'999; // nine digits in a records file's name
inline constexpr int MaxPlayers = 9; // chosen with the keys 1 to 9
inline constexpr int Looks = 8;
inline constexpr int MaxNameLength = 12;

struct Player
{
    int id = FirstId; // names the records file; never given to another player
    QString name;     // empty while the first player has not been named
    int look = 0;     // 0 .. Looks - 1

    bool operator==(const Player &) const = default;
};

// "Kestrel.records" for the first player there ever was, "Kestrel-<id>.records"
// for each other: never a name typed, so that no name can make a path.
QString recordFileName(int id);
// Whether a file name is one of those.
bool isRecordFileName(const QString &name);
// "플레이어 1" while the first player has no name.
QString shownName(const Player &player);

class PlayerList
{
public:
    PlayerList(); // the first player alone

    const QList<Player> &all() const { return m_players; }
    const Player *find(int id) const;

    // Each refuses, with the reason, a name that is empty, too long or
    // another player's, and a look out of range; add refuses a tenth player,
    // and one more when every id has been given.
    std::optional<Player> add(const QString &name, int look, QString *whyNot = nullptr);
    bool change(int id, const QString &name, int look, QString *whyNot = nullptr);
    // Never the last player.
    bool remove(int id);

    // The player chosen last on this list's PC, kept in the file so that a
    // back-up brings it along; 0 when none is known.
    int lastPlayed() const { return m_lastPlayed; }
    void setLastPlayed(int id);

    QByteArray toJson() const;
    // Nothing unless the bytes are a players file this version reads whole,
    // its ids and the next one within FirstId .. MaxId.
    static std::optional<PlayerList> fromJson(const QByteArray &bytes);

private:
    std::optional<QString> checked(const QString &name, int look, int id, QString *whyNot) const;

    QList<Player> m_players;
    int m_nextId = FirstId + 1; // MaxId + 1 once every id has been given
    int m_lastPlayed = 0;
};

struct Loaded
{
    PlayerList list;
    // Set when the file could not be read: it was set aside under this name
    // (empty when even that failed) and the first player alone plays.
    std::optional<QString> damagedAs;
};

Loaded load(const QString &path);
// Atomic; the file as it was when the write fails.
bool save(const PlayerList &list, const QString &path, QString *whyNot = nullptr);

// The setting that names the player chosen last.
inline constexpr char SettingKey[] = "player";

// The players file of the data folder; empty when there is none.
QString listPath(const AppState &app);
// The players file and every player's records file: all that is the players'.
QStringList files(const AppState &app);

// The players file as it is now and the player who played last (as the file
// says, else chosen, else the first); the player's records in memory.
// Returns what the user should be told, if anything.
QString loadAll(AppState &app, int chosen);
// The player's records from now on (usePlayer), and the players file, when
// there is one, says it was this player who played last.
QString choosePlayer(AppState &app, int id);
// The player's records in place of those in memory, their file from now on
// the one written. Without a data folder the records file given stays.
QString usePlayer(AppState &app, int id);

// Each keeps the players file as it was when it cannot be written.
std::optional<Player> addPlayer(AppState &app, const QString &name, int look, QString *whyNot);
bool changePlayer(AppState &app, int id, const QString &name, int look, QString *whyNot);
// The player's records file is renamed "<name>.removed-<date and time>" (in
// keptAs); the first player left plays when it was the one playing.
bool removePlayer(AppState &app, int id, QString *keptAs, QString *whyNot);

} // namespace players
