#pragma once

#include "play_terms.h"
#include "verses/verse_records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the record panel and the notices over the field say.
namespace game_texts {

inline const QString ChooseABoxFirst = QStringLiteral("먼저 구절 상자를 고르세요");
inline const QString CountedAsInOrder = QStringLiteral("이번 게임은 2단계로 기록됩니다");

// How a finished game went, for the sign at its end. A new best beats the
// verse's best so far; the first game of a verse needs more than 0.
QStringList endOfGame(int score, std::optional<int> bestBefore);
// After a 3단계 game completed: whether it was the day's review, and when the verse comes back.
QStringList reviewDone(bool reviewWasDue, const QDate &nextReview);
QStringList clockFitsVerse(const QString &clockText);
QStringList sharedVerse(const QString &otherBoxes);

// The record panel: the verse's record at the level shown; after a game,
// with its score (`score` empty before one), else with a line for each
// level once the verse was played at all.
struct RecordPanel
{
    QString Label_Level;
    QString Label_AllLevels;
    QString Label_ScoreVerse;
    QString Label1;
    QString Label_BestScore;
    QString Label_Completed;
    QString Label_TimeLeft;
};
RecordPanel recordPanel(const VerseRecords &records, const VerseKey &verse, const QString &reference,
                        play::Level shown, std::optional<int> score);

} // namespace game_texts
