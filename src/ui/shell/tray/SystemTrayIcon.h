#pragma once

#include "ui/shell/tray/TrayIcon.h"

#include <QIcon>
#include <memory>

class QSystemTrayIcon;

// The tray icon on the desktop: a QSystemTrayIcon (StatusNotifierItem or XEmbed host) with no
// menu of its own, so a right click reaches us as a click.
class SystemTrayIcon final : public TrayIcon
{
    Q_OBJECT

public:
    explicit SystemTrayIcon(QObject* parent = nullptr);
    ~SystemTrayIcon() override;

    bool isAvailable() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setIcon(bool filled, bool dimmed) override;
    std::optional<QRect> geometry() const override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_visible = false;
    int m_form = -1;
    QIcon m_icons[4];
};
