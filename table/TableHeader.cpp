/*
 * Finds the reading columns of a header and improves the error when there are none.
 * FindReadingColumns leaves the search to ReadingColumns and steps in only on its ColumnError,
 * asking DelimiterNamingReadings whether another delimiter would have worked.
 */
#include "table/TableHeader.h"

#include <algorithm>
#include <string>

namespace veldra {

namespace {

// Whether a cell of `header`, or a part of one between `delimiter`s, names a
// reading.
bool NamesAReading(std::span<const std::string_view> header, char delimiter) {
    for (std::string_view cell : header) {
        // Tests each part in turn: "a;b" at ';' tries "a", then "b". A cell without the delimiter
        // is tried whole, since `npos` as a length takes everything.
        for (;;) {
            const std::size_t at = cell.find(delimiter);
            if (ReadingNamed(cell.substr(0, at))) {
                return true;
            }
            if (at == std::string_view::npos) {
                break;
            }
            cell.remove_prefix(at + 1);
        }
    }
    return false;
}

} // namespace

std::optional<char> DelimiterNamingReadings(std::span<const std::string_view> header,
                                            char delimiter) {
    // A cell that names a reading shows that the delimiter already splits the header, so the error
    // has another cause and gets no hint.
    if (std::any_of(header.begin(), header.end(),
                    [](std::string_view cell) { return ReadingNamed(cell).has_value(); })) {
        return std::nullopt;
    }
    // The first delimiter that helps wins, so ';' goes before ',' and tab.
    for (const char other : {';', ',', '\t'}) {
        if (other != delimiter && NamesAReading(header, other)) {
            return other;
        }
    }
    return std::nullopt;
}

ReadingColumns FindReadingColumns(std::span<const std::string_view> header, char delimiter,
                                  std::string_view delimiterOption) {
    try {
        return ReadingColumns(header);
    } catch (const ColumnError& error) {
        if (const std::optional<char> other = DelimiterNamingReadings(header, delimiter)) {
            // A tab is shown as a backslash and a t, as it would be invisible in the message.
            const std::string shown = *other == '\t' ? "\\t" : std::string(1, *other);
            throw ColumnError(std::string(error.what()) +
                              ", but has reading columns when split at '" + shown + "': try " +
                              std::string(delimiterOption) + "'" + shown + "'");
        }
        throw;
    }
}

} // namespace veldra
