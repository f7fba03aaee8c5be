// The window's shared behaviours as data (window.scenario), and the runner
// that plays them through a driver of one window. Each window's test suite
// implements Driver over its toolkit and runs every scenario.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/Controls.h"

namespace mergedemo::scenario {

// A key and its modifiers: "Shift+Tab", "Ctrl+Insert", "Alt+5". Keys are
// Tab, Enter, Escape, Space, Backspace, Delete, Insert, Home, End, Left,
// Right, a letter A to Z or a digit.
struct Chord {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    std::string key;
};

// What a driver saw of a message box before it closed it with OK.
struct Box {
    enum class Icon { Information, Stop, Other } icon = Icon::Other;
    std::string caption;
    std::string text;
    bool ownedByWindow = false; // owned by the form's window, not the application
    bool windowBlocked = false; // the form took no input while the box was up
};

// One window under test. Type, Press, Paste and Click run with every message
// box they open read and closed; TakeBoxes hands over what was seen.
class Driver {
public:
    virtual ~Driver() = default;

    virtual void SetText(Control field, std::string_view text) = 0;
    virtual void SelectAll(Control field) = 0;
    virtual void Focus(Control control) = 0;
    virtual void Type(std::string_view text) = 0; // UTF-8, one key per character
    virtual void Press(const Chord& chord) = 0;
    virtual void Paste(Control field) = 0;
    virtual void Click(Control control) = 0;
    virtual void SetClipboard(std::string_view text) = 0;

    // A field's text, a memo's line or a label's caption.
    virtual std::string Text(Control control) = 0;
    virtual std::string Selected(Control field) = 0;
    virtual std::optional<Control> Focused() = 0;
    virtual std::string Clipboard() = 0;
    // Whether the memo shows its whole text on one line that scrolls sideways.
    virtual bool OneLine(Control memo) = 0;
    virtual std::vector<Box> TakeBoxes() = 0;
    virtual std::vector<std::string> TakeOpened() = 0;

    // The value of {name} in a text: sep, other, title, link, opened.
    virtual std::string Placeholder(std::string_view name) = 0;
};

// What a driver gives for {name}, the same for every window: sep and other
// from the separator in force, title the application's title, link the
// link's caption, opened the address it opens with no progression shown, as
// the form hands it over (a desktop window's driver gives the file: URL of
// its installed site's page in place of a page of the site). Throws
// std::invalid_argument for another name.
std::string Placeholder(std::string_view name, char separator, std::string_view title);

struct Step {
    int line = 0;           // in the scenario file
    std::vector<std::string> words; // the step's words, quoted texts unquoted
    std::vector<Step> body; // a repeat's steps
};

struct Scenario {
    std::string name;
    int line = 0;
    std::vector<Step> steps;
    // The windows that play it ("qt", "win32", "web"), from its line
    // "windows ..."; empty for every window.
    std::vector<std::string> windows;
};

// Whether window plays scenario: "qt", "win32" or "web".
bool PlaysIn(const Scenario& scenario, std::string_view window);

// The scenarios of a scenario file; throws std::invalid_argument with the line
// of a step it does not know, or of a "windows" line that is not a
// scenario's first.
std::vector<Scenario> Parse(std::string_view text);

// The scenarios of window.scenario, built into the test program.
const std::vector<Scenario>& WindowScenarios();

// Plays scenario through driver, which shows a fresh window. Returns what
// went wrong first, "line 12: Edit1 is '12a3', expected '123'", or nothing.
std::optional<std::string> Run(const Scenario& scenario, Driver& driver);

} // namespace mergedemo::scenario
