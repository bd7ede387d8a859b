#pragma once

#include "ui/shell/tray/MenuPanelModel.h"
#include "ui/shell/tray/PanelPlacement.h"
#include "ui/shell/tray/TrayIcon.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

struct AppServices;
class MainPageModel;
class KitsPageModel;
class MixesPageModel;
class PanelWindow;
class SettingsStore;

// The tray icon and its panel: keeps the icon in step with the settings, turns clicks into a
// sound toggle or the panel, and sizes the panel to the page it shows. The panel's window is
// made on the first opening, so nothing of Qt Quick loads while only the icon shows.
class MenuBarController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 320;
    static constexpr int kMainHeight = 418;
    static constexpr int kKitsHeight = 470;
    static constexpr int kMixesBase = 168;
    static constexpr int kMixRowHeight = 40;
    static constexpr int kMixesMaxHeight = 420;
    // The permission banner and the spacing under it: the main page grows by it while the
    // banner shows, so the footer stays inside the frame.
    static constexpr int kBannerHeight = 46;
    // A click on the icon that lands this soon after the panel closed itself is the click
    // that closed it, not a new request.
    static constexpr double kReopenGuard = 0.3;

    using PanelFactory = std::function<std::unique_ptr<PanelWindow>(MenuBarController&)>;

    // The status line names the combination of the services' shortcut, or the default without
    // one. `services` outlives the controller.
    MenuBarController(const AppServices& services, std::unique_ptr<TrayIcon> tray,
                      std::unique_ptr<PanelScreens> screens, PanelFactory panelFactory, QObject* parent = nullptr);
    ~MenuBarController() override;

    static int pageHeight(MenuPanelModel::Page page, size_t mixCount, bool bannerShown);

    MenuPanelModel& model() { return m_model; }
    MainPageModel& mainPage() { return *m_mainPage; }
    KitsPageModel& kitsPage() { return *m_kitsPage; }
    MixesPageModel& mixesPage() { return *m_mixesPage; }
    SettingsStore& settings();
    TrayIcon& tray() { return *m_tray; }
    // Null until the panel first opens.
    PanelWindow* panel() { return m_panel.get(); }

    void refreshStatusIcon();
    // Binds the icon's clicks to statusClicked; binding again changes nothing.
    void applyStatusItem();
    void statusClicked(TrayIcon::Button button);
    void togglePanel();
    bool isPanelShown() const;
    // The panel's size as last applied (the page height follows page changes a turn later).
    QSize panelSize() const { return m_panelSize; }
    // The icon is shown only when the setting asks for it and a tray host is there to show it.
    bool iconShown() const;

signals:
    void iconShownChanged();

private:
    void togglePanelFrom(bool click);
    void pageChanged();
    void applyPanelSize(QSize size);
    QRect placement(QSize size) const;
    void closePanel();

    const AppServices& m_services;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<PanelScreens> m_screens;
    PanelFactory m_panelFactory;
    MenuPanelModel m_model;
    std::unique_ptr<MainPageModel> m_mainPage;
    std::unique_ptr<KitsPageModel> m_kitsPage;
    std::unique_ptr<MixesPageModel> m_mixesPage;
    std::unique_ptr<PanelWindow> m_panel;
    QSize m_panelSize{kPanelWidth, kMainHeight};
    std::optional<QRect> m_anchorTray;
    std::optional<QPoint> m_anchorCursor;
    std::optional<double> m_closedByUserAt;
    bool m_lastIconShown = false;
    QElapsedTimer m_openTimer;
    bool m_openedBefore = false;
};
