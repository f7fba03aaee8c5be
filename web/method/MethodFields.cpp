// The fields of the method's page (sort_sliyaniem/index.html): its
// controls' captions and the first example at its start, and the ids its
// module binds, which the written page must hold.
#include "lesson/Lesson.h"
#include "lesson/LessonTexts.h"
#include "web/method/Elements.h"
#include "web/method/MethodMarkup.h"
#include "web/writer/Fields.h"
#include "window/web/Controls.h"

namespace mergedemo::web {

namespace {

std::string AnswersMarkup()
{
    std::string markup;
    int check = 0;
    for (const std::string& caption : AnswerCaptions()) {
        markup += "<button type=\"button\" id=\"answer-" + std::to_string(++check) + "\" class=\"button answer\">" +
                  EscapeHtml(caption) + "</button>\n";
    }
    return markup;
}

std::string TraceHeadingsMarkup()
{
    std::string markup;
    for (const std::string_view heading : TraceHeadings())
        markup += "<th scope=\"col\" role=\"columnheader\">" + EscapeHtml(heading) + "</th>";
    return markup;
}

// The method's page: its controls' captions, and the first example at its
// start, which the page shows until the module has taken it over. The
// page's language is Russian, and the examples' numbers are whole.
void AddMethodFields(FieldMap& fields)
{
    constexpr char kSeparator = ',';
    const LessonFields example = FieldsOf(Examples()[0]);
    const Lesson lesson = StartLesson(example, kSeparator).lesson.value();
    fields.insert({
        {"FIELDS", FieldsMarkup(example)},
        {"EXAMPLES", ExamplesMarkup()},
        {"EXAMPLES_LABEL", EscapeHtml(kExamplesLabel)},
        {"START", EscapeHtml(kStartCaption)},
        {"TO_START", EscapeHtml(kToStartCaption)},
        {"BACK", EscapeHtml(kBackCaption)},
        {"NEXT", EscapeHtml(kNextCaption)},
        {"TO_END", EscapeHtml(kToEndCaption)},
        {"PLAY", EscapeHtml(kPlayCaption)},
        {"SPEED", EscapeHtml(kSpeedCaption)},
        {"TIMELINE", EscapeHtml(kTimelineCaption)},
        {"COPY_LINK", EscapeHtml(kCopyLinkCaption)},
        {"QUIZ", EscapeHtml(kQuizHeading)},
        {"ANSWERS", AnswersMarkup()},
        {"STEP_VIEW_NAME", EscapeHtml(kStepViewName)},
        {"ROW_A", EscapeHtml(kRowA)},
        {"ROW_B", EscapeHtml(kRowB)},
        {"ROW_C", EscapeHtml(kRowC)},
        {"ROW_A_NAME", EscapeHtml(kRowAName)},
        {"ROW_B_NAME", EscapeHtml(kRowBName)},
        {"ROW_C_NAME", EscapeHtml(kRowCName)},
        {"CELLS_A", CellsMarkup(lesson, Row::A, 0, kSeparator)},
        {"CELLS_B", CellsMarkup(lesson, Row::B, 0, kSeparator)},
        {"CELLS_C", CellsMarkup(lesson, Row::C, 0, kSeparator)},
        {"NARRATION", EscapeHtml(Narration(lesson, 0, kSeparator))},
        {"STEP_COUNTER", EscapeHtml(StepCounter(lesson, 0))},
        {"COMPARISON_COUNTER", EscapeHtml(ComparisonCounter(lesson, 0))},
        {"BOUND", EscapeHtml(ComparisonBound(lesson))},
        {"STEPS", std::to_string(lesson.Steps())},
        {"RESULT_LINE_CAPTION", EscapeHtml(kResultLineCaption)},
        {"CHECKS_HEADING", EscapeHtml(kChecksHeading)},
        {"TRACE_CAPTION", EscapeHtml(kTraceCaption)},
        {"TRACE_HEADINGS", TraceHeadingsMarkup()},
        {"TRACE", TraceMarkup(lesson, kSeparator)},
        {"LOG_CAPTION", EscapeHtml(kLogCaption)},
        {"CHECK_FAILED", EscapeHtml(SpokenCheckResult(CheckResult::Failed))},
        {"CHECK_DECIDED", EscapeHtml(SpokenCheckResult(CheckResult::Decided))},
        {"NEXT_QUESTION", EscapeHtml(kNextQuestionCaption)},
        {"PRINT_TASK", EscapeHtml(kPrintTaskCaption)},
        {"SHEET_TITLE", EscapeHtml(kSheetTitle)},
        {"SHEET_A", EscapeHtml(SheetArray(lesson, Row::A, kSeparator))},
        {"SHEET_B", EscapeHtml(SheetArray(lesson, Row::B, kSeparator))},
    });
}

std::vector<std::string> BoundIds()
{
    std::vector<std::string> ids;
    for (const BoundElement& element : BoundElements())
        ids.push_back(element.id);
    return ids;
}

} // namespace

const PageFields kMethodFields("method", AddMethodFields, BoundIds);

} // namespace mergedemo::web
