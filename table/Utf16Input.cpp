/*
 * Wraps a byte source so that UTF-16 input comes out as UTF-8. ReadAsUtf8 takes the first two
 * bytes and looks for a byte order mark: with one, reads go through a decoder that starts after
 * the mark; without one, those bytes are given back ahead of the rest. The decoder keeps half
 * units and half surrogate pairs between reads, so the source may cut its input anywhere.
 */
#include "table/Utf16Input.h"

#include "platform/Utf8Encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veldra {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

class Utf16Decoder {
public:
    Utf16Decoder(ByteSource source, bool bigEndian)
        : source_(std::move(source)), bigEndian_(bigEndian) {}

    std::size_t Read(char* into, std::size_t size) {
        // A read can yield no text yet, such as a single byte or only a high surrogate. Returning
        // 0 then would look like the end of the input, so decoding goes on until there is text or
        // the source ends.
        while (decoded_.size() == given_ && !ended_) {
            Decode(size);
        }
        const std::size_t taken = std::min(size, decoded_.size() - given_);
        std::memcpy(into, decoded_.data() + given_, taken);
        given_ += taken;
        return taken;
    }

private:
    // Decodes the next read of about `size` bytes' worth of UTF-8 (a unit
    // gives at most three), or what is left at the end of the input.
    void Decode(std::size_t size) {
        decoded_.clear();
        given_ = 0;
        // For a size of 300 this makes 201 bytes: 100 units, at most 300 bytes of UTF-8, and one
        // more for a held odd byte. The least is 3, so a tiny `size` still makes progress.
        raw_.resize(std::max<std::size_t>(2, size / 3 * 2) + 1);
        std::size_t held = 0;
        if (oddByte_) {
            raw_[held++] = static_cast<char>(*oddByte_);
            oddByte_.reset();
        }
        const std::size_t got = source_(raw_.data() + held, raw_.size() - held);
        if (got == 0) {
            ended_ = true;
            // An odd byte and an unpaired high surrogate left together at the end give a single
            // U+FFFD.
            if (held > 0 || highSurrogate_ != 0) {
                AppendUtf8(decoded_, kReplacement);
            }
            return;
        }
        held += got;
        const auto* bytes = reinterpret_cast<const unsigned char*>(raw_.data());
        std::size_t i = 0;
        for (; i + 1 < held; i += 2) {
            const char16_t unit = bigEndian_ ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                                             : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
            Take(unit);
        }
        if (i < held) {
            oddByte_ = bytes[i];
        }
    }

    void Take(char16_t unit) {
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (highSurrogate_ != 0) {
            if (low) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
                // is U+1F600.
                AppendUtf8(decoded_, 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) +
                                         (char32_t{unit} - 0xDC00));
                highSurrogate_ = 0;
                return;
            }
            // The waiting high surrogate had no partner. Only it is replaced here; the current
            // unit is still handled below and may itself start a pair.
            AppendUtf8(decoded_, kReplacement);
            highSurrogate_ = 0;
        }
        if (high) {
            highSurrogate_ = unit;
        } else {
            AppendUtf8(decoded_, low ? kReplacement : char32_t{unit});
        }
    }

    ByteSource source_;
    bool bigEndian_;
    std::vector<char> raw_;
    std::optional<unsigned char> oddByte_;
    char16_t highSurrogate_ = 0;
    std::string decoded_;
    // Bytes of `decoded_` already handed out; Decode may clear the text only once this has reached
    // its size.
    std::size_t given_ = 0;
    bool ended_ = false;
};

} // namespace

ByteSource ReadAsUtf8(ByteSource source) {
    // Enough for the mark, even from a pipe that gives a byte at a time.
    std::string start(2, '\0');
    std::size_t held = 0;
    while (held < start.size()) {
        const std::size_t got = source(start.data() + held, start.size() - held);
        if (got == 0) {
            break;
        }
        held += got;
    }
    // Input shorter than the mark must not gain the zero bytes that filled `start`.
    start.resize(held);
    if (start == "\xFF\xFE" || start == "\xFE\xFF") {
        auto decoder = std::make_shared<Utf16Decoder>(std::move(source), start[0] == '\xFE');
        // Copies of this lambda share one decoder, and with it the position and the held halves.
        return [decoder](char* into, std::size_t size) { return decoder->Read(into, size); };
    }
    // Not UTF-16: the bytes read so far, then the rest.
    return [start = std::move(start), given = std::size_t{0},
            source = std::move(source)](char* into, std::size_t size) mutable -> std::size_t {
        // The held bytes go out on their own, even when `size` has room for more, so a failure of
        // the next read cannot take them along.
        if (given < start.size()) {
            const std::size_t taken = std::min(size, start.size() - given);
            std::memcpy(into, start.data() + given, taken);
            given += taken;
            return taken;
        }
        return source(into, size);
    };
}

} // namespace veldra
