/*
 * Tests the path from three typed fields, count, first and step, to a stored progression and the
 * line that shows it. ShowArray reports an empty field or a count out of range through the kind of
 * its result, and lets conversion and overflow errors out as exceptions. After either sort of
 * failure the array must be as it was, so the failure tests share a fixture that fills an array,
 * keeps a copy and compares the two after each case.
 */
#include "logic/ShowArray.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "logic/Numbers.h"

#include "Bits.h"

using namespace mergedemo;

namespace {

struct LineCase {
    const char* name;
    const char* count;
    const char* first;
    const char* step;
    char separator;
    std::string line;
    int arrayCount;
};

TEST(ShowArray, BuildsAndShowsTheProgression)
{
    std::string ninetyNine;
    for (int k = 0; k < 99; ++k)
        ninetyNine += std::to_string(k) + "   ";
    // Element k, counted from 0, is first plus k times step: 1 and 0,5 give 1, 1,5 and 2. A count
    // may be 0 to 99.
    const LineCase cases[] = {
        {"halves with comma", "3", "1", "0,5", ',', "1   1,5   2   ", 3},
        {"halves with point", "3", "1", "0.5", '.', "1   1.5   2   ", 3},
        {"one element", "1", "7", "3", ',', "7   ", 1},
        {"count 0 is empty", "0", "7", "3", ',', "", 0},
        {"count 99 is accepted", "99", "0", "1", ',', ninetyNine, 99},
        {"step 0 repeats the first", "3", "2", "0", ',', "2   2   2   ", 3},
        {"lone comma is 0", "2", ",", "1", ',', "0   1   ", 2},
        {"pasted negative step descends", "3", "1", "-1", ',', "1   0   -1   ", 3},
        {"blanks around numbers", " 2", " 1 ", " 1", ',', "1   2   ", 2},
        {"hexadecimal count", "$A", "1", "1", ',', "1   2   3   4   5   6   7   8   9   10   ", 10},
    };
    for (const LineCase& c : cases) {
        InputArray array;
        const ShowResult result = ShowArray(array, c.count, c.first, c.step, c.separator);
        EXPECT_EQ(result.kind, ShowResult::Kind::Line) << c.name;
        EXPECT_EQ(result.text, c.line) << c.name;
        EXPECT_EQ(array.count, c.arrayCount) << c.name;
    }
}

// The second call reuses the filled array and must start afresh, neither appending to it nor going
// on from its last element.
TEST(ShowArray, SameFieldsTwiceShowTheSameLine)
{
    InputArray array;
    const ShowResult once = ShowArray(array, "11", "0,1", "0,1", ',');
    const ShowResult twice = ShowArray(array, "11", "0,1", "0,1", ',');
    EXPECT_EQ(once.text, twice.text);
    EXPECT_EQ(once.text, "0,1   0,2   0,3   0,4   0,5   0,6   0,7   0,8   0,9   1   1,1   ");
}

// A group that already shows 1, 2, 3: every failure below must leave it so.
class ShowArrayFailure : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ShowArray(array, "3", "1", "1", ',').text, "1   2   3   ");
        before = array;
    }

    // Every slot is compared, not just the first count of them, so a write beyond the shown
    // elements is caught too. Comparing bits also works for a NaN, which is unequal to itself
    // under ==.
    void ExpectUnchanged(const char* name) const
    {
        EXPECT_EQ(array.count, before.count) << name;
        for (std::size_t k = 0; k < array.elements.size(); ++k)
            ASSERT_EQ(BitsOf(array.elements[k]),
                      BitsOf(before.elements[k]))
                << name << ": slot " << k;
    }

    InputArray array;
    InputArray before;
};

struct MessageCase {
    const char* name;
    const char* count;
    const char* first;
    const char* step;
    ShowResult::Kind kind;
};

// Empty fields are looked for before anything is converted: count abc with an empty first gives
// EmptyField, not a conversion error. Counts 256 and 300 would become 0 and 44 in eight bits, so
// the range has to be checked before any narrowing.
TEST_F(ShowArrayFailure, EmptyFieldsAndCountsOutOfRange)
{
    const MessageCase cases[] = {
        {"empty count", "", "1", "1", ShowResult::Kind::EmptyField},
        {"empty first", "5", "", "1", ShowResult::Kind::EmptyField},
        {"empty step", "5", "1", "", ShowResult::Kind::EmptyField},
        {"emptiness before conversion", "abc", "", "1", ShowResult::Kind::EmptyField},
        {"count 100", "100", "1", "1", ShowResult::Kind::CountOutOfRange},
        {"count 256", "256", "1", "1", ShowResult::Kind::CountOutOfRange},
        {"count 300", "300", "1", "1", ShowResult::Kind::CountOutOfRange},
        {"count -1", "-1", "1", "1", ShowResult::Kind::CountOutOfRange},
        {"count $FFFFFFFF is -1", "$FFFFFFFF", "1", "1", ShowResult::Kind::CountOutOfRange},
    };
    for (const MessageCase& c : cases) {
        const ShowResult result = ShowArray(array, c.count, c.first, c.step, ',');
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(result.text, "") << c.name;
        ExpectUnchanged(c.name);
    }
}

struct ErrorCase {
    const char* name;
    const char* count;
    const char* first;
    const char* step;
    std::string message;
};

// In the last case 1E308 fits a double but 1E308 + 1E308 does not, so the error arises only while
// the elements are worked out, and even then the array must keep its old content.
TEST_F(ShowArrayFailure, ConversionAndOverflowErrors)
{
    // The table keeps only a pointer from c_str(), so this string must outlive it.
    const std::string tooLarge = "1" + std::string(309, '0');
    const ErrorCase cases[] = {
        {"blank count is not empty", " ", "1", "1", "' ' is not a valid integer value"},
        {"eleven nines", "99999999999", "1", "1", "'99999999999' is not a valid integer value"},
        {"two commas in the first", "5", "1,,5", "1", "'1,,5' is not a valid floating point value"},
        {"point under comma", "5", "1", "0.5", "'0.5' is not a valid floating point value"},
        {"conversion before the count's range", "100", "1,,5", "1",
         "'1,,5' is not a valid floating point value"},
        {"letters in the step", "5", "1", "abc", "'abc' is not a valid floating point value"},
        {"first beyond the double range", "5", tooLarge.c_str(), "1", "Floating point overflow"},
        {"step beyond the double range", "5", "1", "1E400", "Floating point overflow"},
        {"sum beyond the double range", "3", "1E308", "1E308", "Floating point overflow"},
    };
    for (const ErrorCase& c : cases) {
        try {
            const ShowResult result = ShowArray(array, c.count, c.first, c.step, ',');
            ADD_FAILURE() << c.name << ": gave " << result.text;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // This stands outside the try so that it runs whether or not the call threw. The array is
        // not refilled between cases.
        ExpectUnchanged(c.name);
    }
}

} // namespace
