#pragma once

#include "engine/Extended.h"
#include "rating/HitRateGate.h"
#include "rating/MemoPlaces.h"
#include "rating/TextKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// The conversions of one column's texts (TextToFloat with one decimal
// separator), remembered by their whole text: a station's table repeats the
// same few hundred texts per column, and converting one exactly costs more
// than finding it again. A fixed number of places, each holding the last
// text that fell on it, so the memory stays the same whatever the table.
class ConversionMemo {
public:
    // Texts longer than this are converted every time.
    static constexpr std::size_t kLongestText = 23;
    static constexpr int kPlaceBits = 12;
    static constexpr std::size_t kPlaces = std::size_t{1} << kPlaceBits;

    explicit ConversionMemo(std::string_view decimalSeparator);

    // What TextToFloat makes of `text`, or null where it has to be converted
    // in its turn: a text that does not convert (whose error belongs to its
    // step), a long one, or one met while the memo does not pay. Valid until
    // the next call.
    const Extended* Find(std::string_view text) {
        // Inline: while the memo is passed by, this is all a cell costs.
        if (text.size() > kLongestText || !gate_.Open()) {
            return nullptr;
        }
        return Remembered(text);
    }

private:
    const Extended* Remembered(std::string_view text);

    using Key = ShortTextsKey<1, 3>;
    static_assert(Key::kLongestText >= kLongestText);
    struct Place {
        Key key;
        Extended value{};
    };

    std::string decimalSeparator_;
    MemoPlaces<Place, kPlaceBits> places_;
    HitRateGate gate_;
};

} // namespace veldra
