#pragma once

#include "platform/UserDefaults.h"

#include <QJsonObject>
#include <QObject>

class MainQueue;

// The user defaults as one JSON object in a file (Paths::settingsFile() in the application).
// Reads come from memory. A write reaches the disk within a second by atomic replace; flush()
// and the destructor write at once. Keys this build does not read stay in the file as they are.
// A file that is not a JSON object is kept beside it as "<name>.bad" before anything is written;
// one that is no regular file of a sane size (a FIFO, a device) is neither read nor replaced.
// A link is written through to its target, and the file keeps its mode. Main thread only.
class JsonFileUserDefaults final : public UserDefaults
{
public:
    // At Paths::settingsFile().
    explicit JsonFileUserDefaults(MainQueue& mainQueue);
    JsonFileUserDefaults(const QString& path, MainQueue& mainQueue);
    ~JsonFileUserDefaults() override;

    std::optional<QJsonValue> value(const QString& key) const override;
    void setValue(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;
    void flush() override;

    const QString& path() const { return m_path; }
    bool hasPendingWrite() const { return m_dirty; }

private:
    void load();
    void changed();
    bool writeFile();

    QString m_path;
    MainQueue& m_mainQueue;
    QJsonObject m_object;
    bool m_dirty = false;
    bool m_writeScheduled = false;
    // Set when the file on disk could not be read or set aside: writing would destroy it.
    bool m_diskLocked = false;
    // The deferred write's context: it dies with this object, and the write with it.
    QObject m_lifetime;
};
