#include "window/web/Platform.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <emscripten.h>

#include "logic/Exception.h"
#include "window/KeyFilters.h"
#include "window/Texts.h"

// Each call hands its texts over as pointer and length and lets glue.js do
// the work; texts coming back are allocated by glue.js with malloc.

EM_JS(void, md_bind, (int id, const char* domId, int length), { md.bind(id, md.str(domId, length)); });
// A text or an attribute that is already so is not written again, which
// would make the browser lay the page out again for nothing.
EM_JS(void, md_attr, (int id, const char* name, int nameLength, const char* value, int valueLength), {
    const element = md.els[id];
    const attribute = md.str(name, nameLength);
    const text = md.str(value, valueLength);
    if (element.getAttribute(attribute) !== text)
        element.setAttribute(attribute, text);
});
EM_JS(void, md_set_text, (int id, const char* text, int length), {
    const element = md.els[id];
    const content = md.str(text, length);
    if (element.textContent !== content)
        element.textContent = content;
});
EM_JS(char*, md_value, (int id), { return md.alloc(md.els[id].value); });
// A memo keeps what the program wrote, which early.js restores.
EM_JS(void, md_set_value, (int id, const char* text, int length),
      { const element = md.els[id]; element.value = element.mdValue = md.str(text, length); });
EM_JS(void, md_insert, (int id, const char* text, int length, int committed),
      { md.insert(id, md.str(text, length), committed); });
EM_JS(void, md_listen, (int id, int what, std::uintptr_t events), { md.listen(id, what, events); });
EM_JS(void, md_replay, (std::uintptr_t events), { md.replay(events); });
EM_JS(void, md_ready, (int id), { md.els[id].setAttribute("data-ready", ""); });
EM_JS(void, md_box, (const char* caption, int captionLength, const char* text, int textLength, const char* icon,
                     int iconLength, int owner),
      { md.box(md.str(caption, captionLength), md.str(text, textLength), md.str(icon, iconLength), owner); });
EM_JS(char*, md_absolute, (const char* address, int length), {
    const text = md.str(address, length);
    return md.alloc(md.guard(() => new URL(text, document.baseURI).href, text));
});
EM_JS(void, md_open, (const char* address, int length), {
    const text = md.str(address, length);
    md.guard(() => { window.open(new URL(text, document.baseURI).href, "_blank", "noopener"); });
});
EM_JS(char*, md_decimal_point, (), {
    const point = md.guard(md.decimalPoint, "");
    return point === null ? 0 : md.alloc(point);
});
// What the last calls failed with, or null; taken, it is forgotten.
EM_JS(char*, md_take_fault, (), {
    const fault = md.fault;
    md.fault = null;
    return fault === null ? 0 : md.alloc(fault);
});
EM_JS(void, md_listen_language, (std::uintptr_t call, std::uintptr_t data),
      { window.addEventListener("languagechange", () => _md_call(call, data)); });
// In the first idle time after the page is on the screen (within a second
// at the latest), or on the next turn where the browser has no idle time.
EM_JS(void, md_later, (std::uintptr_t call, std::uintptr_t data), {
    if (typeof requestIdleCallback === "function")
        requestIdleCallback(() => _md_call(call, data), {timeout: 1000});
    else
        setTimeout(() => _md_call(call, data), 0);
});
EM_JS(double, md_clock, (), { return (performance.timeOrigin + performance.now()) * 1000; });
EM_JS(char*, md_module_file, (), { return md.alloc(md.script || "merge-demo.js"); });

namespace mergedemo::web {

namespace {

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

std::string Taken(char* text)
{
    std::string taken(text);
    std::free(text);
    return taken;
}

// A call of the page's that failed ends the handler that made it, with the
// page's reason, in the error display.
void RaiseFault()
{
    if (char* fault = md_take_fault())
        throw Exception(Taken(fault));
}

} // namespace

void BindElement(int id, std::string_view domId)
{
    md_bind(id, domId.data(), Length(domId));
}

void SetAttribute(int id, std::string_view attribute, std::string_view value)
{
    md_attr(id, attribute.data(), Length(attribute), value.data(), Length(value));
}

void SetText(int id, std::string_view text)
{
    md_set_text(id, text.data(), Length(text));
}

std::string Value(int id)
{
    return Taken(md_value(id));
}

void SetValue(int id, std::string_view text)
{
    md_set_value(id, text.data(), Length(text));
}

void InsertText(int id, std::string_view text, bool committed)
{
    md_insert(id, text.data(), Length(text), committed ? 1 : 0);
}

void ListenTo(int id, int what, PageEvents* events)
{
    md_listen(id, what, reinterpret_cast<std::uintptr_t>(events));
}

void ReplayEarlyInput(PageEvents* events)
{
    md_replay(reinterpret_cast<std::uintptr_t>(events));
}

void MarkReady(int id)
{
    md_ready(id);
}

namespace {

void ShowBox(std::string_view caption, std::string_view text, std::string_view icon, int owner)
{
    md_box(caption.data(), Length(caption), text.data(), Length(text), icon.data(), Length(icon), owner);
}

} // namespace

void ShowMessageBox(int owner, std::string_view text, std::string_view caption)
{
    ShowBox(caption, text, "information", owner);
}

void ShowErrorBox(std::string_view text, std::string_view caption)
{
    ShowBox(caption, text, "stop", -1);
}

std::string AbsoluteAddress(std::string_view address)
{
    std::string absolute = Taken(md_absolute(address.data(), Length(address)));
    RaiseFault();
    return absolute;
}

void OpenAddress(std::string_view address)
{
    md_open(address.data(), Length(address));
    RaiseFault();
}

char LocaleSeparator()
{
    char* point = md_decimal_point();
    const std::optional<std::string> taken = point == nullptr ? std::nullopt : std::optional(Taken(point));
    RaiseFault();
    if (!taken)
        throw Exception(std::string(kNoNumberFormat));
    return SeparatorOf(*taken);
}

void ListenToLanguage(void (*call)(void*), void* data)
{
    md_listen_language(reinterpret_cast<std::uintptr_t>(call), reinterpret_cast<std::uintptr_t>(data));
}

void AfterStart(void (*call)(void*), void* data)
{
    md_later(reinterpret_cast<std::uintptr_t>(call), reinterpret_cast<std::uintptr_t>(data));
}

std::uint32_t ClockSeed()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(md_clock()));
}

std::string ProgramFile()
{
    return Taken(md_module_file());
}

} // namespace mergedemo::web

extern "C" {

// What AfterStart and ListenToLanguage asked for.
EMSCRIPTEN_KEEPALIVE void md_call(std::uintptr_t call, std::uintptr_t data)
{
    reinterpret_cast<void (*)(void*)>(call)(reinterpret_cast<void*>(data));
}

} // extern "C"
