// Writes the core's results on a fixed corpus to standard output, one line
// per case: texts read (T), numbers shown (N), progressions built (P), show
// actions with their lines (S), merges (M) and random draws (R). Every input
// comes from one fixed seed through integer arithmetic only, so the corpus
// is the same on every processor, and so must be every line written.
// Each line is its inputs, " = " and its results. corpus.txt.gz beside this
// file holds the results of the reference build, one line per line of this
// program's output; compare.sh runs this program and compares them line for
// line.
//
// Draws are made one statement at a time: the order in which a compiler
// evaluates the arguments of one call differs between processors.
//
// Inputs lean on the hard cases of extended precision: texts near the
// midpoints between neighbouring doubles (where rounding to 64 bits first and
// then to 53 can differ from rounding once), long digit strings, integers
// around 2^53 and 2^64, tiny and huge exponents, sums whose extended result
// lies on or next to a double's rounding tie, and sums that overflow.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "logic/Arrays.h"
#include "logic/Numbers.h"
#include "logic/RandomRun.h"
#include "logic/ShowArray.h"

using namespace mergedemo;

namespace {

std::mt19937_64 generator(20261217);

// Uniform enough for a corpus; the same numbers everywhere.
std::uint64_t Below(std::uint64_t n) { return generator() % n; }
long long Between(long long low, long long high)
{
    return low + static_cast<long long>(Below(static_cast<std::uint64_t>(high - low + 1)));
}

std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Hex(double value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(BitsOf(value)));
    return text;
}

std::string Hash(std::uint64_t hash)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t word)
    {
        for (int k = 0; k < 8; ++k) {
            value ^= (word >> (8 * k)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    void Add(const std::string& text)
    {
        for (const char c : text) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ull;
        }
    }
};

std::string out;

// The inputs, " = ", the results: compare.sh compares the results and names
// the inputs where they differ.
void Emit(const std::string& inputs, const std::string& results)
{
    out += inputs;
    out += " = ";
    out += results;
    out += '\n';
    if (out.size() > (1u << 20)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

// ---- exact decimal expansions of dyadic numbers, for texts near ties ----

// Little-endian 32-bit limbs.
using Big = std::vector<std::uint32_t>;

void MulSmall(Big& big, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : big) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        big.push_back(static_cast<std::uint32_t>(carry));
}

std::string Decimal(Big big)
{
    std::string digits;
    while (!big.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t k = big.size(); k-- > 0;) {
            const std::uint64_t part = remainder << 32 | big[k];
            big[k] = static_cast<std::uint32_t>(part / 1000000000);
            remainder = part % 1000000000;
        }
        while (!big.empty() && big.back() == 0)
            big.pop_back();
        char chunk[16];
        std::snprintf(chunk, sizeof chunk, big.empty() ? "%u" : "%09u", static_cast<unsigned>(remainder));
        digits.insert(0, chunk);
    }
    return digits;
}

// significand * 2^power as 0.digits * 10^exponent, every digit exact.
struct Expansion {
    std::string digits;
    int exponent;
};

Expansion Expand(std::uint64_t significand, int power)
{
    Big big{static_cast<std::uint32_t>(significand), static_cast<std::uint32_t>(significand >> 32)};
    while (!big.empty() && big.back() == 0)
        big.pop_back();
    int decimalShift = 0; // value = big * 10^decimalShift
    if (power >= 0) {
        for (int k = 0; k < power; ++k)
            MulSmall(big, 2);
    } else {
        for (int k = 0; k < -power; ++k)
            MulSmall(big, 5);
        decimalShift = power;
    }
    std::string digits = Decimal(big);
    const int exponent = static_cast<int>(digits.size()) + decimalShift;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

// A finite positive double's significand and power of two.
void Split(double value, std::uint64_t& significand, int& power)
{
    const std::uint64_t bits = BitsOf(value);
    const int biased = static_cast<int>(bits >> 52);
    significand = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        power = -1074;
    } else {
        significand |= std::uint64_t{1} << 52;
        power = biased - 1075;
    }
}

char RandomSeparator() { return Below(4) == 0 ? '.' : ','; }

// digits as a text read with separator: the separator after `point` digits
// (or none), then an exponent so that the value stays 0.digits * 10^exponent.
std::string Text(const std::string& digits, int exponent, char separator, bool negative)
{
    std::string text;
    if (negative)
        text += '-';
    else if (Below(8) == 0)
        text += '+';
    const int count = static_cast<int>(digits.size());
    const int style = static_cast<int>(Below(4));
    if (style == 0 && exponent >= 1 && exponent <= 40) {
        // Plain fixed notation, padded with zeros.
        if (exponent >= count) {
            text += digits + std::string(static_cast<std::size_t>(exponent - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent)) + separator +
                    digits.substr(static_cast<std::size_t>(exponent));
        }
        return text;
    }
    if (style == 1 && exponent <= 0 && exponent >= -40) {
        text += std::string("0") + separator + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        return text;
    }
    const int point = static_cast<int>(Below(static_cast<std::uint64_t>(count + 1)));
    text += digits.substr(0, static_cast<std::size_t>(point));
    if (point < count || Below(3) == 0)
        text += separator;
    text += digits.substr(static_cast<std::size_t>(point));
    if (point == 0 && text.back() != separator)
        text += separator;
    text += Below(2) == 0 ? 'E' : 'e';
    text += std::to_string(exponent - point);
    return text;
}

// The digits cut to a length, and nudged below or above the cut.
std::string Perturbed(std::string digits)
{
    const std::size_t length = static_cast<std::size_t>(Between(1, 45));
    if (digits.size() > length)
        digits.resize(length);
    switch (Below(6)) {
    case 0: digits += std::string(static_cast<std::size_t>(Between(1, 30)), '0') + "1"; break;
    case 1: digits += std::string(static_cast<std::size_t>(Between(1, 30)), '9'); break;
    case 2:
        if (digits.back() != '9')
            ++digits.back();
        break;
    case 3:
        if (digits.size() > 1 && digits.back() != '0')
            --digits.back();
        break;
    default: break; // as cut
    }
    return digits;
}

// A double with a random significand and an exponent drawn from the whole
// range, the subnormals and both ends weighted up.
double AnyDouble()
{
    std::uint64_t bits = generator() & ((std::uint64_t{1} << 52) - 1);
    long long biased;
    switch (Below(6)) {
    case 0: biased = 0; break;                        // subnormal
    case 1: biased = Between(1, 60); break;           // smallest normals
    case 2: biased = Between(2000, 2046); break;      // largest
    case 3: biased = Between(1023 - 60, 1023 + 60); break;
    default: biased = Between(1, 2046); break;
    }
    switch (Below(5)) {
    case 0: bits &= ~std::uint64_t{0xFFF}; break;     // short significands
    case 1: bits |= 0xFFF; break;
    default: break;
    }
    return FromBits(static_cast<std::uint64_t>(biased) << 52 | bits);
}

void RecordParse(const std::string& text, char separator)
{
    std::string line = "T ";
    line += separator;
    line += " \"" + text + "\"";
    std::string result;
    try {
        result = Hex(StoreDouble(ParseNumber(text, separator)));
    } catch (const EConvertError&) {
        result = "convert";
    } catch (const EOverflow&) {
        result = "overflow";
    }
    Emit(line, result);
}

void ParseTexts()
{
    // Near the midpoint of two neighbouring doubles, and near a double.
    for (int k = 0; k < 40000; ++k) {
        std::uint64_t significand;
        int power;
        Split(AnyDouble(), significand, power);
        if (significand == 0)
            significand = 1;
        const bool midpoint = Below(4) != 0;
        const Expansion e = midpoint ? Expand(2 * significand + 1, power - 1) : Expand(significand, power);
        const char separator = RandomSeparator();
        const bool negative = Below(3) == 0;
        const std::string digits = Perturbed(e.digits);
        RecordParse(Text(digits, e.exponent, separator, negative), separator);
    }
    // Random digit strings of every length up to 40, any exponent.
    for (int k = 0; k < 25000; ++k) {
        std::string digits(static_cast<std::size_t>(Between(1, 40)), '0');
        for (char& d : digits)
            d = static_cast<char>('0' + Below(10));
        if (Below(3) != 0)
            digits[0] = static_cast<char>('1' + Below(9));
        const char separator = RandomSeparator();
        const bool negative = Below(2) == 0;
        const int exponent = static_cast<int>(Between(-345, 330));
        RecordParse(Text(digits, exponent, separator, negative), separator);
    }
    // Whole numbers and decimals around 2^53 and 2^64, where the sums of the
    // digits stop being exact.
    const char* const anchors[] = {"9007199254740992", "18446744073709551616", "1844674407370955161",
                                   "184467440737095516", "36893488147419103232", "99999999999999999999"};
    for (int k = 0; k < 12000; ++k) {
        std::string digits = anchors[Below(6)];
        const long long delta = Between(-3000, 3000);
        // Add delta to the decimal string.
        long long carry = delta;
        for (std::size_t i = digits.size(); i-- > 0 && carry != 0;) {
            long long d = (digits[i] - '0') + carry;
            carry = 0;
            while (d < 0) {
                d += 10;
                --carry;
            }
            carry += d / 10;
            digits[i] = static_cast<char>('0' + d % 10);
        }
        std::string text = digits;
        const char separator = RandomSeparator();
        if (Below(2) == 0) {
            text += separator;
            for (long long n = Between(1, 6); n > 0; --n)
                text += static_cast<char>('0' + Below(10));
        }
        if (Below(4) == 0)
            text += "E" + std::to_string(Between(-30, 30));
        RecordParse(text, separator);
    }
    // Short texts of the grammar's characters: most fail, some are numbers.
    const char alphabet[] = "0123456789,.,Ee+- 1";
    for (int k = 0; k < 15000; ++k) {
        std::string text;
        for (long long n = Between(0, 10); n > 0; --n)
            text += alphabet[Below(sizeof alphabet - 1)];
        RecordParse(text, Below(2) == 0 ? ',' : '.');
    }
    // Exponents at the edges of the extended and the double range.
    for (int k = 0; k < 6000; ++k) {
        std::string digits(static_cast<std::size_t>(Between(1, 25)), '0');
        for (char& d : digits)
            d = static_cast<char>('0' + Below(10));
        digits[0] = static_cast<char>('1' + Below(9));
        const long long edges[] = {-4951, -4940, -4931, -499, -330, -324, -308, 308, 309, 499, 4931, 4932};
        const long long edge = edges[Below(12)];
        const long long exponent = edge + Between(-3, 3);
        RecordParse(digits + ",E" + std::to_string(exponent), ',');
    }
    // Long texts: hundreds of digits, and a few thousands.
    for (int k = 0; k < 400; ++k) {
        const bool thousands = k % 40 == 0;
        std::string digits(static_cast<std::size_t>(thousands ? Between(4000, 5200) : Between(50, 400)), '0');
        for (char& d : digits)
            d = Below(3) == 0 ? '0' : static_cast<char>('0' + Below(10));
        digits[0] = static_cast<char>('1' + Below(9));
        const int exponent = static_cast<int>(Between(-330, 330));
        RecordParse(Text(digits, exponent, ',', Below(2) == 0), ',');
    }
}

void RecordNumber(double value)
{
    Emit("N " + Hex(value), NumberText(value, ','));
}

void NumberTexts()
{
    for (int k = 0; k < 20000; ++k) {
        double value = FromBits(generator());
        if (value != value) // NaN payloads are not the point here
            value = 1.5;
        RecordNumber(value);
    }
    for (int k = 0; k < 10000; ++k)
        RecordNumber(Below(2) == 0 ? AnyDouble() : -AnyDouble());
    // Fifteen digits then a 5 at every scale, with their neighbours: where
    // the half-up rounding of the sixteenth digit is decided.
    for (int k = 0; k < 4000; ++k) {
        char text[48];
        const int scale = static_cast<int>(Between(-338, 293));
        const long long fifteen = Between(100000000000000, 999999999999999);
        std::snprintf(text, sizeof text, "%lld5e%d", fifteen, scale);
        double up = std::strtod(text, nullptr);
        double down = up;
        RecordNumber(up);
        for (int step = 0; step < 2; ++step) {
            std::uint64_t bits = BitsOf(up) + 1;
            RecordNumber(up = FromBits(bits));
            bits = BitsOf(down) - 1;
            RecordNumber(down = FromBits(bits));
        }
    }
    // What the program mostly shows: whole numbers, short decimals, sums.
    for (int k = 0; k < 5000; ++k) {
        const double whole = static_cast<double>(Between(-999999999999999, 999999999999999));
        RecordNumber(whole);
        RecordNumber(static_cast<double>(Between(-99999, 99999)) / 1000);
    }
}

void RecordProgression(std::uint8_t count, double first, double step)
{
    const std::string inputs = "P " + std::to_string(count) + " " + Hex(first) + " " + Hex(step);
    std::string line;
    try {
        const InputArray array = BuildProgression(count, first, step);
        Fnv hash;
        for (std::size_t k = 0; k < array.count; ++k)
            hash.Add(BitsOf(array.elements[k]));
        const double last = array.elements[array.count == 0 ? 0 : array.count - 1];
        line = Hex(last) + " " + Hash(hash.value) + " " + NumberText(last, ',');
    } catch (const EOverflow&) {
        line = "overflow";
    }
    Emit(inputs, line);
}

void Progressions()
{
    // The step a few binary places below the first element's last place:
    // each sum lands on or near a tie of the double rounding.
    for (int k = 0; k < 9000; ++k) {
        const double first = Below(2) == 0 ? AnyDouble() : -AnyDouble();
        std::uint64_t significand;
        int power;
        Split(first < 0 ? -first : first, significand, power);
        const int gap = static_cast<int>(Between(40, 66));
        std::uint64_t stepSignificand = (std::uint64_t{1} << 52) | (generator() & ((std::uint64_t{1} << 52) - 1));
        switch (Below(4)) {
        case 0: stepSignificand = std::uint64_t{1} << 52; break; // a power of two: exact ties
        case 1: stepSignificand = (std::uint64_t{1} << 52) + Below(4); break;
        default: break;
        }
        const int stepPower = power + 52 - gap - 52;
        double step = 0;
        if (stepPower >= -1074 && stepPower <= 971) {
            std::uint64_t bits = stepSignificand & ((std::uint64_t{1} << 52) - 1);
            const int biased = stepPower + 1075;
            step = biased >= 1 ? FromBits(static_cast<std::uint64_t>(biased) << 52 | bits) : 0.0;
        }
        if (Below(3) == 0)
            step = -step;
        RecordProgression(static_cast<std::uint8_t>(Between(2, 99)), first, step);
    }
    // Any two doubles: cancellation, overflow, nothing in common.
    for (int k = 0; k < 5000; ++k) {
        const double first = Below(2) == 0 ? AnyDouble() : -AnyDouble();
        const double step = Below(2) == 0 ? AnyDouble() : -AnyDouble();
        RecordProgression(static_cast<std::uint8_t>(Between(0, 99)), first, step);
    }
    // Near the largest double.
    for (int k = 0; k < 1000; ++k) {
        const double first = FromBits((std::uint64_t{0x7FE} << 52) | (generator() >> 12));
        const auto stepExponent = static_cast<std::uint64_t>(Between(0x7C0, 0x7FE));
        const double step = FromBits(stepExponent << 52 | (generator() >> 12));
        const double signedStep = Below(2) ? step : -step;
        const double signedFirst = Below(2) ? first : -first;
        RecordProgression(static_cast<std::uint8_t>(Between(2, 99)), signedFirst, signedStep);
    }
}

std::string RandomFieldText(char separator)
{
    switch (Below(5)) {
    case 0: return std::to_string(Between(-99, 99));
    case 1: {
        const long long fraction = Between(0, 999);
        const long long whole = Between(0, 99);
        return std::to_string(whole) + separator + std::to_string(fraction);
    }
    case 2: {
        const long long digits = Between(1, 99);
        const long long zeros = Between(0, 3);
        return std::string("0") + separator + std::string(static_cast<std::size_t>(zeros), '0') +
               std::to_string(digits);
    }
    case 3: {
        std::uint64_t significand;
        int power;
        Split(AnyDouble(), significand, power);
        const Expansion e = Expand(significand | 1, power);
        const bool negative = Below(2) == 0;
        const std::string digits = Perturbed(e.digits);
        return Text(digits, e.exponent, separator, negative);
    }
    default: {
        const long long exponent = Between(-20, 20);
        const long long digit = Between(1, 9);
        return std::to_string(digit) + "E" + std::to_string(exponent);
    }
    }
}

// The show action as a click runs it: its line is what the memo shows,
// written out in full for every sixth action and as a hash for the others.
InputArray RecordShow(const std::string& count, const std::string& first, const std::string& step, char separator)
{
    static int shown = 0;
    InputArray array;
    std::string inputs = "S ";
    inputs += separator;
    inputs += " \"" + count + "\" \"" + first + "\" \"" + step + "\"";
    std::string line;
    try {
        const ShowResult result = ShowArray(array, count, first, step, separator);
        switch (result.kind) {
        case ShowResult::Kind::Line: {
            Fnv hash;
            hash.Add(result.text);
            line = "line " + Hash(hash.value) + (shown++ % 6 == 0 ? " " + result.text : std::string());
            break;
        }
        case ShowResult::Kind::EmptyField: line = "empty"; break;
        case ShowResult::Kind::CountOutOfRange: line = "count"; break;
        }
    } catch (const EConvertError&) {
        line = "convert";
    } catch (const EOverflow&) {
        line = "overflow";
    }
    Emit(inputs, line);
    return array;
}

void ShowsAndMerges()
{
    // The examples that tell the formats apart, then random fields.
    RecordShow("99", "1", "1,1102230246251568E-16", ',');
    RecordShow("99", "1E16", "1,0000000000000002", ',');
    RecordShow("99", "0,1", "0,1", ',');
    RecordShow("3", "2,225073858507201136057409796709131975934819546351645648E-308", "0", ',');
    for (int k = 0; k < 6000; ++k) {
        const char separator = RandomSeparator();
        const std::string count = std::to_string(Between(0, 99));
        const std::string step = RandomFieldText(separator);
        const std::string start = RandomFieldText(separator);
        const InputArray first = RecordShow(count, start, step, separator);
        const std::string secondStep = RandomFieldText(separator);
        const std::string secondStart = RandomFieldText(separator);
        const std::string secondCount = std::to_string(Between(0, 99));
        const InputArray second = RecordShow(secondCount, secondStart, secondStep, separator);
        MergedArray merged;
        const std::size_t size = MergeArrays(first, second, merged);
        const std::string line = ResultLine({merged.elements.data(), size}, separator);
        Fnv hash;
        hash.Add(line);
        Emit("M " + std::to_string(k), std::to_string(size) + " " + Hash(hash.value) +
                                           (k % 10 == 0 ? " " + line : std::string()));
    }
}

void Draws()
{
    for (std::uint32_t k = 0; k < 1000; ++k) {
        const std::uint32_t seed = k < 500 ? k : static_cast<std::uint32_t>(generator());
        std::string draws;
        for (const RandomGroup& group : RandomDraws(seed))
            draws += NumberText(group.first, ',') + " " + std::to_string(group.count) + " " +
                     NumberText(group.step, ',') + " ";
        draws.pop_back();
        Emit("R " + std::to_string(seed), draws);
    }
}

} // namespace

int main()
{
    try {
        ParseTexts();
        NumberTexts();
        Progressions();
        ShowsAndMerges();
        Draws();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corpus: unexpected error: %s\n", e.what());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
