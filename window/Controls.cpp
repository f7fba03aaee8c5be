/*
 * Keeps the whole form as one compile-time table, a row per control, and answers each question
 * about the form from it. RowOf reads a row by the control's number, FindControl searches by name,
 * and Member searches by parent, kind and role, which is how GroupOf and LabelOf find their
 * controls. TabOrder walks the containers down from Form1. The names for screen readers are put
 * together from captions in the table, so a changed row changes layout, order and names together.
 */
#include "window/Controls.h"

#include <algorithm>
#include <array>

#include "window/Texts.h"

namespace mergedemo {

namespace {

using enum Control;
using enum ControlKind;
using enum Role;

constexpr std::string_view kLink = MERGE_DEMO_LINK;
// The link shows the address the build names, or where it names none (the
// program's own site, installed with it) where it leads.
constexpr std::string_view kLinkCaption = kLink.empty() ? kLessonLinkCaption : kLink;

// Rectangles are relative to the parent: Edit1 and Edit4 both stand at 112, 24, and GroupBox2
// starts at 240, so Edit4 lies 352 from the form's left. Tab numbers start again at 0 in each
// container, and -1 means no tab stop. Form1 has no parent and names itself.
constexpr std::array kTable = {
    ControlRow{Form1, "Form1", Form, None, Form1, {kFormLeft, kFormTop, kClientWidth, kClientHeight}, kFormCaption, -1},
    ControlRow{Label7, "Label7", Label, Link, Form1, {236, 451, 216, 13}, kLinkCaption, -1},
    ControlRow{Label8, "Label8", Label, None, Form1, {448, 450, 3, 13}, "", -1},
    ControlRow{GroupBox1, "GroupBox1", GroupBox, None, Form1, {8, 0, 209, 233}, kFirstGroupCaption, 0},
    ControlRow{Label1, "Label1", Label, Count, GroupBox1, {16, 24, 74, 13}, kCountCaption, -1},
    ControlRow{Label2, "Label2", Label, First, GroupBox1, {16, 56, 89, 13}, kFirstCaption, -1},
    ControlRow{Label3, "Label3", Label, Step, GroupBox1, {16, 88, 23, 13}, kStepCaption, -1},
    ControlRow{Edit1, "Edit1", Edit, Count, GroupBox1, {112, 24, 73, 21}, "", 0},
    ControlRow{Edit2, "Edit2", Edit, First, GroupBox1, {112, 56, 73, 21}, "", 1},
    ControlRow{Edit3, "Edit3", Edit, Step, GroupBox1, {112, 88, 73, 21}, "", 2},
    ControlRow{Button1, "Button1", Button, Show, GroupBox1, {40, 120, 121, 25}, kShowCaption, 3},
    ControlRow{Memo1, "Memo1", Memo, Shown, GroupBox1, {8, 160, 191, 57}, "", 4},
    ControlRow{GroupBox2, "GroupBox2", GroupBox, None, Form1, {240, 0, 209, 233}, kSecondGroupCaption, 1},
    ControlRow{Label4, "Label4", Label, Count, GroupBox2, {16, 24, 74, 13}, kCountCaption, -1},
    ControlRow{Label5, "Label5", Label, First, GroupBox2, {16, 56, 89, 13}, kFirstCaption, -1},
    ControlRow{Label6, "Label6", Label, Step, GroupBox2, {16, 88, 23, 13}, kStepCaption, -1},
    ControlRow{Edit4, "Edit4", Edit, Count, GroupBox2, {112, 24, 73, 21}, "", 0},
    ControlRow{Edit5, "Edit5", Edit, First, GroupBox2, {112, 56, 73, 21}, "", 1},
    ControlRow{Edit6, "Edit6", Edit, Step, GroupBox2, {112, 88, 73, 21}, "", 2},
    ControlRow{Button2, "Button2", Button, Show, GroupBox2, {40, 120, 121, 25}, kShowCaption, 3},
    ControlRow{Memo2, "Memo2", Memo, Shown, GroupBox2, {8, 160, 191, 57}, "", 4},
    ControlRow{StatusBar1, "StatusBar1", StatusBar, None, Form1, {0, 479, 461, 19}, "", -1},
    ControlRow{Panel1, "Panel1", Panel, None, Form1, {8, 243, 441, 110}, "", 3},
    ControlRow{Button3, "Button3", Button, Merge, Panel1, {40, 8, 361, 25}, kMergeCaption, 0},
    ControlRow{Memo3, "Memo3", Memo, Merged, Panel1, {16, 40, 409, 57}, "", 1},
    ControlRow{Panel2, "Panel2", Panel, None, Form1, {8, 360, 441, 73}, "", 4},
    ControlRow{Button4, "Button4", Button, RandomRun, Panel2, {40, 8, 361, 25}, kRandomRunCaption, 0},
    ControlRow{Button5, "Button5", Button, Clear, Panel2, {40, 40, 361, 25}, kClearCaption, 1},
    ControlRow{XPManifest1, "XPManifest1", Manifest, None, Form1, {}, "", -1},
};
// A control added to the enumeration without a row here, or the reverse, stops the build.
static_assert(kTable.size() == kControlCount);
// The algorithms of <algorithm> over iterators, not std::ranges: Emscripten's
// libc++ (13) has none of the latter.
static_assert(std::all_of(kTable.begin(), kTable.end(), [](const ControlRow& row) {
    // A row's distance from the table's start must equal its control's number, because RowOf
    // indexes with that number and does not search.
    return &row - kTable.data() == static_cast<std::ptrdiff_t>(row.id);
}), "the table's rows stand in the order of Control");

// Depth first: a container stands for its own tab stops.
void AppendTabStops(Control parent, std::vector<Control>& order)
{
    // Form1 yields Edit1, Edit2, Edit3, Button1, Memo1 from GroupBox1, then the same five of
    // GroupBox2, then Button3, Memo3, Button4, Button5.
    for (const Control child : TabStopsOf(parent)) {
        if (IsContainer(RowOf(child)))
            AppendTabStops(child, order);
        else
            order.push_back(child);
    }
}

// The control of kind and role inside parent.
Control Member(Control parent, ControlKind kind, Role role)
{
    // The roles alone are not unique: Count belongs to a label and an edit in each group, so
    // parent and kind must match too. Form1 is its own parent and is left out, since it stands for
    // "not found".
    const auto* found = std::find_if(kTable.begin(), kTable.end(), [&](const ControlRow& row) {
        return row.parent == parent && row.kind == kind && row.role == role && row.id != Form1;
    });
    return found == kTable.end() ? Form1 : found->id;
}

// A caption as a screen reader says it: without the blanks around it and
// without a final colon. " Первый массив " -> "Первый массив"
std::string_view Spoken(std::string_view caption)
{
    // Trimming comes first, so that a colon followed by blanks is still the last character when it
    // is looked for.
    caption = TrimmedCaption(caption);
    if (caption.ends_with(':'))
        caption.remove_suffix(1);
    return caption;
}

std::string Joined(std::string_view whole, std::string_view part)
{
    std::string name(whole);
    name += ": ";
    name += part;
    return name;
}

} // namespace

// Empty when the build names no address; LinkTarget then puts the method's page in its place.
std::string_view LinkAddress()
{
    return kLink;
}

std::string_view OpenedAddress(std::string_view caption)
{
    // One slash at most is dropped.
    if (caption.ends_with('/'))
        caption.remove_suffix(1);
    return caption;
}

std::span<const ControlRow> Controls()
{
    // The table lives as long as the program, so callers may keep the span and references to its
    // rows.
    return kTable;
}

const ControlRow& RowOf(Control control)
{
    // No range check: the control must be one of the enumeration's own values.
    return kTable[static_cast<std::size_t>(control)];
}

std::optional<Control> FindControl(std::string_view name)
{
    // The match is exact, case included. Form1 is a valid answer here, so a failed search returns
    // nullopt and not Form1 as in Member.
    const auto* found =
        std::find_if(kTable.begin(), kTable.end(), [&](const ControlRow& row) { return row.name == name; });
    if (found == kTable.end())
        return std::nullopt;
    return found->id;
}

bool IsContainer(const ControlRow& row)
{
    // Form1 is not counted, although it holds the others; TabOrder starts from it directly.
    return row.kind == GroupBox || row.kind == Panel;
}

std::vector<Control> TabStopsOf(Control parent)
{
    std::vector<Control> stops;
    // Trying each number in turn sorts the stops and tolerates gaps: the form's own are 0, 1, 3
    // and 4. Rows with -1 never match, and a number not below the table's size would not be found.
    for (int tab = 0; tab < static_cast<int>(kTable.size()); ++tab) {
        for (const ControlRow& row : kTable) {
            if (row.id != Form1 && row.parent == parent && row.tab == tab)
                stops.push_back(row.id);
        }
    }
    return stops;
}

std::span<const Control> TabOrder()
{
    // Built on the first call and kept, because the returned span points into it.
    static const std::vector<Control> order = [] {
        std::vector<Control> stops;
        AppendTabStops(Form1, stops);
        return stops;
    }();
    return order;
}

GroupControls GroupOf(Control groupBox)
{
    // The values must stand in the order of GroupControls' members.
    return {Member(groupBox, Edit, Count), Member(groupBox, Edit, First), Member(groupBox, Edit, Step),
            Member(groupBox, Button, Show), Member(groupBox, Memo, Shown)};
}

Control LabelOf(Control field)
{
    // A field and its label share parent and role: Edit5 is First in GroupBox2, which gives
    // Label5.
    const ControlRow& row = RowOf(field);
    return Member(row.parent, Label, row.role);
}

std::string_view TrimmedCaption(std::string_view caption)
{
    // A caption of blanks alone must leave here, as substr would throw on npos. The result points
    // into the caller's characters.
    const std::size_t begin = caption.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return caption.substr(begin, caption.find_last_not_of(' ') - begin + 1);
}

std::string AccessibleName(Control control)
{
    const ControlRow& row = RowOf(control);
    // The parent's caption tells apart fields whose labels read the same in both groups.
    const std::string_view group = Spoken(RowOf(row.parent).caption);
    switch (row.kind) {
    case Edit:
        return Joined(group, Spoken(RowOf(LabelOf(control)).caption));
    case Memo:
        // Memo3 stands in Panel1, whose caption is empty, so its array's name comes from the
        // texts.
        return Joined(row.role == Merged ? kMergedArrayName : group, kResultName);
    default:
        return std::string(row.caption);
    }
}

std::string AccessibleDescription(Control control)
{
    const ControlRow& row = RowOf(control);
    // Button1 and Button2 carry the same caption; the description adds which group each belongs
    // to.
    if (row.role == Show)
        return std::string(Spoken(RowOf(row.parent).caption));
    return {};
}

} // namespace mergedemo
