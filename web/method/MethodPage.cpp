#include "web/method/MethodPage.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include <emscripten.h>

#include "web/method/Elements.h"
#include "web/method/MethodMarkup.h"
#include "window/ErrorDisplay.h"
#include "window/KeyFilters.h"
#include "window/web/Platform.h"
#include "lesson/LessonTexts.h"
#include "logic/Numbers.h"

// The page's half of what lesson.js does; texts as pointer and length.
EM_JS(void, md_lesson_on, (int id, const char* type, int length, std::uintptr_t page, int action, int argument,
                           int fromValue),
      { lesson.on(id, md.str(type, length), page, action, fromValue ? null : argument); });
EM_JS(void, md_lesson_keys, (int id, std::uintptr_t page), { lesson.keys(id, page); });
EM_JS(void, md_lesson_apply, (const char* changes, int length), { lesson.apply(md.str(changes, length)); });
EM_JS(void, md_lesson_reveal, (int view, int log), { lesson.reveal(view, log); });
EM_JS(void, md_lesson_fit, (int view), { lesson.fit(view); });
EM_JS(void, md_lesson_pointer, (int list, int index), { lesson.pointer(list, index); });
EM_JS(void, md_lesson_checks, (int list, const char* results, int length, int copy),
      { lesson.checks(list, md.str(results, length), copy); });
EM_JS(void, md_lesson_log, (int body, int keep, const char* rows, int length),
      { lesson.log(body, keep, md.str(rows, length)); });
EM_JS(void, md_lesson_html, (int id, const char* html, int length), { lesson.html(id, md.str(html, length)); });
EM_JS(void, md_lesson_hidden, (int id, int hidden), { md.els[id].hidden = hidden !== 0; });
EM_JS(void, md_lesson_disabled, (int id, int disabled), { md.els[id].disabled = disabled !== 0; });
EM_JS(void, md_lesson_bring, (int id), { lesson.bring(id); });
EM_JS(void, md_lesson_focus, (int id), { lesson.focus(id); });
EM_JS(void, md_lesson_later, (std::uintptr_t page, int action), { lesson.later(() => _md_lesson(page, action, 0)); });
EM_JS(void, md_lesson_play, (int on, std::uintptr_t page, int action, int speed),
      { lesson.play(on !== 0, page, action, speed); });
EM_JS(void, md_lesson_print_task, (int button), { lesson.printTask(button); });
EM_JS(void, md_lesson_fragment, (const char* text, int length), { lesson.fragment(md.str(text, length)); });
EM_JS(char*, md_lesson_hash, (), { return md.alloc(location.hash); });
EM_JS(char*, md_lesson_address, (), { return md.alloc(location.href); });
EM_JS(void, md_lesson_copy, (std::uintptr_t page, int action), { lesson.copy(page, action); });

namespace mergedemo::web {

namespace {

constexpr std::array<Row, 3> kRows = {Row::A, Row::B, Row::C};
constexpr std::array<int, 3> kLists = {kCellsA, kCellsB, kCellsC};

using Action = MethodPage::Action;

std::string Number(std::size_t value)
{
    return std::to_string(value);
}

std::uintptr_t Address(MethodPage* page)
{
    return reinterpret_cast<std::uintptr_t>(page);
}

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
void MarkAvailable(int id, bool available)
{
    SetAttribute(id, "aria-disabled", available ? "false" : "true");
}

// A fault of the page's platform (the browser's language, an address) in
// the error display, captioned with the application's title, as on the
// form's page; the page goes on.
void ShowFault(const std::string& text)
{
    ShowErrorBox(text, ApplicationTitle(ProgramFile()));
}

template <class Work>
void Guarded(Work&& work) noexcept
{
    if (const std::optional<std::string> error = CatchError(std::forward<Work>(work)))
        ShowFault(*error);
}

} // namespace

MethodPage::MethodPage()
{
    Bind();
    Wire();
    // The page shows the first example at its start, as the session begins,
    // until the address says otherwise: the browser's separator and the
    // address's fragment are read when the page is idle, unless the reader
    // acts first.
    md_lesson_later(Address(this), static_cast<int>(Action::Restore));
}

void MethodPage::Bind()
{
    for (const BoundElement& element : BoundElements())
        BindElement(element.number, element.id);
}

void MethodPage::Wire()
{
    const auto on = [this](int id, std::string_view type, Action action, int argument = 0, bool fromValue = false) {
        md_lesson_on(id, type.data(), static_cast<int>(type.size()), Address(this), static_cast<int>(action), argument,
                     fromValue ? 1 : 0);
    };
    for (const auto& [id, action] :
         {std::pair{kStart, Action::Start}, {kToStart, Action::ToStart}, {kBack, Action::Back}, {kNext, Action::Next},
          {kToEnd, Action::ToEnd}, {kPlay, Action::Play}, {kQuiz, Action::Quiz}, {kNextQuestion, Action::NextQuestion},
          {kCopyLink, Action::CopyLink}})
        on(id, "click", action);
    on(kTimeline, "input", Action::Seek, 0, true);
    for (std::size_t e = 0; e < Examples().size(); ++e)
        on(kExamples + static_cast<int>(e), "click", Action::Example, static_cast<int>(e));
    for (int check = 1; check <= 4; ++check)
        on(kAnswers + check, "click", Action::Answer, check);
    for (const Control field : LessonFieldControls()) {
        web::Watch(RowOf(field), *this);
        on(static_cast<int>(field), "input", Action::Edited);
        on(static_cast<int>(field), "enter", Action::Start);
    }
    on(-1, "hashchange", Action::Restore);
    md_lesson_keys(kStepView, Address(this));
    md_lesson_print_task(kPrintTask);
    md_lesson_fit(kStepView);
    ListenToLanguage([](void* page) { Guarded([&] { static_cast<MethodPage*>(page)->OnLocaleChange(); }); }, this);
}

void MethodPage::OnLocaleChange()
{
    Begin();
    separator_.reset();
    Separator();
    whole_ = true;
    Write();
}

// The six fields admit what the form's fields admit, typed the form's way.
KeyFilter MethodPage::FilterOf(Control field)
{
    return [this, field](unsigned char& key) {
        if (!FieldChars(field, Separator()).test(key))
            key = 0;
    };
}

std::optional<Typed> MethodPage::Key(Control field, const TypedKey& key)
{
    std::optional<Typed> typed = TypeKey(key, FilterOf(field));
    if (typed && typed->error)
        ShowFault(*typed->error);
    return typed;
}

Typed MethodPage::Text(Control field, std::string_view text)
{
    Typed typed = TypeText(text, FilterOf(field));
    if (typed.error)
        ShowFault(*typed.error);
    return typed;
}

// The first moment the module acts: the moment the address names, or the
// first example at its start, which the page already shows. The separator
// is read when first needed: the browser takes tens of milliseconds over it
// the first time.
void MethodPage::Begin()
{
    if (begun_)
        return;
    begun_ = true;
    // The session, the first example at its start, made only now: reading
    // and merging it (and compiling the code that does) is no part of the
    // module's start.
    session_.emplace();
    // What the page was written with: the session's start under the comma
    // (the example's numbers are whole, the same under either separator).
    written_ = session_->View(',');
    RecordCells(written_);
    whole_ = false;
    Restore();
    MarkReady(kStepper);
}

char MethodPage::Separator()
{
    if (!separator_) {
        // Where the browser cannot say, its fault is shown once and the
        // point stands.
        separator_ = '.';
        separator_ = LocaleSeparator();
    }
    return *separator_;
}

void MethodPage::Restore()
{
    const std::string hash = Taken(md_lesson_hash());
    if (hash.empty() || hash == "#")
        return;
    if (const std::optional<LessonFields> fields = session_->Restore(hash, Separator()))
        SetFields(*fields);
    Write();
}

int MethodPage::Do(Action action, int argument)
{
    if (action != Action::Restore)
        Begin();
    switch (action) {
    case Action::Start: session_->Start(FieldTexts(), Separator()); break;
    case Action::ToStart: session_->ToStart(); break;
    case Action::Back: session_->Back(); break;
    case Action::Next: session_->Next(); break;
    case Action::ToEnd: session_->ToEnd(); break;
    case Action::Seek: session_->Seek(static_cast<std::size_t>(argument < 0 ? 0 : argument)); break;
    case Action::Example:
        if (argument < 0 || static_cast<std::size_t>(argument) >= Examples().size())
            return 0;
        SetFields(session_->Example(static_cast<std::size_t>(argument), Separator()));
        break;
    case Action::Play: session_->Play(); break;
    case Action::PlayStep: {
        const bool on = session_->PlayStep();
        Write();
        return on ? 1 : 0;
    }
    case Action::Quiz: session_->Quiz(); break;
    case Action::Answer: session_->Answer(argument); break;
    case Action::NextQuestion: session_->NextQuestion(); break;
    case Action::CopyLink:
        session_->Copy();
        Write();
        md_lesson_copy(Address(this), static_cast<int>(Action::Copied));
        return 0;
    case Action::Copied: session_->Copied(argument != 0, Taken(md_lesson_address())); break;
    case Action::Edited: session_->Edited(FieldTexts()); break;
    case Action::Restore:
        if (!begun_)
            Begin();
        else
            Restore();
        return 0;
    case Action::Trace: Html(kTraceRows, TraceMarkup(session_->Current(), Separator())); return 0;
    }
    Write();
    // The self-test's controls keep the focus: its first answer once a
    // question opens from its own button or from turning it on.
    if ((action == Action::Quiz || action == Action::NextQuestion) && written_.available.answers) {
        if (action == Action::Quiz)
            md_lesson_bring(kStepper);
        md_lesson_focus(kAnswers + 1);
    }
    return 0;
}

bool MethodPage::Key(std::string_view key)
{
    Begin();
    if (!session_->Key(key))
        return false;
    Write();
    return true;
}

void MethodPage::Write()
{
    const SessionView view = session_->View(Separator());
    const bool lesson = whole_ || view.lesson != written_.lesson;
    if (lesson)
        WriteLesson(view);
    else
        WriteCells(view);
    WriteChecks(view);
    SetText(kStepText, view.sentence);
    SetText(kStepCounter, view.stepCounter);
    SetText(kComparisonCounter, view.comparisonCounter);
    SetValue(kTimeline, Number(view.k));
    SetAttribute(kTimeline, "aria-valuetext", view.stepCounter);
    if (lesson || view.k != written_.k) {
        const std::vector<double> merged = MergedUpTo(session_->Current(), view.k);
        SetText(kMergedLine,
                merged.empty() ? std::string() : ResultLine(std::span<const double>(merged), Separator()));
    }
    const Available& available = view.available;
    MarkAvailable(kToStart, available.toStart);
    MarkAvailable(kBack, available.back);
    MarkAvailable(kNext, available.next);
    MarkAvailable(kToEnd, available.toEnd);
    MarkAvailable(kPlay, available.play);
    MarkAvailable(kQuiz, available.quiz);
    md_lesson_disabled(kTimeline, available.timeline ? 0 : 1);
    SetText(kWhy, view.why);
    SetText(kPlay, view.playing ? kPauseCaption : kPlayCaption);
    if (view.playing != written_.playing || whole_)
        md_lesson_play(view.playing ? 1 : 0, Address(this), static_cast<int>(Action::PlayStep), kSpeed);
    WriteQuiz(view);
    WriteLog(view);
    SetText(kNotice, view.notice);
    SetAttribute(kStepper, "data-stale", view.stale ? "true" : "false");
    SetText(kProblem, view.problem);
    SetText(kCopyStatus, view.copyStatus);
    if (!view.fragment.empty() && view.fragment != written_.fragment)
        md_lesson_fragment(view.fragment.data(), static_cast<int>(view.fragment.size()));
    if (view.k != written_.k || view.picture != written_.picture || lesson)
        md_lesson_reveal(kStepView, kLogRegion);
    // A lesson the reader started is brought into view, the whole moment on
    // one screen.
    if (view.starts != written_.starts)
        md_lesson_bring(kStepper);
    written_ = view;
    whole_ = false;
}

// A new lesson's rows, timeline, bound and worksheet arrays; its printed
// trace in idle time, since no one sees it until printing.
void MethodPage::WriteLesson(const SessionView& view)
{
    const Lesson& lesson = session_->Current();
    const char separator = Separator();
    for (std::size_t r = 0; r < kRows.size(); ++r)
        Html(kLists[r], CellsMarkup(lesson, kRows[r], view.k, separator, view.picture));
    RecordCells(view);
    md_lesson_fit(kStepView);
    SetAttribute(kTimeline, "max", Number(view.steps));
    SetText(kBound, ComparisonBound(lesson));
    SetText(kSheetA, SheetArray(lesson, Row::A, separator));
    SetText(kSheetB, SheetArray(lesson, Row::B, separator));
    logRows_ = 0;
    md_lesson_log(kLogRows, 0, "", 0);
    md_lesson_later(Address(this), static_cast<int>(Action::Trace));
}

// What the rows show once written whole: each cell's state and words, and
// where each pointer stands.
void MethodPage::RecordCells(const SessionView& view)
{
    const Lesson& lesson = session_->Current();
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        cells_[r].clear();
        for (std::size_t index = 1; index <= CellCount(lesson, kRows[r]); ++index)
            cells_[r].push_back({StateAt(lesson, view.k, kRows[r], index, view.picture),
                                 SpokenState(lesson, view.k, kRows[r], index, view.picture)});
    }
    pointers_ = {PointerAt(lesson, view.k, Row::A), PointerAt(lesson, view.k, Row::B)};
}

// Only the cells whose state or words changed, and the pointers that moved.
void MethodPage::WriteCells(const SessionView& view)
{
    const Lesson& lesson = session_->Current();
    std::string changes;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        for (std::size_t index = 1; index <= cells_[r].size(); ++index) {
            const ShownCell now{StateAt(lesson, view.k, kRows[r], index, view.picture),
                                SpokenState(lesson, view.k, kRows[r], index, view.picture)};
            ShownCell& shown = cells_[r][index - 1];
            if (now.state == shown.state && now.spoken == shown.spoken)
                continue;
            shown = now;
            const CellText text = CellTextAt(lesson, kRows[r], index, view.k, Separator(), view.picture);
            if (!changes.empty())
                changes += '\n';
            changes += Number(static_cast<std::size_t>(kLists[r])) + '\t' + Number(index) + '\t' +
                       std::string(StateName(now.state)) + '\t' + text.value + '\t' + text.origin + '\t' + text.spoken;
        }
    }
    md_lesson_apply(changes.data(), static_cast<int>(changes.size()));
    for (std::size_t r = 0; r < pointers_.size(); ++r) {
        const std::size_t pointer = PointerAt(lesson, view.k, kRows[r]);
        if (pointer != pointers_[r])
            md_lesson_pointer(kLists[r], static_cast<int>(pointer));
        pointers_[r] = pointer;
    }
}

void MethodPage::WriteChecks(const SessionView& view)
{
    std::string names;
    for (const CheckResult result : CheckResults(session_->Current(), view.k, view.picture)) {
        if (!names.empty())
            names += ',';
        names += CheckResultName(result);
    }
    md_lesson_checks(kChecks, names.data(), static_cast<int>(names.size()), kLitCheck);
}

void MethodPage::WriteQuiz(const SessionView& view)
{
    SetAttribute(kQuiz, "aria-pressed", view.quiz ? "true" : "false");
    md_lesson_hidden(kQuizPanel, view.quiz || !view.tally.empty() ? 0 : 1);
    md_lesson_hidden(kQuizAnswers, view.quiz ? 0 : 1);
    SetText(kQuizQuestion, view.question);
    for (int check = 1; check <= 4; ++check) {
        MarkAvailable(kAnswers + check, view.available.answers);
        SetAttribute(kAnswers + check, "aria-pressed", view.chosen == check ? "true" : "false");
    }
    SetText(kQuizNote, view.quizNote);
    md_lesson_hidden(kNextQuestion, view.quiz ? 0 : 1);
    MarkAvailable(kNextQuestion, view.available.nextQuestion);
    SetText(kQuizTally, view.tally);
}

// The log's rows: those beyond the moment dropped, those up to it added.
void MethodPage::WriteLog(const SessionView& view)
{
    if (view.logRows == logRows_ && !whole_)
        return;
    const std::size_t keep = view.logRows < logRows_ ? view.logRows : logRows_;
    const std::string rows =
        view.logRows > keep ? TraceMarkup(session_->Current(), Separator(), keep + 1, view.logRows) : std::string();
    md_lesson_log(kLogRows, static_cast<int>(keep), rows.data(), static_cast<int>(rows.size()));
    logRows_ = view.logRows;
}

LessonFields MethodPage::FieldTexts() const
{
    LessonFields fields;
    const std::span<const Control, 6> controls = LessonFieldControls();
    for (std::size_t at = 0; at < controls.size(); ++at)
        fields[at] = Value(static_cast<int>(controls[at]));
    return fields;
}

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
    if (page == nullptr || action < 0 || action > static_cast<int>(MethodPage::Action::Trace))
        return 0;
    int result = 0;
    mergedemo::web::Guarded([&] { result = page->Do(static_cast<MethodPage::Action>(action), argument); });
    return result;
}

EMSCRIPTEN_KEEPALIVE int md_lesson_key(MethodPage* page, const char* key)
{
    bool taken = false;
    if (page != nullptr)
        mergedemo::web::Guarded([&] { taken = page->Key(key); });
    return taken ? 1 : 0;
}

} // extern "C"
