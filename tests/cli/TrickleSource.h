#pragma once

#include "table/CsvReader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace veldra {

// Hands out `text` a few bytes a read, as a pipe may.
inline ByteSource Trickle(std::string text, std::size_t chunk) {
    return
        [text = std::move(text), chunk, at = std::size_t{0}](char* into, std::size_t size) mutable {
            const std::size_t n = std::min({size, chunk, text.size() - at});
            std::memcpy(into, text.data() + at, n);
            at += n;
            return n;
        };
}

} // namespace veldra
