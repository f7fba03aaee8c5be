/*
 * Turns the text of a scenario file into steps and plays them through a Driver, stopping at the
 * first thing that differs. Parse splits lines into words and nests the bodies of repeats; it does
 * not check the other verbs, so an unknown one fails only when it is played. Run hands the steps
 * to a fresh Player, which sends actions to the driver and queues the boxes and addresses these
 * bring up. Expect steps take them off the queues in order, and whatever is still queued at the
 * next action or at the end is a failure.
 */
#include "Scenario.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <stdexcept>

#include "logic/Numbers.h"
#include "window/LessonLink.h"

namespace mergedemo::scenario {

namespace {

// The words of a step: runs of non-blanks, or texts in double quotes with \"
// and \\ inside.
std::vector<std::string> Words(std::string_view line, int number)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            // Only a closing quote ends the text, so blanks inside are kept, and "" gives an empty
            // word.
            for (++i;; ++i) {
                if (i >= line.size())
                    throw std::invalid_argument("line " + std::to_string(number) + ": a text without its end");
                if (line[i] == '"')
                    break;
                // The backslash is dropped and the next character taken as it is, so \" does not
                // close the text. The bound keeps a backslash at the end of the line from stepping
                // past it.
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word += line[i];
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Splits a memo's line at three blanks, which must follow the last number too: "1   2   " gives 1
// and 2, while "1   2" gives 1 and sets ok to false. An empty line is a valid list of none.
std::vector<int> WholeNumbers(std::string_view line, bool& ok)
{
    std::vector<int> numbers;
    ok = true;
    while (!line.empty()) {
        const std::size_t end = line.find("   ");
        if (end == std::string_view::npos) {
            ok = false;
            break;
        }
        int value = 0;
        const std::string_view number = line.substr(0, end);
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first character that does not fit, so the end check refuses
        // "12a"; an overflow comes back as an error. Once false, ok stays false.
        ok = ok && error == std::errc() && rest == number.data() + number.size();
        numbers.push_back(value);
        line.remove_prefix(end + 3);
    }
    return numbers;
}

// The inverse of WholeNumbers: three blanks follow each number, the last included, and no numbers
// give an empty line.
std::string LineOf(const std::vector<int>& numbers)
{
    std::string line;
    for (const int number : numbers)
        line += IntegerText(number) + "   ";
    return line;
}

// ExpectBox compares these words with the one written after "expect box", so changing one breaks
// the scenarios that use it.
const char* IconName(Box::Icon icon)
{
    switch (icon) {
    case Box::Icon::Information: return "information";
    case Box::Icon::Stop: return "stop";
    case Box::Icon::Other: break;
    }
    return "other";
}

// A failure of the scenario at one of its steps.
struct Failure {
    // Already starts with the line, which Fail adds. Run catches no other type, so a
    // std::invalid_argument for an unknown placeholder passes through it.
    std::string what;
};

// Holds the state of one run: the line being played, the texts before the last action, and what
// the driver saw but no step has expected yet. End must come after the last step.
class Player {
public:
    explicit Player(Driver& driver) : driver_(driver) {}

    void Steps(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            line_ = step.line;
            Do(step);
        }
    }

    void End()
    {
        // No further action will check what the final one opened, so this does. line_ still holds
        // the last step played, and a failure here names that line.
        Collect();
        NothingPending();
    }

private:
    void Do(const Step& step)
    {
        const std::vector<std::string>& w = step.words;
        const std::string& verb = w[0];
        if (verb == "repeat") {
            // Zero or less plays the body not at all. Each round goes back through Steps, so
            // repeats may be nested.
            for (int k = std::stoi(Arg(w, 1)); k > 0; --k)
                Steps(step.body);
        } else if (verb == "set") {
            // set, select, focus and clipboard do not go through Act: they leave before_ alone,
            // and a box from an earlier action may still be expected after them.
            driver_.SetText(ControlArg(w, 1), Expand(Arg(w, 2)));
        } else if (verb == "select") {
            driver_.SelectAll(ControlArg(w, 1));
        } else if (verb == "focus") {
            driver_.Focus(ControlArg(w, 1));
        } else if (verb == "clipboard") {
            driver_.SetClipboard(Expand(Arg(w, 1)));
        } else if (verb == "type") {
            Act([&] { driver_.Type(Expand(Arg(w, 1))); });
        } else if (verb == "press") {
            // Worked out before Act, so a misspelt key is reported ahead of a box still pending.
            // The controls of paste and click are looked up early in the same way.
            const Chord chord = ChordOf(Arg(w, 1));
            Act([&] { driver_.Press(chord); });
        } else if (verb == "paste") {
            const Control field = ControlArg(w, 1);
            Act([&] { driver_.Paste(field); });
        } else if (verb == "click") {
            const Control control = ControlArg(w, 1);
            Act([&] { driver_.Click(control); });
        } else if (verb == "expect") {
            Expect(w);
        } else {
            Fail("no such step: " + verb);
        }
    }

    void Expect(const std::vector<std::string>& w)
    {
        const std::string& what = Arg(w, 1);
        if (what == "focus") {
            // "none": no control of the window has it (it left the page).
            const std::optional<Control> focused = driver_.Focused();
            const std::optional<Control> wanted =
                Arg(w, 2) == "none" ? std::nullopt : std::optional<Control>(ControlArg(w, 2));
            if (focused != wanted)
                Fail("the focus is in " + Name(focused) + ", expected " + Name(wanted));
        } else if (what == "selected") {
            Same("the selection of " + Arg(w, 2), driver_.Selected(ControlArg(w, 2)), Expand(Arg(w, 3)));
        } else if (what == "clipboard") {
            Same("the clipboard", driver_.Clipboard(), Expand(Arg(w, 2)));
        } else if (what == "box") {
            ExpectBox(Arg(w, 2), Expand(Arg(w, 3)), Expand(Arg(w, 4)));
        } else if (what == "opened") {
            Collect();
            if (opened_.empty())
                Fail("no address was opened, expected '" + Expand(Arg(w, 2)) + "'");
            const std::string address = opened_.front();
            opened_.pop_front();
            Same("the opened address", address, Expand(Arg(w, 2)));
        } else if (what == "oneline") {
            if (!driver_.OneLine(ControlArg(w, 2)))
                Fail(Arg(w, 2) + " does not show its text on one line that scrolls sideways");
        } else if (what == "whole") {
            const std::string text = driver_.Text(ControlArg(w, 2));
            bool ok = false;
            // The added blanks make a plain "42" a complete list of one, and "1   2" a list of
            // two, which the size refuses. Comparing the number's own text with the field catches
            // spellings such as "007", which parses as 7.
            const std::vector<int> numbers = WholeNumbers(text + "   ", ok);
            if (!ok || numbers.size() != 1 || numbers[0] < 0 || numbers[0] > 98 || IntegerText(numbers[0]) != text)
                Fail(Arg(w, 2) + " is '" + text + "', not a whole number from 0 to 98");
        } else if (what == "progression") {
            ExpectProgression(ControlArg(w, 2), ControlArg(w, 3), ControlArg(w, 4), ControlArg(w, 5));
        } else if (what == "merged") {
            ExpectMerged(ControlArg(w, 2), ControlArg(w, 3), ControlArg(w, 4));
        } else {
            // A word that is none of the keywords above is taken for a control's name, so a
            // misspelt keyword fails as an unknown control.
            const Control control = ControlArg(w, 1);
            const std::string text = driver_.Text(control);
            if (Arg(w, 2) == "unchanged")
                Same(what + " (unchanged)", text, before_[control]);
            else
                Same(what, text, Expand(Arg(w, 2)));
        }
    }

    void ExpectBox(const std::string& icon, const std::string& caption, const std::string& text)
    {
        Collect();
        if (boxes_.empty())
            Fail("no box was shown, expected '" + text + "'");
        // Taken from the front: boxes must be expected in the order they were shown.
        const Box box = boxes_.front();
        boxes_.pop_front();
        Same("the box's icon", IconName(box.icon), icon);
        Same("the box's caption", box.caption, caption);
        Same("the box's text", box.text, text);
        // The program's messages belong to the window, the error display to
        // the application; either blocks the window.
        const bool owned = box.icon == Box::Icon::Information;
        if (box.ownedByWindow != owned)
            Fail(std::string("the box is ") + (box.ownedByWindow ? "" : "not ") + "owned by the window");
        if (!box.windowBlocked)
            Fail("the window took input while the box was up");
    }

    void ExpectProgression(Control memo, Control count, Control first, Control step)
    {
        bool ok = false;
        // Closing each field with three blanks lets the texts split as one list. Even an empty
        // field makes a part, one that fails, so when ok holds there are at least three numbers
        // and the indexes below are in range.
        const std::vector<int> parameters = WholeNumbers(
            driver_.Text(count) + "   " + driver_.Text(first) + "   " + driver_.Text(step) + "   ", ok);
        if (!ok)
            Fail("the fields hold no whole numbers");
        std::vector<int> values;
        // With count 3, first 1 and step 2 this gives 1, 3, 5; a count of zero expects an empty
        // memo.
        for (int k = 0; k < parameters[0]; ++k)
            values.push_back(parameters[1] + k * parameters[2]);
        Same(std::string(RowOf(memo).name), driver_.Text(memo), LineOf(values));
    }

    void ExpectMerged(Control memo, Control a, Control b)
    {
        bool okA = false;
        bool okB = false;
        std::vector<int> values = WholeNumbers(driver_.Text(a), okA);
        const std::vector<int> more = WholeNumbers(driver_.Text(b), okB);
        if (!okA || !okB)
            Fail("the memos hold no whole numbers");
        // Duplicates are kept: "1   3   " and "2   3   " must merge to "1   2   3   3   ". An
        // empty memo adds nothing.
        values.insert(values.end(), more.begin(), more.end());
        std::sort(values.begin(), values.end());
        Same(std::string(RowOf(memo).name), driver_.Text(memo), LineOf(values));
    }

    // An action: what it may show must be expected before the next one.
    template <class Action>
    void Act(Action&& action)
    {
        // The order matters: leftovers of the last action are refused before this one runs, or
        // they could pass for its own, and the texts are taken before the action because
        // "unchanged" compares with them.
        Collect();
        NothingPending();
        before_.clear();
        for (const ControlRow& row : Controls()) {
            if (row.kind == ControlKind::Edit || row.kind == ControlKind::Memo)
                before_[row.id] = driver_.Text(row.id);
        }
        action();
        Collect();
    }

    // Appends what the driver saw, in its order. Boxes and addresses have separate queues, so
    // their order relative to each other is not checked.
    void Collect()
    {
        for (Box& box : driver_.TakeBoxes())
            boxes_.push_back(std::move(box));
        for (std::string& address : driver_.TakeOpened())
            opened_.push_back(std::move(address));
    }

    void NothingPending()
    {
        if (!boxes_.empty())
            Fail("a box that no step expected: '" + boxes_.front().text + "' (" + IconName(boxes_.front().icon) + ")");
        if (!opened_.empty())
            Fail("an address that no step expected was opened: '" + opened_.front() + "'");
    }

    // {name} is the driver's placeholder; {N*text} is text N times over.
    std::string Expand(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A '{' with no '}' after it is kept as an ordinary character. The first '}' ends the
            // braces, so they cannot be nested.
            const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
            if (close == std::string::npos) {
                out += text[i];
                continue;
            }
            const std::string_view inside = std::string_view(text).substr(i + 1, close - i - 1);
            const std::size_t times = inside.find('*');
            int count = 0;
            // "{3*ab}" has a number before the '*' and adds "ab" three times. If something else
            // stands there, the whole inside goes to the driver as a name.
            if (times != std::string_view::npos &&
                std::from_chars(inside.data(), inside.data() + times, count).ptr == inside.data() + times) {
                for (int k = 0; k < count; ++k)
                    out += inside.substr(times + 1);
            } else {
                out += driver_.Placeholder(inside);
            }
            i = close;
        }
        return out;
    }

    Chord ChordOf(const std::string& text)
    {
        Chord chord;
        std::string_view rest = text;
        for (;;) {
            const std::size_t plus = rest.find('+');
            // A '+' at the very end does not end a modifier: "Ctrl+" stays whole as the key, which
            // the check below refuses.
            if (plus == std::string_view::npos || plus + 1 == rest.size())
                break;
            const std::string_view modifier = rest.substr(0, plus);
            if (modifier == "Ctrl")
                chord.ctrl = true;
            else if (modifier == "Shift")
                chord.shift = true;
            else if (modifier == "Alt")
                chord.alt = true;
            else
                Fail("no such modifier: " + std::string(modifier));
            rest.remove_prefix(plus + 1);
        }
        chord.key = rest;
        static const std::vector<std::string> named = {"Tab",    "Enter", "Escape", "Space", "Backspace", "Delete",
                                                       "Insert", "Home",  "End",    "Left",  "Right"};
        const bool single = chord.key.size() == 1 &&
                            ((chord.key[0] >= 'A' && chord.key[0] <= 'Z') || (chord.key[0] >= '0' && chord.key[0] <= '9'));
        if (!single && std::find(named.begin(), named.end(), chord.key) == named.end())
            Fail("no such key: " + chord.key);
        return chord;
    }

    // The result refers into the step's own words. words[0] exists because Parse makes a step only
    // from a line that has a word.
    const std::string& Arg(const std::vector<std::string>& words, std::size_t i)
    {
        if (i >= words.size())
            Fail("the step '" + words[0] + "' needs more words");
        return words[i];
    }

    Control ControlArg(const std::vector<std::string>& words, std::size_t i)
    {
        const std::optional<Control> control = FindControl(Arg(words, i));
        if (!control)
            Fail("no such control: " + words[i]);
        return *control;
    }

    static std::string Name(std::optional<Control> control)
    {
        return control ? std::string(RowOf(*control).name) : std::string("no control of the window");
    }

    void Same(const std::string& what, const std::string& actual, const std::string& expected)
    {
        if (actual != expected)
            Fail(what + " is '" + actual + "', expected '" + expected + "'");
    }

    [[noreturn]] void Fail(const std::string& what)
    {
        throw Failure{"line " + std::to_string(line_) + ": " + what};
    }

    Driver& driver_;
    int line_ = 0;
    // Texts of the edits and memos just before the latest type, press, paste or click.
    std::map<Control, std::string> before_;
    std::deque<Box> boxes_;
    std::deque<std::string> opened_;
};

} // namespace

std::string Placeholder(std::string_view name, char separator, std::string_view title)
{
    if (name == "sep")
        return std::string(1, separator);
    // With a comma in force this is the point; with any other separator it is the comma.
    if (name == "other")
        return separator == ',' ? "." : ",";
    if (name == "title")
        return std::string(title);
    if (name == "link")
        return std::string(RowOf(Control::Label7).caption);
    if (name == "opened")
        return LinkTarget(LinkAddress(), std::nullopt, std::nullopt);
    throw std::invalid_argument("no placeholder {" + std::string(name) + "}");
}

std::vector<Scenario> Parse(std::string_view text)
{
    std::vector<Scenario> scenarios;
    // The first entry is the scenario's own list and each open repeat adds one, so a size above 1
    // means a repeat still lacks its end.
    std::vector<std::vector<Step>*> open; // the step lists being filled, innermost last
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines and comments count too, so the numbers match the file's lines.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos || line[start] == '#')
            continue;
        line.remove_prefix(start);
        if (line.starts_with("== ")) {
            if (open.size() > 1)
                throw std::invalid_argument("line " + std::to_string(number) + ": a repeat without its end");
            scenarios.push_back({std::string(line.substr(3)), number, {}, {}});
            // push_back may have moved the earlier scenarios, so the old pointers are dropped
            // here.
            open = {&scenarios.back().steps};
            continue;
        }
        if (open.empty())
            throw std::invalid_argument("line " + std::to_string(number) + ": a step before the first scenario");
        std::vector<std::string> words = Words(line, number);
        if (words[0] == "windows") {
            if (open.size() > 1 || !scenarios.back().steps.empty() || !scenarios.back().windows.empty())
                throw std::invalid_argument("line " + std::to_string(number) + ": windows is not the scenario's first line");
            scenarios.back().windows.assign(words.begin() + 1, words.end());
            continue;
        }
        if (words[0] == "end") {
            if (open.size() < 2)
                throw std::invalid_argument("line " + std::to_string(number) + ": an end without its repeat");
            open.pop_back();
            continue;
        }
        open.back()->push_back({number, std::move(words), {}});
        // words was moved away above, so the verb is read from the stored step. The pointer to its
        // body stays good because the outer list does not grow until the matching end.
        if (open.back()->back().words[0] == "repeat")
            open.push_back(&open.back()->back().body);
    }
    if (open.size() > 1)
        throw std::invalid_argument("a repeat without its end at the end of the file");
    return scenarios;
}

// Run does not ask this itself; the caller has to skip a scenario that is not for its window.
bool PlaysIn(const Scenario& scenario, std::string_view window)
{
    return scenario.windows.empty() ||
           std::find(scenario.windows.begin(), scenario.windows.end(), window) != scenario.windows.end();
}

std::optional<std::string> Run(const Scenario& scenario, Driver& driver)
{
    // A new Player for each run, so nothing pending or remembered carries over from another
    // scenario.
    Player player(driver);
    try {
        player.Steps(scenario.steps);
        player.End();
    } catch (const Failure& failure) {
        return failure.what;
    }
    return std::nullopt;
}

} // namespace mergedemo::scenario
