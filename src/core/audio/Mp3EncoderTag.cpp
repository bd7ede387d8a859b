#include "core/audio/Mp3EncoderTag.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

std::optional<uint64_t> Mp3EncoderTag::musicLength() const
{
    if (!frameCount)
        return std::nullopt;
    const uint64_t total = uint64_t(*frameCount) * samplesPerFrame;
    const uint64_t cut = uint64_t(encoderDelay) + padding;
    return total > cut ? total - cut : 0;
}

std::optional<Mp3EncoderTag> Mp3EncoderTag::read(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    uint8_t head[10];
    size_t skip = 0;
    if (std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, "ID3", 3) == 0) {
        // ID3v2 size is "syncsafe": four 7-bit bytes; a footer adds ten more.
        skip = 10 + ((size_t(head[6] & 0x7f) << 21) | (size_t(head[7] & 0x7f) << 14) | (size_t(head[8] & 0x7f) << 7) |
                     size_t(head[9] & 0x7f));
        if (head[5] & 0x10)
            skip += 10;
    }
    std::vector<uint8_t> bytes(4096);
    size_t got = 0;
    if (std::fseek(file, long(skip), SEEK_SET) == 0)
        got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return parse(bytes.data(), got);
}

std::optional<Mp3EncoderTag> Mp3EncoderTag::parse(const uint8_t* data, size_t size)
{
    // The first frame header: 11 sync bits, a known version, layer III.
    size_t at = 0;
    for (; at + 4 <= size; ++at) {
        if (data[at] == 0xff && (data[at + 1] & 0xe0) == 0xe0 && ((data[at + 1] >> 3) & 3) != 1 &&
            ((data[at + 1] >> 1) & 3) == 1 && (data[at + 2] >> 4) != 0xf && ((data[at + 2] >> 2) & 3) != 3)
            break;
    }
    if (at + 4 > size)
        return std::nullopt;
    const bool mpeg1 = ((data[at + 1] >> 3) & 3) == 3;
    const bool mono = ((data[at + 3] >> 6) & 3) == 3;
    const size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t x = at + 4 + sideInfo;
    if (x + 8 > size || (std::memcmp(data + x, "Xing", 4) != 0 && std::memcmp(data + x, "Info", 4) != 0))
        return std::nullopt;
    auto be32 = [data](size_t p) {
        return (uint32_t(data[p]) << 24) | (uint32_t(data[p + 1]) << 16) | (uint32_t(data[p + 2]) << 8) |
               uint32_t(data[p + 3]);
    };
    Mp3EncoderTag tag;
    tag.samplesPerFrame = mpeg1 ? 1152 : 576;
    const uint32_t flags = be32(x + 4);
    x += 8;
    if (flags & 0x1) {
        if (x + 4 > size)
            return std::nullopt;
        tag.frameCount = be32(x);
        x += 4;
    }
    if (flags & 0x2)
        x += 4;
    if (flags & 0x4)
        x += 100;
    if (flags & 0x8)
        x += 4;
    // The LAME extension: a 9-byte encoder name, then delay and padding as two 12-bit fields at
    // bytes 21-23.
    if (x + 24 > size)
        return std::nullopt;
    const uint8_t* lame = data + x;
    for (int i = 0; i < 4; ++i)
        if (!std::isalnum(lame[i]))
            return std::nullopt;
    tag.encoderDelay = (uint32_t(lame[21]) << 4) | (uint32_t(lame[22]) >> 4);
    tag.padding = ((uint32_t(lame[22]) & 0x0f) << 8) | uint32_t(lame[23]);
    if (tag.encoderDelay == 0 && tag.padding == 0)
        return std::nullopt;
    return tag;
}
