// Prints the CLOCK_MONOTONIC receipt time of every raw key press and release on the X display,
// as an XInput2 client of the same server as the program under test (no window, no focus).
//
//   xi2-raw-keys          prints "ready xi=2.0", then one line per event:
//   press keycode=38 mono_ns=1610269107247 server_ms=1610268
//
// The X server's event time is CLOCK_MONOTONIC in ms, so mono_ns - server_ms*1e6 is the
// delivery delay (plus up to 1 ms of truncation).
#include "tool-common.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xi2-raw-keys: cannot open the display\n");
        return 1;
    }
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        fprintf(stderr, "xi2-raw-keys: no XInputExtension\n");
        return 1;
    }
    int major = 2, minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        fprintf(stderr, "xi2-raw-keys: XInput 2.0 missing\n");
        return 1;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)];
    memset(bits, 0, sizeof bits);
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask = {XIAllMasterDevices, (int)sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);

    installStopHandler();

    printf("ready xi=%d.%d\n", major, minor);
    fflush(stdout);
    struct pollfd pfd = {ConnectionNumber(display), POLLIN, 0};
    while (!stopRequested) {
        if (!XPending(display)) {
            if (poll(&pfd, 1, 200) < 0)
                continue;
            if (!XPending(display))
                continue;
        }
        XEvent ev;
        XNextEvent(display, &ev);
        // Taken before the event is decoded, as close to its arrival as this client can see it.
        const long long now = monoNs();
        if (ev.xcookie.type != GenericEvent || ev.xcookie.extension != opcode || !XGetEventData(display, &ev.xcookie))
            continue;
        const XIRawEvent* raw = (const XIRawEvent*)ev.xcookie.data;
        if (ev.xcookie.evtype == XI_RawKeyPress || ev.xcookie.evtype == XI_RawKeyRelease)
            printf("%s keycode=%d mono_ns=%lld server_ms=%lu\n",
                   ev.xcookie.evtype == XI_RawKeyPress ? "press" : "release", raw->detail, now,
                   (unsigned long)raw->time);
        fflush(stdout);
        XFreeEventData(display, &ev.xcookie);
    }
    XCloseDisplay(display);
    return 0;
}
