#pragma once

#include "game_clock.h"
#include "game_pause.h"
#include "layout/game_toolkit.h"
#include "play_terms.h"
#include "score_keeper.h"
#include "shot.h"
#include "verses/verse_records.h"
#include "word_round.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct AppState;
class SoundPlayer;

// One game's phases and handlers, over its parts: the clock, the round of
// words, the shot, the pause and the score with the verse's record. Whoever hosts a game owns the timers, feeds the
// handlers and shows this state after each one; tests step the handlers
// directly. Timer*_Enabled say which timers run.
class GameRules : private GameClock, private WordRound, private Shot, private GamePause, private ScoreKeeper
{
public:
    static constexpr int TileCount = WordRound::TileCount;
    static constexpr int PanelLines = WordRound::PanelLines;
    static constexpr int FlashTicks = WordRound::FlashTicks;
    static constexpr int Levels = VerseRecords::Levels;
    using Level = play::Level;
    using WordColor = play::WordColor;
    using Control = play::Control;
    using Tile = WordRound::Tile;

    // A verse box's mark for the verse it holds: a star for each level up to
    // the highest at which it was completed.
    enum class BoxMark { None, Star, TwoStars, ThreeStars };

    GameRules(AppState &app, const CaptionMeasurer &measurer, RandomSource &random, SoundPlayer &sound);

    void Form_Load();

    void GBox_Click(int Index);
    void Command1_Click();
    // Ends a running game as the clock running out does.
    void stopGame();
    // Outside a running game: no verse laid out, as at the start.
    void clearField();
    // The clock's start, outside a game, as the player sets it: it then no
    // longer grows with the verse. byPlayer false gives the clock back to the levels.
    void setTimeLimit(int16_t seconds, bool byPlayer = true);
    bool clockSetByPlayer() const { return setByPlayer(); }
    // The clock was given more than the minute for the verse's length.
    bool clockFitsVerse() const;
    // A verse just put into the box: when another box holds it too, a notice
    // says that they share one record and one star.
    void pointOutSharedVerse(int Index);
    void Img_Power_MouseDown();
    void Img_Power_MouseUp();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    // A shot on a touch screen, judged as the arrow's: a tap on the box while it
    // showed tile `shownWord`'s word, or beside the box (none).
    using Outcome = Shot::Outcome;
    Outcome tapShot(std::optional<int> shownWord);
    void Command3_Click();
    void Command4_Click();
    void Label7_Click();
    void Label1_Click();
    void Pic_Score_Click();
    void Label4_Click();
    void Label8_Click();

    // A running game stops where it stands: clock, target box and arrow keep
    // still and the bow cannot be drawn, until resume() goes on from there.
    // Outside a running game both do nothing.
    void pause();
    void resume();
    void togglePause();

    bool running() const;
    // Whether the shoot button can be pressed: shown, no panel lies over it,
    // and the game is not paused.
    bool shootButtonReachable() const;
    // Whether a panel lies over the field.
    using GamePause::panelOpen;

    // A short sign over the play field: how a game ended, or what to do
    // first when a click cannot act yet. The host takes it down after
    // `seconds` or on a click; a box click or a start does too.
    struct Notice
    {
        QString heading;
        QStringList lines;
        int seconds = 0;
        int serial = 0; // tells one notice from the next with the same text
    };
    void dismissNotice();

    // The level is chosen outside a running game.
    void setLevel(Level chosen);
    void nextLevel(); // 1단계 → 2단계 → 3단계 → 1단계
    // The level the current or last game counts as: a 3단계 game in which the
    // verse panel was opened counts as 2단계.
    Level countedLevel() const { return counted(); }
    // At 3단계 a tile's face shows no word until the word is hit.
    bool wordHidden(int Index) const;

    static QString levelName(Level level);

    BoxMark boxMark(int Index) const;
    // The verse in the box is due for review today.
    bool dueForReview(int Index) const;
    int versesDueForReview() const;
    // The verse box chosen for play, from its click on; -1 before any.
    int chosenBox() const;

    QString Game_State;
    using GameClock::Time_Limit;
    using GameClock::Time_Left;
    using GameClock::Label_T;
    using WordRound::Word_Count;
    using WordRound::Word_Hit;
    using WordRound::Verse_Ref;
    using WordRound::Label2;
    using WordRound::VersePanel;
    using WordRound::tiles;
    using WordRound::playableWords;
    using WordRound::openWords;
    using WordRound::allHit;
    using Shot::Target_No;
    using Shot::Hit_Flag;
    using Shot::Move_Dir;
    using Shot::Pic_CMD;
    using Shot::Label_CMD;
    using Shot::Shape_CMD_Width;
    using Shot::Label_CMD_Visible;
    using Shot::Shape_CMD_Visible;
    using Shot::Pic_Arrow;
    using Shot::Pic_Men_Visible;
    using Shot::Pic_Men_Frame;
    using Shot::Img_Power_Visible;

    int Combo1_ListIndex = -1; // the speed, set by the window when the user picks one
    QString Label1 = QStringLiteral("100");
    // Under the score: the verse's record, written with Label1.
    QString Label_BestScore;
    QString Label_Completed;
    using GamePause::Picture4_Visible;
    using GamePause::Pic_Score_Visible;
    using GamePause::Timer1_Enabled;
    using GamePause::Timer2_Enabled;
    using GamePause::Timer3_Enabled;
    using GamePause::Paused;
    std::optional<Notice> notice;
    // On the score panel: the verse it speaks of, and its most time left.
    QString Label_ScoreVerse;
    QString Label_TimeLeft;
    Level level = Level::Look;
    using ScoreKeeper::recordsKept;
    using ScoreKeeper::score;
    // The local calendar day; tests set a day of their own.
    std::function<QDate()> today = &QDate::currentDate;
    // On the score panel: the level its record speaks of; with no score on it,
    // each level's completions and best score, one line each.
    QString Label_Level;
    QString Label_AllLevels;
    // On the verse panel: says when opening it turned a 3단계 game into 2단계.
    QString Label_PanelLevel;

private:
    int startSeconds() const;
    void setClock();
    void tellClockFitsVerse();
    void Clear_CMD();
    void layOutBox(int Index);
    void Display_CMD2();
    void Complete_All();
    void play(const char *literal);
    void showNotice(QString heading, QStringList lines, int seconds);
    // The panel with the laid-out verse's record; after a game, with its score.
    void showRecord(bool withScore);
    void signTheEnd(const char *logged, const QString &heading);
    void wrongWord();
    std::optional<int> wordWanted() const;
    Outcome scoreShot(Outcome outcome);

    AppState &m_app;
    int m_notices = 0;
    const CaptionMeasurer &m_measurer;
    RandomSource &m_random;
    SoundPlayer &m_sound;
};
