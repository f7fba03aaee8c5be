// What the browser window asks of the page and the browser beyond its own
// elements: the elements themselves (made, placed, named, read and written
// through the page's glue, glue.js), the message boxes, opening an address
// in a new tab, the clock, the browser's language and the module's file.
// UTF-8 throughout; controls are named by their number in the form's table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mergedemo::web {

// Elements. parent -1 is the page's body.
void MakeElement(int id, std::string_view name, std::string_view tag, int parent, std::string_view className);
void PlaceElement(int id, int left, int top, int width, int height);
void SetAttribute(int id, std::string_view attribute, std::string_view value);
void SetText(int id, std::string_view text);      // the element's text content
void SetCaption(int id, std::string_view text);   // a group box's caption on its frame
std::string Value(int id);                        // a field's or memo's text
void SetValue(int id, std::string_view text);
void Focus(int id);
void SelectAll(int id);
// Replaces the selection with text and puts the caret after it; committed:
// first takes back what an input method composed since its start.
void InsertText(int id, std::string_view text, bool committed);

// The events of the element that the module wants: a click, key presses
// (for Tab and the characters Windows makes of keys), typed text.
enum Listen : int { kClicks = 1, kKeys = 2, kTypedText = 4 };
void ListenTo(int id, int what);
// Keeps the form element at its place and scales it down to fit a screen
// narrower than it, now and whenever the page is resized.
void FitToScreen(int id, int left, int top, int width, int height);

// The method's page: elements of its own HTML, found by their DOM id.
void BindElement(int id, std::string_view domId);
void SetHidden(int id, bool hidden);
// A click on the element calls md_method(action, argument).
void ClickDoes(int id, int action, int argument);
// Each key pressed on the page outside a field calls md_page_key(key).
void ListenToPageKeys();
// Replaces the element's children by cells, one per line of layout:
// "class<TAB>position<TAB>value".
void FillCells(int id, std::string_view layout);

// A modal <dialog> with caption, text, the icon ("information", "stop") and
// one OK button, inside owner's element, or the page's body for -1; it
// returns at once, the box stays modal until OK (or Escape) closes it, and
// then the focus goes back where it was.
void ShowBox(std::string_view caption, std::string_view text, std::string_view icon, int owner);

// address resolved against the page's own address.
std::string AbsoluteAddress(std::string_view address);
// Opens address, resolved so, in a new tab that has no way back to this one.
void OpenInNewTab(std::string_view address);

// The decimal point of the browser's language (Intl.NumberFormat of
// navigator.language) as the browser writes it.
std::string LanguageDecimalPoint();
// Calls back md_language() whenever the browser's language changes.
void ListenToLanguage();
// Calls call(data) once the form is on the screen and the page is idle.
void AfterStart(void (*call)(void*), void* data);
// Microseconds since 1970 by the page's clock (performance.timeOrigin +
// performance.now()).
double ClockMicroseconds();
// The module's file, as an absolute address: ".../merge-demo.wasm".
std::string ModuleFile();
// The page the module runs in: the data-page of its <body> ("form", "method").
std::string PageName();
void SetTitle(std::string_view title);

} // namespace mergedemo::web
