// TForm1's handlers on a recording view: what each action reads, writes and
// shows, the key filters, and how an error ends the random run.
#include "window/Unit1.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/Numbers.h"
#include "logic/RandomRun.h"
#include "RecordingView.h"

using namespace mergedemo;
using enum Control;

namespace {

// The two refusals a show button can give. Both share one caption, and the tests compare text and
// caption together.
const Message kEnterData{"Введите данные.", "Ошибка!"};
const Message kTooLarge{"Размерность не должна быть более 99.", "Ошибка!"};

GroupControls Group(int group)
{
    return GroupOf(group == 1 ? GroupBox1 : GroupBox2);
}

// Gives each test a fresh view and a form bound to it. The form works on this very view object, so
// a test may change or even reassign the view between clicks and the form sees the new state.
class FormTest : public ::testing::Test {
protected:
    // Sets the texts straight in the map rather than through SetFieldText, so that filling in a
    // group adds nothing to view.writes and is not altered by view.keeps.
    void Group(int group, const char* count, const char* first, const char* step)
    {
        // The member function hides the free function of the same name, so the qualifier is needed
        // to reach it.
        const GroupControls controls = ::Group(group);
        view.fields[controls.count] = count;
        view.fields[controls.first] = first;
        view.fields[controls.step] = step;
    }

    RecordingView view;
    // Must stay declared after view: members are built in the order of declaration, and the form
    // is constructed from the view.
    TForm1 form{view};
};

// The memo's line for whole numbers.
std::string Line(const std::vector<long long>& values)
{
    // Three blanks follow each value, the last one included, so {1, 2} gives "1   2   " and no
    // values give an empty line.
    std::string line;
    for (const long long value : values)
        line += std::to_string(value) + "   ";
    return line;
}

TEST_F(FormTest, EachShowButtonReadsItsGroupAndWritesItsMemo)
{
    // Count 3, first 1 and step 0.5 give 1, 1.5 and 2. The decimals are read and written with the
    // comma, the view's default separator.
    Group(1, "3", "1", "0,5");
    Group(2, "2", "7", "1");
    form.Button1Click(Button1);
    // Comparing the whole list of writes also proves that the click touched neither the fields nor
    // another memo.
    EXPECT_EQ(view.writes, std::vector<std::string>{"Memo1=1   1,5   2   "});
    EXPECT_EQ(form.FirstArray.count, 3);
    EXPECT_EQ(form.SecondArray.count, 0);

    form.Button2Click(Button2);
    EXPECT_EQ(view.Memo(Memo2), "7   8   ");
    EXPECT_EQ(form.SecondArray.count, 2);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(FormTest, ShowUsesTheSeparatorInForce)
{
    // Changed after the form was built, so this passes only if the separator is asked for when the
    // button is clicked.
    view.separator = '.';
    Group(1, "2", "0.5", "1");
    form.Button1Click(Button1);
    EXPECT_EQ(view.Memo(Memo1), "0.5   1.5   ");

    // The comma is no separator now: the text fails to convert.
    Group(1, "2", "0,5", "1");
    EXPECT_THROW(form.Button1Click(Button1), EConvertError);
}

TEST_F(FormTest, CountZeroShowsAnEmptyLine)
{
    // The old line makes the check meaningful: a memo that was never written would read as empty
    // too.
    view.memos[Memo2] = "old   ";
    Group(2, "0", "7", "3");
    form.Button2Click(Button2);
    EXPECT_EQ(view.Memo(Memo2), "");
    EXPECT_EQ(form.SecondArray.count, 0);
}

TEST_F(FormTest, MessagesAreShownCaptionedAndChangeNothing)
{
    struct Case {
        const char* name;
        const char* count;
        const char* first;
        const char* step;
        Message message;
    };
    // A negative count gets the same message as one above 99, although its text speaks of the
    // upper limit alone. The key filter admits no minus sign, so such a count can arrive by
    // pasting.
    const Case cases[] = {
        {"empty count", "", "1", "1", kEnterData},
        {"empty first element", "2", "", "1", kEnterData},
        {"empty step", "2", "1", "", kEnterData},
        {"count 100", "100", "1", "1", kTooLarge},
        {"a pasted negative count", "-1", "1", "1", kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view starts afresh for each case but the form does not; its array still holds what
        // the previous case showed. The valid show below brings it to a known state, 10 and 11.
        view = RecordingView{};
        Group(1, "2", "10", "1");
        form.Button1Click(Button1);
        ASSERT_EQ(view.Memo(Memo1), "10   11   ");

        // No case has 10 as its first element, so an array overwritten in spite of the message
        // would show up in elements[0].
        Group(1, c.count, c.first, c.step);
        view.writes.clear();
        form.Button1Click(Button1);
        EXPECT_EQ(view.messages, std::vector<Message>{c.message});
        EXPECT_TRUE(view.writes.empty());
        EXPECT_EQ(form.FirstArray.count, 2);
        EXPECT_EQ(form.FirstArray.elements[0], 10);
    }
}

// Bad number texts and overflow are thrown out of the handler instead of being turned into a
// message there. The array, the memo and the message list must all be as they were before the
// click.
TEST_F(FormTest, ConversionErrorsAndOverflowLeaveTheHandlerUncaught)
{
    Group(2, "2", "10", "1");
    form.Button2Click(Button2);
    view.writes.clear();

    Group(2, "3", "1,,5", "1");
    try {
        form.Button2Click(Button2);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'1,,5' is not a valid floating point value");
    }
    // The first element still fits a double, but the second would be 2.7E308, beyond the largest
    // double of about 1.8E308. The error therefore arises while the progression is being built,
    // and the old array must survive even that.
    Group(2, "3", "1,7E308", "1E308");
    EXPECT_THROW(form.Button2Click(Button2), EOverflow);
    // This count does not fit a 32-bit integer, so the conversion fails before the limit of 99 can
    // be checked, and no message appears.
    Group(2, "99999999999", "1", "1");
    EXPECT_THROW(form.Button2Click(Button2), EConvertError);

    EXPECT_TRUE(view.writes.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(form.SecondArray.count, 2);
}

TEST_F(FormTest, MergeReadsTheArraysNotTheFields)
{
    Group(1, "3", "0", "2");
    Group(2, "2", "2", "1");
    form.Button1Click(Button1);
    form.Button2Click(Button2);
    // Texts that could not be shown, or would show something else. The merge must still join 0 2 4
    // with 2 3 from the earlier clicks, keeping the 2 that occurs in both.
    Group(1, "x", "", "y");
    Group(2, "99", "1", "1");
    view.writes.clear();
    form.Button3Click(Button3);
    EXPECT_EQ(view.writes, std::vector<std::string>{"Memo3=0   2   2   3   4   "});
}

TEST_F(FormTest, MergeOfTwoEmptyArraysIsAnEmptyLine)
{
    // Nothing has been shown yet, so both arrays still have count zero. The old text proves that
    // the merge really writes its empty line.
    view.memos[Memo3] = "old   ";
    form.Button3Click(Button3);
    EXPECT_EQ(view.Memo(Memo3), "");
}

TEST_F(FormTest, ClearEmptiesFieldsThenMemosAndKeepsTheArrays)
{
    Group(1, "2", "1", "1");
    Group(2, "2", "5", "1");
    form.Button1Click(Button1);
    form.Button2Click(Button2);
    form.Button3Click(Button3);
    view.writes.clear();

    form.Button5Click(Button5);
    // The order is part of what is checked: the six fields first, then the three memos. Memos are
    // emptied through ClearMemo, which the view records as "cleared" and not as a write of an
    // empty line.
    const std::vector<std::string> cleared = {"Edit1=", "Edit2=", "Edit3=", "Edit4=", "Edit5=",
                                              "Edit6=", "Memo1 cleared", "Memo2 cleared", "Memo3 cleared"};
    EXPECT_EQ(view.writes, cleared);
    for (const Control field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        EXPECT_EQ(view.FieldText(field), "");

    // The arrays outlive the clearing, so merging again still gives 1 2 5 6, whereas a show button
    // now finds empty fields and answers with the message.
    form.Button3Click(Button3);
    EXPECT_EQ(view.Memo(Memo3), "1   2   5   6   ");
    form.Button1Click(Button1);
    EXPECT_EQ(view.messages, std::vector<Message>{kEnterData});
}

TEST_F(FormTest, RandomRunWritesTheDrawsThenShowsBothAndMerges)
{
    for (const char separator : {',', '.'}) {
        // The seeds include both ends of the 32-bit range. The separator makes no difference to
        // the expected texts, as they are whole numbers.
        for (const std::uint32_t seed : {0u, 1u, 77u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << "seed=" << seed << " separator=" << separator);
            // Replacing the view drops the writes of the previous round. The separator and the
            // seed have to be set after it, or the defaults would come back.
            view = RecordingView{};
            view.separator = separator;
            view.seed = seed;
            form.Button4Click(Button4);

            // The same seed gives the same draws, so the test can work out on its own what the
            // handler, which takes its seed from the view's clock, must have written.
            const auto draws = RandomDraws(seed);
            std::vector<std::string> expectedWrites;
            std::vector<long long> merged;
            for (int g = 0; g < 2; ++g) {
                const long long count = draws[g].count;
                // The casts turn the draws into the whole numbers the fields are expected to show;
                // a draw with a fraction would make the comparison of the writes fail.
                const auto first = static_cast<long long>(draws[g].first);
                const auto step = static_cast<long long>(draws[g].step);
                std::vector<long long> values;
                // Multiplying out each element gives first, first + step, first + 2 * step and so
                // on, and no elements at all for a count of zero.
                for (long long k = 0; k < count; ++k)
                    values.push_back(first + k * step);
                merged.insert(merged.end(), values.begin(), values.end());
                const GroupControls group = ::Group(g + 1);
                const auto name = [](Control control) { return std::string(RowOf(control).name) + "="; };
                // For each group the three fields come before its memo, and the first group is
                // finished before the second begins.
                expectedWrites.push_back(name(group.count) + std::to_string(count));
                expectedWrites.push_back(name(group.first) + std::to_string(first));
                expectedWrites.push_back(name(group.step) + std::to_string(step));
                expectedWrites.push_back(name(group.memo) + Line(values));
                EXPECT_EQ(view.FieldText(group.count), std::to_string(count));
            }
            // Sorting all the elements together is a check independent of the form's own merging,
            // and it keeps duplicates just as a merge does.
            std::sort(merged.begin(), merged.end());
            expectedWrites.push_back("Memo3=" + Line(merged));
            EXPECT_EQ(view.writes, expectedWrites);
            EXPECT_TRUE(view.messages.empty());

            // The fields read back to the same array.
            const std::string line = view.Memo(Memo1);
            // Clicking the show button by hand takes the way through the field texts, so an equal
            // line proves that those texts stand for the drawn progression.
            form.Button1Click(Button1);
            EXPECT_EQ(view.Memo(Memo1), line);
        }
    }
}

TEST_F(FormTest, AnErrorEndsTheRandomRunWhereItHappens)
{
    // Leaves a line in Memo3 that the run would replace if it got that far: the first array is
    // empty, so the merge is the single value 2.
    Group(2, "1", "2", "3");
    form.Button2Click(Button2);
    form.Button3Click(Button3);
    view.writes.clear();
    // A first-element field that keeps two more commas than it was given.
    view.keeps = [](Control field, std::string_view text) {
        // The view records the text it was given, not the one it kept, which is why the expected
        // write for Edit2 below has no extra commas. The conversion fails all the same, because
        // the run reads its fields back instead of using the draws directly.
        return field == Edit2 ? std::string(text) + ",,1" : std::string(text);
    };
    view.seed = 5;
    EXPECT_THROW(form.Button4Click(Button4), EConvertError);
    // The run stops after the first group's three fields: no memo is written and the second group
    // is never begun.
    const std::vector<std::string> reached = {
        "Edit1=" + std::to_string(RandomDraws(5)[0].count),
        "Edit2=" + std::to_string(static_cast<long long>(RandomDraws(5)[0].first)),
        "Edit3=" + std::to_string(static_cast<long long>(RandomDraws(5)[0].step)),
    };
    EXPECT_EQ(view.writes, reached);
    EXPECT_EQ(view.Memo(Memo3), "2   ");
}

// The link's address with the build's default setting, which names no web
// address: the method's page of the program's own site.
class LinkTest : public FormTest {
protected:
    void SetUp() override
    {
        // The expected addresses hold for an empty setting alone. A skip in SetUp keeps the test
        // body from running at all.
        if (!LinkAddress().empty())
            GTEST_SKIP() << "this build's link is " << LinkAddress();
    }

    std::string Opened()
    {
        // Clears the record first, so that one click is judged by itself. If it opened no address
        // or several, the returned text gives their number and the comparison fails with a
        // readable reason.
        view.opened.clear();
        form.Label7Click(Label7);
        return view.opened.size() == 1 ? view.opened[0] : "opened " + std::to_string(view.opened.size());
    }
};

TEST_F(LinkTest, OpensThePlainPageUntilBothProgressionsAreShown)
{
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html");
    Group(1, "3", "0", "2");
    form.Button1Click(Button1);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html") << "the first progression alone";
    // A show that ends in a message shows nothing.
    form.Button2Click(Button2);
    // Confirms that the click really was refused; otherwise the plain page below could have some
    // other cause.
    ASSERT_EQ(view.messages, std::vector<Message>{kEnterData});
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html") << "the second group's fields empty";
    Group(2, "100", "0", "1");
    form.Button2Click(Button2);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html") << "the second count above 99";
    Group(2, "2", "2", "1");
    form.Button2Click(Button2);
    // Both groups have now been shown, so the texts of each follow as count, first and step: 3;0;2
    // and 2;2;1.
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0");
}

TEST_F(LinkTest, CarriesTheTextsTheMemosShowAsTheyWereShown)
{
    Group(1, "2", "0,5", "1");
    // The blank before the count is accepted by the conversion and kept in the text, so it reaches
    // the address as %20.
    Group(2, " 1", "-1", "0");
    form.Button1Click(Button1);
    form.Button2Click(Button2);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html#a=2;0.5;1&b=%201;-1;0&k=0");
    // Fields changed but not shown again, a show that fails, a merge: the
    // memos still show the same progressions.
    Group(1, "5", "1", "1");
    Group(2, "1", "x", "0");
    EXPECT_THROW(form.Button2Click(Button2), EConvertError);
    form.Button3Click(Button3);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html#a=2;0.5;1&b=%201;-1;0&k=0");
    // Shown under the point, the second group's text keeps its own meaning.
    view.separator = '.';
    Group(2, "2", "0.25", "1");
    form.Button2Click(Button2);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html#a=2;0.5;1&b=2;0.25;1&k=0");
    // Clearing forgets the remembered texts, since the memos are empty, although the arrays
    // themselves are kept for merging.
    form.Button5Click(Button5);
    EXPECT_EQ(Opened(), "sort_sliyaniem/index.html") << "after the clear button";
}

TEST_F(LinkTest, AfterTheRandomRunCarriesTheDrawnProgressions)
{
    view.seed = 7;
    form.Button4Click(Button4);
    // The fields as the run wrote them, the separator as ".".
    std::string expected = "sort_sliyaniem/index.html#";
    // Relies on the order of the fields: Edit1 opens the first group, Edit4 the second, and a
    // semicolon stands before the others. Texts 3, 0 and 2 in the first three become "a=3;0;2".
    for (const Control field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
        std::string text = view.fields[field];
        std::replace(text.begin(), text.end(), ',', '.');
        expected += field == Edit1 ? "a=" : field == Edit4 ? "&b=" : ";";
        expected += text;
    }
    EXPECT_EQ(Opened(), expected + "&k=0");
}

TEST_F(FormTest, ClickRunsTheControlsOwnHandler)
{
    Group(1, "1", "4", "0");
    Group(2, "1", "3", "0");
    form.Click(Button1);
    form.Click(Button2);
    form.Click(Button3);
    EXPECT_EQ(view.Memo(Memo3), "3   4   ");
    form.Click(Label7);
    EXPECT_EQ(view.opened.size(), 1u);
    view.writes.clear();
    // Controls of several kinds that have no click handler; Click must accept them and do nothing.
    for (const Control inert : {Edit1, Memo1, Label1, GroupBox1, Panel1, StatusBar1, Form1})
        form.Click(inert);
    EXPECT_TRUE(view.writes.empty());
    form.Click(Button5);
    EXPECT_EQ(view.Memo(Memo3), "");
    view.seed = 3;
    form.Click(Button4);
    // Nine writes from the clearing, six fields and three memos, and nine from the random run:
    // three fields and a memo for each group, then the merged memo.
    EXPECT_EQ(view.writes.size(), 9u + 9u);
}

// What a field keeps of typed, code by code.
std::string Typed(TForm1& form, Control field, std::string_view typed)
{
    std::string kept;
    for (const char c : typed) {
        // The filters take codes from 0 to 255, so a byte above 127 must be made unsigned before
        // it is passed on.
        auto key = static_cast<unsigned char>(c);
        // The return value tells whether the control has a filter, not whether the key was
        // admitted. A refused key comes back as zero, which is why a zero adds nothing to the
        // result.
        EXPECT_TRUE(form.KeyPress(field, key));
        if (key != 0)
            kept += static_cast<char>(key);
    }
    return kept;
}

TEST_F(FormTest, KeyFiltersAdmitTheirFieldsCharacters)
{
    struct Case {
        const char* name;
        Control field;
        char separator;
        std::string typed;
        std::string kept;
    };
    // Code 0 is left out because a filter uses that very value to say that a key was dropped.
    const std::string all = [] {
        std::string codes;
        for (int c = 1; c < 256; ++c)
            codes += static_cast<char>(c);
        return codes;
    }();
    // For the runs over all codes the kept text is in code order: Backspace first, then the comma
    // or the point, then the digits. The literal with Cyrillic codes is split before the 7, which
    // would otherwise be read as part of the hexadecimal escape.
    const Case cases[] = {
        {"12a3 in Edit1 leaves 123", Edit1, ',', "12a3", "123"},
        {"-5 in Edit2 leaves 5", Edit2, ',', "-5", "5"},
        {"0.5 in Edit3 under a comma", Edit3, ',', "0.5", "05"},
        {"0,5 in Edit3 under a comma", Edit3, ',', "0,5", "0,5"},
        {"0.5 in Edit3 under a point", Edit3, '.', "0.5", "0.5"},
        {"0,5 in Edit3 under a point", Edit3, '.', "0,5", "05"},
        {"a second comma is admitted", Edit5, ',', "1,,5", "1,,5"},
        {"the comma is dropped in Edit1", Edit1, ',', "1,5", "15"},
        {"the comma is dropped in Edit4", Edit4, ',', "1,5", "15"},
        {"every code in a count field", Edit4, ',', all, "\b0123456789"},
        {"every code in a number field", Edit6, ',', all, "\b,0123456789"},
        {"every code under a point", Edit2, '.', all, "\b.0123456789"},
        {"blank, Enter, Escape, Ctrl+V, Ctrl+C", Edit2, ',', " \r\x1b\x16\x03", ""},
        {"Cyrillic letters and the numero sign", Edit5, ',', "\xe1\xc6\xb8\xb9" "7", "7"},
    };
    for (const Case& c : cases) {
        view.separator = c.separator;
        EXPECT_EQ(Typed(form, c.field, c.typed), c.kept) << c.name;
    }
}

TEST_F(FormTest, OnlyTheSixFieldsHaveKeyFilters)
{
    // Goes through the whole table of controls, so a control added later is checked without
    // changing this test.
    for (const ControlRow& row : Controls()) {
        unsigned char key = 'a';
        EXPECT_EQ(form.KeyPress(row.id, key), row.kind == ControlKind::Edit) << row.name;
    }
}

TEST_F(FormTest, TheSixNamedFiltersAreTheTwoSets)
{
    using Handler = void (TForm1::*)(Control, unsigned char&);
    // The flag says whether the handler admits the separator: the count fields, Edit1 and Edit4,
    // do not, and the other four do.
    const std::pair<Handler, bool> handlers[] = {
        {&TForm1::Edit1KeyPress, false}, {&TForm1::Edit2KeyPress, true}, {&TForm1::Edit3KeyPress, true},
        {&TForm1::Edit4KeyPress, false}, {&TForm1::Edit5KeyPress, true}, {&TForm1::Edit6KeyPress, true},
    };
    for (std::size_t i = 0; i < std::size(handlers); ++i) {
        // Edit1 is passed as the sender to all six, which shows that the set belongs to the
        // handler called and not to the control named in the call. The comma counts as the
        // separator because it is the view's default.
        for (const char c : std::string("5,a\b")) {
            unsigned char key = static_cast<unsigned char>(c);
            (form.*handlers[i].first)(Edit1, key);
            const bool admitted = c != 'a' && (c != ',' || handlers[i].second);
            EXPECT_EQ(key, admitted ? static_cast<unsigned char>(c) : 0) << "Edit" << i + 1 << " key " << int(c);
        }
    }
}

} // namespace
