#include "logic/NumberDigits.h"

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Digits.h"
#include "Wide.h"

// Doubles must be computed as doubles: the scaling below rests on a product
// and a difference of doubles rounded once each to 53 bits. A 32-bit build
// whose double arithmetic runs on the x87 unit (FLT_EVAL_METHOD 2) would show
// other digits; there, build with -msse2 -mfpmath=sse. (A fused multiply-add
// would too: the core is built with -ffp-contract=off.)
static_assert(FLT_EVAL_METHOD == 0, "the core needs double arithmetic evaluated in double (FLT_EVAL_METHOD 0)");

namespace mergedemo {

namespace {

std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The fifteen digits of whole (10^14 <= whole < 10^15), plus one unit at the
// last place when up (10^15 becomes "1" and the exponent grows by one),
// without trailing zeros, from buffer + 1 on.
RoundedDigits Fifteen(std::uint64_t whole, bool up, int exponent, char* buffer)
{
    if (up && ++whole == 1000000000000000) {
        whole = 100000000000000;
        ++exponent;
    }
    char* const d = buffer + 1;
    WriteDigits(d, whole, 15);
    int count = 15;
    while (d[count - 1] == '0')
        --count;
    return {d, count, exponent};
}

// Whole numbers in 32-bit limbs, least significant first, large enough for
// 2^64 * 5^342 and a 62-bit number times 2^800: the exact comparisons below.
class Big {
public:
    explicit Big(std::uint64_t value) : size_(2)
    {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        Trim();
    }
    void Multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int k = 0; k < size_; ++k) {
            const std::uint64_t product = std::uint64_t{limbs_[k]} * factor + carry;
            limbs_[k] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }
    void MultiplyByPowerOfFive(int power)
    {
        for (; power >= 13; power -= 13)
            Multiply(1220703125); // 5^13
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        Multiply(rest);
    }
    void ShiftLeft(int bits)
    {
        const int limbs = bits / 32, shift = bits % 32;
        for (int k = size_ - 1; k >= 0; --k) {
            const std::uint64_t wide = std::uint64_t{limbs_[k]} << shift;
            limbs_[k + limbs + 1] |= static_cast<std::uint32_t>(wide >> 32);
            limbs_[k + limbs] = static_cast<std::uint32_t>(wide);
        }
        for (int k = 0; k < limbs; ++k)
            limbs_[k] = 0;
        size_ += limbs + 1;
        Trim();
    }
    friend int Compare(const Big& a, const Big& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int k = a.size_ - 1; k >= 0; --k)
            if (a.limbs_[k] != b.limbs_[k])
                return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
        return 0;
    }

private:
    void Trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }
    std::array<std::uint32_t, 48> limbs_{};
    int size_;
};

// Whether 2 * m * 2^e * 10^k >= target, exactly.
bool AtLeast(std::uint64_t m, int e, int k, std::uint64_t target)
{
    Big left(m), right(target);
    int shift = e + 1 + k; // 10^k = 5^k * 2^k
    if (k >= 0)
        left.MultiplyByPowerOfFive(k);
    else
        right.MultiplyByPowerOfFive(-k);
    if (shift >= 0)
        left.ShiftLeft(shift);
    else
        right.ShiftLeft(-shift);
    return Compare(left, right) >= 0;
}

// 10^k for k from kLowest to kHighest as a 128-bit (hi, lo) times
// 2^exponent, hi's top bit set: the power's top 128 bits, exact up to 10^55,
// beyond it less than the power by under two units of lo.
struct Power {
    std::uint64_t hi;
    std::uint64_t lo;
    int exponent;
    bool exact;
};
constexpr int kLowest = -292;
constexpr int kHighest = 342;

// A number's 32-bit limbs, least significant first, and its bit length.
std::uint64_t Bits64(const std::vector<std::uint32_t>& limbs, int from)
{
    std::uint64_t bits = 0;
    for (int k = 63; k >= 0; --k) {
        const int at = from + k;
        const std::uint64_t bit = at < 0 ? 0 : (limbs[at / 32] >> (at % 32)) & 1u;
        bits = bits << 1 | bit;
    }
    return bits;
}

int BitLength(const std::vector<std::uint32_t>& limbs)
{
    int length = 32 * static_cast<int>(limbs.size() - 1);
    for (std::uint32_t top = limbs.back(); top != 0; top >>= 1)
        ++length;
    return length;
}

Power TopBits(const std::vector<std::uint32_t>& limbs, int scale, bool exact)
{
    const int length = BitLength(limbs);
    return {Bits64(limbs, length - 64), Bits64(limbs, length - 128), length - 128 + scale, exact && length <= 128};
}

std::vector<Power> BuildPowers()
{
    std::vector<Power> powers(kHighest - kLowest + 1);
    // 5^k, multiplied up: 10^k = 5^k * 2^k.
    std::vector<std::uint32_t> five{1};
    for (int k = 0; k <= kHighest; ++k) {
        powers[k - kLowest] = TopBits(five, k, true);
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : five) {
            const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            five.push_back(static_cast<std::uint32_t>(carry));
    }
    // floor(2^1200 / 5^t), divided down by 5 (each floor of a floor is the
    // floor of the whole quotient), keeps at least 500 bits: 10^-t =
    // 2^-1200 * 2^-t times it.
    constexpr int kScale = 1200;
    std::vector<std::uint32_t> reciprocal(kScale / 32 + 1, 0);
    reciprocal.back() = std::uint32_t{1} << (kScale % 32);
    for (int t = 1; t <= -kLowest; ++t) {
        std::uint64_t remainder = 0;
        for (std::size_t k = reciprocal.size(); k-- > 0;) {
            const std::uint64_t part = remainder << 32 | reciprocal[k];
            reciprocal[k] = static_cast<std::uint32_t>(part / 5);
            remainder = part % 5;
        }
        while (reciprocal.back() == 0)
            reciprocal.pop_back();
        powers[-t - kLowest] = TopBits(reciprocal, -kScale - t, false);
    }
    return powers;
}

const Power& PowerOfTen128(int k)
{
    static const std::vector<Power> powers = BuildPowers();
    return powers[k - kLowest];
}

// floor(2 * m * 2^e * 10^k) for m with its top bit set, where it lies
// between 2 * 10^17 and 4 * 10^18. The product with the table's power has
// 190 to 192 bits, of which the top 58 to 62 are the result. Where the
// power is not exact, the true product exceeds this one by less than 2^65;
// only when the bits below the result lie that close under a carry does an
// exact comparison decide.
std::uint64_t TwiceScaled(std::uint64_t m, int e, int k)
{
    const Power& p = PowerOfTen128(k);
    const U128 low = Wide::Multiply(m, p.lo);
    const U128 high = Wide::Multiply(m, p.hi);
    const std::uint64_t middle = low.hi + high.lo;
    const std::uint64_t top = high.hi + (middle < low.hi ? 1 : 0);
    const int shift = -(e + p.exponent + 1) - 128; // 1 to 6
    std::uint64_t n = top >> shift;
    const std::uint64_t below = (std::uint64_t{1} << shift) - 1;
    if (!p.exact && (top & below) == below && middle >= UINT64_MAX - 3 && AtLeast(m, e, k, n + 1))
        ++n;
    return n;
}

// Powers of ten that doubles hold exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^k for k from -7 to 15, at index k + 7 (the negative ones rounded).
constexpr double kPowers[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                              1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Values from 10^-7 to 10^15, most of what the program shows. Times 10^q
// (q from 0 to 21, exact as a double) the value lands between 10^14 and
// 10^15 as p, rounded once from the true product x. There a double's ulp is
// 1/64 to 1/8, so every half n + 1/2 is a double, and rounding to nearest
// never moves a number across a double: p and x lie on the same side of each
// half, or p is the half. The 18-digit expansion R is x rounded to a
// thousandth; it too stays on x's side of each half, or lands on it only if
// x lies within 1/2000 of it, and then p is the half as well, being nearer to
// it than half an ulp. So unless p is a half, R rounded half up is p's whole
// part, plus one when p lies above the half. Returns false where p is a half
// or the value's power of ten was misjudged.
bool Scaled(double magnitude, char* buffer, RoundedDigits& r)
{
    // floor(log10(2^e2)), exact for these exponents; |value| < 10^(decimal + 2).
    const int e2 = static_cast<int>(BitsOf(magnitude) >> 52) - 1023;
    int exponent = ((e2 * 78913) >> 18) + 1;
    if (magnitude >= kPowers[exponent + 7])
        ++exponent;
    const double product = magnitude * kExactPowers[15 - exponent];
    if (!(product >= 1e14 && product < 1e15))
        return false;
    auto whole = static_cast<std::uint64_t>(product);
    const double fraction = product - static_cast<double>(whole);
    if (fraction == 0.5)
        return false;
    r = Fifteen(whole, fraction > 0.5, exponent, buffer);
    return true;
}


} // namespace

// The 18-digit expansion R, rounded to nearest with ties to even, rounds half
// up to 15 digits exactly where the value x, counted in units of R's last
// digit, is at least ddd...d499.5 (ddd...d its first fifteen digits): R is
// then at least ddd...d500. So twice x's whole part, n, decides: its first
// digits over 2000 are the fifteen digits, and they round up where the rest
// is at least 999.
RoundedDigits DigitsFromExpansion(double magnitude, char* buffer)
{
    const std::uint64_t bits = BitsOf(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t m;
    int e;
    if (biased == 0) {
        const int shift = LeadingZeros(fraction);
        m = fraction << shift;
        e = -1074 - shift;
    } else {
        m = (fraction | std::uint64_t{1} << 52) << 11;
        e = biased - 1075 - 11;
    }
    // 10^(exponent - 1) <= magnitude < 10^exponent, or one more: floor(log10
    // 2^b) for b the binary exponent, exact for every double.
    int exponent = (((e + 63) * 78913) >> 18) + 1;
    std::uint64_t n = TwiceScaled(m, e, 18 - exponent);
    if (n >= 2000000000000000000) {
        ++exponent;
        n = TwiceScaled(m, e, 18 - exponent);
    }
    return Fifteen(n / 2000, n % 2000 >= 999, exponent, buffer);
}

RoundedDigits DigitsOf(double magnitude, char* buffer)
{
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        RoundedDigits r;
        if (Scaled(magnitude, buffer, r))
            return r;
    }
    return DigitsFromExpansion(magnitude, buffer);
}

} // namespace mergedemo
