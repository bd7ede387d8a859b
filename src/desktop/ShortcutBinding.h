#pragma once

#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <optional>

// A global key combination: modifiers and one key, the key by its position on the keyboard (the
// key tables' key code), so that a binding means the same physical keys on every layout.
struct ShortcutBinding
{
    enum Modifier : unsigned {
        Control = 1u << 0,
        Alt = 1u << 1,
        Shift = 1u << 2,
        Super = 1u << 3,
    };
    static constexpr unsigned kAllModifiers = Control | Alt | Shift | Super;
    static constexpr int64_t kKeyK = 40;

    unsigned modifiers = Control | Super;
    int64_t keyCode = kKeyK;

    bool operator==(const ShortcutBinding&) const = default;

    // Ctrl+Super+K: the toggle shortcut until the user records another.
    static ShortcutBinding defaultBinding() { return {}; }

    // "Ctrl+Alt+Shift+Super+K" order; empty for a key with no name.
    QString text() const;
    // The key alone ("K", "F5", "Space"), or nothing for a key a shortcut cannot use.
    static std::optional<QString> keyText(int64_t keyCode);
    // Why the combination cannot be a global shortcut, or nothing when it can: it needs Ctrl,
    // Alt or Super (Shift alone would take a capital letter from typing) and one key that is
    // not itself a modifier.
    static std::optional<QString> refusal(const ShortcutBinding& binding);
    // The reason given for modifiers with no key.
    static QString onlyModifiersRefusal();

    // Stored as {"modifiers": ["ctrl", "super"], "key": 40}.
    QJsonValue toJson() const;
    // Nothing for a stored value that is not a usable combination.
    static std::optional<ShortcutBinding> fromJson(const QJsonValue& value);

    // The user-defaults key of the toggle shortcut.
    static const QString kDefaultsKey;
};
