/*
 * A text label that can size itself to its caption and reports mouse presses and clicks as
 * signals.
 */
#include "caption_label.h"

#include <QEvent>
#include <QMouseEvent>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    // Markup in a caption is shown as typed, which matches fittedSize(), where the raw string is
    // measured as one line.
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
    resize(fittedSize(font(), text()));
}

QSize CaptionLabel::fittedSize(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(caption), metrics.height()};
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
    // The label keeps the mouse while a button is held, so a release can arrive from outside it;
    // that is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
