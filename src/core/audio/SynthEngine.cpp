#include "core/audio/SynthEngine.h"

#include "core/audio/SeededGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <sndfile.h>

// Every expression below is evaluated in 32-bit floats in the order written, and this file is
// built with -ffp-contract=off, so that a seed renders bit-identical samples on every run.
namespace SynthEngine {
namespace {
constexpr float kTwoPi = 6.283185f;
constexpr float kRate = 48000.0f;
// Longer than any switch or bell by far; guards against a decay that would ask for gigabytes.
constexpr float kMaxSamples = 60.0f * kRate;

int16_t toPcm16(float sample)
{
    if (!(sample == sample))
        return 0;
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return int16_t(std::lrintf(clamped * 32767.0f));
}
} // namespace

std::vector<float> render(const SynthParams& params, uint64_t seed, bool release)
{
    float click = params.click;
    float decay = params.decayMs;
    float body = params.bodyHz;
    if (release) {
        click = click * 0.55f;
        decay = decay * 0.5f;
        body = body * 1.35f;
    }

    SeededGenerator generator(seed);
    const float j1 = generator.nextFloat(0.96f, 1.04f);
    const float j2 = generator.nextFloat(0.94f, 1.06f);

    const float length = decay / 1000.0f * kRate * 4.0f;
    // Also false for NaN.
    if (!(length >= 1.0f && length <= kMaxSamples))
        return {};
    const size_t count = size_t(length);

    const float amp = release ? 0.36f : 0.8f;
    const float freqA = body * j1;
    const float omegaB = body * 6.3f * j2 * kTwoPi;
    const float decaySeconds = decay / 1000.0f;

    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        const float env = std::exp(-t / decaySeconds);
        float burst = 0.0f;
        if (t < 0.006f) {
            constexpr uint32_t kSteps = 1u << 24;
            const uint32_t r = generator.nextBelow(kSteps + 1);
            const float n = r < kSteps ? 2.0f * (float(r) * 0x1p-24f) - 1.0f : 1.0f;
            burst = click * (std::exp(t / -0.0012f) * n);
        }
        float sample = amp * env * (std::sin(freqA * kTwoPi * t) * 0.75f + std::sin(omegaB * t + 1.3f) * 0.35f) + burst;
        if (t < 0.02f && params.clicky)
            sample = sample + std::sin(t * 16336.281f) * (click * 0.5f * std::exp(t / -0.004f));
        samples[i] = sample;
    }

    const float a = 1.0f - std::exp(params.toneHz * -kTwoPi / kRate);
    float y = 0.0f;
    for (float& sample : samples) {
        y = y + a * (sample - y);
        sample = y;
    }

    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    if (peak > 0.0f) {
        for (float& sample : samples)
            sample = sample / peak * 0.85f;
    }
    return samples;
}

std::vector<float> ding()
{
    constexpr size_t kCount = 26400;
    std::vector<float> samples(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        const float t = float(i) / kRate;
        float p = std::exp(t / -0.28f) * std::sin(t * 8281.2383f);
        p = p + 0.45f * std::exp(t / -0.18f) * std::sin(t * 16568.76f);
        p = p + 0.22f * std::exp(t / -0.10f) * std::sin(t * 24856.28f);
        const float attack = std::min(t / 0.004f, 1.0f);
        samples[i] = attack * p * 0.35f;
    }
    return samples;
}

PcmBufferPtr makeBuffer(const std::vector<float>& samples)
{
    if (samples.empty())
        return nullptr;
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->sampleRate = kSampleRate;
    buffer->channels = 1;
    buffer->samples = samples;
    return buffer;
}

bool writeWAV(const std::vector<float>& samples, const QString& path, QString* error)
{
    const QString fileName = QFileInfo(path).fileName();
    PcmBufferPtr buffer = makeBuffer(samples);
    if (!buffer) {
        if (error)
            *error = QStringLiteral("The sound for \u201c%1\u201d came out empty.").arg(fileName);
        return false;
    }

    std::vector<int16_t> pcm(buffer->samples.size());
    std::transform(buffer->samples.begin(), buffer->samples.end(), pcm.begin(), toPcm16);

    SF_INFO info{};
    info.samplerate = int(kSampleRate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        if (error)
            *error = QStringLiteral("The file \u201c%1\u201d could not be created (%2).")
                         .arg(fileName, QString::fromLocal8Bit(sf_strerror(nullptr)));
        return false;
    }
    const sf_count_t frames = sf_count_t(pcm.size());
    const bool written = sf_writef_short(file, pcm.data(), frames) == frames;
    QString writeError = written ? QString() : QString::fromLocal8Bit(sf_strerror(file));
    // Closing writes the header sizes; a full disk can still fail here.
    const int closed = sf_close(file);
    if (!written || closed != 0) {
        if (error)
            *error =
                QStringLiteral("The file \u201c%1\u201d could not be written (%2).")
                    .arg(fileName, writeError.isEmpty() ? QString::fromLocal8Bit(sf_error_number(closed)) : writeError);
        return false;
    }
    return true;
}
} // namespace SynthEngine
