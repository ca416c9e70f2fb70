/*
 * Turns scores, dates and verse records into the Korean lines the player reads. The functions keep
 * no state: each builds fresh strings from its arguments, and a value that does not exist arrives
 * as an empty optional. The record panel is filled field by field, and two fields are replaced at
 * the end when there is nothing to report.
 */
#include "game_texts.h"

#include "game_clock.h"
#include "levels.h"

namespace game_texts {

QStringList endOfGame(int score, std::optional<int> bestBefore)
{
    QStringList lines{QStringLiteral("점수 %1").arg(score)};
    // With an earlier best of 40, a score of 40 earns no praise and 41 does; without one, 0 stays
    // unpraised and 1 is enough.
    if (bestBefore ? score > *bestBefore : score > 0)
        lines.append(QStringLiteral("최고 점수!"));
    return lines;
}

QStringList reviewDone(bool reviewWasDue, const QDate &nextReview)
{
    QStringList lines;
    if (reviewWasDue)
        lines.append(QStringLiteral("오늘 복습을 마쳤습니다"));
    // The date must be valid: QDate gives 0 for the month and day of an invalid one.
    // ScoreKeeper::completed checks this before it calls.
    lines.append(QStringLiteral("다음 복습: %1월 %2일").arg(nextReview.month()).arg(nextReview.day()));
    return lines;
}

QStringList clockFitsVerse(const QString &clockText)
{
    return {QStringLiteral("구절이 길어서 시간을 %1로 늘렸습니다").arg(clockText),
            QStringLiteral("시계의 ▲ ▼로 바꿀 수 있습니다")};
}

QStringList sharedVerse(const QString &otherBoxes)
{
    return {QStringLiteral("같은 구절이 %1에도 있습니다").arg(otherBoxes), QStringLiteral("두 상자는 기록과 별을 함께 씁니다")};
}

RecordPanel recordPanel(const VerseRecords &records, const VerseKey &verse, const QString &reference,
                        play::Level shown, std::optional<int> score)
{
    const VerseRecord record = records.record(verse, int(shown));
    RecordPanel panel;
    panel.Label_Level = levels::name(shown);
    QStringList lines;
    int playedAtAll = 0;
    for (int l = 1; l <= VerseRecords::Levels; ++l) {
        const VerseRecord atLevel = records.record(verse, l);
        // Summed over the levels, so that a verse played only at another level still gets its
        // lines.
        playedAtAll += atLevel.played;
        lines << QStringLiteral("%1단계 완성 %2번 · 최고 점수 %3")
                     .arg(l)
                     .arg(atLevel.completed)
                     .arg(atLevel.bestScore ? QString::number(*atLevel.bestScore) : QStringLiteral("-"));
    }
    panel.Label_AllLevels = score || playedAtAll == 0 ? QString() : lines.join(u'\n');
    panel.Label_ScoreVerse = reference;
    panel.Label1 = score ? QString::number(*score) : QString();
    panel.Label_BestScore = QStringLiteral("최고 점수 ") + (record.bestScore ? QString::number(*record.bestScore) : QStringLiteral("-"));
    panel.Label_Completed = QStringLiteral("완성 %1번").arg(record.completed);
    panel.Label_TimeLeft = record.mostTimeLeft ? QStringLiteral("가장 많이 남긴 시간 ") + GameClock::text(*record.mostTimeLeft) : QString();
    // After a game the score is there and both lines stay as built, even if the record at this
    // level counts no game.
    if (!score && record.played == 0) {
        panel.Label_BestScore = QStringLiteral("아직 기록이 없습니다");
        panel.Label_Completed.clear();
    }
    return panel;
}

} // namespace game_texts
