#pragma once

#include <QList>
#include <QObject>

class CaptionLabel;
class FieldSign;
class GameRules;
class PictureBox;
class QLabel;
class QWidget;
class Shape;
namespace Ui { class FrmMain; }

// The play field as the rules leave it: the word tiles, the target box, the
// arrow, the archer and the signs over the field (paused, a notice, the sound off).
class FieldView : public QObject
{
    Q_OBJECT

public:
    FieldView(Ui::FrmMain &ui, QWidget &window);

    void render(const GameRules &rules);
    void renderPictures(qreal ratio);
    void showSoundOff(bool off);

signals:
    void pauseSignClicked();
    void noticeClicked();

private:
    void makeTiles();
    void renderTiles(const GameRules &rules);
    void renderNotice(const GameRules &rules);

    Ui::FrmMain &m_ui;
    QList<PictureBox *> R_cmd;
    QList<Shape *> R_Shape;
    QList<CaptionLabel *> R_Label;
    FieldSign *m_pauseSign;
    FieldSign *m_noticeSign;
    QLabel *m_soundOffSign;
    qreal m_picturesRatio = 0;
    int m_shownNotice = 0;
    int m_paintedArcherFrame = -1;
};
