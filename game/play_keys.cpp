#include "play_keys.h"

namespace play_keys {

Command commandFor(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return {Action::ChooseBox, key - Qt::Key_1};
    switch (key) {
    case Qt::Key_0: return {Action::ChooseBox, 9};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {Action::Start};
    case Qt::Key_P: return {Action::Pause};
    case Qt::Key_M: return {Action::Mute};
    case Qt::Key_F11: return {Action::FullScreen};
    case Qt::Key_Escape: return {Action::LeaveFullScreen};
    case Qt::Key_F1: return {Action::Help};
    case Qt::Key_L: return {Action::NextLevel};
    case Qt::Key_T: return {Action::Contest};
    case Qt::Key_H: return {Action::Class};
    case Qt::Key_U: return {Action::Players};
    case Qt::Key_G: return {Action::Progress};
    default: return {};
    }
}

} // namespace play_keys
