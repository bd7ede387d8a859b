#pragma once

#include "core/model/Soundpack.h"
#include "platform/EnumTable.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the program knows about kits by id: family, featured flag, blurb and role labels, and
// the grouping of kit lists by family. Pure functions over constant tables, any thread.
namespace KitCatalog {
enum class Family { tactile, linear, clicky, retro, fun, meme, mouse };

struct FamilyRow
{
    Family value;
    std::string_view raw; // a kit's own metadata names its family by this
    std::string_view title;
};

inline constexpr std::array<FamilyRow, 7> kFamilies{{
    {Family::tactile, "tactile", "Tactile"},
    {Family::linear, "linear", "Linear"},
    {Family::clicky, "clicky", "Clicky"},
    {Family::retro, "retro", "Retro"},
    {Family::fun, "fun", "Fun"},
    {Family::meme, "meme", "Memes"},
    {Family::mouse, "mouse", "Mouse"},
}};
static_assert(EnumTable::inDeclarationOrder(kFamilies));

inline constexpr std::array<Family, 7> kAllFamilies = EnumTable::values(kFamilies);

std::string_view rawValue(Family family);
// Accepts exactly the seven raw values.
std::optional<Family> familyFromRaw(std::string_view raw);
QString title(Family family);

struct Entry
{
    Family family;
    bool featured;
    QString blurb;
};

const std::map<std::string, Entry, std::less<>>& entries();
const std::map<std::string, QString, std::less<>>& defaultRoleLabels();
// Per kit id; these win over the defaults.
const std::map<std::string, std::map<std::string, QString, std::less<>>, std::less<>>& kitRoleLabels();

// The ids the kits Sonvyl ships carried before they took the catalogue ids they match, each with
// its catalogue id.
const std::map<std::string, std::string, std::less<>>& formerShippedIds();

std::optional<Family> family(std::string_view kitId);
std::optional<QString> blurb(std::string_view kitId);
// The catalogue's blurb, else the kit's own.
std::optional<QString> packBlurb(const Soundpack& pack);
// The catalogue's family, else the kit's own "family" when it is a raw value.
std::optional<Family> packFamily(const Soundpack& pack);

// The kit's own label, else its catalogue label, else the default role label, else the key
// humanised ("capsLock" gives "Caps Lock").
QString roleLabel(std::string_view kitId, std::string_view soundKey);
QString packRoleLabel(const Soundpack& pack, std::string_view soundKey);

// Featured kits first, then by metadata name.
bool packOrder(const Soundpack& a, const Soundpack& b);

using Group = std::pair<Family, std::vector<SoundpackPtr>>;
// One group per family that has kits, in family order, each sorted stably by packOrder.
std::vector<Group> grouped(const std::vector<SoundpackPtr>& packs);
// The kits no family takes, in input order.
std::vector<SoundpackPtr> uncategorised(const std::vector<SoundpackPtr>& packs);
} // namespace KitCatalog
