#pragma once

#include "core/model/MixJson.h"
#include "core/model/PackTuning.h"
#include "platform/Snapshot.h"

#include <QJsonObject>
#include <QObject>
#include <memory>
#include <string_view>

class UserDefaults;

// Each kit's tuning, stored as JSON under "packTunings".
//
// Threads: setTuning on the main thread; tuning and tuningsSnapshot from any thread, without
// allocating.
class KitTunings : public QObject
{
    Q_OBJECT

public:
    explicit KitTunings(UserDefaults& defaults, QObject* parent = nullptr);
    ~KitTunings() override;

    // Neutral when none is stored.
    PackTuning tuning(std::string_view kitId) const;
    std::shared_ptr<const TuningMap> tuningsSnapshot() const { return m_tunings.load(); }
    // A tuning with a number that is not finite is refused: it could neither be stored nor played.
    void setTuning(const PackTuning& tuning, std::string_view kitId);

signals:
    void changed();

private:
    UserDefaults& m_defaults;
    Snapshot<TuningMap> m_tunings;
    // Stored entries that could not be read: written back as they were.
    QJsonObject m_unreadable;
};
