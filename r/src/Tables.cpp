// The rating library's tables, for the package's R side: the result
// columns, the refusal kinds, and how a frame's column names are matched
// to the readings.
#include "rating/ReadingColumns.h"
#include "rating/Refusal.h"
#include "rating/ResultColumns.h"

#include <Rcpp.h>

#include <string>
#include <string_view>
#include <vector>

// One element per result column, in order: its name, kind, title, units
// and class names (lowest first).
// [[Rcpp::export(name = ".result_columns")]]
Rcpp::List ResultColumnTable() {
    Rcpp::List table;
    for (const veldra::ResultColumn& column : veldra::ResultColumns()) {
        std::vector<std::string> classes(column.classes.begin(), column.classes.end());
        table.push_back(Rcpp::List::create(
            Rcpp::Named("name") = std::string(column.name),
            Rcpp::Named("kind") = std::string(veldra::ResultKindName(column.kind)),
            Rcpp::Named("title") = std::string(column.title),
            Rcpp::Named("units") = std::string(column.units),
            Rcpp::Named("classes") = Rcpp::CharacterVector(classes.begin(), classes.end())));
    }
    return table;
}

// The refusal kinds: code, name and meaning of each.
// [[Rcpp::export(name = ".refusal_kinds")]]
Rcpp::DataFrame RefusalKindTable() {
    Rcpp::IntegerVector codes;
    Rcpp::CharacterVector names;
    Rcpp::CharacterVector meanings;
    for (const veldra::RefusalKind& kind : veldra::RefusalKinds()) {
        codes.push_back(veldra::RefusalCode(kind.refusal));
        names.push_back(std::string(kind.name));
        meanings.push_back(std::string(kind.meaning));
    }
    return Rcpp::DataFrame::create(Rcpp::Named("code") = codes, Rcpp::Named("name") = names,
                                   Rcpp::Named("meaning") = meanings,
                                   Rcpp::Named("stringsAsFactors") = false);
}

// The place (from 1) of each reading's column among `names`, matched as
// veldra-rate matches a header; stops with its message where one is
// missing or named twice.
// [[Rcpp::export(name = ".reading_columns")]]
Rcpp::IntegerVector ReadingColumnPlaces(Rcpp::CharacterVector names) {
    std::vector<std::string> held(names.begin(), names.end());
    std::vector<std::string_view> header(held.begin(), held.end());
    try {
        const veldra::ReadingColumns columns(header);
        Rcpp::IntegerVector places(veldra::kReadingCount);
        for (std::size_t r = 0; r < veldra::kReadingCount; ++r) {
            places[static_cast<R_xlen_t>(r)] = static_cast<int>(columns.IndexOf(r)) + 1;
        }
        return places;
    } catch (const veldra::ColumnError& error) {
        Rcpp::stop(std::string(error.what()));
    }
}

// The reading names, in the window's field order.
// [[Rcpp::export(name = ".reading_names")]]
Rcpp::CharacterVector ReadingNames() {
    Rcpp::CharacterVector names;
    for (const std::string_view name : veldra::kReadingColumnNames) {
        names.push_back(std::string(name));
    }
    return names;
}
