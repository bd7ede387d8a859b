#pragma once

#include <functional>
#include <string>

// Stands in for the accessibility permission: the process is "trusted" when a global key source
// can be opened. Cheap enough to ask every two seconds.
class InputTrust
{
public:
    struct Probes
    {
        std::function<bool()> xinput2Available;
        std::function<bool()> evdevKeyboardReadable;
    };

    // The real probes and the session type of the environment.
    InputTrust();
    InputTrust(std::string sessionType, Probes probes);

    // Tries the backends in the order the key service would.
    bool isTrusted() const;

private:
    std::string m_sessionType;
    Probes m_probes;
};
