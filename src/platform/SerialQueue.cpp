#include "platform/SerialQueue.h"

#include <future>
#include <pthread.h>

SerialQueue::SerialQueue(std::string label, std::string threadName)
    : m_label(std::move(label)), m_threadName(std::move(threadName))
{
    if (m_threadName.size() > 15)
        m_threadName.resize(15);
    std::promise<void> started;
    auto ready = started.get_future();
    m_thread = std::thread([this, &started] {
        pthread_setname_np(pthread_self(), m_threadName.c_str());
        {
            std::lock_guard lock(m_mutex);
            m_threadId = std::this_thread::get_id();
        }
        started.set_value();
        run();
    });
    ready.wait();
}

SerialQueue::~SerialQueue()
{
    stop();
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
}

bool SerialQueue::sync(const std::function<void()>& block)
{
    if (isCurrent())
        return false;
    std::promise<void> done;
    auto finished = done.get_future();
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        m_blocks.push_back([&block, &done] {
            block();
            done.set_value();
        });
    }
    m_wake.notify_one();
    finished.wait();
    return true;
}

bool SerialQueue::isCurrent() const
{
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_threadId;
}

void SerialQueue::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
        m_thread.join();
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> block;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_blocks.empty(); });
            if (m_blocks.empty())
                return;
            block = std::move(m_blocks.front());
            m_blocks.pop_front();
        }
        block();
    }
}
