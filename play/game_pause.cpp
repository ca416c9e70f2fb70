/*
 * Pauses a game by saving its three timer flags, clearing them and putting them back on release.
 * Each panel remembers whether it took the hold, so closing it leaves a pause made otherwise in
 * place.
 */
#include "game_pause.h"

void GamePause::hold()
{
    // A second hold would save the stopped timers over the real ones, and release would then
    // restart none.
    if (Paused)
        return;
    m_timersBeforePause = {Timer1_Enabled, Timer2_Enabled, Timer3_Enabled};
    stopTimers();
    Paused = true;
}

void GamePause::release()
{
    if (!Paused)
        return;
    Timer1_Enabled = m_timersBeforePause[0];
    Timer2_Enabled = m_timersBeforePause[1];
    Timer3_Enabled = m_timersBeforePause[2];
    Paused = false;
    // Both panel flags go too, so a panel closed later does not release a newer hold.
    m_heldForVersePanel = false;
    m_heldForScorePanel = false;
}

void GamePause::stopTimers()
{
    Timer1_Enabled = Timer2_Enabled = Timer3_Enabled = false;
}

void GamePause::openPanel(bool &visible, bool &heldForIt, bool holdTheGame)
{
    if (holdTheGame && !Paused) {
        hold();
        heldForIt = true;
    }
    visible = true;
}

void GamePause::closePanel(bool &visible, bool heldForIt)
{
    visible = false;
    if (heldForIt)
        release();
}

void GamePause::openVersePanel(bool holdTheGame)
{
    openPanel(Picture4_Visible, m_heldForVersePanel, holdTheGame);
}

void GamePause::closeVersePanel()
{
    closePanel(Picture4_Visible, m_heldForVersePanel);
}

void GamePause::openScorePanel(bool holdTheGame)
{
    openPanel(Pic_Score_Visible, m_heldForScorePanel, holdTheGame);
}

void GamePause::closeScorePanel()
{
    closePanel(Pic_Score_Visible, m_heldForScorePanel);
}
