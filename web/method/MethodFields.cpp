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

// A check's rule with the method's letters set as variables: a Latin letter
// standing alone becomes <var>, a subscript digit <sub>.
//   "i > n₁" -> "<var>i</var> &gt; <var>n</var><sub>1</sub>"
std::string RuleMarkup(std::string_view rule)
{
    const auto latin = [&](std::size_t at) {
        return at < rule.size() && rule[at] >= 'a' && rule[at] <= 'z';
    };
    std::string markup;
    for (std::size_t at = 0; at < rule.size(); ++at) {
        if (latin(at) && !latin(at + 1) && (at == 0 || !latin(at - 1))) {
            markup += "<var>" + std::string(1, rule[at]) + "</var>";
        } else if (rule.substr(at, 3) == "₁" || rule.substr(at, 3) == "₂") {
            markup += rule.substr(at, 3) == "₁" ? "<sub>1</sub>" : "<sub>2</sub>";
            at += 2;
        } else {
            markup += EscapeHtml(rule.substr(at, 1));
        }
    }
    return markup;
}

// The four checks, each with the words for how it fared at a moment, of
// which the page shows the one that holds.
std::string ChecksMarkup()
{
    const std::string result = "<span class=\"check-result\"><span class=\"result-no\">" +
                               EscapeHtml(SpokenCheckResult(CheckResult::Failed)) +
                               "</span><span class=\"result-yes\">" +
                               EscapeHtml(SpokenCheckResult(CheckResult::Decided)) + "</span></span>";
    std::string markup;
    for (const std::string_view rule : kCheckRules)
        markup += "<li><span class=\"check-rule\">" + RuleMarkup(rule) + "</span> " + result + "</li>\n";
    return markup;
}

std::string TraceHeadingsMarkup()
{
    std::string markup;
    for (const std::string_view heading : TraceHeadings())
        markup += "<th scope=\"col\">" + EscapeHtml(heading) + "</th>";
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
        {"CHECKS", ChecksMarkup()},
        {"TRACE_CAPTION", EscapeHtml(kTraceCaption)},
        {"TRACE_HEADINGS", TraceHeadingsMarkup()},
        {"TRACE", TraceMarkup(lesson, kSeparator)},
        {"LOG_CAPTION", EscapeHtml(kLogCaption)},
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
