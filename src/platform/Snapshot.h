#pragma once

#include <atomic>
#include <memory>

// A value published whole: writers replace it, readers on any thread get a consistent copy
// that stays alive as long as they hold it. Reading allocates nothing.
template <typename T>
class Snapshot
{
public:
    Snapshot() : m_value(std::make_shared<const T>()) {}
    explicit Snapshot(T initial) : m_value(std::make_shared<const T>(std::move(initial))) {}

    std::shared_ptr<const T> load() const { return m_value.load(std::memory_order_acquire); }
    void store(T value) { m_value.store(std::make_shared<const T>(std::move(value)), std::memory_order_release); }

private:
    std::atomic<std::shared_ptr<const T>> m_value;
};
