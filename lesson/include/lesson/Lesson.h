// The lesson: the simple merge told one moment at a time, free of any
// toolkit. It reads the form's six fields as the form's show action does,
// keeps every moment of the merge (the start, then one per element that goes
// to c), and says each one in words: the narration, the cells' states, the
// counters, the self-test, the link to a moment and the printed trace. Every
// number in a sentence is NumberText's with the separator passed in;
// positions and counts are IntegerText's. The words are lesson/LessonTexts.h.
//
// The method, with a of n₁ elements, b of n₂, c the result, i = j = 1: for
// k = 1 to n₁ + n₂ the first of the four checks that holds decides the step
// (kCheckRules words them).
//
// A moment k is 0 (the start) to lesson.Steps(); a function given a larger
// one throws std::out_of_range. Nothing else throws but what a function's
// contract says (and a failed allocation); StartLesson and RestoreFragment
// are noexcept: their every problem is a sentence.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/Arrays.h"
#include "window/Controls.h"
// LessonFields, and FragmentOf, the link to a moment: the form's link opens
// the page with the same fragment.
#include "window/LessonLink.h"

namespace mergedemo {

// The six fields, in the order of LessonFields.
std::span<const Control, 6> LessonFieldControls();

// One moment of the merge. At the start (k = 0) nothing has been checked
// yet; at step k, i and j are as they were when the checks ran.
struct Moment {
    std::size_t k = 0;           // 0 the start, else the step 1 to n₁ + n₂
    std::size_t i = 1, j = 1;    // from 1, before the step
    int check = 0;               // the check that decided, 1 to 4 (0 at the start)
    bool compared = false;       // checks 3 and 4 compare a[i] with b[j]
    bool fromFirst = false;      // c[k] came from a
    double value = 0;            // the element that went to c[k]
    std::size_t iAfter = 1, jAfter = 1;
    std::size_t comparisons = 0; // made up to and including this step
};

// Both arrays and every moment, moments[0] the start.
//   {0, 2, 4} and {2, 3} -> checks 4, 4, 3, 3, 2; comparisons 1, 2, 3, 4, 4
struct Lesson {
    InputArray first;  // a
    InputArray second; // b
    std::vector<Moment> moments;
    std::size_t Steps() const { return moments.empty() ? 0 : moments.size() - 1; } // n₁ + n₂
};

// The moments of the merge of first and second, from MergeSteps: their
// values are MergeArrays' slots bit for bit.
Lesson LessonOf(const InputArray& first, const InputArray& second);

// The lesson of the six texts, read as the form's show action reads them
// (ShowArray, a then b), or the one sentence that says why there is none:
//   "", "1", "1", ...     -> "Первый массив: Введите данные."
//   ..., "100", "1", "1"  -> "Второй массив: Размерность не должна быть более 99."
//   "3", "1,,5", "1", ... -> "'1,,5' is not a valid floating point value."
struct LessonStart {
    std::optional<Lesson> lesson;
    std::string problem; // empty when there is a lesson
};
LessonStart StartLesson(const LessonFields& fields, char separator) noexcept;

// What the page pictures of moment k: the step as it was taken (the pair
// compared, the element that went to c, the check that decided), or, in the
// self-test, the moment before step k + 1, which it asks about (nothing
// compared, no check tried). The start is the same in both: before step 1.
enum class Picture { Step, Before };

// The cells' states at moment k, index from 1 within its row (c has
// n₁ + n₂ cells); an index outside its row throws std::out_of_range.
// Before step k + 1 (and at k = 0): in a, index < i taken, index == i
// current, the rest waiting; b likewise with j; in c, index <= k taken, the
// rest waiting. At step k: in a, index < i taken, index == i compared
// (checks 3, 4) or current (check 2: it goes to c uncompared), the rest
// waiting; b likewise with j and check 1; in c, index < k taken, index == k
// current, the rest waiting. i and j are those the step read.
enum class Row { A, B, C };
enum class CellState { Taken, Compared, Current, Waiting };
// How many cells a row has: n₁, n₂, and n₁ + n₂ in c.
std::size_t CellCount(const Lesson& lesson, Row row);
CellState StateAt(const Lesson& lesson, std::size_t k, Row row, std::size_t index, Picture picture = Picture::Step);
// An attribute value: "taken", "compared", "current", "waiting".
std::string_view StateName(CellState state);
// What a screen reader hears of a cell's state. In a and b: "уже в c",
// "ждёт"; before a step "на очереди" for a[i] and b[j]; at a step the one
// that went to c "сравнивается и уходит в c" or "уходит в c без сравнения",
// the other one compared "сравнивается и остаётся". In c: "заполнен",
// "заполнен на этом шаге", "пуст".
std::string_view SpokenState(const Lesson& lesson, std::size_t k, Row row, std::size_t index,
                             Picture picture = Picture::Step);
// A cell's name: (Row::B, 2) -> "b[2]".
std::string CellName(Row row, std::size_t index);

// Where i (Row::A) or j (Row::B) points after step k, which is where step
// k + 1 reads it: 1 at the start, n + 1 once its array is used up. Row::C
// has no pointer and throws std::invalid_argument.
std::size_t PointerAt(const Lesson& lesson, std::size_t k, Row row);

// How each of the four checks fared at moment k: at step k the checks
// before the deciding one were tried and failed, the deciding one held, the
// later ones were not tried; at the start and before a step none was tried.
enum class CheckResult { NotTried, Failed, Decided };
std::array<CheckResult, 4> CheckResults(const Lesson& lesson, std::size_t k, Picture picture = Picture::Step);
// An attribute value: "" (not tried), "no", "yes"; and what a reader is
// told beside the check: "", "не выполнена", "выполнена, решает шаг".
std::string_view CheckResultName(CheckResult result);
std::string_view SpokenCheckResult(CheckResult result);

// Where c[k] came from, with subscript digits: "a₂", "b₁₂"; "" at the start.
std::string Origin(const Moment& moment);

// c after moment k: the values of steps 1 to k.
std::vector<double> MergedUpTo(const Lesson& lesson, std::size_t k);

// What moment k says: the step's i and j as it read them, the check, and
// where i or j stands after it.
//   0: "Начало: i = 1, j = 1; n₁ = 3, n₂ = 2, всего шагов: 5."
//   3: "Шаг 3 из 5: i = 3, j = 1. Проверка 3: a[3] = 4 > b[1] = 2, поэтому
//       c[3] := b[1] = 2, и j растёт на 1: теперь j = 2."
// Equal elements at check 4 add that the first array's goes first; the last
// step adds "Слияние закончено.".
std::string Narration(const Lesson& lesson, std::size_t k, char separator);
// The reason alone of step k >= 1, from "Проверка N: " on, with the equal
// elements' sentence where it applies; k = 0 has none and gives "".
std::string StepReason(const Lesson& lesson, std::size_t k, char separator);

// "Шаг 3 из 5" (k = 0: "Шаг 0 из 5") and "Сравнений: 2", as at moment k.
std::string StepCounter(const Lesson& lesson, std::size_t k);
std::string ComparisonCounter(const Lesson& lesson, std::size_t k);
// Why the merge makes at most n₁ + n₂ − 1 comparisons, with this lesson's
// figure ("n₁ + n₂ − 1 = 4"); a sentence of its own when an array is empty.
std::string ComparisonBound(const Lesson& lesson);

// The self-test at moment k < Steps(): which check decides step k + 1?
//   QuizQuestion(lesson, 3) -> "Какая проверка решит шаг 4?"
// The sentence of the moment before it, with the i and j it will read:
//   QuizPrompt(lesson, 3) -> "Перед шагом 4: i = 3, j = 2. Какая проверка решит шаг 4?"
// Judge: "Верно. " or "Неверно. " and then StepReason of step k + 1. A
// chosen check outside 1 to 4 is wrong.
std::string QuizQuestion(const Lesson& lesson, std::size_t k);
std::string QuizPrompt(const Lesson& lesson, std::size_t k);
struct Judgement {
    bool correct = false;
    std::string sentence;
};
Judgement Judge(const Lesson& lesson, std::size_t k, int chosenCheck, char separator);
// "Верных ответов: 4 из 5."
std::string Tally(std::size_t correct, std::size_t asked);
// What the page says when it could not put the link to a moment on the
// clipboard: the address, to be copied by hand.
//   "Скопировать ссылку не удалось, скопируйте адрес вручную: https://..."
std::string CopyFailed(std::string_view address);
// The answers' captions, for checks 1 to 4: "Проверка 1" ... "Проверка 4".
std::array<std::string, 4> AnswerCaptions();

// The link to moment k is FragmentOf's (window/LessonLink.h).

// The moment a fragment links to (with or without its "#"): keys a and b,
// and k or none (the start), each once, in any order; three texts to a and to b, percent-decoded,
// each "." read as the separator in force and any other raw byte but "%",
// "&", ";" and "=" as itself; k plain decimal digits up to the lesson's
// steps. Otherwise one sentence says why it is ignored:
//   "Ссылка не подошла: Первый массив: Введите данные. Показан первый пример."
struct LessonLink {
    LessonFields fields;
    std::size_t k = 0;
    Lesson lesson;
};
struct RestoredLink {
    std::optional<LessonLink> link;
    std::string problem; // empty when there is a link
};
RestoredLink RestoreFragment(std::string_view fragment, char separator) noexcept;

// The examples of the lesson, each a pair of whole-number progressions: a
// first array's element going out before an equal one of the second; one
// array wholly below the other, each way round; equal elements only; an
// empty array.
struct Progression {
    int count = 0;
    int first = 0;
    int step = 0;
};
struct Example {
    Progression first;
    Progression second;
};
std::span<const Example> Examples();
// The six fields of an example: {3,0,2}/{2,2,1} -> "3", "0", "2", "2", "2", "1".
LessonFields FieldsOf(const Example& example);
// "0; 2; 4 и 2; 3"; an empty array is "пусто": "пусто и 1; 2; 3".
std::string ExampleCaption(const Example& example);

// The trace, printed and in the step log: one row per step k = 1 to
// Steps(), with i and j as the step read them, under these headings:
//   "k", "i", "j", "Проверка", "Элемент"
//   "3", "3", "1", "3",        "b₁ = 2"
using TraceRow = std::array<std::string, 5>;
std::array<std::string_view, 5> TraceHeadings();
// Throws std::out_of_range for k = 0 too, which has no row.
TraceRow TraceRowOf(const Lesson& lesson, std::size_t k, char separator);

// An array as the worksheet gives it: its name, its elements and count.
//   "a: 0; 2; 4 (n₁ = 3)"   "a: пусто (n₁ = 0)"
// Row::C throws std::invalid_argument.
std::string SheetArray(const Lesson& lesson, Row row, char separator);

} // namespace mergedemo
