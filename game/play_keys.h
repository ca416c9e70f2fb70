#pragma once

#include <Qt>

// The keys that play the game, apart from Space (the shoot button, see
// HeldKey): which handler a key stands for.
namespace play_keys {

enum class Action { None, ChooseBox, Start, Pause, Mute, FullScreen, LeaveFullScreen, Help, NextLevel, Contest, Class, Players, Progress };

struct Command
{
    Action action = Action::None;
    int box = -1; // for ChooseBox: the verse box's index
};

// Keys 1 … 9 and 0 choose verse boxes 0 … 9, Enter starts the game, P
// pauses and resumes it, M switches the sound off and on, F11 goes to full
// screen and back, Esc leaves full screen, F1 opens the how-to page, L goes
// to the next level of play, T sets up a team contest, H opens the room
// for the class's phones, U shows the players to choose from, and G the progress of the one playing. A key held with
// Ctrl, Alt or Meta is none of them.
Command commandFor(int key, Qt::KeyboardModifiers modifiers);

} // namespace play_keys
