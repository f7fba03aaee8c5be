// The lesson as the method's page runs it, free of any toolkit: which
// lesson and which moment it shows and how, Play, the self-test, which
// controls are available and why, the stale mark, the problem line and the
// address's fragment. The page reports what the reader did (Start, Next,
// Answer, ...) and writes what View() says; it decides nothing itself.
//
// The self-test asks, before each step, which check will decide it. While
// a question is open the picture is the moment before that step (i and j
// where the step will read them, nothing compared, no check tried); the
// answer takes the step and shows it with its verdict and reason, and the
// next question opens when the reader asks for it (Next). Each step is
// judged once: the steps answered can be looked at again with Back, each
// with its answer, but not answered again; the tally counts each once. To
// the end ends the self-test and keeps its tally in view; turning it on
// again, or a new lesson, starts a new one from the first step.
//
// Play steps on from the moment shown (from the start when at the end)
// until the end; every other move stops it. With nothing to merge (both
// counts 0) nothing steps, plays or asks, and View().why says so.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/Lesson.h"

namespace mergedemo {

// Whether each of the page's controls takes a click now.
struct Available {
    bool toStart = false, back = false, next = false, toEnd = false;
    bool play = false, timeline = false, quiz = false, answers = false, nextQuestion = false;
    bool operator==(const Available&) const = default;
};

// Everything the page shows, as of now.
struct SessionView {
    // The moment and how it is pictured; the cells' states, the pointers
    // and the checks are the lesson's of (k, picture).
    std::size_t k = 0;
    Picture picture = Picture::Step;
    std::size_t steps = 0;
    std::string sentence; // the one live line: the narration, the verdict or the question
    std::string stepCounter;
    std::string comparisonCounter;
    std::size_t logRows = 0; // the steps in the log: 1 to logRows, the last one current

    Available available;
    std::string why; // why the step's controls are unavailable, or ""
    bool playing = false;

    // The self-test: on, its group's question (the one open or answered),
    // the answer marked (1 to 4, 0 none), a line about it, and the tally.
    bool quiz = false;
    std::string question;
    int chosen = 0;
    std::string quizNote;
    std::string tally;

    bool stale = false;     // the fields differ from those the lesson was started from
    std::string notice;     // what the stale mark says
    std::string problem;    // why the last start or link failed, or ""
    std::string copyStatus; // how the last copy of the link went, or ""
    std::string fragment;   // the address's fragment, "" while the address names no moment
    std::size_t starts = 0; // counts the lessons started by the reader (start, example, link)
    std::size_t lesson = 0; // which lesson: a new number for every lesson begun, the first 0
};

class LessonSession {
public:
    // The first example at its start, as the page shows it before it is
    // taken over; the address names no moment yet.
    LessonSession();

    // The lesson of fields at the start; false, with the problem and
    // nothing else changed, where there is none.
    bool Start(const LessonFields& fields, char separator);
    // Example number (from 0) started; its fields, for the page to show.
    // Throws std::out_of_range for a number that is no example.
    LessonFields Example(std::size_t number, char separator);
    // The address's fragment: its moment, or the first example at its start
    // with the reason why not. An empty fragment ("" or "#") changes
    // nothing. Returns the fields to show where they change.
    std::optional<LessonFields> Restore(std::string_view fragment, char separator);
    // The fields as the reader has them now.
    void Edited(const LessonFields& fields);

    void ToStart();
    void Back();
    void Next();
    void ToEnd();
    void Seek(std::size_t k); // beyond the end: the end
    void Play();              // Play, or Pause while playing
    bool PlayStep();          // one step of Play; whether Play goes on
    void Quiz();              // the self-test on or off
    void Answer(int check);   // 1 to 4
    void NextQuestion();      // the self-test's own Next
    // The key of the step view (a DOM key name); whether it is one of its own.
    bool Key(std::string_view key);
    void Copy();                                           // the address now names the moment
    void Copied(bool copied, std::string_view address);    // how the copy went

    SessionView View(char separator) const;
    const Lesson& Current() const { return lesson_; }
    // The texts the lesson was started from.
    const LessonFields& Fields() const { return fields_; }

private:
    bool Begin(Lesson lesson, const LessonFields& fields, std::size_t k);
    void Move(std::size_t k);
    void StopPlay() { playing_ = false; }
    bool Asking() const;
    std::size_t Answered() const; // the steps answered, each from the first on
    bool Judged() const;
    // The parts of View.
    std::string Sentence(char separator) const;
    Available AvailableNow() const;
    void ViewQuiz(SessionView& view) const;
    void EndQuiz();

    Lesson lesson_;
    LessonFields fields_;  // started from
    LessonFields current_; // as the reader has them
    std::size_t k_ = 0;
    bool linked_ = false;
    bool playing_ = false;
    std::string problem_;
    std::string copyStatus_;
    std::size_t starts_ = 0;
    std::size_t lessons_ = 0;

    // The self-test: answers_[s - 1] the check chosen for step s, in order
    // from step 1; asking_ while the question for step k_ + 1 is open.
    bool quiz_ = false;
    bool asking_ = false;
    bool justAnswered_ = false;
    bool ended_ = false; // ended by To the end: its tally stays in view
    std::vector<int> answers_;
    std::size_t correct_ = 0;
};

} // namespace mergedemo
