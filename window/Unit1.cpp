/*
 * Handles the form's events: it reads the fields through the view, lets the logic compute, and
 * writes the results back. Click and KeyPress route a control to its handler. The two groups share
 * ShowGroup and FillGroup, and the merge works on the arrays these leave behind. shown_ keeps, for
 * each group, the link fragment of the input last shown, which Label7Click needs for both groups.
 */
#include "window/Unit1.h"

#include <array>
#include <span>

#include "logic/Numbers.h"
#include "logic/RandomRun.h"
#include "logic/ShowArray.h"
#include "window/FormView.h"
#include "window/KeyFilters.h"
#include "window/LessonLink.h"
#include "window/Texts.h"

namespace mergedemo {

namespace {

// The filter of each of the six fields: what the field does not admit is
// dropped.
void Filter(Control field, char separator, unsigned char& key)
{
    // A key set to 0 is what the typing code takes as dropped.
    if (!FieldChars(field, separator).test(key))
        key = 0;
}

} // namespace

TForm1::TForm1(FormView& view)
    : view_(view)
{
}

void TForm1::Button1Click(Control /*sender*/)
{
    ShowGroup(FirstArray, GroupOf(Control::GroupBox1), shown_[0]);
}

void TForm1::Button2Click(Control /*sender*/)
{
    ShowGroup(SecondArray, GroupOf(Control::GroupBox2), shown_[1]);
}

void TForm1::Button3Click(Control /*sender*/)
{
    // Merges the arrays as last built, not the text now in the fields. Only the first length
    // elements of MergedArray belong to the result.
    const std::size_t length = MergeArrays(FirstArray, SecondArray, MergedArray);
    view_.SetMemoLine(Control::Memo3, ResultLine(std::span<const double>(MergedArray.elements.data(), length),
                                                 view_.DecimalSeparator()));
}

void TForm1::Button4Click(Control /*sender*/)
{
    // Both groups are drawn from one reading of the clock. Each is filled before its click,
    // because the click reads the fields again, and the merge comes last because it needs both
    // arrays.
    const std::array<RandomGroup, 2> draws = RandomDraws(view_.ClockSeed());
    FillGroup(FirstArray, GroupOf(Control::GroupBox1), draws[0]);
    Button1Click(Control::Button1);
    FillGroup(SecondArray, GroupOf(Control::GroupBox2), draws[1]);
    Button2Click(Control::Button2);
    Button3Click(Control::Button3);
}

void TForm1::Button5Click(Control /*sender*/)
{
    // Every field in the table's order, then every memo.
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Edit)
            view_.SetFieldText(row.id, "");
    }
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Memo)
            view_.ClearMemo(row.id);
    }
    // With no fragments the link opens without an example. The arrays themselves are not touched.
    shown_ = {};
}

void TForm1::Label7Click(Control /*sender*/)
{
    // LinkTarget adds the example only when both groups have been shown.
    view_.OpenAddress(LinkTarget(LinkAddress(), shown_[0], shown_[1]));
}

void TForm1::Edit1KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit1, view_.DecimalSeparator(), Key); }
void TForm1::Edit2KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit2, view_.DecimalSeparator(), Key); }
void TForm1::Edit3KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit3, view_.DecimalSeparator(), Key); }
void TForm1::Edit4KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit4, view_.DecimalSeparator(), Key); }
void TForm1::Edit5KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit5, view_.DecimalSeparator(), Key); }
void TForm1::Edit6KeyPress(Control /*sender*/, unsigned char& Key) { Filter(Control::Edit6, view_.DecimalSeparator(), Key); }

// Controls without a click action are ignored.
void TForm1::Click(Control control)
{
    switch (control) {
    case Control::Button1: Button1Click(control); break;
    case Control::Button2: Button2Click(control); break;
    case Control::Button3: Button3Click(control); break;
    case Control::Button4: Button4Click(control); break;
    case Control::Button5: Button5Click(control); break;
    case Control::Label7: Label7Click(control); break;
    default: break;
    }
}

// True says that the control has a filter, not that the key was admitted; a dropped key is seen
// from key being 0.
bool TForm1::KeyPress(Control control, unsigned char& key)
{
    switch (control) {
    case Control::Edit1: Edit1KeyPress(control, key); return true;
    case Control::Edit2: Edit2KeyPress(control, key); return true;
    case Control::Edit3: Edit3KeyPress(control, key); return true;
    case Control::Edit4: Edit4KeyPress(control, key); return true;
    case Control::Edit5: Edit5KeyPress(control, key); return true;
    case Control::Edit6: Edit6KeyPress(control, key); return true;
    default: return false;
    }
}

void TForm1::ShowGroup(InputArray& array, const GroupControls& group, std::optional<std::string>& shown)
{
    const std::string count = view_.FieldText(group.count);
    const std::string first = view_.FieldText(group.first);
    const std::string step = view_.FieldText(group.step);
    const char separator = view_.DecimalSeparator();
    // The field texts go in as typed, and the separator is read once, so the array and the link's
    // fragment agree on it.
    const ShowResult result = ShowArray(array, count, first, step, separator);
    switch (result.kind) {
    case ShowResult::Kind::Line:
        view_.SetMemoLine(group.memo, result.text);
        // Set together with the memo and only on success: after a message both keep their earlier
        // content, and the link still matches what the memo shows.
        shown = GroupFragment(count, first, step, separator);
        break;
    case ShowResult::Kind::EmptyField:
        view_.ShowMessage(kEnterDataMessage, kMessageCaption);
        break;
    case ShowResult::Kind::CountOutOfRange:
        view_.ShowMessage(kCountTooLargeMessage, kMessageCaption);
        break;
    }
}

void TForm1::FillGroup(InputArray& array, const GroupControls& group, const RandomGroup& draws)
{
    array = BuildProgression(draws.count, draws.first, draws.step);
    view_.SetFieldText(group.count, IntegerText(draws.count));
    // Written with the view's own separator, since ShowGroup reads the text back with the same
    // one.
    view_.SetFieldText(group.first, NumberText(draws.first, view_.DecimalSeparator()));
    view_.SetFieldText(group.step, NumberText(draws.step, view_.DecimalSeparator()));
}

} // namespace mergedemo
