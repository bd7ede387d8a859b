#pragma once

#include <QUrl>
#include <vector>

// Hands a web page or a mail link to the user's own programs (the browser, the mail client).
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    // False when no program took it; callers that have nothing to say about that ignore it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// xdg-open, or the OpenURI portal inside a sandbox, through Qt.
class QtDesktopServices final : public DesktopServices
{
public:
    bool openUrl(const QUrl& url) override;
};

// For tests: remembers what it was asked to open.
class RecordingDesktopServices final : public DesktopServices
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return answer;
    }

    std::vector<QUrl> opened;
    bool answer = true;
};
