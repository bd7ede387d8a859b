#include "core/input/XInput2KeySource.h"
#include "core/input/EventRecorder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using Events = std::vector<std::string>;

namespace {

class RecordingSink : public KeySink
{
public:
    void keyEvent(int64_t code, bool down) override
    {
        events.push_back("k" + std::to_string(code) + (down ? "+" : "-"));
    }
    void mouseEvent(MouseButton button, bool down) override
    {
        events.push_back("m" + std::to_string(static_cast<int>(button)) + (down ? "+" : "-"));
    }
    void forgetHeldKeys() override { events.push_back("forget"); }
    Events events;
};

} // namespace

TEST(XInput2KeySource, RawEventsToKeysAndButtons)
{
    struct Case
    {
        int evtype;
        int detail;
        int flags;
        bool mouse;
        Events expected;
    };
    const Case cases[] = {
        {XI_RawKeyPress, 38, 0, false, {"k0+"}},      {XI_RawKeyRelease, 38, 0, false, {"k0-"}},
        {XI_RawKeyPress, 38, XIKeyRepeat, false, {}}, {XI_RawKeyPress, 66, 0, false, {"k57+"}}, // Caps Lock
        {XI_RawKeyPress, 133, 0, false, {"k55+"}},                                              // Super as Command
        {XI_RawKeyPress, 123, 0, false, {"k1000+"}},  {XI_RawKeyPress, 169, 0, false, {}},      // eject: no counterpart
        {XI_RawButtonPress, 1, 0, true, {"m0+"}},     {XI_RawButtonRelease, 3, 0, true, {"m1-"}},
        {XI_RawButtonPress, 2, 0, true, {"m2+"}},     {XI_RawButtonPress, 9, 0, true, {"m2+"}},
        {XI_RawButtonPress, 4, 0, true, {}},          {XI_RawButtonPress, 7, 0, true, {}},
        {XI_RawButtonPress, 1, 0, false, {}},         {XI_RawMotion, 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        XInput2KeySource::deliverRaw(sink, c.evtype, c.detail, c.flags, c.mouse);
        EXPECT_EQ(sink.events, c.expected) << c.evtype << " " << c.detail;
    }
}

namespace {

// A private X server for the test, started with -displayfd and stopped by its PID. -noreset:
// the server otherwise resets when its last client leaves and may refuse the next one meanwhile.
class XvfbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        m_xvfb = ::fork();
        ASSERT_GE(m_xvfb, 0);
        if (m_xvfb == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, STDERR_FILENO);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (::poll(&ready, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        m_display = ":" + number;

        for (const char* name : {"DISPLAY", "XDG_SESSION_TYPE"}) {
            const char* value = std::getenv(name);
            m_savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("DISPLAY", m_display.c_str(), 1);
        ::setenv("XDG_SESSION_TYPE", "x11", 1);
    }

    void TearDown() override
    {
        if (m_xvfb > 0) {
            ::kill(m_xvfb, SIGTERM);
            int status = 0;
            for (int i = 0; i < 500 && ::waitpid(m_xvfb, &status, WNOHANG) == 0; ++i)
                ::usleep(10000);
            if (::waitpid(m_xvfb, &status, WNOHANG) == 0) {
                ::kill(m_xvfb, SIGKILL);
                ::waitpid(m_xvfb, &status, 0);
            }
        }
        for (const auto& [name, value] : m_savedEnv) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    // Runs xdotool against the private display and waits for it.
    void xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execv("/usr/bin/xdotool", argv.data());
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    }

    pid_t m_xvfb = -1;
    std::string m_display;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnv;
};

} // namespace

TEST_F(XvfbTest, InjectedKeysReachTheCallbackInOrderOncePerPress)
{
    // The X server's own auto-repeat is on, so holding a key would repeat it.
    Display* display = XOpenDisplay(m_display.c_str());
    ASSERT_NE(display, nullptr);
    XAutoRepeatOn(display);
    XSync(display, False);
    XCloseDisplay(display);

    auto service = KeyEventService::create();
    EventRecorder recorder;
    recorder.attach(*service);
    service->start();
    ASSERT_TRUE(service->isRunning());

    xdotool({"key", "--delay", "0", "a", "s", "d"});
    xdotool({"keydown", "--delay", "0", "b", "sleep", "1.2", "keyup", "--delay", "0", "b"});
    xdotool({"key", "--delay", "0", "XF86AudioRaiseVolume"});
    EXPECT_EQ(recorder.waitFor("k1000-"),
              (Events{"k0+", "k0-", "k1+", "k1-", "k2+", "k2-", "k11+", "k11-", "k1000+", "k1000-"}));
    for (const std::string& thread : recorder.threads())
        EXPECT_EQ(thread, "sonvyl-keyev");
    service->stop();
}

TEST_F(XvfbTest, ButtonsWhileMouseMonitoringIsOnAndNeverTheWheel)
{
    auto service = KeyEventService::create();
    EventRecorder recorder;
    recorder.attach(*service);
    service->start();
    ASSERT_TRUE(service->isRunning());

    xdotool({"click", "1"});
    service->setMouseMonitoring(true);
    // The capture thread selects button events on its own connection; a key marks when it has.
    xdotool({"key", "--delay", "0", "z"});
    recorder.waitFor("k6-");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xdotool({"click", "--delay", "0", "1"});
    xdotool({"click", "4"});
    xdotool({"click", "3"});
    xdotool({"key", "--delay", "0", "x"});
    EXPECT_EQ(recorder.waitFor("k7-"), (Events{"k6+", "k6-", "m0+", "m0-", "m1+", "m1-", "k7+", "k7-"}));
    service->stop();
}

TEST_F(XvfbTest, TheServerGoingAwayEndsCaptureWithoutEndingTheProcess)
{
    auto service = KeyEventService::create();
    service->start();
    ASSERT_TRUE(service->isRunning());
    ::kill(m_xvfb, SIGKILL);
    ::waitpid(m_xvfb, nullptr, 0);
    m_xvfb = -1;
    // The capture thread notices and ends on its own, and the service says so.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (service->isRunning() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(service->isRunning());
    service->stop();
}
