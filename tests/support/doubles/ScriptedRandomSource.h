#pragma once

#include "platform/RandomSource.h"

#include <deque>
#include <initializer_list>
#include <mutex>

// Hands out scripted words in order, then `fallback` forever; for tests that drive the
// rejection loops and jitter.
class ScriptedRandomSource final : public RandomSource
{
public:
    explicit ScriptedRandomSource(std::initializer_list<uint64_t> words = {}, uint64_t fallback = 0)
        : m_words(words), m_fallback(fallback)
    {}
    void push(uint64_t word)
    {
        std::lock_guard lock(m_mutex);
        m_words.push_back(word);
    }
    void setFallback(uint64_t word)
    {
        std::lock_guard lock(m_mutex);
        m_fallback = word;
    }
    uint64_t next64() override
    {
        std::lock_guard lock(m_mutex);
        ++m_draws;
        if (m_words.empty())
            return m_fallback;
        uint64_t w = m_words.front();
        m_words.pop_front();
        return w;
    }
    int draws() const
    {
        std::lock_guard lock(m_mutex);
        return m_draws;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<uint64_t> m_words;
    uint64_t m_fallback;
    int m_draws = 0;
};
