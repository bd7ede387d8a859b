#pragma once

#include <QString>
#include <QUrl>

// Hands a web page, a mail link or a folder to the user's own programs (the browser, the mail
// client, the file manager).
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    // False when no program took it; callers that have nothing to say about that ignore it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Shows the file selected in a file manager window; this one opens the folder that holds it.
    virtual void revealFile(const QString& path);
};

// xdg-open, or the OpenURI portal inside a sandbox, through Qt; files are revealed through
// org.freedesktop.FileManager1, else their folder is opened.
class QtDesktopServices final : public DesktopServices
{
public:
    bool openUrl(const QUrl& url) override;
    void revealFile(const QString& path) override;
};
