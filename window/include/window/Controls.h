// The window's controls as data: what each window builds, in creation order,
// with its kind, its parent, its place in the parent's client area at 96 dots
// per inch, its caption and its place in the parent's tab order. Both windows
// build their controls from this one table.
#pragma once

#include <span>
#include <string_view>

namespace mergedemo {

// Every component of the window, the window itself first, then in creation
// order.
enum class Control {
    Form1,
    Label7, Label8,
    GroupBox1, Label1, Label2, Label3, Edit1, Edit2, Edit3, Button1, Memo1,
    GroupBox2, Label4, Label5, Label6, Edit4, Edit5, Edit6, Button2, Memo2,
    StatusBar1,
    Panel1, Button3, Memo3,
    Panel2, Button4, Button5,
    XPManifest1,
};

enum class ControlKind {
    Form,      // the main window
    Label,     // static text that takes no focus
    Edit,      // one-line field
    Button,    // push button
    Memo,      // read-only one-line result that scrolls sideways, never wraps
    GroupBox,  // frame with its caption on the top line
    Panel,     // raised bevel of 1 pixel
    StatusBar, // bottom bar with a size grip and no text
    Manifest,  // not a control: the request for the system's visual style
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct ControlSpec {
    Control id;
    std::string_view name; // "Edit1": the object name in either window
    ControlKind kind;
    Control parent;        // Form1 for the window's own controls
    Rect rect;             // relative to the parent's client area, at 96 DPI
    std::string_view caption; // UTF-8; a field's or memo's text at start
    int tab;               // place in the parent's tab order, -1 for none
};

// The window: its caption, its client area and where its frame starts.
inline constexpr std::string_view kFormCaption = "Сортировка слиянием";
inline constexpr int kClientWidth = 461;
inline constexpr int kClientHeight = 498;
inline constexpr int kFormLeft = 262;
inline constexpr int kFormTop = 97;

// The window's font, height -11 (8 points) at 96 DPI; Label7 has its own of
// the same face and size in blue.
inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr int kFontHeight = -11;
inline constexpr int kDesignDpi = 96;

// The web page about the method, from the build's link setting: Label7 shows
// it as it is set, and a click opens it without its final "/".
//   "https://example.org/sort_sliyaniem/" opens ".../sort_sliyaniem"
std::string_view LinkAddress();
std::string_view OpenedAddress(std::string_view caption);

// Every row, Form1 first, in the order of Control.
std::span<const ControlSpec> Controls();
const ControlSpec& SpecOf(Control control);

// The controls that take the focus, in the order Tab walks them: each
// parent's children by their tab index, a container's own controls in its
// place.
//   Edit1 Edit2 Edit3 Button1 Memo1 Edit4 ... Memo2 Button3 Memo3 Button4 Button5
std::span<const Control> TabOrder();

} // namespace mergedemo
