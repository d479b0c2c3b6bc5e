/*
 * Writes each row as a JSON object on its own line. WriteHeader must run first: it builds the keys
 * with their punctuation, and WriteRow then appends a ready key before each value. Input cells go
 * out as strings, whatever they hold, while results are bare numbers, strings or null.
 */
#include "JsonLinesRowWriter.h"

#include "JsonText.h"

#include <algorithm>
#include <cstddef>

namespace veldra {

JsonLinesRowWriter::JsonLinesRowWriter(BufferedOutput& out, const ReadingColumns& columns)
    : out_(out), columns_(columns) {}

void JsonLinesRowWriter::WriteHeader(std::span<const std::string_view> header) {
    std::vector<std::string_view> names(header.begin(), header.end());
    names.insert(names.end(), kResultColumnNames.begin(), kResultColumnNames.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Looks only at the names before this one. The result names are in the list too, so an
        // input column that shares one is refused.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            throw ColumnError("JSON Lines output needs distinct column names, and '" +
                              std::string(names[i]) + "' is used twice");
        }
    }
    keys_.clear();
    resultKeys_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names a and b give the keys {"a": and ,"b": in that order. With an empty header the
        // brace goes to the first result key.
        std::string key(i == 0 ? "{" : ",");
        key += JsonString(names[i]);
        key += ':';
        (i < header.size() ? keys_ : resultKeys_).push_back(std::move(key));
    }
}

void JsonLinesRowWriter::WriteRow(std::span<const std::string_view> fields,
                                  std::string_view /*plainText*/, const RowRating& rating) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
        // Keys are found by position, so a row must not have more fields than the header had.
        out_.Append(keys_[column]);
        const std::optional<std::size_t> reading = columns_.ReadingAt(column);
        AppendJsonString(out_, reading ? rating.readings[*reading] : fields[column]);
    }
    const bool rated = rating.Rated();
    const auto number = [&](std::size_t key, std::string_view text) {
        out_.Append(resultKeys_[key]);
        out_.Append(rated ? text : std::string_view("null"));
    };
    const auto string = [&](std::size_t key, std::string_view text) {
        out_.Append(resultKeys_[key]);
        if (text.empty()) {
            out_.Append(std::string_view("null"));
        } else {
            AppendJsonString(out_, text);
        }
    };
    // These indexes follow the order of kResultColumnNames, from which resultKeys_ was filled.
    number(0, rating.fdi);
    number(1, rating.rating);
    string(2, rating.dangerClass);
    number(3, rating.discomfort);
    string(4, rating.comfortClass);
    string(5, rating.error);
    out_.Append(std::string_view("}\n"));
}

} // namespace veldra
