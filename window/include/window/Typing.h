// What typing into one of the form's fields becomes, the same in every
// window: a key or a text turns into the characters Windows makes of it,
// each goes through the field's key filter as its Windows-1251 code, and
// the field receives what the filter kept. A window names the key or hands
// over the text, then does what the result says; only Win32, whose fields
// get the system's own characters (WM_CHAR), starts at TypeChar.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "window/Controls.h"

namespace mergedemo {

class FormView;
class TForm1;

// A key pressed in a field, as the window names it.
struct TypedKey {
    enum class Kind { Character, Backspace, Enter, Escape, Other };
    // Other: a key that types nothing (Tab, the arrows, Delete, Insert, Home,
    // End, the function keys), which the field acts on itself.
    Kind kind = Kind::Other;
    // A character key's place on the keyboard, named by what it types on a
    // US layout with Shift as held: 'A' to 'Z', '@', '[', '\\', ']', '^',
    // '_', '1', ... whatever the layout in force; 0 where the window cannot
    // tell. With Ctrl it decides the control character.
    char place = 0;
    // What the key types (UTF-8), where the window knows it at the key; the
    // browser passes none, since its typed text comes as text (TypeText).
    std::string_view text;
    bool ctrl = false;
    bool alt = false;
    bool meta = false; // the command key of a Mac's keyboard
};

// The codes Windows makes of key, or std::nullopt where it makes none and
// the field acts on the key: Other, a key with meta, a character key without
// its text; Ctrl+A too, which selects the whole text, as a Windows field
// does at the key itself. Ctrl with '@' to '_' makes the control character
// 0 to 31, with any other place none. Alt with a key makes "": Windows hands
// it to the menu. Ctrl with Alt is AltGr and types as usual.
//   "5" -> "5"   Backspace -> "\b"   Ctrl+Backspace -> "\x7f"   Enter -> "\r"
//   Ctrl+Enter -> "\n"   Escape -> "\x1b"   Ctrl 'V' -> "\x16"   Ctrl 'H' -> "\b"
//   Ctrl 'A' -> std::nullopt   Ctrl '1' -> std::nullopt   Alt "5" -> ""
//   "б" -> "\xe1"   "ü" -> "?"
std::optional<std::string> KeyCodes(const TypedKey& key);

// The codes of text (UTF-8), one for each character: "1б" -> "1\xe1".
std::string TextCodes(std::string_view text);

// What a field does with what was typed.
struct Typed {
    // The window drops the key or the text as it came, and the field
    // receives text in its place (UTF-8, inserted at the caret): the filter
    // dropped or changed a character, or the key made none. Not taken, the
    // field takes the key or the text as it came.
    bool taken = false;
    std::string text;
    // The error of a filter that failed, for the error display: a failing
    // filter drops all that was typed.
    std::optional<std::string> error;
};

// A field's key filter: sets key, a Windows-1251 code, to 0 to drop it, or
// changes it. It may throw.
using KeyFilter = std::function<void(unsigned char& key)>;

// key, or text typed at once (an input method's commit, a phone keyboard's
// insertion), through filter. std::nullopt where the field acts on the key.
std::optional<Typed> TypeKey(const TypedKey& key, const KeyFilter& filter);
Typed TypeText(std::string_view text, const KeyFilter& filter);

// The same into one of form's fields, through its key filter (TForm1's
// EditNKeyPress); a failing filter's error is shown in view's error display.
std::optional<Typed> TypeKey(TForm1& form, FormView& view, Control field, const TypedKey& key);
Typed TypeText(TForm1& form, FormView& view, Control field, std::string_view text);
// A character the system made (UTF-16) through field's filter: what the
// field receives in its place, or std::nullopt where it receives nothing.
std::optional<char16_t> TypeChar(TForm1& form, FormView& view, Control field, char16_t c);

} // namespace mergedemo
