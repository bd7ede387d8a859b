// Holds the real player on the PulseAudio output for a while with nobody typing, then prints
// the output's latency estimate: what bench/idle-cpu.sh measures the CPU of.
#include "core/audio/AudioPlayer.h"
#include "core/audio/PulseAudioOutput.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    auto output = std::make_unique<PulseAudioOutput>();
    PulseAudioOutput* pulse = output.get();
    AudioPlayer player(std::move(output), 0.6f);
    if (!pulse->isRunning()) {
        std::fprintf(stderr, "idle-output: the output did not start\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto idle = pulse->latencyUsec();
    // What a new sound waits for: the output rewrites its queue on wake and keeps it short.
    pulse->wake();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto active = pulse->latencyUsec();
    std::printf("idle_queue_ms %.2f\nactive_latency_ms %.2f\nunderflows %u\n", idle ? double(*idle) / 1000.0 : -1.0,
                active ? double(*active) / 1000.0 : -1.0, pulse->underflows());
    return 0;
}
