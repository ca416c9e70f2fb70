#include "outlined_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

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
