#include "Events.h"

#include <bitset>

#include <emscripten.h>

#include "Controls.h"
#include "Platform.h"
#include "window/KeyFilters.h"
#include "window/Utf8.h"

namespace mergedemo::web {

namespace {

EventSink* sink = nullptr;
// The controls whose Tab walks the form's tab order.
std::bitset<kControlCount> inTabOrder;

// Ctrl with "@", a letter, "[", "\", "]", "^" or "_" makes the control
// character 0 to 31; with any other key none.
std::optional<char> ControlCharacter(std::string_view code, bool shift)
{
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - '@');
    if (code == "BracketLeft")
        return '\x1b';
    if (code == "Backslash")
        return '\x1c';
    if (code == "BracketRight")
        return '\x1d';
    if (shift && code == "Digit6")
        return '\x1e';
    if (shift && code == "Minus")
        return '\x1f';
    if (shift && code == "Digit2")
        return '\0';
    return std::nullopt;
}

// One character: a key the browser names by what it types.
bool Printable(std::string_view key)
{
    std::size_t at = 0;
    return !key.empty() && DecodeUtf8(key, at) >= 0x20 && at == key.size();
}

std::optional<Control> ControlOf(int number)
{
    if (number < 0 || number >= static_cast<int>(kControlCount))
        return std::nullopt;
    return static_cast<Control>(number);
}

bool IsField(Control control)
{
    return RowOf(control).kind == ControlKind::Edit;
}

// The next control in the tab order after control, or before it, around the
// end.
void MoveFocus(Control control, bool backwards)
{
    const std::span<const Control> order = TabOrder();
    std::size_t at = 0;
    while (at < order.size() && order[at] != control)
        ++at;
    if (at == order.size())
        return;
    const std::size_t next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    Focus(static_cast<int>(order[next]));
    // Entered from the keyboard, a field selects its whole text.
    if (IsField(order[next]))
        SelectAll(static_cast<int>(order[next]));
}

// Passes each code through field's filter; returns whether any was dropped
// or changed, and the characters kept, in UTF-8.
bool FilterCodes(Control field, std::string_view codes, std::string& kept)
{
    bool changed = false;
    for (const char code : codes) {
        const auto typed = static_cast<unsigned char>(code);
        unsigned char key = typed;
        sink->Filter(field, key);
        changed = changed || key != typed;
        if (key >= ' ' && key != 0x7f)
            AppendUtf8(Cp1251Char(key), kept);
    }
    return changed;
}

} // namespace

std::optional<std::string> KeyCodes(std::string_view key, std::string_view code, int modifiers)
{
    const bool ctrl = (modifiers & kCtrl) != 0;
    const bool alt = (modifiers & kAlt) != 0;
    if ((modifiers & kMeta) != 0)
        return std::nullopt;
    std::string codes;
    if (key == "Backspace") {
        codes = ctrl ? "\x7f" : "\b";
    } else if (key == "Enter") {
        codes = ctrl ? "\n" : "\r";
    } else if (key == "Escape") {
        codes = "\x1b";
    } else if (ctrl && !alt) {
        // Ctrl+A selects the whole text, as the field itself does.
        const std::optional<char> character = ControlCharacter(code, (modifiers & kShift) != 0);
        if (!character || *character == '\x01')
            return std::nullopt;
        codes = *character;
    } else if (!(alt && !ctrl && Printable(key))) {
        // Printable keys reach the field as typed text, and Ctrl with Alt
        // is AltGr, which types as usual.
        return std::nullopt;
    }
    if (alt && !ctrl)
        codes.clear();
    return codes;
}

std::string TypedCodes(std::string_view text)
{
    std::string codes;
    for (std::size_t at = 0; at < text.size();)
        codes += static_cast<char>(Cp1251Code(DecodeUtf8(text, at)));
    return codes;
}

void RouteEventsTo(EventSink* to)
{
    sink = to;
}

void Watch(const ControlRow& row)
{
    int what = 0;
    if (row.kind == ControlKind::Button || row.role == Role::Link)
        what |= kClicks;
    if (TakesFocus(row)) {
        what |= kKeys;
        inTabOrder.set(static_cast<std::size_t>(row.id));
    }
    if (row.kind == ControlKind::Edit)
        what |= kTypedText;
    if (what != 0)
        ListenTo(static_cast<int>(row.id), what);
}

void WatchField(Control field)
{
    ListenTo(static_cast<int>(field), kKeys | kTypedText);
}

} // namespace mergedemo::web

using namespace mergedemo;
using namespace mergedemo::web;

extern "C" {

EMSCRIPTEN_KEEPALIVE void md_click(int control)
{
    if (const std::optional<Control> clicked = ControlOf(control); clicked && sink != nullptr)
        sink->Clicked(*clicked);
}

EMSCRIPTEN_KEEPALIVE int md_key(int control, const char* keyAndCode, int modifiers)
{
    const std::optional<Control> pressed = ControlOf(control);
    if (!pressed || sink == nullptr)
        return 0;
    const std::string_view both = keyAndCode;
    const std::size_t newline = both.find('\n');
    const std::string_view key = both.substr(0, newline);
    const std::string_view code = newline == std::string_view::npos ? std::string_view() : both.substr(newline + 1);
    if (key == "Tab" && (modifiers & (kCtrl | kAlt | kMeta)) == 0 && inTabOrder.test(static_cast<std::size_t>(control))) {
        MoveFocus(*pressed, (modifiers & kShift) != 0);
        return 1;
    }
    if (!IsField(*pressed))
        return 0;
    const std::optional<std::string> codes = KeyCodes(key, code, modifiers);
    if (!codes)
        return 0; // no character: the field acts on the key
    std::string kept;
    if (!FilterCodes(*pressed, *codes, kept) && !codes->empty())
        return 0; // the field takes the key as it came
    if (!kept.empty())
        InsertText(control, kept, false);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int md_text(int control, const char* text, int committed)
{
    const std::optional<Control> field = ControlOf(control);
    if (!field || sink == nullptr || !IsField(*field))
        return 0;
    std::string kept;
    if (!FilterCodes(*field, TypedCodes(text), kept))
        return 0;
    InsertText(control, kept, committed != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void md_language()
{
    if (sink != nullptr)
        sink->LanguageChanged();
}

} // extern "C"
