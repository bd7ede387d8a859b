#pragma once

#include "ui/shell/overlay/OverlayPlatform.h"
#include "ui/shell/overlay/VisualizerModel.h"

#include <QObject>
#include <cstdint>
#include <memory>

class Clock;
class MainQueue;
class SettingsStore;

// The keystroke overlay: its window exists only while the overlay is on. Keys come from the
// key-events queue, after the sound engine has had them, and reach the model on the main queue.
class VisualizerWindowController final : public QObject
{
    Q_OBJECT

public:
    static constexpr QRect kFallbackArea{0, 0, 800, 600};

    VisualizerWindowController(SettingsStore& settings, MainQueue& mainQueue, Clock& clock,
                               std::unique_ptr<OverlayPlatform> platform, QObject* parent = nullptr);
    ~VisualizerWindowController() override;

    // Any thread (the key-events queue); does nothing while the overlay is off.
    void handleKey(std::int64_t keyCode, bool isDown);
    void setEnabled(bool on);
    void screenChanged();

    VisualizerModel& model() { return m_model; }
    OverlaySurface* surface() const { return m_surface.get(); }

private:
    SettingsStore& m_settings;
    MainQueue& m_mainQueue;
    VisualizerModel m_model;
    std::unique_ptr<OverlayPlatform> m_platform;
    std::unique_ptr<OverlaySurface> m_surface;
};
