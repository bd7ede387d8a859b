#pragma once

#include "core/audio/AudioPlayer.h"
#include "core/engine/SoundEngineFixture.h"
#include "core/engine/TypingMonitor.h"
#include "support/Screenshot.h"
#include "support/TestServices.h"
#include "support/doubles/FakePanelWindow.h"
#include "support/doubles/FakeScreens.h"
#include "support/doubles/FakeTrayIcon.h"
#include "support/doubles/NullAudioOutput.h"
#include "ui/shell/tray/KitsPageModel.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MenuBarController.h"
#include "ui/shell/tray/MixesPageModel.h"
#include "ui/shell/tray/PanelWindow.h"

#include <QAbstractItemModelTester>

#include <string>
#include <vector>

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
        controller = std::make_unique<MenuBarController>(
            makeServices([this] { return trusted; }, [this] { calls.push_back("quit"); }), std::move(tray),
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

    // What the controller is handed, over the fixture's stores and engine; after `start`.
    const AppServices& makeServices(std::function<bool()> isTrusted, std::function<void()> quit = {})
    {
        typing = std::make_unique<TypingMonitor>(*settings, idleQueue, clock);
        services =
            makeTestServices(*settings, *packStore, *engine, *selection, audio, *typing, mainQueue, clock, defaults);
        services->isTrusted = std::move(isTrusted);
        services->quit = std::move(quit);
        return *services;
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
    AudioPlayer audio{std::make_unique<NullAudioOutput>(), 1.0f};
    // The typing monitor's ticks stay here, never run.
    ManualMainQueue idleQueue{&clock};
    std::unique_ptr<TypingMonitor> typing;
    std::unique_ptr<AppServices> services;
    FakeTrayIcon* tray = nullptr;
    FakeScreens* screens = nullptr;
    FakePanelWindow* window = nullptr;
    std::unique_ptr<MenuBarController> controller;
};
