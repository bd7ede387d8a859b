#pragma once

#include "core/input/KeyGroup.h"
#include "core/model/KitCatalog.h"
#include "core/model/SoundMix.h"
#include "core/model/SoundpackStore.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// Which kits the group editor lists: the main kit, one catalogue family, or the kits the
// catalogue places in no family.
struct MixSource
{
    enum class Kind { main, family, yours };

    Kind kind = Kind::main;
    KitCatalog::Family family = KitCatalog::Family::tactile; // only read for Kind::family

    static MixSource mainKit() { return {}; }
    static MixSource of(KitCatalog::Family f) { return {Kind::family, f}; }
    static MixSource yours() { return {Kind::yours, KitCatalog::Family::tactile}; }

    QString label() const;

    friend bool operator==(const MixSource& a, const MixSource& b)
    {
        return a.kind == b.kind && (a.kind != Kind::family || a.family == b.family);
    }
};

// What the mix page works out from the stores: pure functions over one kit list and the
// engine's current kit (either may be empty).
namespace MixEditor {
using Packs = std::vector<SoundpackPtr>;

// The tabs: the main kit, every family that holds an installed keyboard kit, then "Yours"
// when some keyboard kit has no family.
std::vector<MixSource> sources(const Packs& keyboardPacks);
Packs kits(const MixSource& source, const Packs& keyboardPacks);
// The tab a group's editor opens on; only the catalogue decides a kit's family here.
MixSource sourceForGroup(const SoundMix::Assignments& assignments, KeyGroup group);

// The kit a voice sounds with: its own when installed, else the current kit (maybe none).
SoundpackPtr voiceKit(const MixVoice* voice, const SoundpackStore::Packs& packs, const SoundpackPtr& current);
// A chosen sound survives a kit change only where the target kit has it.
std::optional<std::string> keptSound(const std::optional<std::string>& sound,
                                     const std::optional<std::string>& targetId, const SoundpackStore::Packs& packs,
                                     const SoundpackPtr& current);
QString voiceDescription(const MixVoice* voice, const SoundpackStore::Packs& packs, const SoundpackPtr& current);
// Whether a kit names its sounds, by its own labels or the catalogue's.
bool namesItsSounds(const Soundpack& kit);

// What the very first mix starts with: a gun kit's Return, and the buckling spring on the
// space bar unless it already is the main kit.
SoundMix::Assignments starterAssignments(const SoundpackStore::Packs& packs, const SoundpackPtr& current);

// Space and tab separators trimmed from both ends; line breaks stay.
QString trimSpacesAndTabs(const QString& text);
} // namespace MixEditor
