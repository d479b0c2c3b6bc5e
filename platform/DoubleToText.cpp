#include "platform/DoubleToText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace veldra {

namespace {

std::string_view Copy(const std::string& text, DoubleTextBuffer& buffer) {
    const std::size_t size = std::min(text.size(), buffer.size());
    std::memcpy(buffer.data(), text.data(), size);
    return std::string_view(buffer.data(), size);
}

// Whether `magnitude`, of a Float, is a whole number to write in exponent
// notation with its fewest digits: from 2^53 (2^24) on, a whole number is
// not the only decimal of its digit count that reads back.
template <typename Float> bool FewestOfWhole(double magnitude, WholeNumberDigits whole) {
    return whole == WholeNumberDigits::Fewest &&
           magnitude >= std::ldexp(1.0, std::numeric_limits<Float>::digits);
}

// The text of |value| from its shortest digits (no trailing zeros) and the
// exponent of the first of them: fixed or exponent notation, whichever is
// shorter, fixed on a tie; exponent notation for `fewestOfWhole`.
std::string FormatShortest(double magnitude, const std::string& digits, int exponent,
                           bool fewestOfWhole) {
    const int count = static_cast<int>(digits.size());
    std::string exponentForm = digits.substr(0, 1);
    if (count > 1) {
        exponentForm += '.';
        exponentForm.append(digits, 1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    exponentForm += exponentText;
    if (fewestOfWhole) {
        return exponentForm;
    }

    std::string fixedForm;
    if (exponent >= count - 1) {
        // A whole number is written with its exact digits, as many as the
        // shortest form has: the double is that whole number.
        if (magnitude < 0x1p63) {
            fixedForm = std::to_string(static_cast<std::uint64_t>(magnitude));
        } else {
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", magnitude);
            fixedForm = whole;
        }
    } else if (exponent >= 0) {
        fixedForm = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixedForm = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixedForm.size() <= exponentForm.size() ? fixedForm : exponentForm;
}

// The text of the values without digits; false for a finite non-zero one.
bool SpecialText(double value, DoubleTextBuffer& buffer, std::string_view& text) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        text = Copy(sign + "nan", buffer);
    } else if (std::isinf(value)) {
        text = Copy(sign + "inf", buffer);
    } else if (value == 0) {
        text = Copy(sign + "0", buffer);
    } else {
        return false;
    }
    return true;
}

#if defined(__SIZEOF_INT128__)
__extension__ using Uint128 = unsigned __int128;

// The shortest digits of `magnitude` worked out exactly in 128-bit integers,
// for magnitudes in [2^-60 x 2^52, 2^53) (the indices a table gives, and far
// more): `shortest` x 10^-places. False outside that range.
//
// With magnitude = m x 2^e, and 10^k scaling it, magnitude x 10^k = N / D
// exactly, and the doubles' rounding interval around it is N / D plus up to
// 2 / D x 10^k above and as much below (half that below when m is a power
// of two, whose lower neighbour is nearer), its ends included when m is
// even (a tie rounds to even). The fewest digits come from the smallest k
// whose interval holds a whole number (once one does, every larger k does),
// and of its whole numbers the nearest to N / D, a tie to the even one.
bool ShortestDigitsExactly(double magnitude, std::uint64_t& shortest, int& places) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = binaryExponent - 53;
    if (e < -60 || e > 0) {
        return false;
    }
    const bool evenMantissa = m % 2 == 0;
    const bool nearerBelow = m == std::uint64_t{1} << 52;
    const auto powerOfTen = [](int n) {
        Uint128 power = 1;
        for (int i = 0; i < n; ++i) {
            power *= 10;
        }
        return power;
    };
    // The whole number nearest to magnitude x 10^k, and whether it reads back.
    const auto nearest = [&](int k, std::uint64_t& whole) {
        const Uint128 scale = powerOfTen(k < 0 ? -k : k);
        const Uint128 numerator = (Uint128{m} << 2) * (k < 0 ? 1 : scale);
        const Uint128 denominator = (Uint128{1} << (2 - e)) * (k < 0 ? scale : 1);
        const Uint128 above = 2 * (k < 0 ? 1 : scale);
        const Uint128 below = nearerBelow ? above / 2 : above;
        Uint128 quotient = numerator / denominator;
        const Uint128 remainder = numerator % denominator;
        if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 == 1)) {
            ++quotient;
        }
        const Uint128 at = quotient * denominator;
        const bool reads =
            at >= numerator ? at - numerator < above || (at - numerator == above && evenMantissa)
                            : numerator - at < below || (numerator - at == below && evenMantissa);
        whole = static_cast<std::uint64_t>(quotient);
        return quotient != 0 && reads;
    };
    // From one place short of the first digit to 18 digits, which always read back.
    int fewest = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
    int most = fewest + 19;
    std::uint64_t whole = 0;
    while (fewest < most) {
        const int middle = fewest + (most - fewest) / 2;
        if (nearest(middle, whole)) {
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    places = most;
    return nearest(most, shortest);
}
#else
bool ShortestDigitsExactly(double, std::uint64_t&, int&) {
    return false; // no 128-bit integers: the printf way does every value
}
#endif

// DoubleToTextByPrintf for a double or a float.
template <typename Float>
std::string_view ShortestByPrintf(Float value, DoubleTextBuffer& buffer, WholeNumberDigits whole) {
    std::string_view special;
    if (SpecialText(value, buffer, special)) {
        return special;
    }
    // The fewest significant digits that read back. The decimal nearest the
    // value at that many digits is the one to try, and once some number of
    // digits reads back every larger one does, so the count is searched by
    // halves: max_digits10 (17, or 9 for a float) always reads back.
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto write = [magnitude](char(&into)[40], int digits) {
        std::snprintf(into, sizeof into, "%.*e", digits - 1, magnitude);
        if constexpr (std::is_same_v<Float, float>) {
            return std::strtof(into, nullptr) == magnitude;
        } else {
            return std::strtod(into, nullptr) == magnitude;
        }
    };
    char scientific[40];
    int fewest = 1;
    int most = std::numeric_limits<Float>::max_digits10;
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (write(scientific, middle)) {
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    write(scientific, most);
    // "d.ddde+XX": the digits without the point, and the exponent.
    const char* exponentMark = std::strchr(scientific, 'e');
    std::string digits(static_cast<const char*>(scientific), exponentMark);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    return Copy(sign + FormatShortest(magnitude, digits, std::atoi(exponentMark + 1),
                                      FewestOfWhole<Float>(magnitude, whole)),
                buffer);
}

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Below this, a scaled magnitude lies within a quarter of the whole number
// it stands for, after the one rounding of the multiplication.
constexpr double kScaledLimit = 0x1p50;

// Most texts written have a few decimal places: readings typed to a tenth,
// whole numbers. For the most places k (up to 15) that keep magnitude x 10^k
// below 2^50, the value's rounding interval (at most one unit in its last
// place wide) is narrower than 10^-k, so it holds at most one decimal of k
// places, and so at most one of fewer; if it holds one, the scaled value,
// rounded once, lies within a quarter of that decimal's digits, and the
// division by an exact power of ten, rounded correctly, finds the value
// again. That decimal without its trailing zeros is then the shortest one:
// `digits` x 10^-`places`. False for any other value, which goes to the
// general way.
bool FewPlaces(double magnitude, std::uint64_t& digits, int& places) {
    int k = static_cast<int>(kPowersOfTen.size()) - 1;
    double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(k)];
    while (!(scaled < kScaledLimit)) {
        if (k == 0) {
            return false;
        }
        --k;
        scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(k)];
    }
    // Rounded half up, exactly below 2^50; any rounding to nearest will do.
    digits = static_cast<std::uint64_t>(scaled + 0.5);
    if (digits == 0 ||
        static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(k)] != magnitude) {
        return false;
    }
    places = k;
    // Up to 15 trailing zeros off, by halves.
    for (const int step : {8, 4, 2, 1}) {
        const auto power = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(step)]);
        if (places >= step && digits % power == 0) {
            digits /= power;
            places -= step;
        }
    }
    return true;
}

// Powers of ten to 10^19, the largest below 2^64.
constexpr std::uint64_t kTens[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000,
                                   10000000000000000000u};

// The eight decimal digits of `value` (below 10^8, leading zeros
// included) as the bytes of a word, the first digit lowest (to store as
// is on a little-endian machine). Each step splits every lane of the word
// at once, dividing by multiplying: 10486 / 2^20 is 1/100 closely enough
// for lanes below 10^4, 103 / 2^10 is 1/10 for lanes below 100.
std::uint64_t EightDigits(std::uint32_t value) {
    const std::uint64_t fours = value / 10000 | std::uint64_t{value % 10000} << 32;
    const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007Fu;
    const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000Fu;
    const std::uint64_t ones = tens | (twos - tens * 10) << 8;
    return ones + 0x3030303030303030u;
}

// Writes the last `count` digits of `value` so that they end at `end`,
// leading zeros included.
void WriteDigitsBackwards(char* end, std::uint64_t value, int count) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; count >= 8; count -= 8) {
            const std::uint64_t digits = EightDigits(static_cast<std::uint32_t>(value % 100000000));
            value /= 100000000;
            end -= 8;
            std::memcpy(end, &digits, 8);
        }
    }
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (count == 1) {
        end[-1] = static_cast<char>('0' + value % 10);
    }
}

// Writes a FewPlaces decimal as std::to_chars writes its double: fixed or
// exponent notation, whichever is shorter, fixed on a tie. Its exponent has
// two digits: the values written are from 10^-15 up to below 2^53.
std::string_view WriteFewPlaces(bool negative, std::uint64_t digits, int places,
                                DoubleTextBuffer& buffer) {
    if (places > 0) {
        // A fraction (no trailing zero): fixed notation is shorter unless
        // zeros lead, as in 0.00012345678901234567. Written two digits at a
        // time from the right.
        // The digits' count from their bits: 10^power is at most 2^bits,
        // and the digits are at least 2^(bits - 1), so at least 10^(power - 1).
        const int power = std::bit_width(digits) * 1233 >> 12; // x log10(2), rounded down
        const int count = power + (digits >= kTens[power] ? 1 : 0);
        const int fixedLength = count > places ? count + 1 : places + 2;
        if (fixedLength <= count + (count > 1 ? 1 : 0) + 4) {
            char* p = buffer.data();
            if (negative) {
                *p++ = '-';
            }
            char* const end = p + fixedLength;
            if (count > places) {
                // Every digit as if the point were before them all, then
                // the whole part moved one to the left of it: no division
                // by a power of ten chosen at run time (a slow instruction).
                WriteDigitsBackwards(end, digits, count);
                const int wholeDigits = count - places;
                if (wholeDigits <= 3) { // an index's: moved without a call
                    p[0] = p[1];
                    if (wholeDigits >= 2) {
                        p[1] = p[2];
                    }
                    if (wholeDigits == 3) {
                        p[2] = p[3];
                    }
                } else {
                    std::memmove(p, p + 1, static_cast<std::size_t>(wholeDigits));
                }
                end[-places - 1] = '.';
            } else {
                WriteDigitsBackwards(end, digits, places); // leading zeros included
                p[0] = '0';
                p[1] = '.';
            }
            return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        }
    }
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    int zeros = 0; // a whole number's trailing zeros, not significant
    while (places == 0 && reversed[zeros] == '0') {
        ++zeros;
    }
    const int significant = count - zeros;
    const int exponent = count - 1 - places;
    const int fixedLength = places == 0 ? count : (count > places ? count + 1 : places + 2);
    const int exponentLength = significant + (significant > 1 ? 1 : 0) + 4;
    char* p = buffer.data();
    if (negative) {
        *p++ = '-';
    }
    if (fixedLength <= exponentLength) {
        if (count <= places) {
            *p++ = '0';
            *p++ = '.';
            for (int z = places - count; z > 0; --z) {
                *p++ = '0';
            }
        }
        for (int i = count - 1; i >= 0; --i) {
            *p++ = reversed[i];
            if (i == places && i != 0) {
                *p++ = '.';
            }
        }
    } else {
        *p++ = reversed[count - 1];
        if (significant > 1) {
            *p++ = '.';
            for (int i = count - 2; i >= zeros; --i) {
                *p++ = reversed[i];
            }
        }
        *p++ = 'e';
        *p++ = exponent < 0 ? '-' : '+';
        const int size = std::abs(exponent);
        *p++ = static_cast<char>('0' + size / 10);
        *p++ = static_cast<char>('0' + size % 10);
    }
    return std::string_view(buffer.data(), static_cast<std::size_t>(p - buffer.data()));
}

// Used where std::to_chars is, as a quicker way to the same text.
#if defined(__SIZEOF_INT128__) && defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// x >> shift, for a shift from 1 to 63 and a result below 2^64: two word
// shifts, where the general 128-bit shift also tests for 64 and more.
std::uint64_t ShiftDown(Uint128 x, int shift) {
    return static_cast<std::uint64_t>(x) >> shift | static_cast<std::uint64_t>(x >> 64)
                                                        << (64 - shift);
}

// The shortest digits of a computed index, quicker than std::to_chars (whose
// general way strips one digit at a time from 17): for magnitudes in
// [2^-3, 2^53), `digits` x 10^-`places`. False outside that range.
//
// The magnitude m x 2^e, scaled by 10^k to 17 or 18 whole digits, and the
// ends of its rounding interval, are exact in 128 bits with 2 - e bits
// after the point (as in ShortestDigitsExactly). The whole numbers in the
// interval then have the fewest digits once divided by the largest power of
// ten that still leaves one there, and of those the nearest to the scaled
// magnitude is the one, a tie to the even one.
bool ShortestDigitsQuickly(double magnitude, std::uint64_t& digits, int& places) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased < 1023 - 3 || biased >= 1023 + 53) {
        return false;
    }
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int binaryExponent = biased - 1023; // the magnitude is in [2^this, 2^(this + 1))
    // floor(binaryExponent x log10(2)): floor(log10(magnitude)) or one less.
    const int decimalExponent = (binaryExponent * 78913) >> 18;
    const int k = 17 - decimalExponent; // 2 to 18: 10^k is below 2^64
    const int shift = 2 - (binaryExponent - 52);
    const std::uint64_t scale = kTens[k];
    const Uint128 scaled = Uint128{4 * m} * scale;
    const Uint128 above = Uint128{2} * scale;
    const Uint128 below = m == std::uint64_t{1} << 52 ? above / 2 : above;
    const bool endsIncluded = m % 2 == 0;
    const std::uint64_t fraction = (std::uint64_t{1} << shift) - 1; // shift is 2 to 57
    const Uint128 low = scaled - below;
    const Uint128 high = scaled + above;
    // The least and the greatest whole number in the interval.
    auto least = ShiftDown(low, shift);
    if ((static_cast<std::uint64_t>(low) & fraction) != 0 || !endsIncluded) {
        ++least;
    }
    auto greatest = ShiftDown(high, shift);
    if ((static_cast<std::uint64_t>(high) & fraction) == 0 && !endsIncluded) {
        --greatest;
    }
    if (least > greatest) {
        return false; // cannot happen with 17 digits; the general way decides
    }
    int dropped = 0;
    for (;;) {
        const std::uint64_t fewerLeast = (least + 9) / 10;
        const std::uint64_t fewerGreatest = greatest / 10;
        if (fewerLeast > fewerGreatest) {
            break;
        }
        least = fewerLeast;
        greatest = fewerGreatest;
        ++dropped;
    }
    const std::uint64_t whole = ShiftDown(scaled, shift);
    // whole / 10^dropped and its remainder by tens, which compile to
    // multiplications; few digits are dropped from a computed index.
    std::uint64_t nearest = whole;
    std::uint64_t rest = 0;
    for (int i = 0; i < dropped; ++i) {
        rest += (nearest % 10) * kTens[i];
        nearest /= 10;
    }
    // What is dropped, rest + fractionBits / 2^shift, against half of
    // 10^dropped: a tie goes to the even digits.
    const std::uint64_t fractionBits = static_cast<std::uint64_t>(scaled) & fraction;
    bool up = false;
    if (dropped == 0) {
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        up = fractionBits > half || (fractionBits == half && nearest % 2 == 1);
    } else {
        const std::uint64_t half = kTens[dropped] / 2;
        up = rest > half || (rest == half && (fractionBits != 0 || nearest % 2 == 1));
    }
    nearest += up ? 1 : 0;
    digits = std::clamp(nearest, least, greatest);
    places = k - dropped;
    for (; places < 0; ++places) {
        digits *= 10; // a whole number: below 2^53, so every digit is its own
    }
    return true;
}
#endif

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <typename Float>
std::string_view ToChars(Float value, DoubleTextBuffer& buffer, WholeNumberDigits whole) {
    char* const first = buffer.data();
    char* last = std::to_chars(first, first + buffer.size(), value).ptr;
    if (FewestOfWhole<Float>(std::fabs(value), whole) && std::find(first, last, 'e') == last) {
        last =
            std::to_chars(first, first + buffer.size(), value, std::chars_format::scientific).ptr;
    }
    return std::string_view(first, static_cast<std::size_t>(last - first));
}
#endif

} // namespace

std::string_view DoubleToTextByPrintf(double value, DoubleTextBuffer& buffer,
                                      WholeNumberDigits whole) {
    return ShortestByPrintf(value, buffer, whole);
}

std::string_view FloatToTextByPrintf(float value, DoubleTextBuffer& buffer,
                                     WholeNumberDigits whole) {
    return ShortestByPrintf(value, buffer, whole);
}

std::string_view DoubleToTextPortable(double value, DoubleTextBuffer& buffer,
                                      WholeNumberDigits whole) {
    std::string_view special;
    if (SpecialText(value, buffer, special)) {
        return special;
    }
    const double magnitude = std::fabs(value);
    std::uint64_t shortest = 0;
    int places = 0;
    if (!ShortestDigitsExactly(magnitude, shortest, places)) {
        return DoubleToTextByPrintf(value, buffer, whole);
    }
    std::string digits = std::to_string(shortest);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --places;
    }
    const int exponent = static_cast<int>(digits.size()) - 1 - places;
    const std::string sign = std::signbit(value) ? "-" : "";
    return Copy(
        sign + FormatShortest(magnitude, digits, exponent, FewestOfWhole<double>(magnitude, whole)),
        buffer);
}

std::string_view DoubleToText(double value, DoubleTextBuffer& buffer, WholeNumberDigits whole,
                              ExpectedDigits expected) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    if (whole == WholeNumberDigits::All && expected == ExpectedDigits::Many) {
        // Every computed index a table is rated to: nothing to decide.
#if defined(__SIZEOF_INT128__)
        std::uint64_t digits = 0;
        int places = 0;
        if (ShortestDigitsQuickly(std::fabs(value), digits, places)) {
            return WriteFewPlaces(std::signbit(value), digits, places, buffer);
        }
#endif
        char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    }
#endif
    // Quicker than std::to_chars for the few places, at the cost of a
    // multiplication or a few and a division for the others.
    if (expected == ExpectedDigits::FewPlaces) {
        const double magnitude = std::fabs(value);
        std::uint64_t digits = 0;
        int places = 0;
        if (magnitude > 0 && FewPlaces(magnitude, digits, places)) {
            return WriteFewPlaces(std::signbit(value), digits, places, buffer);
        }
    }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return ToChars(value, buffer, whole);
#else
    return DoubleToTextPortable(value, buffer, whole);
#endif
}

std::string_view FloatToText(float value, DoubleTextBuffer& buffer, WholeNumberDigits whole) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return ToChars(value, buffer, whole);
#else
    return FloatToTextByPrintf(value, buffer, whole);
#endif
}

} // namespace veldra
