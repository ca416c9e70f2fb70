#include "verse_lines.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

VerseLines::VerseLines(QWidget *parent) : QWidget(parent)
{
}

void VerseLines::setLines(const QStringList &lines, qreal pitch)
{
    m_lines = lines;
    m_pitch = pitch;
    updateGeometry();
    update();
}

QSize VerseLines::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString &line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, static_cast<int>(std::ceil(m_lines.size() * m_pitch))};
}

void VerseLines::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal top = std::max(0.0, (height() - m_lines.size() * m_pitch) / 2);
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        painter.drawText(QRectF(0, top + i * m_pitch, width(), m_pitch), Qt::AlignCenter, m_lines[i]);
}
