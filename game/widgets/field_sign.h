#pragma once

#include <QStringList>
#include <QWidget>

// A sign over the play field: a dark band across a dimmed field, with a large
// heading and smaller lines under it. It takes the mouse, so nothing under it
// can be clicked; a click on it is reported.
class FieldSign : public QWidget
{
    Q_OBJECT

public:
    explicit FieldSign(QWidget *parent = nullptr);

    void setText(const QString &heading, const QStringList &lines);
    QString heading() const { return m_heading; }
    QStringList lines() const { return m_lines; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_heading;
    QStringList m_lines;
};
