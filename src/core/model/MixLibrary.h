#pragma once

#include "core/model/SoundMix.h"
#include "platform/Snapshot.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UserDefaults;

// The sound mixes and the active one, stored as JSON under "soundMixes" and "activeMixId".
// Every operation saves both and announces the change; the key road reads the active mix
// through its snapshot.
//
// Threads: the operations run on the main thread; activeMixSnapshot and voice may be called
// from any thread.
class MixLibrary : public QObject
{
    Q_OBJECT

public:
    explicit MixLibrary(UserDefaults& defaults, QObject* parent = nullptr);
    ~MixLibrary() override;

    const std::vector<SoundMix>& mixes() const { return m_mixes; }
    const std::optional<std::string>& activeMixId() const { return m_activeMixId; }
    std::optional<SoundMix> activeMix() const;
    SoundMix createMix(const QString& name);
    void updateMix(const SoundMix& mix);
    void deleteMix(std::string_view id);
    void setActiveMix(const std::optional<std::string>& id);
    void setVoice(const std::optional<MixVoice>& voice, std::string_view groupRawValue, std::string_view mixId);
    void saveMixes();

    // Any thread, no allocation: the active mix as published at its last change (null when
    // none; look voices up with SoundMix::voice).
    std::shared_ptr<const SoundMix> activeMixSnapshot() const;
    // Any thread; a copy of the active mix's voice for a group, so it may allocate.
    std::optional<MixVoice> voice(std::string_view groupRawValue) const;

signals:
    void mixesChanged();
    void activeMixIdChanged();
    // Last, once the snapshot shows the change: the engine reloads the mix's samples here.
    void changed();

private:
    void publish();

    UserDefaults& m_defaults;
    std::vector<SoundMix> m_mixes;
    // Stored entries that could not be read: written back as they were, after the others.
    QJsonArray m_unreadable;
    std::optional<std::string> m_activeMixId;
    Snapshot<std::optional<SoundMix>> m_activeMix;
};
