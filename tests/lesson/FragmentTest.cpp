// The link to a moment: what FragmentOf writes, that RestoreFragment reads
// it back to the same fields, moment and lesson under either separator, and
// that every other fragment is ignored with its one sentence and no throw.
#include "lesson/Lesson.h"

#include <iostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Bits.h"
#include "Seed.h"

using namespace mergedemo;

namespace {

// Every fragment that breaks the format gets this same sentence, whatever the defect. A fragment
// that parses but names an impossible lesson or moment gets a sentence with its own reason between
// the same opening and closing words.
const std::string kDamaged =
    "Ссылка не подошла: она повреждена или составлена не этой страницей. Показан первый пример.";

// Compares the two lessons step by step through the deciding check and the element written. Moment
// 0 is left out because it stands before any step. The values go through BitsOf because == would
// take 0 and -0 as equal.
void ExpectSameLesson(const Lesson& got, const Lesson& want)
{
    // This has to be fatal: the loop below indexes both moment vectors up to want.Steps(), so a
    // shorter got would be read past its end.
    ASSERT_EQ(got.Steps(), want.Steps());
    for (std::size_t k = 1; k <= want.Steps(); ++k) {
        EXPECT_EQ(got.moments[k].check, want.moments[k].check) << "k=" << k;
        EXPECT_EQ(BitsOf(got.moments[k].value), BitsOf(want.moments[k].value)) << "k=" << k;
    }
}

TEST(Fragment, WritesTheSixTextsAndTheMoment)
{
    struct Case {
        const char* name;
        LessonFields fields;
        std::size_t k;
        char separator;
        std::string fragment;
    };
    // The separator in use is always written as a point, so "0,5" under the comma and "0.5" under
    // the point both give 0.5. The other mark is then escaped to keep it distinct: "1.5" under the
    // comma becomes 1%2E5, and "1,5" under the point becomes 1%2C5. Signs stay raw, while blanks,
    // the dollar sign and the fragment's own marks ; & = % # are escaped inside a field.
    const Case cases[] = {
        {"the first example", {"3", "0", "2", "2", "2", "1"}, 4, ',', "a=3;0;2&b=2;2;1&k=4"},
        {"the comma as the point", {"3", "0", "2", "2", "0,5", "1"}, 4, ',', "a=3;0;2&b=2;0.5;1&k=4"},
        {"the point as the point", {"3", "0", "2", "2", "0.5", "1"}, 0, '.', "a=3;0;2&b=2;0.5;1&k=0"},
        {"a point that is no separator", {"3", "1.5", "2", "2", "0", "1"}, 1, ',', "a=3;1%2E5;2&b=2;0;1&k=1"},
        {"a comma under the point", {"3", "1,5", "2", "2", "0", "1"}, 1, '.', "a=3;1%2C5;2&b=2;0;1&k=1"},
        {"blanks, signs and a hexadecimal count", {" 2", "-1", "+1", "$A", "1E2", "0"}, 7, ',',
         "a=%202;-1;+1&b=%24A;1E2;0&k=7"},
        {"an empty field and the marks of the fragment", {"", "1;2", "a&b=c", "%", "#", "2"}, 0, ',',
         "a=;1%3B2;a%26b%3Dc&b=%25;%23;2&k=0"},
        {"Cyrillic as UTF-8 bytes", {"2", "б", "1", "2", "1", "1"}, 0, ',', "a=2;%D0%B1;1&b=2;1;1&k=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FragmentOf(c.fields, c.k, c.separator), c.fragment);
    }
}

TEST(Fragment, ReadsBackTheFieldsMomentAndLesson)
{
    struct Case {
        const char* name;
        LessonFields fields;
        std::size_t k;
        char separator;
    };
    // Each k lies within its own lesson: counts 3 and 2 give 5 steps, so 5 is the last moment
    // allowed, and 99 and 99 give 198. With both arrays empty there are no steps, and 0 is the
    // only moment.
    const Case cases[] = {
        {"the first example at its end", {"3", "0", "2", "2", "2", "1"}, 5, ','},
        {"the start", {"3", "0", "2", "2", "2", "1"}, 0, ','},
        {"fractions with the comma", {"3", "0,5", "0,25", "2", "0,6", "1"}, 3, ','},
        {"fractions with the point", {"3", "0.5", "0.25", "2", "0.6", "1"}, 2, '.'},
        {"a pasted negative step", {"3", "1", "-1", "2", "0", "-0,5"}, 4, ','},
        {"blanks around the numbers", {" 3", " 1 ", "1 ", " 2", " 1", " 1"}, 1, ','},
        {"both empty", {"0", "0", "0", "0", "0", "0"}, 0, ','},
        {"99 and 99", {"99", "0", "1", "99", "0,5", "1"}, 198, ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lesson started straight from the fields is the reference for the one restored from
        // the link. It must exist before the loop, which dereferences start.lesson.
        const LessonStart start = StartLesson(c.fields, c.separator);
        ASSERT_TRUE(start.lesson.has_value()) << start.problem;
        const std::string fragment = FragmentOf(c.fields, c.k, c.separator);
        // A fragment has to read the same with or without its leading mark, so both spellings go
        // through the same checks.
        for (const std::string& given : {fragment, "#" + fragment}) {
            const RestoredLink restored = RestoreFragment(given, c.separator);
            ASSERT_TRUE(restored.link.has_value()) << given << ": " << restored.problem;
            EXPECT_EQ(restored.problem, "");
            // The fields must come back as typed, blanks included: " 3" stays " 3" and is not
            // tidied to "3", although both start the same lesson.
            EXPECT_EQ(restored.link->fields, c.fields);
            EXPECT_EQ(restored.link->k, c.k);
            ExpectSameLesson(restored.link->lesson, *start.lesson);
        }
    }
}

TEST(Fragment, ALinkMadeUnderOneSeparatorOpensUnderTheOther)
{
    // Under the comma "0,5" is written as 0.5, and a reader under the point keeps that as "0.5".
    // The second half goes the other way and ends at the texts it began with. The moment 2 is
    // valid because counts 2 and 1 give 3 steps.
    const RestoredLink underPoint = RestoreFragment(FragmentOf({"2", "0,5", "1", "1", "0,75", "0"}, 2, ','), '.');
    ASSERT_TRUE(underPoint.link.has_value()) << underPoint.problem;
    EXPECT_EQ(underPoint.link->fields, (LessonFields{"2", "0.5", "1", "1", "0.75", "0"}));
    const RestoredLink underComma = RestoreFragment(FragmentOf(underPoint.link->fields, 2, '.'), ',');
    ASSERT_TRUE(underComma.link.has_value()) << underComma.problem;
    EXPECT_EQ(underComma.link->fields, (LessonFields{"2", "0,5", "1", "1", "0,75", "0"}));
    // The field texts differ only in their separator, so both must parse to the same doubles and
    // decide the same checks.
    ExpectSameLesson(underPoint.link->lesson, underComma.link->lesson);
}

TEST(Fragment, KeysInAnyOrderRawBytesAndLeadingZeros)
{
    struct Case {
        const char* name;
        const char* fragment;
        LessonFields fields;
        std::size_t k;
    };
    // These are spellings that FragmentOf does not write but the reader accepts. The pairs may
    // stand in any order, a missing k means moment 0, and leading zeros are dropped, so 005 is 5.
    // Under the comma a raw 0,5 gives the same field as 0.5 would, and %24a becomes "$a" with the
    // case of the letter kept.
    const Case cases[] = {
        {"k first, b before a", "k=2&b=2;2;1&a=3;0;2", {"3", "0", "2", "2", "2", "1"}, 2},
        {"k with leading zeros", "a=3;0;2&b=2;2;1&k=005", {"3", "0", "2", "2", "2", "1"}, 5},
        {"k zero written twice", "a=3;0;2&b=2;2;1&k=00", {"3", "0", "2", "2", "2", "1"}, 0},
        {"no k: the start", "a=3;0;2&b=2;2;1", {"3", "0", "2", "2", "2", "1"}, 0},
        {"no k, b first", "#b=2;2;1&a=3;0;2", {"3", "0", "2", "2", "2", "1"}, 0},
        {"a raw blank and a raw comma", "a= 3;0,5;2&b=2;2;1&k=1", {" 3", "0,5", "2", "2", "2", "1"}, 1},
        {"escapes in lower case", "a=%203;0;2&b=%24a;2;1&k=1", {" 3", "0", "2", "$a", "2", "1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RestoredLink restored = RestoreFragment(c.fragment, ',');
        ASSERT_TRUE(restored.link.has_value()) << restored.problem;
        EXPECT_EQ(restored.link->fields, c.fields);
        EXPECT_EQ(restored.link->k, c.k);
    }
}

TEST(Fragment, IgnoresAnyOtherWithItsReason)
{
    struct Case {
        const char* name;
        const char* fragment;
        std::string problem;
    };
    // The rows go from broken format to readable fragments whose content is refused. Counts 3 and
    // 2 make 5 steps, so k=6 is the first moment refused, and the sentence gives both numbers. The
    // huge k does not fit a 64-bit integer, so it must be reported digit by digit, without its
    // leading zeros, and not wrap round to a small moment. In "1..5" each point is read as the
    // comma, hence '1,,5' in the message. The overflow comes from 1E308 + 8 * 1E307 = 1.8E308,
    // above the largest double.
    const Case cases[] = {
        {"empty", "", kDamaged},
        {"the mark alone", "#", kDamaged},
        {"garbage", "#section-2", kDamaged},
        {"b missing, a twice", "a=3;0;2&a=3;0;2&k=1", kDamaged},
        {"b missing", "a=3;0;2&k=1", kDamaged},
        {"a alone", "a=3;0;2", kDamaged},
        {"k twice and no b", "a=3;0;2&k=1&k=1", kDamaged},
        {"k twice", "a=3;0;2&b=2;2;1&k=1&k=2", kDamaged},
        {"another key", "a=3;0;2&b=2;2;1&c=1", kDamaged},
        {"a longer key", "a=3;0;2&bb=2;2;1&k=1", kDamaged},
        {"a key without its value", "a=3;0;2&b&k=1", kDamaged},
        {"an empty pair", "a=3;0;2&&b=2;2;1&k=1", kDamaged},
        {"a trailing ampersand", "a=3;0;2&b=2;2;1&k=1&", kDamaged},
        {"two texts to a", "a=3;0&b=2;2;1&k=1", kDamaged},
        {"four texts to b", "a=3;0;2&b=2;2;1;1&k=1", kDamaged},
        {"k empty", "a=3;0;2&b=2;2;1&k=", kDamaged},
        {"k negative", "a=3;0;2&b=2;2;1&k=-1", kDamaged},
        {"k with a plus", "a=3;0;2&b=2;2;1&k=+1", kDamaged},
        {"k in hexadecimal", "a=3;0;2&b=2;2;1&k=0x1", kDamaged},
        {"k escaped", "a=3;0;2&b=2;2;1&k=%31", kDamaged},
        {"k with a blank", "a=3;0;2&b=2;2;1&k=1%20", kDamaged},
        {"a lone percent", "a=3;0%;2&b=2;2;1&k=1", kDamaged},
        {"a percent and one digit", "a=3;0;2%4&b=2;2;1&k=1", kDamaged},
        {"a percent and no hex digits", "a=3;0;2&b=2;%G0;1&k=1", kDamaged},
        {"a percent escaping a percent", "a=3;0;2&b=2;%%20;1&k=1", kDamaged},
        {"k one past the end", "a=3;0;2&b=2;2;1&k=6",
         "Ссылка не подошла: в этом слиянии всего шагов: 5, а ссылка ведёт к шагу 6. Показан первый пример."},
        {"k far past the end", "a=3;0;2&b=2;2;1&k=0099999999999999999999999",
         "Ссылка не подошла: в этом слиянии всего шагов: 5, а ссылка ведёт к шагу 99999999999999999999999. "
         "Показан первый пример."},
        {"k past an empty merge", "a=0;0;0&b=0;0;0&k=1",
         "Ссылка не подошла: в этом слиянии всего шагов: 0, а ссылка ведёт к шагу 1. Показан первый пример."},
        {"an empty field", "a=3;;2&b=2;2;1&k=1",
         "Ссылка не подошла: Первый массив: Введите данные. Показан первый пример."},
        {"count 100", "a=3;0;2&b=100;2;1&k=1",
         "Ссылка не подошла: Второй массив: Размерность не должна быть более 99. Показан первый пример."},
        {"two separators", "a=3;1..5;2&b=2;2;1&k=1",
         "Ссылка не подошла: '1,,5' is not a valid floating point value. Показан первый пример."},
        {"an overflow", "a=99;1E308;1E307&b=2;2;1&k=1",
         "Ссылка не подошла: Floating point overflow. Показан первый пример."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the macro so that the checks after it can read the result. If the call
        // throws, restored keeps its default state and the loop goes on to the next case.
        RestoredLink restored;
        EXPECT_NO_THROW(restored = RestoreFragment(c.fragment, ','));
        EXPECT_FALSE(restored.link.has_value());
        EXPECT_EQ(restored.problem, c.problem);
    }
}

// Fragments that are nearly right: a good one with bytes changed, cut,
// doubled or replaced by the fragment's own marks. Whatever comes back is a
// link that writes itself back to the same link, or the one sentence.
TEST(Fragment, AnyFragmentGivesALinkOrItsSentence)
{
    std::mt19937_64 random(Seed());
    // The starting fragment is a=3;0.5;-1&b=2;2;0.25&k=4. Its k is one below the last of 5 steps,
    // so small changes to a count or to k can fall on either side of the limit.
    const std::string good = FragmentOf({"3", "0,5", "-1", "2", "2", "0,25"}, 4, ',');
    // The last two bytes together are one Cyrillic letter in UTF-8. They are drawn one at a time,
    // so a fragment can also hold half a character.
    const std::string alphabet = "ab k=&;%.,-+0123456789AFGz#\xD0\xB1";
    int links = 0;
    int ignored = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string fragment = good;
        // The count runs down to 0 inclusive, so a round makes one to four changes: a draw of 3
        // gives the passes 3, 2, 1 and 0.
        for (int change = static_cast<int>(random() % 4); change >= 0; --change) {
            // The + 1 lets a change land just past the last byte and keeps the divisor above zero
            // when earlier changes have emptied the fragment. insert, erase and substr accept that
            // position; only the replacement below needs a guard.
            const std::size_t at = random() % (fragment.size() + 1);
            switch (random() % 4) {
            case 0: fragment.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            case 1: if (at < fragment.size()) fragment[at] = alphabet[random() % alphabet.size()]; break;
            case 2: fragment.erase(at, random() % 3); break;
            // substr returns a separate string before insert changes the fragment, so doubling up
            // to four bytes does not read from the text being moved.
            case 3: fragment.insert(at, fragment.substr(at, random() % 5)); break;
            }
        }
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << fragment);
        const RestoredLink restored = RestoreFragment(fragment, ',');
        if (!restored.link) {
            // rfind with position 0 can match only at the start, which makes it a prefix test. The
            // reason in the middle is left open because the changes can lead to different ones.
            ASSERT_EQ(restored.problem.rfind("Ссылка не подошла: ", 0), 0u) << restored.problem;
            ASSERT_TRUE(restored.problem.ends_with(" Показан первый пример.")) << restored.problem;
            ++ignored;
            continue;
        }
        ++links;
        ASSERT_EQ(restored.problem, "");
        ASSERT_LE(restored.link->k, restored.link->lesson.Steps());
        // Links are compared after a second trip, not as fragment texts, because several spellings
        // mean one link: k=04 and k=4 restore alike, but FragmentOf writes only one of them.
        const RestoredLink again = RestoreFragment(FragmentOf(restored.link->fields, restored.link->k, ','), ',');
        ASSERT_TRUE(again.link.has_value()) << again.problem;
        ASSERT_EQ(again.link->fields, restored.link->fields);
        ASSERT_EQ(again.link->k, restored.link->k);
    }
    // The changes must reach both outcomes, or the loop proves little.
    EXPECT_GT(links, 1000);
    // Both counters need this floor: if nearly all of the 20000 rounds ended as links, the refusal
    // checks above would hardly have run.
    EXPECT_GT(ignored, 1000);
    std::cout << "links " << links << ", ignored " << ignored << "\n";
}

} // namespace
