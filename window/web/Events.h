// What the user's input in the page's controls becomes: a click on a button
// or on the link runs the handler for it; each character typed into a field
// goes through the field's key filter first, as its 8-bit code
// (Windows-1251), exactly as on Windows. Tab is the browser's own: the page
// holds the controls in their tab order (Controls.h). glue.js calls the
// md_* entry points below with what the browser reported, and with the
// ControlEvents that asked for it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "window/Controls.h"

namespace mergedemo::web {

// The modifiers held with a key, as glue.js passes them.
enum Modifier : int { kCtrl = 1, kShift = 2, kAlt = 4, kMeta = 8 };

// std::nullopt: the key makes no character here, and the field acts on it
// (the arrows, Delete, Insert, Home, End, Shift+Insert, Ctrl+Insert,
// Shift+Delete, Ctrl+A, which selects the whole text; printable characters,
// which reach the field as typed text). Otherwise the codes of the control
// characters Windows makes of the key, named by its place on the keyboard
// (code) whatever the layout. An empty string: Alt with a character, which
// Windows hands to the menu instead.
//   "Backspace" -> "\b"   "Enter" -> "\r"   "Escape" -> "\x1b"
//   Ctrl "v" (KeyV) -> "\x16"   Ctrl "м" (KeyV) -> "\x16"   Alt "5" -> ""
std::optional<std::string> KeyCodes(std::string_view key, std::string_view code, int modifiers);

// The codes of typed text, one for each character: "1б" -> "1\xe1".
std::string TypedCodes(std::string_view text);

// The events of one page's controls, routed to what the page does with
// them: a click on a control, and a field's key filter (which sets the code
// to 0 to drop it). No exception escapes from either into the page.
class ControlEvents {
public:
    using Clicked = std::function<void(Control)>;
    using Filter = std::function<void(Control, unsigned char&)>;
    ControlEvents(Clicked clicked, Filter filter);
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    // Asks the page for row's events as its kind and role want: a button's
    // and the link's clicks, a field's keys and typed text.
    void Watch(const ControlRow& row);

    // What the page reports.
    void OnClick(Control control);
    // Whether the page must drop the key press: the key stood for
    // characters, and what the filter kept of them is in the field.
    bool OnKey(Control field, std::string_view key, std::string_view code, int modifiers);
    // Whether the page must drop the typed text (committed: what an input
    // method committed): the filter changed it, and what it kept is in the
    // field.
    bool OnText(Control field, std::string_view text, bool committed);

private:
    // Passes each code through the filter; returns whether any was dropped
    // or changed, and the characters kept, in UTF-8.
    bool FilterCodes(Control field, std::string_view codes, std::string& kept);

    Clicked clicked_;
    Filter filter_;
};

} // namespace mergedemo::web

extern "C" {
// events: the ControlEvents that watches control.
void md_click(mergedemo::web::ControlEvents* events, int control);
// Returns 1 where the page must drop the key press.
int md_key(mergedemo::web::ControlEvents* events, int control, const char* keyAndCode, int modifiers);
// Returns 1 where the page must drop the typed text.
int md_text(mergedemo::web::ControlEvents* events, int control, const char* text, int committed);
}
