#include "support/doubles/ScriptedKeySource.h"

bool ScriptedKeySource::start(KeySink& sink, bool mouseMonitoring)
{
    if (!m_opens)
        return false;
    m_sink = &sink;
    m_mouseMonitoring = mouseMonitoring;
    return true;
}

void ScriptedKeySource::key(int64_t keyCode, bool down)
{
    if (m_sink)
        m_sink->keyEvent(keyCode, down);
}

void ScriptedKeySource::mouse(MouseButton button, bool down)
{
    if (m_sink && m_mouseMonitoring)
        m_sink->mouseEvent(button, down);
}

void ScriptedKeySource::sessionLeft()
{
    if (m_sink)
        m_sink->forgetHeldKeys();
}
