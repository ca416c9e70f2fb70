/*
 * Paints a rectangle from a few stored properties: the setters keep a value and ask for a repaint,
 * and paintEvent() reads them all.
 */
#include "shape.h"

#include <QPainter>
#include <algorithm>

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setRounded(bool rounded)
{
    m_rounded = rounded;
    update();
}

void Shape::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void Shape::setBorderWidth(int width)
{
    // A negative width counts as 0, no border.
    m_borderWidth = std::max(0, width);
    update();
}

void Shape::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void Shape::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_rounded);
    // The border lies inside the shape's rectangle.
    const qreal half = m_borderWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    // A pen of width 0 would still draw a one-pixel line, so no border needs NoPen.
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_filled ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    if (m_rounded) {
        // A sixth of the shorter side: an outline of 120 by 60 gets a radius of 10.
        const qreal radius = std::min(outline.width(), outline.height()) / 6.0;
        painter.drawRoundedRect(outline, radius, radius);
    } else {
        painter.drawRect(outline);
    }
}
