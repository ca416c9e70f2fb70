#pragma once

#include "clock_seeded_random.h"
#include "game_session.h"
#include "layout/display_scale.h"
#include "play_keys.h"
#include "widgets/font_measurer.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

struct AppState;
class CHBible_Input;
class ContestStage;
class FieldView;
class PlayInput;
class PlayerStage;
class SidePanels;
class Sound;
class VerseBoxRow;
class WindowFit;
namespace Ui { class FrmMain; }

// The game window: makes the parts of the window and the game's session and
// connects them. Input goes to the session; after each handler the parts
// show what the rules hold.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMain(AppState &app, QWidget *parent = nullptr);
    ~FrmMain() override;

    const GameRules &rules() const { return m_session->rules(); }

    void setDisplay(display_scale::Choice choice);
    // Shows the game in a window at the display's factor, or full screen.
    void showGame();
    // A verse set from outside (a file double-clicked): into the boxes through
    // the editor, which opens on box 1 unless it is open already.
    void openVerseSet(const QString &path);
    void openContest();
    // "누가 하나요?" between games; the progress page of the player playing.
    void openPlayers();
    void openProgress();
    const PlayerStage *playerStage() const { return m_players; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectParts();
    void doAsked(play_keys::Action action);
    CHBible_Input *openEditor(int box);
    void Label9_Click();
    void Command2_Click();
    void toggleMute();
    void usePlayer(int id);
    void renderPlayer();
    void renderPictures();
    void render();
    void fitClockText();

    AppState &m_app;
    std::unique_ptr<Ui::FrmMain> m_ui;
    std::unique_ptr<Sound> m_sound;
    FontMeasurer m_measurer;
    ClockSeededRandom m_random;
    GameSession *m_session;
    VerseBoxRow *m_boxes;
    FieldView *m_field;
    SidePanels *m_panels;
    PlayInput *m_input;
    WindowFit *m_fit;
    QPointer<CHBible_Input> m_editor;
    ContestStage *m_contest = nullptr; // made when first opened
    PlayerStage *m_players = nullptr;
    QPixmap m_background;
    qreal m_picturesRatio = 0; // what the pictures were rendered for
};
