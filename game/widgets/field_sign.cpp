#include "field_sign.h"

#include "platform/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal HeadingHeight = 90;
constexpr qreal LineHeight = 34;
constexpr qreal BandMargin = 22;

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

FieldSign::FieldSign(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void FieldSign::setText(const QString &heading, const QStringList &lines)
{
    if (heading == m_heading && lines == m_lines)
        return;
    m_heading = heading;
    m_lines = lines;
    update();
}

void FieldSign::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void FieldSign::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 70));
    const qreal headingHeight = m_heading.isEmpty() ? 0 : HeadingHeight;
    const qreal bandHeight = headingHeight + m_lines.size() * LineHeight + 2 * BandMargin;
    const QRectF band(0, (height() - bandHeight) / 2, width(), bandHeight);
    painter.fillRect(band, QColor(10, 20, 50, 190));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 2));
    painter.drawLine(band.topLeft() + QPointF(0, 6), band.topRight() + QPointF(0, 6));
    painter.drawLine(band.bottomLeft() - QPointF(0, 6), band.bottomRight() - QPointF(0, 6));

    const QString face = QStringLiteral("HY견고딕");
    const qreal centre = band.center().x();
    qreal top = band.top() + BandMargin;
    if (!m_heading.isEmpty()) {
        drawOutlined(painter, m_heading, fonts::designFont(face, 44, true), {centre, top + HeadingHeight / 2}, 6);
        top += HeadingHeight;
    }
    const QFont lineFont = fonts::designFont(face, 16, true);
    for (const QString &line : m_lines) {
        drawOutlined(painter, line, lineFont, {centre, top + LineHeight / 2}, 4);
        top += LineHeight;
    }
}
