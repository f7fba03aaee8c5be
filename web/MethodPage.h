// The method's page (sort_sliyaniem/): a thin view over the lesson. The
// reader sets two progressions in the form's own fields, with their key
// filters, or picks an example, and walks through their simple merge one
// moment at a time: the cells of a, b and c as they stand at that moment
// (the two compared, where the check compared them), the deciding check lit
// in the list of four, the lesson's sentence for it, the counters. Back,
// Next, To the start, To the end, Play at a speed, a timeline, and the keys
// of the step view; a self-test that asks which check decides the next
// step; the address's fragment names the moment, so that a link reopens
// it. Every word and number comes from the lesson; the page's half in the
// page is lesson.js.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Events.h"
#include "lesson/Lesson.h"

namespace mergedemo::web {

class MethodPage final {
public:
    MethodPage();
    MethodPage(const MethodPage&) = delete;
    MethodPage& operator=(const MethodPage&) = delete;

    // What the page reports, by the module's numbering.
    enum class Action : int {
        Start, ToStart, Back, Next, ToEnd, Seek, Example, Play, PlayStep, Quiz, Answer, CopyLink, Copied, Edited,
        Restore, Trace,
    };
    // Runs action (argument: the moment of Seek, the example's or the
    // check's number from 0 or 1, whether Copied copied). Returns 1 where
    // PlayStep took a step and play goes on.
    int Do(Action action, int argument);
    // A key on the step view; whether it is one of the view's own.
    bool Key(std::string_view key);

private:
    void Bind();
    void Wire();
    void Begin();
    char Separator();
    void Adopt(const LessonFields& fields);
    // The lesson of fields at moment k, shown; or the problem, shown, with
    // nothing else changed.
    bool StartFrom(const LessonFields& fields, std::size_t k);
    void Restore();
    void Render(std::size_t k);
    void Show(std::size_t k);
    void ShowCells(std::size_t k);
    void ShowControls();
    void Step(std::size_t k);
    void Play();
    void StopPlay();
    void Answer(int check);
    void ToggleQuiz();
    void Copy();
    void MarkStale();
    LessonFields FieldTexts() const;
    void SetFields(const LessonFields& fields);

    ControlEvents events_;
    std::optional<char> separator_;
    bool begun_ = false;
    std::optional<Lesson> lesson_;
    LessonFields fields_; // the texts the lesson was started from
    std::size_t k_ = 0;
    std::array<std::vector<CellState>, 3> shown_; // what the page shows of each row's cells
    bool playing_ = false;
    bool quiz_ = false;
    std::size_t asked_ = 0;
    std::size_t correct_ = 0;
    std::string judgement_; // the last answer's, said in place of the narration
    bool linked_ = false;   // whether the address names the moment shown
};

} // namespace mergedemo::web

extern "C" {
int md_lesson(mergedemo::web::MethodPage* page, int action, int argument);
int md_lesson_key(mergedemo::web::MethodPage* page, const char* key);
}
