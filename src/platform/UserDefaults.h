#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// The user's stored settings: one typed value per key. Used on the main thread only.
class UserDefaults
{
public:
    virtual ~UserDefaults() = default;

    // Nothing when the key is not stored.
    virtual std::optional<QJsonValue> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QJsonValue& value) = 0;
    virtual void remove(const QString& key) = 0;
    // Writes what is pending now.
    virtual void flush() = 0;
};
