#include "core/model/KitCatalog.h"
#include "core/model/MouseSoundOption.h"

#include <gtest/gtest.h>

namespace {
SoundpackPtr pack(std::string id, const char* name, std::optional<std::string> family = std::nullopt)
{
    auto p = std::make_shared<Soundpack>();
    p->config.id = std::move(id);
    p->config.metadata.name = QString::fromUtf8(name);
    p->config.metadata.family = std::move(family);
    return p;
}

std::vector<std::string> ids(const std::vector<SoundpackPtr>& packs)
{
    std::vector<std::string> out;
    for (const auto& p : packs)
        out.push_back(p->id());
    return out;
}
} // namespace

TEST(KitCatalog, FamiliesReadOnlyTheirExactRawValues)
{
    EXPECT_EQ(KitCatalog::entries().size(), 18u);
    for (KitCatalog::Family family : KitCatalog::kAllFamilies)
        EXPECT_EQ(KitCatalog::familyFromRaw(KitCatalog::rawValue(family)), family);
    EXPECT_EQ(KitCatalog::title(KitCatalog::Family::meme), QStringLiteral("Memes"));
    for (const char* raw : {"Clicky", "memes", "", " linear"})
        EXPECT_FALSE(KitCatalog::familyFromRaw(raw)) << raw;
    EXPECT_EQ(KitCatalog::family("ibm-buckling-spring"), KitCatalog::Family::retro);
    EXPECT_FALSE(KitCatalog::family("custom-my-switch"));
}

TEST(KitCatalog, RoleLabelsFallBackFromKitToDefaultToTheKeyName)
{
    struct Case
    {
        const char* kit;
        const char* key;
        const char* label;
    } cases[] = {
        {"gun-shotgun", "enter", "Pump reload"},
        {"gun-shotgun", "alpha", "Ordinary keys"},
        {"gun-pistol", "default", "Shot"},
        {"velvet", "enter", "Return"},
        {"velvet", "optionRight", "Option Right"},
        {"velvet", "capsLock", "Caps Lock"},
        {"velvet", "f5", "F5"},
        {"velvet", "a", "A"},
        {"velvet", "numpad0", "Numpad0"},
        {"velvet", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KitCatalog::roleLabel(c.kit, c.key), QString::fromUtf8(c.label)) << c.kit << " " << c.key;

    // A kit's own labels win over the catalogue's.
    auto gun = pack("gun-shotgun", "Shotgun");
    std::const_pointer_cast<Soundpack>(gun)->config.labels["enter"] = QStringLiteral("Rack");
    EXPECT_EQ(KitCatalog::packRoleLabel(*gun, "enter"), QStringLiteral("Rack"));
    EXPECT_EQ(KitCatalog::packRoleLabel(*gun, "space"), QStringLiteral("Heavy blast"));
}

TEST(KitCatalog, BlurbsComeFromTheCatalogueFirst)
{
    auto known = pack("velvet", "Velvet");
    auto own = pack("mine", "Mine");
    std::const_pointer_cast<Soundpack>(known)->config.metadata.blurb = QStringLiteral("ignored");
    std::const_pointer_cast<Soundpack>(own)->config.metadata.blurb = QStringLiteral("Synthesised thock");
    EXPECT_EQ(KitCatalog::packBlurb(*known), QStringLiteral("Softer and rounder, a little muted"));
    EXPECT_EQ(KitCatalog::packBlurb(*own), QStringLiteral("Synthesised thock"));
    EXPECT_FALSE(KitCatalog::packBlurb(*pack("bare", "Bare")));
}

TEST(KitCatalog, GroupsByFamilyFeaturedFirstThenByName)
{
    EXPECT_TRUE(KitCatalog::grouped({}).empty());

    const std::vector<SoundpackPtr> packs = {
        pack("velvet", "Velvet"),
        pack("user-clicky", "Zed", "clicky"),
        pack("deep-linear", "Deep Linear"),
        pack("user-bad-case", "Bad", "Clicky"),
        pack("novelkeys-cream", "NovelKeys Cream"),
        // The catalogue's family wins over the kit's own.
        pack("cherry-mx-blue-abs", "Cherry MX Blue", "linear"),
        pack("user-plain", "Plain"),
        pack("user-clicky-2", "Alpha", "clicky"),
        pack("user-clicky-3", "Alpha", "clicky"),
    };
    const auto groups = KitCatalog::grouped(packs);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, KitCatalog::Family::linear);
    EXPECT_EQ(ids(groups[0].second), (std::vector<std::string>{"novelkeys-cream", "deep-linear", "velvet"}));
    EXPECT_EQ(groups[1].first, KitCatalog::Family::clicky);
    // Equal names keep their input order.
    EXPECT_EQ(ids(groups[1].second),
              (std::vector<std::string>{"cherry-mx-blue-abs", "user-clicky-2", "user-clicky-3", "user-clicky"}));
    EXPECT_EQ(ids(KitCatalog::uncategorised(packs)), (std::vector<std::string>{"user-bad-case", "user-plain"}));
}

TEST(MouseSoundOption, IdsParseBackToTheirOption)
{
    struct Case
    {
        const char* id;
        MouseSoundOption option;
        bool roundTrips;
    } cases[] = {
        {"synth-deep", MouseSoundOption::synth(MouseProfile::deep), true},
        {"synth-soft", MouseSoundOption::synth(MouseProfile::soft), true},
        {"synth-loud", MouseSoundOption::kit("synth-loud"), true},
        {"synth-", MouseSoundOption::kit("synth-"), true},
        {"synth-Tick", MouseSoundOption::kit("synth-Tick"), true},
        {"razer-orochi-v2", MouseSoundOption::kit("razer-orochi-v2"), true},
        {"match-keyboard", MouseSoundOption::matchKeyboard(), true},
        {"", MouseSoundOption::kit(""), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MouseSoundOption::parse(c.id), c.option) << c.id;
        EXPECT_EQ(c.option.id(), c.id) << c.id;
    }
    // A kit whose id reads as another form does not survive the trip.
    EXPECT_EQ(MouseSoundOption::parse(MouseSoundOption::kit("match-keyboard").id()), MouseSoundOption::matchKeyboard());
    EXPECT_NE(MouseSoundOption::kit("soft"), MouseSoundOption::synth(MouseProfile::soft));

    std::vector<std::string> synthIds;
    for (const auto& option : MouseSoundOption::synthOptions())
        synthIds.push_back(option.id());
    EXPECT_EQ(synthIds, (std::vector<std::string>{"synth-soft", "synth-crisp", "synth-deep", "synth-tick"}));
}
