/*
 * Counts the score in the shared AppState and passes a game's start, change of level and end on to
 * the verse records. A call of started comes first, since it fixes the verse and the level under
 * which the later calls read and write. While recordsKept is false the score still counts, but
 * nothing is written to the records.
 */
#include "score_keeper.h"

#include "game_texts.h"
#include "layout/checked16.h"
#include "verses/app_state.h"

ScoreKeeper::ScoreKeeper(AppState &app) : m_app(app)
{
}

int16_t ScoreKeeper::score() const
{
    return m_app.Score;
}

void ScoreKeeper::resetScore()
{
    m_app.Score = 0;
}

void ScoreKeeper::gain(std::optional<int16_t> points)
{
    // Empty points, as WordRound::points gives for an index without a tile, leave the score alone.
    if (points)
        checked16::assign(m_app.Score, checked16::add(m_app.Score, *points));
}

void ScoreKeeper::lose(std::optional<int16_t> points)
{
    if (points)
        checked16::assign(m_app.Score, checked16::sub(m_app.Score, *points));
}

void ScoreKeeper::started(const VerseKey &verse, play::Level level, const QDate &today)
{
    m_verse = verse;
    m_counted = level;
    if (recordsKept)
        m_app.verseRecords.gameStarted(verse, int(level), today);
    m_app.Score = 0;
}

bool ScoreKeeper::countAsInOrder()
{
    // Once moved, the game counts as InOrder, so a second call stops here and the record is moved
    // once per game.
    if (m_counted != play::Level::FromMemory)
        return false;
    m_counted = play::Level::InOrder;
    if (recordsKept)
        m_app.verseRecords.gameMovedLevel(m_verse, int(play::Level::FromMemory), int(play::Level::InOrder));
    return true;
}

QStringList ScoreKeeper::endOfGame() const
{
    // Ask before completed or timedOut hands this score to the records, so that it is compared
    // with the best of earlier games.
    return game_texts::endOfGame(m_app.Score, m_app.verseRecords.record(m_verse, int(m_counted)).bestScore);
}

QStringList ScoreKeeper::completed(int16_t timeLeft, const QDate &today)
{
    if (!recordsKept)
        return {};
    VerseRecords &records = m_app.verseRecords;
    // Read before gameCompleted, because the review is read again afterwards for its new day.
    const bool reviewDue = records.review(m_verse).dueOn(today);
    records.gameCompleted(m_verse, m_app.Score, timeLeft, int(m_counted), today);
    // Completed by heart: when the verse comes back, and whether a review was due.
    const Review review = records.review(m_verse);
    if (m_counted != play::Level::FromMemory || !review.day.isValid())
        return {};
    return game_texts::reviewDone(reviewDue, review.day);
}

void ScoreKeeper::timedOut(const QDate &today)
{
    if (recordsKept)
        m_app.verseRecords.gameTimedOut(m_verse, m_app.Score, int(m_counted), today);
}
