/*
 * Runs one game per seat on the PC and turns what happens in it into messages for that seat's
 * phone. startRound builds the games and starts two timers: step moves the boxes and tick counts
 * the seconds. Taps come in through tapped, which lets the game judge them. A round ends through
 * finishRound, whether the clock ran out, every game was over, the last playing seat was removed
 * or the teacher ended it. Scores are then stored by seat and round, and the boards are computed
 * afresh from them and the games whenever asked for.
 */
#include "class_rounds.h"

#include "phone_protocol.h"
#include "play/clock_seeded_random.h"
#include "play/game_session.h"
#include "platform/sound_player.h"
#include "verses/app_state.h"

#include <QLoggingCategory>

#include <algorithm>
#include <bitset>
#include <utility>

// Off unless QT_LOGGING_RULES="kestrel.class.info=true": the seats, the
// rounds and their boards, for scripts that play with phones.
Q_LOGGING_CATEGORY(classLog, "kestrel.class", QtWarningMsg)

namespace {

// A phone's game makes no sound on the PC: the rounds play the room's.
class Silence : public SoundPlayer
{
public:
    void play(const QString &) override {}
};

// Places from the highest score down; equal scores share a place.
void givePlaces(QList<ClassRounds::Standing> &lines, int ClassRounds::Standing::*by)
{
    // The stable sort keeps the earlier order among equals: seat order for board(), and for
    // standings(), which sorts board()'s list again, the round's order.
    std::stable_sort(lines.begin(), lines.end(), [by](const auto &a, const auto &b) { return a.*by > b.*by; });
    // A shared place uses up the ones after it: scores 90, 80, 80, 70 get places 1, 2, 2, 4.
    for (int i = 0; i < lines.size(); ++i)
        lines[i].place = i > 0 && lines[i].*by == lines[i - 1].*by ? lines[i - 1].place : i + 1;
}

// A cell as Excel reads it back as the same text, never as a formula.
QString csvCell(QString text)
{
    // The apostrophe goes in before the quoting so that it ends up inside the quotes: =1,2 becomes
    // "'=1,2". Inner quotes are doubled, so a"b becomes "a""b".
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n'))
        text = u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

// One seat's game with everything it runs on. The session is built from app, random and silence,
// so it must stay declared after them: members are constructed in that order and destroyed in
// reverse.
struct ClassRounds::PhoneGame
{
    PhoneGame(const AppState &teacher, const CaptionMeasurer &measurer)
        : session(app, measurer, random, silence, nullptr, GameSession::Keeps::Nothing)
    {
        app.Verse_Table = teacher.Verse_Table;
    }
    const GameRules &rules() const { return session.rules(); }

    AppState app;
    ClockSeededRandom random;
    Silence silence;
    GameSession session;
    int shownWord = -1; // what the phone was last told the box carries
    int shownDir = 0;
    // Kept for the whole game and never cleared, because a tap may name a word the box has already
    // moved on from while the message was on its way.
    std::bitset<GameRules::TileCount> sentWords; // every word the phone was told the box carried
};

ClassRounds::ClassRounds(const AppState &teacher, const CaptionMeasurer &measurer, SoundPlayer &sound, Send send,
                         QObject *parent)
    : QObject(parent), m_teacher(teacher), m_measurer(measurer), m_sound(sound), m_send(std::move(send))
{
    m_stepTimer.setObjectName(QStringLiteral("ClassStep"));
    m_clockTimer.setObjectName(QStringLiteral("ClassClock"));
    // Each box message tells the phone StepMs, and the phone moves the box by itself at that pace,
    // so a coarse timer here would let the two boxes drift apart.
    m_stepTimer.setInterval(StepMs);
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    m_clockTimer.setInterval(1000);
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &ClassRounds::step);
    connect(&m_clockTimer, &QTimer::timeout, this, &ClassRounds::tick);
}

// Defined here, where PhoneGame is complete, because destroying the unique_ptrs in m_games needs
// the full type.
ClassRounds::~ClassRounds() = default;

void ClassRounds::setSetup(const Setup &setup)
{
    if (m_phase != Phase::Lobby)
        return;
    m_setup = setup;
    // Out-of-range values are pulled in, not refused: 0 rounds become 1, and 900 seconds become
    // 600, which also fits the int16_t that startRound casts to.
    m_setup.rounds = std::clamp(setup.rounds, 1, MaxRounds);
    m_setup.seconds = std::clamp(setup.seconds, 10, 600);
}

ClassRounds::PhoneGame *ClassRounds::gameOf(int seat) const
{
    const auto game = m_games.find(seat);
    return game == m_games.end() ? nullptr : game->second.get();
}

int ClassRounds::boxOfRound(int round) const
{
    if (m_setup.boxes.isEmpty())
        return 0;
    // Rounds count from 1, the list from 0: with three boxes, rounds 1 to 4 take indexes 0, 1, 2
    // and 0 again.
    return m_setup.boxes[(round - 1) % m_setup.boxes.size()];
}

void ClassRounds::tell(int seat, const QByteArray &message) const
{
    if (m_send)
        m_send(seat, message);
}

void ClassRounds::seatTaken(int seat, const QString &name)
{
    m_names.insert(seat, name);
    // A seat that had gone plays again from the next startRound. Games are made only there, so one
    // joining during a round has none yet.
    m_gone.remove(seat);
    qCInfo(classLog).noquote() << "seat" << seat << name;
    tellWhereRoundsStand(seat);
    emit changed();
}

// Brings a new or returning phone up to date. One with a game gets the whole round and, if the
// game still runs, the box; after a round it gets the result. In the remaining cases it is told to
// wait.
void ClassRounds::tellWhereRoundsStand(int seat) const
{
    const PhoneGame *game = gameOf(seat);
    if (m_phase == Phase::Round && game) {
        tell(seat, phone_protocol::round(game->rules(), m_round, rounds()));
        if (game->rules().running())
            tell(seat, phone_protocol::box(game->rules(), StepMs));
        return;
    }
    if (m_phase == Phase::BetweenRounds || m_phase == Phase::Over)
        return tellRoundEnd(seat, board());
    tell(seat, phone_protocol::waiting(std::min(m_round + 1, rounds()), rounds()));
}

// The round's end as the board has it; a seat that did not play it waits for the next.
void ClassRounds::tellRoundEnd(int seat, const QList<Standing> &board) const
{
    const auto line = std::find_if(board.begin(), board.end(), [seat](const Standing &s) { return s.seat == seat; });
    // Only finishRound stores a score for the round, so an entry for m_round shows that this seat
    // played it. Without that check, a seat that joined late would be told a result of 0.
    if (line == board.end() || !m_roundScores.value(seat).contains(m_round))
        return tell(seat, phone_protocol::waiting(std::min(m_round + 1, rounds()), rounds()));
    tell(seat, phone_protocol::roundEnds({line->score, line->finished, line->place, int(board.size()), line->total,
                                          m_round, m_phase == Phase::Over}));
}

void ClassRounds::seatGone(int seat)
{
    m_gone.insert(seat);
}

void ClassRounds::seatRemoved(int seat)
{
    m_names.remove(seat);
    m_roundScores.remove(seat);
    m_games.erase(seat);
    emit changed();
    // With its last game gone, nothing is left to play, so the round ends at once instead of
    // running down its clock.
    if (m_phase == Phase::Round && m_games.empty())
        finishRound();
}

// Checks the phase and the verse before changing anything, then builds every game before the phase
// becomes Round. If a game does not start, or no seat can play, m_round is stepped back so that
// the next call tries the same round number.
bool ClassRounds::startRound()
{
    if (m_phase == Phase::Round || m_phase == Phase::Over)
        return false;
    if (!m_teacher.Verse_Table.holdsVerse(boxOfRound(m_round + 1)))
        return false;
    ++m_round;
    m_games.clear();
    for (auto seat = m_names.begin(); seat != m_names.end(); ++seat) {
        if (m_gone.contains(seat.key()))
            continue;
        auto game = std::make_unique<PhoneGame>(m_teacher, m_measurer);
        const int box = boxOfRound(m_round);
        // The level, time and speed are set before Command1_Click, and running() right after it
        // tells whether the game began. One game that did not begin calls the round off for every
        // seat.
        game->session.run([this, box](GameRules &rules) {
            rules.setLevel(m_setup.level);
            rules.setTimeLimit(int16_t(m_setup.seconds));
            rules.Combo1_ListIndex = m_setup.speedIndex;
            rules.GBox_Click(box);
            rules.Command1_Click();
        });
        if (!game->rules().running())
            return --m_round, m_games.clear(), false;
        m_games.emplace(seat.key(), std::move(game));
    }
    if (m_games.empty())
        return --m_round, false;
    m_phase = Phase::Round;
    // Every game got the same time limit, so the first one's stands for the round.
    m_secondsLeft = m_games.begin()->second->rules().Time_Left;
    for (auto &[seat, game] : m_games) {
        // When a round is played again, the seat's old score for it must go, or resultsCsv would
        // show it while the new game runs.
        m_roundScores[seat].remove(m_round);
        tell(seat, phone_protocol::round(game->rules(), m_round, rounds()));
        tellBoxIfMoved(seat, *game);
    }
    qCInfo(classLog).noquote() << "round" << m_round << "of" << rounds() << "starts for" << m_games.size() << "phones";
    m_sound.play(QStringLiteral("\\start.wav"));
    m_stepTimer.start();
    m_clockTimer.start();
    emit changed();
    return true;
}

bool ClassRounds::playAgain()
{
    if (m_phase != Phase::BetweenRounds && m_phase != Phase::Over)
        return false;
    // startRound refuses the Over phase and counts m_round up itself, so both are set back first:
    // replaying round 3 goes to 2 and up to 3 again. If the start fails, both are restored.
    const Phase phase = std::exchange(m_phase, Phase::BetweenRounds);
    --m_round;
    if (startRound())
        return true;
    ++m_round;
    m_phase = phase;
    return false;
}

// Sends the box only when its word or direction differs from what the phone was last told. In
// between, the phone moves it by itself, which spares a message per seat at every 50 ms step.
void ClassRounds::tellBoxIfMoved(int seat, PhoneGame &game)
{
    const GameRules &rules = game.rules();
    if (!rules.running() || (rules.Target_No == game.shownWord && rules.Move_Dir == game.shownDir))
        return;
    game.shownWord = rules.Target_No;
    game.shownDir = rules.Move_Dir;
    if (rules.Target_No >= 0 && rules.Target_No < GameRules::TileCount)
        game.sentWords.set(std::size_t(rules.Target_No));
    tell(seat, phone_protocol::box(rules, StepMs));
}

void ClassRounds::step()
{
    if (m_phase != Phase::Round)
        return;
    for (auto &[seat, game] : m_games) {
        if (!game->rules().Timer2_Enabled)
            continue;
        game->session.run(&GameRules::Timer2_Timer);
        tellBoxIfMoved(seat, *game);
    }
}

bool ClassRounds::tapped(int seat, int word)
{
    PhoneGame *game = gameOf(seat);
    if (m_phase != Phase::Round || !game)
        return true; // a tap just after the round: too late, not wrong
    // A negative word is a tap beside the box and passes. A word this game never sent makes the
    // result false, on which ClassRoom hangs up.
    if (word >= GameRules::TileCount || (word >= 0 && !game->sentWords.test(std::size_t(word))))
        return false;
    Shot::Outcome outcome = Shot::Outcome::None;
    // Read before the shot, since the game may already carry its next word afterwards, and the
    // phone must be told which tile was struck.
    const int struck = game->rules().Target_No;
    game->session.run([&](GameRules &rules) {
        outcome = rules.tapShot(word < 0 ? std::nullopt : std::optional<int>(word));
    });
    if (outcome == Shot::Outcome::None)
        return true;
    tell(seat, phone_protocol::shot(game->rules(), outcome, struck));
    // Forgetting the shown word makes tellBoxIfMoved send the box even if its word and direction
    // are unchanged.
    game->shownWord = -1; // the box starts again, or took the next word
    tellBoxIfMoved(seat, *game);
    emit changed();
    // Once no game is running, the round ends without waiting for the clock.
    if (std::none_of(m_games.begin(), m_games.end(), [](const auto &g) { return g.second->rules().running(); }))
        finishRound();
    return true;
}

void ClassRounds::tick()
{
    if (m_phase != Phase::Round)
        return;
    // The round keeps its own count beside the games' clocks, so it goes on while some games are
    // already over. A 60 second round ends on the 60th tick, which returns before the ticking
    // sound; the sound changes when 9 seconds are left.
    --m_secondsLeft;
    for (auto &[seat, game] : m_games) {
        if (game->rules().Timer1_Enabled)
            game->session.run(&GameRules::Timer1_Timer);
        if (game->rules().running())
            tell(seat, phone_protocol::clock(game->rules().Time_Left));
    }
    if (m_secondsLeft <= 0) {
        finishRound();
        return;
    }
    m_sound.play(m_secondsLeft >= 10 ? QStringLiteral("\\timer.wav") : QStringLiteral("\\clock2.wav"));
    emit changed();
}

void ClassRounds::endRound()
{
    if (m_phase == Phase::Round)
        finishRound();
}

// Callers must make sure a round is running. The timers stop first, then games still running are
// stopped, and only then are their scores read and stored.
void ClassRounds::finishRound()
{
    m_stepTimer.stop();
    m_clockTimer.stop();
    bool anyFinished = false;
    for (auto &[seat, game] : m_games) {
        if (game->rules().running())
            game->session.run(&GameRules::stopGame);
        m_roundScores[seat][m_round] = game->rules().score();
        anyFinished = anyFinished || game->rules().allHit();
    }
    // The phase must change after the scores are stored and before board() is called. Outside
    // Round, standingOf takes this round's score from m_roundScores, and tellRoundEnd reads Over
    // to mark the last round.
    m_phase = m_round < rounds() ? Phase::BetweenRounds : Phase::Over;
    const QList<Standing> standings = board();
    QStringList lines;
    for (const Standing &line : standings)
        if (line.playing)
            lines.append(QStringLiteral("%1. %2 %3%4").arg(line.place).arg(line.name).arg(line.score).arg(line.finished ? QStringLiteral(" done") : QString()));
    qCInfo(classLog).noquote() << "round" << m_round << "ends:" << lines.join(QStringLiteral("; "));
    // The winners of the last round are applauded, as is any round someone completed.
    m_sound.play(anyFinished || m_phase == Phase::Over ? QStringLiteral("\\applous.WAV") : QStringLiteral("\\timeout.wav"));
    for (auto seat = m_names.keyBegin(); seat != m_names.keyEnd(); ++seat)
        tellRoundEnd(*seat, standings);
    emit changed();
    // Sent last, when scores, phase and messages are settled, so that a listener may look at the
    // boards at once.
    emit roundEnded();
}

QString ClassRounds::verseReference() const
{
    // Every game has the same box, so any of them will do. The games stay until the next
    // startRound, so the reference can still be read after the round ends.
    return m_games.empty() ? QString() : m_games.begin()->second->rules().Verse_Ref;
}

// Counts the current round once in the total. While it runs, a stored score for it is skipped and
// the live one added: 75 from round 1 and 40 so far in round 2 give 115. Once it has ended, the 40
// comes from m_roundScores and the live score is left out.
ClassRounds::Standing ClassRounds::standingOf(int seat) const
{
    Standing line;
    line.seat = seat;
    line.name = m_names.value(seat);
    const QMap<int, int> scores = m_roundScores.value(seat);
    for (auto score = scores.begin(); score != scores.end(); ++score)
        if (score.key() != m_round || m_phase != Phase::Round)
            line.total += score.value();
    if (const PhoneGame *game = gameOf(seat)) {
        const GameRules &rules = game->rules();
        line.playing = true;
        line.score = rules.score();
        line.words = rules.playableWords();
        // openWords() are those still to be hit, so with 12 playable words and 5 open, 7 are hit.
        line.wordsHit = line.words - int(rules.openWords().size());
        line.finished = rules.allHit();
        if (m_phase == Phase::Round)
            line.total += line.score;
    }
    return line;
}

QList<ClassRounds::Standing> ClassRounds::board() const
{
    QList<Standing> lines;
    for (auto seat = m_names.keyBegin(); seat != m_names.keyEnd(); ++seat)
        lines.append(standingOf(*seat));
    // Seats without a game in this round are listed too, with a score of 0.
    givePlaces(lines, &Standing::score);
    return lines;
}

QList<ClassRounds::Standing> ClassRounds::standings() const
{
    QList<Standing> lines = board();
    // Sorts again by total and overwrites the places board() gave; score stays this round's.
    givePlaces(lines, &Standing::total);
    return lines;
}

QString ClassRounds::resultsCsv() const
{
    QStringList header{QStringLiteral("순위"), QStringLiteral("이름")};
    for (int r = 1; r <= m_round; ++r)
        header.append(QStringLiteral("%1라운드").arg(r));
    header.append(QStringLiteral("합계"));
    QStringList rows{header.join(u',')};
    for (const Standing &line : standings()) {
        QStringList row{QString::number(line.place), csvCell(line.name)};
        const QMap<int, int> scores = m_roundScores.value(line.seat);
        for (int r = 1; r <= m_round; ++r)
            row.append(scores.contains(r) ? QString::number(scores.value(r)) : QString());
        row.append(QString::number(line.total));
        rows.append(row.join(u','));
    }
    return rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
