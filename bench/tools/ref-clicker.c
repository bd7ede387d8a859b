// The bare-client floor: the least a PulseAudio client can do. It keeps a 10 ms stream fed with
// 2 ms writes of silence and, on each raw key press seen over XInput2, writes a click instead.
// For every click it logs when the key arrived, when the click's chunk was written and when the
// server says that chunk reaches the sink, which checks the recording's clock alignment.
//
//   ref-clicker [-b BUFFER_MS]   prints "ready", then per click:
//   click key_ns=... write_ns=... predicted_ns=... latency_us=...
//
// The click is the fixture kit's: 20 ms of 3 kHz cosine (full value on the first sample),
// decaying with a 3 ms time constant, peak 0.5.
#include "tool-common.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <math.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define RATE 48000
#define CHUNK_FRAMES 96 // 2 ms
#define CLICK_FRAMES 960

int main(int argc, char** argv)
{
    int bufferMs = 10;
    int opt;
    while ((opt = getopt(argc, argv, "b:")) != -1) {
        if (opt == 'b')
            bufferMs = atoi(optarg);
    }
    if (bufferMs < 4)
        bufferMs = 4;

    Display* display = XOpenDisplay(NULL);
    int opcode = 0, event = 0, error = 0, major = 2, minor = 0;
    if (!display || !XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        fprintf(stderr, "ref-clicker: no display with XInput 2\n");
        return 1;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)];
    memset(bits, 0, sizeof bits);
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask = {XIAllMasterDevices, (int)sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);

    static float click[CLICK_FRAMES];
    for (int i = 0; i < CLICK_FRAMES; ++i)
        click[i] = (float)(0.5 * cos(2.0 * M_PI * 3000.0 * i / RATE) * exp(-(double)i / (0.003 * RATE)));

    const pa_sample_spec spec = {PA_SAMPLE_FLOAT32LE, RATE, 2};
    const uint32_t frameBytes = 2 * sizeof(float);
    pa_buffer_attr attr;
    attr.maxlength = (uint32_t)-1;
    attr.tlength = (uint32_t)(RATE / 1000 * bufferMs) * frameBytes;
    attr.minreq = CHUNK_FRAMES * frameBytes;
    attr.prebuf = (uint32_t)-1;
    attr.fragsize = (uint32_t)-1;
    pa_simple* pa = pa_simple_new(NULL, "ref-clicker", PA_STREAM_PLAYBACK, NULL, "click", &spec, NULL, &attr, &error);
    if (!pa) {
        fprintf(stderr, "ref-clicker: %s\n", pa_strerror(error));
        return 1;
    }

    installStopHandler();

    printf("ready buffer_ms=%d\n", bufferMs);
    fflush(stdout);
    float chunk[CHUNK_FRAMES * 2];
    int clickAt = -1; // frames of the click already written, -1 when none is playing
    long long keyNs = 0;
    while (!stopRequested) {
        int startsHere = 0;
        while (XPending(display)) {
            XEvent ev;
            XNextEvent(display, &ev);
            const long long now = monoNs();
            if (ev.xcookie.type == GenericEvent && ev.xcookie.extension == opcode &&
                XGetEventData(display, &ev.xcookie)) {
                if (ev.xcookie.evtype == XI_RawKeyPress) {
                    keyNs = now;
                    clickAt = 0;
                    startsHere = 1;
                }
                XFreeEventData(display, &ev.xcookie);
            }
        }
        for (int i = 0; i < CHUNK_FRAMES; ++i) {
            float v = 0.0f;
            if (clickAt >= 0 && clickAt < CLICK_FRAMES)
                v = click[clickAt++];
            chunk[2 * i] = chunk[2 * i + 1] = v;
        }
        if (clickAt >= CLICK_FRAMES)
            clickAt = -1;
        if (pa_simple_write(pa, chunk, sizeof chunk, &error) < 0) {
            fprintf(stderr, "ref-clicker: %s\n", pa_strerror(error));
            break;
        }
        if (startsHere) {
            const long long written = monoNs();
            // The latency covers the chunk just written up to its last frame; its first is 2 ms earlier.
            const pa_usec_t latency = pa_simple_get_latency(pa, &error);
            const long long predicted = written + (long long)latency * 1000 - CHUNK_FRAMES * 1000000000LL / RATE;
            printf("click key_ns=%lld write_ns=%lld predicted_ns=%lld latency_us=%llu\n", keyNs, written, predicted,
                   (unsigned long long)latency);
            fflush(stdout);
        }
    }
    pa_simple_free(pa);
    XCloseDisplay(display);
    return 0;
}
