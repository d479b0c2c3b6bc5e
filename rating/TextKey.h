#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace veldra {

static_assert(std::endian::native == std::endian::little,
              "the keys are assembled with their first byte lowest");

// What may be read past the end of a text (bytes of no meaning to it): a
// table reader's cells are followed by at least a word's worth, so that a
// short text can be loaded in one word, without branches on its length,
// which vary from row to row and would be mispredicted.
enum class ReadableAfter { Nothing, AWord };

// The `n` (at most 8) bytes at `bytes` as the low bytes of a word, the rest
// zero, read in two loads that stay within them (overlapping where they
// must): a cell may end where its buffer does.
inline std::uint64_t LoadUpTo8(const char* bytes, std::size_t n) {
    if (n >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + n - 4, 4);
        return low | std::uint64_t{high} << (8 * (n - 4)); // the overlap holds the same bytes
    }
    if (n >= 2) {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        std::memcpy(&low, bytes, 2);
        std::memcpy(&high, bytes + n - 2, 2);
        return low | std::uint64_t{high} << (8 * (n - 2));
    }
    return n == 0 ? 0 : std::uint64_t{static_cast<unsigned char>(bytes[0])};
}

// The same where a word can be read from `bytes` whatever `n` is.
inline std::uint64_t LoadUpTo8FromWord(const char* bytes, std::size_t n) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    const std::uint64_t kept = n == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * n);
    return word & kept;
}

// Up to `Count` short texts (8 x `Words` bytes each at most) as one key:
// their bytes zero-padded into `Words` words each, and their lengths. Two
// keys are equal only when every text is, byte for byte; the mix of the
// words only picks a memo's place.
template <std::size_t Count, std::size_t Words = 2> struct ShortTextsKey {
    static constexpr std::size_t kLongestText = 8 * Words;

    std::array<std::uint64_t, Words * Count> words{};
    std::uint64_t sizes = ~std::uint64_t{0}; // no texts': an empty place

    // False, leaving `key` as it was, when a text is longer than kLongestText.
    static bool Make(const std::array<std::string_view, Count>& texts, ShortTextsKey& key) {
        std::uint64_t sizes = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            const std::size_t size = texts[i].size();
            if (size > kLongestText) {
                return false;
            }
            const char* const bytes = texts[i].data();
            for (std::size_t w = 0; w < Words; ++w) {
                const std::size_t from = 8 * w;
                key.words[Words * i + w] =
                    size > from ? LoadUpTo8(bytes + from, size - from < 8 ? size - from : 8) : 0;
            }
            sizes |= std::uint64_t{size} << (8 * i);
        }
        key.sizes = sizes;
        return true;
    }

    // The first eight bytes of each text and the lengths, folded into the
    // high bits by one multiplication, pick the place: readings are short,
    // and bytes past the eighth only need to take part in the comparison.
    std::uint64_t Mixed() const {
        std::uint64_t mixed = sizes;
        for (std::size_t i = 0; i < Count; ++i) {
            mixed ^= std::rotl(words[Words * i], static_cast<int>(23 * i));
        }
        return mixed * 0x9E3779B97F4A7C15u;
    }

    // Word by word, without a call: the keys are compared on every lookup.
    friend bool operator==(const ShortTextsKey& a, const ShortTextsKey& b) {
        std::uint64_t differ = a.sizes ^ b.sizes;
        for (std::size_t i = 0; i < a.words.size(); ++i) {
            differ |= a.words[i] ^ b.words[i];
        }
        return differ == 0;
    }
};

// Up to `Count` texts of at most 7 bytes each, one word apiece: the bytes,
// zero-padded, and the length in the top byte. Half the size of a
// ShortTextsKey of the same texts, for memos whose places must stay in a
// core's cache; readings are short. Two keys are equal only when every
// text is, byte for byte.
template <std::size_t Count> struct PackedTextsKey {
    static constexpr std::size_t kLongestText = 7;

    // A length no text has (0xFF): an empty place.
    std::array<std::uint64_t, Count> words = Empty();

    // False, leaving `key` as it was, when a text is longer than kLongestText.
    static bool Make(const std::array<std::string_view, Count>& texts, PackedTextsKey& key,
                     ReadableAfter after = ReadableAfter::Nothing) {
        std::array<std::uint64_t, Count> words{};
        for (std::size_t i = 0; i < Count; ++i) {
            const std::size_t size = texts[i].size();
            if (size > kLongestText) {
                return false;
            }
            const std::uint64_t bytes = after == ReadableAfter::AWord
                                            ? LoadUpTo8FromWord(texts[i].data(), size)
                                            : LoadUpTo8(texts[i].data(), size);
            words[i] = bytes | std::uint64_t{size} << 56;
        }
        key.words = words;
        return true;
    }

    // Every text's bytes and length, folded into the high bits by one
    // multiplication, pick the place.
    std::uint64_t Mixed() const {
        std::uint64_t mixed = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            mixed ^= std::rotl(words[i], static_cast<int>(23 * i));
        }
        return mixed * 0x9E3779B97F4A7C15u;
    }

    friend bool operator==(const PackedTextsKey& a, const PackedTextsKey& b) {
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            differ |= a.words[i] ^ b.words[i];
        }
        return differ == 0;
    }

private:
    static constexpr std::array<std::uint64_t, Count> Empty() {
        std::array<std::uint64_t, Count> words{};
        for (std::uint64_t& word : words) {
            word = ~std::uint64_t{0};
        }
        return words;
    }
};

} // namespace veldra
