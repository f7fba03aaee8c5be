// The error display's text, how a handler's error is caught for it, and the
// application's title that captions it.
#include "window/ErrorDisplay.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "logic/Numbers.h"
#include "RecordingView.h"

using namespace mergedemo;

namespace {

// The last byte decides. A period is added when that byte is greater than '.' (0x2E), so '/'
// (0x2F) gains one while '-' (0x2D) and '!' (0x21) do not, and a message that already ends in a
// period keeps just that one.
TEST(ErrorText, GainsOnePeriodAfterACharacterAboveIt)
{
    struct Case {
        const char* name;
        std::string message;
        std::string text;
    };
    // The Cyrillic case ends in a UTF-8 byte above 127, which has to compare as unsigned; as a
    // negative signed char it would fall below the period. The last case gives explicit lengths,
    // 12 and 13, because a string built from the bare literal would stop at the NUL.
    const Case cases[] = {
        {"a letter gains the period", "Floating point overflow", "Floating point overflow."},
        {"a quote gains it", "'1,,5' is not a valid floating point value",
         "'1,,5' is not a valid floating point value."},
        {"a period stays single", "Done.", "Done."},
        {"below the period: !", "Stop!", "Stop!"},
        {"below the period: -", "a-", "a-"},
        {"just above the period: /", "a/", "a/."},
        {"a digit gains it", "code 7", "code 7."},
        {"a byte above 127 gains it", "ошибка", "ошибка."},
        {"the empty message stays empty", "", ""},
        {"a NUL inside is kept", std::string("'1\0x' is bad", 12), std::string("'1\0x' is bad.", 13)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText(c.message), c.text) << c.name;
}

TEST(CatchError, ReturnsTheDisplayedTextOfWhatTheHandlerThrew)
{
    // An empty optional means the handler came to its end, which keeps "no error" distinct from an
    // error whose text is empty.
    EXPECT_EQ(CatchError([] {}), std::nullopt);
    EXPECT_EQ(CatchError([] { throw EOverflow(); }), "Floating point overflow.");
    // The whole message, past a NUL that a pasted text carried into it.
    const std::string pasted("a\0b", 3);
    EXPECT_EQ(CatchError([&] { throw EConvertError::FloatingPoint(pasted); }),
              "'" + pasted + "' is not a valid floating point value.");
    EXPECT_EQ(CatchError([] { throw std::runtime_error("bad"); }), "bad.");
    // A thrown int has no message to show, so a fixed text takes its place.
    EXPECT_EQ(CatchError([] { throw 42; }), "Unknown exception.");
}

TEST(CatchError, EndsTheHandlerAtTheError)
{
    // The value 1 proves that the handler ran as far as the throw, and that nothing after it took
    // effect.
    int reached = 0;
    const auto text = CatchError([&] {
        reached = 1;
        throw EOverflow();
        reached = 2; // never
    });
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(text.has_value());
}

TEST(HandleEvent, ShowsAnEscapedErrorCaptionedWithTheProgramsTitle)
{
    RecordingView view;
    view.programFile = "C:\\Demo\\PROJECT1.EXE";
    HandleEvent(view, [] {});
    EXPECT_TRUE(view.errors.empty());
    // The caption comes from programFile: the folder and ".EXE" go, and "PROJECT1" becomes
    // "Project1". Error boxes and the form's own messages are recorded in separate lists, so the
    // last check shows that the error did not pass through ShowMessage.
    HandleEvent(view, [] { throw EConvertError::Integer("x"); });
    EXPECT_EQ(view.errors, (std::vector<Message>{{"'x' is not a valid integer value.", "Project1"}}));
    EXPECT_TRUE(view.messages.empty());
}

TEST(ApplicationTitle, IsTheFilesNameCutAtTheDotWithTheRestLowered)
{
    struct Case {
        const char* name;
        const char* path;
        const char* title;
    };
    // Both slashes end a folder, and the cut is at the first dot of what follows the last slash,
    // so "Merge.Demo.exe" gives "Merge" and ".demo" gives nothing. Lowering has to work on whole
    // characters, as the Cyrillic and Latin-1 letters take two bytes in UTF-8.
    const Case cases[] = {
        {"the program's own name", "/usr/bin/merge-demo", "merge-demo"},
        {"a Windows path", "C:\\Program Files\\merge-demo\\merge-demo.exe", "merge-demo"},
        {"first letter kept, the rest lowered", "C:/Demo/PROJECT1.EXE", "Project1"},
        {"a lower first letter stays lower", "c:\\demo\\pROJECT.exe", "project"},
        {"cut before the first dot", "/opt/Merge.Demo.exe", "Merge"},
        {"dots in folders do not count", "/home/a.b/sorter", "sorter"},
        {"Cyrillic is lowered too", "/opt/СОРТ.exe", "Сорт"},
        {"Ё and Ў are lowered", "D:\\ЁЁЎ.exe", "Ёёў"},
        {"Latin-1 capitals are lowered", "/opt/ÀÉÖ", "Àéö"},
        {"a name that starts with a dot", "/opt/.demo", ""},
        {"no folder at all", "MERGE.EXE", "Merge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.name;
}

} // namespace
