#include "core/audio/SampleDecoder.h"

#include "core/audio/Mp3EncoderTag.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <sndfile.h>
#include <soxr.h>

namespace {
SampleDecoder::Result failed(SampleDecoder::Failure failure, std::string error)
{
    return {nullptr, failure, std::move(error)};
}

// What to keep of a decoded MP3 so that the music starts at once: `skip` leading frames, at most
// `keep` frames after them.
void mp3Trim(const std::string& path, uint64_t decoded, uint64_t& skip, uint64_t& keep)
{
    skip = 0;
    keep = decoded;
    const auto tag = Mp3EncoderTag::read(path);
    if (!tag)
        return;
    const auto music = tag->musicLength();
    // When the decoder already honoured the tag it hands over just the music: trimming again
    // would cut the attack of the click.
    if (music && decoded <= *music)
        return;
    skip = std::min<uint64_t>(decoded, uint64_t(tag->encoderDelay) + Mp3EncoderTag::kDecoderDelay);
    keep = decoded - skip;
    if (music)
        keep = std::min(keep, *music);
}

// Appends the average of each of `frames` interleaved frames to `mono`.
void appendMono(const float* interleaved, size_t frames, size_t channels, std::vector<float>& mono)
{
    for (size_t i = 0; i < frames; ++i) {
        const float* frame = interleaved + i * channels;
        float sum = 0.0f;
        for (size_t c = 0; c < channels; ++c)
            sum += frame[c];
        mono.push_back(channels == 1 ? sum : sum / float(channels));
    }
}

// Converts mono samples at `rate` to the engine rate.
SampleDecoder::Result toMonoEngineRate(std::vector<float> mono, uint32_t rate)
{
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->sampleRate = SampleDecoder::kEngineRate;
    buffer->channels = 1;
    if (rate == SampleDecoder::kEngineRate) {
        mono.shrink_to_fit();
        buffer->samples = std::move(mono);
        return {std::move(buffer), SampleDecoder::Failure::None, {}};
    }
    const double converted = std::trunc(double(SampleDecoder::kEngineRate) / rate * double(mono.size()));
    if (converted + 1024.0 > double(std::numeric_limits<uint32_t>::max()))
        return failed(SampleDecoder::Failure::Convert, "too long");
    const size_t capacity = size_t(converted) + 1024;
    buffer->samples.resize(capacity);
    size_t done = 0;
    const soxr_error_t error =
        soxr_oneshot(double(rate), double(SampleDecoder::kEngineRate), 1, mono.data(), mono.size(), nullptr,
                     buffer->samples.data(), capacity, &done, nullptr, nullptr, nullptr);
    if (error)
        return failed(SampleDecoder::Failure::Convert, error);
    buffer->samples.resize(done);
    buffer->samples.shrink_to_fit();
    return {std::move(buffer), SampleDecoder::Failure::None, {}};
}

SampleDecoder::Result decodeOrThrow(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return failed(SampleDecoder::Failure::Load, sf_strerror(nullptr));
    struct Closer
    {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    constexpr double kMaxFrames = double(std::numeric_limits<uint32_t>::max());
    if (info.channels <= 0 || info.samplerate <= 0)
        return failed(SampleDecoder::Failure::Load, "no audio in file");
    if (info.samplerate > int(SampleDecoder::kMaxRate))
        return failed(SampleDecoder::Failure::Load, "sample rate " + std::to_string(info.samplerate) + " Hz is above " +
                                                        std::to_string(SampleDecoder::kMaxRate));
    if (info.channels > int(SampleDecoder::kMaxChannels))
        return failed(SampleDecoder::Failure::Load, std::to_string(info.channels) + " channels, more than " +
                                                        std::to_string(SampleDecoder::kMaxChannels));
    // Frame counts are 32-bit in the player: the file and its converted length must both fit.
    const double converted = std::trunc(double(SampleDecoder::kEngineRate) / info.samplerate * double(info.frames));
    if (info.frames < 0 || double(info.frames) > kMaxFrames || converted + 1024.0 > kMaxFrames ||
        double(info.frames) > SampleDecoder::kMaxSeconds * double(info.samplerate))
        return failed(SampleDecoder::Failure::Load, "file is too long");

    // The header only claims a length: memory grows with the frames that really come, averaged
    // to mono chunk by chunk.
    const size_t channels = size_t(info.channels);
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(size_t(kChunkFrames) * channels);
    std::vector<float> mono;
    mono.reserve(size_t(std::min<sf_count_t>(info.frames, sf_count_t(1) << 16)));
    sf_count_t got = 0;
    while (got < info.frames) {
        const sf_count_t n = sf_readf_float(file, chunk.data(), std::min(kChunkFrames, info.frames - got));
        if (n <= 0)
            break;
        appendMono(chunk.data(), size_t(n), channels, mono);
        got += n;
    }
    if (sf_error(file) != SF_ERR_NO_ERROR)
        return failed(SampleDecoder::Failure::Load, sf_strerror(file));

    uint64_t skip = 0, keep = uint64_t(got);
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
        mp3Trim(path, uint64_t(got), skip, keep);
    if (skip != 0)
        mono.erase(mono.begin(), mono.begin() + std::ptrdiff_t(skip));
    mono.resize(size_t(keep));

    return toMonoEngineRate(std::move(mono), uint32_t(info.samplerate));
}
} // namespace

SampleDecoder::Result SampleDecoder::toEngineFormat(const PcmBufferPtr& buffer)
{
    if (!buffer || buffer->channels == 0 || buffer->sampleRate == 0)
        return failed(Failure::Convert, "no audio");
    if (buffer->channels == 1 && buffer->sampleRate == kEngineRate)
        return {buffer, Failure::None, {}};
    try {
        std::vector<float> mono;
        mono.reserve(buffer->frames());
        appendMono(buffer->samples.data(), buffer->frames(), buffer->channels, mono);
        return toMonoEngineRate(std::move(mono), buffer->sampleRate);
    } catch (const std::bad_alloc&) {
        return failed(Failure::Convert, "out of memory");
    } catch (const std::length_error&) {
        return failed(Failure::Convert, "out of memory");
    }
}

SampleDecoder::Result SampleDecoder::decode(const std::string& path)
{
    try {
        return decodeOrThrow(path);
    } catch (const std::bad_alloc&) {
        return failed(Failure::Load, "out of memory");
    } catch (const std::length_error&) {
        return failed(Failure::Load, "out of memory");
    }
}
