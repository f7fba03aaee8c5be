// The method's page (sort_sliyaniem/): a thin view over the lesson's
// session (lesson/Session.h). The reader sets two progressions in the
// form's own fields, with their key filters, or picks an example, and walks
// through their simple merge one moment at a time. This binds the page's
// elements, hands each of the reader's actions to the session and writes
// what its view says has changed: the cells, the pointers i and j, the four
// checks as the moment tried them, the sentence, the counters, the step
// log, the self-test, which controls are available, the address. Every word
// and number comes from the lesson; the page's half in the page is
// lesson.js.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "window/web/Events.h"
#include "lesson/Session.h"

namespace mergedemo::web {

class MethodPage final : private PageEvents {
public:
    MethodPage();
    MethodPage(const MethodPage&) = delete;
    MethodPage& operator=(const MethodPage&) = delete;

    // What the page reports, by the module's numbering.
    enum class Action : int {
        Start, ToStart, Back, Next, ToEnd, Seek, Example, Play, PlayStep, Quiz, Answer, NextQuestion, CopyLink,
        Copied, Edited, Restore, Trace,
    };
    // Runs action (argument: the moment of Seek, the example's or the
    // check's number from 0 or 1, whether Copied copied). Returns 1 where
    // PlayStep took a step and play goes on.
    int Do(Action action, int argument);
    // A key on the step view; whether it is one of the view's own.
    bool Key(std::string_view key);

private:
    // The six fields' clicks are none of the page's, their typing is.
    void Click(Control /*control*/) override {}
    std::optional<Typed> Key(Control field, const TypedKey& key) override;
    Typed Text(Control field, std::string_view text) override;
    KeyFilter FilterOf(Control field);
    void OnLocaleChange();

    void Bind();
    void Wire();
    void Begin();
    char Separator();
    void Restore();
    // What the session's view says now, where it differs from what the page
    // shows; everything, after a new lesson or a new separator.
    void Write();
    void WriteLesson(const SessionView& view);
    void RecordCells(const SessionView& view);
    void WriteCells(const SessionView& view);
    void WriteChecks(const SessionView& view);
    void WriteQuiz(const SessionView& view);
    void WriteLog(const SessionView& view);
    LessonFields FieldTexts() const;
    void SetFields(const LessonFields& fields);

    std::optional<char> separator_;
    bool begun_ = false;
    std::optional<LessonSession> session_; // from the first use of the page on
    // What the page shows: the view last written, each cell's state and
    // words, each pointer's place, the rows of the log.
    SessionView written_;
    bool whole_ = true; // the next Write writes everything
    struct ShownCell {
        CellState state;
        std::string_view spoken;
    };
    std::array<std::vector<ShownCell>, 3> cells_;
    std::array<std::size_t, 2> pointers_{};
    std::size_t logRows_ = 0;
};

} // namespace mergedemo::web

extern "C" {
int md_lesson(mergedemo::web::MethodPage* page, int action, int argument);
int md_lesson_key(mergedemo::web::MethodPage* page, const char* key);
}
