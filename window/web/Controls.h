// The element of each kind of control of the table, written into the form's
// page when the site is built (web/pages/ runs this on the build machine),
// so that the page shows the whole form before any script runs; the module
// then takes those elements over (MainWindow). The window a <div> with its
// caption bar (the page's <h1>) above the form's <main>; a field an <input>,
// a button a <button>, a memo a <textarea> that never wraps, scrolls
// sideways and refuses every edit (early.js), a label a <span>, the link an
// <a>, a group box a <div> with its caption on the frame line, a panel a
// <div> with its bevel, the status bar a <div> with its size grip. site.css
// draws each kind by its class; the table's rectangles are CSS rules of
// their own, for screens at least as wide as the form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window/Controls.h"

namespace mergedemo::web {

// The page's width from which on the form stands as the table places it;
// below it the form is one column as wide as the screen.
//   "(min-width: 461px)" and "(max-width: 460.98px)"
std::string WideScreens();
std::string NarrowScreens();

// The children of parent in the order the page holds them, which is the
// order Tab walks them and a screen reader reads them: parent's tab stops by
// their tab index, each after the labels of its role (Label1, then Edit1),
// then the rest in creation order (the link first, so that Tab reaches it
// after the last button).
//   GroupBox1 -> Label1 Edit1 Label2 Edit2 Label3 Edit3 Button1 Memo1
//   Form1 -> GroupBox1 GroupBox2 Panel1 Panel2 Label7 Label8 StatusBar1
std::vector<Control> PageOrder(Control parent);

// Whether the control takes the focus on the page, by Tab too: every tab
// stop of the table that is no container, and the link.
bool TakesFocus(const ControlRow& row);

// The window's elements: its caption bar with the icon (iconFile, an
// address relative to the page) and the caption as the page's heading, then
// Form1 with every control in the page's order, each with the id of its
// name, its caption and its names for screen readers; the first control of
// the tab order has the focus from the start.
std::string WindowMarkup(std::string_view iconFile);

// The table's rectangles as CSS rules for wide screens, each control at its
// place in its parent, the window at its place on the screen where the
// screen has room for it.
//   "#Edit1{left:112px;top:24px;width:73px;height:21px}"
std::string WindowRectangles();

// Text made safe for an HTML element's content or a quoted attribute.
//   "a<b & \"c\"" -> "a&lt;b &amp; &quot;c&quot;"
std::string EscapeHtml(std::string_view text);

} // namespace mergedemo::web
