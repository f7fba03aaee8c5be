/*
 * Puts the moments of a lesson into words by filling the patterns of LessonTexts.h. Which check
 * decided and where the pointers stand is read from the Moment, not worked out again. Narration
 * and Judge both take their explanation from StepReason, so the lesson and the self-test explain a
 * step alike. Mind the two meanings of k: the quiz functions take the moment before the step they
 * speak of, k + 1, while the others speak of moment k itself.
 */
#include "lesson/Lesson.h"

#include <stdexcept>

#include "Pattern.h"
#include "lesson/LessonTexts.h"
#include "logic/Numbers.h"

namespace mergedemo {

using lesson::Count;
using lesson::Fill;

namespace {

// For callers that need a real step: both a k beyond the last and the start throw
// std::out_of_range.
const Moment& StepAt(const Lesson& lesson, std::size_t k)
{
    const Moment& moment = lesson.moments.at(k);
    if (k == 0)
        throw std::out_of_range("the start is no step");
    return moment;
}

std::string CheckSentence(const Lesson& lesson, const Moment& m, char separator)
{
    // Indexed by check - 1, so m must be a step: the start's check of 0 would fall before the
    // first pattern.
    constexpr std::string_view patterns[] = {kCheck1Pattern, kCheck2Pattern, kCheck3Pattern, kCheck4Pattern};
    // a[i] and b[j] where they exist; a check names only those it reads.
    const std::string a = m.i <= lesson.first.count ? NumberText(lesson.first.elements[m.i - 1], separator) : "";
    // Once b is used up, j is n₂ + 1 and there is no element to read; the test keeps the index
    // within the count.
    const std::string b = m.j <= lesson.second.count ? NumberText(lesson.second.elements[m.j - 1], separator) : "";
    // One list serves all four patterns, since Fill passes over slots that a pattern does not
    // name. The slot next is the new place of the pointer that moved.
    return Fill(patterns[m.check - 1], {{"i", Count(m.i)}, {"j", Count(m.j)}, {"k", Count(m.k)},
                                        {"n1", Count(lesson.first.count)}, {"n2", Count(lesson.second.count)},
                                        {"a", a}, {"b", b}, {"next", Count(m.fromFirst ? m.iAfter : m.jAfter)}});
}

// Equal elements are what makes the merge stable: the fourth check lets
// the first array's go first.
bool EqualElements(const Lesson& lesson, const Moment& m)
{
    // Testing the check first also guards the reads: check 4 compares a pair, so both i and j
    // point at elements.
    return m.check == 4 && lesson.first.elements[m.i - 1] == lesson.second.elements[m.j - 1];
}

std::string Joined(const std::vector<std::string>& parts)
{
    // The separator goes in front of a part once there is text, so none leads or trails; this
    // counts on parts that are not empty.
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += kElementSeparator;
        text += part;
    }
    return text;
}

std::string ProgressionCaption(const Progression& p)
{
    // A count of zero or less is worded as an empty array.
    if (p.count <= 0)
        return std::string(kEmptyExample);
    std::vector<std::string> elements;
    // Widened before multiplying, so that the product is not formed in int. {3, 0, 2} gives 0, 2
    // and 4.
    for (int k = 0; k < p.count; ++k)
        elements.push_back(IntegerText(static_cast<long long>(p.first) + static_cast<long long>(k) * p.step));
    return Joined(elements);
}

// The first entry doubles as the lesson a session opens with and falls back to after a bad link,
// so it must be readable and its place matters. A step of 0, as in {3, 1, 0}, repeats one value:
// 1, 1, 1.
constexpr std::array kExamples = {
    Example{{3, 0, 2}, {2, 2, 1}},
    Example{{2, 1, 1}, {2, 5, 1}},
    Example{{2, 5, 1}, {2, 1, 1}},
    Example{{3, 1, 0}, {2, 1, 0}},
    Example{{0, 0, 0}, {3, 1, 1}},
};

} // namespace

std::string StepReason(const Lesson& lesson, std::size_t k, char separator)
{
    if (k == 0) {
        // Called for its check alone: a lesson without any moments throws even for the start.
        static_cast<void>(lesson.moments.at(k));
        return {};
    }
    const Moment& m = StepAt(lesson, k);
    std::string text = CheckSentence(lesson, m, separator);
    if (EqualElements(lesson, m))
        (text += ' ') += kEqualElements;
    return text;
}

std::string Narration(const Lesson& lesson, std::size_t k, char separator)
{
    if (k == 0) {
        static_cast<void>(lesson.moments.at(k));
        // No steps means that both arrays are empty; the start is then the only moment.
        if (lesson.Steps() == 0)
            return std::string(kNothingToMerge);
        return Fill(kStartPattern, {{"n1", Count(lesson.first.count)}, {"n2", Count(lesson.second.count)},
                                    {"steps", Count(lesson.Steps())}});
    }
    const Moment& m = StepAt(lesson, k);
    std::string text = Fill(kStepHeadPattern, {{"counter", StepCounter(lesson, k)}, {"i", Count(m.i)}, {"j", Count(m.j)}});
    // The reason follows the head after one space, and StepReason brings the sentence on equal
    // elements with it.
    text += ' ' + StepReason(lesson, k, separator);
    if (k == lesson.Steps())
        (text += ' ') += kMergeDone;
    return text;
}

std::string StepCounter(const Lesson& lesson, std::size_t k)
{
    // The counter itself does not need the moment; this call only refuses a k beyond the last
    // step.
    static_cast<void>(lesson.moments.at(k));
    return Fill(kStepCounterPattern, {{"k", Count(k)}, {"steps", Count(lesson.Steps())}});
}

std::string ComparisonCounter(const Lesson& lesson, std::size_t k)
{
    return Fill(kComparisonCounterPattern, {{"count", Count(lesson.moments.at(k).comparisons)}});
}

std::string ComparisonBound(const Lesson& lesson)
{
    const std::size_t n1 = lesson.first.count;
    const std::size_t n2 = lesson.second.count;
    // Tested first because 0 + 0 - 1 would wrap around in an unsigned type. With one array empty
    // no pair is ever compared, hence the second sentence. Otherwise at least the last element
    // goes out uncompared: 3 and 2 elements give a bound of 4.
    if (n1 == 0 && n2 == 0)
        return std::string(kBothEmptyBound);
    if (n1 == 0 || n2 == 0)
        return std::string(kOneEmptyBound);
    return Fill(kComparisonBoundPattern, {{"bound", Count(n1 + n2 - 1)}});
}

std::string QuizQuestion(const Lesson& lesson, std::size_t k)
{
    // Called for its check only: there has to be a step k + 1 to ask about.
    StepAt(lesson, k + 1);
    return Fill(kQuizQuestionPattern, {{"k", Count(k + 1)}});
}

std::string QuizPrompt(const Lesson& lesson, std::size_t k)
{
    const Moment& before = lesson.moments.at(k);
    // Where the pointers stand after moment k is where step k + 1 reads them.
    return Fill(kQuizPromptPattern, {{"k", Count(k + 1)}, {"i", Count(before.iAfter)}, {"j", Count(before.jAfter)},
                                     {"question", QuizQuestion(lesson, k)}});
}

Judgement Judge(const Lesson& lesson, std::size_t k, int chosenCheck, char separator)
{
    // k is the moment before the step judged, so the last moment throws. The chosen check is only
    // compared, never used as an index, so any number may come in.
    const bool correct = StepAt(lesson, k + 1).check == chosenCheck;
    return {correct, std::string(correct ? kCorrect : kWrong) + ' ' + StepReason(lesson, k + 1, separator)};
}

std::string CopyFailed(std::string_view address)
{
    return Fill(kCopyFailedPattern, {{"address", std::string(address)}});
}

std::string Tally(std::size_t correct, std::size_t asked)
{
    return Fill(kTallyPattern, {{"correct", Count(correct)}, {"asked", Count(asked)}});
}

std::array<std::string, 4> AnswerCaptions()
{
    std::array<std::string, 4> captions;
    for (std::size_t check = 1; check <= captions.size(); ++check)
        captions[check - 1] = Fill(kAnswerCaptionPattern, {{"check", Count(check)}});
    return captions;
}

std::span<const Example> Examples()
{
    // The examples have static storage, so the span stays valid for the whole run.
    return kExamples;
}

LessonFields FieldsOf(const Example& example)
{
    const Progression& a = example.first;
    const Progression& b = example.second;
    LessonFields fields;
    std::size_t at = 0;
    // Must keep the order of the form's fields, a's three and then b's, because StartLesson finds
    // the texts by position.
    for (const int value : {a.count, a.first, a.step, b.count, b.first, b.step})
        fields[at++] = IntegerText(value);
    return fields;
}

std::string ExampleCaption(const Example& example)
{
    return ProgressionCaption(example.first) + std::string(kExampleJoin) + ProgressionCaption(example.second);
}

std::array<std::string_view, 5> TraceHeadings()
{
    return {kTraceStep, kTraceI, kTraceJ, kTraceCheck, kTraceElement};
}

TraceRow TraceRowOf(const Lesson& lesson, std::size_t k, char separator)
{
    // Throws for the start, which has no row. The i and j printed are those the step read.
    const Moment& m = StepAt(lesson, k);
    return {Count(k), Count(m.i), Count(m.j), Count(static_cast<std::size_t>(m.check)),
            Origin(m) + " = " + NumberText(m.value, separator)};
}

std::string SheetArray(const Lesson& lesson, Row row, char separator)
{
    // Has to come first: the choices below take every row other than a for b.
    if (row == Row::C)
        throw std::invalid_argument("SheetArray: c is the task");
    const InputArray& array = row == Row::A ? lesson.first : lesson.second;
    std::vector<std::string> elements;
    // Goes by count, which says how many elements are in use.
    for (std::size_t n = 0; n < array.count; ++n)
        elements.push_back(NumberText(array.elements[n], separator));
    return Fill(kSheetArrayPattern, {{"name", std::string(row == Row::A ? kRowA : kRowB)},
                                     {"elements", elements.empty() ? std::string(kEmptyExample) : Joined(elements)},
                                     {"count", row == Row::A ? "n₁" : "n₂"}, {"n", Count(array.count)}});
}

} // namespace mergedemo
