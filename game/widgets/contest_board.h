#pragma once

#include "board.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// The contest's boards over the whole game window, read from the back of a
// room: the teams and their scores between turns, the order of the teams at
// the end. A click on it is reported.
class ContestBoard : public Board
{
    Q_OBJECT

public:
    struct Row
    {
        QString name;
        QColor colour;
        int score = 0;
        QString mark; // beside the score: "다음", "우승!", "2위" …
        bool highlighted = false;
    };

    explicit ContestBoard(QWidget *parent = nullptr);

    void show(const QString &title, const QList<Row> &rows, const QString &news, const QString &keys);
    void setNews(const QString &news);
    const QList<Row> &rows() const { return m_rows; }
    QString news() const { return m_news; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<Row> m_rows;
    QString m_news; // what just happened
    QString m_keys; // what the host can do
};

// Whose turn it is, across the window under the field, in the team's colour.
class ContestBanner : public QWidget
{
public:
    explicit ContestBanner(QWidget *parent = nullptr);
    void show(const QString &text, const QColor &colour);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
};

// Whose turn it is, plain from the back of a room: the field framed in the
// team's colour and the team's name large in its top corner, under
// everything the game moves there.
class ContestTurnSign : public QWidget
{
public:
    explicit ContestTurnSign(QWidget *parent = nullptr);
    void show(const QString &team, const QColor &colour);
    QString team() const { return m_team; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_team;
    QColor m_colour;
};
