#include "core/audio/AudioPlayer.h"
#include "core/audio/NullAudioOutput.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Every allocation in this binary is counted while the flag is set on the calling thread, so the
// test sees exactly what the render path allocates or frees. AddressSanitizer owns operator new
// itself, so the count runs only in the plain build.
#if !defined(__SANITIZE_ADDRESS__)
#define SONVYL_COUNT_ALLOCATIONS 1
#endif

#ifdef SONVYL_COUNT_ALLOCATIONS
namespace {
thread_local bool t_counting = false;
thread_local int t_allocations = 0;
thread_local int t_frees = 0;
} // namespace

void* operator new(size_t size)
{
    if (t_counting)
        ++t_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    if (t_counting && p)
        ++t_frees;
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept
{
    operator delete(p);
}
#endif

TEST(AudioPlayerRenderThread, SixteenVoicesWithFilterAndRoomNeitherAllocateNorFree)
{
#ifndef SONVYL_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in the build without AddressSanitizer";
#else
    auto output = std::make_unique<NullAudioOutput>();
    auto* out = output.get();
    AudioPlayer player(std::move(output), 0.8f);
    player.setTone(0.4f);
    player.setReverbMix(14.0f);

    std::vector<float> block(2 * 512);
    const float rates[] = {0.5f, 0.77f, 1.0f, 1.3f, 2.0f, 0.9f, 1.1f, 1.7f};
    for (int round = 0; round < 3; ++round) {
        for (int v = 0; v < AudioPlayer::kVoiceCount; ++v) {
            auto buffer = std::make_shared<PcmBuffer>();
            buffer->samples.assign(4800, 0.05f * float(v % 5));
            // The previous round's buffers are retired by these plays and freed off the render thread.
            player.playBuffer(std::move(buffer), rates[v % 8], float(v) / 8.0f - 1.0f, 1.0f);
        }
        player.queue().sync([] {});
        player.setTone(round == 1 ? 1.0f : 0.1f);
        player.setMasterVolume(0.5f);
        player.updateOutputVolume();

        t_counting = true;
        for (int i = 0; i < 40; ++i)
            out->render(block.data(), i % 2 ? 512 : 100);
        t_counting = false;
        EXPECT_EQ(t_allocations, 0);
        EXPECT_EQ(t_frees, 0);
    }
#endif
}
