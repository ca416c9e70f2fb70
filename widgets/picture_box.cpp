/*
 * Shows a named picture from a pixmap, the canvas, that is rendered on first use and can then be
 * painted over. Setting another picture or changing the stage's scale drops the canvas, and the
 * next paint renders it again from the name. The border is drawn over the widget's edge, with the
 * canvas set in by its width.
 */
#include "picture_box.h"
#include "pictures.h"
#include "scaled_stage.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setPicture(const QString &name)
{
    m_pictureName = name;
    m_canvas = QPixmap(); // rendered when first needed: many pictures start hidden
    update();
}

void PictureBox::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void PictureBox::setBorder(Border border)
{
    m_border = border;
    update();
}

const QPixmap &PictureBox::canvas()
{
    // Without a picture name the canvas stays null until paintPicture() gives it one.
    if (m_canvas.isNull() && !m_pictureName.isEmpty())
        m_canvas = pictures::render(m_pictureName, pictures::ratioFor(*this));
    return m_canvas;
}

void PictureBox::paintPicture(const QPixmap &source)
{
    // canvas() renders the named picture first, so source lands on top of it; with no picture,
    // source itself becomes the canvas.
    if (canvas().isNull())
        m_canvas = source;
    else {
        // Pixel for pixel: a painter scales by a ratio below 1 as by 1.
        QPainter painter(&m_canvas);
        // Source mode replaces the pixels, transparent ones included, where the default would
        // blend them with what is there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // At ratio 2 a source 100 pixels wide is drawn 50 units wide, which the painter doubles to
        // 100 pixels. At ratio 0.5 the painter does not shrink, so the divisor stays 1 and 100
        // units are again 100 pixels.
        const qreal painterScale = std::max<qreal>(1, m_canvas.devicePixelRatio());
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(source.size()) / painterScale), source, QRectF(source.rect()));
    }
    // Paints before returning, where update() would wait for the event loop.
    repaint();
}

bool PictureBox::event(QEvent *event)
{
    // Drawn again for another size; what was painted into it is painted again by its owner.
    if (event->type() == ScaledStage::ScaleChange && m_canvas.devicePixelRatio() != pictures::ratioFor(*this)) {
        m_canvas = QPixmap();
        update();
    }
    return QWidget::event(event);
}

int PictureBox::borderWidth() const
{
    // Must match the rings paintEvent() draws: one pixel for Flat, two for Sunken.
    switch (m_border) {
    case Border::None: return 0;
    case Border::Flat: return 1;
    case Border::Sunken: return 2;
    }
    return 0;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backColor.alpha() > 0)
        painter.fillRect(rect(), m_backColor);
    const int inset = borderWidth();
    painter.drawPixmap(QPointF(inset, inset), canvas());
    if (m_border == Border::Flat) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (m_border == Border::Sunken) {
        // A one-pixel pen draws the right and bottom edges one past the rectangle's size, so
        // without the -1 they would fall outside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Sent for any button, wherever the pointer is, and before clicked().
    emit released(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
