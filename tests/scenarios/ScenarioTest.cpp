// The scenario runner catches what a window gets wrong: a driver over plain
// strings plays scenarios that hold and scenarios that must fail.
#include "Scenario.h"

#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace mergedemo;
using namespace mergedemo::scenario;

namespace {

// Typing appends to the focused field; a click on Button1 shows Memo1 as
// "1   " or, with Edit1 empty, a box.
class StringDriver : public Driver {
public:
    // operator[] makes a missing control's text empty, so a new driver stands for a window with
    // empty fields.
    std::map<Control, std::string> texts;
    std::optional<Control> focus = Control::Edit1;
    // What Button1 shows. A test can change one field before playing, to make the box wrong in
    // just that respect.
    Box box{Box::Icon::Information, "Ошибка!", "Введите данные.", true, true};
    std::vector<Box> boxes;
    std::vector<std::string> opened;

    void SetText(Control field, std::string_view text) override { texts[field] = text; }
    void SelectAll(Control) override {}
    void Focus(Control control) override { focus = control; }
    // focus must hold a control here; the test that clears it plays no type step.
    void Type(std::string_view text) override { texts[*focus] += text; }
    void Press(const Chord& chord) override
    {
        if (chord.key == "Tab")
            focus = Control::Edit2;
    }
    void Paste(Control field) override { texts[field] += "pasted"; }
    void Click(Control control) override
    {
        if (control == Control::Label7)
            opened.push_back("https://example.org/page");
        if (control != Control::Button1)
            return;
        if (texts[Control::Edit1].empty())
            boxes.push_back(box);
        else
            texts[Control::Memo1] = "1   ";
    }
    void SetClipboard(std::string_view) override {}
    std::string Text(Control control) override { return texts[control]; }
    std::string Selected(Control) override { return {}; }
    std::optional<Control> Focused() override { return focus; }
    std::string Clipboard() override { return {}; }
    bool OneLine(Control) override { return true; }
    // Handing the list over empties it. The Player collects both before and after an action, and
    // would otherwise queue the same box twice.
    std::vector<Box> TakeBoxes() override { return std::exchange(boxes, {}); }
    std::vector<std::string> TakeOpened() override { return std::exchange(opened, {}); }
    std::string Placeholder(std::string_view name) override
    {
        // The texts played here use no other name; one that is not known throws, as the shared
        // Placeholder does.
        if (name == "sep")
            return ",";
        throw std::invalid_argument("no placeholder");
    }
};

// Takes a text with exactly one scenario. EXPECT_EQ goes on after a failure, so at(0) throws if
// Parse gave none instead of reading past the end.
std::optional<std::string> Play(std::string_view text, StringDriver& driver)
{
    const std::vector<Scenario> scenarios = Parse(text);
    EXPECT_EQ(scenarios.size(), 1u);
    return Run(scenarios.at(0), driver);
}

TEST(Scenario, WhatHoldsPasses)
{
    StringDriver driver;
    // The click's snapshot holds Edit1 as "1,5", which is what "unchanged" compares with after
    // Memo1 has changed. In the repeat, each address is expected before the next click; two clicks
    // in a row would fail on the first address still pending.
    const auto failure = Play("== typing\n"
                              "type \"1{sep}5\"\n"
                              "expect Edit1 \"1,5\"\n"
                              "press Tab\n"
                              "expect focus Edit2\n"
                              "click Button1\n"
                              "expect Memo1 \"1   \"\n"
                              "expect Edit1 unchanged\n"
                              "repeat 2\n"
                              "  click Label7\n"
                              "  expect opened \"https://example.org/page\"\n"
                              "end\n",
                              driver);
    EXPECT_EQ(failure, std::nullopt);
}

TEST(Scenario, RepeatedTextsAndAFocusOutsideTheWindow)
{
    StringDriver driver;
    // {3*ab} gives "ababab" without asking the driver, and {sep} gives the driver's comma.
    EXPECT_EQ(Play("== long\ntype \"{3*ab}{sep}\"\nexpect Edit1 \"ababab,\"\n", driver), std::nullopt);

    StringDriver left;
    left.focus = std::nullopt;
    EXPECT_EQ(Play("== gone\nexpect focus none\n", left), std::nullopt);
    StringDriver stayed;
    // The same steps with the focus still in Edit1 must fail, or "none" would prove nothing.
    const auto failure = Play("== gone\nexpect focus none\n", stayed);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("the focus is in Edit1, expected no control of the window"), std::string::npos) << *failure;
}

TEST(Scenario, AScenarioNamesTheWindowsThatPlayIt)
{
    const std::vector<Scenario> scenarios = Parse("== desktop\nwindows qt win32\nexpect focus Edit1\n"
                                                  "== everywhere\nexpect focus Edit1\n");
    // ASSERT stops the test here, since the lines below index both scenarios.
    ASSERT_EQ(scenarios.size(), 2u);
    EXPECT_TRUE(PlaysIn(scenarios[0], "qt"));
    EXPECT_TRUE(PlaysIn(scenarios[0], "win32"));
    EXPECT_FALSE(PlaysIn(scenarios[0], "web"));
    EXPECT_TRUE(PlaysIn(scenarios[1], "web"));
    EXPECT_EQ(scenarios[0].steps.size(), 1u) << "the windows line is no step";
    // Only as the first line of a scenario.
    EXPECT_THROW(Parse("== late\nexpect focus Edit1\nwindows qt\n"), std::invalid_argument);
    // No step comes between the two lines, so it is the names already stored that make Parse
    // refuse the second.
    EXPECT_THROW(Parse("== twice\nwindows qt\nwindows web\n"), std::invalid_argument);
}

TEST(Scenario, WhatDiffersFailsAtItsLine)
{
    struct Case {
        const char* name;
        const char* steps;
        const char* failure;
    };
    const Case cases[] = {
        {"another text", "type \"12\"\nexpect Edit1 \"13\"\n", "line 3: Edit1 is '12', expected '13'"},
        {"another focus", "expect focus Edit3\n", "line 2: the focus is in Edit1, expected Edit3"},
        {"a change where none was", "set Edit1 \"1\"\nset Memo1 \"0\"\nclick Button1\nexpect Memo1 unchanged\n",
         "line 5: Memo1 (unchanged) is '1   ', expected '0'"},
        {"a box nobody expected", "click Button1\nclick Button2\n",
         "line 3: a box that no step expected: 'Введите данные.' (information)"},
        {"a box at the end", "click Button1\n", "a box that no step expected"},
        {"no box where one was expected", "set Edit1 \"1\"\nclick Button1\nexpect box information \"Ошибка!\" \"x\"\n",
         "line 4: no box was shown, expected 'x'"},
        {"another box text", "click Button1\nexpect box information \"Ошибка!\" \"x\"\n",
         "line 3: the box's text is 'Введите данные.', expected 'x'"},
        {"an address nobody expected", "click Label7\n", "an address that no step expected"},
        {"an unknown step", "wait 5\n", "line 2: no such step: wait"},
        {"an unknown control", "click Button9\n", "line 2: no such control: Button9"},
        {"an unknown key", "press Ctrl+F13\n", "line 2: no such key: F13"},
    };
    for (const Case& c : cases) {
        StringDriver driver;
        const auto failure = Play(std::string("== case\n") + c.steps, driver);
        ASSERT_TRUE(failure.has_value()) << c.name;
        // Looks for a part of the message, so a case may leave out the line, as "a box at the end"
        // does.
        EXPECT_NE(failure->find(c.failure), std::string::npos) << c.name << ": " << *failure;
    }
}

// Icon, caption and text are right in both runs, because ExpectBox compares those first; only then
// do ownership and blocking decide the result.
TEST(Scenario, ABoxMustBelongWhereItsKindBelongs)
{
    StringDriver driver;
    driver.box.ownedByWindow = false; // the program's message, owned by the application
    auto failure = Play("== box\nclick Button1\nexpect box information \"Ошибка!\" \"Введите данные.\"\n", driver);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("not owned by the window"), std::string::npos) << *failure;

    // A second driver, because the first one's box is already wrong in its owner and would fail on
    // that before blocking is looked at.
    StringDriver unblocked;
    unblocked.box.windowBlocked = false;
    failure = Play("== box\nclick Button1\nexpect box information \"Ошибка!\" \"Введите данные.\"\n", unblocked);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("took input"), std::string::npos) << *failure;
}

TEST(Scenario, MalformedFilesAreRefused)
{
    // In turn: a step before any scenario, a repeat without its end, an end without its repeat,
    // and a quoted text left open.
    EXPECT_THROW(Parse("click Button1\n"), std::invalid_argument);
    EXPECT_THROW(Parse("== a\nrepeat 2\nclick Button1\n"), std::invalid_argument);
    EXPECT_THROW(Parse("== a\nend\n"), std::invalid_argument);
    EXPECT_THROW(Parse("== a\ntype \"open\n"), std::invalid_argument);
}

TEST(Scenario, TheWindowsFileHasNamedScenariosWithSteps)
{
    std::set<std::string> names;
    for (const Scenario& scenario : WindowScenarios()) {
        EXPECT_FALSE(scenario.steps.empty()) << scenario.name;
        // insert reports false for a name already in the set, which is how a repeated name shows.
        EXPECT_TRUE(names.insert(scenario.name).second) << "twice: " << scenario.name;
        // PlaysIn compares these names exactly, so a misspelt one would leave the scenario
        // unplayed in that window without any failure.
        for (const std::string& window : scenario.windows)
            EXPECT_TRUE(window == "qt" || window == "win32" || window == "web") << scenario.name << ": " << window;
    }
}

} // namespace
