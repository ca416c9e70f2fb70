#pragma once

#include "clock_seeded_random.h"
#include "layout/display_scale.h"
#include "widgets/font_measurer.h"
#include "game_rules.h"
#include "held_key.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

struct AppState;
class CaptionLabel;
class CHBible_Input;
class ContestStage;
class FieldSign;
class QLabel;
class QScrollArea;
class PictureBox;
class PlayerStage;
class Shape;
class Sound;
class VerseLines;
namespace Ui { class FrmMain; }

// The game window: feeds the user's input and its three timers to GameRules
// and shows the rules' state after every handler.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMain(AppState &app, QWidget *parent = nullptr);
    ~FrmMain() override;

    const GameRules &rules() const { return m_rules; }

    // How the game is to be shown: set before it is first shown, so that its
    // pictures render for that size while the splash is still up.
    void setDisplay(display_scale::Choice choice);
    // Shows the game in a window at the display's factor, or full screen.
    void showGame();
    // A verse set from outside (a file double-clicked): into the boxes through
    // the editor, which opens on box 1 unless it is open already.
    void openVerseSet(const QString &path);
    // Runs a handler of the rules from outside the window, as its own controls do.
    void playRules(const std::function<void(GameRules &)> &handler);
    void openContest();
    // "누가 하나요?" between games; the progress page of the player playing.
    void openPlayers();
    void openProgress();
    const PlayerStage *playerStage() const { return m_players; }

signals:
    // After every handler of the rules, once the window shows its outcome.
    void handled();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Form_Load();
    void Set_Init();
    void Form_Resize();
    void GBox_MouseDown(int Index, Qt::MouseButton Button);
    CHBible_Input *openEditor(int box);
    void Label9_Click();
    void Command2_Click();
    void spaceReleased();
    void playKeyPressed(QKeyEvent *event);
    void toggleMute();
    void saveLevel();
    // The player's records, level and name in place of the one playing.
    void usePlayer(int id);
    void renderPlayer();
    bool betweenGames() const;
    void toggleFullScreen();
    // Shows the game again when the screen it is on now calls for another size.
    void fitToScreen();
    bool isFullScreenShown() const;
    // How the choice shows on the screen the game is on.
    display_scale::Shown shownAt(display_scale::Choice choice) const;
    void renderPictures();

    // Runs a handler of the rules, then shows the outcome.
    template <typename Handler>
    void handle(Handler handler)
    {
        handler();
        render();
        saveRecords();
        emit handled();
    }
    void connectControls();
    void fitClockText();
    void render();
    void renderTiles();
    void renderVersePanel();
    void renderScorePanel();
    void renderNotice();
    void renderBoxMarks();
    void saveRecords();

    AppState &m_app;
    std::unique_ptr<Ui::FrmMain> m_ui;
    std::unique_ptr<Sound> m_sound;
    FontMeasurer m_measurer;
    ClockSeededRandom m_random;
    GameRules m_rules;
    QPointer<CHBible_Input> m_editor;
    ContestStage *m_contest = nullptr; // made when first opened
    PlayerStage *m_players = nullptr;
    QPixmap m_background;
    qreal m_picturesRatio = 0; // what the pictures below were rendered for
    QTimer Timer1, Timer2, Timer3;
    QList<CaptionLabel *> GBox;
    QList<CaptionLabel *> m_boxMarks; // the stars under each verse box's numeral
    QList<CaptionLabel *> m_reviewSigns; // "복습" beside them while the verse is due
    QPixmap m_star, m_twoStars, m_threeStars;
    int m_savedRecordChanges = 0;
    QList<PictureBox *> R_cmd;
    QList<Shape *> R_Shape;
    QList<CaptionLabel *> R_Label;
    QList<CaptionLabel *> Label2;
    FieldSign *m_pauseSign = nullptr;
    FieldSign *m_noticeSign = nullptr;
    QTimer m_noticeTimer;
    int m_shownNotice = 0;
    int m_markedBox = -1; // the chosen box, framed on the background
    QScrollArea *m_versePanelText = nullptr; // the verse fitted to the panel
    VerseLines *m_verseLines = nullptr;
    QLabel *m_soundOffSign = nullptr;
    int m_paintedArcherFrame = -1;
    HeldKey m_space;
    bool m_bowDrawnBySpace = false;
    display_scale::Choice m_display;
};
