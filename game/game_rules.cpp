#include "game_rules.h"

#include "layout/checked16.h"
#include "levels.h"
#include "platform/sound_player.h"
#include "layout/tile_layout.h"
#include "layout/verse_panel.h"
#include "verses/app_state.h"
#include "verses/box_filling.h"

#include <QList>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

// Off unless QT_LOGGING_RULES="kestrel.game.info=true": what the box carries
// and how each shot is judged, for scripts that play the game.
Q_LOGGING_CATEGORY(gameLog, "kestrel.game", QtWarningMsg)

namespace {

const QString No = QStringLiteral("no");
const QString Ready = QStringLiteral("ready");
const QString Ing = QStringLiteral("ing");
const QString Finish = QStringLiteral("finish");

// Arrow and target box geometry.
constexpr double ArrowRestLeft = 262;
constexpr double ArrowRestTop = 468;
constexpr double ArrowStep = 50;
constexpr double HitBandTop = 160;
constexpr double HitBandBottom = 208;
constexpr double ArrowLine = 262;
constexpr double TurnRightBelow = 16;
constexpr double FieldRight = 508;
constexpr double TargetRow = 168;
constexpr double RiseStep = 50;

const QString CountedAsInOrder = QStringLiteral("이번 게임은 2단계로 기록됩니다");
const QString ChooseABoxFirst = QStringLiteral("먼저 구절 상자를 고르세요");
constexpr int HintSeconds = 2;
constexpr int SharedVerseSeconds = 4;
constexpr int EndOfGameSeconds = 4;

VerseKey verseInRow(const VerseTable &table, int row)
{
    const auto column = [&](int c) { return table.cell(row, c).value_or(QString()); };
    return {column(VerseTable::Text), column(VerseTable::Book), column(VerseTable::Chapter), column(VerseTable::Verse)};
}

QString lastTwoDigits(int value)
{
    return QString::number(value + 100).right(2);
}

// "01:30"
QString clockText(int seconds)
{
    const int minutes = static_cast<int>(std::floor(seconds / 60.0));
    return lastTwoDigits(minutes) + u':' + lastTwoDigits(seconds % 60);
}

// How a finished game went, for the sign at its end. A new best beats the
// verse's best so far; the first game of a verse needs more than 0.
QStringList endOfGameLines(int score, std::optional<int> bestBefore)
{
    QStringList lines{QStringLiteral("점수 %1").arg(score)};
    if (bestBefore ? score > *bestBefore : score > 0)
        lines.append(QStringLiteral("최고 점수!"));
    return lines;
}

} // namespace

GameRules::GameRules(AppState &app, const CaptionMeasurer &measurer, RandomSource &random, SoundPlayer &sound)
    : m_app(app), m_measurer(measurer), m_random(random), m_sound(sound)
{
}

void GameRules::play(const char *literal)
{
    m_sound.play(QString::fromLatin1(literal));
}

int GameRules::playableWords() const
{
    return std::clamp<int>(Word_Count, 0, TileCount);
}

bool GameRules::shootButtonReachable() const
{
    return Img_Power_Visible && !Picture4_Visible && !Pic_Score_Visible && !Paused;
}

void GameRules::setLevel(Level chosen)
{
    if (Game_State == Ing)
        return;
    level = chosen;
    if (Game_State != Ready)
        return;
    setClock();
    tellClockFitsVerse();
}

int GameRules::startSeconds() const
{
    return m_clockSetByPlayer ? Time_Limit : levels::startSeconds(level, playableWords());
}

bool GameRules::clockFitsVerse() const
{
    return Game_State != No && !m_clockSetByPlayer && startSeconds() > Time_Limit;
}

void GameRules::tellClockFitsVerse()
{
    if (clockFitsVerse())
        showNotice({}, {QStringLiteral("구절이 길어서 시간을 %1로 늘렸습니다").arg(clockText(Time_Left)),
                        QStringLiteral("시계의 ▲ ▼로 바꿀 수 있습니다")},
                   SharedVerseSeconds);
}

void GameRules::setClock()
{
    Time_Left = static_cast<int16_t>(startSeconds());
    Display_Time();
}

void GameRules::nextLevel()
{
    setLevel(static_cast<Level>(static_cast<int>(level) % Levels + 1));
}

bool GameRules::wordHidden(int Index) const
{
    return levels::hidesWordsUntilHit(level) && Game_State != No && Index >= 0 && Index < playableWords() &&
           Word_Hit[Index] == 0;
}

QString GameRules::levelName(Level level)
{
    return levels::name(level);
}

GameRules::BoxMark GameRules::boxMark(int Index) const
{
    return static_cast<BoxMark>(m_app.verseRecords.highestLevelCompleted(verseInRow(m_app.Verse_Table, Index)));
}

bool GameRules::dueForReview(int Index) const
{
    return m_app.verseRecords.review(verseInRow(m_app.Verse_Table, Index)).dueOn(today());
}

int GameRules::versesDueForReview() const
{
    return m_app.verseRecords.dueForReview(today());
}

int GameRules::chosenBox() const
{
    return Game_State == No ? -1 : m_app.Play_Slot;
}

void GameRules::showNotice(QString heading, QStringList lines, int seconds)
{
    notice = Notice{std::move(heading), std::move(lines), seconds, ++m_notices};
}

void GameRules::dismissNotice()
{
    notice.reset();
}

void GameRules::pause()
{
    if (Game_State != Ing || Paused)
        return;
    m_timersBeforePause = {Timer1_Enabled, Timer2_Enabled, Timer3_Enabled};
    Timer1_Enabled = Timer2_Enabled = Timer3_Enabled = false;
    Paused = true;
}

void GameRules::resume()
{
    if (!Paused)
        return;
    Timer1_Enabled = m_timersBeforePause[0];
    Timer2_Enabled = m_timersBeforePause[1];
    Timer3_Enabled = m_timersBeforePause[2];
    Paused = false;
    m_pausedForVersePanel = false;
    m_pausedForScorePanel = false;
}

void GameRules::togglePause()
{
    if (Paused)
        resume();
    else
        pause();
}

void GameRules::Form_Load()
{
    Game_State = No;
    Time_Limit = levels::DefaultSeconds;
    Time_Left = levels::DefaultSeconds;
    m_app.Score = 0;
    Combo1_ListIndex = 0;
}

void GameRules::GBox_Click(int Index)
{
    if (Game_State != No && Game_State != Finish && Game_State != Ready)
        return;
    play("\\box.wav");
    layOutBox(Index);
    tellClockFitsVerse();
}

void GameRules::layOutBox(int Index)
{
    dismissNotice();
    Clear_CMD();
    m_app.Play_Slot = static_cast<int16_t>(Index);
    Game_State = Ready;
    Display_CMD();
    setClock();
}

void GameRules::stopGame()
{
    if (Game_State != Ing)
        return;
    resume();
    Time_Left = 0;
    Timer1_Timer();
}

void GameRules::clearField()
{
    if (Game_State == Ing)
        return;
    dismissNotice();
    Clear_CMD();
    Word_Count = 0;
    Game_State = No;
}

void GameRules::setTimeLimit(int16_t seconds, bool byPlayer)
{
    if (Game_State == Ing || seconds <= 0)
        return;
    Time_Limit = seconds;
    m_clockSetByPlayer = byPlayer;
    setClock();
}

void GameRules::pointOutSharedVerse(int Index)
{
    const VerseKey verse = verseInRow(m_app.Verse_Table, Index);
    const QList<int> others
        = box_filling::boxesHolding(m_app.Verse_Table, {verse.text, verse.book, verse.chapter, verse.verse}, Index);
    if (!others.isEmpty())
        showNotice({}, {QStringLiteral("같은 구절이 %1에도 있습니다").arg(box_filling::boxNames(others)),
                        QStringLiteral("두 상자는 기록과 별을 함께 씁니다")},
                   SharedVerseSeconds);
}

void GameRules::Clear_CMD()
{
    Picture4_Visible = false;
    Pic_Score_Visible = false; // a key can choose a box under it: it spoke of the verse before
    for (int i = 0; i < TileCount; ++i) {
        Word_Hit[i] = 0;
        tiles[i].R_cmd.Visible = false;
    }
    m_app.Score = 0;
}

void GameRules::Display_CMD()
{
    m_laidOutVerse = verseInRow(m_app.Verse_Table, m_app.Play_Slot);
    const VerseKey &v = m_laidOutVerse;
    Verse_Ref = tile_layout::verseReference(v.book, v.chapter, v.verse);
    const QString fullText = tile_layout::tileText(v.text, Verse_Ref);

    const tile_layout::Layout layout = tile_layout::layOut(fullText, m_measurer);
    Word_Count = layout.wordCount;
    for (qsizetype i = 0; i < layout.tiles.size(); ++i) {
        const tile_layout::PlacedTile &placed = layout.tiles[i];
        Tile &tile = tiles[i];
        tile.caption = placed.caption;
        tile.labelSize = placed.labelSize;
        tile.color = WordColor::DarkGreen;
        tile.R_cmd.Left = placed.body.left();
        tile.R_cmd.Top = placed.body.top();
        tile.R_cmd.Width = placed.body.width();
        tile.R_cmd.Height = placed.body.height();
        tile.R_cmd.Visible = true;
        tile.shapeSize = {tile.labelSize.width() + 8, tile.labelSize.height() + 6};
    }

    const verse_panel::Layout panel = verse_panel::layOut(fullText, Verse_Ref, m_measurer);
    Label2 = panel.written;
    VersePanel = panel.fitted;
}

void GameRules::Display_Time()
{
    Label_T = clockText(Time_Left);
}

void GameRules::Command1_Click()
{
    if (Game_State == No)
        showNotice({}, {ChooseABoxFirst}, HintSeconds);
    if (Game_State == Finish) // the same verse again
        layOutBox(m_app.Play_Slot);
    if (Game_State != Ready)
        return;
    dismissNotice();
    Picture4_Visible = false;
    Pic_Score_Visible = false; // the record panel, open before the start
    Game_State = Ing;
    m_countedLevel = level;
    Label_PanelLevel.clear();
    if (recordsKept)
        m_app.verseRecords.gameStarted(m_laidOutVerse, int(level), today());
    m_app.Score = 0;
    for (int i = 0; i < playableWords(); ++i)
        tiles[i].color = levels::notHitYet(level);
    Move_Dir = 1;
    Pic_CMD.Top = TargetRow; // a time-out may have left it rising
    Display_CMD2();
    Pic_CMD.Visible = true;
    Label_CMD_Visible = true;
    Shape_CMD_Visible = true;
    play("\\start.wav");
    Timer1_Enabled = true;
    Default_Arrow();
}

void GameRules::Display_CMD2()
{
    const int n = wordToCarry();
    if (n < 0)
        return;
    Label_CMD = tiles[n].caption;
    const double wordWidth = m_measurer.captionSize(CaptionFont::TargetWord, Label_CMD).width();
    Shape_CMD_Width = wordWidth + 8;
    Pic_CMD.Width = wordWidth + 12;
    Target_No = static_cast<int16_t>(n);
    qCInfo(gameLog).noquote() << "carries" << Label_CMD;
    Hit_Flag = 0;
    Pic_CMD.Visible = true;
    Timer2_Enabled = true;
}

int GameRules::wordToCarry()
{
    QList<int> open;
    for (int i = 0; i < playableWords(); ++i)
        if (Word_Hit[i] == 0)
            open.append(i);
    return levels::wordToCarry(level, open, m_random);
}

int GameRules::nextWordInOrder() const
{
    for (int i = 0; i < playableWords(); ++i)
        if (Word_Hit[i] == 0)
            return i;
    return -1;
}

// Costs the word's points, and the box starts again from the left with another.
// The arrow is spent on it: the bow is ready again at once, and the shot is not
// judged a second time against the new word.
void GameRules::wrongWord()
{
    play("\\whik.wav");
    Timer3_Enabled = false;
    Pic_Arrow.Visible = false;
    Default_Arrow();
    if (Target_No >= 0 && Target_No < TileCount) {
        if (const auto points = checked16::mul(5, tiles[Target_No].caption.size()))
            checked16::assign(m_app.Score, checked16::sub(m_app.Score, *points));
        flash(Target_No);
        qCInfo(gameLog).noquote() << "wrong word" << tiles[Target_No].caption << "score" << m_app.Score;
    }
    Pic_CMD.Left = TurnRightBelow;
    Move_Dir = -1;
    Display_CMD2();
}

void GameRules::flash(int Index)
{
    endFlash();
    m_flashTile = Index;
    m_flashTicksLeft = FlashTicks;
    tiles[Index].color = WordColor::Red;
}

void GameRules::fadeFlash()
{
    if (m_flashTile >= 0 && --m_flashTicksLeft <= 0)
        endFlash();
}

void GameRules::endFlash()
{
    if (m_flashTile >= 0 && tiles[m_flashTile].color == WordColor::Red)
        tiles[m_flashTile].color = levels::notHitYet(level); // a wrong word is one not hit yet
    m_flashTile = -1;
}

void GameRules::Complete_All()
{
    const bool wordRemains = std::any_of(Word_Hit.begin(), Word_Hit.begin() + playableWords(),
                                         [](int16_t hit) { return hit == 0; });
    if (wordRemains) {
        Display_CMD2();
        return;
    }
    Timer1_Enabled = Timer2_Enabled = Timer3_Enabled = false;
    endFlash();
    Pic_Men_Visible = false;
    Pic_Arrow.Visible = false;
    play("\\applous.WAV");
    Game_State = Finish;
    signTheEnd("completed", QStringLiteral("완성!"));
    if (!recordsKept)
        return;
    const bool reviewDue = m_app.verseRecords.review(m_laidOutVerse).dueOn(today());
    m_app.verseRecords.gameCompleted(m_laidOutVerse, m_app.Score, Time_Left, int(m_countedLevel), today());
    // Completed by heart: when the verse comes back, and whether a review was due.
    const Review review = m_app.verseRecords.review(m_laidOutVerse);
    if (m_countedLevel == Level::FromMemory && review.day.isValid() && notice) {
        if (reviewDue)
            notice->lines.append(QStringLiteral("오늘 복습을 마쳤습니다"));
        notice->lines.append(QStringLiteral("다음 복습: %1월 %2일").arg(review.day.month()).arg(review.day.day()));
    }
}

// The sign over the field, against the verse's best score so far at the
// level the game counts as.
void GameRules::signTheEnd(const char *logged, const QString &heading)
{
    const int counted = int(m_countedLevel);
    qCInfo(gameLog).noquote() << logged << "score" << m_app.Score << "level" << counted;
    showNotice(heading, endOfGameLines(m_app.Score, m_app.verseRecords.record(m_laidOutVerse, counted).bestScore),
               EndOfGameSeconds);
}

void GameRules::Default_Arrow()
{
    Pic_Men_Frame = 0;
    Pic_Arrow.Top = ArrowRestTop;
    Pic_Arrow.Left = ArrowRestLeft;
    Pic_Men_Visible = true;
    Img_Power_Visible = true;
}

void GameRules::Img_Power_MouseDown()
{
    if (Paused)
        return;
    Pic_Men_Frame = 1;
}

void GameRules::Img_Power_MouseUp()
{
    if (Paused)
        return;
    Img_Power_Visible = false;
    Pic_Arrow.Visible = true;
    Timer3_Enabled = true;
}

void GameRules::Timer3_Timer()
{
    if (Paused)
        return;
    if (Pic_Arrow.Top < 0) {
        Timer3_Enabled = false;
        Pic_Arrow.Visible = false;
        Default_Arrow();
        return;
    }
    Pic_Arrow.Top -= ArrowStep;
    if (Hit_Flag != -1)
        return;
    fadeFlash();
    Pic_CMD.Top -= RiseStep;
    if (Pic_CMD.Top >= 0)
        return;
    if (Target_No >= 0 && Target_No < TileCount) {
        tiles[Target_No].color = WordColor::Blue;
        Word_Hit[Target_No] = -1;
    }
    Pic_CMD.Visible = false;
    Pic_CMD.Top = TargetRow;
    Complete_All();
}

void GameRules::Timer2_Timer()
{
    if (Paused)
        return;
    fadeFlash();
    const int16_t dirBefore = Move_Dir;
    if (Pic_CMD.Left < TurnRightBelow)
        Move_Dir = -1;
    if (Pic_CMD.Left > FieldRight - Pic_CMD.Width)
        Move_Dir = 1;
    if (Move_Dir != dirBefore && level != Level::Look) {
        Display_CMD2(); // another word at each turn, its box inside the field
        Pic_CMD.Left = std::min(Pic_CMD.Left, FieldRight - Pic_CMD.Width);
    }
    static constexpr int16_t Steps[] = {15, 20, 30};
    const int16_t step = Combo1_ListIndex >= 0 && Combo1_ListIndex < 3 ? Steps[Combo1_ListIndex] : 0;

    if (Pic_Arrow.Top >= HitBandTop && Pic_Arrow.Top < HitBandBottom) {
        const bool onTheLine = Pic_CMD.Left < ArrowLine && Pic_CMD.Left + Pic_CMD.Width > ArrowLine;
        if (onTheLine && level != Level::Look && Target_No != nextWordInOrder()) {
            wrongWord();
        } else if (onTheLine) {
            play("\\right.wav");
            if (Target_No >= 0 && Target_No < TileCount)
                if (const auto points = checked16::mul(5, tiles[Target_No].caption.size()))
                    checked16::assign(m_app.Score, checked16::add(m_app.Score, *points));
            qCInfo(gameLog).noquote() << "hit" << Label_CMD << "score" << m_app.Score;
            Timer2_Enabled = false;
            Hit_Flag = -1;
        } else {
            play("\\whik.wav");
            checked16::assign(m_app.Score, checked16::sub(m_app.Score, 5));
            qCInfo(gameLog).noquote() << "miss score" << m_app.Score;
        }
    }
    if (const auto move = checked16::mul(step, Move_Dir))
        Pic_CMD.Left -= *move;
}

void GameRules::Timer1_Timer()
{
    if (Paused)
        return;
    if (Time_Left <= 0) {
        Timer1_Enabled = Timer2_Enabled = Timer3_Enabled = false;
        endFlash();
        Pic_Men_Visible = false;
        Pic_Arrow.Visible = false;
        Img_Power_Visible = false;
        Pic_CMD.Visible = false;
        play("\\timeout.wav");
        Game_State = Finish;
        signTheEnd("time out", QStringLiteral("시간 끝"));
        if (recordsKept)
            m_app.verseRecords.gameTimedOut(m_laidOutVerse, m_app.Score, int(m_countedLevel), today());
        return;
    }
    checked16::assign(Time_Left, checked16::sub(Time_Left, 1));
    Display_Time();
    play(Time_Left >= 10 ? "\\timer.wav" : "\\clock2.wav");
}

void GameRules::Command3_Click()
{
    if (Timer1_Enabled || Paused)
        return;
    // At the top of the range the clock keeps its time, and starts over from it.
    setTimeLimit(checked16::add(startSeconds(), 30).value_or(static_cast<int16_t>(startSeconds())));
}

void GameRules::Command4_Click()
{
    if (Timer1_Enabled || Paused || startSeconds() <= 30)
        return;
    setTimeLimit(static_cast<int16_t>(startSeconds() - 30));
}

// After a game, the score and the verse's record; before one, the record of
// the chosen verse. A running game holds while the panel is open.
void GameRules::Label7_Click()
{
    if (Game_State == No) {
        showNotice({}, {ChooseABoxFirst}, HintSeconds);
        return;
    }
    if (Game_State == Ing && !Paused) {
        pause();
        m_pausedForScorePanel = true;
    }
    showRecord(Game_State == Finish);
}

// The record of the level the game counts as; before a start, of the level
// chosen. Without a score, a line for each level follows.
void GameRules::showRecord(bool withScore)
{
    const Level shown = Game_State == Ready ? level : m_countedLevel;
    const VerseRecord record = m_app.verseRecords.record(m_laidOutVerse, int(shown));
    Label_Level = levelName(shown);
    QStringList levels;
    int playedAtAll = 0;
    for (int l = 1; l <= Levels; ++l) {
        const VerseRecord atLevel = m_app.verseRecords.record(m_laidOutVerse, l);
        playedAtAll += atLevel.played;
        levels << QStringLiteral("%1단계 완성 %2번 · 최고 점수 %3")
                      .arg(l)
                      .arg(atLevel.completed)
                      .arg(atLevel.bestScore ? QString::number(*atLevel.bestScore) : QStringLiteral("-"));
    }
    Label_AllLevels = withScore || playedAtAll == 0 ? QString() : levels.join(u'\n');
    Label_ScoreVerse = Verse_Ref;
    Label1 = withScore ? QString::number(m_app.Score) : QString();
    Label_BestScore = QStringLiteral("최고 점수 ") + (record.bestScore ? QString::number(*record.bestScore) : QStringLiteral("-"));
    Label_Completed = QStringLiteral("완성 %1번").arg(record.completed);
    Label_TimeLeft = record.mostTimeLeft ? QStringLiteral("가장 많이 남긴 시간 ") + clockText(*record.mostTimeLeft) : QString();
    if (!withScore && record.played == 0) {
        Label_BestScore = QStringLiteral("아직 기록이 없습니다");
        Label_Completed.clear();
    }
    Pic_Score_Visible = true;
}

void GameRules::Label1_Click()
{
    Pic_Score_Click();
}

void GameRules::Pic_Score_Click()
{
    Pic_Score_Visible = false;
    if (m_pausedForScorePanel)
        resume();
}

// The verse panel holds a running game while it is open.
void GameRules::Label4_Click()
{
    if (Game_State == Ing && !Paused) {
        pause();
        m_pausedForVersePanel = true;
    }
    if (Game_State == Ing && m_countedLevel == Level::FromMemory) {
        m_countedLevel = Level::InOrder;
        Label_PanelLevel = CountedAsInOrder;
        if (recordsKept)
            m_app.verseRecords.gameMovedLevel(m_laidOutVerse, int(Level::FromMemory), int(Level::InOrder));
    }
    Picture4_Visible = true;
}

void GameRules::Label8_Click()
{
    Picture4_Visible = false;
    if (m_pausedForVersePanel)
        resume();
}
