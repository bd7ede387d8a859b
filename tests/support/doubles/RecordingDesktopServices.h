#pragma once

#include "desktop/DesktopServices.h"

#include <vector>

// Remembers what it was asked to open.
class RecordingDesktopServices final : public DesktopServices
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return answer;
    }
    void revealFile(const QString& path) override { revealed.push_back(path); }

    std::vector<QUrl> opened;
    std::vector<QString> revealed;
    bool answer = true;
};
