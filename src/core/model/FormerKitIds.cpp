#include "core/model/FormerKitIds.h"

#include "core/model/KitCatalog.h"
#include "core/model/SettingsStore.h"
#include "platform/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace FormerKitIds {
namespace {
// The id `id` now goes by, when it is a former one that only its new kit answers to.
std::optional<std::string> renamed(std::string_view id, const SoundpackStore::Packs& packs)
{
    const auto& table = KitCatalog::formerShippedIds();
    auto it = table.find(id);
    if (it == table.end() || packs.packWithId(id) || !packs.packWithId(it->second))
        return std::nullopt;
    return it->second;
}
} // namespace

void adopt(SettingsStore& settings, const SoundpackStore::Packs& packs)
{
    if (const QString selected = settings.preferences().selectedPackId(); !selected.isEmpty()) {
        if (std::optional<std::string> id = renamed(selected.toStdString(), packs)) {
            qCInfo(lcSettings, "the chosen kit %s is now %s", qPrintable(selected), id->c_str());
            settings.preferences().setSelectedPackId(QString::fromStdString(*id));
        }
    }

    // A copy: each update replaces the store's list.
    const std::vector<SoundMix> mixes = settings.mixLibrary().mixes();
    for (SoundMix mix : mixes) {
        bool changed = false;
        for (auto& [group, voice] : mix.assignments) {
            if (!voice.packId)
                continue;
            if (std::optional<std::string> id = renamed(*voice.packId, packs)) {
                voice.packId = std::move(id);
                changed = true;
            }
        }
        if (changed) {
            qCInfo(lcSettings, "a mix's voices follow their kits' new ids");
            settings.mixLibrary().updateMix(mix);
        }
    }

    // The tuning is copied: the old entry stays as it was, and a tuning already stored for the
    // new id wins.
    const auto tunings = settings.kitTunings().tuningsSnapshot();
    for (const auto& [former, tuning] : *tunings) {
        std::optional<std::string> id = renamed(former, packs);
        if (id && tunings->find(*id) == tunings->end())
            settings.kitTunings().setTuning(tuning, *id);
    }
}
} // namespace FormerKitIds
