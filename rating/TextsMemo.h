#pragma once

#include "rating/HitRateGate.h"
#include "rating/MemoPlaces.h"
#include "rating/TextKey.h"

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

namespace veldra {

// Values worked out from `Count` short texts, remembered by the texts
// themselves: a fixed number of places, two to each of 2^BucketBits
// buckets, each place holding texts that fell on its bucket, so the memory
// stays the same whatever the table. Two texts that pick the same bucket
// are both kept; a third takes the place of the older. Where few lookups
// hit, or a text is too long to remember, the value is worked out each time.
template <std::size_t Count, typename Value, int BucketBits> class TextsMemo {
public:
    using Texts = std::array<std::string_view, Count>;

    // The value for `texts`: remembered, or made by `make(texts, value)`,
    // which must not throw. Valid until the next call.
    template <typename Make>
    const Value& Find(const Texts& texts, Make&& make,
                      ReadableAfter after = ReadableAfter::Nothing) {
        Key key;
        if (!gate_.Open() || !Key::Make(texts, key, after)) {
            make(texts, passing_);
            return passing_;
        }
        Bucket& bucket = buckets_.For(key.Mixed());
        Place* found = nullptr;
        if (bucket.newer.key == key) {
            found = &bucket.newer;
        } else if (bucket.older.key == key) {
            found = &bucket.older;
        }
        if (buckets_.Grown()) {
            gate_.Count(found != nullptr);
        }
        if (found == nullptr) {
            bucket.older = bucket.newer;
            make(texts, bucket.newer.value);
            bucket.newer.key = key;
            found = &bucket.newer;
        }
        return found->value;
    }

private:
    using Key = PackedTextsKey<Count>;
    struct Place {
        Key key;
        Value value{};
    };
    // A bucket within one cache line where its places fit one.
    static constexpr std::size_t kBucketAlignment =
        2 * sizeof(Place) <= 64 ? std::bit_ceil(2 * sizeof(Place)) : alignof(Place);
    struct alignas(kBucketAlignment) Bucket {
        Place newer;
        Place older;
    };

    MemoPlaces<Bucket, BucketBits> buckets_;
    Value passing_{};
    HitRateGate gate_;
};

} // namespace veldra
