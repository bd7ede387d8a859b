#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The gapless information an MP3 encoder writes into the Xing/Info frame's LAME extension: the
// silence it put before the music (encoder delay) and after it (padding). A decoder that does
// not honour it leaves about 25 ms of silence in front of every click.
struct Mp3EncoderTag
{
    // What a Layer III decoder adds in front of the encoder's own delay (the synthesis filter bank).
    static constexpr uint32_t kDecoderDelay = 529;

    uint32_t encoderDelay = 0;
    uint32_t padding = 0;
    // Audio frames the Xing header counts (the tag frame itself excluded), when it says.
    std::optional<uint32_t> frameCount;
    uint32_t samplesPerFrame = 1152;

    // Total samples per channel once delay and padding are removed, when the frame count is known.
    std::optional<uint64_t> musicLength() const;

    // Reads the tag from the first frame of the file at `path`; nothing when there is none.
    static std::optional<Mp3EncoderTag> read(const std::string& path);
    // The same from the file's first bytes (enough to cover any ID3v2 tag and the first frame).
    static std::optional<Mp3EncoderTag> parse(const uint8_t* data, size_t size);
};
