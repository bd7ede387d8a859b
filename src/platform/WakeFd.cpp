#include "platform/WakeFd.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

WakeFd::WakeFd() noexcept : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeFd::~WakeFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeFd::signal() const noexcept
{
    if (m_fd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_fd, &one, sizeof one);
}

void WakeFd::drain() const noexcept
{
    if (m_fd < 0)
        return;
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(m_fd, &count, sizeof count);
}
