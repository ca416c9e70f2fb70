/*
 * Draws uniform indices from 0 to count - 1 with a clock-seeded Mersenne Twister; count must be at
 * least 1.
 */
#include "clock_seeded_random.h"

#include <chrono>

ClockSeededRandom::ClockSeededRandom()
    : m_generator(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

int ClockSeededRandom::pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(m_generator);
}
