#pragma once

#include "core/model/SoundpackStore.h"

class SettingsStore;

// Stored settings that name a shipped kit by an id it no longer carries are moved to the kit's
// id: the chosen kit, the mixes' voices and the kit's tuning. An old id that an installed kit
// still carries, or whose new kit is not installed, is left as it is.
namespace FormerKitIds {
void adopt(SettingsStore& settings, const SoundpackStore::Packs& packs);
}
