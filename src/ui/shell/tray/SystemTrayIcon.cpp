#include "ui/shell/tray/SystemTrayIcon.h"

#include "ui/shell/tray/TrayIconPainter.h"

#include <QSystemTrayIcon>

SystemTrayIcon::SystemTrayIcon(QObject* parent) : TrayIcon(parent), m_icon(std::make_unique<QSystemTrayIcon>())
{
    m_icon->setToolTip(QStringLiteral("Sonvyl"));
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::DoubleClick:
            emit clicked(Button::left);
            break;
        case QSystemTrayIcon::Context:
            emit clicked(Button::right);
            break;
        default:
            break;
        }
    });
}

SystemTrayIcon::~SystemTrayIcon() = default;

bool SystemTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::setVisible(bool visible)
{
    m_visible = visible;
    if (m_icon->isVisible() != visible)
        m_icon->setVisible(visible);
}

bool SystemTrayIcon::isVisible() const
{
    return m_visible;
}

void SystemTrayIcon::setIcon(bool filled, bool dimmed)
{
    const int form = (filled ? 1 : 0) | (dimmed ? 2 : 0);
    if (form == m_form)
        return;
    m_form = form;
    if (m_icons[form].isNull())
        m_icons[form] = TrayIconPainter::icon(filled, dimmed);
    m_icon->setIcon(m_icons[form]);
}

std::optional<QRect> SystemTrayIcon::geometry() const
{
    const QRect rect = m_icon->geometry();
    if (!rect.isValid() || rect.isEmpty())
        return std::nullopt;
    return rect;
}
