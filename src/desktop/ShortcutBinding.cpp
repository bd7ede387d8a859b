#include "desktop/ShortcutBinding.h"

#include "core/input/KeyTables.h"
#include "core/input/LinuxKeyMap.h"
#include "platform/EnumTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <array>

namespace {
struct ModifierName
{
    ShortcutBinding::Modifier value;
    std::string_view raw; // stored in the settings
    const char* shown;
};
constexpr std::array<ModifierName, 4> kModifierNames{{
    {ShortcutBinding::Control, "ctrl", "Ctrl"},
    {ShortcutBinding::Alt, "alt", "Alt"},
    {ShortcutBinding::Shift, "shift", "Shift"},
    {ShortcutBinding::Super, "super", "Super"},
}};

// The overlay's symbols read poorly in a shortcut; these keys are written out.
struct KeyWord
{
    int64_t keyCode;
    const char* text;
};
constexpr std::array<KeyWord, 12> kKeyWords{{
    {36, "Enter"},
    {76, "Enter"},
    {48, "Tab"},
    {49, "Space"},
    {51, "Backspace"},
    {53, "Esc"},
    {117, "Delete"},
    {115, "Home"},
    {119, "End"},
    {116, "Page Up"},
    {121, "Page Down"},
    {71, "Clear"},
}};
// Media and brightness keys (1000 and up) have no position a grab could name.
constexpr int64_t kLastPositionalKey = 127;
} // namespace

const QString ShortcutBinding::kDefaultsKey = QStringLiteral("toggleSoundsShortcut");

std::optional<QString> ShortcutBinding::keyText(int64_t keyCode)
{
    if (keyCode < 0 || keyCode > kLastPositionalKey || LinuxKeyMap::isModifier(keyCode))
        return std::nullopt;
    for (const KeyWord& word : kKeyWords) {
        if (word.keyCode == keyCode)
            return QString::fromLatin1(word.text);
    }
    if (auto label = KeyTables::hudLabel(keyCode))
        return QString::fromUtf8(label->data(), qsizetype(label->size()));
    return std::nullopt;
}

QString ShortcutBinding::text() const
{
    const std::optional<QString> key = keyText(keyCode);
    if (!key)
        return {};
    QString out;
    for (const ModifierName& m : kModifierNames) {
        if (modifiers & m.value)
            out += QLatin1String(m.shown) + QLatin1Char('+');
    }
    return out + *key;
}

QString ShortcutBinding::onlyModifiersRefusal()
{
    return QStringLiteral("Add a key to the modifiers, like Ctrl+Super+K.");
}

std::optional<QString> ShortcutBinding::refusal(const ShortcutBinding& binding)
{
    if (LinuxKeyMap::isModifier(binding.keyCode))
        return onlyModifiersRefusal();
    if (!keyText(binding.keyCode))
        return QStringLiteral("This key can't be part of a shortcut.");
    if (!(binding.modifiers & (Control | Alt | Super)) || (binding.modifiers & ~kAllModifiers))
        return QStringLiteral("Hold Ctrl, Alt or Super with the key.");
    return std::nullopt;
}

QJsonValue ShortcutBinding::toJson() const
{
    QJsonArray names;
    for (const ModifierName& m : kModifierNames) {
        if (modifiers & m.value)
            names.append(QLatin1String(m.raw.data(), qsizetype(m.raw.size())));
    }
    return QJsonObject{{QStringLiteral("modifiers"), names}, {QStringLiteral("key"), double(keyCode)}};
}

std::optional<ShortcutBinding> ShortcutBinding::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue key = object.value(QStringLiteral("key"));
    const QJsonValue names = object.value(QStringLiteral("modifiers"));
    if (!key.isDouble() || !names.isArray() || key.toDouble() != double(key.toInteger()))
        return std::nullopt;
    ShortcutBinding binding{0, key.toInteger()};
    for (const QJsonValue& name : names.toArray()) {
        const auto modifier = EnumTable::fromRaw(kModifierNames, name.toString().toStdString());
        if (!modifier)
            return std::nullopt;
        binding.modifiers |= *modifier;
    }
    if (refusal(binding))
        return std::nullopt;
    return binding;
}
