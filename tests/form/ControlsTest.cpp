// The table of controls that every window builds from: what must hold of any
// row, a few rows as the window was laid out, the tab order, the groups found
// by their roles and the names a screen reader announces.
#include "window/Controls.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mergedemo;
using enum Control;

namespace {

bool IsContainer(Control control)
{
    const ControlKind kind = RowOf(control).kind;
    return kind == ControlKind::Form || kind == ControlKind::GroupBox || kind == ControlKind::Panel;
}

TEST(Controls, EveryRowStandsInItsPlace)
{
    ASSERT_EQ(Controls().size(), kControlCount);
    std::set<std::string_view> names;
    std::set<std::pair<Control, int>> tabs;
    for (std::size_t i = 0; i < Controls().size(); ++i) {
        const ControlRow& row = Controls()[i];
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(static_cast<std::size_t>(row.id), i) << "rows stand in the order of Control";
        EXPECT_EQ(&RowOf(row.id), &row);
        EXPECT_EQ(FindControl(row.name), row.id);
        EXPECT_TRUE(names.insert(row.name).second) << "names are unique";
        if (row.id == Form1 || row.kind == ControlKind::Manifest)
            continue;
        EXPECT_TRUE(IsContainer(row.parent)) << "the parent holds controls";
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
        EXPECT_EQ(row.tab >= 0, focusable || IsContainer(row.id)) << "only what takes the focus has a tab index";
        if (row.tab >= 0) {
            EXPECT_TRUE(tabs.insert({row.parent, row.tab}).second) << "tab indices are unique per parent";
        }
    }
    EXPECT_FALSE(FindControl("Edit7").has_value());
    EXPECT_FALSE(FindControl("").has_value());
}

TEST(Controls, SomeRowsAsLaidOut)
{
    struct Expected {
        Control id;
        const char* name;
        ControlKind kind;
        Role role;
        Control parent;
        Rect rect;
        std::string caption;
        int tab;
    };
    using enum ControlKind;
    const Expected rows[] = {
        {Form1, "Form1", Form, Role::None, Form1, {262, 97, 461, 498}, "Сортировка слиянием", -1},
        {Label7, "Label7", Label, Role::Link, Form1, {236, 451, 216, 13}, std::string(LinkAddress()), -1},
        {Label1, "Label1", Label, Role::Count, GroupBox1, {16, 24, 74, 13}, "Размерность: ", -1},
        {Edit5, "Edit5", Edit, Role::First, GroupBox2, {112, 56, 73, 21}, "", 1},
        {GroupBox2, "GroupBox2", GroupBox, Role::None, Form1, {240, 0, 209, 233}, " Второй массив ", 1},
        {Button3, "Button3", Button, Role::Merge, Panel1, {40, 8, 361, 25},
         "Отсортировать массивы в один общий способом простого слияния", 0},
        {Memo3, "Memo3", Memo, Role::Merged, Panel1, {16, 40, 409, 57}, "", 1},
        {StatusBar1, "StatusBar1", StatusBar, Role::None, Form1, {0, 479, 461, 19}, "", -1},
        {Button5, "Button5", Button, Role::Clear, Panel2, {40, 40, 361, 25}, "Очистить параметры и результаты", 1},
    };
    for (const Expected& expected : rows) {
        const ControlRow& row = RowOf(expected.id);
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.kind, expected.kind);
        EXPECT_EQ(row.role, expected.role);
        EXPECT_EQ(row.parent, expected.parent);
        EXPECT_EQ(row.rect, expected.rect);
        EXPECT_EQ(row.caption, expected.caption);
        EXPECT_EQ(row.tab, expected.tab);
    }
}

TEST(Controls, TheLinkIsTheOneControlOfItsRole)
{
    std::vector<Control> links;
    for (const ControlRow& row : Controls()) {
        if (row.role == Role::Link)
            links.push_back(row.id);
    }
    EXPECT_EQ(links, std::vector<Control>{Label7});
}

TEST(Controls, TabWalksTheFieldsGroupByGroupThenThePanels)
{
    const std::vector<Control> expected = {Edit1, Edit2, Edit3,   Button1, Memo1,   Edit4,   Edit5,
                                           Edit6, Button2, Memo2, Button3, Memo3, Button4, Button5};
    EXPECT_EQ(std::vector<Control>(TabOrder().begin(), TabOrder().end()), expected);
}

TEST(Controls, EachParentHasItsOwnTabOrder)
{
    EXPECT_EQ(TabStopsOf(Form1), (std::vector<Control>{GroupBox1, GroupBox2, Panel1, Panel2}));
    EXPECT_EQ(TabStopsOf(GroupBox2), (std::vector<Control>{Edit4, Edit5, Edit6, Button2, Memo2}));
    EXPECT_EQ(TabStopsOf(Panel1), (std::vector<Control>{Button3, Memo3}));
    EXPECT_TRUE(TabStopsOf(Edit1).empty());
}

TEST(Controls, EachGroupsControlsAreFoundByTheirRoles)
{
    const GroupControls first = GroupOf(GroupBox1);
    EXPECT_EQ(std::vector<Control>({first.count, first.first, first.step, first.show, first.memo}),
              std::vector<Control>({Edit1, Edit2, Edit3, Button1, Memo1}));
    const GroupControls second = GroupOf(GroupBox2);
    EXPECT_EQ(std::vector<Control>({second.count, second.first, second.step, second.show, second.memo}),
              std::vector<Control>({Edit4, Edit5, Edit6, Button2, Memo2}));
}

TEST(Controls, ScreenReadersHearEachFieldAndMemoByItsGroup)
{
    struct Case {
        Control control;
        std::string name;
        std::string description;
    };
    const Case cases[] = {
        {Edit1, "Первый массив: Размерность", ""},
        {Edit2, "Первый массив: Первый элемент", ""},
        {Edit3, "Первый массив: Шаг", ""},
        {Edit4, "Второй массив: Размерность", ""},
        {Edit5, "Второй массив: Первый элемент", ""},
        {Edit6, "Второй массив: Шаг", ""},
        {Memo1, "Первый массив: результат", ""},
        {Memo2, "Второй массив: результат", ""},
        {Memo3, "Общий массив: результат", ""},
        {Button1, "Вывести массив", "Первый массив"},
        {Button2, "Вывести массив", "Второй массив"},
        {Button4, "Выполнить программу со случайными параметрами", ""},
        {GroupBox2, " Второй массив ", ""},
        {Label2, "Первый элемент:", ""},
        {Label7, std::string(LinkAddress()), ""},
        {Label8, "", ""},
        {StatusBar1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessibleName(c.control), c.name) << RowOf(c.control).name;
        EXPECT_EQ(AccessibleDescription(c.control), c.description) << RowOf(c.control).name;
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
