#pragma once

#include "core/audio/SampleDecoder.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Decoded samples by file, so that reloading a kit whose files did not change costs a stat per
// file instead of a decode (the settings' apply step reloads the mouse kit on every change).
// An entry is keyed by path, size and modification time; a changed file is decoded again.
// Not thread-safe: the audio queue owns it.
class DecodeCache
{
public:
    using Decoder = SampleDecoder::Result (*)(const std::string& path);

    explicit DecodeCache(Decoder decoder = &SampleDecoder::decode) : m_decoder(decoder) {}

    // The decoded contents of each path, in order. Files not cached are decoded, several at a
    // time when there are many. Every entry not asked for in this call is dropped afterwards, so
    // the cache holds exactly what the last load used.
    std::vector<SampleDecoder::Result> load(const std::vector<std::string>& paths);

    // How many files were actually decoded so far.
    uint64_t decodeCount() const { return m_decodeCount.load(std::memory_order_relaxed); }

private:
    struct Key
    {
        int64_t size = -1;
        int64_t mtimeNs = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        Key key;
        SampleDecoder::Result result;
    };

    Decoder m_decoder;
    std::map<std::string, Entry> m_entries;
    std::atomic<uint64_t> m_decodeCount{0};
};
