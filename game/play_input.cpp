#include "play_input.h"

#include "play/game_session.h"
#include "ui_frm_main.h"

#include "platform/keyboard.h"

#include <QKeyEvent>
#include <QTimer>

PlayInput::PlayInput(Ui::FrmMain &ui, GameSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    connectClicks(ui);
}

void PlayInput::connectClicks(Ui::FrmMain &ui)
{
    const auto on = [this](auto *sender, auto signal, void (GameRules::*handler)()) {
        connect(sender, signal, this, [this, handler] { m_session.run(handler); });
    };
    on(ui.Command1, &PictureBox::clicked, &GameRules::Command1_Click);
    on(ui.Img_Power, &PictureBox::pressed, &GameRules::Img_Power_MouseDown);
    on(ui.Img_Power, &PictureBox::released, &GameRules::Img_Power_MouseUp);
    on(ui.Command3, &QPushButton::clicked, &GameRules::Command3_Click);
    on(ui.Command4, &QPushButton::clicked, &GameRules::Command4_Click);
    on(ui.Label7, &PictureBox::clicked, &GameRules::Label7_Click);
    on(ui.Label1, &CaptionLabel::clicked, &GameRules::Label1_Click);
    on(ui.Pic_Score, &PictureBox::clicked, &GameRules::Pic_Score_Click);
    on(ui.Label4, &PictureBox::clicked, &GameRules::Label4_Click);
    on(ui.Label8, &CaptionLabel::clicked, &GameRules::Label8_Click);

    connect(ui.ComboLevel, &QComboBox::activated, this,
            [this](int index) { m_session.chooseLevel(GameRules::Level(index + 1)); });

    // The speed list: an entry picked, or text typed that matches none of them.
    ui.Combo1->setInsertPolicy(QComboBox::NoInsert);
    const auto setSpeed = [this](int index) { m_session.run([index](GameRules &rules) { rules.Combo1_ListIndex = index; }); };
    connect(ui.Combo1, &QComboBox::currentIndexChanged, this, setSpeed);
    connect(ui.Combo1, &QComboBox::editTextChanged, this,
            [setSpeed, &ui](const QString &text) { setSpeed(ui.Combo1->findText(text, Qt::MatchExactly)); });
}

// Space draws the bow and releasing it shoots, as the mouse does on the shoot
// button. Holding it draws once and shoots once, however the key repeats.
bool PlayInput::keyPressed(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        const play_keys::Command command = play_keys::commandFor(event->key(), event->modifiers());
        if (command.action == play_keys::Action::None)
            return false;
        if (!event->isAutoRepeat()) // a held key clicks once
            playKeyPressed(command);
        return true;
    }
    if (event->isAutoRepeat())
        return true;
    const HeldKey::Change change = m_space.press(event->timestamp());
    if (change.released)
        spaceReleased();
    if (change.pressed && m_session.rules().shootButtonReachable()) {
        m_bowDrawnBySpace = true;
        m_session.run(&GameRules::Img_Power_MouseDown);
    }
    return true;
}

void PlayInput::playKeyPressed(const play_keys::Command &command)
{
    switch (command.action) {
    case play_keys::Action::ChooseBox:
        m_session.run([box = command.box](GameRules &rules) { rules.GBox_Click(box); });
        break;
    case play_keys::Action::Start:
        m_session.run(&GameRules::Command1_Click);
        break;
    case play_keys::Action::Pause:
        m_session.run(&GameRules::togglePause);
        break;
    case play_keys::Action::NextLevel:
        m_session.nextLevel();
        break;
    case play_keys::Action::LeaveFullScreen:
        if (m_session.mayLeaveFullScreen())
            emit asked(command.action);
        break;
    default:
        emit asked(command.action);
        break;
    }
}

bool PlayInput::keyReleased(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space)
        return false;
    if (event->isAutoRepeat())
        return true;
    m_space.release(event->timestamp());
    // Under X11 an unmarked repeat's release comes while the key is still
    // down, its press not yet read: that press decides. Elsewhere a press
    // queued with the release does, or the next pass of the event loop.
    if (keyboard::isHeld(event->nativeScanCode()))
        return true;
    QTimer::singleShot(0, this, [this] {
        if (m_space.settle())
            spaceReleased();
    });
    return true;
}

void PlayInput::spaceReleased()
{
    if (std::exchange(m_bowDrawnBySpace, false) && m_session.rules().shootButtonReachable())
        m_session.run(&GameRules::Img_Power_MouseUp);
}

void PlayInput::focusLost()
{
    m_space.reset();
}
