// Records a PulseAudio source into a 16-bit stereo 48 kHz WAV, in 2 ms fragments, and notes after
// every read the monotonic time and the frames read so far ("frames mono_ns" lines in FILE.map),
// so that a recording can be put on the same clock as the input it answers. SIGINT or SIGTERM
// ends it with the header patched and nothing buffered lost.
//
//   pa-rec-ts -d SOURCE -o FILE.wav
//   prints "ready" on stdout once the first data has arrived.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

void put32(FILE* f, uint32_t v) { fwrite(&v, 4, 1, f); }
void put16(FILE* f, uint16_t v) { fwrite(&v, 2, 1, f); }

void writeHeader(FILE* f, uint32_t dataBytes)
{
    fseek(f, 0, SEEK_SET);
    fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 2);
    put32(f, 48000);
    put32(f, 48000 * 4);
    put16(f, 4);
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    fflush(f);
}

int64_t monoNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

int main(int argc, char** argv)
{
    std::string device, out;
    int opt;
    while ((opt = getopt(argc, argv, "d:o:")) != -1) {
        if (opt == 'd')
            device = optarg;
        else if (opt == 'o')
            out = optarg;
    }
    if (out.empty()) {
        fprintf(stderr, "usage: pa-rec-ts -d SOURCE -o FILE.wav\n");
        return 2;
    }
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = 2 * 48 * 4; // 2 ms
    int error = 0;
    pa_simple* pa = pa_simple_new(nullptr, "pa-rec-ts", PA_STREAM_RECORD, device.empty() ? nullptr : device.c_str(),
                                  "record", &spec, nullptr, &attr, &error);
    if (!pa) {
        fprintf(stderr, "pa-rec-ts: %s\n", pa_strerror(error));
        return 1;
    }
    FILE* wav = fopen(out.c_str(), "wb");
    FILE* map = fopen((out + ".map").c_str(), "w");
    if (!wav || !map)
        return 1;
    writeHeader(wav, 0);
    std::vector<char> buffer(attr.fragsize);
    uint64_t frames = 0;
    bool ready = false;
    while (!g_stop) {
        if (pa_simple_read(pa, buffer.data(), buffer.size(), &error) < 0)
            break;
        int64_t now = monoNs();
        fwrite(buffer.data(), 1, buffer.size(), wav);
        frames += buffer.size() / 4;
        fprintf(map, "%llu %lld\n", (unsigned long long)frames, (long long)now);
        if (!ready) {
            ready = true;
            printf("ready\n");
            fflush(stdout);
        }
    }
    writeHeader(wav, uint32_t(frames * 4));
    fclose(wav);
    fclose(map);
    pa_simple_free(pa);
    return 0;
}
