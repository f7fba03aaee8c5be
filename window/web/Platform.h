// What the browser window asks of the page and the browser beyond its own
// elements: the elements themselves (found by their id, read and written
// through the page's glue, glue.js), the message boxes, opening an address
// in a new tab, the browser language's decimal separator, the clock and the
// module's file. UTF-8 throughout; an element is named by a number of the
// module's choosing, the form's controls by their number in the table. The
// calls every window has go by the same names in each (ShowMessageBox,
// ShowErrorBox, OpenAddress, LocaleSeparator, ClockSeed, ProgramFile); the
// rest is the page's own: its elements, their events, the input kept before
// the module ran, and the idle time and the language's change it waits for.
// A call of the page's never throws into the module: where one fails, the
// module raises its reason as the program's own error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mergedemo::web {

class PageEvents;

// Elements of the page's own HTML, found by their DOM id.
void BindElement(int id, std::string_view domId);
void SetAttribute(int id, std::string_view attribute, std::string_view value);
void SetText(int id, std::string_view text);      // the element's text content
std::string Value(int id);                        // a field's or memo's text
void SetValue(int id, std::string_view text);
// Replaces the selection with text and puts the caret after it; committed:
// first takes back what an input method composed since its start.
void InsertText(int id, std::string_view text, bool committed);

// The events of the element that events wants: a click, key presses (for
// the characters Windows makes of keys), typed text.
enum Listen : int { kClicks = 1, kKeys = 2, kTypedText = 4 };
void ListenTo(int id, int what, PageEvents* events);
// Hands what the user typed into the fields before the module ran (queued
// by early.js) to events, in the order it was typed, as if typed now; from
// here on the fields' own listeners take every key.
void ReplayEarlyInput(PageEvents* events);
// Tells the page, and whoever waits for it, that the module has taken
// element id over: it gets the attribute data-ready.
void MarkReady(int id);

// The program's own message: a modal <dialog> with caption, text, the
// information icon and one OK button inside owner's element; the error
// display's: the same with the stop icon, inside the page's body. Each
// returns at once, the box stays modal until OK (or Escape) closes it, and
// then the focus goes back where it was. However long the text, the
// caption, the icon and OK stay in view, and the text alone scrolls.
void ShowMessageBox(int owner, std::string_view text, std::string_view caption);
void ShowErrorBox(std::string_view text, std::string_view caption);

// address resolved against the page's own address.
std::string AbsoluteAddress(std::string_view address);
// Opens address, resolved so, in a new tab that has no way back to this
// one: the browser's way to hand an address to the system's default action.
void OpenAddress(std::string_view address);

// The decimal separator of the browser's language: SeparatorOf its
// decimal point (Intl.NumberFormat of navigator.language). The browser
// takes tens of milliseconds to load a language's number format the first
// time it is asked.
//   "," (ru) -> ','   "." (en) -> '.'   "٫" (ar-EG) -> '.'
char LocaleSeparator();
// Calls call(data) whenever the browser's language changes.
void ListenToLanguage(void (*call)(void*), void* data);
// Calls call(data) once the page is on the screen and idle.
void AfterStart(void (*call)(void*), void* data);
// A seed that differs from run to run: the low 32 bits of the microseconds
// since 1970 by the page's clock (performance.timeOrigin + performance.now()).
std::uint32_t ClockSeed();
// The program's file, the module's script that carries it, as an absolute
// address: ".../merge-demo.js".
std::string ProgramFile();

} // namespace mergedemo::web
