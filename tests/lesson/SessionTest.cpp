// The lesson as the page runs it: the first example at its start, the moves
// and their ends, the empty merge, Play, a start that fails, the stale mark,
// the address's fragment, the self-test judged once per step, the step
// view's keys, the copied link and the examples; then a random reader who
// clicks anything, against what must hold whatever was clicked.
#include "lesson/Session.h"

#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Seed.h"

using namespace mergedemo;

namespace {

// Fields come in threes, the first array's before the second's: count, first value, step. So 3, 0,
// 2 gives 0 2 4 and 2, 2, 1 gives 2 3. The checks follow from the merge: 0 ≤ 2 and 2 ≤ 2 take from
// a (check 4, a tie goes to a), 4 against 2 and then 3 takes from b (check 3), and with b used up
// the last 4 falls to check 2.
const LessonFields kFirst = {"3", "0", "2", "2", "2", "1"};    // 0 2 4 and 2 3: checks 4, 4, 3, 3, 2
// Both values of b go out before any of a: 5 against 1 and 5 against 2 give check 3 twice, then b
// is used up and 5 and 6 go by check 2. Step 1 is thus decided by another check than in kFirst,
// which lets a test tell the two lessons apart.
const LessonFields kReversed = {"2", "5", "1", "2", "1", "1"}; // 5 6 and 1 2: checks 3, 3, 2, 2
// Two counts of 0 are valid input, not a mistake: they start a lesson of no steps.
const LessonFields kNone = {"0", "0", "0", "0", "0", "0"};
// Ends at "k=" on purpose, so that a test appends the step it expects, as in kFirstFragment + "2".
const std::string kFirstFragment = "a=3;0;2&b=2;2;1&k=";

// Expected in the view's why whenever the lesson has no steps; for any other lesson the walk at
// the end expects why to be empty.
const std::string kNothingToStepText =
    "Оба массива пусты, поэтому шагов нет: «Далее», «В конец», «Пуск» и «Проверь себя» недоступны.";
// Expected as the notice while the typed fields differ from the started ones.
const std::string kStaleText = "Поля изменились: нажмите Enter или «Начать слияние», чтобы слить массивы заново.";
// Expected as the quiz note in both ways a self-test ends: the last step answered, or To the end.
const std::string kQuizEndedText = "Проверка закончена.";

SessionView ViewOf(const LessonSession& session)
{
    // View is given the decimal separator in force. Most tests use the comma; those about the
    // separator call View themselves to try the point as well.
    return session.View(',');
}

// The controls that take a click, by name, in the order of Available.
std::string Controls(const Available& a)
{
    std::string names;
    // Joins the names with single spaces and puts none before the first, so no control at all
    // gives the empty string that the tests of the empty lesson expect.
    const auto add = [&](bool on, const char* name) {
        if (on)
            (names += names.empty() ? "" : " ") += name;
    };
    // The order of these calls is part of the expected strings, such as "next toEnd play timeline
    // quiz". Moving a line here breaks the comparisons that spell out the old order.
    add(a.toStart, "toStart");
    add(a.back, "back");
    add(a.next, "next");
    add(a.toEnd, "toEnd");
    add(a.play, "play");
    add(a.timeline, "timeline");
    add(a.quiz, "quiz");
    add(a.answers, "answers");
    add(a.nextQuestion, "nextQuestion");
    return names;
}

// The whole view the same; the problem line too unless told not to.
void ExpectSameView(const SessionView& got, const SessionView& want, bool problemToo = true)
{
    // These are EXPECT, not ASSERT, so one run reports each part that differs. A part of the view
    // that is not compared here can change unnoticed in the tests that claim nothing changed, so a
    // new one belongs in this list.
    EXPECT_EQ(got.k, want.k);
    EXPECT_EQ(got.picture, want.picture);
    EXPECT_EQ(got.steps, want.steps);
    EXPECT_EQ(got.sentence, want.sentence);
    EXPECT_EQ(got.stepCounter, want.stepCounter);
    EXPECT_EQ(got.comparisonCounter, want.comparisonCounter);
    EXPECT_EQ(got.logRows, want.logRows);
    EXPECT_EQ(Controls(got.available), Controls(want.available));
    EXPECT_EQ(got.why, want.why);
    EXPECT_EQ(got.playing, want.playing);
    EXPECT_EQ(got.quiz, want.quiz);
    EXPECT_EQ(got.question, want.question);
    EXPECT_EQ(got.chosen, want.chosen);
    EXPECT_EQ(got.quizNote, want.quizNote);
    EXPECT_EQ(got.tally, want.tally);
    EXPECT_EQ(got.stale, want.stale);
    EXPECT_EQ(got.notice, want.notice);
    // Left out for a start that fails, where the problem line is the one thing that has to change.
    if (problemToo) {
        EXPECT_EQ(got.problem, want.problem);
    }
    EXPECT_EQ(got.copyStatus, want.copyStatus);
    EXPECT_EQ(got.fragment, want.fragment);
    // Comparing the number of starts catches a lesson that was quietly started again and happens
    // to look the same.
    EXPECT_EQ(got.starts, want.starts);
}

// The moves by letter: N Next, B Back, S To the start, E To the end, a digit
// the timeline moved to that step.
void Moves(LessonSession& session, std::string_view moves)
{
    // Each character is one move, so "40" is the timeline to 4 and then to 0, not to step 40, and
    // "NNB" ends at step 1.
    for (const char move : moves) {
        switch (move) {
        case 'N': session.Next(); break;
        case 'B': session.Back(); break;
        case 'S': session.ToStart(); break;
        case 'E': session.ToEnd(); break;
        // Whatever is not one of the four letters lands here, so only digits belong in the string:
        // a mistyped letter would become a Seek to a large step instead of an error.
        default: session.Seek(static_cast<std::size_t>(move - '0')); break;
        }
    }
}

// Starts at 1 because moments[0] is the state before any step and has no deciding check. The first
// example has moments 0 to 5 and so yields five checks.
std::vector<int> ChecksOf(const Lesson& lesson)
{
    std::vector<int> checks;
    for (std::size_t k = 1; k < lesson.moments.size(); ++k)
        checks.push_back(lesson.moments[k].check);
    return checks;
}

// The constructor alone leaves a lesson ready to step through, with no call to Start before it.
TEST(SessionStart, ANewSessionShowsTheFirstExampleAtItsStart)
{
    const LessonSession session;
    const SessionView view = ViewOf(session);
    EXPECT_EQ(session.Fields(), kFirst);
    EXPECT_EQ(ChecksOf(session.Current()), (std::vector<int>{4, 4, 3, 3, 2}));
    EXPECT_EQ(view.k, 0u);
    EXPECT_EQ(view.steps, 5u);
    EXPECT_EQ(view.picture, Picture::Step);
    EXPECT_EQ(view.sentence, "Начало: i = 1, j = 1; n₁ = 3, n₂ = 2, всего шагов: 5.");
    EXPECT_EQ(view.stepCounter, "Шаг 0 из 5");
    EXPECT_EQ(view.comparisonCounter, "Сравнений: 0");
    EXPECT_EQ(view.logRows, 0u);
    // At step 0 there is nowhere to go back to, so toStart and back are missing from the list.
    EXPECT_EQ(Controls(view.available), "next toEnd play timeline quiz");
    EXPECT_EQ(view.why, "");
    EXPECT_FALSE(view.playing);
    EXPECT_FALSE(view.quiz);
    EXPECT_EQ(view.question, "");
    EXPECT_EQ(view.chosen, 0);
    EXPECT_EQ(view.tally, "");
    EXPECT_FALSE(view.stale);
    EXPECT_EQ(view.notice, "");
    EXPECT_EQ(view.problem, "");
    EXPECT_EQ(view.copyStatus, "");
    // The fragment stays empty until the reader does something, so merely opening the page gives
    // no address to write.
    EXPECT_EQ(view.fragment, "");
    EXPECT_EQ(session.View('.').fragment, "");
    // The lesson that the session is built with does not count as a start.
    EXPECT_EQ(view.starts, 0u);
}

// Drives a new session through each string of moves and compares where it lands. Moves past either
// end have to be absorbed: they leave the step at 0 or 5 without wrapping round or failing.
TEST(SessionMoves, EachMoveStopsAtTheEnds)
{
    // The controls at steps 1 to 4, where both directions are open.
    const std::string inside = "toStart back next toEnd play timeline quiz";
    struct Case {
        const char* name;
        const char* moves;
        std::size_t k;
        std::string controls;
        const char* comparisons;
    };
    // The comparison counter is not the step number. Steps decided by checks 3 and 4 compare two
    // elements; step 5 is decided by check 2, which only finds b used up, so the counter stays at
    // 4 from step 4 to step 5.
    const Case cases[] = {
        {"one step on", "N", 1, inside, "Сравнений: 1"},
        {"two steps on", "NN", 2, inside, "Сравнений: 2"},
        {"Back at the start stays", "B", 0, "next toEnd play timeline quiz", "Сравнений: 0"},
        {"To the start at the start stays", "S", 0, "next toEnd play timeline quiz", "Сравнений: 0"},
        {"To the end", "E", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"Next at the end stays", "EN", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"five steps reach the end", "NNNNN", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"a sixth step stays at the end", "NNNNNN", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"back from the end", "EB", 4, inside, "Сравнений: 4"},
        {"on, on, back", "NNB", 1, inside, "Сравнений: 1"},
        {"on, then to the start", "NNNS", 0, "next toEnd play timeline quiz", "Сравнений: 0"},
        {"the timeline to step 3", "3", 3, inside, "Сравнений: 3"},
        {"the timeline to the end", "5", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"the timeline beyond the end", "9", 5, "toStart back play timeline quiz", "Сравнений: 4"},
        {"the timeline back to 0", "40", 0, "next toEnd play timeline quiz", "Сравнений: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session;
        Moves(session, c.moves);
        const SessionView view = ViewOf(session);
        EXPECT_EQ(view.k, c.k);
        // The log holds one row for each step taken, so going back also shortens it.
        EXPECT_EQ(view.logRows, c.k);
        EXPECT_EQ(view.stepCounter, "Шаг " + std::to_string(c.k) + " из 5");
        EXPECT_EQ(view.comparisonCounter, c.comparisons);
        EXPECT_EQ(Controls(view.available), c.controls);
        EXPECT_EQ(view.picture, Picture::Step);
        // This holds for the moves that lead nowhere too: Back at the start still fills the
        // fragment, with k=0.
        EXPECT_EQ(view.fragment, kFirstFragment + std::to_string(c.k));
    }
}

// The fragment carries the six fields and the step, and is the same text whichever separator the
// reader's numbers use. Otherwise a link made under one setting could not be opened under the
// other.
TEST(SessionMoves, TheAddressNamesTheMomentOnceTheReaderMoves)
{
    LessonSession session;
    session.Next();
    session.Next();
    // Whole numbers have no separator in them, so both views have to give the same text.
    EXPECT_EQ(session.View(',').fragment, "a=3;0;2&b=2;2;1&k=2");
    EXPECT_EQ(session.View('.').fragment, "a=3;0;2&b=2;2;1&k=2");

    // The separator in force is written as "." whichever it is.
    LessonSession comma;
    ASSERT_TRUE(comma.Start({"2", "0,5", "1", "1", "1", "0"}, ','));
    comma.Next();
    // The typed "0,5" comes out as "0.5", exactly as in the session below where the point was
    // typed.
    EXPECT_EQ(comma.View(',').fragment, "a=2;0.5;1&b=1;1;0&k=1");

    LessonSession point;
    ASSERT_TRUE(point.Start({"2", "0.5", "1", "1", "1", "0"}, '.'));
    point.Next();
    EXPECT_EQ(point.View('.').fragment, "a=2;0.5;1&b=1;1;0&k=1");
}

// A lesson of two empty arrays is a valid start with nothing to do. Each control is off, and
// calling the moves anyway has to leave the session as it was.
TEST(SessionEmpty, NothingStepsPlaysOrAsks)
{
    LessonSession session;
    // Start returns true here: zero counts are accepted, and the problem line stays empty below.
    ASSERT_TRUE(session.Start(kNone, ','));
    const SessionView started = ViewOf(session);
    EXPECT_EQ(started.steps, 0u);
    EXPECT_EQ(started.k, 0u);
    EXPECT_EQ(started.sentence, "Начало: оба массива пусты, сливать нечего.");
    EXPECT_EQ(started.stepCounter, "Шаг 0 из 0");
    EXPECT_EQ(Controls(started.available), "");
    EXPECT_EQ(started.why, kNothingToStepText);
    EXPECT_EQ(started.problem, "");

    struct Case {
        const char* name;
        std::function<void(LessonSession&)> act;
    };
    const Case cases[] = {
        {"Next", [](LessonSession& s) { s.Next(); }},
        {"To the end", [](LessonSession& s) { s.ToEnd(); }},
        {"the timeline", [](LessonSession& s) { s.Seek(3); }},
        {"Play", [](LessonSession& s) { s.Play(); }},
        {"a step of Play", [](LessonSession& s) { EXPECT_FALSE(s.PlayStep()); }},
        {"the self-test", [](LessonSession& s) { s.Quiz(); }},
        {"an answer", [](LessonSession& s) { s.Answer(1); }},
        {"the next question", [](LessonSession& s) { s.NextQuestion(); }},
    };
    // One session goes through all the cases in turn, so a trace left by an earlier action would
    // show in the checks after a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(session);
        const SessionView view = ViewOf(session);
        EXPECT_EQ(view.k, 0u);
        EXPECT_FALSE(view.playing);
        EXPECT_FALSE(view.quiz);
        EXPECT_EQ(view.picture, Picture::Step);
        EXPECT_EQ(view.question, "");
        EXPECT_EQ(view.tally, "");
        EXPECT_EQ(Controls(view.available), "");
        // The reason stays in view after each attempt, not only right after the start.
        EXPECT_EQ(view.why, kNothingToStepText);
    }
}

// A self-test normally survives a new start and asks again from step 1. With no steps there is
// nothing to ask, so here it has to be switched off instead.
TEST(SessionEmpty, ASelfTestUnderWayEndsWithALessonOfNothing)
{
    LessonSession session;
    session.Quiz();
    // Without this the test could pass on a self-test that was never on.
    ASSERT_TRUE(ViewOf(session).quiz);
    ASSERT_TRUE(session.Start(kNone, ','));
    const SessionView view = ViewOf(session);
    EXPECT_FALSE(view.quiz);
    EXPECT_EQ(view.picture, Picture::Step);
    EXPECT_EQ(Controls(view.available), "");
}

// Play only switches playing on; PlayStep takes the steps. Its result says whether another step is
// to follow, so it is false on the very call that reaches the end.
TEST(SessionPlay, StepsOnToTheEndAndStopsThere)
{
    LessonSession session;
    session.Play();
    ASSERT_TRUE(ViewOf(session).playing);
    // Pressing Play does not take a step by itself.
    EXPECT_EQ(ViewOf(session).k, 0u);
    // Steps 1 to 4 return true. The fifth call still moves, to step 5, but returns false and ends
    // the playing.
    for (std::size_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(::testing::Message() << "step " << k);
        EXPECT_TRUE(session.PlayStep());
        EXPECT_EQ(ViewOf(session).k, k);
        EXPECT_TRUE(ViewOf(session).playing);
    }
    EXPECT_FALSE(session.PlayStep());
    EXPECT_EQ(ViewOf(session).k, 5u);
    EXPECT_FALSE(ViewOf(session).playing);
    // A further call after the end neither moves nor starts the playing again.
    EXPECT_FALSE(session.PlayStep());
    EXPECT_EQ(ViewOf(session).k, 5u);
}

// Play keeps the step on show, except at the end, where nothing is left to play and it goes back
// to 0 first.
TEST(SessionPlay, StartsFromTheMomentShownOrFromTheStartAtTheEnd)
{
    struct Case {
        const char* name;
        const char* moves;
        std::size_t k;
    };
    const Case cases[] = {
        {"at the start", "", 0},
        {"at step 2", "NN", 2},
        {"at step 4", "4", 4},
        {"at the end: from the start", "E", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session;
        Moves(session, c.moves);
        // For the last case this is what moves the session: To the end left it at 5, and Play puts
        // it at 0.
        session.Play();
        EXPECT_TRUE(ViewOf(session).playing);
        EXPECT_EQ(ViewOf(session).k, c.k);
        // The step that reaches the end is Play's last.
        EXPECT_EQ(session.PlayStep(), c.k + 1 < 5);
        EXPECT_EQ(ViewOf(session).k, c.k + 1);
    }
}

// Play is a toggle. Pausing keeps the step, so a second press can go on from there.
TEST(SessionPlay, PlayWhilePlayingPauses)
{
    LessonSession session;
    session.Play();
    ASSERT_TRUE(session.PlayStep());
    session.Play();
    EXPECT_FALSE(ViewOf(session).playing);
    EXPECT_EQ(ViewOf(session).k, 1u);
    // A PlayStep that arrives after the pause has to be refused, or the lesson would move on once
    // more under a reader who has just stopped it.
    EXPECT_FALSE(session.PlayStep());
    EXPECT_EQ(ViewOf(session).k, 1u);
    // Play again goes on from where it paused.
    session.Play();
    EXPECT_TRUE(ViewOf(session).playing);
    EXPECT_TRUE(session.PlayStep());
    EXPECT_EQ(ViewOf(session).k, 2u);
}

// Whatever else the reader does while the lesson plays takes over from Play: the action has its
// usual effect and the playing ends.
TEST(SessionPlay, EveryOtherMoveStopsIt)
{
    struct Case {
        const char* name;
        std::function<void(LessonSession&)> act;
        std::size_t k;
    };
    // Each k is counted from step 2, where the loop below puts the session: Next gives 3, Back
    // gives 1. Starts and the self-test go to 0, and the link goes to the step it names, 1.
    const Case cases[] = {
        {"Next", [](LessonSession& s) { s.Next(); }, 3},
        {"Back", [](LessonSession& s) { s.Back(); }, 1},
        {"To the start", [](LessonSession& s) { s.ToStart(); }, 0},
        {"To the end", [](LessonSession& s) { s.ToEnd(); }, 5},
        {"the right arrow", [](LessonSession& s) { EXPECT_TRUE(s.Key("ArrowRight")); }, 3},
        {"End", [](LessonSession& s) { EXPECT_TRUE(s.Key("End")); }, 5},
        {"a start of the same lesson", [](LessonSession& s) { EXPECT_TRUE(s.Start(kFirst, ',')); }, 0},
        {"a start of another lesson", [](LessonSession& s) { EXPECT_TRUE(s.Start(kReversed, ',')); }, 0},
        {"an example", [](LessonSession& s) { s.Example(1, ','); }, 0},
        {"a link", [](LessonSession& s) { s.Restore("#a=2;5;1&b=2;1;1&k=1", ','); }, 1},
        {"the self-test", [](LessonSession& s) { s.Quiz(); }, 0},
        // Play does not carry on from the step the reader picked.
        {"the timeline", [](LessonSession& s) { s.Seek(3); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session;
        // One Next and one PlayStep bring the session to step 2 of 5, still playing. From the
        // middle, a move in either direction has room to show its effect.
        session.Next();
        session.Play();
        ASSERT_TRUE(session.PlayStep());
        ASSERT_TRUE(ViewOf(session).playing);
        c.act(session);
        EXPECT_FALSE(ViewOf(session).playing);
        EXPECT_EQ(ViewOf(session).k, c.k);
        // A late PlayStep after the action must not take the lesson off the step just chosen.
        EXPECT_FALSE(session.PlayStep());
        EXPECT_EQ(ViewOf(session).k, c.k);
    }
}

// A start that fails is all or nothing: the running lesson, its step, its fields and the copy
// message stay, and only the problem line reports what was wrong.
TEST(SessionStart, AFieldsProblemChangesNothingButTheProblemLine)
{
    struct Case {
        const char* name;
        LessonFields fields;
        std::string problem;
    };
    // The three cases fail in different ways: a field left empty, a count over the limit of 99,
    // and text that is no number. The first two messages name the array; the last quotes the text
    // as it was typed.
    const Case cases[] = {
        {"Edit1 empty", {"", "1", "1", "1", "1", "1"}, "Первый массив: Введите данные."},
        {"a count of 100", {"1", "1", "1", "100", "1", "1"}, "Второй массив: Размерность не должна быть более 99."},
        {"two commas in a number", {"3", "1,,5", "1", "1", "1", "1"}, "'1,,5' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session;
        // Puts the session in a state unlike a new one: the other lesson, step 2, a copy message
        // and stale fields. If a failed start reset any of these, the comparison would show it.
        ASSERT_TRUE(session.Start(kReversed, ','));
        session.Next();
        session.Next();
        session.Copied(true, "https://x/#a");
        session.Edited(c.fields);
        // Taken after Edited, so the stale mark is already in the view and the failed start is
        // left as the only possible cause of a difference.
        const SessionView before = ViewOf(session);

        EXPECT_FALSE(session.Start(c.fields, ','));
        const SessionView after = ViewOf(session);
        EXPECT_EQ(after.problem, c.problem);
        ExpectSameView(after, before, false);
        EXPECT_EQ(after.k, 2u);
        EXPECT_EQ(after.stepCounter, "Шаг 2 из 4");
        // Fields keeps giving the fields of the running lesson, not the rejected ones.
        EXPECT_EQ(session.Fields(), kReversed);
        EXPECT_EQ(ChecksOf(session.Current()), (std::vector<int>{3, 3, 2, 2}));

        // A good start clears the problem.
        EXPECT_TRUE(session.Start(kFirst, ','));
        EXPECT_EQ(ViewOf(session).problem, "");
        EXPECT_EQ(ViewOf(session).k, 0u);
        EXPECT_EQ(ViewOf(session).steps, 5u);
    }
}

TEST(SessionStart, EachGoodStartCountsAndShowsItsLessonAtItsStart)
{
    LessonSession session;
    // Moves off step 0 first, so that k being 0 after the start shows a real reset.
    session.Next();
    ASSERT_TRUE(session.Start(kReversed, ','));
    SessionView view = ViewOf(session);
    EXPECT_EQ(view.starts, 1u);
    EXPECT_EQ(view.k, 0u);
    EXPECT_EQ(view.steps, 4u);
    EXPECT_EQ(view.sentence, "Начало: i = 1, j = 1; n₁ = 2, n₂ = 2, всего шагов: 4.");
    EXPECT_EQ(session.Fields(), kReversed);
    EXPECT_FALSE(session.Start({"", "1", "1", "1", "1", "1"}, ','));
    // A failed start is not counted. The counter goes up only when a lesson really was started,
    // here from 1 to 2 at the next good one.
    EXPECT_EQ(ViewOf(session).starts, 1u);
    ASSERT_TRUE(session.Start(kFirst, ','));
    EXPECT_EQ(ViewOf(session).starts, 2u);
}

// Stale is a comparison between the fields as typed and the fields last started, not a flag that
// any typing sets. It can therefore clear without a start.
TEST(SessionStale, MarksFieldsThatDifferFromTheStartedOnes)
{
    LessonFields edited = kFirst;
    // A count of 4 makes the first array 0 2 4 6, so starting it gives 4 + 2 = 6 steps, as checked
    // below.
    edited[0] = "4";

    LessonSession session;
    session.Edited(edited);
    EXPECT_TRUE(ViewOf(session).stale);
    EXPECT_EQ(ViewOf(session).notice, kStaleText);

    // Typing the old value back is enough to clear the mark and its notice.
    session.Edited(kFirst);
    EXPECT_FALSE(ViewOf(session).stale);
    EXPECT_EQ(ViewOf(session).notice, "");

    // A start from the edited fields is no longer stale.
    session.Edited(edited);
    ASSERT_TRUE(session.Start(edited, ','));
    EXPECT_FALSE(ViewOf(session).stale);
    EXPECT_EQ(ViewOf(session).notice, "");
    EXPECT_EQ(ViewOf(session).steps, 6u);

    // A failed start keeps it stale.
    const LessonFields bad = {"", "1", "1", "1", "1", "1"};
    // The session has to be told of the edit before the start, since it is Edited that sets the
    // mark. The failed start then leaves the started fields as they were, so the difference
    // remains.
    session.Edited(bad);
    EXPECT_FALSE(session.Start(bad, ','));
    EXPECT_TRUE(ViewOf(session).stale);
    EXPECT_EQ(ViewOf(session).notice, kStaleText);

    // An example or a link puts their own fields in: nothing stale.
    session.Example(1, ',');
    EXPECT_FALSE(ViewOf(session).stale);
    // Makes the fields stale again, so the link has something to clear.
    session.Edited(bad);
    ASSERT_TRUE(session.Restore("#a=2;5;1&b=2;1;1&k=2", ',').has_value());
    EXPECT_FALSE(ViewOf(session).stale);
}

// No fragment, or a bare "#", means there is no link to open. Restore then returns nullopt, which
// is how the caller knows to leave the fields alone.
TEST(SessionRestore, AnEmptyFragmentChangesNothing)
{
    for (const char* fragment : {"", "#"}) {
        SCOPED_TRACE(fragment);
        LessonSession session;
        ASSERT_TRUE(session.Start(kReversed, ','));
        session.Next();
        const SessionView before = ViewOf(session);
        EXPECT_EQ(session.Restore(fragment, ','), std::nullopt);
        ExpectSameView(ViewOf(session), before);
        EXPECT_EQ(session.Fields(), kReversed);

        LessonSession fresh;
        EXPECT_EQ(fresh.Restore(fragment, ','), std::nullopt);
        // On a new session the call has to leave no mark either: the fragment stays empty and the
        // count of starts stays 0.
        ExpectSameView(ViewOf(fresh), ViewOf(LessonSession{}));
    }
}

// A good link starts its lesson and goes straight to its step. The fields come back so that the
// page can put them in its inputs.
TEST(SessionRestore, ALinkOpensItsMoment)
{
    struct Case {
        const char* name;
        const char* fragment;
        LessonFields fields;
        std::size_t k;
        std::size_t steps;
        std::string address;
    };
    // Two rules show in the last rows. A link without k means step 0, and the address written
    // afterwards says so with k=0. A number in a link has the point, but the field comes back in
    // the separator in force, so "0.5" returns as "0,5".
    const Case cases[] = {
        {"with its #, at step 2", "#a=2;5;1&b=2;1;1&k=2", kReversed, 2, 4, "a=2;5;1&b=2;1;1&k=2"},
        {"without #, at the end", "a=2;5;1&b=2;1;1&k=4", kReversed, 4, 4, "a=2;5;1&b=2;1;1&k=4"},
        {"without k: the start", "a=3;0;2&b=2;2;1", kFirst, 0, 5, "a=3;0;2&b=2;2;1&k=0"},
        {"the point as the separator", "#a=2;0.5;1&b=1;1;0&k=1", {"2", "0,5", "1", "1", "1", "0"}, 1, 3,
         "a=2;0.5;1&b=1;1;0&k=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session;
        // Leaves step 0 before the link opens, so the step of the old lesson cannot be taken for
        // the link's own.
        session.Next();
        const std::optional<LessonFields> fields = session.Restore(c.fragment, ',');
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(*fields, c.fields);
        EXPECT_EQ(session.Fields(), c.fields);
        const SessionView view = ViewOf(session);
        EXPECT_EQ(view.k, c.k);
        EXPECT_EQ(view.steps, c.steps);
        EXPECT_EQ(view.stepCounter, "Шаг " + std::to_string(c.k) + " из " + std::to_string(c.steps));
        EXPECT_EQ(view.problem, "");
        EXPECT_EQ(view.fragment, c.address);
        // Opening the link counts as one start, even when it goes on to a later step.
        EXPECT_EQ(view.starts, 1u);
    }
}

// Unlike an empty fragment, a link that cannot be used does change the lesson: it falls back to
// the first example and says why.
TEST(SessionRestore, ABadLinkShowsTheFirstExampleWithTheReason)
{
    // Three reasons to refuse: no fields at all, a step beyond the end (9 of 5), and an empty
    // count.
    const char* const fragments[] = {"#nothing-here", "#a=3;0;2&b=2;2;1&k=9", "#a=;1;1&b=1;1;1"};
    for (const char* fragment : fragments) {
        SCOPED_TRACE(fragment);
        LessonSession session;
        // Begins with the other lesson at step 2, so that falling back to the first example is a
        // visible change.
        ASSERT_TRUE(session.Start(kReversed, ','));
        session.Next();
        session.Next();
        const std::optional<LessonFields> fields = session.Restore(fragment, ',');
        // A value comes back here too, the first example's fields, since the page's inputs have to
        // follow the lesson shown.
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(*fields, kFirst);
        EXPECT_EQ(session.Fields(), kFirst);
        const SessionView view = ViewOf(session);
        EXPECT_EQ(view.k, 0u);
        EXPECT_EQ(view.steps, 5u);
        // Only the opening is compared, because the reason after it differs from link to link; one
        // full text is checked below.
        EXPECT_TRUE(view.problem.starts_with("Ссылка не подошла: ")) << view.problem;
        // The refused address is not repeated: the fragment is empty, as in a new session.
        EXPECT_EQ(view.fragment, "");
        EXPECT_FALSE(view.stale);
    }
    LessonSession session;
    session.Restore("#a=3;0;2&b=2;2;1&k=9", ',');
    EXPECT_EQ(ViewOf(session).problem,
              "Ссылка не подошла: в этом слиянии всего шагов: 5, а ссылка ведёт к шагу 9. Показан первый пример.");
    // The next move names the moment; the next good start clears the reason.
    session.Next();
    EXPECT_EQ(ViewOf(session).fragment, kFirstFragment + "1");
    ASSERT_TRUE(session.Start(kFirst, ','));
    EXPECT_EQ(ViewOf(session).problem, "");
}

// The self-test from the first example's start, with the answers given so
// far, the next question opened after each but the last.
LessonSession Answered(const std::vector<int>& answers)
{
    LessonSession session;
    session.Quiz();
    // Each pass answers the open question, which takes that step. The session is therefore left on
    // the step answered last with its verdict showing and no question open: {4, 3} ends at step 2.
    for (std::size_t n = 0; n < answers.size(); ++n) {
        if (n > 0)
            session.Next();
        session.Answer(answers[n]);
    }
    return session;
}

// The self-test starts from the beginning wherever the reader was, here at step 3. While a
// question is open the only way on is to answer it or to go to the end.
TEST(SessionQuiz, TurningItOnAsksForStepOne)
{
    LessonSession session;
    Moves(session, "NNN");
    session.Quiz();
    const SessionView view = ViewOf(session);
    EXPECT_TRUE(view.quiz);
    EXPECT_EQ(view.k, 0u);
    // Picture::Before goes with an open question. k counts the steps already taken, so the
    // question for step 1 is asked at k = 0.
    EXPECT_EQ(view.picture, Picture::Before);
    EXPECT_EQ(view.question, "Какая проверка решит шаг 1?");
    EXPECT_EQ(view.sentence, "Перед шагом 1: i = 1, j = 1. Какая проверка решит шаг 1?");
    EXPECT_EQ(view.chosen, 0);
    EXPECT_EQ(view.tally, "");
    // Answers and To the end; no Next, Play or timeline past an open question.
    EXPECT_EQ(Controls(view.available), "toEnd quiz answers");

    // Neither Next, nor the timeline, nor Play passes the question by.
    session.Next();
    session.Seek(3);
    session.Play();
    // Play was refused, so there is nothing for PlayStep to carry on.
    EXPECT_FALSE(session.PlayStep());
    ExpectSameView(ViewOf(session), view);
}

// An answer takes the step whether it is right or wrong; only the verdict and the tally depend on
// it.
TEST(SessionQuiz, AnAnswerTakesTheStepAndIsJudgedOnce)
{
    struct Case {
        int chosen;
        std::string verdict;
        std::string tally;
    };
    // The right check for 0 against 2, the other comparing check, and a check that does not apply
    // because a is not used up.
    const Case cases[] = {
        {4, "Верно. ", "Верных ответов: 1 из 1."},
        {3, "Неверно. ", "Верных ответов: 0 из 1."},
        {1, "Неверно. ", "Верных ответов: 0 из 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "check " << c.chosen);
        LessonSession session = Answered({c.chosen});
        const SessionView view = ViewOf(session);
        EXPECT_TRUE(view.quiz);
        EXPECT_EQ(view.k, 1u);
        EXPECT_EQ(view.picture, Picture::Step);
        // The sentence names check 4 for the wrong answers as well: it explains what really
        // decided the step, not what the reader chose.
        EXPECT_TRUE(view.sentence.starts_with(c.verdict + "Проверка 4: a[1] = 0 ≤ b[1] = 2, поэтому c[1] := a[1] = 0"))
            << view.sentence;
        EXPECT_EQ(view.question, "Какая проверка решит шаг 1?");
        EXPECT_EQ(view.chosen, c.chosen);
        EXPECT_EQ(view.tally, c.tally);
        EXPECT_EQ(view.stepCounter, "Шаг 1 из 5");
        // toStart and back are off at step 1. During a self-test going back covers answered steps
        // only, and step 1 is the first of them.
        EXPECT_EQ(Controls(view.available), "next toEnd quiz nextQuestion");

        // A second answer on the same step changes nothing.
        session.Answer(c.chosen == 4 ? 3 : 4);
        // Had the second answer been taken, the choice, the verdict or the tally's "из 1" would
        // have changed.
        ExpectSameView(ViewOf(session), view);
    }
}

// Goes through the whole lesson with right answers and checks that each question shows the state
// its step reads, not the state after it.
TEST(SessionQuiz, NextOpensEachQuestionBeforeItsStep)
{
    // i and j where each step of 0 2 4 and 2 3 reads them.
    const char* const prompts[] = {
        "Перед шагом 1: i = 1, j = 1. Какая проверка решит шаг 1?",
        "Перед шагом 2: i = 2, j = 1. Какая проверка решит шаг 2?",
        "Перед шагом 3: i = 3, j = 1. Какая проверка решит шаг 3?",
        "Перед шагом 4: i = 3, j = 2. Какая проверка решит шаг 4?",
        "Перед шагом 5: i = 3, j = 3. Какая проверка решит шаг 5?",
    };
    // Checks 4 and 2 take from a and move i, check 3 takes from b and moves j. That gives the
    // pairs in the prompts: i reaches 3 after two steps, then j reaches 3 after two more.
    const int checks[] = {4, 4, 3, 3, 2};
    LessonSession session;
    session.Quiz();
    for (std::size_t step = 1; step <= 5; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        if (step > 1) {
            // The page's own Next and the self-test's do the same.
            if (step % 2 == 0)
                session.Next();
            else
                session.NextQuestion();
        }
        const SessionView asking = ViewOf(session);
        // With the question for step 3 open, k is 2; the answer below brings it to 3.
        EXPECT_EQ(asking.k, step - 1);
        EXPECT_EQ(asking.picture, Picture::Before);
        EXPECT_EQ(asking.question, "Какая проверка решит шаг " + std::to_string(step) + "?");
        EXPECT_EQ(asking.sentence, prompts[step - 1]);
        EXPECT_TRUE(asking.available.answers);
        EXPECT_FALSE(asking.available.next);
        EXPECT_FALSE(asking.available.nextQuestion);
        session.Answer(checks[step - 1]);
        EXPECT_EQ(ViewOf(session).k, step);
        EXPECT_EQ(ViewOf(session).tally,
                  "Верных ответов: " + std::to_string(step) + " из " + std::to_string(step) + ".");
    }
}

// Back and Next during a self-test move over the steps already answered, with the choice and
// verdict recorded for each. Only Next from the last answered step opens a new question.
TEST(SessionQuiz, BackShowsTheAnsweredStepsWithoutJudgingAgain)
{
    // Step 1 right (4), step 2 wrong (3), the question for step 3 open.
    LessonSession session = Answered({4, 3});
    session.Next();
    ASSERT_EQ(ViewOf(session).picture, Picture::Before);
    // k is 2 both for the answered step 2 and for the open question about step 3; the picture is
    // what tells them apart.
    ASSERT_EQ(ViewOf(session).k, 2u);

    // From an open question Back only closes it: k stays 2 and the picture returns to the answered
    // step. The next Back is the one that lowers k to 1.
    session.Back();
    SessionView view = ViewOf(session);
    EXPECT_EQ(view.k, 2u);
    EXPECT_EQ(view.picture, Picture::Step);
    // The wrong choice, 3, is kept beside the step, while the sentence gives the check that
    // decided it, 4.
    EXPECT_EQ(view.chosen, 3);
    EXPECT_EQ(view.question, "Какая проверка решит шаг 2?");
    EXPECT_TRUE(view.sentence.starts_with("Неверно. Проверка 4: a[2] = 2 ≤ b[1] = 2")) << view.sentence;
    EXPECT_FALSE(view.available.answers);
    EXPECT_EQ(view.tally, "Верных ответов: 1 из 2.");

    session.Back();
    view = ViewOf(session);
    EXPECT_EQ(view.k, 1u);
    EXPECT_EQ(view.chosen, 4);
    EXPECT_TRUE(view.sentence.starts_with("Верно. Проверка 4: a[1] = 0 ≤ b[1] = 2")) << view.sentence;
    EXPECT_EQ(view.tally, "Верных ответов: 1 из 2.");

    // An answered step is not answered again.
    session.Answer(1);
    ExpectSameView(ViewOf(session), view);

    // Step 2 already has an answer, so Next shows it again instead of asking.
    session.Next();
    EXPECT_EQ(ViewOf(session).k, 2u);
    EXPECT_EQ(ViewOf(session).chosen, 3);
    EXPECT_EQ(ViewOf(session).picture, Picture::Step);
    // Now the last answered step is on show, so the same move opens the question for step 3 again.
    session.Next();
    view = ViewOf(session);
    EXPECT_EQ(view.k, 2u);
    EXPECT_EQ(view.picture, Picture::Before);
    EXPECT_EQ(view.sentence, "Перед шагом 3: i = 3, j = 1. Какая проверка решит шаг 3?");
    EXPECT_EQ(view.tally, "Верных ответов: 1 из 2.");

    session.Answer(3);
    EXPECT_EQ(ViewOf(session).k, 3u);
    EXPECT_EQ(ViewOf(session).tally, "Верных ответов: 2 из 3.");

    // Back and forth over the answered steps never moves the tally.
    struct Move {
        const char* name;
        std::function<void(LessonSession&)> act;
        std::size_t k;
        int chosen;
    };
    // The rows run one after another on the same session, beginning at step 3, so their order
    // matters: 2, 1, 2, 1, 2, 3. To the start lands on 1 rather than 0.
    const Move moves[] = {
        {"Back", [](LessonSession& s) { s.Back(); }, 2, 3},
        {"Back", [](LessonSession& s) { s.Back(); }, 1, 4},
        {"Next", [](LessonSession& s) { s.Next(); }, 2, 3},
        {"To the start: the first step answered", [](LessonSession& s) { s.ToStart(); }, 1, 4},
        {"Next", [](LessonSession& s) { s.Next(); }, 2, 3},
        {"Next", [](LessonSession& s) { s.Next(); }, 3, 3},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        m.act(session);
        view = ViewOf(session);
        EXPECT_EQ(view.k, m.k);
        EXPECT_EQ(view.chosen, m.chosen);
        EXPECT_EQ(view.picture, Picture::Step);
        EXPECT_EQ(view.tally, "Верных ответов: 2 из 3.");
    }
}

TEST(SessionQuiz, AllStepsAnsweredEndsItWithTheTally)
{
    // The lesson's checks are 4, 4, 3, 3, 2, so only the second answer is wrong: 4 of 5.
    LessonSession session = Answered({4, 3, 3, 3, 2});
    const SessionView view = ViewOf(session);
    // Answering the last step does not switch the self-test off. It stays on so that the answers
    // can be looked through, and the note says that it is over.
    EXPECT_TRUE(view.quiz);
    EXPECT_EQ(view.k, 5u);
    EXPECT_EQ(view.tally, "Верных ответов: 4 из 5.");
    EXPECT_TRUE(view.sentence.starts_with("Верно. Проверка 2: j > n₂ (3 > 2)")) << view.sentence;
    EXPECT_TRUE(view.sentence.ends_with("Слияние закончено. Верных ответов: 4 из 5.")) << view.sentence;
    EXPECT_EQ(view.quizNote, kQuizEndedText);
    EXPECT_EQ(view.chosen, 2);
    // At the end toEnd has nowhere to go, and play and the timeline stay off as long as the
    // self-test is on.
    EXPECT_EQ(Controls(view.available), "toStart back quiz");

    // Nothing is left to answer or open.
    session.Next();
    session.NextQuestion();
    session.Answer(2);
    ExpectSameView(ViewOf(session), view);
}

// To the end gives the self-test up. Unlike answering the last step, it switches the self-test
// off, and unlike switching it off by its own button, it keeps the tally.
TEST(SessionQuiz, ToTheEndEndsItAndKeepsTheTallyInView)
{
    struct Case {
        const char* name;
        std::function<void(LessonSession&)> act;
    };
    const Case cases[] = {
        {"To the end", [](LessonSession& s) { s.ToEnd(); }},
        {"End", [](LessonSession& s) { EXPECT_TRUE(s.Key("End")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Step 1 right, step 2 wrong, the question for step 3 open.
        LessonSession session = Answered({4, 1});
        session.Next();
        c.act(session);
        const SessionView view = ViewOf(session);
        EXPECT_FALSE(view.quiz);
        EXPECT_EQ(view.k, 5u);
        EXPECT_EQ(view.picture, Picture::Step);
        // Out of 2, not out of 5: the steps skipped on the way to the end count neither as asked
        // nor as wrong.
        EXPECT_EQ(view.tally, "Верных ответов: 1 из 2.");
        EXPECT_EQ(view.quizNote, kQuizEndedText);
        EXPECT_EQ(Controls(view.available), "toStart back play timeline quiz");
        // With the self-test off an answer has nothing to apply to, so the kept tally must not
        // move.
        session.Answer(4);
        EXPECT_EQ(ViewOf(session).tally, "Верных ответов: 1 из 2.");
    }
}

// A self-test keeps no answers over a restart, and a new lesson does not switch it off: each of
// these actions ends with the question for step 1 and no tally.
TEST(SessionQuiz, ANewSelfTestOrANewLessonStartsItAfresh)
{
    struct Case {
        const char* name;
        std::function<void(LessonSession&)> act;
        int firstCheck; // the check that decides step 1 of the lesson then shown
    };
    // The expected first checks follow from each lesson: 0 against 2 is check 4, 5 against 1 is
    // check 3, and an empty a is check 1. The link names step 2, yet the self-test still begins at
    // step 1, so the link cannot skip questions.
    const Case cases[] = {
        {"off and on again", [](LessonSession& s) { s.Quiz(); s.Quiz(); }, 4},
        {"ended by To the end, then on again", [](LessonSession& s) { s.ToEnd(); s.Quiz(); }, 4},
        {"the same lesson started", [](LessonSession& s) { EXPECT_TRUE(s.Start(kFirst, ',')); }, 4},
        {"another lesson started", [](LessonSession& s) { EXPECT_TRUE(s.Start(kReversed, ',')); }, 3},
        {"the first example", [](LessonSession& s) { s.Example(0, ','); }, 4},
        {"the example with a empty", [](LessonSession& s) { s.Example(4, ','); }, 1},
        {"a link to step 2", [](LessonSession& s) { s.Restore("#a=2;5;1&b=2;1;1&k=2", ','); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonSession session = Answered({4, 1});
        // Makes sure there is an old tally to lose; otherwise its being empty below would prove
        // nothing.
        ASSERT_EQ(ViewOf(session).tally, "Верных ответов: 1 из 2.");
        c.act(session);
        const SessionView view = ViewOf(session);
        EXPECT_TRUE(view.quiz);
        EXPECT_EQ(view.k, 0u);
        EXPECT_EQ(view.picture, Picture::Before);
        EXPECT_EQ(view.question, "Какая проверка решит шаг 1?");
        EXPECT_EQ(view.tally, "");
        EXPECT_EQ(view.chosen, 0);
        EXPECT_EQ(Controls(view.available), "toEnd quiz answers");
        // No old answers: Back has nothing to show, and step 1 is judged.
        session.Back();
        EXPECT_EQ(ViewOf(session).k, 0u);
        EXPECT_EQ(ViewOf(session).picture, Picture::Before);
        session.Answer(c.firstCheck);
        EXPECT_EQ(ViewOf(session).k, 1u);
        EXPECT_EQ(ViewOf(session).chosen, c.firstCheck);
        // Old answers left behind would show here as a count above 1.
        EXPECT_EQ(ViewOf(session).tally, "Верных ответов: 1 из 1.");
    }
}

TEST(SessionQuiz, TurningItOffShowsTheLessonAgain)
{
    LessonSession session = Answered({4, 4});
    // The second call to Quiz switches it off, since Quiz is a toggle; Answered made the first.
    session.Quiz();
    const SessionView view = ViewOf(session);
    EXPECT_FALSE(view.quiz);
    EXPECT_EQ(view.picture, Picture::Step);
    EXPECT_EQ(view.tally, "");
    EXPECT_EQ(view.chosen, 0);
    EXPECT_TRUE(view.available.play);
    EXPECT_TRUE(view.available.timeline);
    EXPECT_FALSE(view.available.answers);
}

// During a self-test Seek is refused even for steps already answered, not only for those past the
// question.
TEST(SessionQuiz, TheTimelineIsIgnored)
{
    LessonSession session = Answered({4, 4, 3});
    // Stands on step 2 with three steps answered, so the targets below lie before it, after it, at
    // the end and beyond the end.
    session.Back();
    const SessionView before = ViewOf(session);
    for (const std::size_t k : {0u, 1u, 3u, 5u, 9u}) {
        SCOPED_TRACE(::testing::Message() << "to " << k);
        session.Seek(k);
        ExpectSameView(ViewOf(session), before);
    }
}

// Key tells its caller whether the key was one of the step view's own, and for any other key it
// leaves the session untouched.
TEST(SessionKeys, TheStepViewsKeysMoveAsTheirButtons)
{
    struct Case {
        const char* key;
        bool own;
        std::size_t k;
    };
    // Each k counts from step 2. The names are matched exactly, case included: "arrowright" is not
    // the right arrow.
    const Case cases[] = {
        {"ArrowRight", true, 3}, {"ArrowLeft", true, 1}, {"Home", true, 0},     {"End", true, 5},
        {"a", false, 2},         {"Enter", false, 2},    {"arrowright", false, 2}, {"", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LessonSession session;
        Moves(session, "NN");
        const SessionView before = ViewOf(session);
        EXPECT_EQ(session.Key(c.key), c.own);
        if (c.own) {
            EXPECT_EQ(ViewOf(session).k, c.k);
        } else {
            ExpectSameView(ViewOf(session), before);
        }
    }
}

// Copying takes two calls: Copy makes the fragment name the current moment, and Copied reports
// afterwards how it went. The message lasts until the next move.
TEST(SessionCopy, SaysHowTheCopyWentUntilTheNextMove)
{
    LessonSession fresh;
    fresh.Copy();
    // Copy fills the fragment even if the reader has not moved yet, so the copied address names
    // step 0 instead of nothing.
    EXPECT_EQ(ViewOf(fresh).fragment, kFirstFragment + "0");
    EXPECT_EQ(ViewOf(fresh).copyStatus, "");

    struct Case {
        const char* name;
        std::function<void(LessonSession&)> act;
    };
    const Case moves[] = {
        {"Next", [](LessonSession& s) { s.Next(); }},
        {"Back", [](LessonSession& s) { s.Back(); }},
        {"To the start", [](LessonSession& s) { s.ToStart(); }},
        {"To the end", [](LessonSession& s) { s.ToEnd(); }},
        {"the timeline", [](LessonSession& s) { s.Seek(4); }},
        {"a start", [](LessonSession& s) { EXPECT_TRUE(s.Start(kReversed, ',')); }},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.name);
        // Both outcomes are tried with each move, because the failure message has to go away just
        // like the success one. Only the failure message contains the address.
        for (const bool copied : {true, false}) {
            LessonSession session;
            Moves(session, "NN");
            session.Copy();
            session.Copied(copied, "https://x/#a");
            EXPECT_EQ(ViewOf(session).copyStatus,
                      copied ? "Ссылка скопирована."
                             : "Скопировать ссылку не удалось, скопируйте адрес вручную: https://x/#a");
            EXPECT_EQ(ViewOf(session).fragment, kFirstFragment + "2");
            c.act(session);
            EXPECT_EQ(ViewOf(session).copyStatus, "");
        }
    }
}

TEST(SessionExample, StartsTheExampleAndGivesItsFields)
{
    struct Case {
        LessonFields fields;
        std::size_t steps;
    };
    // In the order of Examples(). The number of steps is the sum of the two counts, since each
    // step writes one element: 3 + 2 = 5, 0 + 3 = 3.
    const Case cases[] = {
        {kFirst, 5},
        {{"2", "1", "1", "2", "5", "1"}, 4},
        {kReversed, 4},
        {{"3", "1", "0", "2", "1", "0"}, 5},
        {{"0", "0", "0", "3", "1", "1"}, 3},
    };
    // ASSERT because the loop uses one index for both lists: an example added without a row here
    // must stop the test before that.
    ASSERT_EQ(Examples().size(), std::size(cases));
    LessonSession session;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(::testing::Message() << "example " << n);
        session.Next();
        EXPECT_EQ(session.Example(n, ','), cases[n].fields);
        // Called a second time on purpose: starting the same example again gives the same fields
        // and counts as a start again.
        EXPECT_EQ(session.Example(n, ','), FieldsOf(Examples()[n]));
        EXPECT_EQ(session.Fields(), cases[n].fields);
        const SessionView view = ViewOf(session);
        EXPECT_EQ(view.k, 0u);
        EXPECT_EQ(view.steps, cases[n].steps);
        EXPECT_EQ(view.problem, "");
        // Two calls to Example in each pass, so 2 after the first and 10 after the fifth. The Next
        // in between adds none.
        EXPECT_EQ(view.starts, 2 * (n + 1));
    }
    const SessionView before = ViewOf(session);
    EXPECT_THROW(session.Example(99, ','), std::out_of_range);
    // The first index past the end, where an off-by-one in the bounds check would show.
    EXPECT_THROW(session.Example(std::size(cases), ','), std::out_of_range);
    // The exception has to leave before anything is changed, so the last example is still on show.
    ExpectSameView(ViewOf(session), before);
}

// A lesson of up to 4 and 4 small whole numbers, now and then fields that
// start nothing (an empty count, a count of 100, a letter in a number).
struct RandomFields {
    LessonFields fields;
    // What Start is expected to return for these fields.
    bool good = true;
};

RandomFields RandomLesson(std::mt19937_64& random)
{
    RandomFields r;
    for (std::size_t array = 0; array < 2; ++array) {
        // A count from 0 to 4. Both counts can come out as 0, so the walk also meets the lesson of
        // nothing.
        r.fields[3 * array] = std::to_string(random() % 5);
        // The cast comes before the subtraction: the engine's result is unsigned, and 0 - 3 would
        // wrap to a huge number instead of giving -3. The range is -3 to 3.
        r.fields[3 * array + 1] = std::to_string(static_cast<int>(random() % 7) - 3);
        r.fields[3 * array + 2] = std::to_string(random() % 3);
    }
    // Three times in ten one field is spoiled after all six were filled, so the rest stay valid
    // and the start has exactly one reason to fail.
    switch (random() % 10) {
    case 0: r.fields[0] = ""; r.good = false; break;
    case 1: r.fields[3] = "100"; r.good = false; break;
    case 2: r.fields[4] = "1x"; r.good = false; break;
    default: break;
    }
    return r;
}

std::string TallyText(std::size_t correct, std::size_t asked)
{
    // Written out here apart from the session, so that the walk compares its own count with the
    // text shown.
    return "Верных ответов: " + std::to_string(correct) + " из " + std::to_string(asked) + ".";
}

TEST(SessionWalk, WhatMustHoldWhateverTheReaderClicks)
{
    // All random choices come from this one engine, so the same seed repeats the same walk. Plain
    // remainders are used since the standard distributions may give other values in another
    // library.
    std::mt19937_64 random(Seed());
    const char* const keys[] = {"ArrowRight", "ArrowLeft", "Home", "End", "a", "Enter"};
    // The checks inside are ASSERT: the first broken rule ends the whole test, and the trace then
    // names the round and the actions that led to it.
    for (int round = 0; round < 200; ++round) {
        LessonSession session;
        // The reader's own record: the fields started and typed, and the
        // answers of the self-test under way or ended, step by step.
        LessonFields started = kFirst;
        // Kept apart from started because typing alone changes no lesson; the stale mark is
        // checked against the difference between the two.
        LessonFields typed = kFirst;
        // The answer for step n is at index n - 1. Answers are only added at the end, so the size
        // is also the number of steps answered.
        std::vector<int> answers;
        std::size_t correct = 0;
        std::string done;
        for (int action = 0; action < 80; ++action) {
            // What an action should do depends on the state it meets, so the view is taken first.
            const SessionView before = ViewOf(session);
            const std::size_t what = random() % 16;
            // Added to before the trace is built, so the action that fails is the last one listed.
            done += (done.empty() ? "" : " ") + std::to_string(what);
            SCOPED_TRACE(::testing::Message() << "round " << round << ", actions " << done);
            switch (what) {
            case 0: session.ToStart(); break;
            case 1: session.Back(); break;
            case 2: session.Next(); break;
            case 3: session.ToEnd(); break;
            // From 0 to two steps past the end. The added 3 also keeps the divisor above 0 when
            // the lesson has no steps.
            case 4: session.Seek(random() % (before.steps + 3)); break;
            case 5: session.Play(); break;
            case 6:
            case 7: {
                const bool goesOn = session.PlayStep();
                const SessionView after = ViewOf(session);
                // (Playing at the end is the timeline's fault, which
                // SessionPlay.TheTimelineMovedWhilePlayingStopsIt catches.)
                if (before.playing && before.k < before.steps) {
                    ASSERT_EQ(after.k, before.k + 1);
                    // The result is false exactly on the step that reaches the end.
                    ASSERT_EQ(goesOn, after.k < after.steps);
                } else {
                    ASSERT_FALSE(goesOn);
                    ASSERT_EQ(after.k, before.k);
                }
                ASSERT_EQ(after.playing, goesOn);
                break;
            }
            case 8:
                // Whether this switches the self-test on, off, or does nothing in an empty lesson,
                // no earlier answer may count afterwards, so the record is cleared each time.
                session.Quiz();
                answers.clear();
                correct = 0;
                break;
            case 9:
            case 10: {
                const int check = static_cast<int>(random() % 4) + 1;
                session.Answer(check);
                const SessionView after = ViewOf(session);
                // The view taken before the answer decides the branch: if it offered no answers,
                // the call has to be ignored.
                if (before.available.answers) {
                    ASSERT_EQ(after.k, before.k + 1);
                    ASSERT_EQ(after.picture, Picture::Step);
                    ASSERT_EQ(after.chosen, check);
                    answers.push_back(check);
                    // Each step is answered once, in order from step 1.
                    ASSERT_EQ(after.k, answers.size());
                    // The step has just been taken, so moments[after.k] is the one that was asked
                    // about. The tally is worked out from the lesson itself, not from the
                    // session's verdict.
                    correct += session.Current().moments[after.k].check == check ? 1u : 0u;
                } else {
                    ASSERT_EQ(after.k, before.k);
                    ASSERT_EQ(after.tally, before.tally);
                }
                break;
            }
            case 11: session.NextQuestion(); break;
            case 12: {
                const char* key = keys[random() % std::size(keys)];
                const std::string_view name = key;
                // The result depends on the name of the key alone, even where the move itself has
                // no effect, as with the left arrow at step 0.
                ASSERT_EQ(session.Key(key), name != "a" && name != "Enter");
                break;
            }
            case 13: {
                const RandomFields next = RandomLesson(random);
                // Typed changes even if the start fails, started only if it succeeds; a failed
                // start thus leaves the fields stale and a self-test under way with its answers.
                typed = next.fields;
                session.Edited(next.fields);
                ASSERT_EQ(session.Start(next.fields, ','), next.good);
                if (next.good) {
                    started = next.fields;
                    answers.clear();
                    correct = 0;
                }
                break;
            }
            case 14: {
                // An example fills the inputs and starts at once, so both records take the fields
                // it returns.
                started = typed = session.Example(random() % Examples().size(), ',');
                answers.clear();
                correct = 0;
                break;
            }
            default: {
                // Typing without starting. Fields that could not start are welcome here, since the
                // stale mark only compares them.
                typed = RandomLesson(random).fields;
                session.Edited(typed);
                break;
            }
            }

            const SessionView view = ViewOf(session);
            ASSERT_EQ(view.steps, session.Current().Steps());
            ASSERT_LE(view.k, view.steps);
            ASSERT_EQ(view.logRows, view.k);
            ASSERT_EQ(view.stepCounter, "Шаг " + std::to_string(view.k) + " из " + std::to_string(view.steps));
            // True during a self-test as well: To the end is the way out of an open question. For
            // a lesson of no steps both sides are false.
            ASSERT_EQ(view.available.toEnd, view.k < view.steps);
            // A question on show and the offer to answer it go together, in both directions.
            ASSERT_EQ(view.picture == Picture::Before, view.available.answers);
            ASSERT_EQ(session.Fields(), started);
            ASSERT_EQ(view.stale, typed != started);
            if (view.playing) {
                // Playing would run past the questions, so the two must not be on at once.
                ASSERT_FALSE(view.quiz);
            }
            if (view.quiz) {
                ASSERT_GT(view.steps, 0u);
                // The reader never gets past the steps already answered. With two answers k is at
                // most 2, whether step 2 is on show or the question for step 3 is open.
                ASSERT_LE(view.k, answers.size());
                ASSERT_FALSE(view.available.play);
                ASSERT_FALSE(view.available.timeline);
                if (view.picture == Picture::Before) {
                    // A question is only open for the first step without an answer; going back
                    // shows answers and asks nothing.
                    ASSERT_EQ(view.k, answers.size());
                } else if (view.k > 0) {
                    ASSERT_EQ(view.chosen, answers[view.k - 1]);
                }
                // There is no "0 из 0": the tally appears with the first answer.
                ASSERT_EQ(view.tally, answers.empty() ? "" : TallyText(correct, answers.size()));
            } else {
                ASSERT_EQ(view.picture, Picture::Step);
                ASSERT_EQ(view.chosen, 0);
                // With the self-test off the tally is either gone, after its own button or a new
                // lesson, or kept by To the end, and then it has to match the answers recorded so
                // far.
                if (!view.tally.empty()) {
                    ASSERT_EQ(view.tally, TallyText(correct, answers.size()));
                }
            }
            if (view.steps == 0) {
                ASSERT_EQ(Controls(view.available), "");
                ASSERT_EQ(view.why, kNothingToStepText);
            } else {
                ASSERT_EQ(view.why, "");
            }
        }
    }
}

} // namespace
