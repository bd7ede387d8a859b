#pragma once

#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/NotificationCenter.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <QStringList>
#include <memory>

// A store over in-memory defaults, a manual main queue on a fake clock and a recorder of posts.
struct SettingsStoreFixture
{
    FakeClock clock{0};
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    NotificationCenter notifications;
    QStringList posted;

    SettingsStoreFixture()
    {
        QObject::connect(&notifications, &NotificationCenter::posted, [this](const QString& n) { posted << n; });
    }
    std::unique_ptr<SettingsStore> make() { return std::make_unique<SettingsStore>(defaults, notifications, queue); }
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
