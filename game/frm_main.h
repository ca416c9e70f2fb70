#pragma once

#include "play/clock_seeded_random.h"
#include "play/game_session.h"
#include "layout/display_scale.h"
#include "play_keys.h"
#include "widgets/font_measurer.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

struct AppState;
class ChildWindows;
class FieldControls;
class FieldView;
class PlayInput;
class PlayerStage;
class SidePanels;
class GameSound;
class VerseBoxRow;
class WindowFit;
namespace Ui { class FrmMain; }

// The game window: loads its design, makes its parts and the game's session,
// and connects them. Input goes to the session; after each handler the parts
// show what the rules hold.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMain(AppState &app, QWidget *parent = nullptr);
    ~FrmMain() override;

    const GameRules &rules() const { return m_session->rules(); }

    // How the game is to be shown: set before it is first shown, so that its
    // pictures render for that size while the splash is still up.
    void setDisplay(display_scale::Choice choice);
    // Shows the game in a window at the display's factor, or full screen.
    void showGame();
    void openVerseSet(const QString &path);
    void openContest();
    void openPlayers();
    void openProgress();
    const PlayerStage *playerStage() const;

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
    void toggleMute();
    void renderPictures();
    void render();

    std::unique_ptr<Ui::FrmMain> m_ui;
    std::unique_ptr<GameSound> m_sound;
    FontMeasurer m_measurer;
    ClockSeededRandom m_random;
    GameSession *m_session;
    VerseBoxRow *m_boxes;
    FieldView *m_field;
    SidePanels *m_panels;
    FieldControls *m_controls;
    WindowFit *m_fit;
    ChildWindows *m_windows;
    PlayInput *m_input;
    QImage m_background; // the biggest picture, held as rendered (see pictures::renderAsImage)
    qreal m_picturesRatio = 0; // what the pictures were rendered for
};
