#include "table/Utf16Input.h"
#include "tests/cli/TestTables.h"
#include "tests/cli/TrickleSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace veldra {
namespace {

using namespace std::string_literals;

// Everything `source` gives, asking `size` bytes a read.
std::string ReadAll(ByteSource source, std::size_t size) {
    std::string all;
    std::string part(size, '\0');
    while (const std::size_t got = source(part.data(), size)) {
        all.append(part, 0, got);
    }
    return all;
}

// The units of `text` as bytes, after a byte order mark.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string AsUtf8(const std::string& bytes, std::size_t chunk, std::size_t size) {
    return ReadAll(ReadAsUtf8(Trickle(bytes, chunk)), size);
}

// Every read size and chunk, so that units, surrogate pairs and the mark
// itself are cut at every place; a read of one or two bytes is smaller than
// what one unit gives.
TEST(ReadAsUtf8, Utf16OfEitherByteOrderBecomesUtf8WithoutTheMark) {
    const std::string utf8 = TestTable("utf16-tables-as-utf8.csv");
    // Characters of every UTF-8 length: a surrogate pair among them, and a
    // NUL, since a cell may hold one; CR LF and LF line ends.
    for (const std::string& part :
         {"\xC3\xA5"s, "\xC2\xA0"s, "\xE9\x9B\xA8"s, "\xF0\x9F\x94\xA5"s, "\0"s, "\r\n"s, ",\n"s}) {
        ASSERT_NE(utf8.find(part), std::string::npos) << "the table has lost a case";
    }
    for (const char* name : {"utf16le-bom.csv", "utf16be-bom.csv"}) {
        const std::string bytes = TestTable(name);
        ASSERT_EQ(bytes.substr(0, 2),
                  name == std::string("utf16le-bom.csv") ? "\xFF\xFE" : "\xFE\xFF");
        for (const std::size_t chunk : {1, 2, 3, 5, 1 << 16}) {
            for (const std::size_t size : {1, 2, 3, 4, 7, 1 << 16}) {
                EXPECT_EQ(AsUtf8(bytes, chunk, size), utf8)
                    << name << ", chunks of " << chunk << ", reads of " << size;
            }
        }
    }
}

TEST(ReadAsUtf8, UnitsThatAreNoCharacterBecomeTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {"a lone high surrogate",
         u"a\xD83D"
         u"b",
         "a" + replacement + "b"},
        {"a lone low surrogate",
         u"a\xDC25"
         u"b",
         "a" + replacement + "b"},
        {"two high surrogates, then a pair", u"\xD83D\xD83D\xDD25",
         replacement + "\xF0\x9F\x94\xA5"},
        {"a high surrogate at the end", u"a\xD83D", "a" + replacement},
        {"only the mark", u"", ""},
    };
    for (const auto& c : cases) {
        for (const bool bigEndian : {false, true}) {
            EXPECT_EQ(AsUtf8(Utf16Bytes(c.units, bigEndian), 1, 1), c.utf8) << c.what;
            EXPECT_EQ(AsUtf8(Utf16Bytes(c.units, bigEndian), 64, 64), c.utf8) << c.what;
        }
    }
    // Half a unit at the end.
    EXPECT_EQ(AsUtf8(Utf16Bytes(u"a", false) + "b", 1, 1), "a" + replacement);
}

// UTF-8, with a mark or without, and anything else pass as they are, even
// when they start like a mark.
TEST(ReadAsUtf8, OtherTablesPassUnchanged) {
    for (const std::string& text :
         {std::string(""), std::string("a"), std::string("\xFF"), std::string("\xFE"),
          std::string("\xFF\xFF,a\n"), std::string("\xFE\xFE"),
          std::string("\xEF\xBB\xBFtemperature\n"), std::string("temperature,humidity\n1,2\n")}) {
        for (const std::size_t chunk : {1, 2, 64}) {
            EXPECT_EQ(AsUtf8(text, chunk, 3), text) << "'" << text << "'";
        }
    }
}

} // namespace
} // namespace veldra
