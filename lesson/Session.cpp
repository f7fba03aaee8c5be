/*
 * Holds the state of the lesson on show: its moment, playback, the self-test, the fields as last
 * edited and the notes about links. A new lesson comes in through Begin, which resets what
 * belonged to the old one; moves within a lesson go through Move. In the self-test, asking_ means
 * that step k_ + 1 is being asked, and the answer to step n is kept at answers_[n - 1]. View works
 * out all that is shown from this state and changes none of it.
 */
#include "lesson/Session.h"

#include <algorithm>
#include <stdexcept>

#include "lesson/LessonTexts.h"

namespace mergedemo {

namespace {

Lesson FirstExample()
{
    // Whole numbers, read alike under either separator.
    return StartLesson(FieldsOf(Examples()[0]), '.').lesson.value();
}

} // namespace

// current_ is copied from fields_, so fields_ must be declared before it in the class: members are
// initialized in the order of their declaration.
LessonSession::LessonSession() : lesson_(FirstExample()), fields_(FieldsOf(Examples()[0])), current_(fields_) {}

bool LessonSession::Begin(Lesson lesson, const LessonFields& fields, std::size_t k)
{
    StopPlay();
    // Counts every lesson put in place, the fallback after a bad link included; starts_ leaves
    // that one out.
    ++lessons_;
    lesson_ = std::move(lesson);
    // Setting both makes the lesson match the form again, so View no longer reports it as stale.
    fields_ = current_ = fields;
    problem_.clear();
    copyStatus_.clear();
    // A k beyond the last step is cut down to the last one.
    k_ = std::min(k, lesson_.Steps());
    linked_ = true;
    // A new lesson drops the old tally; a self-test under way starts anew
    // at its first step.
    answers_.clear();
    correct_ = 0;
    ended_ = false;
    justAnswered_ = false;
    // Nothing could be asked in a lesson without steps, so the self-test ends there.
    if (quiz_ && lesson_.Steps() == 0)
        quiz_ = false;
    asking_ = quiz_;
    // Overrides the k passed in: a link to step 3 opened during a self-test still begins at the
    // first question.
    if (quiz_)
        k_ = 0;
    return true;
}

bool LessonSession::Start(const LessonFields& fields, char separator)
{
    // Stored before the texts are read, so after a failed start the old lesson stays and is marked
    // stale if the fields differ from its own.
    current_ = fields;
    LessonStart start = StartLesson(fields, separator);
    if (!start.lesson) {
        problem_ = start.problem;
        return false;
    }
    ++starts_;
    return Begin(std::move(*start.lesson), fields, 0);
}

LessonFields LessonSession::Example(std::size_t number, char separator)
{
    // Checked before the lookup, as indexing a span is unchecked.
    if (number >= Examples().size())
        throw std::out_of_range("Example: no such example");
    const LessonFields fields = FieldsOf(Examples()[number]);
    Start(fields, separator);
    return fields;
}

std::optional<LessonFields> LessonSession::Restore(std::string_view fragment, char separator)
{
    // No link at all is not an error: the session stays as it is.
    if (fragment.empty() || fragment == "#")
        return std::nullopt;
    RestoredLink restored = RestoreFragment(fragment, separator);
    if (!restored.link) {
        const LessonFields first = FieldsOf(Examples()[0]);
        Begin(FirstExample(), first, 0);
        // Must follow Begin, which clears the problem and sets linked_. With linked_ false, View
        // gives out no fragment until the reader moves, copies or starts another lesson.
        problem_ = restored.problem;
        linked_ = false;
        return first;
    }
    ++starts_;
    // Only the lesson is moved from; the fields are passed by reference and copied, so they can
    // still be returned below.
    Begin(std::move(restored.link->lesson), restored.link->fields, restored.link->k);
    return restored.link->fields;
}

void LessonSession::Edited(const LessonFields& fields)
{
    // Leaves the lesson alone; View compares these texts with those the lesson was built from.
    current_ = fields;
}

void LessonSession::Move(std::size_t k)
{
    // Stored unchecked, so callers must keep k within the lesson's steps. Whatever was tied to the
    // old moment goes: the copy status and the mark of a fresh answer.
    k_ = k;
    linked_ = true;
    copyStatus_.clear();
    justAnswered_ = false;
}

bool LessonSession::Asking() const
{
    return quiz_ && asking_;
}

std::size_t LessonSession::Answered() const
{
    return answers_.size();
}

void LessonSession::EndQuiz()
{
    // The answers and the count of right ones stay, so the tally can still be shown; Begin or Quiz
    // clears them.
    quiz_ = false;
    asking_ = false;
    ended_ = true;
}

void LessonSession::ToStart()
{
    StopPlay();
    if (!quiz_) {
        Move(0);
        return;
    }
    // The self-test's first screen: the first step answered, or the first
    // question while none is.
    if (Answered() > 0) {
        asking_ = false;
        Move(1);
    }
}

void LessonSession::Back()
{
    StopPlay();
    if (!quiz_) {
        Move(k_ > 0 ? k_ - 1 : 0);
    } else if (asking_) {
        // From the question to the step before it, answered.
        if (Answered() > 0) {
            asking_ = false;
            // While a question is open, k_ is already the last answered step, so k_ stays and only
            // the view changes. With two answered, the question on step 3 gives way to step 2.
            Move(k_);
        }
    } else if (k_ > 1) {
        // Within the self-test the way back ends at step 1, since the start has no answer to show.
        Move(k_ - 1);
    }
}

void LessonSession::Next()
{
    StopPlay();
    if (!quiz_) {
        Move(std::min(k_ + 1, lesson_.Steps()));
    } else if (asking_) {
        // A question is answered, not passed by.
    } else if (k_ < Answered()) {
        // Goes through the steps already answered; after the last of them the next question opens,
        // or nothing happens if all are answered.
        Move(k_ + 1);
    } else {
        NextQuestion();
    }
}

void LessonSession::ToEnd()
{
    StopPlay();
    // Showing the end gives the answers away, so the self-test is closed before the move.
    if (quiz_)
        EndQuiz();
    Move(lesson_.Steps());
}

void LessonSession::Seek(std::size_t k)
{
    StopPlay();
    if (quiz_)
        return;
    Move(std::min(k, lesson_.Steps()));
}

void LessonSession::Play()
{
    // A second call while playing acts as pause.
    if (playing_) {
        StopPlay();
        return;
    }
    if (quiz_ || lesson_.Steps() == 0)
        return;
    // From the last step playing starts over, as there is nothing left to play.
    if (k_ >= lesson_.Steps())
        Move(0);
    playing_ = true;
}

bool LessonSession::PlayStep()
{
    if (!playing_ || k_ >= lesson_.Steps()) {
        StopPlay();
        return false;
    }
    Move(k_ + 1);
    // Stops with the last step itself, so the result tells at once that no further call is needed:
    // in a lesson of 5 steps, the call made at step 4 shows step 5 and returns false.
    if (k_ >= lesson_.Steps())
        StopPlay();
    return playing_;
}

void LessonSession::Quiz()
{
    StopPlay();
    // Worked out before quiz_ is overwritten. Switching off goes through the same resets but stays
    // at the moment shown.
    const bool on = !quiz_ && lesson_.Steps() > 0;
    answers_.clear();
    correct_ = 0;
    ended_ = false;
    quiz_ = on;
    asking_ = on;
    if (on)
        Move(0);
    // Needed for switching off, when Move is not called to clear it.
    justAnswered_ = false;
}

void LessonSession::Answer(int check)
{
    if (!Asking())
        return;
    // The step in question is the first one without an answer, which is k_ + 1 while asking.
    const std::size_t step = Answered() + 1;
    answers_.push_back(check);
    // An answer is kept whether right or wrong, and a number that is no check counts as wrong.
    correct_ += lesson_.moments[step].check == check ? 1 : 0;
    asking_ = false;
    Move(step);
    // Has to come after Move, which clears it.
    justAnswered_ = true;
}

void LessonSession::NextQuestion()
{
    if (!quiz_ || asking_ || Answered() >= lesson_.Steps())
        return;
    StopPlay();
    // Returns to the last answered step first, even if the reader had gone back: with two answered
    // and step 1 on show, it moves to 2 and asks about step 3.
    Move(Answered());
    asking_ = true;
}

// The result tells whether the key was one of the four handled here, even if it moved nothing.
bool LessonSession::Key(std::string_view key)
{
    if (key == "ArrowRight")
        Next();
    else if (key == "ArrowLeft")
        Back();
    else if (key == "Home")
        ToStart();
    else if (key == "End")
        ToEnd();
    else
        return false;
    return true;
}

void LessonSession::Copy()
{
    // A link asked for explicitly is given even after a bad one had switched the fragment off. The
    // old status is dropped here, and Copied sets the new one.
    linked_ = true;
    copyStatus_.clear();
}

void LessonSession::Copied(bool copied, std::string_view address)
{
    copyStatus_ = copied ? std::string(kLinkCopied) : CopyFailed(address);
}

// A step of the self-test answered, shown with its answer.
bool LessonSession::Judged() const
{
    // An ended self-test still counts, but only for steps that had been answered; the start never
    // does.
    return (quiz_ || ended_) && !Asking() && k_ >= 1 && k_ <= Answered();
}

std::string LessonSession::Sentence(char separator) const
{
    if (Asking())
        return QuizPrompt(lesson_, k_);
    // After the self-test has ended, answered steps too are told by the plain narration.
    if (!Judged() || !quiz_)
        return Narration(lesson_, k_, separator);
    // Judge wants the moment before the step, hence k_ - 1; the same number happens to index the
    // answer to step k_.
    std::string sentence = Judge(lesson_, k_ - 1, answers_[k_ - 1], separator).sentence;
    // Judge does not say that the merge is done, as Narration does at the last step, so it is
    // added here along with the tally.
    if (k_ == lesson_.Steps())
        ((sentence += ' ') += kMergeDone) += ' ' + Tally(correct_, Answered());
    return sentence;
}

Available LessonSession::AvailableNow() const
{
    const std::size_t steps = lesson_.Steps();
    const std::size_t answered = Answered();
    const bool asking = Asking();
    Available available;
    if (quiz_) {
        // These conditions mirror what ToStart, Back and Next do in the self-test, so change them
        // together. With one answer and the second question open, k_ is 1 and going back is still
        // possible: it leads to the answered step.
        available.toStart = answered > 0 && (asking || k_ > 1);
        available.back = asking ? answered > 0 : k_ > 1;
        available.next = !asking && (k_ < answered || answered < steps);
        available.answers = asking;
        available.nextQuestion = !asking && answered < steps;
    } else {
        available.toStart = available.back = k_ > 0;
        available.next = k_ < steps;
        available.play = available.timeline = steps > 0;
    }
    available.toEnd = k_ < steps;
    available.quiz = steps > 0;
    return available;
}

void LessonSession::ViewQuiz(SessionView& view) const
{
    const std::size_t answered = Answered();
    const bool asking = Asking();
    const bool judged = Judged();
    view.quiz = quiz_;
    // An open question is about step k_ + 1, a judged one about step k_, while QuizQuestion takes
    // the moment before the step.
    if (quiz_ && (asking || k_ >= 1))
        view.question = QuizQuestion(lesson_, asking ? k_ : k_ - 1);
    // 0 stands for no choice, as the checks count from 1.
    view.chosen = judged && quiz_ ? answers_[k_ - 1] : 0;
    // The order decides which note wins: once every step is answered, the closing note replaces
    // the hint to go on.
    if (ended_ || (quiz_ && answered == lesson_.Steps()))
        view.quizNote = kQuizEnded;
    else if (asking && answered == 0)
        view.quizNote = kQuizStartHint;
    else if (judged)
        view.quizNote = justAnswered_ ? kQuizNextHint : kQuizJudgedOnce;
    if ((quiz_ || ended_) && answered > 0)
        view.tally = Tally(correct_, answered);
}

SessionView LessonSession::View(char separator) const
{
    const std::size_t steps = lesson_.Steps();
    SessionView view;
    view.k = k_;
    // An open question must not show the outcome, so the cells are pictured as they stand before
    // the step.
    view.picture = Asking() ? Picture::Before : Picture::Step;
    view.steps = steps;
    view.stepCounter = StepCounter(lesson_, k_);
    view.comparisonCounter = ComparisonCounter(lesson_, k_);
    view.logRows = k_;
    view.sentence = Sentence(separator);
    view.available = AvailableNow();
    view.why = steps == 0 ? std::string(kNothingToStep) : std::string();
    view.playing = playing_;
    ViewQuiz(view);
    // The texts themselves are compared, so "1" changed to "01" already counts as an edit.
    view.stale = current_ != fields_;
    view.notice = view.stale ? std::string(kStaleFields) : std::string();
    view.problem = problem_;
    view.copyStatus = copyStatus_;
    // The link carries the fields of the lesson on show, not the edits that have not been started
    // yet.
    view.fragment = linked_ ? FragmentOf(fields_, k_, separator) : std::string();
    view.starts = starts_;
    view.lesson = lessons_;
    return view;
}

} // namespace mergedemo
