#include "support/doubles/ManualMainQueue.h"

#include <algorithm>

double ManualMainQueue::now() const
{
    return m_clock ? m_clock->now() : m_ownTime;
}

void ManualMainQueue::async(std::function<void()> block)
{
    std::lock_guard lock(m_mutex);
    m_ready.push_back(std::move(block));
}

void ManualMainQueue::asyncAfter(double seconds, std::function<void()> block)
{
    std::lock_guard lock(m_mutex);
    m_timers.emplace(now() + std::max(0.0, seconds), std::move(block));
}

int ManualMainQueue::runPending()
{
    int ran = 0;
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(m_mutex);
            double t = now();
            while (!m_timers.empty() && m_timers.begin()->first <= t) {
                m_ready.push_back(std::move(m_timers.begin()->second));
                m_timers.erase(m_timers.begin());
            }
            batch.swap(m_ready);
        }
        if (batch.empty())
            return ran;
        for (auto& block : batch) {
            block();
            ++ran;
        }
    }
}

void ManualMainQueue::advance(double seconds)
{
    double target = now() + seconds;
    for (;;) {
        runPending();
        double next;
        {
            std::lock_guard lock(m_mutex);
            if (m_timers.empty() || m_timers.begin()->first > target)
                break;
            next = m_timers.begin()->first;
        }
        if (m_clock)
            m_clock->set(std::max(next, m_clock->now()));
        else
            m_ownTime = std::max(next, m_ownTime);
    }
    if (m_clock)
        m_clock->set(target);
    else
        m_ownTime = target;
    runPending();
}

size_t ManualMainQueue::pendingTimers() const
{
    std::lock_guard lock(m_mutex);
    return m_timers.size();
}
