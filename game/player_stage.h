#pragma once

#include <QColor>
#include <QObject>

struct AppState;
class FamilyBoard;
class QWidget;

// The players on the game window: "누가 하나요?" to choose, add, change or
// remove one, and the progress page. Keys on the board: 1 to 9 choose, G the
// progress of the player playing, A every player's side by side, Esc closes.
// Choosing is for between games; the window applies the choice.
class PlayerStage : public QObject
{
    Q_OBJECT

public:
    PlayerStage(QWidget &window, AppState &app);

    static QColor colourOf(int look);

    void openChooser();
    // The player playing, or all of them side by side.
    void openProgress(bool everyone);
    bool isOpen() const;
    const FamilyBoard &board() const { return *m_board; }

signals:
    // A player was chosen, or the one playing was removed: the window takes
    // that player's records. The id may be the one playing already.
    void chosen(int id);
    // The list changed: names and looks as shown anew.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);
    void edit(int row); // -1: a new player
    void remove(int row);
    void close();

    QWidget &m_window;
    AppState &m_app;
    FamilyBoard *m_board;
    bool m_busy = false; // a dialog or question is open over the board
};
