// StartLesson reads the six fields as the form's two show buttons do: the
// same arrays where the form shows them, the form's message or error, named
// by its group, where it does not.
#include "lesson/Lesson.h"

#include <string>

#include <gtest/gtest.h>

#include "Bits.h"
#include "RecordingView.h"
#include "window/ErrorDisplay.h"
#include "window/Unit1.h"

using namespace mergedemo;

namespace {

// An empty problem means both clicks went through. After a problem the arrays hold whatever the
// form had by then, so the comparison reads them only when the lesson started.
struct FormOutcome {
    std::string problem;
    InputArray first;
    InputArray second;
};

// The form's own show buttons, a then b, on the same texts; the first
// message box or error display ends it, as the lesson's start ends.
FormOutcome ShowOnTheForm(const LessonFields& fields, char separator)
{
    RecordingView view;
    view.separator = separator;
    // Pairs text n with control n. The order is count, first element and step of a, then the same
    // three of b.
    for (std::size_t n = 0; n < fields.size(); ++n)
        view.fields[LessonFieldControls()[n]] = fields[n];
    TForm1 form(view);
    FormOutcome outcome;
    // A message box text does not say which array it concerns, so the group is put in front here.
    // An error's text is kept bare, as the expected texts in kCases show.
    const char* const groups[] = {"Первый массив: ", "Второй массив: "};
    for (const Control button : {Control::Button1, Control::Button2}) {
        if (const auto error = CatchError([&] { form.Click(button); })) {
            outcome.problem = *error;
            break;
        }
        // The loop stops at the first message, so one found after the second click must come from
        // the second button.
        if (!view.messages.empty()) {
            outcome.problem = groups[button == Control::Button1 ? 0 : 1] + view.messages.front().text;
            break;
        }
    }
    outcome.first = form.FirstArray;
    outcome.second = form.SecondArray;
    return outcome;
}

// ASSERT_EQ leaves only this helper, not the calling test, and it keeps the loop from comparing
// arrays of different length. Bits are compared because == would let -0 pass for +0. Slots past
// the count are not looked at.
void ExpectSameArray(const InputArray& got, const InputArray& want)
{
    ASSERT_EQ(got.count, want.count);
    for (std::size_t n = 0; n < want.count; ++n)
        EXPECT_EQ(BitsOf(got.elements[n]), BitsOf(want.elements[n])) << "element " << n + 1;
}

struct Case {
    const char* name;
    LessonFields fields;
    char separator;
    std::string problem; // empty where the lesson starts
};

// In the overflow row 1E308 grows by 1E307 a time: seven additions give 1.7E308, the eighth would
// give 1.8E308, above the largest double of about 1.797E308. A count of -1 expects the same
// message as 100.
const Case kCases[] = {
    {"the first example", {"3", "0", "2", "2", "2", "1"}, ',', ""},
    {"halves with the comma", {"3", "0,5", "0,5", "1", "0,75", "0"}, ',', ""},
    {"halves with the point", {"3", "0.5", "0.5", "1", "0.75", "0"}, '.', ""},
    {"both counts 0", {"0", "1", "1", "0", "1", "1"}, ',', ""},
    {"counts 99 and 99", {"99", "0", "1", "99", "-1", "1"}, ',', ""},
    {"hexadecimal count, blanks, lone comma", {"$A", " 1 ", ",", " 2", "-3", "1,"}, ',', ""},
    {"a pasted negative step descends", {"3", "1", "-1", "2", "0", "-2"}, ',', ""},
    {"empty count of a", {"", "1", "1", "2", "1", "1"}, ',', "Первый массив: Введите данные."},
    {"empty step of b", {"2", "1", "1", "2", "1", ""}, ',', "Второй массив: Введите данные."},
    {"count 100 in b", {"2", "1", "1", "100", "1", "1"}, ',', "Второй массив: Размерность не должна быть более 99."},
    {"a pasted negative count", {"-1", "1", "1", "2", "1", "1"}, ',', "Первый массив: Размерность не должна быть более 99."},
    {"two separators", {"3", "1,,5", "1", "2", "1", "1"}, ',', "'1,,5' is not a valid floating point value."},
    {"the comma under the point", {"3", "0,5", "1", "2", "1", "1"}, '.', "'0,5' is not a valid floating point value."},
    {"a count that is no integer", {"3", "1", "1", "2x", "1", "1"}, ',', "'2x' is not a valid integer value."},
    {"an element that overflows", {"99", "1E308", "1E307", "2", "1", "1"}, ',', "Floating point overflow."},
    {"a's problem first, b's unread", {"", "1", "1", "100", "1", "1"}, ',', "Первый массив: Введите данные."},
};

TEST(StartLesson, ProblemsAreTheFormsNamedByTheirGroup)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const LessonStart start = StartLesson(c.fields, c.separator);
        EXPECT_EQ(start.problem, c.problem);
        // A lesson exists exactly when there is no problem text, never both and never neither.
        EXPECT_EQ(start.lesson.has_value(), c.problem.empty());
    }
}

TEST(StartLesson, ReadsTheFieldsAsTheFormsShowButtons)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const FormOutcome form = ShowOnTheForm(c.fields, c.separator);
        const LessonStart start = StartLesson(c.fields, c.separator);
        EXPECT_EQ(start.problem, form.problem);
        if (start.lesson) {
            ExpectSameArray(start.lesson->first, form.first);
            ExpectSameArray(start.lesson->second, form.second);
            // One step places one element: 3 and 2 elements make 5 steps, two empty arrays none.
            EXPECT_EQ(start.lesson->Steps(), std::size_t{form.first.count} + form.second.count);
        }
    }
}

} // namespace
