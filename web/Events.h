// What the user's input in the page's controls becomes: Tab and Shift+Tab
// walk the table's tab order; a click on a button or on the link runs the
// handler for it; each character typed into a field goes through the
// field's key filter first, as its 8-bit code (Windows-1251), exactly as on
// Windows. glue.js calls the md_* entry points below with what the browser
// reported.
#pragma once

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

// What a page does with its controls' input.
class EventSink {
public:
    virtual ~EventSink() = default;
    // A click on control (a button or the link).
    virtual void Clicked(Control control) = 0;
    // control's key filter on key; false where control has none.
    virtual bool Filter(Control control, unsigned char& key) = 0;
    virtual void LanguageChanged() = 0;

protected:
    EventSink() = default;
    EventSink(const EventSink&) = default;
    EventSink& operator=(const EventSink&) = default;
};

// The page's one sink, until it is set to another.
void RouteEventsTo(EventSink* sink);

// Asks the page for control's events as its kind and role want: a button's
// and the link's clicks, a field's keys and typed text, the keys of every
// control that takes the focus (for Tab).
void Watch(const ControlRow& row);
// Asks for a field's keys and typed text alone, for a field outside the
// form (the method's page), where Tab is the browser's.
void WatchField(Control field);

} // namespace mergedemo::web

extern "C" {
void md_click(int control);
// Returns 1 where the page must drop the key press (the module has done
// what it stands for).
int md_key(int control, const char* keyAndCode, int modifiers);
// text: what the user typed, or (committed 1) what an input method committed
// into the field. Returns 1 where the page must drop it: the module has
// inserted what the filter kept.
int md_text(int control, const char* text, int committed);
void md_language();
}
