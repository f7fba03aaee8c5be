// The element of each kind of control of the table, made inside its parent's
// element at its place, with the id of its name: the form a <main>, a field
// an <input>, a button a <button>, a memo a read-only <textarea> that never
// wraps and scrolls sideways, a label a <span> (the link's shows its caption
// resolved against the page's address: "sort_sliyaniem/" shows
// "http://127.0.0.1:8080/sort_sliyaniem/"), a group box a <div> with its caption on the
// frame line, a panel a <div> with its bevel, the status bar a <div> with
// its size grip. site.css draws each kind by its class.
#pragma once

namespace mergedemo {

struct ControlRow;

namespace web {

// Makes row's element; the manifest row makes none. Returns whether it did.
bool MakeControl(const ControlRow& row);

// Whether row's control takes the focus, by Tab too.
bool TakesFocus(const ControlRow& row);

} // namespace web
} // namespace mergedemo
