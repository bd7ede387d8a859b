#include "ui/studio/MixKeyboard.h"

#include "platform/EnumTable.h"

namespace MixKeyboard {
namespace {
struct GroupRow
{
    KeyGroup value;
    std::string_view title;
    KeyCode preview; // the key whose sound stands for the group
};

constexpr std::array<GroupRow, 8> kGroups{{
    {KeyGroup::letters, "Letters & symbols", 3},
    {KeyGroup::space, "Space", 49},
    {KeyGroup::enter, "Return", 36},
    {KeyGroup::backspace, "Backspace", 51},
    {KeyGroup::modifier, "Modifiers", 56},
    {KeyGroup::arrows, "Arrow keys", 126},
    {KeyGroup::functionRow, "Function row", 122},
    {KeyGroup::numberRow, "Number row", 18},
}};
static_assert(EnumTable::inDeclarationOrder(kGroups));

std::array<std::vector<Cap>, kRowCount> buildRows()
{
    using G = KeyGroup;
    auto labelled = [](const char* text, G group, double units) { return Cap{QString::fromUtf8(text), group, units}; };
    auto blank = [](G group, double units) { return Cap{std::nullopt, group, units}; };
    std::array<std::vector<Cap>, kRowCount> rows;

    rows[0].push_back(labelled("esc", G::letters, 1));
    for (int n = 1; n <= 12; ++n)
        rows[0].push_back(Cap{QStringLiteral("F%1").arg(n), G::functionRow, 1});

    rows[1].push_back(labelled("`", G::numberRow, 1));
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="})
        rows[1].push_back(labelled(text, G::numberRow, 1));
    rows[1].push_back(labelled("⌫", G::backspace, 2));

    rows[2].push_back(labelled("⇥", G::letters, 1.5));
    for (int i = 0; i < 12; ++i)
        rows[2].push_back(blank(G::letters, 1));
    rows[2].push_back(blank(G::letters, 1.5));

    rows[3].push_back(labelled("⇪", G::modifier, 1.75));
    for (int i = 0; i < 11; ++i)
        rows[3].push_back(blank(G::letters, 1));
    rows[3].push_back(labelled("⏎", G::enter, 2.25));

    rows[4].push_back(labelled("⇧", G::modifier, 2.25));
    for (int i = 0; i < 10; ++i)
        rows[4].push_back(blank(G::letters, 1));
    rows[4].push_back(labelled("⇧", G::modifier, 2.75));

    rows[5] = {labelled("Ctrl", G::modifier, 1.25), labelled("Alt", G::modifier, 1.25),
               labelled("Super", G::modifier, 1.5), blank(G::space, 6.25),
               labelled("Super", G::modifier, 1.5), labelled("Alt", G::modifier, 1.25),
               labelled("←", G::arrows, 0.66),      labelled("↕", G::arrows, 0.66),
               labelled("→", G::arrows, 0.66)};
    return rows;
}

std::map<KeyGroup, Position> buildFirstCaps()
{
    std::map<KeyGroup, Position> first;
    for (int r = 0; r < kRowCount; ++r) {
        const std::vector<Cap>& row = rows()[std::size_t(r)];
        for (int c = 0; c < int(row.size()); ++c)
            first.try_emplace(row[std::size_t(c)].group, Position{r, c});
    }
    return first;
}
} // namespace

const std::array<std::vector<Cap>, kRowCount>& rows()
{
    static const std::array<std::vector<Cap>, kRowCount> built = buildRows();
    return built;
}

Position firstCapPosition(KeyGroup group)
{
    static const std::map<KeyGroup, Position> first = buildFirstCaps();
    return first.at(group);
}

QString groupTitle(KeyGroup group)
{
    const GroupRow* row = EnumTable::find(kGroups, group);
    return row ? QString::fromUtf8(row->title.data(), qsizetype(row->title.size())) : QString();
}

KeyCode previewKeyCode(KeyGroup group)
{
    const GroupRow* row = EnumTable::find(kGroups, group);
    return row ? row->preview : 0;
}

double capWidth(double units)
{
    return units * kUnitWidth + (units - 1) * kCapGap;
}

float capFillOpacity(bool lit, bool hovered, bool editing)
{
    if (editing)
        return 0.92f;
    if (lit)
        return hovered ? 0.55f : 0.26f;
    return hovered ? 0.18f : 0.04f;
}
} // namespace MixKeyboard
