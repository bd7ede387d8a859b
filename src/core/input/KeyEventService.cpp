#include "core/input/KeyEventService.h"

#include "core/input/EvdevKeySource.h"
#include "core/input/LinuxKeyMap.h"
#include "core/input/XInput2KeySource.h"
#include "platform/Log.h"

#include <cstdlib>

std::shared_ptr<KeyEventService> KeyEventService::create()
{
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    auto factory = [](KeyBackend backend) -> std::unique_ptr<KeySource> {
        if (backend == KeyBackend::xinput2)
            return std::make_unique<XInput2KeySource>();
        return std::make_unique<EvdevKeySource>(EvdevKeySource::Options{});
    };
    return create(factory, sessionType ? sessionType : "");
}

std::shared_ptr<KeyEventService> KeyEventService::create(SourceFactory factory, std::string_view sessionType)
{
    return std::shared_ptr<KeyEventService>(new KeyEventService(std::move(factory), backendOrder(sessionType)));
}

KeyEventService::KeyEventService(SourceFactory factory, std::vector<KeyBackend> order)
    : m_factory(std::move(factory)), m_order(std::move(order))
{}

KeyEventService::~KeyEventService()
{
    stop();
    m_callbacks.reset();
    m_queue.stop();
}

std::vector<KeyBackend> KeyEventService::backendOrder(std::string_view sessionType)
{
    if (sessionType == "x11")
        return {KeyBackend::xinput2, KeyBackend::evdev};
    if (sessionType == "wayland")
        return {KeyBackend::evdev};
    return {KeyBackend::evdev, KeyBackend::xinput2};
}

const char* KeyEventService::backendName(KeyBackend backend)
{
    return backend == KeyBackend::xinput2 ? "XInput2" : "evdev";
}

void KeyEventService::start()
{
    stop();
    const bool mouse = m_mouseMonitoring.load(std::memory_order_relaxed);
    for (size_t i = 0; i < m_order.size(); ++i) {
        std::unique_ptr<KeySource> source = m_factory(m_order[i]);
        if (source && source->start(*this, mouse)) {
            qCInfo(lcEvents, "global backend: %s", source->description().c_str());
            m_source = std::move(source);
            return;
        }
        if (i + 1 < m_order.size())
            qCCritical(lcEvents, "%s refused — falling back to %s", backendName(m_order[i]),
                       backendName(m_order[i + 1]));
        else
            qCCritical(lcEvents, "%s refused — no global key source", backendName(m_order[i]));
    }
}

void KeyEventService::stop()
{
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    std::lock_guard lock(m_stateLock);
    m_pressedKeys.clear();
    m_pressedModifiers.clear();
}

void KeyEventService::setMouseMonitoring(bool on)
{
    if (m_mouseMonitoring.exchange(on, std::memory_order_relaxed) == on)
        return;
    if (m_source)
        m_source->setMouseMonitoring(on);
}

void KeyEventService::keyEvent(int64_t keyCode, bool down)
{
    bool report = true;
    {
        std::lock_guard lock(m_stateLock);
        auto& held = LinuxKeyMap::isModifier(keyCode) ? m_pressedModifiers : m_pressedKeys;
        if (down)
            report = held.insert(keyCode).second;
        else
            held.erase(keyCode);
    }
    if (report)
        emitKey(keyCode, down);
}

void KeyEventService::mouseEvent(MouseButton button, bool down)
{
    // The source may still deliver a click it read just before monitoring was turned off.
    if (!m_mouseMonitoring.load(std::memory_order_relaxed))
        return;
    m_queue.async([weak = std::weak_ptr(m_callbacks), button, down] {
        if (auto callbacks = weak.lock(); callbacks && callbacks->onMouseEvent)
            callbacks->onMouseEvent(button, down);
    });
}

void KeyEventService::forgetHeldKeys()
{
    std::lock_guard lock(m_stateLock);
    m_pressedKeys.clear();
    m_pressedModifiers.clear();
}

void KeyEventService::emitKey(int64_t keyCode, bool down)
{
    m_queue.async([weak = std::weak_ptr(m_callbacks), keyCode, down] {
        if (auto callbacks = weak.lock(); callbacks && callbacks->onKeyEvent)
            callbacks->onKeyEvent(keyCode, down);
    });
}
