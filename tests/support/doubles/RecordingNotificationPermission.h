#pragma once

#include "desktop/NotificationPermission.h"

// Counts the requests and answers at once with `granted`.
class RecordingNotificationPermission final : public NotificationPermission
{
public:
    void request(Answer answer = {}) override
    {
        ++requests;
        if (answer)
            answer(granted);
    }

    int requests = 0;
    bool granted = true;
};
