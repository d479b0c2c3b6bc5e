/*
 * Finds the reading columns of a table header by name and records the result both ways, reading to
 * column and column to reading. The constructor either fills both maps completely or throws, so a
 * constructed object has a distinct column for each reading.
 */
#include "rating/ReadingColumns.h"

#include <string>

namespace veldra {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Independent of locale: bytes outside A to Z, UTF-8 sequences included, pass unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `cell` is trimmed and lowered; `name` has to be lower case already, or it could not match.
bool NameMatches(std::string_view cell, std::string_view name) {
    cell = TrimSpaces(cell);
    if (cell.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (LowerAscii(cell[i]) != name[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::size_t> ReadingNamed(std::string_view cell) {
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        if (NameMatches(cell, kReadingColumnNames[reading])) {
            return reading;
        }
    }
    return std::nullopt;
}

// -1 marks a column that holds no reading.
ReadingColumns::ReadingColumns(std::span<const std::string_view> header)
    : readingAt_(header.size(), -1) {
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        std::optional<std::size_t> found;
        // Scans on after a match so a repeat is noticed: "Wind" and " WIND " count as the same
        // name twice. Faults surface in reading order, so a missing humidity is reported before a
        // doubled rainfall.
        for (std::size_t column = 0; column < header.size(); ++column) {
            if (!NameMatches(header[column], kReadingColumnNames[reading])) {
                continue;
            }
            if (found) {
                throw ColumnError("the header names column '" +
                                  std::string(kReadingColumnNames[reading]) + "' twice");
            }
            found = column;
        }
        if (!found) {
            throw ColumnError("the header has no column '" +
                              std::string(kReadingColumnNames[reading]) + "'");
        }
        indexes_[reading] = *found;
        readingAt_[*found] = static_cast<int>(reading);
    }
}

} // namespace veldra
