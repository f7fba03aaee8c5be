// The method page's contract with its template: every element the module
// binds, by the number the module calls it and the DOM id the template
// gives it. Plain C++: the site's writer checks the written page against it
// and fails the build where the template lacks an id.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mergedemo::web {

// The page's elements, numbered after the form's controls (the six fields
// keep their own numbers); the examples and the answers are numbered from
// kExamples and kAnswers + 1.
enum Element : int {
    kStart = 100, kNotice, kProblem, kStepper, kStepCounter, kComparisonCounter, kStepView, kCellsA, kCellsB,
    kCellsC, kStepText, kLitCheck, kToStart, kBack, kNext, kToEnd, kPlay, kWhy, kTimeline, kSpeed, kMergedLine,
    kCopyLink, kCopyStatus, kPrintTask, kQuiz, kQuizPanel, kQuizQuestion, kQuizAnswers, kQuizNote, kNextQuestion,
    kQuizTally, kChecks, kBound, kLogRegion, kLogRows, kSheetA, kSheetB, kTraceRows, kElementsEnd,
    kExamples = 150,
    kAnswers = 160,
};

struct ElementId {
    Element element;
    std::string_view id;
};

inline constexpr std::array<ElementId, kElementsEnd - kStart> kElementIds = {{
    {kStart, "start"}, {kNotice, "notice"}, {kProblem, "problem"}, {kStepper, "stepper"},
    {kStepCounter, "step-counter"}, {kComparisonCounter, "comparison-counter"}, {kStepView, "step-view"},
    {kCellsA, "cells-a"}, {kCellsB, "cells-b"}, {kCellsC, "cells-c"}, {kStepText, "step-text"},
    {kLitCheck, "lit-check"}, {kToStart, "to-start"}, {kBack, "back"}, {kNext, "next"}, {kToEnd, "to-end"},
    {kPlay, "play"}, {kWhy, "why"}, {kTimeline, "timeline"}, {kSpeed, "speed"}, {kMergedLine, "merged-line"},
    {kCopyLink, "copy-link"}, {kCopyStatus, "copy-status"}, {kPrintTask, "print-task"}, {kQuiz, "quiz"},
    {kQuizPanel, "quiz-panel"}, {kQuizQuestion, "quiz-question"}, {kQuizAnswers, "quiz-answers"},
    {kQuizNote, "quiz-note"}, {kNextQuestion, "next-question"}, {kQuizTally, "quiz-tally"}, {kChecks, "checks"},
    {kBound, "bound"}, {kLogRegion, "log-region"}, {kLogRows, "log-rows"}, {kSheetA, "sheet-a"},
    {kSheetB, "sheet-b"}, {kTraceRows, "trace-rows"},
}};

// Each element stands at its own number's place, so that the table is
// looked up by number.
constexpr bool InOrder()
{
    for (std::size_t i = 0; i < kElementIds.size(); ++i) {
        if (kElementIds[i].element != kStart + static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(InOrder(), "kElementIds lists the elements in the order of Element");

struct BoundElement {
    int number;
    std::string id;
};

// Every element the module binds: the table's, then the six fields (by the
// form's names), the examples ("example-1" on) and the four answers
// ("answer-1" to "answer-4").
std::vector<BoundElement> BoundElements();

} // namespace mergedemo::web
