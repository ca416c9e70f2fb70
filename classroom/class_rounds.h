#pragma once

#include "play/game_rules.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

struct AppState;
class CaptionMeasurer;
class SoundPlayer;

// The rounds a class plays on its phones. Each seat plays its own game on the
// PC, by the game's rules, and its phone only shows it and sends taps; the
// rounds keep the scores and the standings. What a phone must be told goes
// out through `send`.
class ClassRounds : public QObject
{
    Q_OBJECT

public:
    static constexpr int StepMs = 50; // the box's step, as the game's
    static constexpr int MaxRounds = 10;

    struct Setup
    {
        QList<int> boxes; // the verse boxes the rounds take in turn, and again from the first
        play::Level level = play::Level::Look;
        int seconds = 60;
        int rounds = 1;
        int speedIndex = 1; // the box's speed, as the game's list of speeds
    };
    enum class Phase { Lobby, Round, BetweenRounds, Over };

    // One line of a board: a seat with its round's game and its rounds so far.
    struct Standing
    {
        int seat = 0;
        QString name;
        int score = 0;      // this round's
        int total = 0;      // of all rounds played, this one too
        int wordsHit = 0;
        int words = 0;
        bool finished = false; // every word hit
        bool playing = false;  // has a game in this round
        int place = 0;         // 1 for the first; equal scores share it
    };

    using Send = std::function<void(int seat, const QByteArray &message)>;

    // The verses are the teacher's; each phone's game has a copy of its own.
    ClassRounds(const AppState &teacher, const CaptionMeasurer &measurer, SoundPlayer &sound, Send send,
                QObject *parent = nullptr);
    ~ClassRounds() override;

    void setSetup(const Setup &setup); // in the lobby only
    const Setup &setup() const { return m_setup; }

    // A phone has the seat, newly or come back: it is told where the rounds stand.
    void seatTaken(int seat, const QString &name);
    // The teacher took the seat away: it leaves the board.
    void seatRemoved(int seat);
    // The seat's phone went for good: no more games; its scores stand.
    void seatGone(int seat);
    // A tap on the box while it showed that word (-1: beside it); false when
    // the phone was never shown that word, which no page of ours does.
    bool tapped(int seat, int word);

    // The next round starts for every seat; false when there is none to play.
    bool startRound();
    // The round just played, again, its scores taken back.
    bool playAgain();
    // The round running ends now, as its clock running out does.
    void endRound();

    // What the round's timers do, every StepMs and every second; tests step them.
    void step();
    void tick();

    Phase phase() const { return m_phase; }
    int round() const { return m_round; } // from 1; 0 before the first
    int rounds() const { return m_setup.rounds; }
    QString verseReference() const;
    int secondsLeft() const { return m_secondsLeft; }
    // This round's board, highest score first; its places are this round's.
    QList<Standing> board() const;
    // Every seat by its total, highest first; places by the totals.
    QList<Standing> standings() const;
    // The rounds' results as a table: a header, then one row per seat.
    QString resultsCsv() const;

signals:
    // A score, a seat or the clock changed: the boards show it.
    void changed();
    void roundEnded();

private:
    struct PhoneGame;
    PhoneGame *gameOf(int seat) const;
    int boxOfRound(int round) const;
    void finishRound();
    void tell(int seat, const QByteArray &message) const;
    void tellWhereRoundsStand(int seat) const;
    void tellBoxIfMoved(int seat, PhoneGame &game);
    void tellRoundEnd(int seat, const QList<Standing> &board) const;
    Standing standingOf(int seat) const;

    const AppState &m_teacher;
    const CaptionMeasurer &m_measurer;
    SoundPlayer &m_sound;
    Send m_send;
    Setup m_setup;
    Phase m_phase = Phase::Lobby;
    int m_round = 0;
    int m_secondsLeft = 0;
    QMap<int, QString> m_names;          // the seats, by id
    QSet<int> m_gone;                    // seats that play no more
    QMap<int, QMap<int, int>> m_roundScores; // by seat: the score of each round it played, by round
    std::map<int, std::unique_ptr<PhoneGame>> m_games; // this round's, by seat
    QTimer m_stepTimer;
    QTimer m_clockTimer;
};
