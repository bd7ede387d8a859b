#pragma once

#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <QStringList>
#include <memory>

inline const QString kPreferencesChanged = QStringLiteral("preferences");
inline const QString kMixesChanged = QStringLiteral("mixes");
inline const QString kTuningsChanged = QStringLiteral("tunings");

// A store over in-memory defaults, a manual main queue on a fake clock and a recorder of the
// parts' `changed` signals, by part.
struct SettingsStoreFixture
{
    FakeClock clock{0};
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    QStringList posted;

    std::unique_ptr<SettingsStore> make()
    {
        auto store = std::make_unique<SettingsStore>(defaults, queue);
        QObject::connect(&store->preferences(), &Preferences::changed, [this] { posted << kPreferencesChanged; });
        QObject::connect(&store->mixLibrary(), &MixLibrary::changed, [this] { posted << kMixesChanged; });
        QObject::connect(&store->kitTunings(), &KitTunings::changed, [this] { posted << kTuningsChanged; });
        return store;
    }
    void reset()
    {
        defaults.clearWrites();
        posted.clear();
    }
    QStringList writtenKeys() const
    {
        QStringList keys;
        for (const auto& w : defaults.writes())
            keys << w.key;
        return keys;
    }
};
