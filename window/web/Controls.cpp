/*
 * Builds, as plain strings, the HTML and CSS of the window from the rows of the control table.
 * WindowMarkup writes the frame and then walks down from Form1: ChildrenMarkup asks PageOrder for
 * a parent's children, and ControlMarkup writes each, calling back for the containers among them.
 * WindowRectangles writes the positions separately, and its rules find the elements by the ids
 * taken from the same row names. Those names are also what the module binds to at start-up, so an
 * id changed in one place must change in all of them.
 */
#include "window/web/Controls.h"

#include <algorithm>

namespace mergedemo::web {

namespace {

std::string Px(int value)
{
    return std::to_string(value) + "px";
}

bool IsLink(const ControlRow& row)
{
    return row.kind == ControlKind::Label && row.role == Role::Link;
}

// An attribute with its value, written only where the value is not empty.
std::string Attribute(std::string_view name, std::string_view value)
{
    // Callers pass an empty value to leave the attribute out altogether, as Names does for a
    // control without a description.
    if (value.empty())
        return {};
    // Only the value is escaped; the name goes in as it is, so it must be a valid attribute name.
    return " " + std::string(name) + "=\"" + EscapeHtml(value) + "\"";
}

// What a screen reader hears of row, where its caption does not say it:
// its name, and its description in a hidden element of its own beside it
// (Description), as ARIA 1.2 describes a control.
std::string Names(const ControlRow& row)
{
    const bool described = !AccessibleDescription(row.id).empty();
    // The id has to be the one Description writes, or a screen reader finds nothing under it.
    return Attribute("aria-label", AccessibleName(row.id)) +
           Attribute("aria-describedby", described ? std::string(row.name) + "-description" : std::string());
}

std::string Description(const ControlRow& row)
{
    const std::string description = AccessibleDescription(row.id);
    if (description.empty())
        return {};
    // The element may stay hidden: aria-describedby reads a referenced element even when it is not
    // displayed.
    return "<span id=\"" + std::string(row.name) + "-description\" class=\"description\" hidden>" + EscapeHtml(description) + "</span>\n";
}

std::string FieldMarkup(const ControlRow& row)
{
    // Phones show a keyboard of digits, with the separator where the field
    // takes one.
    const bool first = TabOrder().front() == row.id;
    // Only fields are given autofocus, so the first control of the tab order has to be a field for
    // the page to start with the focus set.
    return "<input id=\"" + std::string(row.name) + "\" class=\"edit\" type=\"text\"" +
           Attribute("inputmode", row.role == Role::Count ? "numeric" : "decimal") +
           " autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\"" + Attribute("value", row.caption) +
           Names(row) + (first ? " autofocus" : "") + ">\n" + Description(row);
}

std::string MemoMarkup(const ControlRow& row)
{
    // Not readonly, which in Chromium would take away the caret that
    // selects with the keyboard: early.js refuses every edit instead, and
    // phones show no keyboard for it.
    return "<textarea id=\"" + std::string(row.name) +
           "\" class=\"memo\" rows=\"1\" spellcheck=\"false\" inputmode=\"none\" aria-readonly=\"true\"" +
           Names(row) + ">" + EscapeHtml(row.caption) + "</textarea>\n" + Description(row);
}

// Declared ahead because ChildrenMarkup and ControlMarkup call each other.
std::string ControlMarkup(const ControlRow& row);

// The recursion ends at controls that hold no others. It needs a table in which no container is
// reached again from its own children.
std::string ChildrenMarkup(Control parent)
{
    std::string markup;
    for (const Control child : PageOrder(parent))
        markup += ControlMarkup(RowOf(child));
    return markup;
}

std::string ControlMarkup(const ControlRow& row)
{
    const std::string id = "id=\"" + std::string(row.name) + "\"";
    switch (row.kind) {
    case ControlKind::Label:
        if (IsLink(row))
            return "<a " + id + " class=\"label link\"" + Attribute("href", row.caption) + ">" + EscapeHtml(row.caption) +
                   "</a>\n";
        return "<span " + id + " class=\"label\">" + EscapeHtml(row.caption) + "</span>\n";
    case ControlKind::Edit: return FieldMarkup(row);
    case ControlKind::Button:
        return "<button " + id + " class=\"button\" type=\"button\"" + Names(row) + ">" + EscapeHtml(row.caption) +
               "</button>\n" + Description(row);
    case ControlKind::Memo: return MemoMarkup(row);
    case ControlKind::GroupBox:
        // The drawn caption is hidden from screen readers, because the group's name comes from
        // Names and would otherwise be read a second time.
        return "<div " + id + " class=\"group\" role=\"group\"" + Names(row) + ">\n<span id=\"" +
               std::string(row.name) + "-caption\" class=\"caption\" aria-hidden=\"true\">" +
               EscapeHtml(row.caption) + "</span>\n" + ChildrenMarkup(row.id) + "</div>\n";
    case ControlKind::Panel:
        return "<div " + id + " class=\"panel\">\n" + ChildrenMarkup(row.id) + "</div>\n";
    // A status bar, as Qt and Win32 expose theirs: a live region, empty.
    case ControlKind::StatusBar: return "<div " + id + " class=\"statusbar\" role=\"status\"></div>\n";
    // WindowMarkup writes the form itself, and a manifest has no element, so both give an empty
    // string.
    case ControlKind::Form:
    case ControlKind::Manifest: break;
    }
    return {};
}

std::string Rule(std::string_view selector, const Rect& rect)
{
    return std::string(selector) + "{left:" + Px(rect.left) + ";top:" + Px(rect.top) + ";width:" + Px(rect.width) +
           ";height:" + Px(rect.height) + "}\n";
}

} // namespace

std::string WideScreens()
{
    return "(min-width: " + Px(kClientWidth) + ")";
}

std::string NarrowScreens()
{
    // Browser widths can be fractional, as when zoomed. With a client width of 461 this gives
    // 460.98px, so a width of 460.5 still counts as narrow, and no width matches both this query
    // and WideScreens.
    return "(max-width: " + std::to_string(kClientWidth - 1) + ".98px)";
}

std::vector<Control> PageOrder(Control parent)
{
    std::vector<Control> order;
    for (const Control stop : TabStopsOf(parent)) {
        for (const ControlRow& row : Controls()) {
            // Role::None is left out, or a stop without a role would draw in every label without
            // one. Two stops of one parent must not share a labelled role, since the label would
            // then be listed twice and its id repeated.
            if (row.parent == parent && row.kind == ControlKind::Label && row.role != Role::None &&
                row.role == RowOf(stop).role && row.id != Control::Form1)
                order.push_back(row.id);
        }
        order.push_back(stop);
    }
    // Takes what the first loop did not place, such as the link, whose role matches no stop. A
    // parent without tab stops gets all its children here, in table order.
    for (const ControlRow& row : Controls()) {
        const bool listed = std::find(order.begin(), order.end(), row.id) != order.end();
        // Form1 is never its own child, which would send ChildrenMarkup round without end.
        if (row.parent == parent && row.id != Control::Form1 && row.kind != ControlKind::Manifest && !listed)
            order.push_back(row.id);
    }
    return order;
}

bool TakesFocus(const ControlRow& row)
{
    // The link counts whatever its tab index, since a browser lets Tab reach an anchor that has an
    // address.
    return (row.tab >= 0 && row.kind != ControlKind::Form && !IsContainer(row)) || IsLink(row);
}

std::string WindowMarkup(std::string_view iconFile)
{
    const ControlRow& form = RowOf(Control::Form1);
    // The heading carries this id and the main element refers to it, so the form is named by its
    // visible caption.
    const std::string caption = std::string(form.name) + "-caption";
    return "<div id=\"window\" class=\"window\">\n<header class=\"caption-bar\"><img class=\"caption-icon\"" +
           Attribute("src", iconFile) + " alt=\"\" width=\"16\" height=\"16\"><h1 id=\"" + caption +
           "\" class=\"caption-text\">" + EscapeHtml(form.caption) + "</h1></header>\n<main id=\"" +
           std::string(form.name) + "\" class=\"form\" aria-labelledby=\"" + caption + "\">\n" +
           ChildrenMarkup(Control::Form1) + "</main>\n</div>\n";
}

std::string WindowRectangles()
{
    const ControlRow& form = RowOf(Control::Form1);
    // Where the screen is wide enough, the window stands where the desktop
    // places it; on a narrower one it is centred at the top.
    std::string css = "@media " + WideScreens() + " {\n.window{left:calc((100% - " + Px(form.rect.width) +
                      ") / 2);top:0;width:" + Px(form.rect.width) + "}\n#" + std::string(form.name) +
                      "{width:" + Px(form.rect.width) + ";height:" + Px(form.rect.height) + "}\n";
    for (const ControlRow& row : Controls()) {
        // Form1 has its rule above, with a size but no position, because the window around it is
        // what gets placed.
        if (row.id != Control::Form1 && row.kind != ControlKind::Manifest)
            css += Rule("#" + std::string(row.name), row.rect);
    }
    // This block must come after the first: both rules for the window have the same weight, so the
    // later one wins where both match. It starts where the window fits at its own left; a left of
    // 200 and a width of 461 would need 661px.
    css += "}\n@media (min-width: " + Px(form.rect.left + form.rect.width) + ") {\n.window{left:" +
           Px(form.rect.left) + ";top:" + Px(form.rect.top) + "}\n}\n";
    return css;
}

// One pass over the input, so the ampersands it writes are not escaped again; text that is already
// escaped would be, "&lt;" becoming "&amp;lt;". Going byte by byte leaves UTF-8 whole, as the
// bytes of its longer characters are never ASCII. Apostrophes stay, so attributes must use double
// quotes.
std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace mergedemo::web
