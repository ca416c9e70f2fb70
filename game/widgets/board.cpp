#include "board.h"

#include "widgets/pictures.h"
#include "platform/fonts.h"
#include "widgets/scaled_stage.h"

#include <QEvent>
#include <QImage>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal TitleCentreY = 70;

qreal leftEdge(qreal x, qreal width, Align align)
{
    return align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
}

// The text's outline, dark so that it reads on any background, then its fill.
void paintOutlined(QPainter &painter, const QPainterPath &text, const QColor &fill, qreal outline)
{
    painter.strokePath(text, QPen(QColor(10, 20, 50), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(text, fill);
}

} // namespace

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
    if (event->type() == ScaledStage::ScaleChange) {
        m_picture = QPixmap();
        m_keptTexts.clear();
    }
    return QWidget::event(event);
}

void Board::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the release comes here too, and nothing reaches the game under the board
}

void Board::drawOutlinedKept(QPainter &painter, const QString &text, qreal points, qreal x, qreal y, Align align,
                             const QColor &fill, qreal outline)
{
    constexpr int MostKept = 800; // names, places and scores of a full room, with room for the scores to change
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(points).arg(fill.rgba()).arg(outline).arg(text);
    auto kept = m_keptTexts.find(key);
    if (kept == m_keptTexts.end()) {
        if (m_keptTexts.size() >= MostKept)
            m_keptTexts.clear();
        const QFont font = fonts::designFont(Face, points, true);
        const QFontMetricsF metrics(font);
        QPainterPath path;
        path.addText(QPointF(0, 0), font, text);
        const QRectF area = path.boundingRect().adjusted(-outline, -outline, outline, outline);
        const qreal ratio = pictures::ratioFor(*this);
        KeptText made;
        // Painted on an image, whose paint engine goes with it, then kept as a pixmap.
        QImage picture((area.size() * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter on(&picture);
        on.setRenderHint(QPainter::Antialiasing);
        on.scale(ratio, ratio); // by hand: a painter may not scale down for a ratio under 1
        on.translate(-area.topLeft());
        paintOutlined(on, path, fill, outline);
        on.end();
        picture.setDevicePixelRatio(ratio);
        made.picture = QPixmap::fromImage(std::move(picture));
        made.offset = area.topLeft();
        made.advance = metrics.horizontalAdvance(text);
        made.middle = (metrics.ascent() - metrics.descent()) / 2;
        kept = m_keptTexts.insert(key, made);
    }
    painter.drawPixmap(QPointF(leftEdge(x, kept->advance, align), y + kept->middle) + kept->offset, kept->picture);
}

void drawOutlined(QPainter &painter, const QString &text, const QFont &font, qreal x, qreal y, Align align,
                  const QColor &fill, qreal outline)
{
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(QPointF(leftEdge(x, metrics.horizontalAdvance(text), align), y + (metrics.ascent() - metrics.descent()) / 2),
                 font, text);
    paintOutlined(painter, path, fill, outline);
}
