#pragma once

#include "core/engine/SoundEngineFixture.h"
#include "support/Screenshot.h"
#include "ui/shell/KitsPageModel.h"
#include "ui/shell/MainPageModel.h"
#include "ui/shell/MenuBarController.h"
#include "ui/shell/MixesPageModel.h"
#include "ui/shell/PanelWindow.h"

#include <QAbstractItemModelTester>

#include <string>
#include <vector>

// A tray that records what the controller asked of it and clicks when told.
class FakeTrayIcon final : public TrayIcon
{
public:
    bool isAvailable() const override { return available; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setIcon(bool f, bool d) override
    {
        filled = f;
        dimmed = d;
    }
    std::optional<QRect> geometry() const override { return trayGeometry; }
    void click(Button button) { emit clicked(button); }

    bool available = true;
    bool visible = false;
    bool filled = false;
    bool dimmed = false;
    std::optional<QRect> trayGeometry;
};

class FakePanelWindow final : public PanelWindow
{
public:
    bool isShown() const override { return shown; }
    void showAt(const QRect& g) override
    {
        shown = true;
        rect = g;
        ++shows;
    }
    void setGeometry(const QRect& g) override { rect = g; }
    QRect geometry() const override { return rect; }
    void close() override { shown = false; }
    // Focus went elsewhere: the window closes itself.
    void loseFocus()
    {
        shown = false;
        emit closedByUser();
    }

    bool shown = false;
    QRect rect;
    int shows = 0;
};

class FakeScreens final : public PanelScreens
{
public:
    QRect availableGeometry(const std::optional<QPoint>&) const override { return available; }
    std::optional<QPoint> cursorPosition() const override { return cursor; }

    QRect available{0, 28, 1280, 772};
    std::optional<QPoint> cursor;
};

// The controller over the real settings store, kit store and engine (on fixture kits, a
// recording player and manual queues), with a fake tray, fake screens and a fake window.
class PanelFixture : public SoundEngineFixture
{
protected:
    void makeController(const std::string& currentKit = "")
    {
        start(currentKit);
        auto tray = std::make_unique<FakeTrayIcon>();
        auto screens = std::make_unique<FakeScreens>();
        this->tray = tray.get();
        this->screens = screens.get();
        MenuBarController::Services services{*settings,
                                             *packStore,
                                             engine.get(),
                                             mainQueue,
                                             clock,
                                             [this] { return trusted; },
                                             [this] { calls.push_back("quit"); },
                                             selection.get()};
        controller = std::make_unique<MenuBarController>(std::move(services), nullptr, std::move(tray),
                                                         std::move(screens), [this](MenuBarController&) {
                                                             auto w = std::make_unique<FakePanelWindow>();
                                                             window = w.get();
                                                             return w;
                                                         });
        MenuPanelModel& model = controller->model();
        model.onRequestPermission = [this] { calls.push_back("permission"); };
        model.onOpenSettings = [this] { calls.push_back("settings"); };
        model.onOpenPage = [this](SettingsPage page) {
            calls.push_back("page:" + std::string(SettingsPages::rawValue(page)));
        };
        auto close = model.onDismiss;
        model.onDismiss = [this, close] {
            calls.push_back("dismiss");
            close();
        };
        mainQueue.runPending();
    }

    // The panel view over the controller's models, as the window shows it, `height` tall.
    std::unique_ptr<ScreenshotScene> panelScene(int height)
    {
        return ScreenshotScene::fromType("Sonvyl.Shell", "MenuPanel", QSize(320, height),
                                         {{"panel", QVariant::fromValue<QObject*>(&controller->model())},
                                          {"mainPage", QVariant::fromValue<QObject*>(&controller->mainPage())},
                                          {"kitsPage", QVariant::fromValue<QObject*>(&controller->kitsPage())},
                                          {"mixesPage", QVariant::fromValue<QObject*>(&controller->mixesPage())}});
    }

    void addMixes(int n)
    {
        for (int i = 0; i < n; ++i)
            settings->mixLibrary().createMix(QStringLiteral("Mix %1").arg(i + 1));
    }

    bool trusted = true;
    std::vector<std::string> calls;
    FakeTrayIcon* tray = nullptr;
    FakeScreens* screens = nullptr;
    FakePanelWindow* window = nullptr;
    std::unique_ptr<MenuBarController> controller;
};
