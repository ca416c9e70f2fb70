#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class CaptionLabel;
class GameRules;
class QPainter;
class QWidget;
namespace Ui { class FrmMain; }

// The row of ten verse boxes at the window's foot: under each its stars and
// its review sign, over the field how many verses are due, and a glow around
// the box chosen.
class VerseBoxRow : public QObject
{
    Q_OBJECT

public:
    static constexpr int Boxes = 10;

    VerseBoxRow(Ui::FrmMain &ui, QWidget &window);

    void renderMarks(const GameRules &rules);
    void renderPictures(qreal ratio);
    // Asks for the window to be painted again when the chosen box changed.
    void render(const GameRules &rules);
    void paintGlow(QPainter &painter) const;

signals:
    // A box, its stars or its review sign: clicked, or pressed with a button.
    void clicked(int box);
    void pressed(int box, Qt::MouseButton button);

private:
    Ui::FrmMain &m_ui;
    QWidget &m_window;
    QList<CaptionLabel *> GBox;
    QList<CaptionLabel *> m_marks; // the stars under each verse box's numeral
    QList<CaptionLabel *> m_reviewSigns; // "복습" beside them while the verse is due
    QPixmap m_star, m_twoStars, m_threeStars;
    int m_markedBox = -1; // the chosen box, framed on the background
};
