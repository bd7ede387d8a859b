#include "core/input/InputTrust.h"

#include "core/input/EvdevKeySource.h"
#include "core/input/KeyEventService.h"
#include "core/input/XInput2KeySource.h"

#include <cstdlib>

InputTrust::InputTrust()
    : InputTrust(std::getenv("XDG_SESSION_TYPE") ? std::getenv("XDG_SESSION_TYPE") : "",
                 Probes{[] { return XInput2KeySource::isAvailable(); }, &EvdevKeySource::hasReadableKeyboard})
{}

InputTrust::InputTrust(std::string sessionType, Probes probes)
    : m_sessionType(std::move(sessionType)), m_probes(std::move(probes))
{}

bool InputTrust::isTrusted() const
{
    for (KeyBackend backend : KeyEventService::backendOrder(m_sessionType)) {
        const auto& probe = backend == KeyBackend::xinput2 ? m_probes.xinput2Available : m_probes.evdevKeyboardReadable;
        if (probe && probe())
            return true;
    }
    return false;
}
