// The window's controls as data: what each window builds, in creation order,
// with its kind, its role, its parent, its place in the parent's client area
// at 96 dots per inch, its caption and its place in the parent's tab order.
// Every window builds its controls from this one table and decides how a
// control behaves from its kind and role, never from its name.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::XPManifest1) + 1;

enum class ControlKind {
    Form,      // the main window
    Label,     // static text that takes no focus
    Edit,      // one-line field with a key filter
    Button,    // push button
    Memo,      // read-only one-line result that scrolls sideways, never wraps
    GroupBox,  // frame with its caption on the top line
    Panel,     // raised bevel of 1 pixel
    StatusBar, // bottom bar with a size grip and no text
    Manifest,  // not a control: the request for the system's visual style
};

// What a control is for. A group's count field and the label beside it share
// the role Count, and so on; the window's link is the one control of role
// Link, which shows the hand cursor, is blue and opens its address.
enum class Role {
    None,
    Count,     // a group's count: its field and label
    First,     // a group's first element
    Step,      // a group's step
    Show,      // a group's show button
    Shown,     // a group's memo
    Merge,     // the merge button
    Merged,    // the merge's memo
    RandomRun, // the random run's button
    Clear,     // the clear button
    Link,      // the label that opens the web page about the method
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct ControlRow {
    Control id;
    std::string_view name;    // "Edit1": the object name in every window
    ControlKind kind;
    Role role;
    Control parent;           // Form1 for the window's own controls
    Rect rect;                // relative to the parent's client area, at 96 DPI
    std::string_view caption; // UTF-8; a field's or memo's text at start
    int tab;                  // place in the parent's tab order, -1 for none
};

// The window's client area and where its frame starts.
inline constexpr int kClientWidth = 461;
inline constexpr int kClientHeight = 498;
inline constexpr int kFormLeft = 262;
inline constexpr int kFormTop = 97;

// The window's font, height -11 (8 points) at 96 DPI; the link has its own of
// the same face and size in blue.
inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr int kFontHeight = -11;
inline constexpr int kDesignDpi = 96;

// The web page about the method, from the build's link setting: the link
// shows it as it is set, and a click opens it without its final "/"
// (LessonLink.h). Empty where the build names none: the link then shows
// kLessonLinkCaption and opens the method's page of the site installed with
// the program.
//   "https://example.net/sort_sliyaniem/" opens ".../sort_sliyaniem"
std::string_view LinkAddress();
std::string_view OpenedAddress(std::string_view caption);

// Every row, Form1 first, in the order of Control.
std::span<const ControlRow> Controls();
const ControlRow& RowOf(Control control);
// The control of that name: "Memo3" -> Memo3; std::nullopt for no control.
std::optional<Control> FindControl(std::string_view name);

// Whether row holds controls of its own: a group box or a panel (the
// window, Form1, holds them all and is none).
bool IsContainer(const ControlRow& row);

// A parent's children that have a tab index, by their index: the parent's own
// tab order, containers included.
//   Form1 -> GroupBox1 GroupBox2 Panel1 Panel2   Panel2 -> Button4 Button5
std::vector<Control> TabStopsOf(Control parent);

// The controls that take the focus, in the order Tab walks them: each
// parent's tab stops in its order, a container's own controls in its place.
//   Edit1 Edit2 Edit3 Button1 Memo1 Edit4 ... Memo2 Button3 Memo3 Button4 Button5
std::span<const Control> TabOrder();

// The controls of one group box, found by their roles.
struct GroupControls {
    Control count;
    Control first;
    Control step;
    Control show;
    Control memo;
};
GroupControls GroupOf(Control groupBox);

// The label beside a group's field, of the same role in the same group.
//   Edit2 -> Label2   Edit4 -> Label4
Control LabelOf(Control field);

// A caption without the blanks around it, as a sentence names it.
//   " Первый массив " -> "Первый массив"   "Размерность: " -> "Размерность:"
std::string_view TrimmedCaption(std::string_view caption);

// What a screen reader announces for a control, and its description: a
// field by its group and label, a memo by what it holds, a show button by
// its caption with its group as description, any other control by its
// caption (the link by what it shows). Empty where the control shows nothing.
//   Edit2 -> "Первый массив: Первый элемент"   Memo3 -> "Общий массив: результат"
//   Button2 -> "Вывести массив", described as "Второй массив"
std::string AccessibleName(Control control);
std::string AccessibleDescription(Control control);

} // namespace mergedemo
