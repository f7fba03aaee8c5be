// The table of controls that every window builds from: what must hold of any
// row, the window's layout and captions as the user sees them, the tab order,
// the groups found by their roles and the names a screen reader announces.
#include "window/Controls.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mergedemo;
using enum Control;

namespace {

// What holds controls: the window, a group box or a panel.
bool HoldsControls(Control control)
{
    return control == Form1 || IsContainer(RowOf(control));
}

// The program names of controls, to compare with a literal list.
using NameList = std::vector<std::string_view>;

NameList Names(std::span<const Control> controls)
{
    NameList names;
    for (const Control control : controls)
        names.push_back(RowOf(control).name);
    return names;
}

// What must hold of any row: the order of the rows, their count and RowOf
// are held by the table's own static_asserts.
TEST(Controls, EveryRowStandsInItsPlace)
{
    std::set<std::string_view> names;
    std::set<std::pair<Control, int>> tabs;
    for (const ControlRow& row : Controls()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(FindControl(row.name), row.id);
        EXPECT_TRUE(names.insert(row.name).second) << "names are unique";
        if (row.id == Form1 || row.kind == ControlKind::Manifest)
            continue;
        EXPECT_TRUE(HoldsControls(row.parent)) << "the parent holds controls";
        // Inside the parent's client area (the window's rectangle also holds
        // its position on the screen).
        const Rect& parent = RowOf(row.parent).rect;
        EXPECT_GE(row.rect.left, 0);
        EXPECT_GE(row.rect.top, 0);
        EXPECT_GT(row.rect.width, 0);
        EXPECT_GT(row.rect.height, 0);
        EXPECT_LE(row.rect.left + row.rect.width, parent.width);
        EXPECT_LE(row.rect.top + row.rect.height, parent.height);
        const bool focusable = row.kind == ControlKind::Edit || row.kind == ControlKind::Button ||
                               row.kind == ControlKind::Memo;
        EXPECT_EQ(row.tab >= 0, focusable || HoldsControls(row.id)) << "only what takes the focus has a tab index";
        if (row.tab >= 0) {
            EXPECT_TRUE(tabs.insert({row.parent, row.tab}).second) << "tab indices are unique per parent";
        }
    }
    EXPECT_FALSE(FindControl("Edit7").has_value());
    EXPECT_FALSE(FindControl("").has_value());
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// No two controls of one parent cover each other where either shows
// something; a label without a caption shows nothing.
TEST(Controls, SiblingsDoNotCoverEachOther)
{
    const auto shows = [](const ControlRow& row) {
        return row.kind != ControlKind::Manifest && !(row.kind == ControlKind::Label && row.caption.empty());
    };
    for (const ControlRow& a : Controls()) {
        for (const ControlRow& b : Controls()) {
            if (a.id < b.id && a.id != Form1 && a.parent == b.parent && shows(a) && shows(b)) {
                EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.name << " and " << b.name;
            }
        }
    }
}

// The window as the user first sees it: where it opens, its client area, the
// groups side by side above the two panels, the link under them and the status
// bar along the bottom.
TEST(Controls, TheWindowsLayout)
{
    const auto rect = [](const char* name) { return RowOf(FindControl(name).value()).rect; };
    EXPECT_EQ(rect("Form1"), (Rect{262, 97, 461, 498}));
    EXPECT_EQ(rect("StatusBar1"), (Rect{0, 479, 461, 19}));
    const Rect first = rect("GroupBox1");
    const Rect second = rect("GroupBox2");
    EXPECT_EQ(first.top, second.top);
    EXPECT_LT(first.left + first.width, second.left) << "the groups stand side by side";
    EXPECT_LT(first.top + first.height, rect("Panel1").top);
    EXPECT_LT(rect("Panel1").top + rect("Panel1").height, rect("Panel2").top);
    EXPECT_LT(rect("Panel2").top + rect("Panel2").height, rect("Label7").top);
    EXPECT_LT(rect("Label7").top + rect("Label7").height, rect("StatusBar1").top);
}

// The two groups look alike: of the same size, the second's controls where
// the first's stand, with the same kinds, roles, captions and tab indices.
TEST(Controls, TheSecondGroupIsLaidOutAsTheFirst)
{
    EXPECT_EQ(RowOf(GroupBox2).rect.width, RowOf(GroupBox1).rect.width);
    EXPECT_EQ(RowOf(GroupBox2).rect.height, RowOf(GroupBox1).rect.height);
    const char* const pairs[][2] = {
        {"Label1", "Label4"}, {"Label2", "Label5"}, {"Label3", "Label6"}, {"Edit1", "Edit4"},
        {"Edit2", "Edit5"},   {"Edit3", "Edit6"},   {"Button1", "Button2"}, {"Memo1", "Memo2"},
    };
    for (const auto& [firstName, secondName] : pairs) {
        SCOPED_TRACE(secondName);
        const ControlRow& first = RowOf(FindControl(firstName).value());
        const ControlRow& second = RowOf(FindControl(secondName).value());
        EXPECT_EQ(first.parent, GroupBox1);
        EXPECT_EQ(second.parent, GroupBox2);
        EXPECT_EQ(second.kind, first.kind);
        EXPECT_EQ(second.role, first.role);
        EXPECT_EQ(second.rect, first.rect);
        EXPECT_EQ(second.caption, first.caption);
        EXPECT_EQ(second.tab, first.tab);
    }
}

// Each label stands on its field's line, left of it.
TEST(Controls, EachLabelIsBesideItsField)
{
    const char* const pairs[][2] = {
        {"Label1", "Edit1"}, {"Label2", "Edit2"}, {"Label3", "Edit3"},
        {"Label4", "Edit4"}, {"Label5", "Edit5"}, {"Label6", "Edit6"},
    };
    for (const auto& [labelName, fieldName] : pairs) {
        SCOPED_TRACE(fieldName);
        const Control field = FindControl(fieldName).value();
        EXPECT_EQ(RowOf(LabelOf(field)).name, labelName);
        const Rect label = RowOf(LabelOf(field)).rect;
        const Rect edit = RowOf(field).rect;
        EXPECT_EQ(label.top, edit.top);
        EXPECT_LT(label.left + label.width, edit.left);
    }
}

// What the user reads on the window.
TEST(Controls, Captions)
{
    const char* const cases[][2] = {
        {"Form1", "Сортировка слиянием"},
        {"GroupBox1", " Первый массив "},
        {"GroupBox2", " Второй массив "},
        {"Label1", "Размерность: "},
        {"Label2", "Первый элемент:"},
        {"Label3", "Шаг:"},
        {"Button1", "Вывести массив"},
        {"Button3", "Отсортировать массивы в один общий способом простого слияния"},
        {"Button4", "Выполнить программу со случайными параметрами"},
        {"Button5", "Очистить параметры и результаты"},
        {"Edit1", ""},
        {"Memo3", ""},
        {"Label8", ""},
        {"StatusBar1", ""},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(RowOf(FindControl(name).value()).caption, caption) << name;
}

// The link shows its address, opens it and is heard by it; it is the one
// control of its role.
TEST(Controls, TheLinkIsTheOneControlOfItsRole)
{
    NameList links;
    for (const ControlRow& row : Controls()) {
        if (row.role == Role::Link)
            links.push_back(row.name);
    }
    EXPECT_EQ(links, NameList{"Label7"});
    const ControlRow& link = RowOf(Label7);
    // The build's address, or where it names none where the link leads.
    EXPECT_EQ(link.caption, LinkAddress().empty() ? "Урок: сортировка слиянием" : LinkAddress());
    EXPECT_EQ(AccessibleName(Label7), link.caption);
}

TEST(Controls, TabWalksTheFieldsGroupByGroupThenThePanels)
{
    const NameList expected = {"Edit1", "Edit2", "Edit3",   "Button1", "Memo1",
                                                    "Edit4", "Edit5", "Edit6",   "Button2", "Memo2",
                                                    "Button3", "Memo3", "Button4", "Button5"};
    EXPECT_EQ(Names(TabOrder()), expected);
}

TEST(Controls, EachParentHasItsOwnTabOrder)
{
    EXPECT_EQ(Names(TabStopsOf(Form1)), (NameList{"GroupBox1", "GroupBox2", "Panel1", "Panel2"}));
    EXPECT_EQ(Names(TabStopsOf(GroupBox2)), (NameList{"Edit4", "Edit5", "Edit6", "Button2", "Memo2"}));
    EXPECT_EQ(Names(TabStopsOf(Panel1)), (NameList{"Button3", "Memo3"}));
    EXPECT_EQ(Names(TabStopsOf(Panel2)), (NameList{"Button4", "Button5"}));
    EXPECT_TRUE(TabStopsOf(Edit1).empty());
}

TEST(Controls, EachGroupsControlsAreFoundByTheirRoles)
{
    const GroupControls first = GroupOf(GroupBox1);
    EXPECT_EQ(Names(std::vector<Control>{first.count, first.first, first.step, first.show, first.memo}),
              (NameList{"Edit1", "Edit2", "Edit3", "Button1", "Memo1"}));
    const GroupControls second = GroupOf(GroupBox2);
    EXPECT_EQ(Names(std::vector<Control>{second.count, second.first, second.step, second.show, second.memo}),
              (NameList{"Edit4", "Edit5", "Edit6", "Button2", "Memo2"}));
}

TEST(Controls, ScreenReadersHearEachFieldAndMemoByItsGroup)
{
    struct Case {
        const char* control;
        std::string name;
        std::string description;
    };
    const Case cases[] = {
        {"Edit1", "Первый массив: Размерность", ""},
        {"Edit2", "Первый массив: Первый элемент", ""},
        {"Edit3", "Первый массив: Шаг", ""},
        {"Edit4", "Второй массив: Размерность", ""},
        {"Edit5", "Второй массив: Первый элемент", ""},
        {"Edit6", "Второй массив: Шаг", ""},
        {"Memo1", "Первый массив: результат", ""},
        {"Memo2", "Второй массив: результат", ""},
        {"Memo3", "Общий массив: результат", ""},
        {"Button1", "Вывести массив", "Первый массив"},
        {"Button2", "Вывести массив", "Второй массив"},
        {"Button3", "Отсортировать массивы в один общий способом простого слияния", ""},
        {"Button4", "Выполнить программу со случайными параметрами", ""},
        {"GroupBox2", " Второй массив ", ""},
        {"Label2", "Первый элемент:", ""},
        {"Label8", "", ""},
        {"StatusBar1", "", ""},
    };
    for (const Case& c : cases) {
        const Control control = FindControl(c.control).value();
        EXPECT_EQ(AccessibleName(control), c.name) << c.control;
        EXPECT_EQ(AccessibleDescription(control), c.description) << c.control;
    }
}

TEST(Controls, TheLinkOpensWithoutItsFinalSlash)
{
    struct Case {
        const char* caption;
        const char* opened;
    };
    const Case cases[] = {
        {"https://example.org/sort_sliyaniem/", "https://example.org/sort_sliyaniem"},
        {"https://example.org/sort_sliyaniem", "https://example.org/sort_sliyaniem"},
        {"https://example.org//", "https://example.org/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenedAddress(c.caption), c.opened) << "caption=" << c.caption;
}

} // namespace
