#include "core/model/Slug.h"

#include <gtest/gtest.h>

TEST(Slug, RunsOfOtherCharactersBecomeOneDashTrimmedAtTheEnds)
{
    struct Case
    {
        const char* name;
        const char* slug;
    } cases[] = {
        {"My Mix", "my-mix"}, {"Café Nights", "caf-nights"}, {"", ""},          {"**", ""},
        {"  a  b  ", "a-b"},  {"Mix_2!", "mix-2"},           {"---x---", "x"}, {"ÄÖÜ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slug::make(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug)) << c.name;
}
