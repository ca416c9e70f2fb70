#pragma once

#include "layout/game_toolkit.h"
#include "layout/tile_layout.h"
#include "layout/verse_panel.h"
#include "verses/verse_records.h"

#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct AppState;
class SoundPlayer;

// The game window's state and handlers, apart from widgets and real time.
// FrmMain owns the timers, feeds the handlers and draws this state after each
// one; tests step the handlers directly. Positions are pixels of the control's
// container; Timer*_Enabled say which timers run.
class GameRules
{
public:
    static constexpr int TileCount = tile_layout::TileCount;
    static constexpr int PanelLines = verse_panel::Lines;

    struct Control
    {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;
        bool Visible = false;
    };

    // Red: a wrong word's tile, for a moment. A word not hit yet is PaleGreen
    // at 1단계 and ToFind, which reads well, where it must be found in order.
    enum class WordColor { DarkGreen, PaleGreen, ToFind, Blue, Red };

    // 1단계 보고 쏘기: any word the box carries. 2단계 차례대로: the words in the
    // verse's order, the reference last. 3단계 외워서: as 2단계, with every word
    // hidden until it is hit.
    enum class Level { Look = 1, InOrder = 2, FromMemory = 3 };
    static constexpr int Levels = VerseRecords::Levels;
    // Tile flashes last this many ticks of the moving box (or the rising one).
    static constexpr int FlashTicks = 8;

    // A verse box's mark for the verse it holds: a star for each level up to
    // the highest at which it was completed.
    enum class BoxMark { None, Star, TwoStars, ThreeStars };

    // One word tile: the body R_cmd in the tile field, the face R_Shape and the
    // word R_Label inside it at (4, 4) and (6, 6).
    struct Tile
    {
        Control R_cmd;
        QString caption;
        QSizeF labelSize;
        QSizeF shapeSize;
        WordColor color = WordColor::DarkGreen;
    };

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
    bool clockSetByPlayer() const { return m_clockSetByPlayer; }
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

    // Whether the shoot button can be pressed: shown, no panel lies over it,
    // and the game is not paused.
    bool shootButtonReachable() const;

    // A short sign over the play field: how a game ended, or what to do
    // first when a click cannot act yet. The window takes it down after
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
    Level countedLevel() const { return m_countedLevel; }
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
    int16_t Time_Limit = 0;
    int16_t Time_Left = 0;
    int16_t Word_Count = 0;
    std::array<int16_t, TileCount> Word_Hit{};
    QString Verse_Ref;
    int16_t Target_No = 0;
    int16_t Hit_Flag = 0;
    int16_t Move_Dir = 0;

    // Controls as the window shows them, with their design values.
    int Combo1_ListIndex = -1; // set by the window when the user picks a speed
    QString Label_T = QStringLiteral("1:00");
    QString Label1 = QStringLiteral("100");
    // Under the score: the verse's record, written with Label1.
    QString Label_BestScore;
    QString Label_Completed;
    std::array<QString, PanelLines> Label2;
    verse_panel::Fitted VersePanel; // shown instead when Label2 does not hold the verse
    std::array<Tile, TileCount> tiles;
    Control Pic_CMD{94, 168, 207, 43, true};
    QString Label_CMD;
    double Shape_CMD_Width = 153;
    bool Label_CMD_Visible = false;
    bool Shape_CMD_Visible = false;
    Control Pic_Arrow{262, 468, 15, 100, false};
    bool Pic_Men_Visible = false;
    int Pic_Men_Frame = 0; // the archer frame last painted: 0 at rest, 1 drawn
    bool Img_Power_Visible = false;
    bool Picture4_Visible = false;
    bool Pic_Score_Visible = false;
    bool Timer1_Enabled = false;
    bool Timer2_Enabled = false;
    bool Timer3_Enabled = false;
    bool Paused = false;
    std::optional<Notice> notice;
    // On the score panel: the verse it speaks of, and its most time left.
    QString Label_ScoreVerse;
    QString Label_TimeLeft;
    Level level = Level::Look;
    bool recordsKept = true; // false: games leave the verses' records as they are (a contest's)
    // The local calendar day; tests set a day of their own.
    std::function<QDate()> today = &QDate::currentDate;
    // On the score panel: the level its record speaks of; with no score on it,
    // each level's completions and best score, one line each.
    QString Label_Level;
    QString Label_AllLevels;
    // On the verse panel: says when opening it turned a 3단계 game into 2단계.
    QString Label_PanelLevel;

private:
    // The clock's start for the verse laid out and the level.
    int startSeconds() const;
    void setClock();
    void tellClockFitsVerse();
    void Clear_CMD();
    void layOutBox(int Index);
    void Display_CMD();
    void Display_Time();
    void Display_CMD2();
    void Complete_All();
    void Default_Arrow();
    void play(const char *literal);
    void showNotice(QString heading, QStringList lines, int seconds);
    // The panel with the laid-out verse's record; after a game, with its score.
    void showRecord(bool withScore);
    void signTheEnd(const char *logged, const QString &heading);
    // Only words that have a tile take part in a game.
    int playableWords() const;
    // The word for the box, as the level draws it; -1: none left.
    int wordToCarry();
    int nextWordInOrder() const;
    void wrongWord();
    void flash(int Index);
    void fadeFlash();
    void endFlash();

    AppState &m_app;
    VerseKey m_laidOutVerse; // the verse of the tiles, whatever its box holds by now
    std::array<bool, 3> m_timersBeforePause{};
    bool m_pausedForVersePanel = false;
    bool m_pausedForScorePanel = false;
    int m_notices = 0;
    Level m_countedLevel = Level::Look;
    bool m_clockSetByPlayer = false; // ▲ ▼ or a contest set the clock: it keeps that time
    int m_flashTile = -1;
    int m_flashTicksLeft = 0;
    const CaptionMeasurer &m_measurer;
    RandomSource &m_random;
    SoundPlayer &m_sound;
};
