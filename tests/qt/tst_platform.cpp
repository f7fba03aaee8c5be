// The window's layer over Qt, where no window is needed: the locale's
// separator, the characters of key presses and the main icon.
#include <optional>
#include <string>

#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>

#include "window/qt/Events.h"
#include "window/qt/Platform.h"

using namespace Qt::StringLiterals;
using namespace mergedemo;

namespace {

QByteArray Printable(const std::optional<std::string>& codes)
{
    if (!codes)
        return "no character";
    QByteArray text;
    for (const char c : *codes)
        text += QByteArray::number(static_cast<unsigned char>(c)) + ' ';
    return text;
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void separatorOf_data();
    void separatorOf();
    void typedChars_data();
    void typedChars();
    void mainIcon();
};

void TestPlatform::separatorOf_data()
{
    QTest::addColumn<QString>("locale");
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
    QCOMPARE(LocaleSeparator(QLocale(locale)), separator);
}

void TestPlatform::typedChars_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QByteArray>("codes");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) -> QTestData& { return QTest::newRow(name) << key << modifiers << text; };
    row("digit", Qt::Key_5, none, u"5"_s) << true << "5"_ba;
    row("keypad digit", Qt::Key_5, Qt::KeypadModifier, u"5"_s) << true << "5"_ba;
    row("comma", Qt::Key_Comma, none, u","_s) << true << ","_ba;
    row("blank", Qt::Key_Space, none, u" "_s) << true << " "_ba;
    row("Cyrillic letter", 0x0411, shift, u"Б"_s) << true << "\xc1"_ba;
    row("numero sign", 0x2116, shift, u"№"_s) << true << "\xb9"_ba;
    row("outside the code page", Qt::Key_Udiaeresis, none, u"ü"_s) << true << "?"_ba;
    row("one press, two characters", Qt::Key_unknown, none, u"12"_s) << true << "12"_ba;
    row("Backspace", Qt::Key_Backspace, none, u"\b"_s) << true << "\b"_ba;
    row("Backspace without text", Qt::Key_Backspace, none, QString()) << true << "\b"_ba;
    row("Ctrl+Backspace", Qt::Key_Backspace, ctrl, QString()) << true << "\x7f"_ba;
    row("Enter", Qt::Key_Return, none, u"\r"_s) << true << "\r"_ba;
    row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s) << true << "\r"_ba;
    row("Escape", Qt::Key_Escape, none, u"\x1b"_s) << true << "\x1b"_ba;
    row("Ctrl+V under X11", Qt::Key_V, ctrl, u"\x16"_s) << true << "\x16"_ba;
    row("Ctrl+V from Qt Test", Qt::Key_V, ctrl, u"v"_s) << true << "\x16"_ba;
    row("Ctrl+A selects, types nothing", Qt::Key_A, ctrl, u"a"_s) << false << QByteArray();
    row("Ctrl+Z", Qt::Key_Z, ctrl, u"z"_s) << true << "\x1a"_ba;
    row("Ctrl+Shift+C", Qt::Key_C, ctrl | shift, u"C"_s) << true << "\x03"_ba;
    row("Ctrl+[", Qt::Key_BracketLeft, ctrl, u"["_s) << true << "\x1b"_ba;
    row("AltGr as Ctrl+Alt types", Qt::Key_E, ctrl | alt, u"€"_s) << true << "\x88"_ba;
    row("Alt+digit goes to the menu", Qt::Key_5, alt, u"5"_s) << true << QByteArray();
    row("Ctrl+digit", Qt::Key_5, ctrl, u"5"_s) << false << QByteArray();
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

    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    std::string eventText;
    const std::optional<std::string> result = KeyCodes(KeyOf(event, eventText));
    const std::optional<std::string> expected =
        typed ? std::optional<std::string>(codes.toStdString()) : std::nullopt;
    QVERIFY2(result == expected,
             qPrintable(u"got %1, expected %2"_s.arg(Printable(result), Printable(expected))));
}

void TestPlatform::mainIcon()
{
    const QIcon icon = MainIcon();
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(u"no image of %1"_s.arg(size)));
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // The corners are clear and the middle is drawn.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
