#include "players.h"

#include "app_state.h"
#include "atomic_write.h"
#include "line_reader.h"
#include "record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace players {
namespace {

const QString FormatName = QStringLiteral("kestrel-players");
constexpr int FormatVersion = 1;
constexpr qint64 MaxBytes = 64 * 1024;

} // namespace

QString recordFileName(int id)
{
    return id == FirstId ? record_file::FileName : QStringLiteral("Kestrel-%1.records").arg(id);
}

bool isRecordFileName(const QString &name)
{
    static const QRegularExpression otherPlayers(
        QRegularExpression::anchoredPattern(QStringLiteral("Kestrel-[1-9][0-9]{0,8}\\.records")));
    return name == record_file::FileName || otherPlayers.match(name).hasMatch();
}

QString shownName(const Player &player)
{
    return player.name.isEmpty() ? QStringLiteral("플레이어 %1").arg(player.id) : player.name;
}

PlayerList::PlayerList() : m_players{Player{}} {}

const Player *PlayerList::find(int id) const
{
    for (const Player &player : m_players)
        if (player.id == id)
            return &player;
    return nullptr;
}

std::optional<QString> PlayerList::checked(const QString &name, int look, int id, QString *whyNot) const
{
    const QString trimmed = name.simplified();
    QString problem;
    if (trimmed.isEmpty())
        problem = QStringLiteral("이름을 적으세요");
    else if (trimmed.size() > MaxNameLength)
        problem = QStringLiteral("이름은 %1자까지 쓸 수 있습니다").arg(MaxNameLength);
    else if (look < 0 || look >= Looks)
        problem = QStringLiteral("색을 고르세요");
    for (const Player &other : m_players)
        if (problem.isEmpty() && other.id != id && shownName(other).compare(trimmed, Qt::CaseInsensitive) == 0)
            problem = QStringLiteral("'%1'은(는) 벌써 있는 이름입니다").arg(trimmed);
    if (problem.isEmpty())
        return trimmed;
    if (whyNot)
        *whyNot = problem;
    return std::nullopt;
}

std::optional<Player> PlayerList::add(const QString &name, int look, QString *whyNot)
{
    if (m_players.size() >= MaxPlayers || m_nextId > MaxId) {
        if (whyNot)
            *whyNot = m_nextId > MaxId ? QStringLiteral("더 이상 플레이어를 만들 수 없습니다")
                                       : QStringLiteral("플레이어는 %1명까지입니다").arg(MaxPlayers);
        return std::nullopt;
    }
    const std::optional<QString> trimmed = checked(name, look, -1, whyNot);
    if (!trimmed)
        return std::nullopt;
    m_players.append({m_nextId++, *trimmed, look});
    return m_players.last();
}

bool PlayerList::change(int id, const QString &name, int look, QString *whyNot)
{
    const std::optional<QString> trimmed = checked(name, look, id, whyNot);
    for (Player &player : m_players)
        if (trimmed && player.id == id) {
            player.name = *trimmed;
            player.look = look;
            return true;
        }
    return false;
}

bool PlayerList::remove(int id)
{
    if (m_players.size() <= 1 || m_players.removeIf([id](const Player &p) { return p.id == id; }) != 1)
        return false;
    if (m_lastPlayed == id)
        m_lastPlayed = 0;
    return true;
}

void PlayerList::setLastPlayed(int id)
{
    m_lastPlayed = find(id) ? id : 0;
}

QByteArray PlayerList::toJson() const
{
    QJsonArray list;
    for (const Player &player : m_players)
        list.append(QJsonObject{{"id", player.id}, {"name", player.name}, {"look", player.look}});
    QJsonObject file{{"format", FormatName}, {"version", FormatVersion}, {"nextId", m_nextId}, {"players", list}};
    if (m_lastPlayed != 0)
        file.insert("lastPlayed", m_lastPlayed); // an earlier Kestrel reads past it
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::optional<PlayerList> PlayerList::fromJson(const QByteArray &bytes)
{
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    if (file.value("format") != FormatName || file.value("version") != FormatVersion || !file.value("players").isArray())
        return std::nullopt;
    PlayerList list;
    list.m_players.clear();
    int highestId = 0;
    for (const QJsonValue &value : file.value("players").toArray()) {
        const QJsonObject object = value.toObject();
        const int id = object.value("id").toInt(0);
        const Player player{id, object.value("name").toString(), object.value("look").toInt(-1)};
        const bool named = !player.name.isEmpty() || id == FirstId;
        if (id < FirstId || id > MaxId || !object.value("name").isString() || !named || list.find(id)
            || player.look < 0 || player.look >= Looks || player.name.size() > MaxNameLength)
            return std::nullopt;
        list.m_players.append(player);
        highestId = std::max(highestId, id);
    }
    list.m_nextId = std::max(file.value("nextId").toInt(0), highestId + 1);
    if (list.m_players.isEmpty() || list.m_players.size() > MaxPlayers || list.m_nextId > MaxId + 1)
        return std::nullopt;
    list.setLastPlayed(file.value("lastPlayed").toInt(0));
    return list;
}

Loaded load(const QString &path)
{
    if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return {};
    QFile file(path);
    if (file.size() <= MaxBytes && openDataFile(file))
        if (std::optional<PlayerList> list = PlayerList::fromJson(file.read(MaxBytes)))
            return {std::move(*list), std::nullopt};
    file.close();
    return {PlayerList(), record_file::setAside(path, QStringLiteral("damaged"))};
}

bool save(const PlayerList &list, const QString &path, QString *whyNot)
{
    return writeFileAtomically(path, list.toJson(), whyNot);
}

QString listPath(const AppState &app)
{
    return app.dataFolder.isEmpty() ? QString() : QDir(app.dataFolder).filePath(FileName);
}

QStringList files(const AppState &app)
{
    if (app.dataFolder.isEmpty())
        return app.recordFilePath.isEmpty() ? QStringList() : QStringList{app.recordFilePath};
    QStringList paths{listPath(app)};
    for (const Player &player : app.players.all())
        paths.append(QDir(app.dataFolder).filePath(recordFileName(player.id)));
    return paths;
}

QString loadAll(AppState &app, int chosen)
{
    Loaded loaded = load(listPath(app));
    app.players = std::move(loaded.list);
    const int last = app.players.lastPlayed();
    const int id = last != 0 ? last : app.players.find(chosen) ? chosen : app.players.all().first().id;
    QString notice = usePlayer(app, id);
    if (loaded.damagedAs)
        notice += (notice.isEmpty() ? QString() : QStringLiteral("\n"))
            + QStringLiteral("플레이어 목록을 읽을 수 없어서 첫 플레이어만 나옵니다. 다른 플레이어의 기록 파일은 그대로 있습니다.")
            + (loaded.damagedAs->isEmpty() ? QString()
                                           : QStringLiteral("\n읽지 못한 목록은 다음 이름으로 보관했습니다: %1")
                                                 .arg(QDir::toNativeSeparators(*loaded.damagedAs)));
    return notice;
}

namespace {

// The list in memory, once it is in its file.
bool saveOrUndo(AppState &app, const PlayerList &before, QString *whyNot)
{
    if (save(app.players, listPath(app), whyNot))
        return true;
    app.players = before;
    return false;
}

} // namespace

std::optional<Player> addPlayer(AppState &app, const QString &name, int look, QString *whyNot)
{
    const PlayerList before = app.players;
    const std::optional<Player> added = app.players.add(name, look, whyNot);
    return added && saveOrUndo(app, before, whyNot) ? added : std::nullopt;
}

bool changePlayer(AppState &app, int id, const QString &name, int look, QString *whyNot)
{
    const PlayerList before = app.players;
    return app.players.change(id, name, look, whyNot) && saveOrUndo(app, before, whyNot);
}

bool removePlayer(AppState &app, int id, QString *keptAs, QString *whyNot)
{
    const PlayerList before = app.players;
    if (!app.players.remove(id) || !saveOrUndo(app, before, whyNot))
        return false;
    app.recordWriter.wait();
    const QString records = QDir(app.dataFolder).filePath(recordFileName(id));
    if (QFileInfo::exists(records)) {
        const QString aside = record_file::setAside(records, QStringLiteral("removed"));
        if (keptAs)
            *keptAs = aside;
    }
    if (app.playerId == id)
        usePlayer(app, app.players.all().first().id);
    return true;
}

QString choosePlayer(AppState &app, int id)
{
    QString notice = usePlayer(app, id);
    if (app.players.lastPlayed() != id && QFileInfo::exists(listPath(app))) {
        PlayerList changed = app.players;
        changed.setLastPlayed(id);
        if (save(changed, listPath(app))) // a convenience: a failed write changes nothing else
            app.players = changed;
    }
    return notice;
}

QString usePlayer(AppState &app, int id)
{
    app.recordWriter.wait(); // a write still on its way lands before the file is read
    app.playerId = id;
    if (!app.dataFolder.isEmpty())
        app.recordFilePath = QDir(app.dataFolder).filePath(recordFileName(id));
    record_file::Loaded records = record_file::load(app.recordFilePath);
    app.verseRecords.replaceWith(records.records);
    if (!records.writable)
        app.recordFilePath.clear();
    if (records.entriesLeftOut == 0)
        return {};
    return QStringLiteral("기록 파일에서 읽을 수 없는 구절 기록 %1개를 빼고 나머지 기록을 읽었습니다.\n")
               .arg(records.entriesLeftOut)
        + (records.writable ? QStringLiteral("원래 파일은 다음 이름으로 보관했습니다: %1")
                                  .arg(QDir::toNativeSeparators(records.keptAside))
                            : QStringLiteral("원래 파일을 보관할 수 없어서 이번 기록은 저장하지 않습니다."));
}

} // namespace players
