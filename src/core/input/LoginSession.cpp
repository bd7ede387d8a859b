#include "core/input/LoginSession.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

LoginSession::LoginSession(std::string sessionsDirectory, std::string sessionId)
    : m_directory(std::move(sessionsDirectory)), m_sessionId(std::move(sessionId))
{
    if (m_sessionId.empty()) {
        if (const char* id = std::getenv("XDG_SESSION_ID"))
            m_sessionId = id;
    }
    // A session id is a plain name; anything that could walk out of the directory is not ours.
    if (m_sessionId.find('/') != std::string::npos || m_sessionId == "." || m_sessionId == "..")
        m_sessionId.clear();
    m_active.store(readActive(), std::memory_order_release);
}

LoginSession::~LoginSession()
{
    if (m_watchFd >= 0)
        ::close(m_watchFd);
}

std::optional<bool> LoginSession::parse(std::string_view contents)
{
    std::optional<bool> active;
    std::optional<bool> state;
    while (!contents.empty()) {
        const size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        contents = end == std::string_view::npos ? std::string_view{} : contents.substr(end + 1);
        if (line.starts_with("ACTIVE="))
            active = line.substr(7) == "1";
        else if (line.starts_with("STATE="))
            state = line.substr(6) == "active";
    }
    return active ? active : state;
}

bool LoginSession::readActive() const
{
    if (m_sessionId.empty())
        return true;
    const std::string path = m_directory + "/" + m_sessionId;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true;
    std::string contents;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            contents.append(buffer, static_cast<size_t>(n));
            if (contents.size() > 64 * 1024)
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::close(fd);
    return parse(contents).value_or(true);
}

int LoginSession::watchDescriptor()
{
    if (m_watchFd >= 0 || m_sessionId.empty())
        return m_watchFd;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return -1;
    // logind replaces session files by rename, so the directory is watched, not the file.
    if (::inotify_add_watch(fd, m_directory.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) < 0) {
        ::close(fd);
        return -1;
    }
    m_watchFd = fd;
    return m_watchFd;
}

bool LoginSession::refresh()
{
    if (m_watchFd >= 0) {
        alignas(struct inotify_event) char buffer[4096];
        while (::read(m_watchFd, buffer, sizeof buffer) > 0) {
        }
    }
    const bool active = readActive();
    m_active.store(active, std::memory_order_release);
    return active;
}
