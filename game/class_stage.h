#pragma once

#include "contest_setup.h"
#include "game/widgets/class_board.h"

#include <QObject>
#include <QTimer>

struct AppState;
class CaptionMeasurer;
class ClassRoom;
class GameSession;
class QWidget;
class SoundPlayer;

// The class playing on their phones, over the game window: the lobby with
// the room's QR code and code, the live board of each round and the
// standings after it. The room's server listens only while this is open.
// The host's keys: Enter starts (the next round), S sets up in the lobby and
// saves the results after a round, R plays the round again, Esc ends a
// round (asking first) or closes.
class ClassStage : public QObject
{
    Q_OBJECT

public:
    ClassStage(QWidget &window, GameSession &session, const AppState &app, const CaptionMeasurer &measurer,
               SoundPlayer &sound);
    ~ClassStage() override;

    // Between games only.
    void open();
    bool isOpen() const { return m_room != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void act(ClassBoard::Target target, int seat = 0);
    void setUp();
    void useChoice(const ContestSetup::Choice &choice);
    void start(bool again);
    void askToEndRound();
    void askToRemove(int seat);
    void explainConnecting();
    void saveResults();
    void close();
    void render();
    void renderSoon();
    QWidget *shownWindow() const;

    QWidget &m_window;
    GameSession &m_session;
    const AppState &m_app;
    const CaptionMeasurer &m_measurer;
    SoundPlayer &m_sound;
    ClassBoard *m_board;
    ClassRoom *m_room = nullptr; // a child while open, found by its name
    std::optional<QrCode> m_pageCode; // of the page's address with the room's code
    ContestSetup::Choice m_choice;
    QString m_news;
    QTimer m_renderTimer; // the board at most ten times a second, however fast the phones tap
    bool m_asking = false;
};
