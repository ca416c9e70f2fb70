#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A container that shows a picture at its own size and keeps whatever is
// painted into it until it is painted over. Its border, when it has one, is
// part of its size: children are placed in widget coordinates.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(Border border READ border WRITE setBorder)

public:
    enum class Border { None, Flat, Sunken };
    Q_ENUM(Border)

    explicit PictureBox(QWidget *parent = nullptr);

    QString picture() const { return m_pictureName; }
    void setPicture(const QString &name);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    Border border() const { return m_border; }
    void setBorder(Border border);

    // What the box shows: its picture and whatever was painted into it.
    const QPixmap &canvas();

    // Copies the whole of source to (0, 0) inside the border and shows it at once.
    void paintPicture(const QPixmap &source);

signals:
    void clicked(); // left button pressed and released on the box
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int borderWidth() const;

    QString m_pictureName;
    QPixmap m_canvas;
    QColor m_backColor = Qt::transparent;
    Border m_border = Border::None;
};
