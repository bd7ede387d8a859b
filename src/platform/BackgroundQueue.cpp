#include "platform/BackgroundQueue.h"

#include <pthread.h>

BackgroundQueue::BackgroundQueue(std::string threadName) : m_threadName(std::move(threadName))
{
    if (m_threadName.size() > 15)
        m_threadName.resize(15);
    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), m_threadName.c_str());
        run();
    });
}

BackgroundQueue::~BackgroundQueue()
{
    stop();
}

void BackgroundQueue::asyncAfter(double seconds, std::function<void()> block)
{
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, seconds)));
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_blocks.emplace(due, std::move(block));
    }
    m_wake.notify_one();
}

void BackgroundQueue::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_blocks.clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void BackgroundQueue::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_blocks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto due = m_blocks.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue;
        }
        auto block = std::move(m_blocks.begin()->second);
        m_blocks.erase(m_blocks.begin());
        lock.unlock();
        block();
        lock.lock();
    }
}
