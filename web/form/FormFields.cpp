// The fields of the form's page (index.html, site.css and the manifest):
// the window, its rectangles, its names, the title.
#include "web/writer/Fields.h"
#include "window/Texts.h"
#include "window/web/Controls.h"

namespace mergedemo::web {

namespace {

// The colour of the window's caption bar, which an installed site's own
// title bar and a phone's address bar take too.
constexpr std::string_view kThemeColour = "#ffffff";

// The line each page shows where its program cannot start, hidden until
// early.js fills in why; the reasons stand in its data.
std::string StartFailedMarkup()
{
    return "<p id=\"start-failed\" class=\"start-failed\" role=\"alert\" hidden data-no-wasm=\"" +
           EscapeHtml(kNoWebAssembly) + "\" data-not-loaded=\"" + EscapeHtml(kNotLoaded) + "\" data-aborted=\"" +
           EscapeHtml(kAborted) + "\">" + EscapeHtml(kStartFailed) + " <span class=\"reason\"></span></p>\n";
}

void AddFormFields(FieldMap& fields)
{
    fields.insert({
        {"TITLE", EscapeHtml(kFormCaption)},
        {"TITLE_JSON", EscapeJson(kFormCaption)},
        {"SHORT_TITLE_JSON", EscapeJson(kShortCaption)},
        {"THEME_COLOUR", std::string(kThemeColour)},
        {"WINDOW", WindowMarkup("icons/merge-demo-48.png")},
        {"WINDOW_RECTANGLES", WindowRectangles()},
        {"WIDE", WideScreens()},
        {"NARROW", NarrowScreens()},
        {"START_FAILED", StartFailedMarkup()},
    });
}

} // namespace

const PageFields kFormFields("form", AddFormFields);

} // namespace mergedemo::web
