#include "core/audio/AudioPlayer.h"
#include "support/doubles/NullAudioOutput.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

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

        AllocationCounter::Scope scope;
        for (int i = 0; i < 40; ++i)
            out->render(block.data(), i % 2 ? 512 : 100);
        const AllocationCounter::Counts counts = scope.stop();
        EXPECT_EQ(counts.allocations, 0);
        EXPECT_EQ(counts.frees, 0);
    }
#endif
}
