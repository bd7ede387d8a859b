#include "core/model/KitCatalog.h"

#include <algorithm>

namespace KitCatalog {
namespace {
using LabelMap = std::map<std::string, QString, std::less<>>;

// The family of a known kit wins over the kit's own metadata.
std::optional<Family> familyOf(const Soundpack& pack)
{
    if (auto known = family(pack.id()))
        return known;
    if (pack.config.metadata.family)
        return familyFromRaw(*pack.config.metadata.family);
    return std::nullopt;
}

bool featured(const Soundpack& pack)
{
    const auto& table = entries();
    auto it = table.find(pack.id());
    return it != table.end() && it->second.featured;
}

bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

QString humanised(std::string_view key)
{
    std::string out;
    out.reserve(key.size() + 4);
    for (size_t i = 0; i < key.size(); ++i) {
        if (i > 0 && isLower(key[i - 1]) && isUpper(key[i]))
            out += ' ';
        out += key[i];
    }
    QString text = QString::fromStdString(out);
    if (!text.isEmpty())
        text.replace(0, 1, text.at(0).toUpper());
    return text;
}
} // namespace

std::string_view rawValue(Family family)
{
    return EnumTable::raw(kFamilies, family);
}

std::optional<Family> familyFromRaw(std::string_view raw)
{
    return EnumTable::fromRaw(kFamilies, raw);
}

QString title(Family family)
{
    const FamilyRow* row = EnumTable::find(kFamilies, family);
    return row ? QString::fromUtf8(row->title.data(), qsizetype(row->title.size())) : QString();
}

const std::map<std::string, Entry, std::less<>>& entries()
{
    static const std::map<std::string, Entry, std::less<>> table = {
        {"drop-holy-panda",
         {Family::tactile, true, QStringLiteral("The community favourite: full, poppy, unmistakable")}},
        {"everglide-crystal-purple",
         {Family::tactile, true,
          QStringLiteral("Bright and pronounced, the sound most keyboard apps ship as default")}},
        {"holy-panda-v2", {Family::tactile, false, QStringLiteral("Holy Panda again, recorded row by row")}},
        {"cherry-mx-brown-abs",
         {Family::tactile, false, QStringLiteral("The office classic: mild, slightly scratchy")}},
        {"purple-dome",
         {Family::linear, true,
          QStringLiteral("Deep, hollow thock from a rubber dome, with every key recorded separately")}},
        {"novelkeys-cream", {Family::linear, true, QStringLiteral("Famous for its dry, woody clack")}},
        {"velvet", {Family::linear, false, QStringLiteral("Softer and rounder, a little muted")}},
        {"everglide-oreo", {Family::linear, false, QStringLiteral("Muted and creamy, easy to live with all day")}},
        {"silk-linear", {Family::linear, false, QStringLiteral("Smooth and rounded, with almost no rattle")}},
        {"deep-linear", {Family::linear, false, QStringLiteral("Premium smoothness, higher pitched")}},
        {"cherry-mx-black-pbt", {Family::linear, false, QStringLiteral("Firm and dark, a little muted")}},
        {"cherry-mx-blue-abs", {Family::clicky, true, QStringLiteral("The archetypal loud clicky switch")}},
        {"crisp-click", {Family::clicky, false, QStringLiteral("Sharper and tighter than the classic clicky")}},
        {"ibm-buckling-spring",
         {Family::retro, true, QStringLiteral("1984 Model M: heavy, metallic, gloriously loud")}},
        {"gun-pistol", {Family::fun, false, QStringLiteral("A sharp crack per key, and a full reload on return")}},
        {"gun-suppressed", {Family::fun, false, QStringLiteral("Muted thumps, quiet enough to actually type with")}},
        {"gun-shotgun", {Family::fun, false, QStringLiteral("A deep boom and a long tail; space hits hardest")}},
        {"razer-orochi-v2", {Family::mouse, true, QStringLiteral("Real recorded mouse switch, left and right")}},
    };
    return table;
}

const std::map<std::string, QString, std::less<>>& defaultRoleLabels()
{
    static const LabelMap table = {
        {"default", QStringLiteral("Every other key")},
        {"alpha", QStringLiteral("Ordinary keys")},
        {"space", QStringLiteral("Space")},
        {"enter", QStringLiteral("Return")},
        {"backspace", QStringLiteral("Backspace")},
        {"modifier", QStringLiteral("Modifiers")},
    };
    return table;
}

const std::map<std::string, std::map<std::string, QString, std::less<>>, std::less<>>& kitRoleLabels()
{
    static const std::map<std::string, LabelMap, std::less<>> table = {
        {"gun-pistol",
         {{"default", QStringLiteral("Shot")},
          {"space", QStringLiteral("Heavy shot")},
          {"enter", QStringLiteral("Reload")},
          {"backspace", QStringLiteral("Casing")},
          {"modifier", QStringLiteral("Trigger click")}}},
        {"gun-suppressed",
         {{"default", QStringLiteral("Muted shot")},
          {"space", QStringLiteral("Heavy muted shot")},
          {"enter", QStringLiteral("Reload")},
          {"backspace", QStringLiteral("Casing")},
          {"modifier", QStringLiteral("Trigger click")}}},
        {"gun-shotgun",
         {{"default", QStringLiteral("Blast")},
          {"space", QStringLiteral("Heavy blast")},
          {"enter", QStringLiteral("Pump reload")},
          {"backspace", QStringLiteral("Shell")},
          {"modifier", QStringLiteral("Trigger click")}}},
    };
    return table;
}

const std::map<std::string, std::string, std::less<>>& formerShippedIds()
{
    static const std::map<std::string, std::string, std::less<>> table = {
        {"sonvyl-clicky", "crisp-click"},
        {"sonvyl-linear", "velvet"},
        {"sonvyl-tactile", "drop-holy-panda"},
        {"sonvyl-typewriter", "ibm-buckling-spring"},
    };
    return table;
}

std::optional<Family> family(std::string_view kitId)
{
    const auto& table = entries();
    auto it = table.find(kitId);
    if (it == table.end())
        return std::nullopt;
    return it->second.family;
}

std::optional<QString> blurb(std::string_view kitId)
{
    const auto& table = entries();
    auto it = table.find(kitId);
    if (it == table.end())
        return std::nullopt;
    return it->second.blurb;
}

std::optional<QString> packBlurb(const Soundpack& pack)
{
    if (auto known = blurb(pack.id()))
        return known;
    return pack.config.metadata.blurb;
}

std::optional<Family> packFamily(const Soundpack& pack)
{
    return familyOf(pack);
}

QString roleLabel(std::string_view kitId, std::string_view soundKey)
{
    const auto& perKit = kitRoleLabels();
    if (auto kit = perKit.find(kitId); kit != perKit.end()) {
        if (auto label = kit->second.find(soundKey); label != kit->second.end())
            return label->second;
    }
    const auto& defaults = defaultRoleLabels();
    if (auto label = defaults.find(soundKey); label != defaults.end())
        return label->second;
    return humanised(soundKey);
}

QString packRoleLabel(const Soundpack& pack, std::string_view soundKey)
{
    const auto& own = pack.config.labels;
    if (auto label = own.find(soundKey); label != own.end())
        return label->second;
    return roleLabel(pack.id(), soundKey);
}

bool packOrder(const Soundpack& a, const Soundpack& b)
{
    const bool featuredA = featured(a);
    const bool featuredB = featured(b);
    if (featuredA != featuredB)
        return featuredA;
    // Plain comparison of UTF-16 code units, never locale-aware.
    return QString::compare(a.config.metadata.name, b.config.metadata.name, Qt::CaseSensitive) < 0;
}

std::vector<Group> grouped(const std::vector<SoundpackPtr>& packs)
{
    std::vector<Group> groups;
    for (Family family : kAllFamilies) {
        std::vector<SoundpackPtr> members;
        for (const SoundpackPtr& pack : packs)
            if (familyOf(*pack) == family)
                members.push_back(pack);
        if (members.empty())
            continue;
        std::stable_sort(members.begin(), members.end(),
                         [](const SoundpackPtr& a, const SoundpackPtr& b) { return packOrder(*a, *b); });
        groups.emplace_back(family, std::move(members));
    }
    return groups;
}

std::vector<SoundpackPtr> uncategorised(const std::vector<SoundpackPtr>& packs)
{
    std::vector<SoundpackPtr> rest;
    for (const SoundpackPtr& pack : packs)
        if (!familyOf(*pack))
            rest.push_back(pack);
    return rest;
}
} // namespace KitCatalog
