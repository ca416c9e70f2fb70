#include "game_session.h"

#include "verses/app_state.h"

#include <QSettings>

namespace {

// Each player's level is kept between starts; the first player's where it always was.
QString levelKey(int player)
{
    return player == players::FirstId ? QStringLiteral("game/level") : QStringLiteral("game/level-%1").arg(player);
}

// A missing or unreadable value gives the first level.
GameRules::Level savedLevel(int player)
{
    bool ok = false;
    const int level = QSettings().value(levelKey(player)).toInt(&ok);
    return ok && level >= 1 && level <= GameRules::Levels ? GameRules::Level(level) : GameRules::Level::Look;
}

} // namespace

GameSession::GameSession(AppState &app, const CaptionMeasurer &measurer, RandomSource &random, SoundPlayer &sound,
                         QObject *parent, Keeps keeps)
    : QObject(parent), m_app(app), m_rules(app, measurer, random, sound), m_savedRecordChanges(app.verseRecords.changes()),
      m_keeps(keeps)
{
    m_rules.Form_Load();
    m_rules.recordsKept = keeps == Keeps::LevelAndRecords;
    if (keeps == Keeps::LevelAndRecords)
        m_rules.setLevel(savedLevel(m_app.playerId));
}

int GameSession::score() const
{
    return m_app.Score;
}

void GameSession::run(const std::function<void(GameRules &)> &handler)
{
    handler(m_rules);
    saveRecords();
    emit handled();
}

// Written after each change: a game started or ended. A failed write is
// silent; the next change writes everything again.
void GameSession::saveRecords()
{
    if (m_app.verseRecords.changes() == m_savedRecordChanges)
        return;
    m_savedRecordChanges = m_app.verseRecords.changes();
    m_app.recordWriter.save(m_app.verseRecords, m_app.recordFilePath);
    emit recordsChanged();
}

void GameSession::recordsReplaced()
{
    m_savedRecordChanges = m_app.verseRecords.changes();
    emit recordsChanged();
    emit handled();
}

void GameSession::chooseLevel(GameRules::Level level)
{
    run([level](GameRules &rules) { rules.setLevel(level); });
    saveLevel();
}

void GameSession::nextLevel()
{
    run(&GameRules::nextLevel);
    saveLevel();
}

void GameSession::saveLevel()
{
    if (m_keeps == Keeps::Nothing)
        return;
    QSettings().setValue(levelKey(m_app.playerId), int(m_rules.level));
}

QString GameSession::usePlayer(int id)
{
    if (m_rules.running())
        return {};
    saveRecords(); // the records of the one who played last, before they leave memory
    const QString notice = players::choosePlayer(m_app, id);
    m_savedRecordChanges = m_app.verseRecords.changes();
    QSettings().setValue(QLatin1String(players::SettingKey), id);
    const GameRules::Level level = savedLevel(m_app.playerId);
    run([level](GameRules &rules) { rules.setLevel(level); });
    emit recordsChanged(); // the stars are the new player's
    return notice;
}

void GameSession::setContestRunning(bool running)
{
    m_contestRunning = running;
    m_rules.recordsKept = !running && m_keeps == Keeps::LevelAndRecords;
}

bool GameSession::betweenGames() const
{
    return !m_rules.running() && !m_contestRunning && m_classRoom == ClassRoom::Closed;
}

QString GameSession::questionBeforeQuitting() const
{
    if (m_contestRunning)
        return QStringLiteral("대항전 중입니다. 프로그램을 끝낼까요?");
    if (m_classRoom == ClassRoom::RoundRunning)
        return QStringLiteral("휴대폰 게임 중입니다. 프로그램을 끝낼까요?");
    if (m_rules.running())
        return QStringLiteral("게임 중입니다. 프로그램을 끝낼까요?");
    return {};
}
