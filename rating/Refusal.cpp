/*
 * Keeps the table of refusal kinds and turns a finished outcome into one of them with its message.
 * WhyRefused looks at the warning, then at completion, and only then at the stored exception,
 * whose type picks the kind. Missing readings and wrong row widths are not found here; only their
 * messages are made.
 */
#include "rating/Refusal.h"

#include "engine/FloatingPointError.h"
#include "platform/ConversionError.h"
#include "rating/ReadingColumns.h"

#include <array>
#include <exception>

namespace veldra {

namespace {

constexpr std::array<RefusalKind, 6> kRefusalKinds{{
    {Refusal::None, "rated", "rated: no refusal"},
    {Refusal::NotANumber, "not_a_number", "a reading that is not a number"},
    {Refusal::AboveLimit, "above_limit", "a temperature, humidity or wind above its limit"},
    {Refusal::OutOfRange, "out_of_range",
     "a reading so far out that the index cannot be computed or held"},
    {Refusal::Missing, "missing", "a missing reading"},
    {Refusal::WrongWidth, "wrong_width", "a row with more or fewer cells than the header"},
}};

// Checked at compile time so that a kind's code is also its position: entry 4 is Missing.
// Reordering the table or leaving a gap stops the build.
constexpr bool CodesFollowOneAnother() {
    for (std::size_t i = 0; i < kRefusalKinds.size(); ++i) {
        if (static_cast<std::size_t>(kRefusalKinds[i].refusal) != i) {
            return false;
        }
    }
    return true;
}
static_assert(CodesFollowOneAnother());

} // namespace

std::span<const RefusalKind> RefusalKinds() {
    return kRefusalKinds;
}

RefusalReason WhyRefused(const CalculationOutcome& outcome) {
    std::optional<std::size_t> reading;
    if (outcome.refusedField) {
        reading = static_cast<std::size_t>(*outcome.refusedField);
    }
    // Tested before completion, so a warning decides the kind whatever else the outcome holds.
    if (!outcome.warning.empty()) {
        return {Refusal::AboveLimit, std::string(outcome.warning), reading};
    }
    if (outcome.Completed()) {
        return {};
    }
    // Rethrown to let the handlers sort it by type; an exception of another type goes on to the
    // caller.
    try {
        std::rethrow_exception(outcome.error);
    } catch (const ConversionError& error) {
        return {Refusal::NotANumber, std::string(error.Message()), reading};
    } catch (const FloatingPointError& error) {
        // Drops `reading` even if a field was noted, since the fault belongs to the calculation as
        // a whole.
        return {Refusal::OutOfRange, error.what(), std::nullopt};
    }
}

std::string MissingReadingMessage(std::size_t reading) {
    return "the " + std::string(kReadingColumnNames[reading]) + " reading is missing";
}

// Only the row's count picks the singular: "1 field where the header has 5".
std::string WrongWidthMessage(std::size_t cells, std::size_t headerCells) {
    return std::to_string(cells) + (cells == 1 ? " field" : " fields") + " where the header has " +
           std::to_string(headerCells);
}

} // namespace veldra
