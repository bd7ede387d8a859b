#include "core/audio/SampleDecoder.h"
#include "AllocationCounter.h"
#include "SoundFiles.h"
#include "core/audio/Mp3EncoderTag.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
class SampleDecoderTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    QTemporaryDir m_dir;
};

TEST_F(SampleDecoderTest, ConvertsStereo44kToMono48kByAveragingTheChannels)
{
    std::vector<float> stereo;
    for (int i = 0; i < 44100; ++i) {
        stereo.push_back(0.6f);
        stereo.push_back(0.2f);
    }
    ASSERT_TRUE(SoundFiles::write(path("s.wav"), 44100, 2, stereo));

    auto result = SampleDecoder::decode(path("s.wav"));
    ASSERT_TRUE(result.buffer) << result.error;
    EXPECT_EQ(result.buffer->sampleRate, 48000u);
    EXPECT_EQ(result.buffer->channels, 1);
    EXPECT_NEAR(double(result.buffer->frames()), 48000.0, 2.0);
    EXPECT_NEAR(result.buffer->samples[24000], 0.4f, 1e-3f);
}

TEST_F(SampleDecoderTest, KeepsA48kMonoFloatFileAsRead)
{
    const auto samples = SoundFiles::sine(1000, 48000, 440.0, 0.7f);
    ASSERT_TRUE(SoundFiles::write(path("m.wav"), 48000, 1, samples, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    auto result = SampleDecoder::decode(path("m.wav"));
    ASSERT_TRUE(result.buffer);
    EXPECT_EQ(result.buffer->samples, samples);
}

TEST_F(SampleDecoderTest, BrokenAndOversizedFilesAreFailedLoads)
{
    std::ofstream(path("garbage.wav")) << "this is not a sound file";
    // A sparse 8 kHz WAV of 2^31 frames: it converts to more frames than 32 bits hold.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    {
        SNDFILE* f = sf_open(path("huge.wav").c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(f);
        const short one = 0;
        sf_write_short(f, &one, 1);
        sf_close(f);
        std::fstream fix(path("huge.wav"), std::ios::in | std::ios::out | std::ios::binary);
        const uint32_t riff = 0xfffffff0u, data = 0xfffffff0u - 36;
        fix.seekp(4);
        fix.write(reinterpret_cast<const char*>(&riff), 4);
        fix.seekp(40);
        fix.write(reinterpret_cast<const char*>(&data), 4);
    }
    ASSERT_EQ(::truncate(path("huge.wav").c_str(), off_t(0xfffffff0u) + 8), 0);

    for (const char* name : {"garbage.wav", "huge.wav", "absent.wav"}) {
        auto result = SampleDecoder::decode(path(name));
        EXPECT_FALSE(result.buffer) << name;
        EXPECT_EQ(result.failure, SampleDecoder::Failure::Load) << name;
        EXPECT_FALSE(result.error.empty()) << name;
    }
}

TEST_F(SampleDecoderTest, SamplesAreCappedAtThirtySeconds)
{
    // Quiet 8 kHz files, small on disk: the cap is in seconds, whatever the rate.
    struct Case
    {
        const char* name;
        int frames;
        bool loads;
    } cases[] = {
        {"thirty.wav", 30 * 8000, true}, {"longer.wav", 30 * 8000 + 1, false}, {"minute.wav", 60 * 8000, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SoundFiles::write(path(c.name), 8000, 1, std::vector<float>(size_t(c.frames), 0.0f)));
        auto result = SampleDecoder::decode(path(c.name));
        EXPECT_EQ(bool(result.buffer), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(result.failure, SampleDecoder::Failure::Load) << c.name;
            EXPECT_EQ(result.error, "file is too long") << c.name;
        }
    }
}

// A FLAC file of nothing but its stream header (42 bytes), claiming `frames` at `rate` with
// `channels`.
std::string flacHeaderOnly(uint32_t rate, unsigned channels, uint64_t frames)
{
    std::string f = "fLaC";
    f += char(0x80); // the last metadata block, STREAMINFO
    f += std::string("\0\0\x22", 3);
    f += std::string("\x10\0\x10\0", 4); // block sizes 4096
    f += std::string(6, '\0');           // frame sizes unknown
    // 20 bits rate, 3 bits channels - 1, 5 bits bits-per-sample - 1, 36 bits frames.
    const uint64_t packed =
        (uint64_t(rate) << 44) | (uint64_t(channels - 1) << 41) | (uint64_t(15) << 36) | (frames & 0xFFFFFFFFFull);
    for (int shift = 56; shift >= 0; shift -= 8)
        f += char((packed >> shift) & 0xFF);
    f += std::string(16, '\0'); // MD5 unknown
    return f;
}

// What a header claims costs nothing: memory follows what is decoded, and a rate or channel
// count no key sound needs is refused before anything is read.
TEST_F(SampleDecoderTest, AHeaderThatClaimsMoreThanTheFileHoldsCostsOnlyWhatIsDecoded)
{
    std::ofstream(path("bomb.flac"), std::ios::binary) << flacHeaderOnly(655350, 8, 30ull * 655350);
    std::ofstream(path("claim.flac"), std::ios::binary) << flacHeaderOnly(48000, 8, 30ull * 48000);
    ASSERT_TRUE(SoundFiles::write(path("sixteen.wav"), 48000, 16, std::vector<float>(16 * 480, 0.1f)));
    ASSERT_TRUE(SoundFiles::write(path("fast.wav"), 192000, 2, std::vector<float>(2 * 19200, 0.1f)));
    struct Case
    {
        const char* name;
        bool loads;
        size_t frames;
    } cases[] = {{"bomb.flac", false, 0}, {"claim.flac", true, 0}, {"sixteen.wav", false, 0}, {"fast.wav", true, 4800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationCounter::Scope scope;
        auto result = SampleDecoder::decode(path(c.name));
        const AllocationCounter::Counts counts = scope.stop();
        EXPECT_EQ(bool(result.buffer), c.loads) << result.error;
        if (c.loads && result.buffer) {
            EXPECT_NEAR(double(result.buffer->frames()), double(c.frames), 2.0);
        } else if (!c.loads) {
            EXPECT_EQ(result.failure, SampleDecoder::Failure::Load);
        }
#ifdef SONVYL_COUNT_ALLOCATIONS
        EXPECT_LT(counts.largest, size_t(1) << 20);
#else
        (void)counts;
#endif
    }
}

// MP3 written by libsndfile's own encoder carries a LAME tag with the encoder delay.
class Mp3Test : public SampleDecoderTest
{
protected:
    void SetUp() override
    {
        m_music = SoundFiles::sine(22050, 44100, 440.0, 0.5f);
        ASSERT_TRUE(SoundFiles::write(path("ref.wav"), 44100, 1, m_music));
        if (!SoundFiles::write(path("t.mp3"), 44100, 1, m_music, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III))
            GTEST_SKIP() << "libsndfile has no MP3 encoder";
    }
    std::vector<float> m_music;
};

TEST_F(Mp3Test, StartsAsSoonAsTheWavWhetherOrNotTheDecoderHonouredTheTag)
{
    auto wav = SampleDecoder::decode(path("ref.wav"));
    ASSERT_TRUE(wav.buffer);
    const size_t reference = SoundFiles::onset(wav.buffer->samples);

    // Without the Xing frame count the decoder keeps the delay: drop the count from a copy (and
    // pad the tag frame back to its length).
    std::ifstream in(path("t.mp3"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const char* xingName = "Xing";
    auto xing = std::search(bytes.begin(), bytes.end(), xingName, xingName + 4);
    ASSERT_NE(xing, bytes.end());
    const auto at = size_t(xing - bytes.begin());
    bytes[at + 7] = char(bytes[at + 7] & ~0x01);
    bytes.erase(bytes.begin() + long(at + 8), bytes.begin() + long(at + 12));
    bytes.insert(bytes.begin() + long(at + 200), 4, '\0');
    auto untrimmedTag = Mp3EncoderTag::read(path("t.mp3"));
    std::ofstream(path("untrimmed.mp3"), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    ASSERT_TRUE(untrimmedTag);
    auto tag = Mp3EncoderTag::read(path("t.mp3"));
    ASSERT_TRUE(tag);
    EXPECT_GT(tag->encoderDelay, 0u);
    EXPECT_EQ(tag->musicLength().value_or(0), m_music.size());

    for (const char* name : {"t.mp3", "untrimmed.mp3"}) {
        auto mp3 = SampleDecoder::decode(path(name));
        ASSERT_TRUE(mp3.buffer) << name << ": " << mp3.error;
        // Within a millisecond of the WAV: neither 25 ms late nor with its attack cut off.
        EXPECT_NEAR(double(SoundFiles::onset(mp3.buffer->samples)), double(reference), 48.0) << name;
    }
}

TEST(SampleDecoderConversion, ReadyBuffersAreConvertedOnlyWhenTheirFormatDiffers)
{
    auto own = std::make_shared<PcmBuffer>(PcmBuffer{std::vector<float>(480, 0.25f), 48000, 1});
    EXPECT_EQ(SampleDecoder::toEngineFormat(own).buffer, own);

    auto other = std::make_shared<PcmBuffer>(PcmBuffer{std::vector<float>(2 * 22050, 0.5f), 22050, 2});
    auto converted = SampleDecoder::toEngineFormat(other);
    ASSERT_TRUE(converted.buffer);
    EXPECT_EQ(converted.buffer->channels, 1);
    EXPECT_NEAR(double(converted.buffer->frames()), 48000.0, 2.0);

    EXPECT_FALSE(SampleDecoder::toEngineFormat(nullptr).buffer);
}
} // namespace
