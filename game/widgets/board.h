#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

class QFont;
class QPainter;

enum class Align { Left, Centre, Right };

// The boards over the whole game window, read from the back of a room: the
// contest's and the players'. Each draws on the board picture, its title on
// the ribbon, and keeps the mouse from the game under it.
class Board : public QWidget
{
public:
    QString title() const { return m_title; }

    static inline const QString Face = QStringLiteral("HY견고딕");
    static constexpr QRectF Table{96, 128, 832, 468}; // as the picture draws it

protected:
    explicit Board(QWidget *parent);

    // Raised over the window's widgets, shown with the title.
    void showTitled(const QString &title);
    // The picture and the title: what every paint begins with.
    void paintBoard(QPainter &painter);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    // As drawOutlined, from pictures of each text kept while the board's scale
    // stays: a board of a hundred names redraws in a fraction of the time.
    void drawOutlinedKept(QPainter &painter, const QString &text, qreal points, qreal x, qreal y, Align align,
                          const QColor &fill = Qt::white, qreal outline = 5);

private:
    struct KeptText
    {
        QPixmap picture;
        QPointF offset; // of the picture's corner from the text's origin
        qreal advance = 0;
        qreal middle = 0; // from the origin up to the text's vertical centre
    };

    QPixmap m_picture; // rendered for the ratio the board is shown at
    QString m_title;
    QHash<QString, KeptText> m_keptTexts;
};

// Text as the boards write it, filled, with a dark outline that reads on any
// background; its vertical centre at y, x its left edge, centre or right edge.
void drawOutlined(QPainter &painter, const QString &text, const QFont &font, qreal x, qreal y, Align align,
                  const QColor &fill = Qt::white, qreal outline = 5);
