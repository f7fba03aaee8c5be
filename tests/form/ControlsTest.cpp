// The table of controls that both windows build from, held once against the
// window's layout as designed.
#include "window/Controls.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

struct Row {
    const char* name;
    ControlKind kind;
    const char* parent;
    Rect rect;
    std::string caption;
    int tab;
};

TEST(Controls, AreTheWindowsLayout)
{
    using enum ControlKind;
    const std::string link(LinkAddress());
    const Row expected[] = {
        {"Form1", Form, "Form1", {262, 97, 461, 498}, "Сортировка слиянием", -1},
        {"Label7", Label, "Form1", {236, 451, 216, 13}, link, -1},
        {"Label8", Label, "Form1", {448, 450, 3, 13}, "", -1},
        {"GroupBox1", GroupBox, "Form1", {8, 0, 209, 233}, " Первый массив ", 0},
        {"Label1", Label, "GroupBox1", {16, 24, 74, 13}, "Размерность: ", -1},
        {"Label2", Label, "GroupBox1", {16, 56, 89, 13}, "Первый элемент:", -1},
        {"Label3", Label, "GroupBox1", {16, 88, 23, 13}, "Шаг:", -1},
        {"Edit1", Edit, "GroupBox1", {112, 24, 73, 21}, "", 0},
        {"Edit2", Edit, "GroupBox1", {112, 56, 73, 21}, "", 1},
        {"Edit3", Edit, "GroupBox1", {112, 88, 73, 21}, "", 2},
        {"Button1", Button, "GroupBox1", {40, 120, 121, 25}, "Вывести массив", 3},
        {"Memo1", Memo, "GroupBox1", {8, 160, 191, 57}, "", 4},
        {"GroupBox2", GroupBox, "Form1", {240, 0, 209, 233}, " Второй массив ", 1},
        {"Label4", Label, "GroupBox2", {16, 24, 74, 13}, "Размерность: ", -1},
        {"Label5", Label, "GroupBox2", {16, 56, 89, 13}, "Первый элемент:", -1},
        {"Label6", Label, "GroupBox2", {16, 88, 23, 13}, "Шаг:", -1},
        {"Edit4", Edit, "GroupBox2", {112, 24, 73, 21}, "", 0},
        {"Edit5", Edit, "GroupBox2", {112, 56, 73, 21}, "", 1},
        {"Edit6", Edit, "GroupBox2", {112, 88, 73, 21}, "", 2},
        {"Button2", Button, "GroupBox2", {40, 120, 121, 25}, "Вывести массив", 3},
        {"Memo2", Memo, "GroupBox2", {8, 160, 191, 57}, "", 4},
        {"StatusBar1", StatusBar, "Form1", {0, 479, 461, 19}, "", -1},
        {"Panel1", Panel, "Form1", {8, 243, 441, 110}, "", 3},
        {"Button3", Button, "Panel1", {40, 8, 361, 25}, "Отсортировать массивы в один общий способом простого слияния", 0},
        {"Memo3", Memo, "Panel1", {16, 40, 409, 57}, "", 1},
        {"Panel2", Panel, "Form1", {8, 360, 441, 73}, "", 4},
        {"Button4", Button, "Panel2", {40, 8, 361, 25}, "Выполнить программу со случайными параметрами", 0},
        {"Button5", Button, "Panel2", {40, 40, 361, 25}, "Очистить параметры и результаты", 1},
        {"XPManifest1", Manifest, "Form1", {}, "", -1},
    };
    ASSERT_EQ(Controls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ControlSpec& spec = Controls()[i];
        const Row& row = expected[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(spec.name, row.name);
        EXPECT_EQ(&SpecOf(spec.id), &spec);
        EXPECT_EQ(spec.kind, row.kind);
        EXPECT_EQ(SpecOf(spec.parent).name, row.parent);
        EXPECT_EQ(spec.rect, row.rect);
        EXPECT_EQ(spec.caption, row.caption);
        EXPECT_EQ(spec.tab, row.tab);
    }
}

TEST(Controls, TabWalksTheFieldsGroupByGroupThenThePanels)
{
    using enum Control;
    const std::vector<Control> expected = {Edit1, Edit2, Edit3,   Button1, Memo1,   Edit4,   Edit5,
                                           Edit6, Button2, Memo2, Button3, Memo3, Button4, Button5};
    EXPECT_EQ(std::vector<Control>(TabOrder().begin(), TabOrder().end()), expected);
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
