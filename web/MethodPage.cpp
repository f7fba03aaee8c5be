/*
 * Runs the method page: it binds the page's elements to numbers, turns their events into actions
 * and shows one moment k of a lesson at a time. Events enter through md_lesson and md_lesson_key
 * and meet in Do, which makes sure the page has begun. StartFrom makes a new lesson, Render writes
 * its cells whole, and Show then moves between moments by sending only what differs from shown_.
 * lesson_ must be set before Render, Show or ShowControls runs, and the address follows the view
 * only while linked_ is true.
 */
#include "MethodPage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <emscripten.h>

#include "MethodMarkup.h"
#include "Platform.h"
#include "lesson/LessonTexts.h"
#include "logic/Numbers.h"

// The page's half of what lesson.js does; texts as pointer and length.
EM_JS(void, md_lesson_on, (int id, const char* type, int length, std::uintptr_t page, int action, int argument,
                           int fromValue),
      { lesson.on(id, md.str(type, length), page, action, fromValue ? null : argument); });
EM_JS(void, md_lesson_keys, (int id, std::uintptr_t page), { lesson.keys(id, page); });
EM_JS(void, md_lesson_apply, (const char* changes, int length), { lesson.apply(md.str(changes, length)); });
EM_JS(void, md_lesson_reveal, (int view), { lesson.reveal(view); });
EM_JS(void, md_lesson_lit, (int list, int check), { lesson.lit(list, check); });
EM_JS(void, md_lesson_html, (int id, const char* html, int length), { lesson.html(id, md.str(html, length)); });
EM_JS(void, md_lesson_hidden, (int id, int hidden), { md.els[id].hidden = hidden !== 0; });
EM_JS(void, md_lesson_later, (std::uintptr_t page, int action), { lesson.later(() => _md_lesson(page, action, 0)); });
EM_JS(void, md_lesson_play, (int on, std::uintptr_t page, int action, int speed),
      { lesson.play(on !== 0, page, action, speed); });
EM_JS(void, md_lesson_fragment, (const char* text, int length), { lesson.fragment(md.str(text, length)); });
// The caller owns the returned text; Taken copies and frees it.
EM_JS(char*, md_lesson_hash, (), { return md.alloc(location.hash); });
EM_JS(char*, md_lesson_address, (), { return md.alloc(location.href); });
EM_JS(void, md_lesson_copy, (std::uintptr_t page, int action), { lesson.copy(page, action); });

namespace mergedemo::web {

namespace {

// The page's elements, numbered after the form's controls (the six fields
// keep their own numbers).
enum Element : int {
    // Numbers run on from 100, so kCellsA is 107. Example e takes 140 + e and answer n takes 150 +
    // n, so a twelfth example would land on 151, the first answer.
    kStart = 100, kNotice, kProblem, kStepper, kStepCounter, kComparisonCounter, kStepView, kCellsA, kCellsB,
    kCellsC, kStepText, kToStart, kBack, kNext, kToEnd, kPlay, kTimeline, kSpeed, kMergedLine, kCopyLink, kQuiz,
    kQuizQuestion, kQuizAnswers, kQuizTally, kChecks, kBound, kTraceRows, kElementsEnd,
    kExamples = 140,
    kAnswers = 150,
};

// Must keep the order of the enum, because Bind finds a name by id - kStart: "cells-a" at position
// 7 belongs to 107.
constexpr std::array<const char*, kElementsEnd - kStart> kIds = {
    "start", "notice", "problem", "stepper", "step-counter", "comparison-counter", "step-view", "cells-a",
    "cells-b", "cells-c", "step-text", "to-start", "back", "next", "to-end", "play", "timeline", "speed",
    "merged-line", "copy-link", "quiz", "quiz-question", "quiz-answers", "quiz-tally", "checks", "bound",
    "trace-rows",
};

// One index serves kRows, kLists and shown_, so the three must keep the same order.
constexpr std::array<Row, 3> kRows = {Row::A, Row::B, Row::C};
constexpr std::array<int, 3> kLists = {kCellsA, kCellsB, kCellsC};

using Action = MethodPage::Action;

std::string Number(std::size_t value)
{
    return std::to_string(value);
}

// The page hands this number back to md_lesson as a pointer, so the object must stay at its
// address as long as events can arrive.
std::uintptr_t Address(MethodPage* page)
{
    return reinterpret_cast<std::uintptr_t>(page);
}

// Takes over text allocated on the module's heap: copies it first, then frees it, so each pointer
// may be passed here once.
std::string Taken(char* text)
{
    std::string taken(text);
    std::free(text);
    return taken;
}

void Html(int id, const std::string& html)
{
    md_lesson_html(id, html.data(), static_cast<int>(html.size()));
}

// aria-disabled, so that a button the keyboard is on keeps the focus.
void Available(int id, bool available)
{
    // The attribute does not stop clicks, so the actions keep their own limits: Back at moment 0
    // stays at 0, and Answer returns when there is no next step.
    SetAttribute(id, "aria-disabled", available ? "false" : "true");
}

} // namespace

MethodPage::MethodPage()
    : events_([](Control) {},
              [this](Control field, unsigned char& key) {
                  // A key the field's filter refuses becomes 0, the value FilterCodes leaves out
                  // of the text.
                  if (!FieldFilter(field, Separator()).test(key))
                      key = 0;
              })
{
    // Bind comes first, because Wire refers to the elements by the numbers Bind gives them.
    Bind();
    Wire();
    // The page shows the first example until the module has taken it over;
    // the browser's separator and the address's fragment are read when the
    // page is idle, unless the reader acts first.
    md_lesson_later(Address(this), static_cast<int>(Action::Restore));
}

void MethodPage::Bind()
{
    for (int id = kStart; id < kElementsEnd; ++id)
        BindElement(id, kIds[static_cast<std::size_t>(id - kStart)]);
    for (const Control field : LessonFieldControls())
        BindElement(static_cast<int>(field), RowOf(field).name);
    for (std::size_t e = 0; e < Examples().size(); ++e)
        BindElement(kExamples + static_cast<int>(e), "example-" + Number(e + 1));
    for (int check = 1; check <= 4; ++check)
        BindElement(kAnswers + check, "answer-" + Number(static_cast<std::size_t>(check)));
}

void MethodPage::Wire()
{
    // fromValue sends null in place of the argument. The timeline needs it, as its position is
    // known only when the event comes.
    const auto on = [this](int id, std::string_view type, Action action, int argument = 0, bool fromValue = false) {
        md_lesson_on(id, type.data(), static_cast<int>(type.size()), Address(this), static_cast<int>(action), argument,
                     fromValue ? 1 : 0);
    };
    for (const auto& [id, action] : {std::pair{kStart, Action::Start}, {kToStart, Action::ToStart},
                                     {kBack, Action::Back}, {kNext, Action::Next}, {kToEnd, Action::ToEnd},
                                     {kPlay, Action::Play}, {kQuiz, Action::Quiz}, {kCopyLink, Action::CopyLink}})
        on(id, "click", action);
    on(kTimeline, "input", Action::Seek, 0, true);
    for (std::size_t e = 0; e < Examples().size(); ++e)
        on(kExamples + static_cast<int>(e), "click", Action::Example, static_cast<int>(e));
    for (int check = 1; check <= 4; ++check)
        on(kAnswers + check, "click", Action::Answer, check);
    for (const Control field : LessonFieldControls()) {
        events_.Watch(RowOf(field));
        on(static_cast<int>(field), "input", Action::Edited);
        on(static_cast<int>(field), "enter", Action::Start);
    }
    // hashchange is an event of the window, not of an element, hence -1. It brings the reader back
    // to Restore when the fragment of the open page changes.
    on(-1, "hashchange", Action::Restore);
    md_lesson_keys(kStepView, Address(this));
    // A plain function pointer is needed here, so the page comes in as the argument and not as a
    // capture.
    ListenToLanguage(
        [](void* page) {
            auto* self = static_cast<MethodPage*>(page);
            self->separator_ = BrowserSeparator();
            // Show alone would send only cells whose state changed, and a new separator changes
            // the numbers but no state. Render therefore writes all cells again first. Before
            // there is a lesson, storing the separator is enough.
            if (self->lesson_) {
                self->Render(self->k_);
                self->Show(self->k_);
            }
        },
        this);
}

// The first moment the module acts: the moment the address names, or the
// first example at its start, which the page already shows and which the
// module only adopts, touching nothing, so that the page stays as it was
// painted. The separator is read when first needed: the browser takes tens
// of milliseconds over it the first time.
void MethodPage::Begin()
{
    // Do calls this ahead of other actions, and Restore calls it when it comes first, so whichever
    // arrives first does the work and later calls return here.
    if (begun_)
        return;
    begun_ = true;
    Restore();
    MarkReady(kStepper);
}

char MethodPage::Separator()
{
    if (!separator_)
        separator_ = BrowserSeparator();
    return *separator_;
}

// fields must make a lesson, because lesson_ is read straight after; Restore passes the first
// example.
void MethodPage::Adopt(const LessonFields& fields)
{
    // The examples are whole numbers, read alike under either separator.
    lesson_ = StartLesson(fields, '.').lesson;
    fields_ = fields;
    k_ = 0;
    // Records the states the page was painted with, so that the first step sends only the cells
    // that differ from them.
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        shown_[r].clear();
        for (std::size_t index = 1; index <= CellCount(*lesson_, kRows[r]); ++index)
            shown_[r].push_back(StateAt(*lesson_, 0, kRows[r], index));
    }
    MarkStale();
}

// Returns 1 only from a PlayStep that leaves further steps to play; every other path returns 0.
int MethodPage::Do(Action action, int argument)
{
    // Restore is left out because its own case calls Begin; otherwise the first Restore would read
    // the address twice.
    if (action != Action::Restore)
        Begin();
    // After a start that failed there may be no lesson. Only the actions that can make one go on,
    // since the others would read an empty lesson_.
    if (!lesson_ && action != Action::Restore && action != Action::Start && action != Action::Example)
        return 0;
    const std::size_t steps = lesson_ ? lesson_->Steps() : 0;
    switch (action) {
    // StartFrom stands left of || so that it runs even when linked_ is already true. A failed
    // start leaves linked_ as it was.
    case Action::Start: StopPlay(); linked_ = StartFrom(FieldTexts(), 0) || linked_; break;
    case Action::ToStart: StopPlay(); Step(0); break;
    // k_ is unsigned, so 0 - 1 would wrap to a huge moment.
    case Action::Back: StopPlay(); Step(k_ > 0 ? k_ - 1 : 0); break;
    // In the quiz only an answer takes the next step, so Next does nothing there.
    case Action::Next: StopPlay(); if (!quiz_) Step(std::min(k_ + 1, steps)); break;
    case Action::ToEnd: StopPlay(); Step(steps); break;
    // Clamped while still signed: with 5 steps, 9 becomes 5 and -1 becomes 0, where a cast first
    // would turn -1 into a huge number.
    case Action::Seek: Step(static_cast<std::size_t>(std::clamp(argument, 0, static_cast<int>(steps)))); break;
    case Action::Example: {
        if (argument < 0 || argument >= static_cast<int>(Examples().size()))
            return 0;
        StopPlay();
        // The texts are read back from the fields below, so fields_ holds exactly what MarkStale
        // will compare with.
        SetFields(FieldsOf(Examples()[static_cast<std::size_t>(argument)]));
        linked_ = StartFrom(FieldTexts(), 0) || linked_;
        break;
    }
    case Action::Play: playing_ ? StopPlay() : Play(); break;
    case Action::PlayStep:
        if (!playing_ || k_ >= steps)
            return 0;
        // With 5 steps, a tick at k_ = 3 shows moment 4 and returns 1; the next shows moment 5,
        // stops the play and returns 0.
        Step(k_ + 1);
        if (k_ < steps)
            return 1;
        StopPlay();
        return 0;
    case Action::Quiz: ToggleQuiz(); break;
    case Action::Answer: Answer(argument); break;
    case Action::CopyLink: Copy(); break;
    // When copying fails the message carries the whole address, which is read only in that case.
    case Action::Copied: SetText(kNotice, argument != 0 ? kLinkCopied : CopyFailed(Taken(md_lesson_address()))); break;
    case Action::Edited: MarkStale(); break;
    case Action::Restore: if (!begun_) Begin(); else Restore(); break;
    // Prints the lesson held when idle time comes, so after two quick starts both calls print the
    // later one.
    case Action::Trace: if (lesson_) Html(kTraceRows, TraceMarkup(*lesson_, Separator())); break;
    }
    return 0;
}

// True means the key is one of the four, even where the view could not move, as with ArrowLeft at
// moment 0. Going through Do gives the keys the same rules as the buttons.
bool MethodPage::Key(std::string_view key)
{
    if (key == "ArrowRight")
        Do(Action::Next, 0);
    else if (key == "ArrowLeft")
        Do(Action::Back, 0);
    else if (key == "Home")
        Do(Action::ToStart, 0);
    else if (key == "End")
        Do(Action::ToEnd, 0);
    else
        return false;
    return true;
}

void MethodPage::Restore()
{
    StopPlay();
    const std::string hash = Taken(md_lesson_hash());
    const LessonFields first = FieldsOf(Examples()[0]);
    // Without a fragment, a lesson already in view stays as it is; only a page that has none
    // adopts the first example.
    if (hash.empty() || hash == "#") {
        if (!lesson_)
            Adopt(first);
        return;
    }
    const RestoredLink restored = RestoreFragment(hash, Separator());
    if (!restored.link) {
        SetFields(first);
        StartFrom(first, 0);
        // Written after StartFrom, which puts its own text into the same element and would replace
        // this one.
        SetText(kProblem, restored.problem);
        // The address is then left alone until the reader steps, answers, copies or starts a
        // lesson.
        linked_ = false;
        return;
    }
    SetFields(restored.link->fields);
    linked_ = StartFrom(restored.link->fields, restored.link->k);
}

// k must be a moment of the lesson these fields make, 0 to Steps(), since Show indexes moments
// with it. On failure only the problem text changes: the old lesson, its fields_ and the view
// remain, and false is returned.
bool MethodPage::StartFrom(const LessonFields& fields, std::size_t k)
{
    LessonStart start = StartLesson(fields, Separator());
    SetText(kProblem, start.problem);
    if (!start.lesson)
        return false;
    lesson_ = std::move(start.lesson);
    // Must come before MarkStale, which compares the fields on the page with fields_.
    fields_ = fields;
    judgement_.clear();
    asked_ = correct_ = 0;
    MarkStale();
    // Render must precede Show: it brings shown_ in line with the new cells, and ShowCells
    // compares against that.
    Render(k);
    Show(k);
    // The printed trace, which no one sees until printing, in idle time.
    md_lesson_later(Address(this), static_cast<int>(Action::Trace));
    return true;
}

// The cells of a new lesson, at moment k.
void MethodPage::Render(std::size_t k)
{
    const Lesson& lesson = *lesson_;
    // Lists are written whole, since a new lesson may have another number of cells. shown_ is
    // rebuilt beside them and must match what the markup says.
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        Html(kLists[r], CellsMarkup(lesson, kRows[r], k, Separator()));
        shown_[r].clear();
        for (std::size_t index = 1; index <= CellCount(lesson, kRows[r]); ++index)
            shown_[r].push_back(StateAt(lesson, k, kRows[r], index));
    }
    // Set before Show writes the value, because a range input cuts a value above its max.
    // Positions on the timeline are then the moments 0 to Steps().
    SetAttribute(kTimeline, "max", Number(lesson.Steps()));
    SetText(kBound, ComparisonBound(lesson));
}

// Clearing the judgement brings the narration back. Answer calls Show directly instead, because
// its sentence has to survive the step.
void MethodPage::Step(std::size_t k)
{
    judgement_.clear();
    linked_ = true;
    Show(k);
}

// Moment k in words and picture: the same i, j and check in the sentence,
// the cells and the lit line of the four checks.
void MethodPage::Show(std::size_t k)
{
    const Lesson& lesson = *lesson_;
    // Stored first, because ShowControls reads k_ and not the parameter.
    k_ = k;
    ShowCells(k);
    // After an answer its judgement stands in for the narration, until a step, a new lesson or a
    // quiz switch clears it.
    SetText(kStepText, judgement_.empty() ? Narration(lesson, k, Separator()) : judgement_);
    SetText(kStepCounter, StepCounter(lesson, k));
    SetText(kComparisonCounter, ComparisonCounter(lesson, k));
    md_lesson_lit(kChecks, lesson.moments[k].check);
    SetValue(kTimeline, Number(k));
    SetAttribute(kTimeline, "aria-valuetext", StepCounter(lesson, k));
    const std::vector<double> merged = MergedUpTo(lesson, k);
    SetText(kMergedLine, merged.empty() ? std::string() : ResultLine(std::span<const double>(merged), Separator()));
    ShowControls();
    // Until the reader has acted, the address stays as it was opened.
    if (linked_) {
        const std::string fragment = FragmentOf(fields_, k, Separator());
        md_lesson_fragment(fragment.data(), static_cast<int>(fragment.size()));
    }
    md_lesson_reveal(kStepView);
}

// Only the cells whose state changed since the last moment shown.
void MethodPage::ShowCells(std::size_t k)
{
    const Lesson& lesson = *lesson_;
    std::string changes;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        for (std::size_t index = 1; index <= shown_[r].size(); ++index) {
            const CellState state = StateAt(lesson, k, kRows[r], index);
            // Comparing states is enough only as long as a change in a cell's text comes with a
            // change in its state.
            if (state == shown_[r][index - 1])
                continue;
            shown_[r][index - 1] = state;
            const CellText text = CellTextAt(lesson, kRows[r], index, k, Separator());
            if (!changes.empty())
                changes += '\n';
            // One line for each cell, with six parts split by tabs: list, index, state, value,
            // origin, spoken. The first cell of A starts with 107, tab, 1. No part may hold a tab
            // or a line break itself.
            changes += Number(static_cast<std::size_t>(kLists[r])) + '\t' + Number(index) + '\t' +
                       std::string(StateName(state)) + '\t' + text.value + '\t' + text.origin + '\t' + text.spoken;
        }
    }
    md_lesson_apply(changes.data(), static_cast<int>(changes.size()));
}

void MethodPage::ShowControls()
{
    const std::size_t steps = lesson_->Steps();
    Available(kToStart, k_ > 0);
    Available(kBack, k_ > 0);
    Available(kNext, k_ < steps && !quiz_);
    Available(kToEnd, k_ < steps);
    Available(kPlay, !quiz_);
    SetText(kPlay, playing_ ? kPauseCaption : kPlayCaption);
    SetAttribute(kQuiz, "aria-pressed", quiz_ ? "true" : "false");
    // The argument means hidden, so 0 shows the answers. At the last moment no step is left to ask
    // about, and the question is emptied too.
    md_lesson_hidden(kQuizAnswers, quiz_ && k_ < steps ? 0 : 1);
    SetText(kQuizQuestion, quiz_ && k_ < steps ? QuizQuestion(*lesson_, k_) : std::string());
    SetText(kQuizTally, quiz_ && asked_ > 0 ? Tally(correct_, asked_) : std::string());
}

void MethodPage::Play()
{
    if (quiz_)
        return;
    // Play pressed at the end starts over: with 5 steps and k_ = 5 it goes back to 0 first.
    if (k_ >= lesson_->Steps())
        Step(0);
    playing_ = true;
    // kSpeed is the number of the speed control, not a speed.
    md_lesson_play(1, Address(this), static_cast<int>(Action::PlayStep), kSpeed);
    ShowControls();
}

// Returns at once when nothing plays, so callers need not check first, even before there is a
// lesson.
void MethodPage::StopPlay()
{
    if (!playing_)
        return;
    playing_ = false;
    md_lesson_play(0, Address(this), 0, kSpeed);
    if (lesson_)
        ShowControls();
}

// The self-test: the reader names the check that decides the next step;
// the answer is judged with the step's reason, and the step is taken.
void MethodPage::Answer(int check)
{
    if (!quiz_ || k_ >= lesson_->Steps())
        return;
    // Judged at k_, before the step. At k_ = 2 the answer is about step 3, and moment 3 is then
    // shown with the judgement as its sentence.
    const Judgement judgement = Judge(*lesson_, k_, check, Separator());
    ++asked_;
    correct_ += judgement.correct ? 1 : 0;
    linked_ = true;
    judgement_ = judgement.sentence;
    Show(k_ + 1);
}

// Switching either way resets the tally and drops the last judgement; Show then redraws the same
// moment with the controls of the new mode.
void MethodPage::ToggleQuiz()
{
    StopPlay();
    quiz_ = !quiz_;
    asked_ = correct_ = 0;
    judgement_.clear();
    Show(k_);
}

void MethodPage::Copy()
{
    linked_ = true;
    // The fragment is written before copying, since an untouched first example has none in the
    // address yet. The result comes back as Action::Copied.
    const std::string fragment = FragmentOf(fields_, k_, Separator());
    md_lesson_fragment(fragment.data(), static_cast<int>(fragment.size()));
    md_lesson_copy(Address(this), static_cast<int>(Action::Copied));
}

// Fields that differ from the texts the lesson was started from: the view
// still shows the old arrays, and says so.
void MethodPage::MarkStale()
{
    // Compares texts, not numbers: "1.5" against "1.50" counts as stale, and typing the old text
    // again clears the notice. The same line shows the result of copying, which the next edit
    // replaces.
    const bool stale = lesson_ && FieldTexts() != fields_;
    SetText(kNotice, stale ? kStaleFields : std::string_view());
    SetAttribute(kStepper, "data-stale", stale ? "true" : "false");
}

LessonFields MethodPage::FieldTexts() const
{
    LessonFields fields;
    const std::span<const Control, 6> controls = LessonFieldControls();
    for (std::size_t at = 0; at < controls.size(); ++at)
        fields[at] = Value(static_cast<int>(controls[at]));
    return fields;
}

// Uses the same order as FieldTexts, so what is set here is read back at the same positions.
void MethodPage::SetFields(const LessonFields& fields)
{
    const std::span<const Control, 6> controls = LessonFieldControls();
    for (std::size_t at = 0; at < controls.size(); ++at)
        SetValue(static_cast<int>(controls[at]), fields[at]);
}

} // namespace mergedemo::web

using mergedemo::web::MethodPage;

extern "C" {

EMSCRIPTEN_KEEPALIVE int md_lesson(MethodPage* page, int action, int argument)
{
    // Trace serves as the upper limit, so it must stay the last Action; one added after it would
    // be turned away here.
    if (page == nullptr || action < 0 || action > static_cast<int>(MethodPage::Action::Trace))
        return 0;
    return page->Do(static_cast<MethodPage::Action>(action), argument);
}

EMSCRIPTEN_KEEPALIVE int md_lesson_key(MethodPage* page, const char* key)
{
    return page != nullptr && page->Key(key) ? 1 : 0;
}

} // extern "C"
