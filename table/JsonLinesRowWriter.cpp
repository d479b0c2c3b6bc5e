/*
 * Writes each table row as one JSON object on a line of its own. WriteHeader has to run before
 * WriteRow: it checks that the names stay distinct and renders them once as ready-made key text,
 * brace or comma included. A row then only appends stored keys and escaped values to the output.
 * Cells beyond the header get keys built from a prefix that WriteHeader also works out.
 */
#include "table/JsonLinesRowWriter.h"

#include "table/JsonText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace veldra {

// Both arguments are kept by reference and must outlive the writer.
JsonLinesRowWriter::JsonLinesRowWriter(BufferedOutput& out, const ReadingColumns& columns)
    : out_(out), columns_(columns) {}

void JsonLinesRowWriter::WriteHeader(std::span<const std::string_view> header) {
    std::vector<std::string_view> names(header.begin(), header.end());
    for (const ResultColumn& result : ResultColumns()) {
        names.push_back(result.name);
    }
    // Keys are compared as a JSON reader gets them back, where every byte
    // that is not UTF-8 has become U+FFFD.
    std::unordered_map<std::string, std::size_t> columnOfKey;
    columnOfKey.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // On a duplicate, emplace keeps the first entry, so known->second is the earlier column.
        // Result names come last in the list, so a header name equal to one of them is caught too.
        const auto [known, added] = columnOfKey.emplace(TextAsWritten(names[i]), i);
        if (added) {
            continue;
        }
        const std::string start = "JSON Lines output needs distinct column names, and ";
        if (names[known->second] == names[i]) {
            throw ColumnError(start + "'" + std::string(names[i]) + "' is used twice");
        }
        throw ColumnError(start + "columns " + std::to_string(known->second + 1) + " and " +
                          std::to_string(i + 1) + " are both written as '" + known->first +
                          "' (bytes that are not UTF-8 become U+FFFD)");
    }
    // Cleared only after the check, so a header that is refused leaves the earlier keys as they
    // were.
    keys_.clear();
    resultKeys_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The opening brace is part of the first column's key, so a row relies on having at least
        // one cell.
        std::string key(i == 0 ? "{" : ",");
        key += JsonString(names[i]);
        key += ':';
        (i < header.size() ? keys_ : resultKeys_).push_back(std::move(key));
    }

    // The fewest underscores that no name made of underscores and digits
    // starts with; one of 0 ... header.size() is free.
    std::vector<bool> taken(header.size() + 1, false);
    for (const std::string_view name : header) {
        // A name of underscores alone gives npos, which min turns into its length; its number is
        // then empty and reserves nothing.
        const std::size_t underscores = std::min(name.find_first_not_of('_'), name.size());
        const std::string_view number = name.substr(underscores);
        if (underscores < taken.size() && !number.empty() &&
            number.find_first_not_of("0123456789") == std::string_view::npos) {
            taken[underscores] = true;
        }
    }
    // Each name marks at most one of header.size() + 1 slots, so a free one is always found. With
    // the header 4, _7, x, slots 0 and 1 are taken and a fourth cell is keyed __4.
    const auto free = std::find(taken.begin(), taken.end(), false);
    extraKeyStart_ = ",\"" + std::string(static_cast<std::size_t>(free - taken.begin()), '_');
}

void JsonLinesRowWriter::WriteRow(std::span<const std::string_view> fields,
                                  std::string_view /*plainText*/, const RowRating& rating) {
    const std::size_t named = std::min(fields.size(), keys_.size());
    for (std::size_t column = 0; column < named; ++column) {
        out_.Append(keys_[column]);
        // A reading is shown as the rating holds it, which may be a default instead of the cell's
        // text.
        const std::optional<std::size_t> reading = columns_.ReadingAt(column);
        AppendJsonString(out_, reading ? rating.readings[*reading] : fields[column]);
    }
    for (std::size_t column = named; column < fields.size(); ++column) {
        out_.Append(extraKeyStart_);
        out_.Append(std::to_string(column + 1));
        out_.Append(std::string_view("\":"));
        AppendJsonString(out_, fields[column]);
    }
    // A refused row has no numbers; a class or a message that is empty is
    // none.
    const bool rated = rating.Rated();
    ForEachResultColumn([&]<std::size_t column>() {
        constexpr ResultKind kind = kResultColumns[column].kind;
        const std::string_view text = rating.*kResultColumns[column].text;
        out_.Append(resultKeys_[column]);
        if constexpr (kind == ResultKind::Number || kind == ResultKind::WholeNumber) {
            // Numbers go out unquoted and unescaped, so their text must already be valid JSON.
            out_.Append(rated ? text : std::string_view("null"));
        } else if (text.empty()) {
            out_.Append(std::string_view("null"));
        } else {
            AppendJsonString(out_, text);
        }
    });
    out_.Append(std::string_view("}\n"));
}

} // namespace veldra
