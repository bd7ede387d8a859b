#pragma once

#include "platform/UserDefaults.h"

#include <map>
#include <vector>

// For tests: the values in a map, and a log of every write (a removal logs no value).
class MemoryUserDefaults final : public UserDefaults
{
public:
    struct Write
    {
        QString key;
        std::optional<QJsonValue> value;
    };

    std::optional<QJsonValue> value(const QString& key) const override
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            return std::nullopt;
        return it->second;
    }
    void setValue(const QString& key, const QJsonValue& value) override
    {
        m_values[key] = value;
        m_writes.push_back({key, value});
    }
    void remove(const QString& key) override
    {
        m_values.erase(key);
        m_writes.push_back({key, std::nullopt});
    }
    void flush() override { ++m_flushes; }

    // Seeds a value without logging it, as if it had been stored by an earlier run.
    void seed(const QString& key, const QJsonValue& value) { m_values[key] = value; }
    const std::vector<Write>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    int flushes() const { return m_flushes; }

private:
    std::map<QString, QJsonValue> m_values;
    std::vector<Write> m_writes;
    int m_flushes = 0;
};
