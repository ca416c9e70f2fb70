#include "board.h"

#include "widgets/pictures.h"
#include "platform/fonts.h"
#include "widgets/scaled_stage.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal TitleCentreY = 70;
}

Board::Board(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::hide();
}

void Board::showTitled(const QString &title)
{
    m_title = title;
    raise();
    QWidget::show();
    update();
}

void Board::paintBoard(QPainter &painter)
{
    if (m_picture.isNull())
        m_picture = pictures::render(QStringLiteral("contest_board"), pictures::ratioFor(*this));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_picture);
    drawOutlined(painter, m_title, fonts::designFont(Face, 26, true), width() / 2.0, TitleCentreY, Align::Centre,
                 QColor(255, 244, 176));
}

bool Board::event(QEvent *event)
{
    if (event->type() == ScaledStage::ScaleChange)
        m_picture = QPixmap();
    return QWidget::event(event);
}

void Board::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the release comes here too, and nothing reaches the game under the board
}

void drawOutlined(QPainter &painter, const QString &text, const QFont &font, qreal x, qreal y, Align align,
                  const QColor &fill, qreal outline)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    QPainterPath path;
    path.addText(QPointF(left, y + (metrics.ascent() - metrics.descent()) / 2), font, text);
    painter.strokePath(path, QPen(QColor(10, 20, 50), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}
