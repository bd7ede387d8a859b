#pragma once

#include <QObject>
#include <QRect>
#include <optional>

// The status icon in the desktop's tray. The real one is a QSystemTrayIcon drawn by us; tests
// use a double that records what was asked of it and clicks on demand.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    enum class Button { left, right };

    using QObject::QObject;

    // Whether any tray host is there to show the icon.
    virtual bool isAvailable() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The keyboard glyph: filled while the sound is on, drawn faint when dimmed.
    virtual void setIcon(bool filled, bool dimmed) = 0;
    // Where the icon sits on screen, when the host tells (XEmbed hosts do, StatusNotifier ones do not).
    virtual std::optional<QRect> geometry() const = 0;

signals:
    void clicked(TrayIcon::Button button);
};
