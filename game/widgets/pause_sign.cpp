#include "pause_sign.h"

#include "platform/fonts.h"

#include <QPainter>
#include <QPainterPath>

const QString PauseSign::Heading = QStringLiteral("잠시 멈춤");
const QString PauseSign::HowToGoOn = QStringLiteral("P 키를 누르면 계속합니다");

namespace {

// White text with a dark outline, centred on the point.
void drawOutlined(QPainter &painter, const QString &text, const QFont &font, QPointF centre, qreal outline)
{
    const QFontMetricsF metrics(font);
    const QPointF baseline(centre.x() - metrics.horizontalAdvance(text) / 2,
                           centre.y() + (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.strokePath(path, QPen(QColor(20, 30, 60), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
}

} // namespace

PauseSign::PauseSign(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void PauseSign::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 70));
    const QRectF band(0, height() / 2.0 - 90, width(), 180);
    painter.fillRect(band, QColor(10, 20, 50, 190));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 2));
    painter.drawLine(band.topLeft() + QPointF(0, 6), band.topRight() + QPointF(0, 6));
    painter.drawLine(band.bottomLeft() - QPointF(0, 6), band.bottomRight() - QPointF(0, 6));

    const QString face = QStringLiteral("HY견고딕");
    drawOutlined(painter, Heading, fonts::designFont(face, 44, true), {band.center().x(), band.top() + 70}, 6);
    drawOutlined(painter, HowToGoOn, fonts::designFont(face, 16, true), {band.center().x(), band.top() + 138}, 4);
}
