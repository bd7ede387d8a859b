#pragma once

#include "core/audio/PcmBuffer.h"

#include <cstdint>
#include <string>

// Decodes a sound file (anything libsndfile reads) into the player's own format, 48 kHz mono
// float: channels are averaged, the rate is converted with libsoxr, and an MP3's encoder delay
// is skipped when the decoder left it in. Runs off the render thread, at load time only.
class SampleDecoder
{
public:
    enum class Failure { None, Load, Convert };
    struct Result
    {
        PcmBufferPtr buffer;
        Failure failure = Failure::None;
        std::string error;
    };

    static constexpr uint32_t kEngineRate = 48000;
    // No keystroke needs more; a kit of hour-long files would otherwise take gigabytes.
    static constexpr double kMaxSeconds = 30.0;
    // Beyond what any recording of a key needs; a header may claim up to 655,350 Hz and 8 channels
    // in 42 bytes.
    static constexpr uint32_t kMaxRate = 192000;
    static constexpr uint32_t kMaxChannels = 8;

    // `path` must already be a checked kit file. Never throws: an allocation failure is a
    // failed load like any other.
    static Result decode(const std::string& path);
    // A ready buffer in the engine format: the same buffer when it already is, else a converted
    // copy.
    static Result toEngineFormat(const PcmBufferPtr& buffer);
};
