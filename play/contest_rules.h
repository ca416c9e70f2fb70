#pragma once

#include <QList>
#include <QString>
#include <optional>

// A contest of teams at one PC: turns in order, each team playing one game of
// the round's verse and taking its score, round after round. The window only
// draws what this holds; tests step it without one.
class ContestRules
{
public:
    static constexpr int MinTeams = 2;
    static constexpr int MaxTeams = 6;
    static constexpr int MaxRounds = 10;

    struct Team
    {
        QString name;
        quint32 colour = 0; // 0xRRGGBB
        int score = 0;
    };

    struct Settings
    {
        QList<Team> teams;
        int rounds = 1;
        int firstBox = 0;         // the verse box of the first round
        bool boxesInTurn = false; // each round the next box holding a verse; else firstBox throughout
    };

    struct Turn
    {
        int team = 0;
        int round = 0; // from 0
        std::optional<int> score; // none: skipped
    };

    enum class Phase { Waiting, Playing, Finished };

    // Teams beyond the bounds are cut or added with default names; rounds are kept within 1..MaxRounds.
    explicit ContestRules(Settings settings, QList<int> boxesWithVerses = {});

    // The boxes the rounds take, round after round and again from the first:
    // the first box throughout, or in turn the boxes holding a verse from it.
    static QList<int> boxesOfRounds(int firstBox, bool inTurn, QList<int> boxesWithVerses);

    // 청팀, 백팀, then 3팀 … and their colours.
    static Team defaultTeam(int index);

    const QList<Team> &teams() const { return m_settings.teams; }
    int rounds() const { return m_settings.rounds; }
    Phase phase() const { return m_phase; }
    // Whose turn is next (Waiting) or being played (Playing); -1 when finished.
    int currentTeam() const;
    int currentRound() const;
    int currentBox() const;
    std::optional<Turn> lastTurn() const;

    // Waiting: the current team starts its game.
    void startTurn();
    // Playing: its game ended with score, which goes to the team.
    void turnPlayed(int score);
    // Playing or Waiting: the current team's turn passes without a score.
    void skipTurn();
    // The turn just played or skipped can be taken back: once, and only that
    // one turn (not one before it), also after the last turn, not after end().
    bool canGiveTurnAgain() const { return m_lastTurnCanComeBack; }
    // Takes that turn back, its score too, for its team to play again.
    bool giveTurnAgain();
    // The contest ends now; what was scored stands.
    void end();
    // Ended by end() before every turn was played.
    bool endedEarly() const { return m_endedEarly; }
    // The round the contest had reached, from 0.
    int roundReached() const;

    // Teams from the highest score down, equal scores in team order; each
    // with its place (1 for the first), equal scores sharing a place.
    struct Standing
    {
        int team;
        int place;
    };
    QList<Standing> standings() const;

private:
    void advance();

    Settings m_settings;
    QList<int> m_boxes; // the boxes the rounds take in turn
    QList<Turn> m_played;
    Phase m_phase = Phase::Waiting;
    int m_turn = 0; // turns passed, from 0 to teams × rounds
    bool m_lastTurnCanComeBack = false;
    bool m_endedEarly = false;
};
