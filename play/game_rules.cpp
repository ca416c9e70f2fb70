#include "game_rules.h"

#include "game_texts.h"
#include "levels.h"
#include "platform/sound_player.h"
#include "verses/app_state.h"
#include "verses/box_filling.h"

#include <QList>
#include <QLoggingCategory>

// Off unless QT_LOGGING_RULES="kestrel.game.info=true": what the box carries
// and how each shot is judged, for scripts that play the game.
Q_LOGGING_CATEGORY(gameLog, "kestrel.game", QtWarningMsg)

namespace {

const QString No = QStringLiteral("no");
const QString Ready = QStringLiteral("ready");
const QString Ing = QStringLiteral("ing");
const QString Finish = QStringLiteral("finish");

constexpr int HintSeconds = 2;
constexpr int SharedVerseSeconds = 4;
constexpr int EndOfGameSeconds = 4;

VerseKey verseInRow(const VerseTable &table, int row)
{
    const auto column = [&](int c) { return table.cell(row, c).value_or(QString()); };
    return {column(VerseTable::Text), column(VerseTable::Book), column(VerseTable::Chapter), column(VerseTable::Verse)};
}

} // namespace

GameRules::GameRules(AppState &app, const CaptionMeasurer &measurer, RandomSource &random, SoundPlayer &sound)
    : ScoreKeeper(app), m_app(app), m_measurer(measurer), m_random(random), m_sound(sound)
{
}

void GameRules::play(const char *literal)
{
    m_sound.play(QString::fromLatin1(literal));
}

bool GameRules::running() const
{
    return Game_State == Ing;
}

bool GameRules::shootButtonReachable() const
{
    return Img_Power_Visible && !panelOpen() && !Paused;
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

void GameRules::nextLevel()
{
    setLevel(static_cast<Level>(static_cast<int>(level) % Levels + 1));
}

bool GameRules::wordHidden(int Index) const
{
    return Game_State != No && WordRound::wordHidden(Index, levels::hidesWordsUntilHit(level));
}

QString GameRules::levelName(Level level)
{
    return levels::name(level);
}

int GameRules::startSeconds() const
{
    return GameClock::startSeconds(level, playableWords());
}

bool GameRules::clockFitsVerse() const
{
    return Game_State != No && !setByPlayer() && startSeconds() > Time_Limit;
}

void GameRules::tellClockFitsVerse()
{
    if (clockFitsVerse())
        showNotice({}, game_texts::clockFitsVerse(GameClock::text(Time_Left)), SharedVerseSeconds);
}

void GameRules::setClock()
{
    startFrom(startSeconds());
}

void GameRules::setTimeLimit(int16_t seconds, bool byPlayer)
{
    if (Game_State != Ing && setLimit(seconds, byPlayer))
        setClock();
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
    if (Game_State == Ing)
        hold();
}

void GameRules::resume()
{
    release();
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
    resetScore();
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
    layOut(verseInRow(m_app.Verse_Table, m_app.Play_Slot), m_measurer);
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

void GameRules::pointOutSharedVerse(int Index)
{
    const VerseKey verse = verseInRow(m_app.Verse_Table, Index);
    const QList<int> others
        = box_filling::boxesHolding(m_app.Verse_Table, {verse.text, verse.book, verse.chapter, verse.verse}, Index);
    if (!others.isEmpty())
        showNotice({}, game_texts::sharedVerse(box_filling::boxNames(others)), SharedVerseSeconds);
}

void GameRules::Clear_CMD()
{
    Picture4_Visible = false;
    Pic_Score_Visible = false; // a key can choose a box under it: it spoke of the verse before
    WordRound::clear();
    resetScore();
}

void GameRules::Command1_Click()
{
    if (Game_State == No)
        showNotice({}, {game_texts::ChooseABoxFirst}, HintSeconds);
    if (Game_State == Finish) // the same verse again
        layOutBox(m_app.Play_Slot);
    if (Game_State != Ready)
        return;
    dismissNotice();
    Picture4_Visible = false;
    Pic_Score_Visible = false; // the record panel, open before the start
    Game_State = Ing;
    Label_PanelLevel.clear();
    started(laidOutVerse(), level, today());
    begin(level);
    startRow();
    Display_CMD2();
    Pic_CMD.Visible = true;
    Label_CMD_Visible = true;
    Shape_CMD_Visible = true;
    play("\\start.wav");
    Timer1_Enabled = true;
    restBow();
}

// The box takes the next word the level draws.
void GameRules::Display_CMD2()
{
    const int n = levels::wordToCarry(level, openWords(), m_random);
    if (n < 0)
        return;
    carry(n, tiles[n].caption, tiles[n].targetWordWidth);
    qCInfo(gameLog).noquote() << "carries" << Label_CMD;
    Timer2_Enabled = true;
}

// Costs the word's points, and the box starts again from the left with another.
// The arrow is spent on it: the bow is ready again at once, and the shot is not
// judged a second time against the new word.
void GameRules::wrongWord()
{
    play("\\whik.wav");
    Timer3_Enabled = false;
    startOverAfterWrongWord();
    if (Target_No >= 0 && Target_No < TileCount) {
        lose(WordRound::points(Target_No));
        flash(Target_No);
        qCInfo(gameLog).noquote() << "wrong word" << tiles[Target_No].caption << "score" << score();
    }
    Display_CMD2();
}

void GameRules::Complete_All()
{
    if (!allHit()) {
        Display_CMD2();
        return;
    }
    stopTimers();
    endFlash();
    putAway();
    play("\\applous.WAV");
    Game_State = Finish;
    signTheEnd("completed", QStringLiteral("완성!"));
    const QStringList review = completed(Time_Left, today());
    if (notice)
        notice->lines.append(review);
}

// The sign over the field, against the verse's best score so far at the
// level the game counts as.
void GameRules::signTheEnd(const char *logged, const QString &heading)
{
    qCInfo(gameLog).noquote() << logged << "score" << score() << "level" << int(counted());
    showNotice(heading, endOfGame(), EndOfGameSeconds);
}

void GameRules::Img_Power_MouseDown()
{
    if (!Paused)
        drawBow();
}

void GameRules::Img_Power_MouseUp()
{
    if (Paused)
        return;
    loose();
    Timer3_Enabled = true;
}

// The arrow flies; a hit box rises with it and, out of the field, counts.
void GameRules::Timer3_Timer()
{
    if (Paused)
        return;
    switch (flyArrow()) {
    case Flight::Spent:
        Timer3_Enabled = false;
        break;
    case Flight::Flying:
        break;
    case Flight::BoxRising:
        fadeFlash();
        break;
    case Flight::BoxGone:
        fadeFlash();
        markHit(Target_No);
        Complete_All();
        break;
    }
}

// The box moves, turning at the ends (from 2단계 with another word), and the
// arrow is judged where it meets the box's row.
void GameRules::Timer2_Timer()
{
    if (Paused)
        return;
    fadeFlash();
    if (turnAtTheEnds() && level != Level::Look) {
        Display_CMD2(); // another word at each turn, its box inside the field
        keepInsideTheField();
    }
    if (scoreShot(judge(wordWanted())) == Outcome::Hit)
        Timer2_Enabled = false; // the box rises with the arrow
    moveBox(stepFor(Combo1_ListIndex));
}

// At 1단계 any word the box carries; from 2단계 the next in order.
std::optional<int> GameRules::wordWanted() const
{
    return level == Level::Look ? std::nullopt : std::optional<int>(nextInOrder());
}

// What a shot's outcome gains or costs.
Shot::Outcome GameRules::scoreShot(Outcome outcome)
{
    switch (outcome) {
    case Outcome::None:
        break;
    case Outcome::WrongWord:
        wrongWord();
        break;
    case Outcome::Hit:
        play("\\right.wav");
        gain(WordRound::points(Target_No));
        qCInfo(gameLog).noquote() << "hit" << Label_CMD << "score" << score();
        break;
    case Outcome::Miss:
        play("\\whik.wav");
        lose(5);
        qCInfo(gameLog).noquote() << "miss score" << score();
        break;
    }
    return outcome;
}

// A tap hits at once: the word is filled in and the box takes the next.
Shot::Outcome GameRules::tapShot(std::optional<int> shownWord)
{
    if (Game_State != Ing || Paused)
        return Outcome::None;
    const int struck = Target_No;
    const Outcome outcome = scoreShot(judgeTap(shownWord, wordWanted()));
    if (outcome == Outcome::Hit) {
        markHit(struck);
        Complete_All();
    }
    return outcome;
}

void GameRules::Timer1_Timer()
{
    if (Paused)
        return;
    if (tick()) {
        play(Time_Left >= 10 ? "\\timer.wav" : "\\clock2.wav");
        return;
    }
    stopTimers();
    endFlash();
    putAway();
    play("\\timeout.wav");
    Game_State = Finish;
    signTheEnd("time out", QStringLiteral("시간 끝"));
    timedOut(today());
}

void GameRules::Command3_Click()
{
    if (!Timer1_Enabled && !Paused)
        setTimeLimit(raised(startSeconds()));
}

void GameRules::Command4_Click()
{
    if (Timer1_Enabled || Paused)
        return;
    if (const auto lower = lowered(startSeconds()))
        setTimeLimit(*lower);
}

// After a game, the score and the verse's record; before one, the record of
// the chosen verse. A running game holds while the panel is open.
void GameRules::Label7_Click()
{
    if (Game_State == No) {
        showNotice({}, {game_texts::ChooseABoxFirst}, HintSeconds);
        return;
    }
    showRecord(Game_State == Finish);
    openScorePanel(Game_State == Ing);
}

// The record of the level the game counts as; before a start, of the level chosen.
void GameRules::showRecord(bool withScore)
{
    const Level shown = Game_State == Ready ? level : counted();
    game_texts::RecordPanel panel = game_texts::recordPanel(m_app.verseRecords, laidOutVerse(), Verse_Ref, shown,
                                                            withScore ? std::optional<int>(score()) : std::nullopt);
    Label_Level = std::move(panel.Label_Level);
    Label_AllLevels = std::move(panel.Label_AllLevels);
    Label_ScoreVerse = std::move(panel.Label_ScoreVerse);
    Label1 = std::move(panel.Label1);
    Label_BestScore = std::move(panel.Label_BestScore);
    Label_Completed = std::move(panel.Label_Completed);
    Label_TimeLeft = std::move(panel.Label_TimeLeft);
}

void GameRules::Label1_Click()
{
    Pic_Score_Click();
}

void GameRules::Pic_Score_Click()
{
    closeScorePanel();
}

// The verse panel holds a running game while it is open; at 3단계 the game
// then counts as 2단계.
void GameRules::Label4_Click()
{
    openVersePanel(Game_State == Ing);
    if (Game_State == Ing && countAsInOrder())
        Label_PanelLevel = game_texts::CountedAsInOrder;
}

void GameRules::Label8_Click()
{
    closeVersePanel();
}
