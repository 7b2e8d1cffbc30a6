#pragma once

#include <compare>
#include <tuple>

#include "data/JsonRecord.h"

// A grid key in half-cell units, written as {"x":…,"y":…}.
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
    friend auto operator<=>(const Vector2Int&, const Vector2Int&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("x", &Vector2Int::x), JsonRecord::Field("y", &Vector2Int::y));
    }
};
