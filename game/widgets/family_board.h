#pragma once

#include "board.h"
#include "verses/verse_records.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

// The players' boards over the whole game window, in the contest's style and
// read as well from the back of a room: "누가 하나요?", a row for each player,
// and the progress page, one card for a player or for each side by side.
class FamilyBoard : public Board
{
    Q_OBJECT

public:
    struct PlayerRow
    {
        QString name;
        QColor colour;
        int stars = 0; // verses completed at any level
        bool current = false;
    };
    struct Card
    {
        QString name;
        QColor colour;
        Progress progress;
    };
    enum class Page { Chooser, Progress };

    explicit FamilyBoard(QWidget *parent = nullptr);

    void showChooser(const QList<PlayerRow> &rows, bool canAdd);
    // offerAll: a button that asks for every player's card.
    void showProgress(const QString &title, const QList<Card> &cards, bool offerAll);
    Page page() const { return m_page; }
    const QList<PlayerRow> &rows() const { return m_rows; }
    const QList<Card> &cards() const { return m_cards; }
    // Where the row's name is drawn, in the window's coordinates: a click there chooses it.
    QRectF rowArea(int row) const;

signals:
    void chosen(int row);
    void changeRequested(int row);
    void removeRequested(int row);
    void addRequested();
    void progressRequested();
    void allRequested();
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Button
    {
        QRectF area;
        QString text;
        std::function<void()> press;
    };
    void paintChooser(QPainter &painter);
    void paintCard(QPainter &painter, const QRectF &area, const Card &card);
    void paintTable(QPainter &painter);
    // Returns the most games of a day, the chart's top.
    static int paintChart(QPainter &painter, const QRectF &chart, const QList<int> &gamesPerDay);
    void paintButton(QPainter &painter, const Button &button);
    void show(Page page, const QString &title);

    Page m_page = Page::Chooser;
    QList<PlayerRow> m_rows;
    QList<Card> m_cards;
    QList<Button> m_buttons; // what a click can press, as last shown
};
