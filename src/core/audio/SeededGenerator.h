#pragma once

#include <cstdint>

// A deterministic generator (Knuth's MMIX linear congruential step) so that a seed always
// renders the same sound. Not for anything that needs unpredictability.
class SeededGenerator
{
public:
    explicit SeededGenerator(uint64_t seed) : m_state(seed) {}

    // The low 32 bits of the next state.
    uint32_t next();
    // Unbiased value in 0 to bound - 1 (Lemire's multiply-and-reject); bound must be at least 1.
    uint32_t nextBelow(uint32_t bound);
    // Value in the closed range a to b, in 32-bit floats.
    float nextFloat(float a, float b);

private:
    uint64_t m_state;
};
