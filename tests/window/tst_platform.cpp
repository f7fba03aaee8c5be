// The window's layer over Qt, where no window is needed: the application's
// title, the error text, the locale's separator, the code page, the
// characters of key presses and the main icon.
#include <optional>
#include <string>

#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>

#include "window/Application.h"
#include "window/CodePage.h"
#include "window/DecimalSeparator.h"
#include "window/ErrorDisplay.h"
#include "window/KeyPress.h"

#if __has_include(<iconv.h>)
#include <iconv.h>
// Set only where the header exists; elsewhere the comparison with the system's table is skipped.
#define HAVE_ICONV 1
#endif

using namespace Qt::StringLiterals;

namespace {

#ifdef HAVE_ICONV

// The character of an 8-bit code by the system's own Windows-1251 table, or
// nothing where that table has none.
std::optional<char32_t> IconvChar(unsigned char code)
{
    // The LE names the byte order, so no byte order mark is written; a mark would fill the four
    // bytes of out before the character.
    iconv_t converter = iconv_open("UTF-32LE", "CP1251");
    // iconv_open reports an unknown code page by this value, not by null. All codes then come back
    // empty, which the caller notices at its end.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(code)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // One UTF-32 character fills out exactly, so any room left means that no whole character was
    // written.
    if (result == static_cast<size_t>(-1) || outLeft != 0)
        return std::nullopt;
    // The lowest byte comes first: code 0xC1 gives the bytes 11 04 00 00, which make U+0411.
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}
#endif

// Writes the codes as decimal numbers, so that control characters show in a failure: "\x16"
// becomes "22 ". No value and an empty string read differently, as the tests tell them apart.
QByteArray Printable(const std::optional<std::string>& codes)
{
    if (!codes)
        return "no character";
    QByteArray text;
    // Without the cast a code above 127 could print as negative: 0xC1 is 193, not -63.
    for (const char c : *codes)
        text += QByteArray::number(static_cast<unsigned char>(c)) + ' ';
    return text;
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data: such a slot runs first
// and fills the table for the test of the same name, which is then called once per row.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorText_data();
    void errorText();
    void separatorOf_data();
    void separatorOf();
    void codePageAgreesWithTheSystemTable();
    void codePageOutside_data();
    void codePageOutside();
    void typedChars_data();
    void typedChars();
    void mainIcon();
};

void TestPlatform::applicationTitle_data()
{
    // The names and types here must match the QFETCH lines of the test, which look the columns up
    // by name at run time.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("the program's own name") << u"/usr/bin/merge-demo"_s << u"merge-demo"_s;
    QTest::newRow("first letter kept, the rest lowered") << u"C:/Demo/PROJECT1.EXE"_s << u"Project1"_s;
    QTest::newRow("cut before the first dot") << u"/opt/Merge.Demo.exe"_s << u"Merge"_s;
    QTest::newRow("dots in folders do not count") << u"/home/a.b/sorter"_s << u"sorter"_s;
    QTest::newRow("Cyrillic is lowered too") << u"/opt/СОРТ.exe"_s << u"Сорт"_s;
    // Nothing stands before the first dot, so the title is empty. A null QString compares equal to
    // an empty one.
    QTest::newRow("a name that starts with a dot") << u"/opt/.demo"_s << QString();
}

void TestPlatform::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// The rows around the period, code 46, fix the rule: a message ending in a character above it
// gains a period, one ending in the period or below it does not. So / (47) gains one, while - (45)
// and ! (33) stay as they are.
void TestPlatform::errorText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("a letter gains the period") << "Floating point overflow"_ba << u"Floating point overflow."_s;
    QTest::newRow("a quote gains none")
        << "'1,,5' is not a valid floating point value"_ba << u"'1,,5' is not a valid floating point value."_s;
    QTest::newRow("a period stays single") << "Done."_ba << u"Done."_s;
    QTest::newRow("below the period: !") << "Stop!"_ba << u"Stop!"_s;
    QTest::newRow("below the period: -") << "a-"_ba << u"a-"_s;
    QTest::newRow("just above the period: /") << "a/"_ba << u"a/."_s;
    QTest::newRow("a digit gains it") << "code 7"_ba << u"code 7."_s;
    // In UTF-8 the last byte is 0xB0, which is 176; read as a signed char it would be -80 and fall
    // below the period.
    QTest::newRow("a byte above 127 gains it") << "ошибка"_ba << u"ошибка."_s;
    QTest::newRow("the empty message stays empty") << QByteArray() << QString();
}

void TestPlatform::errorText()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorText(std::string_view(message.constData(), message.size())), text);
}

void TestPlatform::separatorOf_data()
{
    QTest::addColumn<QString>("locale");
    // The separator is a single char, which cannot hold U+066B; the Arabic and Persian rows expect
    // the point in its place.
    QTest::addColumn<char>("separator");
    QTest::newRow("Russian: comma") << u"ru_RU"_s << ',';
    QTest::newRow("German: comma") << u"de_DE"_s << ',';
    QTest::newRow("US English: point") << u"en_US"_s << '.';
    QTest::newRow("Swiss German: point") << u"de_CH"_s << '.';
    QTest::newRow("C: point") << u"C"_s << '.';
    QTest::newRow("Arabic U+066B is not ASCII: point") << u"ar_EG"_s << '.';
    QTest::newRow("Persian U+066B is not ASCII: point") << u"fa_IR"_s << '.';
}

void TestPlatform::separatorOf()
{
    QFETCH(QString, locale);
    QFETCH(char, separator);
    QCOMPARE(SeparatorOf(QLocale(locale)), separator);
}

void TestPlatform::codePageAgreesWithTheSystemTable()
{
#ifndef HAVE_ICONV
    QSKIP("this system has no iconv to compare with");
#else
    // Without this flag a system whose iconv lacks the table would skip all 256 codes and the test
    // would pass without comparing anything.
    bool compared = false;
    for (int code = 0; code < 256; ++code) {
        const std::optional<char32_t> expected = IconvChar(static_cast<unsigned char>(code));
        if (!expected)
            continue; // 0x98 is free in the code page
        compared = true;
        // Each code is checked in both directions: 0xC1 must give U+0411, and U+0411 must give
        // 0xC1 again.
        const char16_t c = Cp1251Char(static_cast<unsigned char>(code));
        QVERIFY2(c == *expected, qPrintable(u"code %1: U+%2, expected U+%3"_s.arg(code)
                                                .arg(int(c), 4, 16, QChar(u'0'))
                                                .arg(int(*expected), 4, 16, QChar(u'0'))));
        QVERIFY2(Cp1251Code(*expected) == code, qPrintable(u"U+%1 gives %2, expected %3"_s
                                                               .arg(int(*expected), 4, 16, QChar(u'0'))
                                                               .arg(int(Cp1251Code(*expected)))
                                                               .arg(code)));
    }
    QVERIFY2(compared, "the system has no Windows-1251 table for iconv");
#endif
}

// Characters that Windows-1251 lacks must become a question mark, not a lookalike: ü does not turn
// into u, nor the fullwidth digit into 1. The emoji needs more than 16 bits, so a conversion that
// cut it to 0xF600 would look up another character.
void TestPlatform::codePageOutside_data()
{
    QTest::addColumn<uint>("character");
    QTest::newRow("u with diaeresis") << uint(0x00FC);
    QTest::newRow("Greek alpha") << uint(0x03B1);
    QTest::newRow("fullwidth digit one") << uint(0xFF11);
    QTest::newRow("arabic decimal separator") << uint(0x066B);
    QTest::newRow("emoji beyond the BMP") << uint(0x1F600);
}

void TestPlatform::codePageOutside()
{
    QFETCH(uint, character);
    QCOMPARE(Cp1251Code(char32_t(character)), static_cast<unsigned char>('?'));
}

void TestPlatform::typedChars_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // False expects no value at all, and codes is then ignored. True with empty codes, as in the
    // Alt+digit row, expects a value that holds no characters.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QByteArray>("codes");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // Fills the three input columns and returns the row by reference, so that each line below can
    // append its two expected columns to the same row.
    auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) -> QTestData& { return QTest::newRow(name) << key << modifiers << text; };
    row("digit", Qt::Key_5, none, u"5"_s) << true << "5"_ba;
    row("keypad digit", Qt::Key_5, Qt::KeypadModifier, u"5"_s) << true << "5"_ba;
    row("comma", Qt::Key_Comma, none, u","_s) << true << ","_ba;
    row("blank", Qt::Key_Space, none, u" "_s) << true << " "_ba;
    // The expected bytes are Windows-1251 codes, not UTF-8: Б is the single byte 0xC1.
    row("Cyrillic letter", 0x0411, shift, u"Б"_s) << true << "\xc1"_ba;
    row("numero sign", 0x2116, shift, u"№"_s) << true << "\xb9"_ba;
    row("outside the code page", Qt::Key_Udiaeresis, none, u"ü"_s) << true << "?"_ba;
    row("one press, two characters", Qt::Key_unknown, none, u"12"_s) << true << "12"_ba;
    row("Backspace", Qt::Key_Backspace, none, u"\b"_s) << true << "\b"_ba;
    // The text may be missing, so the character has to follow from the key. With Ctrl the same key
    // gives 0x7F instead of 0x08.
    row("Backspace without text", Qt::Key_Backspace, none, QString()) << true << "\b"_ba;
    row("Ctrl+Backspace", Qt::Key_Backspace, ctrl, QString()) << true << "\x7f"_ba;
    row("Enter", Qt::Key_Return, none, u"\r"_s) << true << "\r"_ba;
    row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s) << true << "\r"_ba;
    row("Escape", Qt::Key_Escape, none, u"\x1b"_s) << true << "\x1b"_ba;
    // The same press can carry the control character or the plain letter as its text; both must
    // give 0x16, which is the low five bits of V, 0x56.
    row("Ctrl+V under X11", Qt::Key_V, ctrl, u"\x16"_s) << true << "\x16"_ba;
    row("Ctrl+V from Qt Test", Qt::Key_V, ctrl, u"v"_s) << true << "\x16"_ba;
    // A letter with Ctrl gives its place in the alphabet: A is 1, C is 3 with or without Shift, Z
    // is 26 or 0x1A. The bracket, 0x5B, gives 0x1B by the same five bits.
    row("Ctrl+A", Qt::Key_A, ctrl, u"a"_s) << true << "\x01"_ba;
    row("Ctrl+Z", Qt::Key_Z, ctrl, u"z"_s) << true << "\x1a"_ba;
    row("Ctrl+Shift+C", Qt::Key_C, ctrl | shift, u"C"_s) << true << "\x03"_ba;
    row("Ctrl+[", Qt::Key_BracketLeft, ctrl, u"["_s) << true << "\x1b"_ba;
    // Ctrl together with Alt must not be taken for a Ctrl shortcut: the text counts, and the euro
    // sign is 0x88 in the code page.
    row("AltGr as Ctrl+Alt types", Qt::Key_E, ctrl | alt, u"€"_s) << true << "\x88"_ba;
    row("Alt+digit goes to the menu", Qt::Key_5, alt, u"5"_s) << true << QByteArray();
    row("Ctrl+digit", Qt::Key_5, ctrl, u"5"_s) << false << QByteArray();
    // From here on some keys bring a text that must not count: Tab has \t, and Delete can have
    // 0x7F, the very code expected of Ctrl+Backspace. Only the key tells them apart.
    row("Tab", Qt::Key_Tab, none, u"\t"_s) << false << QByteArray();
    row("Shift+Tab", Qt::Key_Backtab, shift, QString()) << false << QByteArray();
    row("Delete under X11", Qt::Key_Delete, none, u"\x7f"_s) << false << QByteArray();
    row("Shift+Delete", Qt::Key_Delete, shift, u"\x7f"_s) << false << QByteArray();
    row("Shift+Insert", Qt::Key_Insert, shift, QString()) << false << QByteArray();
    row("Ctrl+Insert", Qt::Key_Insert, ctrl, QString()) << false << QByteArray();
    row("Left", Qt::Key_Left, none, QString()) << false << QByteArray();
    row("Shift+Home", Qt::Key_Home, shift, QString()) << false << QByteArray();
    row("F2", Qt::Key_F2, none, QString()) << false << QByteArray();
    row("dead key", Qt::Key_Dead_Acute, none, QString()) << false << QByteArray();
    row("Shift alone", Qt::Key_Shift, shift, QString()) << false << QByteArray();
}

void TestPlatform::typedChars()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(QByteArray, codes);

    // The event is built by hand and passed straight to the function, so no window or focus is
    // involved.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    const std::optional<std::string> result = TypedChars(event);
    // Compared as optionals, so an empty string and no value are different results.
    const std::optional<std::string> expected =
        typed ? std::optional<std::string>(codes.toStdString()) : std::nullopt;
    QVERIFY2(result == expected,
             qPrintable(u"got %1, expected %2"_s.arg(Printable(result), Printable(expected))));
}

void TestPlatform::mainIcon()
{
    const QIcon icon = MainIcon();
    for (const int size : {16, 24, 32, 48, 128, 256}) {
        // The sizes are asked for first because an icon can scale a larger image down, so a pixmap
        // of the right size alone would not prove that the image exists.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(u"no image of %1"_s.arg(size)));
        // The ratio of 1.0 keeps the pixmap at exactly size pixels on a high-density screen too.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // The corners are clear and the middle is drawn.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Alpha runs from 0, clear, to 255, opaque; for 16 the middle pixel is at 8,8.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

// Supplies main with an application object, which the pixmaps of mainIcon need. The include after
// it brings in the meta-object code that moc makes for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
