#pragma once

#include "rating/HitRateGate.h"
#include "rating/MemoPlaces.h"
#include "rating/TextKey.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace veldra {

// Values worked out from `Count` short texts, remembered by the texts
// themselves: a fixed number of places, each holding the last texts that
// fell on it, so the memory stays the same whatever the table. Where few
// lookups hit, or a text is too long to remember, the value is worked out
// each time.
template <std::size_t Count, typename Value, int PlaceBits> class TextsMemo {
public:
    using Texts = std::array<std::string_view, Count>;

    // The value for `texts`: remembered, or made by `make(texts, value)`,
    // which must not throw. Valid until the next call.
    template <typename Make> const Value& Find(const Texts& texts, Make&& make) {
        Key key;
        if (!gate_.Open() || !Key::Make(texts, key)) {
            make(texts, passing_);
            return passing_;
        }
        Place& place = places_.For(key.Mixed());
        const bool hit = place.key == key;
        if (places_.Grown()) {
            gate_.Count(hit);
        }
        if (!hit) {
            make(texts, place.value);
            place.key = key;
        }
        return place.value;
    }

private:
    using Key = ShortTextsKey<Count>;
    struct Place {
        Key key;
        Value value{};
    };

    MemoPlaces<Place, PlaceBits> places_;
    Value passing_{};
    HitRateGate gate_;
};

} // namespace veldra
