#pragma once

#include <cstdint>

// One key's own state, apart from how the toolkit marks its events. Under X11
// an auto-repeat often arrives unmarked, as a release and a press with the
// same timestamp. So a press while the key is down is ignored, and a release
// stays pending until the next press shows it was a repeat (same timestamp)
// or settle(), called once the events queued with it have been handled, ends
// the hold.
class HeldKey
{
public:
    struct Change
    {
        bool released = false; // a hold ended
        bool pressed = false;  // a hold began
    };

    Change press(std::uint64_t timestamp);
    void release(std::uint64_t timestamp);
    // Whether a pending release ended the hold.
    bool settle();
    // Forgets the key, for when its release can no longer arrive (focus lost).
    void reset();

private:
    enum class State { Up, Down, Releasing };

    State m_state = State::Up;
    std::uint64_t m_releaseTime = 0;
};
