// The window's layer over Qt, where no window is needed: the locale's
// separator, the characters of key presses, the main icon, and where the
// link's address leads and what the desktop's opener receives of it.
#include <optional>
#include <string>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "window/qt/Events.h"
#include "window/qt/Platform.h"

using namespace Qt::StringLiterals;
using namespace mergedemo;

namespace {

// Renders a result of the key conversion for a failure message, with each code as a decimal
// number, since many are control characters that would not show. A missing result reads "no
// character", while an empty string gives an empty text, so the two cases stay apart.
QByteArray Printable(const std::optional<std::string>& codes)
{
    if (!codes)
        return "no character";
    QByteArray text;
    // The cast keeps codes above 127 positive where char is signed: 0xC1 prints as 193, not -63.
    for (const char c : *codes)
        text += QByteArray::number(static_cast<unsigned char>(c)) + ' ';
    return text;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// fills the rows for its namesake, which then runs once per row. The order matters for the last
// two: the xdg-open test has to run before StartApplication is called, because that call changes
// who receives a page of the site.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void separatorOf_data();
    void separatorOf();
    void typedChars_data();
    void typedChars();
    void mainIcon();
    void siteFolder_data();
    void siteFolder();
    void addressToOpen_data();
    void addressToOpen();
    void xdgOpenReceivesTheWholeAddress();
    void theProgramHandsThePageToTheBrowserWhole();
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
    // A QLocale made from a name takes its data from Qt itself, so the rows hold whatever LC_ALL
    // says and whichever locales the system has installed.
    QCOMPARE(LocaleSeparator(QLocale(locale)), separator);
}

// Three outcomes are told apart: typed with codes, typed with no codes (the key counts as a
// character press but yields nothing), and not typed at all. The codes are single bytes of
// Windows-1251, so "Б" is 0xC1, and a character without a place there becomes "?".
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
    // Fills the three input columns and returns the row, so that each call goes on with the two
    // expected values. The typed parameter turns a single flag such as Qt::KeypadModifier into
    // Qt::KeyboardModifiers, the exact type that the column demands.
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
    // The same key can bring different text: X11 delivers the control character, Qt Test the plain
    // letter. Both must give 0x16, which is the low five bits of "V" (0x56 & 0x1F).
    row("Ctrl+V from Qt Test", Qt::Key_V, ctrl, u"v"_s) << true << "\x16"_ba;
    row("Ctrl+A selects, types nothing", Qt::Key_A, ctrl, u"a"_s) << false << QByteArray();
    row("Ctrl+Z", Qt::Key_Z, ctrl, u"z"_s) << true << "\x1a"_ba;
    row("Ctrl+Shift+C", Qt::Key_C, ctrl | shift, u"C"_s) << true << "\x03"_ba;
    row("Ctrl+[", Qt::Key_BracketLeft, ctrl, u"["_s) << true << "\x1b"_ba;
    // With Alt held too, Ctrl no longer makes a control code: the text counts as typed, and "€" is
    // 0x88 in the code page.
    row("AltGr as Ctrl+Alt types", Qt::Key_E, ctrl | alt, u"€"_s) << true << "\x88"_ba;
    // The expected value is present but empty, unlike that of Ctrl+digit in the next row, which is
    // absent.
    row("Alt+digit goes to the menu", Qt::Key_5, alt, u"5"_s) << true << QByteArray();
    row("Ctrl+digit", Qt::Key_5, ctrl, u"5"_s) << false << QByteArray();
    row("Tab", Qt::Key_Tab, none, u"\t"_s) << false << QByteArray();
    row("Shift+Tab", Qt::Key_Backtab, shift, QString()) << false << QByteArray();
    // The text alone cannot decide: it is the 0x7F that Ctrl+Backspace gives as a code, yet Delete
    // must give none.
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
    // The comparison is between optionals, so a missing result never equals an empty string, and
    // the Alt+digit row fails if KeyCodes returns nothing there.
    const std::optional<std::string> expected =
        typed ? std::optional<std::string>(codes.toStdString()) : std::nullopt;
    QVERIFY2(result == expected,
             qPrintable(u"got %1, expected %2"_s.arg(Printable(result), Printable(expected))));
}

void TestPlatform::mainIcon()
{
    const QIcon icon = MainIcon();
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        // The list of sizes is checked first because QIcon::pixmap may scale a larger image down,
        // which would hide a missing one.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(u"no image of %1"_s.arg(size)));
        // The ratio of 1.0 asks for exactly size by size pixels, whatever scale factor the run
        // has.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // The corners are clear and the middle is drawn.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

// Folders made below a scratch folder: the program's, and the site folders
// that exist; the site expected, all relative to the scratch folder.
void TestPlatform::siteFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("sites");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed under a prefix")
        << u"usr/bin"_s << QStringList{u"usr/share/merge-demo/site"_s} << u"usr/share/merge-demo/site"_s;
    // From src/build-run/app the installed place would be src/build-run/share/merge-demo/site,
    // which is not made here, so the search goes on to build-web beside the build folder: two
    // levels up, then build-web/site.
    QTest::newRow("run from the build folder")
        << u"src/build-run/app"_s << QStringList{u"src/build-web/site"_s} << u"src/build-web/site"_s;
    QTest::newRow("installed beats the build's")
        << u"src/build/app"_s << QStringList{u"src/build/share/merge-demo/site"_s, u"src/build-web/site"_s}
        << u"src/build/share/merge-demo/site"_s;
    QTest::newRow("none: the installed one all the same")
        << u"opt/md/bin"_s << QStringList{} << u"opt/md/share/merge-demo/site"_s;
    // Two levels up from opt/md/bin is opt, so only opt/build-web/site would count. The two
    // folders made here lie one level too high and one too low.
    QTest::newRow("a build's site elsewhere does not count")
        << u"opt/md/bin"_s << QStringList{u"build-web/site"_s, u"opt/md/build-web/site"_s}
        << u"opt/md/share/merge-demo/site"_s;
}

void TestPlatform::siteFolder()
{
    QFETCH(QString, program);
    QFETCH(QStringList, sites);
    QFETCH(QString, expected);
    // Each row gets a scratch folder of its own, removed when the function ends, so no site of an
    // earlier row can be found.
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir root(scratch.path());
    QVERIFY(root.mkpath(program));
    for (const QString& site : sites)
        QVERIFY(root.mkpath(site));
    // The paths are compared as text, so SiteFolder must return one with its ".." steps already
    // resolved.
    QCOMPARE(SiteFolder(root.filePath(program)), root.filePath(expected));
}

void TestPlatform::addressToOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("the method's page")
        << u"sort_sliyaniem/index.html"_s << u"/usr/bin"_s
        << "file:///usr/share/merge-demo/site/sort_sliyaniem/index.html"_ba;
    QTest::newRow("the page on two progressions")
        << u"sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"_s << u"/usr/bin"_s
        << "file:///usr/share/merge-demo/site/sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"_ba;
    // The folder is plain text and gets encoded, while the address arrives with its escapes and
    // must keep them: encoding it again would turn %D0 into %25D0.
    QTest::newRow("escapes kept, a folder with a blank and Cyrillic")
        << u"sort_sliyaniem/index.html#a=2;%D0%B1;1&b=%202;0;1&k=0"_s << u"/home/Мой урок/bin"_s
        << "file:///home/%D0%9C%D0%BE%D0%B9%20%D1%83%D1%80%D0%BE%D0%BA/share/merge-demo/site/"
           "sort_sliyaniem/index.html#a=2;%D0%B1;1&b=%202;0;1&k=0"_ba;
    QTest::newRow("a web address as it is")
        << u"https://example.net/merge#a=3;0;2&b=2;2;1&k=0"_s << u"/usr/bin"_s
        << "https://example.net/merge#a=3;0;2&b=2;2;1&k=0"_ba;
}

void TestPlatform::addressToOpen()
{
    QFETCH(QString, address);
    QFETCH(QString, program);
    QFETCH(QByteArray, expected);
    QCOMPARE(AddressToOpen(address, program).toEncoded(), expected);
}

// A stand-in for the program name, first on PATH in bin: it writes the
// count of its arguments and each on a line of its own into the file whose
// path it returns.
QString StandIn(const QTemporaryDir& bin, const QString& name)
{
    const QString record = bin.filePath(name + u".arguments"_s);
    QFile opener(bin.filePath(name));
    // An empty path reports the failure to the caller, which checks it, as QVERIFY cannot be used
    // in a function that returns a value.
    if (!opener.open(QIODevice::WriteOnly))
        return {};
    // The script writes to a .part file and renames it at the end, so once the record exists it is
    // complete. The tests rely on this, as they wait only for the file to appear.
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"$0.part\" && mv \"$0.part\" " +
                 QFile::encodeName(record) + "\n");
    // Closing writes the script out in full before anything can start it.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
    return record;
}

// A record that cannot be read gives a text that no expected value equals, so the comparison fails
// and shows why.
QByteArray Recorded(const QString& record)
{
    QFile got(record);
    return got.open(QIODevice::ReadOnly) ? got.readAll() : QByteArray("nothing recorded");
}

// The page on two progressions, as the program's folder gives it.
QByteArray PageWithFragment()
{
    const QString site = QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share/merge-demo/site"_s);
    // Only the folder is encoded. The rest is appended as bytes, so "#", ";" and "&" stand in the
    // expected address exactly as in the one passed to OpenAddress.
    return QUrl::fromLocalFile(site).toEncoded() + "/sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0";
}

// On a desktop's platform (xcb, under xvfb-run) a page of the site goes
// through xdg-open: a stand-in for it writes down its arguments, which must
// hold the whole address, the fragment with the progressions included.
void TestPlatform::xdgOpenReceivesTheWholeAddress()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("xdg-open is the opener of a desktop's platform (xcb)");
    const QTemporaryDir bin;
    const QString record = StandIn(bin, u"xdg-open"_s);
    QVERIFY(!record.isEmpty());
    OpenAddress(u"sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"_s);
    // The opener is a process of its own, so its record may appear some time after OpenAddress has
    // returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    // The leading 1 is the count of arguments: an address split at a ";" or "&" on its way through
    // a shell would not arrive as one whole argument.
    QCOMPARE(Recorded(record), "1\n" + PageWithFragment() + "\n");
}

// Once the program has started, the page with a fragment goes to the
// system's browser instead, which xdg-open would not give the fragment.
void TestPlatform::theProgramHandsThePageToTheBrowserWhole()
{
    const QTemporaryDir bin;
    const QString record = StandIn(bin, u"sensible-browser"_s);
    QVERIFY(!record.isEmpty());
    StartApplication(*qApp);
    OpenAddress(u"sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"_s);
    // This stands before the wait because a failed check leaves the function at once, and a
    // handler for file addresses would then stay set.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    QCOMPARE(Recorded(record), "1\n" + PageWithFragment() + "\n");
}

// The application object is created before the first slot runs, which the icon's pixmaps, qApp and
// applicationDirPath need.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
