#include "window/web/Events.h"

#include <emscripten.h>

#include "window/web/Platform.h"
#include "window/KeyFilters.h"
#include "window/Utf8.h"

namespace mergedemo::web {

namespace {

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

bool IsField(Control control)
{
    return RowOf(control).kind == ControlKind::Edit;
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

ControlEvents::ControlEvents(Clicked clicked, Filter filter)
    : clicked_(std::move(clicked)), filter_(std::move(filter))
{
}

void ControlEvents::Watch(const ControlRow& row)
{
    int what = 0;
    if (row.kind == ControlKind::Button || row.role == Role::Link)
        what |= kClicks;
    if (row.kind == ControlKind::Edit)
        what |= kKeys | kTypedText;
    if (what != 0)
        ListenTo(static_cast<int>(row.id), what, this);
}

void ControlEvents::OnClick(Control control)
{
    clicked_(control);
}

bool ControlEvents::FilterCodes(Control field, std::string_view codes, std::string& kept)
{
    bool changed = false;
    for (const char code : codes) {
        const auto typed = static_cast<unsigned char>(code);
        unsigned char key = typed;
        filter_(field, key);
        changed = changed || key != typed;
        if (key >= ' ' && key != 0x7f)
            AppendUtf8(Cp1251Char(key), kept);
    }
    return changed;
}

bool ControlEvents::OnKey(Control field, std::string_view key, std::string_view code, int modifiers)
{
    if (!IsField(field))
        return false;
    const std::optional<std::string> codes = KeyCodes(key, code, modifiers);
    if (!codes)
        return false; // no character: the field acts on the key
    std::string kept;
    if (!FilterCodes(field, *codes, kept) && !codes->empty())
        return false; // the field takes the key as it came
    if (!kept.empty())
        InsertText(static_cast<int>(field), kept, false);
    return true;
}

bool ControlEvents::OnText(Control field, std::string_view text, bool committed)
{
    if (!IsField(field))
        return false;
    std::string kept;
    if (!FilterCodes(field, TypedCodes(text), kept))
        return false;
    InsertText(static_cast<int>(field), kept, committed);
    return true;
}

} // namespace mergedemo::web

using namespace mergedemo;
using namespace mergedemo::web;

namespace {

std::optional<Control> Watched(ControlEvents* events, int control)
{
    if (events == nullptr || control < 0 || control >= static_cast<int>(kControlCount))
        return std::nullopt;
    return static_cast<Control>(control);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void md_click(ControlEvents* events, int control)
{
    if (const std::optional<Control> clicked = Watched(events, control))
        events->OnClick(*clicked);
}

EMSCRIPTEN_KEEPALIVE int md_key(ControlEvents* events, int control, const char* keyAndCode, int modifiers)
{
    const std::optional<Control> pressed = Watched(events, control);
    if (!pressed)
        return 0;
    const std::string_view both = keyAndCode;
    const std::size_t newline = both.find('\n');
    const std::string_view key = both.substr(0, newline);
    const std::string_view code = newline == std::string_view::npos ? std::string_view() : both.substr(newline + 1);
    return events->OnKey(*pressed, key, code, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int md_text(ControlEvents* events, int control, const char* text, int committed)
{
    const std::optional<Control> field = Watched(events, control);
    return field && events->OnText(*field, text, committed != 0) ? 1 : 0;
}

} // extern "C"
