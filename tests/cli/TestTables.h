#pragma once
// The test tables of tests/tables (VELDRA_TEST_TABLES, set by the build),
// read as bytes. The page and Python suites read the same files.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace veldra {

inline std::filesystem::path TestTablePath(const std::string& name) {
    return std::filesystem::path(VELDRA_TEST_TABLES) / name;
}

// The bytes of the table `name`; a missing table fails the test that asks
// for it, rather than passing as an empty one.
inline std::string TestTable(const std::string& name) {
    std::ifstream in(TestTablePath(name), std::ios::binary);
    if (!in) {
        throw std::runtime_error("no test table " + TestTablePath(name).string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of every table of the folder (its .csv files), sorted.
inline std::vector<std::string> TestTableNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VELDRA_TEST_TABLES)) {
        if (entry.path().extension() == ".csv") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace veldra
