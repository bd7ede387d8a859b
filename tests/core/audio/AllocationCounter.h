#pragma once

#include <cstddef>

// Every allocation in the test binary is counted on a thread while it holds a scope. AddressSanitizer
// owns operator new itself, so counting runs only in the plain build.
#if !defined(__SANITIZE_ADDRESS__)
#define SONVYL_COUNT_ALLOCATIONS 1
#endif

namespace AllocationCounter {
struct Counts
{
    int allocations = 0;
    int frees = 0;
    std::size_t largest = 0;
};

// Counts this thread's allocations from its making to its end, or to `stop`.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Counts stop();
};
} // namespace AllocationCounter
