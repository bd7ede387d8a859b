#include "PrivatePulseServer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool PrivatePulseServer::available()
{
    return access("/usr/bin/pulseaudio", X_OK) == 0;
}

PrivatePulseServer::PrivatePulseServer(std::vector<Sink> sinks)
{
    char pattern[] = "/tmp/sonvyl-pa-XXXXXX";
    m_dir = mkdtemp(pattern) ? pattern : "";
    namespace fs = std::filesystem;
    fs::create_directories(m_dir + "/home/.config");
    fs::create_directories(m_dir + "/runtime/pulse");
    fs::permissions(m_dir + "/runtime", fs::perms::owner_all);
    fs::permissions(m_dir + "/runtime/pulse", fs::perms::owner_all);
    m_socket = m_dir + "/runtime/pulse/native";
    {
        std::ofstream script(m_dir + "/default.pa");
        // Clients can connect once the protocol module loads: it comes last, so that every sink
        // and the defaults are there by then.
        for (const Sink& sink : sinks) {
            script << "load-module module-null-sink sink_name=" << sink.name << " rate=48000 channels=2"
                   << " sink_properties=device.description=" << sink.description << "\n";
        }
        if (!sinks.empty())
            script << "set-default-sink " << sinks.front().name << "\nset-default-source " << sinks.front().name
                   << ".monitor\n";
        script << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << m_socket << "\n";
    }
    std::ofstream(m_dir + "/client.conf") << "autospawn = no\n";
    setenv("PULSE_CLIENTCONFIG", (m_dir + "/client.conf").c_str(), 1);
    start();
}

PrivatePulseServer::~PrivatePulseServer()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

bool PrivatePulseServer::start()
{
    if (m_pid > 0)
        return isUp();
    m_pid = fork();
    if (m_pid == 0) {
        setsid();
        unsetenv("DISPLAY");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("HOME", (m_dir + "/home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_dir + "/runtime").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir + "/home/.config").c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (m_dir + "/runtime/pulse").c_str(), 1);
        const std::string script = m_dir + "/default.pa";
        const std::string log = "--log-target=file:" + m_dir + "/pulseaudio.log";
        freopen("/dev/null", "r", stdin);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl("/usr/bin/pulseaudio", "pulseaudio", "-n", "-F", script.c_str(), "--daemonize=no", "--exit-idle-time=-1",
              "--use-pid-file=no", "--realtime=no", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return eventually([this] { return isUp(); });
}

bool PrivatePulseServer::isUp() const
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    m_socket.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return up;
}

void PrivatePulseServer::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const bool gone =
        eventually([this] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; }, std::chrono::milliseconds(3000));
    if (!gone) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

void PrivatePulseServer::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
