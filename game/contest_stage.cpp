#include "contest_stage.h"

#include "play/game_session.h"
#include "platform/sound_player.h"
#include "verses/app_state.h"
#include "widgets/ask.h"
#include "game/widgets/contest_board.h"
#include "widgets/scaled_stage.h"

#include <QKeyEvent>

namespace {

constexpr QRect BannerArea(8, 642, 1008, 30); // under the field, over the line of links
const QString KeysBetweenTurns = QStringLiteral("Enter·클릭: 시작   S: 건너뛰기   A: 방금 차례 다시   Esc: 대항전 끝내기");

QColor colourOf(const ContestRules::Team &team)
{
    return QColor::fromRgb(team.colour);
}

} // namespace

ContestStage::ContestStage(QWidget &window, GameSession &session, AppState &app, SoundPlayer &sound)
    : QObject(&window), m_window(window), m_session(session), m_app(app), m_sound(sound),
      m_board(new ContestBoard(&window)), m_banner(new ContestBanner(&window)), m_turnSign(new ContestTurnSign(&window))
{
    m_board->setObjectName(QStringLiteral("ContestBoard"));
    m_board->setGeometry(window.rect());
    m_banner->setObjectName(QStringLiteral("ContestBanner"));
    m_banner->setGeometry(BannerArea);
    m_turnSign->setObjectName(QStringLiteral("ContestTurnSign"));
    m_turnSign->setGeometry(window.rect());
    connect(m_board, &ContestBoard::clicked, this, &ContestStage::next);
    connect(&session, &GameSession::handled, this, &ContestStage::afterHandler);
    window.installEventFilter(this);
}

ContestStage::~ContestStage() = default;

void ContestStage::setUp()
{
    const GameRules &rules = m_session.rules();
    if (running() || rules.running())
        return;
    auto *setup = new ContestSetup(m_app.Verse_Table, rules.level, rules.Time_Limit, std::max(0, rules.chosenBox()),
                                   const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)));
    setup->setAttribute(Qt::WA_DeleteOnClose);
    connect(setup, &QDialog::accepted, this, [this, setup] { begin(setup->choice()); });
    setup->open();
}

void ContestStage::begin(const ContestSetup::Choice &choice)
{
    m_choice = choice;
    m_contest.emplace(choice.settings, m_app.Verse_Table.boxesWithVerses());
    m_savedLevel = int(m_session.rules().level);
    m_savedSeconds = m_session.rules().Time_Limit;
    m_savedClockSetByPlayer = m_session.rules().clockSetByPlayer();
    m_session.setContestRunning(true);
    showBoard({});
}

bool ContestStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || !m_contest || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (m_contest->phase() == ContestRules::Phase::Playing) {
        if (key->key() != Qt::Key_X)
            return false; // the game's own keys
        askToEnd();
        return true;
    }
    if (key->isAutoRepeat() || m_asking)
        return true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        next();
        break;
    case Qt::Key_S:
        skip();
        break;
    case Qt::Key_A:
        again();
        break;
    case Qt::Key_Escape:
    case Qt::Key_X:
        if (m_contest->phase() == ContestRules::Phase::Finished)
            close();
        else
            askToEnd();
        break;
    case Qt::Key_F11:
    case Qt::Key_M:
        return false; // full screen and sound stay the window's
    default:
        break;
    }
    return true; // nothing else reaches the game under the board
}

// Enter or a click on the board: the next turn, or after the end, the game again.
void ContestStage::next()
{
    if (!m_contest || m_asking)
        return;
    if (m_contest->phase() == ContestRules::Phase::Finished)
        close();
    else if (m_contest->phase() == ContestRules::Phase::Waiting)
        startTurn();
}

void ContestStage::startTurn()
{
    const ContestRules::Team &team = m_contest->teams()[m_contest->currentTeam()];
    const int box = m_contest->currentBox();
    m_contest->startTurn();
    m_board->hide();
    m_banner->show(QStringLiteral("%1 차례  ·  %2  ·  %3번 상자  ·  X: 대항전 끝내기").arg(team.name, roundText()).arg(box + 1),
                   colourOf(team));
    m_turnSign->show(team.name, colourOf(team));
    const GameRules::Level level = m_choice.level;
    const int seconds = m_choice.seconds;
    m_session.run([level, seconds, box](GameRules &rules) {
        rules.setLevel(level);
        rules.setTimeLimit(static_cast<int16_t>(seconds));
        rules.GBox_Click(box);
        rules.Command1_Click();
    });
}

void ContestStage::skip()
{
    if (m_contest->phase() != ContestRules::Phase::Waiting)
        return;
    m_contest->skipTurn();
    showBoard(lastTurnNews());
}

void ContestStage::again()
{
    if (!m_contest->canGiveTurnAgain()) {
        m_board->setNews(QStringLiteral("다시 할 차례가 없습니다. 방금 한 차례만 한 번 다시 할 수 있습니다."));
        return;
    }
    const ContestRules::Turn turn = *m_contest->lastTurn();
    const QString team = m_contest->teams()[turn.team].name;
    const int points = turn.score.value_or(0);
    const auto giveAgain = [this, team, points] {
        m_asking = false;
        if (!m_contest || !m_contest->giveTurnAgain())
            return;
        showBoard(points > 0   ? QStringLiteral("%1 차례를 다시 합니다 (%2점을 뺐습니다)").arg(team).arg(points)
                  : points < 0 ? QStringLiteral("%1 차례를 다시 합니다 (%2점 감점을 없앴습니다)").arg(team).arg(-points)
                               : QStringLiteral("%1 차례를 다시 합니다").arg(team));
    };
    if (points <= 0)
        return giveAgain();
    m_asking = true;
    ask(const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)),
        QStringLiteral("%1의 %2점을 빼고 다시 할까요?").arg(team).arg(points), QStringLiteral("다시 하기"),
        QStringLiteral("그대로 두기"), giveAgain, [this] { m_asking = false; });
}

void ContestStage::askToEnd()
{
    if (m_asking)
        return;
    m_asking = true;
    const bool playing = m_contest->phase() == ContestRules::Phase::Playing;
    if (playing)
        m_session.run(&GameRules::pause);
    ask(const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)),
        playing ? QStringLiteral("게임 중입니다. 이 게임은 점수에 들어가지 않습니다.\n대항전을 끝낼까요?")
                : QStringLiteral("대항전을 끝낼까요?\n지금까지의 점수로 순위를 정합니다."),
        QStringLiteral("끝내기"), QStringLiteral("계속하기"),
        [this] {
            m_asking = false;
            end();
        },
        [this, playing] {
            m_asking = false;
            if (playing)
                m_session.run(&GameRules::resume);
        });
}

void ContestStage::end()
{
    if (!m_contest)
        return;
    m_contest->end();
    m_session.run(&GameRules::stopGame);
    showBoard({});
}

// After every handler of the game: a contest game that has ended gives its score.
void ContestStage::afterHandler()
{
    const GameRules &rules = m_session.rules();
    if (!m_contest || m_contest->phase() != ContestRules::Phase::Playing || rules.Game_State != QStringLiteral("finish"))
        return;
    m_contest->turnPlayed(m_session.score());
    showBoard(lastTurnNews(rules.notice ? rules.notice->heading : QString())); // "완성!", "시간 끝"
}

QString ContestStage::lastTurnNews(const QString &howTheTurnEnded) const
{
    const auto last = m_contest->lastTurn();
    if (!last)
        return {};
    const QString team = m_contest->teams()[last->team].name;
    QString news = last->score ? QStringLiteral("방금: %1 %2점").arg(team).arg(*last->score)
                               : QStringLiteral("방금: %1 차례를 건너뛰었습니다").arg(team);
    if (!howTheTurnEnded.isEmpty())
        news += QStringLiteral(" (%1)").arg(howTheTurnEnded);
    return news;
}

// news: what just happened; none before the first turn.
void ContestStage::showBoard(const QString &news)
{
    m_banner->hide();
    m_turnSign->hide();
    const QList<ContestRules::Team> &teams = m_contest->teams();
    QList<ContestBoard::Row> rows;
    if (m_contest->phase() == ContestRules::Phase::Finished) {
        for (const ContestRules::Standing &standing : m_contest->standings()) {
            const ContestRules::Team &team = teams[standing.team];
            rows.append({team.name, colourOf(team), team.score,
                         standing.place == 1 ? QStringLiteral("우승!") : QStringLiteral("%1위").arg(standing.place),
                         standing.place == 1});
        }
        const QString ending = m_contest->rounds() == 1
                                   ? QStringLiteral("대항전을 일찍 끝냈습니다")
                                   : QStringLiteral("대항전을 일찍 끝냈습니다 (%1라운드 중 %2라운드에서)")
                                         .arg(m_contest->rounds())
                                         .arg(m_contest->roundReached() + 1);
        m_board->show(QStringLiteral("대항전 결과"), rows, m_contest->endedEarly() ? ending : news,
                      m_contest->canGiveTurnAgain() ? QStringLiteral("Enter·클릭: 닫기   A: 방금 차례 다시")
                                                    : QStringLiteral("Enter·클릭: 닫기"));
        m_sound.play(QStringLiteral("\\applous.WAV"));
        return;
    }
    const int up = m_contest->currentTeam();
    for (int i = 0; i < teams.size(); ++i)
        rows.append({teams[i].name, colourOf(teams[i]), teams[i].score, i == up ? QStringLiteral("다음") : QString(), i == up});
    m_board->show(QStringLiteral("대항전  ·  %1").arg(roundText()), rows,
                  news.isEmpty() ? QStringLiteral("첫 차례: %1").arg(teams[up].name)
                                 : news + QStringLiteral("  →  다음: %1").arg(teams[up].name),
                  KeysBetweenTurns);
}

// The board is dismissed: the game as it was before the contest.
void ContestStage::close()
{
    m_board->hide();
    m_banner->hide();
    m_turnSign->hide();
    m_contest.reset();
    m_session.setContestRunning(false);
    const auto level = GameRules::Level(m_savedLevel);
    const int seconds = m_savedSeconds;
    const bool byPlayer = m_savedClockSetByPlayer;
    m_session.run([level, seconds, byPlayer](GameRules &rules) {
        rules.clearField(); // the field as before the contest, no turn's verse left on it
        rules.setLevel(level);
        rules.setTimeLimit(static_cast<int16_t>(seconds), byPlayer);
    });
}

QString ContestStage::roundText() const
{
    return m_contest->rounds() == 1 ? QStringLiteral("한 라운드")
                                    : QStringLiteral("%1라운드 중 %2라운드").arg(m_contest->rounds()).arg(m_contest->currentRound() + 1);
}
