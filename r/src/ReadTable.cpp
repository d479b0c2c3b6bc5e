// A table read as veldra-rate reads it: its reader (quotes, line ends,
// UTF-16 after a byte order mark, a chosen delimiter) and its header check,
// every cell kept as the text in the file.
#include "RString.h"

#include "table/CsvReader.h"
#include "table/TableHeader.h"
#include "table/Utf16Input.h"

#include <Rcpp.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Closes a file descriptor when the reading ends, by any way.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        if (fd_ < 0) {
            Rcpp::stop("cannot open '" + path + "': " + std::strerror(errno));
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

// Reads the table at `path` with `delimiter` between cells. Returns its
// header, its columns as character vectors (a short row's missing cells
// NA, a long row's extra cells left out), `cells`, the number of cells
// of each row, and `nul_cells`, how many cells held a NUL byte.
// [[Rcpp::export(name = ".read_table")]]
Rcpp::List ReadTable(std::string path, std::string delimiter) {
    if (delimiter.size() != 1) {
        Rcpp::stop("the delimiter must be one character, such as \",\", \";\" or \"\\t\"");
    }
    const OpenFile file(path);
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> columns;
    std::vector<int> cells;
    std::vector<std::vector<int>> shortAt; // per column, the rows that lack it
    double nulCells = 0;
    try {
        veldra::CsvReader reader(veldra::ReadAsUtf8(veldra::ReadDescriptor(file.fd(), path)),
                                 veldra::CsvReader::kDefaultBlockSize, delimiter[0]);
        if (!reader.Next()) {
            Rcpp::stop("'" + path + "' is empty: a header row is needed");
        }
        header.assign(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> names(header.begin(), header.end());
        veldra::FindReadingColumns(names, delimiter[0], "delimiter =");
        columns.resize(header.size());
        shortAt.resize(header.size());
        while (reader.Next()) {
            const auto fields = reader.Fields();
            const auto row = static_cast<int>(cells.size());
            cells.push_back(static_cast<int>(fields.size()));
            for (std::size_t c = 0; c < header.size(); ++c) {
                if (c < fields.size()) {
                    nulCells += fields[c].find('\0') != std::string_view::npos ? 1 : 0;
                    columns[c].emplace_back(fields[c]);
                } else {
                    columns[c].emplace_back();
                    shortAt[c].push_back(row);
                }
            }
            if ((cells.size() & 0xFFFF) == 0) {
                Rcpp::checkUserInterrupt();
            }
        }
    } catch (const veldra::CsvError& error) {
        Rcpp::stop("cannot read '" + path + "': " + error.what());
    } catch (const veldra::InputError& error) {
        Rcpp::stop(std::string(error.what()));
    } catch (const veldra::ColumnError& error) {
        Rcpp::stop(std::string(error.what()));
    }

    Rcpp::CharacterVector headerNames(header.size());
    Rcpp::List columnList(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        headerNames[static_cast<R_xlen_t>(c)] = veldra::r::MakeString(header[c]);
        Rcpp::CharacterVector column(columns[c].size());
        for (std::size_t i = 0; i < columns[c].size(); ++i) {
            SET_STRING_ELT(column, static_cast<R_xlen_t>(i), veldra::r::MakeString(columns[c][i]));
        }
        for (const int row : shortAt[c]) {
            SET_STRING_ELT(column, row, NA_STRING);
        }
        columns[c].clear();
        columns[c].shrink_to_fit();
        columnList[c] = column;
    }
    return Rcpp::List::create(
        Rcpp::Named("header") = headerNames, Rcpp::Named("columns") = columnList,
        Rcpp::Named("cells") = Rcpp::IntegerVector(cells.begin(), cells.end()),
        Rcpp::Named("nul_cells") = nulCells);
}

// Every record of the table at `path`, each as a character vector, the
// header too; no column is looked for. For comparing with what
// veldra-rate writes, whose refused rows may be of any width.
// [[Rcpp::export(name = ".read_records")]]
Rcpp::List ReadRecords(std::string path, std::string delimiter) {
    if (delimiter.size() != 1) {
        Rcpp::stop("the delimiter must be one character");
    }
    const OpenFile file(path);
    Rcpp::List records;
    try {
        veldra::CsvReader reader(veldra::ReadAsUtf8(veldra::ReadDescriptor(file.fd(), path)),
                                 veldra::CsvReader::kDefaultBlockSize, delimiter[0]);
        while (reader.Next()) {
            Rcpp::CharacterVector record(reader.Fields().size());
            for (std::size_t c = 0; c < reader.Fields().size(); ++c) {
                SET_STRING_ELT(record, static_cast<R_xlen_t>(c),
                               veldra::r::MakeString(reader.Fields()[c]));
            }
            records.push_back(record);
        }
    } catch (const veldra::CsvError& error) {
        Rcpp::stop("cannot read '" + path + "': " + error.what());
    }
    return records;
}
