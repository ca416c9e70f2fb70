#include "contest_board.h"

#include "platform/fonts.h"

#include <QMouseEvent>
#include <QPainter>

ContestBoard::ContestBoard(QWidget *parent) : Board(parent) {}

void ContestBoard::setNews(const QString &news)
{
    m_news = news;
    update();
}

void ContestBoard::show(const QString &title, const QList<Row> &rows, const QString &news, const QString &keys)
{
    m_rows = rows;
    m_news = news;
    m_keys = keys;
    showTitled(title);
}

void ContestBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ContestBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoard(painter);
    // Names and scores 36 points high: 48 pixels at the design size, more on a projector.
    const qreal rowHeight = std::min<qreal>(76, Table.height() / std::max<qsizetype>(1, m_rows.size()));
    const QFont rowFont = fonts::designFont(Face, rowHeight >= 70 ? 36 : 30, true);
    const QFont markFont = fonts::designFont(Face, 20, true);
    const QFont winnerFont = fonts::designFont(Face, 28, true);
    qreal y = Table.top() + (Table.height() - rowHeight * m_rows.size()) / 2 + rowHeight / 2;
    for (const Row &row : std::as_const(m_rows)) {
        if (row.highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 226, 122, 60));
            painter.drawRoundedRect(QRectF(Table.left() + 10, y - rowHeight / 2 + 4, Table.width() - 20, rowHeight - 8), 14, 14);
        }
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(row.colour);
        painter.drawRoundedRect(QRectF(Table.left() + 36, y - 22, 44, 44), 10, 10);
        drawOutlined(painter, row.name, rowFont, Table.left() + 104, y, Align::Left);
        drawOutlined(painter, QString::number(row.score), rowFont, Table.right() - 170, y, Align::Right,
                     QColor(255, 226, 122));
        if (!row.mark.isEmpty())
            drawOutlined(painter, row.mark, row.highlighted ? winnerFont : markFont, Table.right() - 84, y, Align::Centre,
                         row.highlighted ? QColor(255, 120, 90) : QColor(255, 200, 190), 5);
        y += rowHeight;
    }
    drawOutlined(painter, m_news, fonts::designFont(Face, 22, true), width() / 2.0, 640, Align::Centre);
    drawOutlined(painter, m_keys, fonts::designFont(Face, 15, true), width() / 2.0, 700, Align::Centre,
                 QColor(200, 220, 255), 4);
}

ContestBanner::ContestBanner(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget::hide();
}

void ContestBanner::show(const QString &text, const QColor &colour)
{
    m_text = text;
    m_colour = colour;
    raise();
    QWidget::show();
    update();
}

void ContestBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band = QRectF(rect()).adjusted(2, 1, -2, -1);
    painter.setPen(QPen(QColor(255, 226, 122), 3));
    painter.setBrush(m_colour);
    painter.drawRoundedRect(band, band.height() / 2, band.height() / 2);
    drawOutlined(painter, m_text, fonts::designFont(Board::Face, 17, true), width() / 2.0, height() / 2.0, Align::Centre,
                 Qt::white, 4);
}

ContestTurnSign::ContestTurnSign(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget::hide();
}

void ContestTurnSign::show(const QString &team, const QColor &colour)
{
    m_team = team;
    m_colour = colour;
    lower(); // over the window's picture only
    QWidget::show();
    update();
}

void ContestTurnSign::paintEvent(QPaintEvent *)
{
    constexpr QRectF Field(3, 3, 1018, 636); // over the chain that borders the field
    constexpr qreal FrameWidth = 8;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, FrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(Field.adjusted(FrameWidth / 2, FrameWidth / 2, -FrameWidth / 2, -FrameWidth / 2), 10, 10);

    const QFont font = fonts::designFont(Board::Face, 30, true);
    const QString text = QStringLiteral("%1 차례").arg(m_team);
    const QRectF badge(24, 22, QFontMetricsF(font).horizontalAdvance(text) + 36, 58);
    painter.setPen(QPen(QColor(255, 226, 122), 3));
    painter.setBrush(m_colour);
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    drawOutlined(painter, text, font, badge.center().x(), badge.center().y(), Align::Centre, Qt::white, 5);
}
