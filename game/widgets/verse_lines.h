#pragma once

#include <QStringList>
#include <QWidget>

// Lines of text, each centred in a row of its own, the rows a fixed pitch
// apart and the block centred in the widget: as tall as its lines need, for
// a scroll area to hold.
class VerseLines : public QWidget
{
    Q_OBJECT

public:
    explicit VerseLines(QWidget *parent = nullptr);

    void setLines(const QStringList &lines, qreal pitch);
    QStringList lines() const { return m_lines; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
    qreal m_pitch = 0;
};
