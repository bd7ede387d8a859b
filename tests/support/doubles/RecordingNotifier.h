#pragma once

#include "core/engine/Notifier.h"

#include <vector>

// Test double: keeps every notice in the order posted.
class RecordingNotifier final : public Notifier
{
public:
    struct Notice
    {
        QString identifier;
        QString title;
        QString body;
        bool operator==(const Notice&) const = default;
    };

    void post(const QString& identifier, const QString& title, const QString& body) override
    {
        notices.push_back({identifier, title, body});
    }

    std::vector<Notice> notices;
};
