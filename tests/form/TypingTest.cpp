// The one way typing reaches a field in every window: which keys make which
// characters, what each field's filter keeps of a key, a text or a
// system's character, and what a filter that fails does.
#include "window/Typing.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingView.h"
#include "logic/Exception.h"
#include "window/Unit1.h"

using namespace mergedemo;
using Kind = TypedKey::Kind;

namespace {

// The place names the key itself and the text is what the layout makes of it. They differ on a
// Cyrillic layout, where the key V carries another letter, and either may be left out: 0 for an
// unknown place, an empty text where the characters arrive separately.
TypedKey Character(char place, std::string_view text = {})
{
    TypedKey key;
    key.kind = Kind::Character;
    key.place = place;
    key.text = text;
    return key;
}

// Takes the key by value and returns the changed copy, so calls can be nested, as for AltGr, which
// is Ctrl and Alt together.
TypedKey WithCtrl(TypedKey key)
{
    key.ctrl = true;
    return key;
}

TypedKey WithAlt(TypedKey key)
{
    key.alt = true;
    return key;
}

TypedKey Special(Kind kind)
{
    TypedKey key;
    key.kind = kind;
    return key;
}

TEST(KeyCodes, WhatWindowsMakesOfEachKey)
{
    struct Case {
        const char* name;
        TypedKey key;
        std::optional<std::string> codes;
    };
    TypedKey meta = Character('V', "v");
    meta.meta = true;
    // No value means that the key makes no codes here and is left alone; an empty text means that
    // it is used up, as Alt's keys are by the menu. With Ctrl the code is the place less 0x40,
    // whatever the layout types: 'V' is 0x56 and gives 0x16, '[' is 0x5B and gives 0x1B. For '@'
    // that is code 0, so the expected string is built with a length. Ctrl and Alt together type
    // the key's text, hence 0x88 for the euro sign.
    const Case cases[] = {
        {"digit", Character('5', "5"), "5"},
        {"Cyrillic letter", Character('F', "\xd0\xb0"), "\xe0"}, // а
        {"outside the code page", Character(0, "\xc3\xbc"), "?"}, // ü
        {"two characters at one key", Character(0, "12"), "12"},
        {"a character key whose text comes as text", Character('5'), std::nullopt},
        {"Backspace", Special(Kind::Backspace), "\b"},
        {"Ctrl+Backspace", WithCtrl(Special(Kind::Backspace)), "\x7f"},
        {"Enter", Special(Kind::Enter), "\r"},
        {"Ctrl+Enter", WithCtrl(Special(Kind::Enter)), "\n"},
        {"Escape", Special(Kind::Escape), "\x1b"},
        {"Tab and the other keys", Special(Kind::Other), std::nullopt},
        {"Ctrl+V", WithCtrl(Character('V', "v")), "\x16"},
        {"Ctrl+V on another layout", WithCtrl(Character('V', "\xd0\xbc")), "\x16"}, // м
        {"Ctrl+H", WithCtrl(Character('H')), "\b"},
        {"Ctrl+A selects, types nothing", WithCtrl(Character('A', "a")), std::nullopt},
        {"Ctrl+@", WithCtrl(Character('@')), std::string(1, '\0')},
        {"Ctrl+[", WithCtrl(Character('[')), "\x1b"},
        {"Ctrl+_", WithCtrl(Character('_')), "\x1f"},
        {"Ctrl+digit", WithCtrl(Character('1', "1")), std::nullopt},
        {"Ctrl where the window cannot tell the place", WithCtrl(Character(0, "x")), std::nullopt},
        {"AltGr types", WithAlt(WithCtrl(Character('E', "\xe2\x82\xac"))), "\x88"}, // €
        {"Alt+digit goes to the menu", WithAlt(Character('5', "5")), ""},
        {"Alt+Backspace too", WithAlt(Special(Kind::Backspace)), ""},
        {"the command key", meta, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodes(c.key), c.codes) << c.name;
}

// A form over strings whose number fields' filter reads the separator set.
struct Form {
    RecordingView view;
    // Declared after the view it is bound to, so that the view exists when the form is built.
    TForm1 form{view};
};

// Ctrl+A makes no codes, and Ctrl+H makes code 8, the Backspace that the filter admits. The other
// letters make control codes that the filter drops, Ctrl+V for example 0x16, so the key is taken
// and the field gets nothing.
TEST(TypeKey, CtrlLeavesOnlyAAndHToTheField)
{
    Form f;
    std::string leftToTheField;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char text[] = {static_cast<char>(letter - 'A' + 'a'), '\0'};
        const std::optional<Typed> typed = TypeKey(f.form, f.view, Control::Edit1, WithCtrl(Character(letter, text)));
        // Both ways of leaving a key to the field count here: no result at all, or a result that
        // does not take the key.
        if (!typed || !typed->taken) {
            leftToTheField += letter;
            continue;
        }
        EXPECT_EQ(typed->text, "") << "Ctrl+" << letter << " puts nothing into the field";
    }
    EXPECT_EQ(leftToTheField, "AH");
    EXPECT_TRUE(f.view.errors.empty());
}

TEST(TypeText, EachFieldKeepsWhatItAdmits)
{
    struct Case {
        Control field;
        char separator;
        std::string text;
        bool taken;
        std::string kept;
    };
    // When the filter admits a text unchanged, it is not taken and the kept text stays empty,
    // because the field inserts it by itself. Once a single character is dropped the whole text is
    // taken, and what remains is handed back: "a1" becomes "1". A text of no characters also
    // counts as taken.
    const Case cases[] = {
        {Control::Edit1, ',', "12", false, ""},
        {Control::Edit1, ',', "a1", true, "1"},
        {Control::Edit1, ',', "1,5", true, "15"},
        {Control::Edit4, ',', "\xd0\xb1" "1\xd0\xb2" "2", true, "12"}, // б1в2
        {Control::Edit2, ',', "1,5", false, ""},
        {Control::Edit2, ',', "1.5", true, "15"},
        {Control::Edit3, '.', "1.5", false, ""},
        {Control::Edit6, '.', "-1.5", true, "1.5"},
        {Control::Edit5, ',', "1\r", true, "1"},
        {Control::Edit1, ',', "", true, ""}, // a composition that commits nothing
    };
    for (const Case& c : cases) {
        Form f;
        f.view.separator = c.separator;
        const Typed typed = TypeText(f.form, f.view, c.field, c.text);
        EXPECT_EQ(typed.taken, c.taken) << RowOf(c.field).name << " \"" << c.text << "\"";
        EXPECT_EQ(typed.text, c.kept) << RowOf(c.field).name << " \"" << c.text << "\"";
    }
}

TEST(TypeKey, WhatTheFieldReceivesOfAKey)
{
    Form f;
    // Admitted as it came: the field takes the key itself.
    const std::optional<Typed> digit = TypeKey(f.form, f.view, Control::Edit1, Character('5', "5"));
    ASSERT_TRUE(digit.has_value());
    EXPECT_FALSE(digit->taken);
    const std::optional<Typed> backspace = TypeKey(f.form, f.view, Control::Edit2, Special(Kind::Backspace));
    ASSERT_TRUE(backspace.has_value());
    EXPECT_FALSE(backspace->taken);
    // Dropped: Enter, a letter, Alt's key for the menu.
    for (const TypedKey& key : {Special(Kind::Enter), Character('B', "b"), WithAlt(Character('5', "5"))}) {
        const std::optional<Typed> typed = TypeKey(f.form, f.view, Control::Edit2, key);
        ASSERT_TRUE(typed.has_value());
        EXPECT_TRUE(typed->taken);
        EXPECT_EQ(typed->text, "");
    }
    EXPECT_FALSE(TypeKey(f.form, f.view, Control::Edit2, Special(Kind::Other)).has_value());
}

TEST(TypeText, AFilterThatChangesAKeyPutsItsCharacterInPlace)
{
    // A point typed where the comma is the separator, as a filter could mend it.
    const KeyFilter mendsThePoint = [](unsigned char& key) {
        if (key == '.')
            key = ',';
    };
    // Nothing is dropped and the length stays the same, yet the text must count as taken, or the
    // field would insert the original point.
    const Typed typed = TypeText("1.5", mendsThePoint);
    EXPECT_TRUE(typed.taken);
    EXPECT_EQ(typed.text, "1,5");
    // The filter works on code page values and the result is UTF-8, so the one code 0xE1 comes
    // back as two bytes.
    const KeyFilter toCyrillic = [](unsigned char& key) { key = 0xE1; };
    EXPECT_EQ(TypeText("x", toCyrillic).text, "\xd0\xb1"); // б
}

// A window whose separator cannot be read: every number field's filter fails.
class FailingView : public RecordingView {
public:
    char DecimalSeparator() const override { throw Exception("Invalid locale"); }
};

TEST(Typing, AFilterThatFailsDropsAllThatWasTypedAndIsShownOnce)
{
    // Edit2, Edit3 and Edit5 are used below because their filters need the separator; the count
    // fields' digits do not depend on it.
    FailingView view;
    TForm1 form(view);
    // Three characters but one error box: the first failure ends the filtering of the whole text,
    // and nothing typed before or after it is kept.
    const Typed text = TypeText(form, view, Control::Edit2, "123");
    EXPECT_TRUE(text.taken);
    EXPECT_EQ(text.text, "");
    const std::optional<Typed> key = TypeKey(form, view, Control::Edit3, Character('5', "5"));
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->taken);
    EXPECT_EQ(key->text, "");
    // A single character has no separate flag for being taken, so an empty result is the way to
    // say that the field receives nothing.
    EXPECT_EQ(TypeChar(form, view, Control::Edit5, u'7'), std::nullopt);
    // The text gains its period and the caption is made from the view's default program file, as
    // for an error that escapes a handler.
    const Message shown{"Invalid locale.", "merge-demo"};
    EXPECT_EQ(view.errors, (std::vector<Message>{shown, shown, shown})) << "one box for each thing typed";
}

TEST(TypeChar, TheSystemsCharacterThroughTheFilter)
{
    struct Case {
        Control field;
        char16_t c;
        std::optional<char16_t> received;
    };
    // The result is the character the field is to receive, in UTF-16, or nothing when it is
    // dropped. The letter ü has no code in the code page and becomes a question mark, which no
    // field admits.
    const Case cases[] = {
        {Control::Edit1, u'5', u'5'},   {Control::Edit1, u'\b', u'\b'}, {Control::Edit1, u',', std::nullopt},
        {Control::Edit2, u',', u','},   {Control::Edit2, u'.', std::nullopt}, {Control::Edit2, u'б', std::nullopt},
        {Control::Edit3, u'\x16', std::nullopt}, {Control::Edit3, u'\xfc', std::nullopt}, // ^V, ü
    };
    for (const Case& c : cases) {
        // A new form and view for each case, with the comma as separator, so that no case depends
        // on the one before.
        Form f;
        EXPECT_EQ(TypeChar(f.form, f.view, c.field, c.c), c.received)
            << RowOf(c.field).name << " U+" << std::hex << static_cast<unsigned>(c.c);
    }
}

} // namespace
