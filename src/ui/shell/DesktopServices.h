#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Workspace operations: open a page or a folder, show a file in the file manager.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    virtual void openUrl(const QUrl& url) = 0;
    // Selects the file in a file manager window, else opens the folder that holds it.
    virtual void revealFile(const QString& path) = 0;
};

// The session's own: xdg-open through Qt, and org.freedesktop.FileManager1 over D-Bus.
class LinuxDesktopServices final : public QObject, public DesktopServices
{
    Q_OBJECT

public:
    using QObject::QObject;

    void openUrl(const QUrl& url) override;
    void revealFile(const QString& path) override;
};
