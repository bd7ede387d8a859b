#include "ui/shell/tray/MenuBarController.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "ui/shell/tray/KitsPageModel.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MixesPageModel.h"
#include "ui/shell/tray/PanelWindow.h"
#include "ui/shell/tray/TrayLog.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcTray, "app.morvane.sonvyl.tray")

MenuBarController::MenuBarController(const AppServices& services, std::unique_ptr<TrayIcon> tray,
                                     std::unique_ptr<PanelScreens> screens, PanelFactory panelFactory, QObject* parent)
    : QObject(parent), m_services(services), m_tray(std::move(tray)), m_screens(std::move(screens)),
      m_panelFactory(std::move(panelFactory))
{
    m_mainPage = std::make_unique<MainPageModel>(m_services.settings, &m_services.soundEngine, m_model,
                                                 m_services.isTrusted, m_services.quit, m_services.shortcut);
    m_kitsPage = std::make_unique<KitsPageModel>(m_services);
    m_mixesPage = std::make_unique<MixesPageModel>(m_services.settings, m_model);

    m_model.onDismiss = [guard = QPointer<MenuBarController>(this)] {
        if (guard)
            guard->closePanel();
    };
    connect(&m_model, &MenuPanelModel::pageChanged, this, &MenuBarController::pageChanged);
    pageChanged();

    applyStatusItem();
    refreshStatusIcon();
}

MenuBarController::~MenuBarController()
{
    // The window's view holds the page models; it goes first.
    m_panel.reset();
}

SettingsStore& MenuBarController::settings()
{
    return m_services.settings;
}

int MenuBarController::pageHeight(MenuPanelModel::Page page, size_t mixCount, bool bannerShown)
{
    switch (page) {
    case MenuPanelModel::Page::main:
        return kMainHeight + (bannerShown ? kBannerHeight : 0);
    case MenuPanelModel::Page::kits:
        return kKitsHeight;
    case MenuPanelModel::Page::mixes: {
        const size_t capped = std::min(mixCount, size_t(kMixesMaxHeight / kMixRowHeight) + 1);
        return std::min(kMixRowHeight * int(capped) + kMixesBase, kMixesMaxHeight);
    }
    }
    return kMainHeight;
}

void MenuBarController::refreshStatusIcon()
{
    const SettingsStore& s = m_services.settings;
    m_tray->setIcon(s.preferences().isEnabled(),
                    !s.preferences().isEnabled() && !s.preferences().menuIconDimDisabled());
    m_tray->setVisible(s.preferences().showMenuBarIcon());
    const bool shown = iconShown();
    if (shown != m_lastIconShown) {
        m_lastIconShown = shown;
        emit iconShownChanged();
    }
}

bool MenuBarController::iconShown() const
{
    return m_services.settings.preferences().showMenuBarIcon() && m_tray->isAvailable();
}

void MenuBarController::applyStatusItem()
{
    connect(m_tray.get(), &TrayIcon::clicked, this, &MenuBarController::statusClicked, Qt::UniqueConnection);
}

void MenuBarController::statusClicked(TrayIcon::Button button)
{
    SettingsStore& s = m_services.settings;
    if (s.preferences().clickTogglesSound() && button == TrayIcon::Button::left) {
        s.preferences().setIsEnabled(!s.preferences().isEnabled());
        refreshStatusIcon();
        return;
    }
    togglePanelFrom(true);
}

void MenuBarController::togglePanel()
{
    togglePanelFrom(false);
}

bool MenuBarController::isPanelShown() const
{
    return m_panel && m_panel->isShown();
}

void MenuBarController::togglePanelFrom(bool click)
{
    if (isPanelShown()) {
        closePanel();
        return;
    }
    // The press on the icon took the focus from the open panel, which closed itself: the
    // click meant "close", so it does not open the panel again.
    if (click && m_closedByUserAt && m_services.clock.now() - *m_closedByUserAt < kReopenGuard) {
        m_closedByUserAt.reset();
        return;
    }
    m_closedByUserAt.reset();

    m_openTimer.start();
    if (!m_panel) {
        m_panel = m_panelFactory(*this);
        connect(m_panel.get(), &PanelWindow::closedByUser, this, [this] { m_closedByUserAt = m_services.clock.now(); });
        connect(m_panel.get(), &PanelWindow::drawn, this, [this] {
            qCDebug(lcTray, "panel drawn %.1f ms after the request (%s)", double(m_openTimer.nsecsElapsed()) / 1e6,
                    m_openedBefore ? "warm" : "first");
            m_openedBefore = true;
        });
    }
    // Trust first: the main page's height depends on its banner.
    m_mainPage->refresh();
    m_kitsPage->refresh();
    m_model.setPage(MenuPanelModel::Page::main);
    m_panelSize = QSize(kPanelWidth, pageHeight(MenuPanelModel::Page::main, 0, m_mainPage->showsPermissionBanner()));

    m_anchorTray = m_tray->geometry();
    m_anchorCursor = click && !m_anchorTray ? m_screens->cursorPosition() : std::nullopt;
    m_panel->showAt(placement(m_panelSize));
}

void MenuBarController::closePanel()
{
    if (m_panel && m_panel->isShown())
        m_panel->close();
}

QRect MenuBarController::placement(QSize size) const
{
    std::optional<QPoint> near = m_anchorTray ? std::optional<QPoint>(m_anchorTray->center()) : m_anchorCursor;
    return PanelPlacement::place(m_anchorTray, m_anchorCursor, m_screens->availableGeometry(near), size);
}

void MenuBarController::pageChanged()
{
    // Counted now; applied on the next turn of the main loop, as the view has not yet switched.
    const QSize size(kPanelWidth, pageHeight(m_model.page(), m_services.settings.mixLibrary().mixes().size(),
                                             m_mainPage->showsPermissionBanner()));
    m_services.mainQueue.async(this, [this, size] { applyPanelSize(size); });
}

void MenuBarController::applyPanelSize(QSize size)
{
    m_panelSize = size;
    // The open panel keeps its edge by the icon where it is.
    if (m_panel && m_panel->isShown())
        m_panel->setGeometry(placement(size));
}
