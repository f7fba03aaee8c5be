#include "logic/FloatingPoint.h"

#include <cstdint>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

std::uint16_t ControlWord()
{
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word)
{
    __asm__ volatile("fldcw %0" : : "m"(word));
}

constexpr std::uint16_t kPrecisionField = 0x0300;

// 1 + 2^-60 needs 61 significant bits: the x87 unit at 64 bits keeps it, at
// 53 or 24 bits it rounds to 1. volatile keeps the sum from being formed by
// the compiler.
long double ExtendedSum()
{
    volatile long double one = 1;
    volatile long double tiny = 0x1p-60L;
    return one + tiny;
}

// Each test leaves the thread's control word as it found it.
class X87 : public testing::Test {
protected:
    void TearDown() override { SetControlWord(saved_); }
    const std::uint16_t saved_ = ControlWord();
};

TEST_F(X87, TheProcessStartsAtSixtyFourBits)
{
    EXPECT_EQ(X87Precision(), 64);
    EXPECT_EQ(ExtendedSum(), 1.0L + 0x1p-60L);
}

TEST_F(X87, LoweredPrecisionIsRestored)
{
    const struct {
        const char* name;
        std::uint16_t field;
        int width;
    } cases[] = {
        {"24 bits", 0x0000, 24},
        {"53 bits", 0x0200, 53},
        {"64 bits, left alone", 0x0300, 64},
    };
    for (const auto& c : cases) {
        // Rounding toward zero in the other field shows that it is kept.
        const std::uint16_t lowered = static_cast<std::uint16_t>((saved_ & ~kPrecisionField) | c.field | 0x0C00);
        SetControlWord(lowered);
        ASSERT_EQ(X87Precision(), c.width) << c.name;
        if (c.width < 64) {
            ASSERT_EQ(ExtendedSum(), 1.0L) << c.name << ": the lowered precision did not take effect";
        }

        EXPECT_EQ(RestoreX87Precision(), c.width) << c.name;
        EXPECT_EQ(ControlWord(), lowered | kPrecisionField) << c.name << ": other fields changed";
        EXPECT_EQ(X87Precision(), 64) << c.name;
        EXPECT_EQ(ExtendedSum(), 1.0L + 0x1p-60L) << c.name;
        SetControlWord(saved_);
    }
}

} // namespace
