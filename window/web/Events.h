// What the user's input in the page's controls becomes: a click on a button
// or on the link runs the handler for it, and what is typed into a field
// goes the form's way of typing (window/Typing.h) through the field's key
// filter. Tab is the browser's own: the page holds the controls in their tab
// order (Controls.h). glue.js calls the md_* entry points below with what
// the browser reported, and with the PageEvents that asked for it.
#pragma once

#include <optional>
#include <string_view>

#include "window/Controls.h"
#include "window/Typing.h"

namespace mergedemo {
class FormView;
class TForm1;
} // namespace mergedemo

namespace mergedemo::web {

// The modifiers held with a key, as glue.js passes them.
enum Modifier : int { kCtrl = 1, kShift = 2, kAlt = 4, kMeta = 8 };

// A keydown as the form's typing names it. The browser names a key by what
// it types (key) and by its place on the keyboard (code), whatever the
// layout; a character key's text comes afterwards as typed text, so none is
// given here.
//   "Backspace" -> Backspace   "Tab" -> Other   "v" (KeyV) -> 'V'
//   "м" (KeyV) -> 'V'   "^" (Digit6, Shift) -> '^'   "5" (Digit5) -> '5'
TypedKey KeyOf(std::string_view key, std::string_view code, int modifiers);

// What a page's controls report: a click, a key in a field, text typed
// into a field at once. The form's page reports to ControlEvents, the
// method's page to its view. No exception escapes from any of them.
class PageEvents {
public:
    virtual void Click(Control control) = 0;
    // std::nullopt where the field acts on the key.
    virtual std::optional<Typed> Key(Control field, const TypedKey& key) = 0;
    virtual Typed Text(Control field, std::string_view text) = 0;

protected:
    ~PageEvents() = default;
};

// Asks the page for row's events as its kind and role want (a button's and
// the link's clicks, a field's keys and typed text), reported to events.
void Watch(const ControlRow& row, PageEvents& events);

// The form's controls routed to form; an error that escapes a handler
// reaches view's error display.
class ControlEvents final : public PageEvents {
public:
    ControlEvents(TForm1& form, FormView& view);
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    // Routes the events of control, as its kind and role say.
    void Watch(Control control);

    void Click(Control control) override;
    std::optional<Typed> Key(Control field, const TypedKey& key) override;
    Typed Text(Control field, std::string_view text) override;

private:
    TForm1& form_;
    FormView& view_;
};

} // namespace mergedemo::web

extern "C" {
// events: the PageEvents that watches control.
void md_click(mergedemo::web::PageEvents* events, int control);
// Returns 1 where the page must drop the key press: what the field
// receives in its place is in it.
int md_key(mergedemo::web::PageEvents* events, int control, const char* keyAndCode, int modifiers);
// Returns 1 where the page must drop the typed text (committed: what an
// input method committed), likewise.
int md_text(mergedemo::web::PageEvents* events, int control, const char* text, int committed);
}
