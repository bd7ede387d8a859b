#include "core/audio/DecodeCache.h"

#include <algorithm>
#include <sys/stat.h>
#include <thread>

namespace {
// Below this many misses the thread start-up costs more than it saves.
constexpr size_t kParallelFrom = 8;
constexpr unsigned kMaxWorkers = 8;
} // namespace

std::vector<SampleDecoder::Result> DecodeCache::load(const std::vector<std::string>& paths)
{
    std::map<std::string, Entry> next;
    std::vector<std::pair<std::string, Key>> misses;
    for (const auto& path : paths) {
        if (next.count(path))
            continue;
        Key key;
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) == 0) {
            key.size = int64_t(st.st_size);
            key.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        }
        auto old = m_entries.find(path);
        if (old != m_entries.end() && old->second.key == key && key.size >= 0) {
            next.emplace(path, std::move(old->second));
            continue;
        }
        next.emplace(path, Entry{key, {}});
        misses.emplace_back(path, key);
    }

    std::vector<SampleDecoder::Result> decoded(misses.size());
    auto decodeRange = [&](std::atomic<size_t>& cursor) {
        for (size_t i; (i = cursor.fetch_add(1, std::memory_order_relaxed)) < misses.size();)
            decoded[i] = m_decoder(misses[i].first);
    };
    std::atomic<size_t> cursor{0};
    if (misses.size() >= kParallelFrom) {
        const unsigned workers = std::min<unsigned>(
            {kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()), unsigned(misses.size())});
        std::vector<std::thread> threads;
        try {
            for (unsigned w = 1; w < workers; ++w)
                threads.emplace_back([&] { decodeRange(cursor); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share the work.
        }
        decodeRange(cursor);
        for (auto& t : threads)
            t.join();
    } else {
        decodeRange(cursor);
    }
    m_decodeCount.fetch_add(misses.size(), std::memory_order_relaxed);
    for (size_t i = 0; i < misses.size(); ++i)
        next[misses[i].first].result = std::move(decoded[i]);

    m_entries.swap(next);
    std::vector<SampleDecoder::Result> out;
    out.reserve(paths.size());
    for (const auto& path : paths)
        out.push_back(m_entries[path].result);
    return out;
}
