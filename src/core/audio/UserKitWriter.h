#pragma once

#include "core/audio/SynthParams.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Writes synthesised kits (config.json and a "sounds" folder of 16-bit WAV files) into a root
// folder of kits. A kit is written whole into a hidden folder beside its final place and only
// then swapped in, so a failure half way leaves an earlier kit of the same name untouched.
class UserKitWriter
{
public:
    // Writes one sound file; the seam lets tests fail a write half way.
    using WavWriter = std::function<bool(const std::vector<float>& samples, const QString& path, QString* error)>;

    // One file of a kit: rendered with these parameters, seed and release flag.
    struct SoundFile
    {
        QString name;
        SynthParams params;
        uint64_t seed = 0;
        bool release = false;
    };

    explicit UserKitWriter(QString rootDirectory, WavWriter wavWriter = {});

    // The Studio's designed switch as "custom-<slug>": five sound keys, four presses and three
    // releases each. Gives the kit's folder, or an empty text and *error.
    QString writeDesign(const QString& name, const SynthParams& params, QString* error) const;

    // The kit folder `folderName` with `config` as config.json and `files` in "sounds".
    QString writeKit(const QString& folderName, const QJsonObject& config, const std::vector<SoundFile>& files,
                     QString* error) const;

    // The config and the files of a designed switch (id "custom-<slug>").
    static QJsonObject designConfig(const QString& name);
    static std::vector<SoundFile> designFiles(const SynthParams& params);

private:
    bool fill(const QString& folder, const QJsonObject& config, const std::vector<SoundFile>& files,
              QString* error) const;
    bool swapIn(const QString& staged, const QString& target, QString* error) const;

    QString m_root;
    WavWriter m_wavWriter;
};
