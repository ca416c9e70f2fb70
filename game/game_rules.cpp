#include "game_rules.h"

#include "verses/app_state.h"

GameRules::GameRules(AppState &app) : m_app(app) {}

void GameRules::Form_Load()
{
    Game_State = QStringLiteral("no");
    Time_Limit = 60;
    Time_Left = 60;
    m_app.Score = 0;
    Combo1_ListIndex = 0;
}
