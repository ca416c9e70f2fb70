#include "held_key.h"

HeldKey::Change HeldKey::press(std::uint64_t timestamp)
{
    Change change;
    if (m_state == State::Releasing) {
        // Zero is no time at all (synthetic events), so it proves no repeat.
        if (timestamp != 0 && timestamp == m_releaseTime) {
            m_state = State::Down; // an auto-repeat
            return change;
        }
        change.released = settle();
    }
    if (m_state == State::Up) {
        m_state = State::Down;
        change.pressed = true;
    }
    return change;
}

void HeldKey::release(std::uint64_t timestamp)
{
    if (m_state == State::Up)
        return;
    m_state = State::Releasing;
    m_releaseTime = timestamp;
}

bool HeldKey::settle()
{
    if (m_state != State::Releasing)
        return false;
    m_state = State::Up;
    return true;
}

void HeldKey::reset()
{
    m_state = State::Up;
}
