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
    ControlRow{Form1, "Form1", Form, Form1, {kFormLeft, kFormTop, kClientWidth, kClientHeight}, kFormCaption, -1},
    ControlRow{Label7, "Label7", Label, Form1, {236, 451, 216, 13}, kLink, -1},
    ControlRow{Label8, "Label8", Label, Form1, {448, 450, 3, 13}, "", -1},
    ControlRow{GroupBox1, "GroupBox1", GroupBox, Form1, {8, 0, 209, 233}, kFirstGroup, 0},
    ControlRow{Label1, "Label1", Label, GroupBox1, {16, 24, 74, 13}, kCount, -1},
    ControlRow{Label2, "Label2", Label, GroupBox1, {16, 56, 89, 13}, kFirst, -1},
    ControlRow{Label3, "Label3", Label, GroupBox1, {16, 88, 23, 13}, kStep, -1},
    ControlRow{Edit1, "Edit1", Edit, GroupBox1, {112, 24, 73, 21}, "", 0},
    ControlRow{Edit2, "Edit2", Edit, GroupBox1, {112, 56, 73, 21}, "", 1},
    ControlRow{Edit3, "Edit3", Edit, GroupBox1, {112, 88, 73, 21}, "", 2},
    ControlRow{Button1, "Button1", Button, GroupBox1, {40, 120, 121, 25}, kShow, 3},
    ControlRow{Memo1, "Memo1", Memo, GroupBox1, {8, 160, 191, 57}, "", 4},
    ControlRow{GroupBox2, "GroupBox2", GroupBox, Form1, {240, 0, 209, 233}, kSecondGroup, 1},
    ControlRow{Label4, "Label4", Label, GroupBox2, {16, 24, 74, 13}, kCount, -1},
    ControlRow{Label5, "Label5", Label, GroupBox2, {16, 56, 89, 13}, kFirst, -1},
    ControlRow{Label6, "Label6", Label, GroupBox2, {16, 88, 23, 13}, kStep, -1},
    ControlRow{Edit4, "Edit4", Edit, GroupBox2, {112, 24, 73, 21}, "", 0},
    ControlRow{Edit5, "Edit5", Edit, GroupBox2, {112, 56, 73, 21}, "", 1},
    ControlRow{Edit6, "Edit6", Edit, GroupBox2, {112, 88, 73, 21}, "", 2},
    ControlRow{Button2, "Button2", Button, GroupBox2, {40, 120, 121, 25}, kShow, 3},
    ControlRow{Memo2, "Memo2", Memo, GroupBox2, {8, 160, 191, 57}, "", 4},
    ControlRow{StatusBar1, "StatusBar1", StatusBar, Form1, {0, 479, 461, 19}, "", -1},
    ControlRow{Panel1, "Panel1", Panel, Form1, {8, 243, 441, 110}, "", 3},
    ControlRow{Button3, "Button3", Button, Panel1, {40, 8, 361, 25},
                "Отсортировать массивы в один общий способом простого слияния", 0},
    ControlRow{Memo3, "Memo3", Memo, Panel1, {16, 40, 409, 57}, "", 1},
    ControlRow{Panel2, "Panel2", Panel, Form1, {8, 360, 441, 73}, "", 4},
    ControlRow{Button4, "Button4", Button, Panel2, {40, 8, 361, 25},
                "Выполнить программу со случайными параметрами", 0},
    ControlRow{Button5, "Button5", Button, Panel2, {40, 40, 361, 25}, "Очистить параметры и результаты", 1},
    ControlRow{XPManifest1, "XPManifest1", Manifest, Form1, {}, "", -1},
};

static_assert(std::ranges::all_of(kTable, [](const ControlRow& row) {
    return &row - kTable.data() == static_cast<std::ptrdiff_t>(row.id);
}), "the table's rows stand in the order of Control");

// Depth first: a parent's children with a tab index, lowest first; a group
// box or panel stands for its own controls.
template <std::size_t N>
constexpr void AppendTabStops(Control parent, std::array<Control, N>& order, std::size_t& size)
{
    for (int tab = 0; tab < static_cast<int>(kTable.size()); ++tab) {
        for (const ControlRow& row : kTable) {
            if (row.id == Form1 || row.parent != parent || row.tab != tab)
                continue;
            if (row.kind == GroupBox || row.kind == Panel)
                AppendTabStops(row.id, order, size);
            else
                order[size++] = row.id;
        }
    }
}

constexpr std::size_t kTabStops = static_cast<std::size_t>(
    std::ranges::count_if(kTable, [](const ControlRow& row) {
        return row.tab >= 0 && row.kind != GroupBox && row.kind != Panel;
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

std::span<const ControlRow> Controls()
{
    return kTable;
}

const ControlRow& RowOf(Control control)
{
    return kTable[static_cast<std::size_t>(control)];
}

std::span<const Control> TabOrder()
{
    return kTabOrder;
}

} // namespace mergedemo
