/*
 * Builds a lesson from six texts or from two arrays, and tells how its cells, pointers and checks
 * stand at a given moment. StartLesson reads the arrays and hands them to LessonOf, which turns
 * each merge step into a Moment; the other functions only read those moments. Moment 0 is the
 * start, so moments[k] is step k itself. Functions that take k reach the moments through at()
 * first, which is what makes a k beyond the last step throw.
 */
#include "lesson/Lesson.h"

#include <stdexcept>

#include "Pattern.h"
#include "lesson/LessonTexts.h"
#include "logic/MergeSteps.h"
#include "logic/ShowArray.h"
#include "window/ErrorDisplay.h"
#include "window/Texts.h"
#include "window/Utf8.h"

namespace mergedemo {

namespace {

// The order counts: group g owns the texts 3g to 3g + 2, both in the list of controls and in
// StartLesson.
constexpr std::array<Control, 2> kGroupBoxes = {Control::GroupBox1, Control::GroupBox2};

// Two groups of three controls fill the six places exactly; a group added to kGroupBoxes would
// need a larger array here.
std::array<Control, 6> FieldControlsFromTable()
{
    std::array<Control, 6> fields{};
    std::size_t at = 0;
    for (const Control group : kGroupBoxes) {
        const GroupControls controls = GroupOf(group);
        for (const Control field : {controls.count, controls.first, controls.step})
            fields[at++] = field;
    }
    return fields;
}

// Reads one group as its show button does; a problem of the form's own is
// worded with the group's caption, a conversion's error escapes.
std::string ReadGroup(InputArray& array, Control group, const LessonFields& fields, std::size_t at, char separator)
{
    const ShowResult result = ShowArray(array, fields[at], fields[at + 1], fields[at + 2], separator);
    const std::string caption(TrimmedCaption(RowOf(group).caption));
    // An empty result means that the group was read; StartLesson goes on only while it gets one.
    switch (result.kind) {
    case ShowResult::Kind::Line: return {};
    case ShowResult::Kind::EmptyField: return caption + ": " + std::string(kEnterDataMessage);
    case ShowResult::Kind::CountOutOfRange: return caption + ": " + std::string(kCountTooLargeMessage);
    }
    return {};
}

// A cell of a or b at a step: before its array's position taken, at it
// compared or going out uncompared, beyond it waiting.
CellState InputCell(std::size_t index, std::size_t position, bool compared)
{
    // The position may be one past the last cell, when the array is used up; then every cell
    // counts as taken.
    if (index < position)
        return CellState::Taken;
    if (index > position)
        return CellState::Waiting;
    return compared ? CellState::Compared : CellState::Current;
}

// The subscript digits are ten code points in a row from U+2080, so each decimal digit is an
// offset: 12 becomes "₁₂".
std::string Subscript(std::size_t number)
{
    std::string text;
    for (const char digit : lesson::Count(number))
        AppendUtf8(U'\u2080' + static_cast<char32_t>(digit - '0'), text);
    return text;
}

} // namespace

std::size_t CellCount(const Lesson& lesson, Row row)
{
    switch (row) {
    case Row::A: return lesson.first.count;
    case Row::B: return lesson.second.count;
    case Row::C: return lesson.Steps();
    }
    return 0;
}

std::span<const Control, 6> LessonFieldControls()
{
    // Built once, at the first call. Being static, the array outlives the span that is handed out.
    static const std::array<Control, 6> fields = FieldControlsFromTable();
    return fields;
}

Lesson LessonOf(const InputArray& first, const InputArray& second)
{
    // The start goes in first: the numbering and the running count of comparisons below both build
    // on it.
    Lesson lesson{first, second, {Moment{}}};
    const std::vector<MergeStep> steps = MergeSteps(first, second);
    lesson.moments.reserve(steps.size() + 1);
    for (const MergeStep& step : steps) {
        Moment moment;
        // The size before the push is the step's number: 1 for the first step, as the start is
        // already there.
        moment.k = lesson.moments.size();
        moment.i = step.i + 1;
        moment.j = step.j + 1;
        // Relies on the values of step.test running from 0 in the order of the checks.
        moment.check = static_cast<int>(step.test) + 1;
        moment.compared = moment.check >= 3;
        moment.fromFirst = step.fromFirst;
        moment.value = step.value;
        // Just one of the two pointers moves in a step. In {0, 2, 4} and {2, 3}, step 3 has i = 3,
        // j = 1 and takes b[1] by check 3, so iAfter stays 3 and jAfter becomes 2.
        moment.iAfter = moment.i + (step.fromFirst ? 1 : 0);
        moment.jAfter = moment.j + (step.fromFirst ? 0 : 1);
        // A running total: steps decided by check 1 or 2 repeat the count of the moment before.
        moment.comparisons = lesson.moments.back().comparisons + (moment.compared ? 1 : 0);
        lesson.moments.push_back(moment);
    }
    return lesson;
}

LessonStart StartLesson(const LessonFields& fields, char separator) noexcept
{
    // Both arrays as the form's show buttons build them, a first; the first
    // problem ends the start, as the form's first message box would.
    LessonStart start;
    // An error thrown while a group is read or the moments are built comes out as text, so it can
    // be returned as the problem.
    const std::optional<std::string> error = CatchError([&] {
        InputArray arrays[2];
        // The test on the problem keeps the second group from being read after the first has
        // failed.
        for (std::size_t g = 0; g < kGroupBoxes.size() && start.problem.empty(); ++g)
            start.problem = ReadGroup(arrays[g], kGroupBoxes[g], fields, 3 * g, separator);
        if (start.problem.empty())
            start.lesson = LessonOf(arrays[0], arrays[1]);
    });
    if (error) {
        // Keeps the rule that a problem never comes together with a lesson.
        start.lesson.reset();
        start.problem = *error;
    }
    return start;
}

CellState StateAt(const Lesson& lesson, std::size_t k, Row row, std::size_t index, Picture picture)
{
    const Moment& moment = lesson.moments.at(k);
    // The index counts from 1, so 0 is refused as well as anything beyond the row.
    if (index < 1 || index > CellCount(lesson, row))
        throw std::out_of_range("StateAt: no such cell");
    // The start has no step of its own to picture, so it is shown as the moment before step 1
    // whatever picture is asked for.
    if (k == 0 || picture == Picture::Before) {
        // Settled after step k: a[i] and b[j] next in line, c filled to k.
        if (row == Row::C)
            return index <= k ? CellState::Taken : CellState::Waiting;
        // Uses the pointers after step k, and nothing counts as compared. A pointer of n + 1
        // leaves no current cell in its row.
        return InputCell(index, PointerAt(lesson, k, row), false);
    }
    // Here i and j are those the step read, not those after it. With check 2, b is used up and all
    // its cells are taken, while a[i] is current.
    switch (row) {
    case Row::A: return InputCell(index, moment.i, moment.compared);
    case Row::B: return InputCell(index, moment.j, moment.compared);
    case Row::C: break;
    }
    return index < k ? CellState::Taken : index == k ? CellState::Current : CellState::Waiting;
}

std::string_view StateName(CellState state)
{
    switch (state) {
    case CellState::Taken: return "taken";
    case CellState::Compared: return "compared";
    case CellState::Current: return "current";
    case CellState::Waiting: return "waiting";
    }
    return {};
}

std::string_view SpokenState(const Lesson& lesson, std::size_t k, Row row, std::size_t index, Picture picture)
{
    const CellState state = StateAt(lesson, k, row, index, picture);
    // Cells of c are never compared, so that case merely shares the wording of the current one.
    if (row == Row::C) {
        switch (state) {
        case CellState::Taken: return kSpokenFilled;
        case CellState::Compared:
        case CellState::Current: return kSpokenFilledNow;
        case CellState::Waiting: return kSpokenEmpty;
        }
    }
    const bool step = k > 0 && picture == Picture::Step;
    // True for the row whose element went to c: fromFirst has to be true for a and false for b.
    // The plain index is fine because StateAt has already checked k.
    const bool goes = step && lesson.moments[k].fromFirst == (row == Row::A);
    switch (state) {
    case CellState::Taken: return kSpokenTaken;
    case CellState::Compared: return goes ? kSpokenComparedGoes : kSpokenComparedStays;
    // At a step, a current cell in a or b can only be the one that went out uncompared, since a
    // compared pair has its own state.
    case CellState::Current: return step ? kSpokenGoesUncompared : kSpokenCurrent;
    case CellState::Waiting: return kSpokenWaiting;
    }
    return {};
}

std::size_t PointerAt(const Lesson& lesson, std::size_t k, Row row)
{
    const Moment& moment = lesson.moments.at(k);
    switch (row) {
    case Row::A: return moment.iAfter;
    case Row::B: return moment.jAfter;
    case Row::C: break;
    }
    // Reached for c only; a k out of range has thrown before.
    throw std::invalid_argument("PointerAt: c has no pointer");
}

std::array<CheckResult, 4> CheckResults(const Lesson& lesson, std::size_t k, Picture picture)
{
    const Moment& moment = lesson.moments.at(k);
    std::array<CheckResult, 4> results{};
    // The array starts out zeroed, and NotTried is the first enumerator, so all four read as not
    // tried.
    if (k == 0 || picture == Picture::Before)
        return results;
    for (int check = 1; check <= 4; ++check) {
        // With check 3 deciding, the results are Failed, Failed, Decided, NotTried.
        results[static_cast<std::size_t>(check - 1)] = check < moment.check    ? CheckResult::Failed
                                                       : check == moment.check ? CheckResult::Decided
                                                                               : CheckResult::NotTried;
    }
    return results;
}

std::string_view CheckResultName(CheckResult result)
{
    switch (result) {
    case CheckResult::NotTried: return "";
    case CheckResult::Failed: return "no";
    case CheckResult::Decided: return "yes";
    }
    return {};
}

std::string_view SpokenCheckResult(CheckResult result)
{
    switch (result) {
    case CheckResult::NotTried: return "";
    case CheckResult::Failed: return kCheckFailed;
    case CheckResult::Decided: return kCheckDecided;
    }
    return {};
}

std::string CellName(Row row, std::size_t index)
{
    // Indexed by the value of Row, so the names must keep the order of its enumerators.
    const char* const names[] = {"a[", "b[", "c["};
    return names[static_cast<int>(row)] + lesson::Count(index) + "]";
}

std::string Origin(const Moment& moment)
{
    if (moment.k == 0)
        return {};
    // Appended in place: GCC 12 at -O3 warns falsely of an overlap where a
    // literal is put before a temporary string.
    std::string origin = moment.fromFirst ? "a" : "b";
    // Takes the pointer from before the step, as iAfter or jAfter has already moved past the
    // element: step 3 of {0, 2, 4} and {2, 3} gives "b₁", not "b₂".
    origin += Subscript(moment.fromFirst ? moment.i : moment.j);
    return origin;
}

std::vector<double> MergedUpTo(const Lesson& lesson, std::size_t k)
{
    // Called only to throw for a k that is too large, as the loop below indexes unchecked.
    static_cast<void>(lesson.moments.at(k));
    std::vector<double> merged;
    merged.reserve(k);
    // Starts at 1 because the start carries no element; k = 0 gives an empty result.
    for (std::size_t step = 1; step <= k; ++step)
        merged.push_back(lesson.moments[step].value);
    return merged;
}

} // namespace mergedemo
