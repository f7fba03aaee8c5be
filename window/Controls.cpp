#include "window/Controls.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace mergedemo {

namespace {

using enum Control;
using enum ControlKind;

constexpr std::string_view kLink = MERGE_DEMO_LINK;
constexpr std::string_view kFirstGroup = " Первый массив ";
constexpr std::string_view kSecondGroup = " Второй массив ";
constexpr std::string_view kCount = "Размерность: ";
constexpr std::string_view kFirst = "Первый элемент:";
constexpr std::string_view kStep = "Шаг:";
constexpr std::string_view kShow = "Вывести массив";

constexpr std::array kTable = {
    ControlSpec{Form1, "Form1", Form, Form1, {kFormLeft, kFormTop, kClientWidth, kClientHeight}, kFormCaption, -1},
    ControlSpec{Label7, "Label7", Label, Form1, {236, 451, 216, 13}, kLink, -1},
    ControlSpec{Label8, "Label8", Label, Form1, {448, 450, 3, 13}, "", -1},
    ControlSpec{GroupBox1, "GroupBox1", GroupBox, Form1, {8, 0, 209, 233}, kFirstGroup, 0},
    ControlSpec{Label1, "Label1", Label, GroupBox1, {16, 24, 74, 13}, kCount, -1},
    ControlSpec{Label2, "Label2", Label, GroupBox1, {16, 56, 89, 13}, kFirst, -1},
    ControlSpec{Label3, "Label3", Label, GroupBox1, {16, 88, 23, 13}, kStep, -1},
    ControlSpec{Edit1, "Edit1", Edit, GroupBox1, {112, 24, 73, 21}, "", 0},
    ControlSpec{Edit2, "Edit2", Edit, GroupBox1, {112, 56, 73, 21}, "", 1},
    ControlSpec{Edit3, "Edit3", Edit, GroupBox1, {112, 88, 73, 21}, "", 2},
    ControlSpec{Button1, "Button1", Button, GroupBox1, {40, 120, 121, 25}, kShow, 3},
    ControlSpec{Memo1, "Memo1", Memo, GroupBox1, {8, 160, 191, 57}, "", 4},
    ControlSpec{GroupBox2, "GroupBox2", GroupBox, Form1, {240, 0, 209, 233}, kSecondGroup, 1},
    ControlSpec{Label4, "Label4", Label, GroupBox2, {16, 24, 74, 13}, kCount, -1},
    ControlSpec{Label5, "Label5", Label, GroupBox2, {16, 56, 89, 13}, kFirst, -1},
    ControlSpec{Label6, "Label6", Label, GroupBox2, {16, 88, 23, 13}, kStep, -1},
    ControlSpec{Edit4, "Edit4", Edit, GroupBox2, {112, 24, 73, 21}, "", 0},
    ControlSpec{Edit5, "Edit5", Edit, GroupBox2, {112, 56, 73, 21}, "", 1},
    ControlSpec{Edit6, "Edit6", Edit, GroupBox2, {112, 88, 73, 21}, "", 2},
    ControlSpec{Button2, "Button2", Button, GroupBox2, {40, 120, 121, 25}, kShow, 3},
    ControlSpec{Memo2, "Memo2", Memo, GroupBox2, {8, 160, 191, 57}, "", 4},
    ControlSpec{StatusBar1, "StatusBar1", StatusBar, Form1, {0, 479, 461, 19}, "", -1},
    ControlSpec{Panel1, "Panel1", Panel, Form1, {8, 243, 441, 110}, "", 3},
    ControlSpec{Button3, "Button3", Button, Panel1, {40, 8, 361, 25},
                "Отсортировать массивы в один общий способом простого слияния", 0},
    ControlSpec{Memo3, "Memo3", Memo, Panel1, {16, 40, 409, 57}, "", 1},
    ControlSpec{Panel2, "Panel2", Panel, Form1, {8, 360, 441, 73}, "", 4},
    ControlSpec{Button4, "Button4", Button, Panel2, {40, 8, 361, 25},
                "Выполнить программу со случайными параметрами", 0},
    ControlSpec{Button5, "Button5", Button, Panel2, {40, 40, 361, 25}, "Очистить параметры и результаты", 1},
    ControlSpec{XPManifest1, "XPManifest1", Manifest, Form1, {}, "", -1},
};

static_assert(std::ranges::all_of(kTable, [](const ControlSpec& spec) {
    return &spec - kTable.data() == static_cast<std::ptrdiff_t>(spec.id);
}), "the table's rows stand in the order of Control");

// Depth first: a parent's children with a tab index, lowest first; a group
// box or panel stands for its own controls.
template <std::size_t N>
constexpr void AppendTabStops(Control parent, std::array<Control, N>& order, std::size_t& size)
{
    for (int tab = 0; tab < static_cast<int>(kTable.size()); ++tab) {
        for (const ControlSpec& spec : kTable) {
            if (spec.id == Form1 || spec.parent != parent || spec.tab != tab)
                continue;
            if (spec.kind == GroupBox || spec.kind == Panel)
                AppendTabStops(spec.id, order, size);
            else
                order[size++] = spec.id;
        }
    }
}

constexpr std::size_t kTabStops = static_cast<std::size_t>(
    std::ranges::count_if(kTable, [](const ControlSpec& spec) {
        return spec.tab >= 0 && spec.kind != GroupBox && spec.kind != Panel;
    }));

constexpr std::array<Control, kTabStops> MakeTabOrder()
{
    std::array<Control, kTabStops> order{};
    std::size_t size = 0;
    AppendTabStops(Form1, order, size);
    return order;
}

constexpr std::array<Control, kTabStops> kTabOrder = MakeTabOrder();

} // namespace

std::string_view LinkAddress()
{
    return kLink;
}

std::string_view OpenedAddress(std::string_view caption)
{
    if (caption.ends_with('/'))
        caption.remove_suffix(1);
    return caption;
}

std::span<const ControlSpec> Controls()
{
    return kTable;
}

const ControlSpec& SpecOf(Control control)
{
    return kTable[static_cast<std::size_t>(control)];
}

std::span<const Control> TabOrder()
{
    return kTabOrder;
}

} // namespace mergedemo
