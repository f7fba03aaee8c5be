// What the lesson says: the narration of each kind of moment under both
// separators, the counters and the bound on comparisons, the cells'
// origins, the self-test, the examples and the printed trace.
#include "lesson/Lesson.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

// A refused lesson is recorded as a failure here and replaced by an empty one. ASSERT can't be
// used because the function returns a value. The empty lesson has no moments, so asking it to
// narrate even moment 0 throws out_of_range.
Lesson Started(const LessonFields& fields, char separator)
{
    const LessonStart start = StartLesson(fields, separator);
    EXPECT_EQ(start.problem, "");
    return start.lesson.value_or(Lesson{});
}

// The six texts are count, first element and step for the first array, then the same for the
// second. This lesson is the main one below because it meets a tie, ends with b used up, and runs
// through checks 4, 4, 3, 3, 2.
const LessonFields kStable = {"3", "0", "2", "2", "2", "1"};      // 0 2 4 and 2 3
const LessonFields kBelow = {"2", "1", "1", "2", "5", "1"};       // 1 2 and 5 6
// The arrays are 0.5 0.75 and 0.6, which interleave: a's first, then b's only element, then a's
// second. The single step of 0 has no effect, because the second array has one element.
const LessonFields kHalvesComma = {"2", "0,5", "0,25", "1", "0,6", "0"};
const LessonFields kHalvesPoint = {"2", "0.5", "0.25", "1", "0.6", "0"};
const LessonFields kNone = {"0", "0", "0", "0", "0", "0"};
const LessonFields kFirstEmpty = {"0", "0", "0", "3", "1", "1"};
const LessonFields kThirteen = {"0", "0", "0", "13", "1", "1"};   // b alone, 1 to 13

TEST(Narration, SaysEachKindOfMoment)
{
    struct Case {
        const char* name;
        // This has to stay a reference to one of the named constants. The loop compares its
        // address with that of kHalvesPoint to choose the separator for reading, and a copy would
        // have another address and be read under the comma.
        const LessonFields& fields;
        char separator;
        std::size_t k;
        std::string text;
    };
    // Together the rows reach each of the four checks, with the additions that depend on the
    // moment. Only a tie brings the sentence on equal elements, and only a last step ends with the
    // words that the merge is finished. With a empty, check 1 holds from the first step, since i =
    // 1 > n₁ = 0.
    const Case cases[] = {
        {"the start", kStable, ',', 0, "Начало: i = 1, j = 1; n₁ = 3, n₂ = 2, всего шагов: 5."},
        {"the start with a empty", kFirstEmpty, ',', 0, "Начало: i = 1, j = 1; n₁ = 0, n₂ = 3, всего шагов: 3."},
        {"nothing to merge", kNone, ',', 0, "Начало: оба массива пусты, сливать нечего."},
        {"check 4", kStable, ',', 1,
         "Шаг 1 из 5: i = 1, j = 1. Проверка 4: a[1] = 0 ≤ b[1] = 2, поэтому c[1] := a[1] = 0, и i растёт на 1: "
         "теперь i = 2."},
        {"check 4 on equal elements", kStable, ',', 2,
         "Шаг 2 из 5: i = 2, j = 1. Проверка 4: a[2] = 2 ≤ b[1] = 2, поэтому c[2] := a[2] = 2, и i растёт на 1: "
         "теперь i = 3. Элементы равны, и первым идёт элемент первого массива: так слияние сохраняет порядок равных."},
        {"check 3", kStable, ',', 3,
         "Шаг 3 из 5: i = 3, j = 1. Проверка 3: a[3] = 4 > b[1] = 2, поэтому c[3] := b[1] = 2, и j растёт на 1: "
         "теперь j = 2."},
        {"check 2 on the last step", kStable, ',', 5,
         "Шаг 5 из 5: i = 3, j = 3. Проверка 2: j > n₂ (3 > 2), второй массив исчерпан, поэтому c[5] := a[3] = 4, "
         "и i растёт на 1: теперь i = 4. Слияние закончено."},
        {"check 1", kBelow, ',', 3,
         "Шаг 3 из 4: i = 3, j = 1. Проверка 1: i > n₁ (3 > 2), первый массив исчерпан, поэтому c[3] := b[1] = 5, "
         "и j растёт на 1: теперь j = 2."},
        {"check 1 on the last step", kFirstEmpty, ',', 3,
         "Шаг 3 из 3: i = 1, j = 3. Проверка 1: i > n₁ (1 > 0), первый массив исчерпан, поэтому c[3] := b[3] = 3, "
         "и j растёт на 1: теперь j = 4. Слияние закончено."},
        {"fractions with the comma", kHalvesComma, ',', 2,
         "Шаг 2 из 3: i = 2, j = 1. Проверка 3: a[2] = 0,75 > b[1] = 0,6, поэтому c[2] := b[1] = 0,6, и j растёт на 1: "
         "теперь j = 2."},
        {"fractions with the point", kHalvesPoint, '.', 2,
         "Шаг 2 из 3: i = 2, j = 1. Проверка 3: a[2] = 0.75 > b[1] = 0.6, поэтому c[2] := b[1] = 0.6, и j растёт на 1: "
         "теперь j = 2."},
        {"the last step with the point", kHalvesPoint, '.', 3,
         "Шаг 3 из 3: i = 2, j = 2. Проверка 2: j > n₂ (2 > 1), второй массив исчерпан, поэтому c[3] := a[2] = 0.75, "
         "и i растёт на 1: теперь i = 3. Слияние закончено."},
        {"the point's lesson told with the comma", kHalvesPoint, ',', 1,
         "Шаг 1 из 3: i = 1, j = 1. Проверка 4: a[1] = 0,5 ≤ b[1] = 0,6, поэтому c[1] := a[1] = 0,5, и i растёт на 1: "
         "теперь i = 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point's fields are read under the point, whatever tells them.
        const Lesson lesson = Started(c.fields, &c.fields == &kHalvesPoint ? '.' : ',');
        // The separator used for telling is independent of the one used for reading, because the
        // lesson keeps numbers, not the typed texts. The same 0.5 is told as 0,5 or 0.5 according
        // to this argument.
        EXPECT_EQ(Narration(lesson, c.k, c.separator), c.text);
    }
}

// The reason is the narration without "Шаг k из n: i = .., j = .. " before it
// and without the end's "Слияние закончено." after it; the start has none.
TEST(Narration, TheReasonOfEachStepAlone)
{
    const Lesson lesson = Started(kStable, ',');
    // The index is the moment k, and the first entry is empty because no check has been decided at
    // the start. Entry 5 ends at the new i, although step 5 is the last: the closing words belong
    // to the narration alone.
    const char* const reasons[] = {
        "",
        "Проверка 4: a[1] = 0 ≤ b[1] = 2, поэтому c[1] := a[1] = 0, и i растёт на 1: теперь i = 2.",
        "Проверка 4: a[2] = 2 ≤ b[1] = 2, поэтому c[2] := a[2] = 2, и i растёт на 1: теперь i = 3. "
        "Элементы равны, и первым идёт элемент первого массива: так слияние сохраняет порядок равных.",
        "Проверка 3: a[3] = 4 > b[1] = 2, поэтому c[3] := b[1] = 2, и j растёт на 1: теперь j = 2.",
        "Проверка 3: a[3] = 4 > b[2] = 3, поэтому c[4] := b[2] = 3, и j растёт на 1: теперь j = 3.",
        "Проверка 2: j > n₂ (3 > 2), второй массив исчерпан, поэтому c[5] := a[3] = 4, и i растёт на 1: "
        "теперь i = 4.",
    };
    // This fatal check comes first because the loop indexes reasons by k up to and including
    // Steps(), and a longer lesson would read past the array.
    ASSERT_EQ(lesson.Steps() + 1, std::size(reasons));
    for (std::size_t k = 0; k <= lesson.Steps(); ++k)
        EXPECT_EQ(StepReason(lesson, k, ','), reasons[k]) << "k=" << k;
    EXPECT_EQ(Narration(lesson, 4, ','),
              "Шаг 4 из 5: i = 3, j = 2. Проверка 3: a[3] = 4 > b[2] = 3, поэтому c[4] := b[2] = 3, и j растёт на 1: "
              "теперь j = 3.");
}

TEST(Narration, MomentsBeyondTheEndThrow)
{
    const Lesson lesson = Started(kStable, ',');
    // The lesson has moments 0 to 5, so 6 is the first that must be refused, and each of these
    // functions has to check it for itself.
    EXPECT_THROW(Narration(lesson, 6, ','), std::out_of_range);
    EXPECT_THROW(StepReason(lesson, 6, ','), std::out_of_range);
    EXPECT_THROW(StepCounter(lesson, 6), std::out_of_range);
    EXPECT_THROW(ComparisonCounter(lesson, 6), std::out_of_range);
    // A default Lesson lacks even the start moment, so 0 is already out of range. It differs from
    // a lesson of two empty arrays, which has a start and narrates it.
    EXPECT_THROW(Narration(Lesson{}, 0, ','), std::out_of_range);
}

TEST(Counters, CountStepsAndComparisonsAsTheyStand)
{
    const Lesson lesson = Started(kStable, ',');
    // There are six texts for five steps because the start is counted too, as step 0.
    const char* const steps[] = {"Шаг 0 из 5", "Шаг 1 из 5", "Шаг 2 из 5", "Шаг 3 из 5", "Шаг 4 из 5", "Шаг 5 из 5"};
    // Checks 4, 4, 3, 3 compare; check 2 does not.
    const char* const comparisons[] = {"Сравнений: 0", "Сравнений: 1", "Сравнений: 2",
                                       "Сравнений: 3", "Сравнений: 4", "Сравнений: 4"};
    for (std::size_t k = 0; k <= lesson.Steps(); ++k) {
        EXPECT_EQ(StepCounter(lesson, k), steps[k]);
        EXPECT_EQ(ComparisonCounter(lesson, k), comparisons[k]);
    }
}

TEST(Counters, TheBoundOnComparisons)
{
    // The bound is 3 + 2 - 1 = 4, and this lesson reaches it: its first four steps compare and the
    // fifth does not.
    EXPECT_EQ(ComparisonBound(Started(kStable, ',')),
              "Сравнений не больше, чем n₁ + n₂ − 1 = 4: каждое сравнение отправляет в c один элемент, а когда "
              "один из массивов исчерпан, остальные идут в c без сравнений, и хотя бы последний элемент всегда идёт так.");
    // Only the number is searched for here, 99 + 99 - 1 = 197. The colon after it keeps a longer
    // number that begins with 197 from matching.
    EXPECT_NE(ComparisonBound(Started({"99", "0", "1", "99", "0", "1"}, ',')).find("n₁ + n₂ − 1 = 197:"),
              std::string::npos);
    // Either array may be the empty one, and the sentence is the same for both. Two empty arrays
    // need a sentence of their own, since there is no other array whose elements could move.
    EXPECT_EQ(ComparisonBound(Started(kFirstEmpty, ',')),
              "Один из массивов пуст, поэтому сравнений нет: элементы другого идут в c по порядку.");
    EXPECT_EQ(ComparisonBound(Started({"2", "1", "1", "0", "0", "0"}, ',')),
              "Один из массивов пуст, поэтому сравнений нет: элементы другого идут в c по порядку.");
    EXPECT_EQ(ComparisonBound(Started(kNone, ',')), "Оба массива пусты: сливать нечего, и сравнений нет.");
}

TEST(Origin, NamesTheCellWithSubscriptDigits)
{
    const Lesson stable = Started(kStable, ',');
    const Lesson thirteen = Started(kThirteen, ',');
    // The start wrote no element, so it has no origin to name. The later moments name the cell
    // read at that step, not the cell of c: moment 3 fills c[3] but comes from b₁.
    EXPECT_EQ(Origin(stable.moments[0]), "");
    EXPECT_EQ(Origin(stable.moments[2]), "a₂");
    EXPECT_EQ(Origin(stable.moments[3]), "b₁");
    EXPECT_EQ(Origin(stable.moments[5]), "a₃");
    // With a empty, step k takes b's element k, so moments 10 and 12 reach two-digit subscripts,
    // the zero among them.
    EXPECT_EQ(Origin(thirteen.moments[10]), "b₁₀");
    EXPECT_EQ(Origin(thirteen.moments[12]), "b₁₂");
}

TEST(Cells, NamesAndWords)
{
    // A cell's name depends only on the row and the index, with no lesson to check against. 198 is
    // the highest index c can have, with 99 elements in each array.
    EXPECT_EQ(CellName(Row::A, 1), "a[1]");
    EXPECT_EQ(CellName(Row::B, 12), "b[12]");
    EXPECT_EQ(CellName(Row::C, 198), "c[198]");
    EXPECT_EQ(StateName(CellState::Compared), "compared");
}

// What a reader hears of each cell: at a step, which of the two compared
// went to c and which stays; the one that goes uncompared; before a step,
// the two next in line.
TEST(Cells, EachCellSaysWhatTheMomentDidWithIt)
{
    const Lesson stable = Started(kStable, ',');
    const Lesson below = Started(kBelow, ',');
    struct Case {
        const char* name;
        const Lesson& lesson;
        std::size_t k;
        Picture picture;
        Row row;
        std::vector<std::string> words;
    };
    // The words say more than the states do. Two compared cells share one state but are told apart
    // by where they go: at step 3, 4 > 2 sends b[1] to c and a[3] stays. A current cell is next in
    // line at the start and before a step, but at a step decided by check 1 or 2 it goes to c
    // uncompared.
    const Case cases[] = {
        {"the start: the fronts next in line", stable, 0, Picture::Step, Row::A, {"на очереди", "ждёт", "ждёт"}},
        {"step 1: a[1] goes, b[1] stays", stable, 1, Picture::Step, Row::A, {"сравнивается и уходит в c", "ждёт", "ждёт"}},
        {"step 1: b[1] compared and stays", stable, 1, Picture::Step, Row::B, {"сравнивается и остаётся", "ждёт"}},
        {"step 3: b[1] goes", stable, 3, Picture::Step, Row::B, {"сравнивается и уходит в c", "ждёт"}},
        {"step 3: a[3] stays", stable, 3, Picture::Step, Row::A, {"уже в c", "уже в c", "сравнивается и остаётся"}},
        {"the last step: a[3] goes uncompared", stable, 5, Picture::Step, Row::A, {"уже в c", "уже в c", "уходит в c без сравнения"}},
        {"check 1: b[1] goes uncompared", below, 3, Picture::Step, Row::B, {"уходит в c без сравнения", "ждёт"}},
        {"before step 3: a[3] and b[1] next in line", stable, 2, Picture::Before, Row::A, {"уже в c", "уже в c", "на очереди"}},
        {"c at step 2", stable, 2, Picture::Step, Row::C, {"заполнен", "заполнен на этом шаге", "пуст", "пуст", "пуст"}},
        {"c before step 3", stable, 2, Picture::Before, Row::C, {"заполнен", "заполнен", "пуст", "пуст", "пуст"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words;
        // The loop covers the whole row, and the vectors are compared with their lengths, so a
        // wrong CellCount fails as surely as a wrong word.
        for (std::size_t index = 1; index <= CellCount(c.lesson, c.row); ++index)
            words.emplace_back(SpokenState(c.lesson, c.k, c.row, index, c.picture));
        EXPECT_EQ(words, c.words);
    }
}

TEST(Quiz, AsksForTheNextStepAndJudgesWithItsReason)
{
    const Lesson lesson = Started(kStable, ',');
    // The argument is the moment reached so far, and the question concerns the step after it, so 0
    // asks about step 1. Moment 5 is the end of this lesson, with no next step to ask about, and
    // it throws.
    EXPECT_EQ(QuizQuestion(lesson, 0), "Какая проверка решит шаг 1?");
    EXPECT_EQ(QuizQuestion(lesson, 3), "Какая проверка решит шаг 4?");
    EXPECT_THROW(QuizQuestion(lesson, 5), std::out_of_range);
    // The moment before the step asked names the i and j it will read.
    EXPECT_EQ(QuizPrompt(lesson, 0), "Перед шагом 1: i = 1, j = 1. Какая проверка решит шаг 1?");
    EXPECT_EQ(QuizPrompt(lesson, 2), "Перед шагом 3: i = 3, j = 1. Какая проверка решит шаг 3?");
    EXPECT_EQ(QuizPrompt(lesson, 4), "Перед шагом 5: i = 3, j = 3. Какая проверка решит шаг 5?");
    EXPECT_THROW(QuizPrompt(lesson, 5), std::out_of_range);

    struct Case {
        const char* name;
        std::size_t k;
        int chosen;
        bool correct;
        std::string sentence;
    };
    // k is again the moment before the step judged: at k = 1 the answer is about step 2, where 2 ≤
    // 2 makes check 4 decide and 3 is wrong. Right or wrong, the sentence goes on with the same
    // reason that StepReason gives for step k + 1. An answer of 0 names no check and counts as
    // wrong without a throw.
    const Case cases[] = {
        {"check 4 chosen at the start", 0, 4, true,
         "Верно. Проверка 4: a[1] = 0 ≤ b[1] = 2, поэтому c[1] := a[1] = 0, и i растёт на 1: теперь i = 2."},
        {"check 3 taken for the equal elements", 1, 3, false,
         "Неверно. Проверка 4: a[2] = 2 ≤ b[1] = 2, поэтому c[2] := a[2] = 2, и i растёт на 1: теперь i = 3. "
         "Элементы равны, и первым идёт элемент первого массива: так слияние сохраняет порядок равных."},
        {"check 2 on the last step", 4, 2, true,
         "Верно. Проверка 2: j > n₂ (3 > 2), второй массив исчерпан, поэтому c[5] := a[3] = 4, и i растёт на 1: "
         "теперь i = 4."},
        {"an answer that is no check", 2, 0, false,
         "Неверно. Проверка 3: a[3] = 4 > b[1] = 2, поэтому c[3] := b[1] = 2, и j растёт на 1: теперь j = 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Judgement judgement = Judge(lesson, c.k, c.chosen, ',');
        EXPECT_EQ(judgement.correct, c.correct);
        EXPECT_EQ(judgement.sentence, c.sentence);
    }
    EXPECT_THROW(Judge(lesson, 5, 2, ','), std::out_of_range);

    EXPECT_EQ(Tally(4, 5), "Верных ответов: 4 из 5.");
    // A tally before any answer is a valid one and must print plain zeros.
    EXPECT_EQ(Tally(0, 0), "Верных ответов: 0 из 0.");
    // The address is repeated unchanged, marks and all, because the reader is asked to copy it by
    // hand.
    EXPECT_EQ(CopyFailed("https://example.org/sort_sliyaniem/#a=1;0;0&b=0;0;0&k=1"),
              "Скопировать ссылку не удалось, скопируйте адрес вручную: "
              "https://example.org/sort_sliyaniem/#a=1;0;0&b=0;0;0&k=1");
    EXPECT_EQ(AnswerCaptions(), (std::array<std::string, 4>{"Проверка 1", "Проверка 2", "Проверка 3", "Проверка 4"}));
}

TEST(Examples, CaptionsAndFields)
{
    const char* const captions[] = {"0; 2; 4 и 2; 3", "1; 2 и 5; 6", "5; 6 и 1; 2", "1; 1; 1 и 1; 1", "пусто и 1; 2; 3"};
    // The sizes must match before the loop, which uses one index for both the examples and the
    // captions.
    ASSERT_EQ(Examples().size(), std::size(captions));
    for (std::size_t e = 0; e < Examples().size(); ++e) {
        SCOPED_TRACE(captions[e]);
        EXPECT_EQ(ExampleCaption(Examples()[e]), captions[e]);
        // Each example starts a lesson whose arrays its caption shows.
        const LessonStart start = StartLesson(FieldsOf(Examples()[e]), ',');
        ASSERT_TRUE(start.lesson.has_value()) << start.problem;
        std::string shown;
        // The caption is rebuilt from the arrays the lesson really holds, so a caption that
        // disagrees with its fields is caught. Pointers let the loop visit both arrays without
        // copying them.
        for (const InputArray* array : {&start.lesson->first, &start.lesson->second}) {
            std::string elements;
            for (std::size_t n = 0; n < array->count; ++n)
                elements += (n == 0 ? "" : "; ") + std::to_string(static_cast<int>(array->elements[n]));
            // The joining word goes in only once something stands before it, and an array without
            // elements is shown by a word. The last example thus becomes "пусто и 1; 2; 3".
            shown += (shown.empty() ? "" : " и ") + (elements.empty() ? std::string("пусто") : elements);
        }
        EXPECT_EQ(shown, captions[e]);
    }
    // The first example must have exactly the fields of kStable, texts included, not merely the
    // same arrays.
    EXPECT_EQ(FieldsOf(Examples()[0]), kStable);
}

TEST(Trace, OneRowPerStepUnderTheHeadings)
{
    EXPECT_EQ(TraceHeadings(), (std::array<std::string_view, 5>{"k", "i", "j", "Проверка", "Элемент"}));
    const Lesson lesson = Started(kStable, ',');
    // The table starts at step 1, so step k is found at k - 1. The i and j are those the step
    // reads, not those it leaves behind: the last row has i = 3, although i becomes 4 afterwards.
    const TraceRow rows[] = {
        {"1", "1", "1", "4", "a₁ = 0"}, {"2", "2", "1", "4", "a₂ = 2"}, {"3", "3", "1", "3", "b₁ = 2"},
        {"4", "3", "2", "3", "b₂ = 3"}, {"5", "3", "3", "2", "a₃ = 4"},
    };
    for (std::size_t k = 1; k <= lesson.Steps(); ++k)
        EXPECT_EQ(TraceRowOf(lesson, k, ','), rows[k - 1]) << "k=" << k;
    // A trace has rows for steps only. The start is therefore refused here, although the narration
    // and the counters accept it.
    EXPECT_THROW(TraceRowOf(lesson, 0, ','), std::out_of_range);
    EXPECT_THROW(TraceRowOf(lesson, 6, ','), std::out_of_range);

    const Lesson halves = Started(kHalvesPoint, '.');
    // Step 3 takes what is left of 0.5 0.75 once b's 0.6 is used up, so check 2 decides it with i
    // = 2 and j = 2. The lesson was read with the point, and only the printed value follows the
    // separator passed here.
    EXPECT_EQ(TraceRowOf(halves, 3, ','), (TraceRow{"3", "2", "2", "2", "a₂ = 0,75"}));
    EXPECT_EQ(TraceRowOf(halves, 3, '.'), (TraceRow{"3", "2", "2", "2", "a₂ = 0.75"}));
}

TEST(Trace, TheWorksheetGivesBothArraysWithTheirCounts)
{
    const Lesson halves = Started(kHalvesPoint, '.');
    // The elements are joined with a semicolon, which keeps them apart even when the comma is the
    // decimal separator.
    EXPECT_EQ(SheetArray(halves, Row::A, ','), "a: 0,5; 0,75 (n₁ = 2)");
    EXPECT_EQ(SheetArray(halves, Row::B, '.'), "b: 0.6 (n₂ = 1)");
    const Lesson firstEmpty = Started(kFirstEmpty, ',');
    EXPECT_EQ(SheetArray(firstEmpty, Row::A, ','), "a: пусто (n₁ = 0)");
    EXPECT_EQ(SheetArray(firstEmpty, Row::B, ','), "b: 1; 2; 3 (n₂ = 3)");
    // Only the two given arrays have such a line. Row C is refused as a wrong argument, the same
    // kind of error PointerAt gives for it.
    EXPECT_THROW(SheetArray(firstEmpty, Row::C, ','), std::invalid_argument);
}

} // namespace
