#pragma once

#include <QColor>
#include <QString>

class QFont;
class QPainter;

// Text as the game's boards write it: filled, with a dark outline that reads
// on any background.
enum class Align { Left, Centre, Right };

// The text's vertical centre at y; x is its left edge, centre or right edge.
void drawOutlined(QPainter &painter, const QString &text, const QFont &font, qreal x, qreal y, Align align,
                  const QColor &fill = Qt::white, qreal outline = 5);
