#pragma once

#include "board.h"
#include "classroom/qr_code.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <optional>

// The class's boards over the whole game window, read from the back of a
// room: the lobby with the QR code, the room's code and who joined; the live
// board of a round; the standings after it. What the host clicks is told.
class ClassBoard : public Board
{
    Q_OBJECT

public:
    // A place the host can click: one of these, or a seat's name.
    enum class Target { None, Start, Close, Setup, Help, Next, Again, Save, Seat };

    struct Line
    {
        int seat = 0;
        QString name;
        int score = 0;
        int total = 0;
        int wordsHit = 0;
        int words = 0;
        bool finished = false;
        bool away = false; // its phone is gone for now
        int place = 0;
    };
    struct Lobby
    {
        std::optional<QrCode> qr; // none: the PC has no address on a network
        QString address;          // as the phones type it
        QString code;
        QString setup;            // the verse, the level, the clock, the rounds
        QList<Line> seats;
    };
    struct Live
    {
        QString title;     // "1 / 3 라운드"
        QString reference; // the verse's place in the Bible
        int secondsLeft = 0;
        QList<Line> lines; // highest score first
    };
    struct Results
    {
        QString title;
        QList<Line> round;   // this round's, highest first
        QList<Line> overall; // all rounds so far, highest first
        bool last = false;   // after the last round: the winners
        QString news;
    };

    explicit ClassBoard(QWidget *parent = nullptr);

    void showLobby(const Lobby &lobby);
    void showLive(const Live &live);
    void showResults(const Results &results);
    // What lies at a point of the board, and for Seat whose name.
    std::pair<Target, int> targetAt(const QPointF &point) const;

signals:
    void clicked(ClassBoard::Target target, int seat);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class View { Lobby, Live, Results };
    void paintLobby(QPainter &painter);
    void paintLive(QPainter &painter);
    void paintResults(QPainter &painter);
    void paintButton(QPainter &painter, const QRectF &area, const QString &text, Target target);
    // Under the buttons: the host's keys for them.
    void paintKeys(QPainter &painter, const QString &keys);
    void paintColumn(QPainter &painter, const QRectF &area, const QString &heading, const QList<Line> &lines,
                     bool totals);

    View m_view = View::Lobby;
    Lobby m_lobby;
    Live m_live;
    Results m_results;
    // Where each target was painted last, with the seat for names.
    QList<std::tuple<QRectF, Target, int>> m_targets;
};
