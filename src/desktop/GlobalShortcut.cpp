#include "desktop/GlobalShortcut.h"

std::optional<QString> GlobalShortcut::setBinding(const ShortcutBinding& next)
{
    if (auto reason = ShortcutBinding::refusal(next))
        return reason;
    const ShortcutBinding current = binding();
    if (next == current)
        return std::nullopt;
    if (auto reason = rebind(current, next))
        return reason;
    m_binding.store(pack(next), std::memory_order_release);
    emit bindingChanged();
    return std::nullopt;
}
