#pragma once

#include <QLabel>

// A label with a transparent background. With autoSize on, setting the caption
// resizes it at once to fit the caption in its font.
class CaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    void setCaption(const QString &caption);

    // The size the label takes when sized to caption in font.
    static QSize fittedSize(const QFont &font, const QString &caption);

signals:
    void clicked(); // left button pressed and released on the label
    void pressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitCaption();

    bool m_autoSize = false;
};
