#include "ui/shell/overlay/VisualizerWindowController.h"

#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"

VisualizerWindowController::VisualizerWindowController(SettingsStore& settings, MainQueue& mainQueue, Clock& clock,
                                                       std::unique_ptr<OverlayPlatform> platform, QObject* parent)
    : QObject(parent), m_settings(settings), m_mainQueue(mainQueue), m_model(settings, mainQueue, clock),
      m_platform(std::move(platform))
{
    connect(m_platform.get(), &OverlayPlatform::screensChanged, this, &VisualizerWindowController::screenChanged);
}

VisualizerWindowController::~VisualizerWindowController()
{
    m_surface.reset();
}

void VisualizerWindowController::handleKey(std::int64_t keyCode, bool isDown)
{
    if (!m_settings.preferences().visualizerEnabled())
        return;
    m_mainQueue.async(this, [this, keyCode, isDown] {
        // A key that was on its way when the overlay went off is dropped with the rest.
        if (m_surface)
            m_model.handle(keyCode, isDown);
    });
}

void VisualizerWindowController::setEnabled(bool on)
{
    if (!on) {
        m_surface.reset();
        m_model.clear();
        return;
    }
    if (!m_surface)
        m_surface = m_platform->makeSurface(m_model);
    m_surface->present(m_platform->primaryArea().value_or(kFallbackArea));
}

void VisualizerWindowController::screenChanged()
{
    if (!m_surface)
        return;
    if (auto area = m_platform->primaryArea())
        m_surface->present(*area);
}
