#pragma once

#include "game_rules.h"

#include <QList>
#include <QTimer>
#include <QWidget>
#include <memory>

struct AppState;
class CaptionLabel;
class PictureBox;
class Shape;
namespace Ui { class FrmMain; }

// The game window: shows GameRules and feeds it the user's input and the
// ticks of its three timers.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMain(AppState &app, QWidget *parent = nullptr);
    ~FrmMain() override;

    const GameRules &rules() const { return m_rules; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void Set_Init();
    void Form_Resize();
    void GBox_MouseDown(int Index, Qt::MouseButton Button);
    void render();

    AppState &m_app;
    GameRules m_rules;
    std::unique_ptr<Ui::FrmMain> m_ui;
    QPixmap m_background;
    QTimer Timer1, Timer2, Timer3;
    QList<CaptionLabel *> GBox;
    QList<PictureBox *> R_cmd;
    QList<Shape *> R_Shape;
    QList<CaptionLabel *> R_Label;
};
