#pragma once

#include "core/audio/PcmBuffer.h"

#include <string>
#include <vector>

// What the sound engine and the Studio need of the audio player. `AudioPlayer` is the real
// one; `RecordingSamplePlayer` records calls for tests.
class SamplePlayer
{
public:
    // One kit's samples to load: `id` is the kit's config id, `directory` its "sounds" folder,
    // `files` the file names exactly as its config.json lists them.
    struct SampleSet
    {
        std::string id;
        std::string directory;
        std::vector<std::string> files;
    };

    virtual ~SamplePlayer() = default;

    // Asynchronous: enqueued on the audio queue, any thread.
    virtual void playSample(const std::string& kitId, const std::string& fileName, float rate, float pan,
                            float volume) = 0;
    virtual void playMouseSample(const std::string& fileName, float rate, float pan, float volume) = 0;
    virtual void playBuffer(PcmBufferPtr buffer, float rate, float pan, float volume) = 0;
    virtual void playPreview(PcmBufferPtr buffer, float rate) = 0;

    // Synchronous: the caller waits until the audio queue has replaced the buffers.
    virtual void loadSampleSets(const std::vector<SampleSet>& sets) = 0;
    virtual void loadMouseSamples(const std::string& directory, const std::vector<std::string>& files) = 0;
};
