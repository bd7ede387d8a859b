#include "core/input/InputTrust.h"

#include <gtest/gtest.h>

TEST(InputTrust, TrustedWhenABackendTheSessionWouldUseOpens)
{
    struct Case
    {
        const char* sessionType;
        bool xinput2;
        bool evdev;
        bool trusted;
    };
    const Case cases[] = {
        {"x11", true, false, true},      {"x11", false, true, true},     {"x11", false, false, false},
        {"wayland", true, false, false}, {"wayland", false, true, true}, {"", true, false, true},
    };
    for (const Case& c : cases) {
        InputTrust trust(c.sessionType, {[&] { return c.xinput2; }, [&] { return c.evdev; }});
        EXPECT_EQ(trust.isTrusted(), c.trusted) << c.sessionType << c.xinput2 << c.evdev;
    }
}
