#pragma once

#include <QObject>
#include <QPointer>

struct AppState;
class CaptionMeasurer;
class CHBible_Input;
class ClassStage;
class ContestStage;
class GameSession;
class PlayerStage;
class QWidget;
class SoundPlayer;

// What the game window opens over itself: the verse editor, the how-to page,
// the team contest, the class's phones, the players, and the question before
// the program ends.
// A running game holds while the editor, the page or the question is open.
class ChildWindows : public QObject
{
    Q_OBJECT

public:
    ChildWindows(QWidget &window, GameSession &session, AppState &app, const CaptionMeasurer &measurer,
                 SoundPlayer &sound);

    CHBible_Input *openEditor(int box);
    // A verse set from outside (a file double-clicked): into the boxes through
    // the editor, which opens on box 1 unless it is open already.
    void openVerseSet(const QString &path);
    void openHelp();
    void openContest();
    // The room for the class's phones, between games.
    void openClass();
    const ClassStage *classStage() const { return m_class; }
    // "누가 하나요?" between games; the progress page of the player playing.
    void openPlayers();
    void openProgress();
    // During a game or a contest, only when the player says so; the game holds
    // while the question is open and goes on where it was.
    void quit();
    const PlayerStage *playerStage() const { return m_players; }

signals:
    // The editor closed: the boxes may hold other verses.
    void editorClosed();
    // The players' names or looks changed.
    void playersChanged();

private:
    void usePlayer(int id);
    QWidget *shownWindow() const;

    QWidget &m_window;
    GameSession &m_session;
    AppState &m_app;
    SoundPlayer &m_sound;
    QPointer<CHBible_Input> m_editor;
    const CaptionMeasurer &m_measurer;
    ContestStage *m_contest = nullptr; // made when first opened
    ClassStage *m_class = nullptr;     // made when first opened
    PlayerStage *m_players;
};
