// A table read as veldra-rate reads it: its reader (quotes, line ends,
// UTF-16 after a byte order mark, a chosen delimiter) and its header check,
// every cell kept as the text in the file.
#include "RString.h"

#include "table/CsvReader.h"
#include "table/TableText.h"
#include "table/Utf16Input.h"

#include <Rcpp.h>

#include <cerrno>
#include <cstdint>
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

// The delimiter given, which must be one character.
char OneCharacter(const std::string& delimiter) {
    if (delimiter.size() != 1) {
        Rcpp::stop("the delimiter must be one character, such as \",\", \";\" or \"\\t\"");
    }
    return delimiter[0];
}

} // namespace

// Reads the table at `path` with `delimiter` between cells. Returns its
// header, its columns as character vectors (a short row's missing cells
// NA, a long row's extra cells left out), `cells`, the number of cells
// of each row, and `nul_cells`, how many cells held a NUL byte.
// [[Rcpp::export(name = ".read_table")]]
Rcpp::List ReadTable(std::string path, std::string delimiter) {
    const char between = OneCharacter(delimiter);
    const OpenFile file(path);
    veldra::TableText table;
    try {
        table = veldra::ReadTableText(veldra::ReadDescriptor(file.fd(), path), path, between,
                                      "delimiter = ");
    } catch (const veldra::TableRefused& error) {
        Rcpp::stop(std::string(error.what()));
    } catch (const veldra::InputError& error) {
        Rcpp::stop(std::string(error.what()));
    }

    const std::size_t rows = table.cells.size();
    double nulCells = 0;
    Rcpp::CharacterVector header(table.header.size());
    Rcpp::List columns(table.header.size());
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        header[static_cast<R_xlen_t>(c)] = veldra::r::MakeString(table.header[c]);
        Rcpp::CharacterVector column(static_cast<R_xlen_t>(rows));
        for (std::size_t row = 0; row < rows; ++row) {
            SEXP cell = NA_STRING;
            if (static_cast<std::int64_t>(c) < table.cells[row]) {
                const std::string_view text = table.columns[c].Cell(row);
                nulCells += text.find('\0') != std::string_view::npos ? 1 : 0;
                cell = veldra::r::MakeString(text);
            }
            SET_STRING_ELT(column, static_cast<R_xlen_t>(row), cell);
        }
        table.columns[c] = veldra::ColumnText();
        columns[c] = column;
    }
    return Rcpp::List::create(Rcpp::Named("header") = header, Rcpp::Named("columns") = columns,
                              Rcpp::Named("cells") =
                                  Rcpp::IntegerVector(table.cells.begin(), table.cells.end()),
                              Rcpp::Named("nul_cells") = nulCells);
}

// Every record of the table at `path`, each as a character vector, the
// header too; no column is looked for. For comparing with what
// veldra-rate writes, whose refused rows may be of any width.
// [[Rcpp::export(name = ".read_records")]]
Rcpp::List ReadRecords(std::string path, std::string delimiter) {
    const char between = OneCharacter(delimiter);
    const OpenFile file(path);
    Rcpp::List records;
    try {
        veldra::CsvReader reader(veldra::ReadAsUtf8(veldra::ReadDescriptor(file.fd(), path)),
                                 veldra::CsvReader::kDefaultBlockSize, between);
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
