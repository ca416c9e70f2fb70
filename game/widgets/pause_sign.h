#pragma once

#include <QWidget>

// The sign over the play field while a game is paused: a dark band across a
// dimmed field, with a large heading and a line saying how to go on. It takes
// the mouse, so nothing under it can be clicked.
class PauseSign : public QWidget
{
    Q_OBJECT

public:
    static const QString Heading;
    static const QString HowToGoOn;

    explicit PauseSign(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
