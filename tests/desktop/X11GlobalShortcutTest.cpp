#include "desktop/X11GlobalShortcut.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

// After gtest: Xlib defines None, which gtest uses as a name.
#include <X11/Xlib.h>

namespace {

// A private X server for the suite, stopped by PID when the test ends.
class PrivateXServer
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return false;
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(5000))
            return false;
        while (!m_server.canReadLine())
            if (!m_server.waitForReadyRead(10000))
                return false;
        display = QStringLiteral(":") + QString::fromUtf8(m_server.readLine()).trimmed();
        return true;
    }
    ~PrivateXServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
        }
    }
    QString display;

private:
    QProcess m_server;
};

bool g_badAccess = false;
int recordBadAccess(Display*, XErrorEvent* event)
{
    if (event->error_code == BadAccess)
        g_badAccess = true;
    return 0;
}

// Another program on the same server: whether it can take a combination shows who holds it.
class OtherClient
{
public:
    explicit OtherClient(const QString& display) : m_display(XOpenDisplay(display.toUtf8().constData())) {}
    ~OtherClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }
    // True when the grab was granted; the other client then holds it.
    bool grab(int evdevKey, unsigned mask)
    {
        XSync(m_display, False);
        g_badAccess = false;
        auto previous = XSetErrorHandler(recordBadAccess);
        XGrabKey(m_display, evdevKey + 8, mask, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return !g_badAccess;
    }
    void ungrab(int evdevKey, unsigned mask)
    {
        XUngrabKey(m_display, evdevKey + 8, mask, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

constexpr int64_t kJ = 38, kL = 37;

} // namespace

TEST(X11GlobalShortcut, ACombinationHeldByAnotherClientIsRefusedAndTheOldOneKept)
{
    PrivateXServer server;
    if (!server.start())
        GTEST_SKIP() << "no Xvfb";
    const QByteArray previousDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", server.display.toUtf8());
    OtherClient other(server.display);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.grab(KEY_J, ControlMask | Mod1Mask));

    {
        X11GlobalShortcut shortcut;
        ASSERT_TRUE(shortcut.activate());
        const auto refusal = shortcut.setBinding({ShortcutBinding::Control | ShortcutBinding::Alt, kJ});
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->toStdString(), "Ctrl+Alt+J is taken by another program.");
        EXPECT_EQ(shortcut.binding(), ShortcutBinding::defaultBinding());
        // Ctrl+Super+K is still ours, in every lock state.
        EXPECT_FALSE(other.grab(KEY_K, ControlMask | Mod4Mask));
        EXPECT_FALSE(other.grab(KEY_K, ControlMask | Mod4Mask | LockMask | Mod2Mask));

        EXPECT_EQ(shortcut.setBinding({ShortcutBinding::Control | ShortcutBinding::Alt, kL}), std::nullopt);
        EXPECT_FALSE(other.grab(KEY_L, ControlMask | Mod1Mask));
        // The old combination is free again.
        EXPECT_TRUE(other.grab(KEY_K, ControlMask | Mod4Mask));
        other.ungrab(KEY_K, ControlMask | Mod4Mask);
    }
    // Gone with the shortcut.
    EXPECT_TRUE(other.grab(KEY_L, ControlMask | Mod1Mask));
    qputenv("DISPLAY", previousDisplay);
}
