#pragma once

#include <QColor>
#include <QWidget>

// A rectangle or rounded rectangle with a solid border and an optional solid
// fill. Mouse events pass through it to what lies behind.
class Shape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool rounded READ rounded WRITE setRounded)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(bool filled READ filled WRITE setFilled)

public:
    explicit Shape(QWidget *parent = nullptr);

    bool rounded() const { return m_rounded; }
    void setRounded(bool rounded);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    bool filled() const { return m_filled; }
    void setFilled(bool filled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_rounded = false;
    QColor m_borderColor = Qt::black;
    int m_borderWidth = 1;
    QColor m_fillColor = Qt::white;
    bool m_filled = false;
};
