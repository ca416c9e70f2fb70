#include "caption_label.h"

#include <QEvent>
#include <QMouseEvent>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitCaption();
}

void CaptionLabel::setCaption(const QString &caption)
{
    setText(caption);
    fitCaption();
}

void CaptionLabel::fitCaption()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}

void CaptionLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitCaption();
}

void CaptionLabel::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button());
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}
