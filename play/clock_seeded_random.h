#pragma once

#include "layout/game_toolkit.h"

#include <random>

// Seeded once from the clock, so two games on one verse usually differ.
class ClockSeededRandom : public RandomSource
{
public:
    ClockSeededRandom();
    int pick(int count) override;

private:
    std::mt19937 m_generator;
};
