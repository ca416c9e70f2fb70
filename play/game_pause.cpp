#include "game_pause.h"

void GamePause::hold()
{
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
    m_heldForVersePanel = false;
    m_heldForScorePanel = false;
}

void GamePause::stopTimers()
{
    Timer1_Enabled = Timer2_Enabled = Timer3_Enabled = false;
}

void GamePause::openVersePanel(bool holdTheGame)
{
    if (holdTheGame && !Paused) {
        hold();
        m_heldForVersePanel = true;
    }
    Picture4_Visible = true;
}

void GamePause::closeVersePanel()
{
    Picture4_Visible = false;
    if (m_heldForVersePanel)
        release();
}

void GamePause::openScorePanel(bool holdTheGame)
{
    if (holdTheGame && !Paused) {
        hold();
        m_heldForScorePanel = true;
    }
    Pic_Score_Visible = true;
}

void GamePause::closeScorePanel()
{
    Pic_Score_Visible = false;
    if (m_heldForScorePanel)
        release();
}
