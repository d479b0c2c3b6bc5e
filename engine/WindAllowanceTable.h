#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace veldra {

// One row: wind speeds from `lowerIncluded` up to but excluding
// `upperExcluded` earn `allowance` index points. Bounds are whole numbers,
// exact in any format.
struct WindAllowanceRow {
    double lowerIncluded;
    double upperExcluded;
    int allowance;
};

inline constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

// Rows neither overlap nor leave gaps from 0 upwards. A wind speed below 0
// lies in no row; the engine treats it as calm (allowance 0).
inline constexpr std::array<WindAllowanceRow, 9> WindAllowanceTable{{
    {0, 3, 0},
    {3, 9, 5},
    {9, 17, 10},
    {17, 26, 15},
    {26, 33, 20},
    {33, 37, 25},
    {37, 42, 30},
    {42, 46, 35},
    {46, kNoUpperBound, 40},
}};

constexpr bool WindRowsFollowOneAnother() {
    if (WindAllowanceTable.front().lowerIncluded != 0) {
        return false;
    }
    for (std::size_t i = 1; i < WindAllowanceTable.size(); ++i) {
        if (WindAllowanceTable[i].lowerIncluded != WindAllowanceTable[i - 1].upperExcluded) {
            return false;
        }
    }
    return true;
}
static_assert(WindRowsFollowOneAnother());

} // namespace veldra
