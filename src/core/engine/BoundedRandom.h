#pragma once

#include "platform/RandomSource.h"

#include <cstdint>

// Unbiased bounded integers by multiply-and-reject (Lemire's nearly divisionless method):
// a uniform value in 0 ... n - 1, one 64-bit draw from `source` per try. n must be at least 1;
// 0 gives 0 rather than dividing by zero.
uint64_t randomIndex(uint64_t n, RandomSource& source = SystemRandomSource::shared());
// The same on the low 32 bits of each draw, with a 64-bit product.
uint32_t randomBelow(uint32_t n, RandomSource& source = SystemRandomSource::shared());
