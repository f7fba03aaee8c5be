// The lesson's moments against MergeArrays and against a plain model of the
// four checks, the cells' states at each kind of moment, and the fields'
// filters against the form's own.
#include "lesson/Lesson.h"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Bits.h"
#include "RecordingView.h"
#include "Seed.h"
#include "window/Unit1.h"

using namespace mergedemo;

namespace {

// The method as it is taught, positions from 1, nothing shared with the
// library but the arrays.
std::vector<Moment> ModelMoments(const InputArray& a, const InputArray& b)
{
    const std::size_t n1 = a.count;
    const std::size_t n2 = b.count;
    // The vector begins with one default Moment, the start before any step, so that step k lands
    // at index k. ExpectMoments compares this entry too, so the defaults must match the start
    // LessonOf gives: i = 1, j = 1, no check and no comparisons.
    std::vector<Moment> moments(1);
    std::size_t i = 1;
    std::size_t j = 1;
    std::size_t comparisons = 0;
    for (std::size_t k = 1; k <= n1 + n2; ++k) {
        Moment m;
        m.k = k;
        m.i = i;
        m.j = j;
        // The order of the chain matters. The two exhaustion checks come first, so the elements
        // are read only while i and j are both inside their arrays. The strict > sends equal
        // elements to check 4, which takes a's element first; >= would put b's first and lose the
        // order of equals.
        if (i > n1)
            m.check = 1;
        else if (j > n2)
            m.check = 2;
        else if (a.elements[i - 1] > b.elements[j - 1])
            m.check = 3;
        else
            m.check = 4;
        // Only checks 3 and 4 look at two elements. Checks 1 and 2 compare an index with a count,
        // so they leave the running total as it was.
        m.compared = m.check >= 3;
        comparisons += m.compared ? 1 : 0;
        m.comparisons = comparisons;
        m.fromFirst = m.check == 2 || m.check == 4;
        // The value has to be read before the next line moves i or j on. For 0 2 4 and 2 3, step 3
        // has i = 3 and j = 1, check 3 takes b's 2, and only then does j become 2, which is what
        // jAfter records.
        m.value = m.fromFirst ? a.elements[i - 1] : b.elements[j - 1];
        (m.fromFirst ? i : j) += 1;
        m.iAfter = i;
        m.jAfter = j;
        moments.push_back(m);
    }
    return moments;
}

// Checks one pair of arrays three ways: each moment against the model, the merged values against
// MergeArrays, and the comparison total against its upper bound. A failed ASSERT leaves only this
// helper, so a caller that loops has to ask HasFatalFailure itself.
void ExpectMoments(const InputArray& a, const InputArray& b)
{
    const Lesson lesson = LessonOf(a, b);
    const std::vector<Moment> model = ModelMoments(a, b);
    // The sizes must agree before the loop, which indexes lesson.moments by the model's length.
    // There is one moment more than there are steps.
    ASSERT_EQ(lesson.moments.size(), model.size());
    ASSERT_EQ(lesson.Steps(), std::size_t{a.count} + b.count);
    for (std::size_t k = 0; k < model.size(); ++k) {
        const Moment& got = lesson.moments[k];
        const Moment& want = model[k];
        SCOPED_TRACE(::testing::Message() << "k=" << k << " check " << want.check);
        ASSERT_EQ(got.k, want.k);
        ASSERT_EQ(got.i, want.i);
        ASSERT_EQ(got.j, want.j);
        ASSERT_EQ(got.check, want.check);
        ASSERT_EQ(got.compared, want.compared);
        ASSERT_EQ(got.fromFirst, want.fromFirst);
        ASSERT_EQ(BitsOf(got.value), BitsOf(want.value)) << Bits(got.value) << " " << Bits(want.value);
        ASSERT_EQ(got.iAfter, want.iAfter);
        ASSERT_EQ(got.jAfter, want.jAfter);
        ASSERT_EQ(got.comparisons, want.comparisons);
    }
    // c from the moments is the core's merge, slot for slot.
    MergedArray merged;
    // The array is filled with a number that none of the tested progressions contains. A slot that
    // MergeArrays failed to write then shows up as a mismatch instead of passing as a plausible
    // leftover.
    merged.elements.fill(-1234.5);
    ASSERT_EQ(MergeArrays(a, b, merged), lesson.Steps());
    const std::vector<double> c = MergedUpTo(lesson, lesson.Steps());
    for (std::size_t k = 0; k < c.size(); ++k)
        ASSERT_EQ(BitsOf(c[k]), BitsOf(merged.elements[k])) << "c[" << k + 1 << "]";
    const std::size_t n = lesson.Steps();
    // With two non-empty arrays, one runs out while the other still holds at least one element,
    // and that one goes uncompared, so at most n - 1 comparisons happen. The empty case is split
    // off because it has none at all, and because n - 1 would wrap round when n is 0.
    const std::size_t bound = a.count == 0 || b.count == 0 ? 0 : n - 1;
    EXPECT_LE(lesson.moments.back().comparisons, bound);
}

// Progressions as the form builds them: whole or half steps over a few
// values, so that equal elements meet often, a step of 0 now and then, and
// one in four descending.
InputArray RandomProgression(std::mt19937_64& random)
{
    // The range is 0 to 99, so empty arrays and the largest count the form accepts both occur, and
    // the value fits in eight bits.
    const auto count = static_cast<std::uint8_t>(random() % 100);
    // The draw becomes an int before 5 is subtracted, since an unsigned subtraction would wrap
    // below zero. The result lies between -5 and 5, either whole or halved.
    const double first = static_cast<double>(static_cast<int>(random() % 11) - 5) / (random() % 2 + 1);
    // About two draws in three give a step of 0, 0.5, 1 or 1.5. The rest give 0, 0.1, 0.2 or 0.3,
    // and as tenths have no exact binary form, these also bring rounded values into the
    // comparison.
    double step = static_cast<double>(random() % 4) / (random() % 3 == 0 ? 10 : 2);
    if (random() % 4 == 0)
        step = -step;
    return BuildProgression(count, first, step);
}

TEST(LessonOf, MomentsAgreeWithTheModelAndMergeArraysOnRandomProgressions)
{
    std::mt19937_64 random(Seed());
    for (int round = 0; round < 3000; ++round) {
        const InputArray a = RandomProgression(random);
        const InputArray b = RandomProgression(random);
        SCOPED_TRACE(::testing::Message() << "round " << round << ": n1=" << int{a.count} << " first1="
                                          << a.elements[0] << " n2=" << int{b.count} << " first2=" << b.elements[0]);
        ExpectMoments(a, b);
        // Without this return, one disagreement would be followed by the remaining rounds, each
        // with a report of its own. The trace above names the round that failed.
        if (HasFatalFailure())
            return;
    }
}

TEST(LessonOf, EdgeArraysAgreeWithTheModel)
{
    struct Case {
        const char* name;
        InputArray a;
        InputArray b;
    };
    // These pairs fix paths that random draws may miss. With 99 equal elements on each side, check
    // 4 decides the first 99 steps and check 1 the other 99. -0.0 > 0.0 is false, so that pair
    // also goes to check 4. With a wholly above b, check 3 decides three steps and check 2 the
    // last three.
    const Case cases[] = {
        {"both empty: the start alone", {}, {}},
        {"a empty: check 1 throughout", {}, BuildProgression(3, 1, 1)},
        {"b empty: check 2 throughout", BuildProgression(2, 7, 1), {}},
        {"99 and 99 equal elements: a's all first", BuildProgression(99, 5, 0), BuildProgression(99, 5, 0)},
        {"-0 in a and 0 in b are equal", BuildProgression(1, -0.0, 0), BuildProgression(1, 0, 0)},
        {"a wholly above b", BuildProgression(3, 10, 1), BuildProgression(3, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMoments(c.a, c.b);
    }
}

TEST(LessonOf, HeaderExample)
{
    const Lesson lesson = LessonOf(BuildProgression(3, 0, 2), BuildProgression(2, 2, 1));
    std::vector<int> checks;
    std::vector<std::size_t> comparisons;
    for (std::size_t k = 1; k <= lesson.Steps(); ++k) {
        checks.push_back(lesson.moments[k].check);
        comparisons.push_back(lesson.moments[k].comparisons);
    }
    // The path is 0 ≤ 2, 2 ≤ 2, 4 > 2, 4 > 3, and then j = 3 is past b's two elements. The fifth
    // step compares nothing, so the total stays at 4.
    EXPECT_EQ(checks, (std::vector<int>{4, 4, 3, 3, 2}));
    EXPECT_EQ(comparisons, (std::vector<std::size_t>{1, 2, 3, 4, 4}));
    const Moment& start = lesson.moments[0];
    EXPECT_EQ(start.k, 0u);
    EXPECT_EQ(start.check, 0);
    EXPECT_EQ(start.i, 1u);
    EXPECT_EQ(start.j, 1u);
    EXPECT_EQ(start.comparisons, 0u);
}

// A row's states as letters: T taken, X compared, C current, W waiting.
std::string States(const Lesson& lesson, std::size_t k, Row row, std::size_t count, Picture picture = Picture::Step)
{
    std::string letters;
    for (std::size_t index = 1; index <= count; ++index) {
        // The switch lists the states without a default. A state it doesn't know would add no
        // letter, so the string would come out shorter than its row and the comparison would fail.
        switch (StateAt(lesson, k, row, index, picture)) {
        case CellState::Taken: letters += 'T'; break;
        case CellState::Compared: letters += 'X'; break;
        case CellState::Current: letters += 'C'; break;
        case CellState::Waiting: letters += 'W'; break;
        }
    }
    return letters;
}

// At a step: the pair compared, or the one that goes uncompared. Before a
// step (the self-test's picture): settled, nothing compared, the two fronts
// next in line.
TEST(StateAt, MarksEachRowAsTheMomentStands)
{
    // 0 2 4 and 2 3: checks 4, 4, 3, 3, 2. 1 2 and 5 6: checks 4, 4, 1, 1.
    const Lesson stable = LessonOf(BuildProgression(3, 0, 2), BuildProgression(2, 2, 1));
    const Lesson below = LessonOf(BuildProgression(2, 1, 1), BuildProgression(2, 5, 1));
    const Lesson firstEmpty = LessonOf({}, BuildProgression(3, 1, 1));
    constexpr Picture kStep = Picture::Step;
    constexpr Picture kBefore = Picture::Before;
    struct Case {
        const char* name;
        const Lesson& lesson;
        std::size_t k;
        Picture picture;
        std::string a, b, c;
    };
    // Under Step, k is the step just shown, and its cells still carry their marks: at k = 3, a[3]
    // and b[1] are compared and c[3] is current. Under Before, the same k means that k steps are
    // done and step k + 1 is being asked about, so k = 2 shows a[3] and b[1] as next and no
    // current cell in c.
    const Case cases[] = {
        {"start: both fronts current, c empty", stable, 0, kStep, "CWW", "CW", "WWWWW"},
        {"step 1, check 4: both fronts compared", stable, 1, kStep, "XWW", "XW", "CWWWW"},
        {"step 2, equal elements compared", stable, 2, kStep, "TXW", "XW", "TCWWW"},
        {"step 3, check 3: a[3] and b[1] compared", stable, 3, kStep, "TTX", "XW", "TTCWW"},
        {"end, check 2: a[3] goes uncompared", stable, 5, kStep, "TTC", "TT", "TTTTC"},
        {"check 1: b[1] goes uncompared, a all taken", below, 3, kStep, "TT", "CW", "TTCW"},
        {"end, check 1", below, 4, kStep, "TT", "TC", "TTTC"},
        {"a empty at the start: b[1] current", firstEmpty, 0, kStep, "", "CWW", "WWW"},
        {"a empty, step 2", firstEmpty, 2, kStep, "", "TCW", "TCW"},
        {"before step 1, as the start", stable, 0, kBefore, "CWW", "CW", "WWWWW"},
        {"before step 3: a[3] and b[1] next", stable, 2, kBefore, "TTC", "CW", "TTWWW"},
        {"before step 5: b used up", stable, 4, kBefore, "TTC", "TT", "TTTTW"},
        {"after the last step: all taken", stable, 5, kBefore, "TTT", "TT", "TTTTT"},
        {"before step 3 of 1 2 and 5 6: a used up", below, 2, kBefore, "TT", "CW", "TTWW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(States(c.lesson, c.k, Row::A, c.lesson.first.count, c.picture), c.a);
        EXPECT_EQ(States(c.lesson, c.k, Row::B, c.lesson.second.count, c.picture), c.b);
        EXPECT_EQ(States(c.lesson, c.k, Row::C, c.lesson.Steps(), c.picture), c.c);
    }
}

// i and j after each step, past the end of their row once it is used up;
// the checks tried at each step, failed before the deciding one.
TEST(PointerAt, PointsWhereTheNextStepReads)
{
    const Lesson stable = LessonOf(BuildProgression(3, 0, 2), BuildProgression(2, 2, 1));
    // Both tables are indexed by k from the start. Checks 4, 4, 3, 3, 2 move i, i, j, j, i, so i
    // ends at 4 and j at 3, each one past its row's last element.
    const std::size_t is[] = {1, 2, 3, 3, 3, 4};
    const std::size_t js[] = {1, 1, 1, 2, 3, 3};
    for (std::size_t k = 0; k <= stable.Steps(); ++k) {
        EXPECT_EQ(PointerAt(stable, k, Row::A), is[k]) << "k=" << k;
        EXPECT_EQ(PointerAt(stable, k, Row::B), js[k]) << "k=" << k;
    }
    const Lesson firstEmpty = LessonOf({}, BuildProgression(2, 1, 1));
    // For an empty row, 1 is already past the end, which is the state check 1 looks for.
    EXPECT_EQ(PointerAt(firstEmpty, 0, Row::A), 1u);
    EXPECT_EQ(PointerAt(firstEmpty, 2, Row::B), 3u);
    // The two errors are kept apart: row C has no pointer whatever the moment, while 6 is merely
    // one beyond this lesson's last moment.
    EXPECT_THROW(PointerAt(stable, 1, Row::C), std::invalid_argument);
    EXPECT_THROW(PointerAt(stable, 6, Row::A), std::out_of_range);
}

TEST(CheckResults, FailedBeforeTheDecidingOneAndNoneTriedBeforeAStep)
{
    using R = CheckResult;
    const Lesson stable = LessonOf(BuildProgression(3, 0, 2), BuildProgression(2, 2, 1));
    const Lesson below = LessonOf(BuildProgression(2, 1, 1), BuildProgression(2, 5, 1));
    struct Case {
        const char* name;
        const Lesson& lesson;
        std::size_t k;
        Picture picture;
        // Slot n holds the result of check n + 1. When check 3 decides, the slots read failed,
        // failed, decided, not tried, because trying stops at the first check that holds.
        std::array<CheckResult, 4> results;
    };
    const Case cases[] = {
        {"the start", stable, 0, Picture::Step, {R::NotTried, R::NotTried, R::NotTried, R::NotTried}},
        {"check 4: three failed", stable, 1, Picture::Step, {R::Failed, R::Failed, R::Failed, R::Decided}},
        {"check 3", stable, 3, Picture::Step, {R::Failed, R::Failed, R::Decided, R::NotTried}},
        {"check 2", stable, 5, Picture::Step, {R::Failed, R::Decided, R::NotTried, R::NotTried}},
        {"check 1: the first decides", below, 3, Picture::Step, {R::Decided, R::NotTried, R::NotTried, R::NotTried}},
        {"before a step none is tried", stable, 3, Picture::Before, {R::NotTried, R::NotTried, R::NotTried, R::NotTried}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckResults(c.lesson, c.k, c.picture), c.results);
    }
    // Two vocabularies exist for one result: the short name, which is empty for a check not tried,
    // and the Russian phrase that is spoken.
    EXPECT_EQ(CheckResultName(R::Failed), "no");
    EXPECT_EQ(CheckResultName(R::Decided), "yes");
    EXPECT_EQ(CheckResultName(R::NotTried), "");
    EXPECT_EQ(SpokenCheckResult(R::Failed), "не выполнена");
    EXPECT_THROW(CheckResults(stable, 6), std::out_of_range);
}

TEST(StateAt, CellsOutsideTheirRowOrMomentsBeyondTheEndThrow)
{
    const Lesson lesson = LessonOf(BuildProgression(3, 0, 2), BuildProgression(2, 2, 1));
    // Cells count from 1, so 0 is as wrong as one past the end. The rows here hold 3, 2 and 5
    // cells, and the moments run from 0 to 5. The last line takes the largest valid moment and
    // cell together, so a limit set one too low is noticed as well.
    EXPECT_THROW(StateAt(lesson, 0, Row::A, 0), std::out_of_range);
    EXPECT_THROW(StateAt(lesson, 1, Row::A, 4), std::out_of_range);
    EXPECT_THROW(StateAt(lesson, 1, Row::B, 3), std::out_of_range);
    EXPECT_THROW(StateAt(lesson, 1, Row::C, 6), std::out_of_range);
    EXPECT_THROW(StateAt(lesson, 6, Row::C, 1), std::out_of_range);
    EXPECT_NO_THROW(StateAt(lesson, 5, Row::C, 5));
}

TEST(LessonFieldControls, AreTheFormsSixFieldsInTheOrderOfLessonFields)
{
    const Control edits[] = {Control::Edit1, Control::Edit2, Control::Edit3,
                             Control::Edit4, Control::Edit5, Control::Edit6};
    // The form of std::equal with two full ranges also compares their lengths, so a missing or
    // extra control fails the test. The begin and end come from two separate calls, which must
    // both refer to the same storage.
    EXPECT_TRUE(std::equal(LessonFieldControls().begin(), LessonFieldControls().end(), std::begin(edits)));
}

} // namespace
