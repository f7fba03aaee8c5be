/*
 * Carries input from the page to the form's handlers and brings the answer back. Watch registers a
 * PageEvents with the page, which hands the same pointer and control number to the md_* functions
 * on each event. Those check the number, call the PageEvents, and for typing pass the result
 * through Receive, which puts the accepted text into the field and tells the page whether to drop
 * its own input. The PageEvents must therefore live as long as the page may still report to it.
 */
#include "window/web/Events.h"

#include <emscripten.h>

#include "window/ErrorDisplay.h"
#include "window/Unit1.h"
#include "window/Utf8.h"
#include "window/web/Platform.h"

namespace mergedemo::web {

namespace {

// The US layout's character of a key's place, as Ctrl reads it: a letter,
// "@", "[", "\", "]", "^", "_" or a digit; 0 for another place.
char PlaceOf(std::string_view code, bool shift)
{
    // The size test comes first, so that index 3 exists; "KeyV" gives 'V' with or without Shift.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return code[3];
    // Digits of the number pad have other codes and end at 0. Shift matters for 2 and 6 alone;
    // Shift with 5 still gives '5'.
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        if (shift && code[5] == '6')
            return '^';
        if (shift && code[5] == '2')
            return '@';
        return code[5];
    }
    if (code == "BracketLeft")
        return '[';
    if (code == "Backslash")
        return '\\';
    if (code == "BracketRight")
        return ']';
    if (code == "Minus")
        return shift ? '_' : '-';
    return 0;
}

// One character: a key the browser names by what it types.
bool Printable(std::string_view key)
{
    std::size_t at = 0;
    // The decoder moves at past one character, so at equals the size only when nothing follows:
    // "F1" stops at 1 of 2 and is refused, while a letter of two bytes passes.
    return !key.empty() && DecodeUtf8(key, at) >= 0x20 && at == key.size();
}

bool IsField(Control control)
{
    return RowOf(control).kind == ControlKind::Edit;
}

} // namespace

TypedKey KeyOf(std::string_view key, std::string_view code, int modifiers)
{
    // A key that no branch below recognises, such as "Tab", keeps the kind TypedKey starts with.
    TypedKey typed;
    typed.ctrl = (modifiers & kCtrl) != 0;
    typed.alt = (modifiers & kAlt) != 0;
    typed.meta = (modifiers & kMeta) != 0;
    if (key == "Backspace") {
        typed.kind = TypedKey::Kind::Backspace;
    } else if (key == "Enter") {
        typed.kind = TypedKey::Kind::Enter;
    } else if (key == "Escape") {
        typed.kind = TypedKey::Kind::Escape;
    } else if (Printable(key)) {
        typed.kind = TypedKey::Kind::Character;
        // Shift has no flag of its own in typed; it counts only through the place.
        typed.place = PlaceOf(code, (modifiers & kShift) != 0);
    }
    return typed;
}

void Watch(const ControlRow& row, PageEvents& events)
{
    int what = 0;
    if (row.kind == ControlKind::Button || row.role == Role::Link)
        what |= kClicks;
    if (row.kind == ControlKind::Edit)
        what |= kKeys | kTypedText;
    // Rows that want nothing are not registered, so the caller may pass every row of the table.
    if (what != 0)
        ListenTo(static_cast<int>(row.id), what, &events);
}

ControlEvents::ControlEvents(TForm1& form, FormView& view)
    : form_(form), view_(view)
{
}

void ControlEvents::Watch(Control control)
{
    // The qualifier is needed, because the member Watch hides the free function of that name.
    web::Watch(RowOf(control), *this);
}

void ControlEvents::Click(Control control)
{
    // md_click catches nothing itself, so an error has to be stopped here before it reaches the
    // script.
    HandleEvent(view_, [&] { form_.Click(control); });
}

std::optional<Typed> ControlEvents::Key(Control field, const TypedKey& key)
{
    return TypeKey(form_, view_, field, key);
}

Typed ControlEvents::Text(Control field, std::string_view text)
{
    return TypeText(form_, view_, field, text);
}

} // namespace mergedemo::web

using namespace mergedemo;
using namespace mergedemo::web;

namespace {

// Accepts 0 to kControlCount - 1, since a number from the page is cast to Control unchecked
// otherwise.
std::optional<Control> Watched(PageEvents* events, int control)
{
    if (events == nullptr || control < 0 || control >= static_cast<int>(kControlCount))
        return std::nullopt;
    return static_cast<Control>(control);
}

// What the field receives of typed, where the page drops what came.
int Receive(Control field, const Typed& typed, bool committed)
{
    if (!typed.taken)
        return 0;
    // Input that was taken but came to nothing inserts nothing and still returns 1, so the browser
    // drops it. Committed text goes to the page even when empty.
    if (!typed.text.empty() || committed)
        InsertText(static_cast<int>(field), typed.text, committed);
    return 1;
}

} // namespace

extern "C" {

// Called from script alone, so KEEPALIVE is what stops the linker from removing it.
EMSCRIPTEN_KEEPALIVE void md_click(PageEvents* events, int control)
{
    if (const std::optional<Control> clicked = Watched(events, control))
        events->Click(*clicked);
}

EMSCRIPTEN_KEEPALIVE int md_key(PageEvents* events, int control, const char* keyAndCode, int modifiers)
{
    const std::optional<Control> field = Watched(events, control);
    if (!field || !IsField(*field))
        return 0;
    const std::string_view both = keyAndCode;
    const std::size_t newline = both.find('\n');
    const std::string_view key = both.substr(0, newline);
    // The two names arrive as one string, "v\nKeyV". Without a newline the code stays empty; npos
    // + 1 would wrap to 0 and repeat the key as the code.
    const std::string_view code = newline == std::string_view::npos ? std::string_view() : both.substr(newline + 1);
    const std::optional<Typed> typed = events->Key(*field, KeyOf(key, code, modifiers));
    // No value means the field acts on the key itself, so 0 leaves the press to the browser.
    return typed ? Receive(*field, *typed, false) : 0;
}

EMSCRIPTEN_KEEPALIVE int md_text(PageEvents* events, int control, const char* text, int committed)
{
    const std::optional<Control> field = Watched(events, control);
    if (!field || !IsField(*field))
        return 0;
    return Receive(*field, events->Text(*field, text), committed != 0);
}

} // extern "C"
