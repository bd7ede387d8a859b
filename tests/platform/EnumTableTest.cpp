#include "platform/EnumTable.h"

#include <gtest/gtest.h>

namespace {
enum class Fruit { apple, pear, plum };

// `plum` is left out on purpose: a lookup of a value the table lacks must miss cleanly.
constexpr std::array<EnumTable::Raw<Fruit>, 2> kFruit{{{Fruit::apple, "apple"}, {Fruit::pear, "pear"}}};
constexpr std::array<EnumTable::Raw<Fruit>, 2> kSwapped{{{Fruit::pear, "pear"}, {Fruit::apple, "apple"}}};

static_assert(EnumTable::inDeclarationOrder(kFruit));
static_assert(!EnumTable::inDeclarationOrder(kSwapped));
} // namespace

TEST(EnumTable, LooksUpBothWaysByExactTextAndMissesCleanly)
{
    EXPECT_EQ(EnumTable::raw(kFruit, Fruit::pear), "pear");
    EXPECT_EQ(EnumTable::fromRaw(kFruit, "pear"), Fruit::pear);
    EXPECT_EQ(EnumTable::find(kFruit, Fruit::apple), &kFruit[0]);
    for (const char* text : {"Pear", "pear ", "", "plum"})
        EXPECT_FALSE(EnumTable::fromRaw(kFruit, text)) << text;
    EXPECT_EQ(EnumTable::find(kFruit, Fruit::plum), nullptr);
    EXPECT_TRUE(EnumTable::raw(kFruit, Fruit::plum).empty());
    EXPECT_EQ(EnumTable::values(kFruit), (std::array<Fruit, 2>{Fruit::apple, Fruit::pear}));
}
