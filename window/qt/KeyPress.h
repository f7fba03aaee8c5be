// The characters that a key press types into a Windows edit field, as the
// 8-bit codes (Windows-1251) that the field's key filter is given.
#pragma once

#include <optional>
#include <string>

class QKeyEvent;
class QString;

namespace mergedemo {

// std::nullopt: the press types nothing and the field acts on the key itself
// (Tab, Delete, the arrows, Home, End, Insert, the function keys, and with
// them Shift+Insert, Ctrl+Insert and Shift+Delete). Otherwise the codes of
// the characters typed, decided from the key and its modifiers where Windows
// makes a control character, so Ctrl+V is 22 whether the event's text is
// "\x16" (X11) or "v" (Qt Test). An empty string: Alt with a key, which
// Windows hands to the menu instead of the field.
//   "5" -> "5"   Backspace -> "\b"   Enter -> "\r"   Escape -> "\x1b"
//   Ctrl+A -> "\x01"   "б" -> "\xe1"   "ü" -> "?"   Alt+5 -> ""
std::optional<std::string> TypedChars(const QKeyEvent& event);

// The codes of text committed by an input method, one for each character.
//   "1б" -> "1\xe1"
std::string TypedChars(const QString& text);

} // namespace mergedemo
