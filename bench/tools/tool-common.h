// What the bench tools share: the monotonic clock in ns and a SIGINT/SIGTERM stop flag.
#pragma once

#include <signal.h>
#include <string.h>
#include <time.h>

static volatile sig_atomic_t stopRequested = 0;

static void onStopSignal(int sig)
{
    (void)sig;
    stopRequested = 1;
}

static void installStopHandler(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onStopSignal;
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
}

static long long monoNs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
