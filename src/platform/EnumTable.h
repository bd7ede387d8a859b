#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// An enum's descriptor table is a constexpr array of rows, one per enumerator in declaration
// order, each with a `value` and whatever texts the enum needs: `raw` where the value is stored
// or passed as text, titles and the like beside it. These lookups serve every such table.
namespace EnumTable {

template <typename E> struct Raw
{
    E value;
    std::string_view raw;
};

// The row of `value`; null for a value the table lacks.
template <typename Row, std::size_t N>
constexpr const Row* find(const std::array<Row, N>& table, decltype(Row::value) value)
{
    for (const Row& row : table) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

// The raw text of `value`; empty for a value the table lacks.
template <typename Row, std::size_t N>
constexpr std::string_view raw(const std::array<Row, N>& table, decltype(Row::value) value)
{
    const Row* row = find(table, value);
    return row ? row->raw : std::string_view();
}

// The value whose raw text is exactly `text` (case-sensitive); nothing for any other text.
template <typename Row, std::size_t N>
constexpr std::optional<decltype(Row::value)> fromRaw(const std::array<Row, N>& table, std::string_view text)
{
    for (const Row& row : table) {
        if (row.raw == text)
            return row.value;
    }
    return std::nullopt;
}

// Whether row i holds the enumerator whose value is i, so that the table may be indexed by value.
template <typename Row, std::size_t N> constexpr bool inDeclarationOrder(const std::array<Row, N>& table)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].value) != i)
            return false;
    }
    return true;
}

// Every value, in table order.
template <typename Row, std::size_t N>
constexpr std::array<decltype(Row::value), N> values(const std::array<Row, N>& table)
{
    std::array<decltype(Row::value), N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = table[i].value;
    return out;
}

// An enum whose own namespace declares `constexpr const auto& enumTable(E)`, giving its table,
// is converted with the rawValue and fromRawValue below wherever it is used.
template <typename E>
concept Described = std::is_enum_v<E> && requires(E value)
{
    enumTable(value);
};

} // namespace EnumTable

template <EnumTable::Described E> constexpr std::string_view rawValue(E value)
{
    return EnumTable::raw(enumTable(value), value);
}

// Exactly one of the enum's raw values, case-sensitive; nothing for any other text.
template <EnumTable::Described E> constexpr std::optional<E> fromRawValue(std::string_view text)
{
    return EnumTable::fromRaw(enumTable(E{}), text);
}
