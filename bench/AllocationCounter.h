#pragma once

// Replaces the global operator new and delete of the benchmark binary that includes this (once)
// with counting ones, so a benchmark can show that its reading side allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<long> g_all{0};
inline thread_local long t_thisThread = 0;

inline long all() { return g_all.load(std::memory_order_relaxed); }
inline long thisThread() { return t_thisThread; }
} // namespace AllocationCounter

void* operator new(std::size_t size)
{
    AllocationCounter::g_all.fetch_add(1, std::memory_order_relaxed);
    ++AllocationCounter::t_thisThread;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
