#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A named thread that runs blocks one at a time, in the order they were enqueued.
class SerialQueue
{
public:
    // `label` is the full queue label used in logs; `threadName` is the kernel thread name
    // (at most 15 characters, Linux truncates nothing for us).
    SerialQueue(std::string label, std::string threadName);
    ~SerialQueue();

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> block);
    // Runs `block` on the queue and waits for it. Refuses (returns false, runs nothing) when
    // called from the queue itself, which would deadlock, or after stop().
    bool sync(const std::function<void()>& block);

    bool isCurrent() const;
    const std::string& label() const { return m_label; }

    // Runs what is already enqueued, then joins the thread. Later blocks are dropped.
    void stop();

private:
    void run();

    std::string m_label;
    std::string m_threadName;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_blocks;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_threadId;
};
