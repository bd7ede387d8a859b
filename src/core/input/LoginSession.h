#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

// Whether our own login session is the one in the foreground, read from logind's session files
// (no D-Bus in the core). When that cannot be known the session counts as active.
class LoginSession
{
public:
    // `sessionId` empty means the session of this process ($XDG_SESSION_ID).
    explicit LoginSession(std::string sessionsDirectory = "/run/systemd/sessions", std::string sessionId = {});
    ~LoginSession();

    LoginSession(const LoginSession&) = delete;
    LoginSession& operator=(const LoginSession&) = delete;

    // Reads the session file now.
    bool readActive() const;
    // The state as last read by refresh() (or at construction).
    bool isActive() const { return m_active.load(std::memory_order_acquire); }

    // A descriptor that becomes readable when logind rewrites a session file, or -1 when there is
    // nothing to watch. Owned by this object.
    int watchDescriptor();
    // Drains the watch descriptor and reads the state again; returns it.
    bool refresh();

    // The state a session file gives: ACTIVE= when present, else STATE=; nothing when neither.
    static std::optional<bool> parse(std::string_view contents);

private:
    std::string m_directory;
    std::string m_sessionId;
    int m_watchFd = -1;
    std::atomic<bool> m_active{true};
};
