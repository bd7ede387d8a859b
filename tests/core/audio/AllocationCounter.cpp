#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local AllocationCounter::Counts t_counts;
} // namespace

namespace AllocationCounter {
Scope::Scope()
{
    t_counts = {};
    t_counting = true;
}

Scope::~Scope()
{
    stop();
}

Counts Scope::stop()
{
    t_counting = false;
    return t_counts;
}
} // namespace AllocationCounter

#ifdef SONVYL_COUNT_ALLOCATIONS
void* operator new(size_t size)
{
    if (t_counting) {
        ++t_counts.allocations;
        if (size > t_counts.largest)
            t_counts.largest = size;
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    if (t_counting && p)
        ++t_counts.frees;
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept
{
    operator delete(p);
}
#endif
