#pragma once

#include "play/contest_rules.h"
#include "play/game_rules.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VerseTable;

// The contest's set-up: the teams with their names and colours, the level,
// the clock, the verses and the rounds. The class's phones are set up alike,
// without teams. What was chosen is kept for next time, for each apart.
class ContestSetup : public QDialog
{
    Q_OBJECT

public:
    struct Choice
    {
        ContestRules::Settings settings;
        GameRules::Level level = GameRules::Level::Look;
        int seconds = 60;
    };

    enum class Purpose { Contest, Class };

    // The level, the clock and the box offered first are the game's own.
    ContestSetup(const VerseTable &verses, GameRules::Level level, int seconds, int box, QWidget *parent,
                 Purpose purpose = Purpose::Contest);

    Choice choice() const;

private:
    void showTeams(int count);
    void save() const;

    QString m_key; // where the choice is kept

    QSpinBox *m_teamCount;
    std::array<QLineEdit *, ContestRules::MaxTeams> m_names{};
    std::array<QPushButton *, ContestRules::MaxTeams> m_colourButtons{};
    std::array<quint32, ContestRules::MaxTeams> m_colours{};
    QComboBox *m_level;
    QSpinBox *m_seconds;
    QComboBox *m_box;
    QComboBox *m_boxesInTurn;
    QSpinBox *m_rounds;
};
