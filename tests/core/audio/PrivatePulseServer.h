#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A PulseAudio daemon of the test's own: null sinks only, runtime dir under a temp dir,
// stopped by its PID. The first sink is the default sink, its monitor the default source.
class PrivatePulseServer
{
public:
    struct Sink
    {
        std::string name;
        std::string description;
    };

    explicit PrivatePulseServer(std::vector<Sink> sinks);
    ~PrivatePulseServer();

    static bool available(); // the pulseaudio binary is installed

    bool start();
    void stop();       // SIGTERM, then SIGKILL if it lingers
    void kill();       // SIGKILL at once, as a crash would
    bool isUp() const; // its socket accepts connections
    std::string server() const { return "unix:" + m_socket; }

private:
    std::string m_dir;
    std::string m_socket;
    pid_t m_pid = -1;
};

// Polls `condition` every 10 ms for at most `timeout`.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
