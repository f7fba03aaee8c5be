// Writes the site's pages on the machine that builds the site: each
// template of web/site/ with its {{NAME}} fields filled from the program's
// own table and texts, so that the pages carry the whole form, the title
// and the names before any script runs.
//   merge-demo-pages TEMPLATE OUTPUT     (TEMPLATE ends in ".in")
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "Controls.h"
#include "MethodMarkup.h"
#include "lesson/Lesson.h"
#include "lesson/LessonTexts.h"
#include "window/Texts.h"

namespace mergedemo::web {

namespace {

// The colour of the window's caption bar, which an installed site's own
// title bar and a phone's address bar take too.
constexpr std::string_view kThemeColour = "#ffffff";

// Text as a JSON string's content.
std::string EscapeJson(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

using FieldMap = std::map<std::string, std::string, std::less<>>;

// The form's page: the window, its rectangles, its names.
void AddFormFields(FieldMap& fields)
{
    fields.insert({
        {"TITLE", EscapeHtml(kFormCaption)},
        {"TITLE_JSON", EscapeJson(kFormCaption)},
        {"SHORT_TITLE_JSON", EscapeJson(kShortCaption)},
        {"THEME_COLOUR", std::string(kThemeColour)},
        {"WINDOW", WindowMarkup("icons/merge-demo-48.png")},
        {"WINDOW_RECTANGLES", WindowRectangles()},
        {"WIDE", WideScreens()},
        {"NARROW", NarrowScreens()},
    });
}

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

FieldMap Fields()
{
    FieldMap fields;
    AddFormFields(fields);
    AddMethodFields(fields);
    return fields;
}

// text with every {{NAME}} replaced; false for a name it does not know.
bool Fill(std::string_view text, std::string& out, std::string& unknown)
{
    const auto fields = Fields();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find("{{", at);
        const std::size_t close = open == std::string_view::npos ? open : text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const auto field = fields.find(name);
        if (field == fields.end()) {
            unknown = name;
            return false;
        }
        out += text.substr(at, open - at);
        out += field->second;
        at = close + 2;
    }
    return true;
}

} // namespace

} // namespace mergedemo::web

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: merge-demo-pages TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "merge-demo-pages: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page;
    std::string unknown;
    if (!mergedemo::web::Fill(text.str(), page, unknown)) {
        std::cerr << "merge-demo-pages: " << argv[1] << ": no field {{" << unknown << "}}\n";
        return 1;
    }
    const std::filesystem::path output(argv[2]);
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::ofstream out(output, std::ios::binary);
    out << page;
    if (!out) {
        std::cerr << "merge-demo-pages: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
