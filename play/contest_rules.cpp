/*
 * Steps a contest through its turns with one counter, m_turn, from which team, round and box are
 * derived. The constructor first brings the settings into bounds, so later divisions by the team
 * count cannot meet zero. startTurn moves Waiting to Playing; turnPlayed or skipTurn then logs the
 * turn in m_played and leaves the next phase to advance. giveTurnAgain undoes the newest log
 * entry.
 */
#include "contest_rules.h"

#include <algorithm>

ContestRules::ContestRules(Settings settings, QList<int> boxesWithVerses) : m_settings(std::move(settings))
{
    QList<Team> &teams = m_settings.teams;
    while (teams.size() > MaxTeams)
        teams.removeLast();
    while (teams.size() < MinTeams)
        teams.append(defaultTeam(static_cast<int>(teams.size())));
    for (int i = 0; i < teams.size(); ++i) {
        teams[i].score = 0;
        if (teams[i].name.trimmed().isEmpty())
            teams[i].name = defaultTeam(i).name;
    }
    m_settings.rounds = std::clamp(m_settings.rounds, 1, MaxRounds);
    m_boxes = boxesOfRounds(m_settings.firstBox, m_settings.boxesInTurn, std::move(boxesWithVerses));
}

QList<int> ContestRules::boxesOfRounds(int firstBox, bool inTurn, QList<int> boxesWithVerses)
{
    if (!inTurn || boxesWithVerses.isEmpty())
        return {firstBox};
    // lower_bound needs sorted boxes. Boxes 5, 1, 3 with firstBox 2 become 3, 5, 1; with firstBox
    // 6, past them all, the order starts at 1.
    std::sort(boxesWithVerses.begin(), boxesWithVerses.end());
    const auto first = std::lower_bound(boxesWithVerses.begin(), boxesWithVerses.end(), firstBox);
    std::rotate(boxesWithVerses.begin(), first == boxesWithVerses.end() ? boxesWithVerses.begin() : first,
                boxesWithVerses.end());
    return boxesWithVerses;
}

ContestRules::Team ContestRules::defaultTeam(int index)
{
    // Blue and white as their names say (white drawn as a grey that reads on white), then red, green, orange, purple.
    static constexpr quint32 colours[MaxTeams] = {0x005AC8, 0x6E6E6E, 0xD22828, 0x008C3C, 0xE68200, 0x823CAA};
    const QString name = index == 0 ? QStringLiteral("청팀") : index == 1 ? QStringLiteral("백팀")
                                                                            : QStringLiteral("%1팀").arg(index + 1);
    return {name, colours[index % MaxTeams], 0};
}

int ContestRules::currentTeam() const
{
    return m_phase == Phase::Finished ? -1 : m_turn % static_cast<int>(m_settings.teams.size());
}

int ContestRules::currentRound() const
{
    // With 3 teams, m_turn 7 is round 2 (7 / 3) and team 1 (7 % 3), both from 0.
    return m_phase == Phase::Finished ? -1 : m_turn / static_cast<int>(m_settings.teams.size());
}

int ContestRules::currentBox() const
{
    // A finished contest has round -1, which would be a bad index; it falls back to the first box.
    // m_boxes holds at least firstBox, so the remainder is defined.
    const int round = std::max(0, currentRound());
    return m_boxes[round % m_boxes.size()];
}

std::optional<ContestRules::Turn> ContestRules::lastTurn() const
{
    return m_played.isEmpty() ? std::nullopt : std::optional(m_played.last());
}

void ContestRules::startTurn()
{
    if (m_phase == Phase::Waiting)
        m_phase = Phase::Playing;
}

void ContestRules::turnPlayed(int score)
{
    if (m_phase != Phase::Playing)
        return;
    m_settings.teams[currentTeam()].score += score;
    // Team and round come from m_turn, so the entry must be logged before advance moves it.
    m_played.append({currentTeam(), currentRound(), score});
    advance();
}

void ContestRules::skipTurn()
{
    if (m_phase == Phase::Finished)
        return;
    m_played.append({currentTeam(), currentRound(), std::nullopt});
    advance();
}

bool ContestRules::giveTurnAgain()
{
    // The flag is set only by advance, after a turn was logged, so takeLast below finds an entry.
    if (m_phase == Phase::Playing || !m_lastTurnCanComeBack)
        return false;
    m_lastTurnCanComeBack = false;
    const Turn turn = m_played.takeLast();
    // A skipped turn holds no score, so there is nothing to subtract.
    if (turn.score)
        m_settings.teams[turn.team].score -= *turn.score;
    --m_turn;
    m_phase = Phase::Waiting;
    return true;
}

void ContestRules::end()
{
    m_endedEarly = m_phase != Phase::Finished;
    m_lastTurnCanComeBack = false;
    m_phase = Phase::Finished;
}

int ContestRules::roundReached() const
{
    // After the last turn the division gives one round too many: 2 teams and 3 rounds end at
    // m_turn 6, and 3 is capped to 2.
    return std::min(m_turn / static_cast<int>(m_settings.teams.size()), m_settings.rounds - 1);
}

void ContestRules::advance()
{
    m_lastTurnCanComeBack = true;
    ++m_turn;
    m_phase = m_turn >= m_settings.teams.size() * m_settings.rounds ? Phase::Finished : Phase::Waiting;
}

QList<ContestRules::Standing> ContestRules::standings() const
{
    QList<int> order;
    for (int i = 0; i < m_settings.teams.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_settings.teams[a].score > m_settings.teams[b].score; });
    QList<Standing> standings;
    for (int i = 0; i < order.size(); ++i) {
        // Scores 50, 50, 30 get places 1, 1, 3: a tie copies the place above, and the next lower
        // score counts everyone ahead.
        const bool tied = i > 0 && m_settings.teams[order[i]].score == m_settings.teams[order[i - 1]].score;
        standings.append({order[i], tied ? standings.last().place : i + 1});
    }
    return standings;
}
