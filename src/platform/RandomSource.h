#pragma once

#include <cstdint>

// The system's cryptographic random source, 64 bits per draw.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual uint64_t next64() = 0;
};

class SystemRandomSource final : public RandomSource
{
public:
    uint64_t next64() override;
    static SystemRandomSource& shared();
};
