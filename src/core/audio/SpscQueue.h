#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

// A bounded single-producer single-consumer queue for handing values to and from the render
// thread. Slots are preallocated; push and pop move a value in or out and never allocate, lock
// or wait. Moving a shared_ptr through it touches no reference count, so the render thread can
// take and give back buffer references without ever freeing one.
template <typename T, size_t Capacity> class SpscQueue
{
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side. False (and `value` left as it was) when the queue is full.
    bool push(T&& value)
    {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == Capacity)
            return false;
        m_slots[tail & (Capacity - 1)] = std::move(value);
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool pop(T& out)
    {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire))
            return false;
        out = std::move(m_slots[head & (Capacity - 1)]);
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }

    // Free slots as seen by the producer (exact for the producer, a lower bound for others).
    size_t freeSlots() const
    {
        return Capacity - (m_tail.load(std::memory_order_acquire) - m_head.load(std::memory_order_acquire));
    }

    static constexpr size_t capacity() { return Capacity; }

private:
    std::array<T, Capacity> m_slots{};
    alignas(64) std::atomic<size_t> m_head{0};
    alignas(64) std::atomic<size_t> m_tail{0};
};
