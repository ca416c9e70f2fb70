#pragma once

#include <array>

// The three timers of a game, and holding them still: while the game is
// paused, and while a panel opened during the game lies over the field.
class GamePause
{
public:
    // Holds every timer where it stands; nothing when already held.
    void hold();
    // The timers as they were, the panels' holds given up; nothing unless held.
    void release();
    void stopTimers();
    // A panel opened during a running game holds it until that panel closes.
    void openVersePanel(bool holdTheGame);
    void closeVersePanel();
    void openScorePanel(bool holdTheGame);
    void closeScorePanel();
    bool panelOpen() const { return Picture4_Visible || Pic_Score_Visible; }

    bool Timer1_Enabled = false;
    bool Timer2_Enabled = false;
    bool Timer3_Enabled = false;
    bool Paused = false;
    bool Picture4_Visible = false;
    bool Pic_Score_Visible = false;

private:
    void openPanel(bool &visible, bool &heldForIt, bool holdTheGame);
    void closePanel(bool &visible, bool heldForIt);

    std::array<bool, 3> m_timersBeforePause{};
    bool m_heldForVersePanel = false;
    bool m_heldForScorePanel = false;
};
