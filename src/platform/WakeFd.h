#pragma once

// An eventfd that wakes a thread blocked in poll(): any thread may signal() it, the woken
// thread drain()s it before polling again. Both are one system call on a non-blocking
// descriptor and neither allocates, locks nor logs, so the key path and a sound server's loop
// may call them. The descriptor lives as long as the object.
class WakeFd
{
public:
    WakeFd() noexcept;
    ~WakeFd();

    WakeFd(const WakeFd&) = delete;
    WakeFd& operator=(const WakeFd&) = delete;

    // False when the kernel gave no descriptor; signal() and drain() then do nothing.
    bool isOpen() const noexcept { return m_fd >= 0; }
    // For poll() or a main loop's watch; -1 when not open.
    int fd() const noexcept { return m_fd; }

    void signal() const noexcept;
    // Clears every signal so far; returns at once when there was none.
    void drain() const noexcept;

private:
    int m_fd;
};
