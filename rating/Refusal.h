#pragma once

#include "rating/CalculationOutcome.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldra {

// Why readings were not rated. The numbers are stable: front ends write
// them where a text does not fit (a netCDF variable, a raster layer), so a
// kind added later takes the next free number and none is reused.
enum class Refusal : std::uint8_t {
    None = 0,       // rated
    NotANumber = 1, // a reading whose text is not a number
    AboveLimit = 2, // temperature, humidity or wind above the window's limit
    OutOfRange = 3, // a reading so far out that a step or the index cannot be held
    Missing = 4,    // a reading given as missing (an empty mask, NA, a marker)
    WrongWidth = 5, // a table row with more or fewer cells than its header
};

// One kind of refusal: its code, a short name and what its message says.
struct RefusalKind {
    Refusal refusal;
    std::string_view name;    // e.g. "not_a_number", for flag meanings
    std::string_view meaning; // e.g. "a reading that is not a number"
};

// Every kind, `None` first, in the order of their codes.
std::span<const RefusalKind> RefusalKinds();

inline std::uint8_t RefusalCode(Refusal refusal) {
    return static_cast<std::uint8_t>(refusal);
}

// Why `outcome` ended before a rating, with the message the window shows
// for it; None and no message when it completed.
struct RefusalReason {
    Refusal refusal = Refusal::None;
    std::string message;
    // The reading refused (0 = temperature ... 4 = rainfall): the one that
    // is not a number or above its limit; unset where no one reading is to
    // blame (an index out of range).
    std::optional<std::size_t> reading;
};
RefusalReason WhyRefused(const CalculationOutcome& outcome);

// The message of a missing reading (0 = temperature ... 4 = rainfall),
// naming it, in every front end alike.
std::string MissingReadingMessage(std::size_t reading);

// The message of a table row of `cells` cells under a header of
// `headerCells`.
std::string WrongWidthMessage(std::size_t cells, std::size_t headerCells);

} // namespace veldra
