#pragma once

#include <QString>
#include <cstdint>

struct AppState;

// The game window's state and its handlers, apart from widgets and real time.
// FrmMain owns the timers and copies this state into its controls after each
// handler; tests step the handlers directly.
class GameRules
{
public:
    explicit GameRules(AppState &app);

    void Form_Load();

    QString Game_State;
    int16_t Time_Limit = 0;
    int16_t Time_Left = 0;

    // Controls as the window shows them.
    QString Label_T = QStringLiteral("1:00");
    int Combo1_ListIndex = -1;
    bool Timer1_Enabled = false;
    bool Timer2_Enabled = false;
    bool Timer3_Enabled = false;
    bool Picture4_Visible = false;
    bool Pic_Score_Visible = false;
    bool Pic_CMD_Visible = true;
    bool Label_CMD_Visible = false;
    bool Shape_CMD_Visible = false;
    bool Pic_Men_Visible = false;
    bool Pic_Arrow_Visible = false;
    bool Img_Power_Visible = false;

private:
    AppState &m_app;
};
