/*
 * Carries requests from C++ to the page's DOM and brings text answers back as std::string.
 * Elements are known by number: md_bind enters them in the JavaScript table md.els, and calls such
 * as md_attr and md_set_text look them up there, so an element has to be entered before its number
 * is used. The functions of the namespace unpack string views and turn bools into ints for the
 * EM_JS bodies. Control returns from the browser through exported functions: _md_method for
 * clicks, _md_language for a language change, and md_call for work put off by AfterStart.
 */
#include "Platform.h"

#include <cstdint>
#include <cstdlib>

#include <emscripten.h>

// Each call hands its texts over as pointer and length and lets glue.js do
// the work; texts coming back are allocated by glue.js with malloc.

EM_JS(void, md_make, (int id, const char* name, int nameLength, const char* tag, int tagLength, int parent,
                      const char* cls, int clsLength),
      { md.make(id, md.str(name, nameLength), md.str(tag, tagLength), parent, md.str(cls, clsLength)); });
EM_JS(void, md_place, (int id, int left, int top, int width, int height), { md.place(id, left, top, width, height); });
EM_JS(void, md_attr, (int id, const char* name, int nameLength, const char* value, int valueLength),
      { md.els[id].setAttribute(md.str(name, nameLength), md.str(value, valueLength)); });
// Assigning textContent replaces all the element's children, and markup characters in the text
// stay plain characters.
EM_JS(void, md_set_text, (int id, const char* text, int length), { md.els[id].textContent = md.str(text, length); });
EM_JS(void, md_caption, (int id, const char* text, int length), { md.caption(id, md.str(text, length)); });
EM_JS(char*, md_value, (int id), { return md.alloc(md.els[id].value); });
// Setting value from script fires no input event, so listeners for typing do not hear of it.
EM_JS(void, md_set_value, (int id, const char* text, int length), { md.els[id].value = md.str(text, length); });
EM_JS(void, md_focus, (int id), { md.els[id].focus(); });
EM_JS(void, md_select_all, (int id), { md.els[id].select(); });
EM_JS(void, md_insert, (int id, const char* text, int length, int committed),
      { md.insert(id, md.str(text, length), committed); });
EM_JS(void, md_listen, (int id, int what), { md.listen(id, what); });
EM_JS(void, md_fit, (int id, int left, int top, int width, int height), { md.fit(id, left, top, width, height); });
EM_JS(void, md_box, (const char* caption, int captionLength, const char* text, int textLength, const char* icon,
                     int iconLength, int owner),
      { md.box(md.str(caption, captionLength), md.str(text, textLength), md.str(icon, iconLength), owner); });
// A relative address needs the base: "a/" on a page at ".../b/index.html" becomes ".../b/a/". An
// address that URL cannot parse throws.
EM_JS(char*, md_absolute, (const char* address, int length),
      { return md.alloc(new URL(md.str(address, length), document.baseURI).href); });
EM_JS(void, md_open, (const char* address, int length),
      { window.open(new URL(md.str(address, length), document.baseURI).href, "_blank", "noopener"); });
// 1.5 has a fraction, so its parts include a decimal one: "1", ".", "5" in English, with "," in
// the middle in German. Without such a part the answer is an empty text.
EM_JS(char*, md_decimal_point, (), {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find(p => p.type === "decimal");
    return md.alloc(part ? part.value : "");
});
// Each call adds another listener, so a second call would make every change report twice.
EM_JS(void, md_listen_language, (), { window.addEventListener("languagechange", () => _md_language()); });
// In the first idle time after the form is on the screen (within a second
// at the latest), or on the next turn where the browser has no idle time.
EM_JS(void, md_later, (std::uintptr_t call, std::uintptr_t data), {
    if (typeof requestIdleCallback === "function")
        requestIdleCallback(() => _md_call(call, data), {timeout: 1000});
    else
        setTimeout(() => _md_call(call, data), 0);
});
// Both terms are in milliseconds, hence the factor 1000. Microseconds since 1970 run to about 16
// digits, beyond a 32-bit integer but within what a double holds to the microsecond.
EM_JS(double, md_clock, (), { return (performance.timeOrigin + performance.now()) * 1000; });
// wasmBinaryFile is a variable of Emscripten's own script, visible here because EM_JS bodies are
// placed in that script; it may be relative.
EM_JS(char*, md_module_file, (), { return md.alloc(new URL(wasmBinaryFile, document.baseURI).href); });
// A body without data-page gives an empty name, for which main starts neither page.
EM_JS(char*, md_page, (), { return md.alloc(document.body.dataset.page || ""); });
// getElementById gives null for an unknown id; the entry is then null, and the first use of that
// number throws.
EM_JS(void, md_bind, (int id, const char* domId, int length), { md.els[id] = document.getElementById(md.str(domId, length)); });
EM_JS(void, md_hidden, (int id, int hidden), { md.els[id].hidden = hidden !== 0; });
// The closure keeps action and argument for the life of the listener. Calling this twice for one
// element runs both actions on a click.
EM_JS(void, md_click_does, (int id, int action, int argument),
      { md.els[id].addEventListener("click", () => _md_method(action, argument)); });
EM_JS(void, md_page_keys, (), { md.pageKeys(); });
EM_JS(void, md_cells, (int id, const char* layout, int length), { md.cells(id, md.str(layout, length)); });
EM_JS(void, md_title, (const char* text, int length), { document.title = md.str(text, length); });

namespace mergedemo::web {

namespace {

// Counts UTF-8 bytes, not characters: "₁" counts 3. The text must be shorter than 2 GiB to fit an
// int.
int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// Takes ownership of text, which must be zero-terminated and come from malloc; it is copied before
// it is freed, so the caller must not touch the pointer again.
std::string Taken(char* text)
{
    std::string taken(text);
    std::free(text);
    return taken;
}

} // namespace

void MakeElement(int id, std::string_view name, std::string_view tag, int parent, std::string_view className)
{
    md_make(id, name.data(), Length(name), tag.data(), Length(tag), parent, className.data(), Length(className));
}

void PlaceElement(int id, int left, int top, int width, int height)
{
    md_place(id, left, top, width, height);
}

void SetAttribute(int id, std::string_view attribute, std::string_view value)
{
    md_attr(id, attribute.data(), Length(attribute), value.data(), Length(value));
}

void SetText(int id, std::string_view text)
{
    md_set_text(id, text.data(), Length(text));
}

void SetCaption(int id, std::string_view text)
{
    md_caption(id, text.data(), Length(text));
}

std::string Value(int id)
{
    return Taken(md_value(id));
}

void SetValue(int id, std::string_view text)
{
    md_set_value(id, text.data(), Length(text));
}

void Focus(int id)
{
    md_focus(id);
}

void SelectAll(int id)
{
    md_select_all(id);
}

void InsertText(int id, std::string_view text, bool committed)
{
    md_insert(id, text.data(), Length(text), committed ? 1 : 0);
}

// what is a sum of Listen bits: kClicks + kTypedText is 5.
void ListenTo(int id, int what)
{
    md_listen(id, what);
}

void FitToScreen(int id, int left, int top, int width, int height)
{
    md_fit(id, left, top, width, height);
}

void ShowBox(std::string_view caption, std::string_view text, std::string_view icon, int owner)
{
    md_box(caption.data(), Length(caption), text.data(), Length(text), icon.data(), Length(icon), owner);
}

std::string AbsoluteAddress(std::string_view address)
{
    return Taken(md_absolute(address.data(), Length(address)));
}

void OpenInNewTab(std::string_view address)
{
    md_open(address.data(), Length(address));
}

std::string LanguageDecimalPoint()
{
    return Taken(md_decimal_point());
}

void ListenToLanguage()
{
    md_listen_language();
}

// The call returns before the work is done, so data must stay alive until md_call runs. Both
// pointers cross into JavaScript as plain numbers.
void AfterStart(void (*call)(void*), void* data)
{
    md_later(reinterpret_cast<std::uintptr_t>(call), reinterpret_cast<std::uintptr_t>(data));
}

double ClockMicroseconds()
{
    return md_clock();
}

std::string ModuleFile()
{
    return Taken(md_module_file());
}

std::string PageName()
{
    return Taken(md_page());
}

void BindElement(int id, std::string_view domId)
{
    md_bind(id, domId.data(), Length(domId));
}

void SetHidden(int id, bool hidden)
{
    md_hidden(id, hidden ? 1 : 0);
}

void ClickDoes(int id, int action, int argument)
{
    md_click_does(id, action, argument);
}

void ListenToPageKeys()
{
    md_page_keys();
}

void FillCells(int id, std::string_view layout)
{
    md_cells(id, layout.data(), Length(layout));
}

void SetTitle(std::string_view title)
{
    md_title(title.data(), Length(title));
}

} // namespace mergedemo::web

extern "C" {

// What AfterStart asked for.
EMSCRIPTEN_KEEPALIVE void md_call(std::uintptr_t call, std::uintptr_t data)
{
    // The cast restores the exact type AfterStart was given; WebAssembly traps an indirect call
    // whose signature differs.
    reinterpret_cast<void (*)(void*)>(call)(reinterpret_cast<void*>(data));
}

} // extern "C"
