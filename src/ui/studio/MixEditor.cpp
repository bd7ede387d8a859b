#include "ui/studio/MixEditor.h"

#include "ui/shell/KitList.h"

#include <algorithm>

QString MixSource::label() const
{
    switch (kind) {
    case Kind::main:
        return QStringLiteral("Main kit");
    case Kind::family:
        return KitCatalog::title(family);
    case Kind::yours:
        return QStringLiteral("Yours");
    }
    return {};
}

namespace MixEditor {

namespace {
MixSource sourceOf(const KitList::Entry& entry)
{
    return entry.family ? MixSource::of(*entry.family) : MixSource::yours();
}
} // namespace

std::vector<MixSource> sources(const Packs& keyboardPacks)
{
    // One tab per section of the kit list.
    std::vector<MixSource> tabs{MixSource::mainKit()};
    for (const KitList::Entry& entry : KitList::entriesOf(keyboardPacks)) {
        if (tabs.back() != sourceOf(entry))
            tabs.push_back(sourceOf(entry));
    }
    return tabs;
}

Packs kits(const MixSource& source, const Packs& keyboardPacks)
{
    Packs listed;
    if (source.kind == MixSource::Kind::main)
        return listed;
    for (const KitList::Entry& entry : KitList::entriesOf(keyboardPacks)) {
        if (sourceOf(entry) == source)
            listed.push_back(entry.kit);
    }
    return listed;
}

MixSource sourceForGroup(const SoundMix::Assignments& assignments, KeyGroup group)
{
    auto it = assignments.find(rawValue(group));
    if (it == assignments.end() || !it->second.packId)
        return MixSource::mainKit();
    if (std::optional<KitCatalog::Family> family = KitCatalog::family(*it->second.packId))
        return MixSource::of(*family);
    return MixSource::yours();
}

SoundpackPtr voiceKit(const MixVoice* voice, const SoundpackStore::Packs& packs, const SoundpackPtr& current)
{
    if (voice && voice->packId) {
        if (SoundpackPtr kit = packs.packWithId(*voice->packId))
            return kit;
    }
    return current;
}

std::optional<std::string> keptSound(const std::optional<std::string>& sound,
                                     const std::optional<std::string>& targetId, const SoundpackStore::Packs& packs,
                                     const SoundpackPtr& current)
{
    if (!sound)
        return std::nullopt;
    SoundpackPtr target = targetId ? packs.packWithId(*targetId) : nullptr;
    if (!target)
        target = current;
    if (!target)
        return std::nullopt;
    const std::vector<std::string> keys = target->orderedSoundKeys();
    return std::find(keys.begin(), keys.end(), *sound) != keys.end() ? sound : std::nullopt;
}

QString voiceDescription(const MixVoice* voice, const SoundpackStore::Packs& packs, const SoundpackPtr& current)
{
    const SoundpackPtr kit = voiceKit(voice, packs, current);
    if (!kit)
        return QStringLiteral("nothing yet");
    const QString name = (!voice || !voice->packId) ? QStringLiteral("Main kit") : kit->config.metadata.name;
    if (!voice || !voice->sound)
        return name;
    return name + QStringLiteral(" · ") + KitCatalog::packRoleLabel(*kit, *voice->sound);
}

bool namesItsSounds(const Soundpack& kit)
{
    return !kit.config.labels.empty() || KitCatalog::kitRoleLabels().count(kit.id()) > 0;
}

SoundMix::Assignments starterAssignments(const SoundpackStore::Packs& packs, const SoundpackPtr& current)
{
    SoundMix::Assignments starter;
    for (const char* id : {"gun-pistol", "gun-shotgun", "gun-suppressed"}) {
        if (SoundpackPtr kit = packs.packWithId(id)) {
            starter[std::string(rawValue(KeyGroup::enter))] = MixVoice{kit->id(), std::string("enter")};
            break;
        }
    }
    const std::string spring = "ibm-buckling-spring";
    if (packs.packWithId(spring) && (!current || current->id() != spring))
        starter[std::string(rawValue(KeyGroup::space))] = MixVoice{spring, std::nullopt};
    return starter;
}

QString trimSpacesAndTabs(const QString& text)
{
    auto trimmed = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trimmed(text[begin]))
        ++begin;
    while (end > begin && trimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace MixEditor
