// The window under hostile use, end to end through key events, the clipboard
// and clicks, with every message box read and closed as it appears:
//
// - session: thousands of events drawn from one seed: keys of every kind typed
//   into the six fields, random texts pasted with Shift+Insert, cuts, clicks
//   and the five buttons. The test reads plain texts itself (decimal counts,
//   decimal numbers, empty fields) and knows what a show of them must write;
//   of any other text it checks what holds of every show. It keeps the line
//   each group last showed and checks each merge's line against the two.
// - hostilePaste: texts that no key filter lets through, pasted into each
//   field in turn: each show ends in one clear message and changes nothing.
//
// ctest runs the session with its fixed seed; rerun another with
//   SESSION_SEED=<seed> SESSION_EVENTS=<count> tst_session session
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "window/qt/MainWindow.h"
#include "ModalBoxes.h"
#include "window/qt/Platform.h"

using namespace mergedemo;

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint32_t kSessionSeed = 20261216;
constexpr int kSessionEvents = 5000;

// A text with its control characters written as \xNN, for failure messages.
QString Visible(const QString& text, qsizetype limit = 60)
{
    QString shown;
    for (const QChar c : text.left(limit)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    if (text.size() > limit)
        shown += u"…(%1 characters)"_s.arg(text.size());
    return shown;
}

// The program's two messages.
const QString kEnterData = u"Введите данные."_s;
const QString kCountTooLarge = u"Размерность не должна быть более 99."_s;

// A memo's numbers: each followed by three blanks, "1   1,5   2   ".
QStringList Entries(const QString& line)
{
    return line.split(u"   "_s, Qt::SkipEmptyParts);
}

// Whether line is its numbers each followed by three blanks, and nothing else.
bool WellFormed(const QString& line)
{
    const QStringList entries = Entries(line);
    return line == (entries.isEmpty() ? QString() : entries.join(u"   "_s) + u"   "_s);
}

// One shown number read by the C++ library with the comma of this session's
// locale: "-2,5", "1E15", "9,9E-5". A point, blanks, INF or NAN do not read.
std::optional<double> Read(const QString& text)
{
    if (text.contains(u'.'))
        return std::nullopt;
    const std::string plain = QString(text).replace(u',', u'.').toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The numbers of a result line, or nothing where one does not read.
std::optional<std::vector<double>> Numbers(const QString& line)
{
    std::vector<double> values;
    for (const QString& text : Entries(line)) {
        const std::optional<double> value = Read(text);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// What a show of a group's three texts must end in, as far as this test
// reads them on its own: an empty field, a count of decimal digits, a first
// element and a step of at most 15 digits before and after the comma. Any
// other text (blanks, signs, hexadecimal, exponents) leaves it Unknown.
struct Outcome {
    enum class Kind { Unknown, Line, Message, Error } kind = Kind::Unknown;
    QString text; // the box's text of a Message or an Error
    int count = 0;
    double first = 0;
    double step = 0;
};

Outcome ExpectedShow(const QStringList& texts)
{
    using Kind = Outcome::Kind;
    for (const QString& text : texts) {
        if (text.isEmpty())
            return {Kind::Message, kEnterData};
    }
    static const QRegularExpression digits(u"\\A0*([0-9]*)\\z"_s);
    static const QRegularExpression plain(u"\\A-?[0-9]{1,15}(,[0-9]{1,15})?\\z"_s);
    const QRegularExpressionMatch count = digits.match(texts[0]);
    if (!count.hasMatch())
        return {};
    // The count converts first: beyond 32 bits it fails whatever follows.
    const QString significant = count.captured(1);
    if (significant.size() > 10 || significant.toLongLong() > 2147483647)
        return {Kind::Error, u"'%1' is not a valid integer value."_s.arg(texts[0])};
    if (!plain.match(texts[1]).hasMatch() || !plain.match(texts[2]).hasMatch())
        return {};
    if (significant.toLongLong() > 99)
        return {Kind::Message, kCountTooLarge};
    return {Kind::Line, {}, significant.toInt(), Read(texts[1]).value(), Read(texts[2]).value()};
}

// Where a line differs from the progression of count numbers from first on:
// each the previous one plus step, added in the long double and stored as a
// double. The line shows 15 digits, and the program reads the texts its own
// way, so a number may stray by a few units of its 15th digit or of those of
// the first element and the steps that made it. Whole numbers below 10^15
// from a whole first element and step are exact, and shown as plain digits.
QString Progression(const QString& line, const Outcome& show)
{
    const QStringList entries = Entries(line);
    if (entries.size() != show.count)
        return u"%1 numbers instead of %2"_s.arg(entries.size()).arg(show.count);
    const bool whole = show.first == std::trunc(show.first) && show.step == std::trunc(show.step);
    double element = show.first;
    for (int k = 0; k < show.count; ++k) {
        if (k > 0)
            element = static_cast<double>(static_cast<long double>(element) + show.step);
        const std::optional<double> value = Read(entries[k]);
        const double room = 1e-14 * (std::fabs(element) + std::fabs(show.first) + k * std::fabs(show.step));
        const bool plain = whole && std::fabs(element) < 1e15;
        if (!value || std::fabs(*value - element) > room ||
            (plain && entries[k] != QString::number(static_cast<qint64>(element))))
            return u"number %1 is '%2', not %3"_s.arg(k + 1).arg(entries[k]).arg(element, 0, 'g', 17);
    }
    return {};
}

// Whether merged can be the simple merge of first and second: the numbers of
// both, each line's in its order, each taken while it is not greater than the
// other line's front. Numbers that read the same may be doubles that differ
// beyond the 15 digits shown, so of those either may go first.
bool IsMergeOf(const QString& merged, const QString& first, const QString& second)
{
    const QStringList a = Entries(first);
    const QStringList b = Entries(second);
    const QStringList c = Entries(merged);
    const std::optional<std::vector<double>> va = Numbers(first);
    const std::optional<std::vector<double>> vb = Numbers(second);
    if (!va || !vb || c.size() != a.size() + b.size())
        return false;
    const qsizetype n1 = a.size();
    const qsizetype n2 = b.size();
    // reached[i][j]: c's first i + j numbers can be a's first i and b's first j.
    std::vector<std::vector<bool>> reached(n1 + 1, std::vector<bool>(n2 + 1, false));
    reached[0][0] = true;
    for (qsizetype i = 0; i <= n1; ++i) {
        for (qsizetype j = 0; j <= n2; ++j) {
            if (!reached[i][j] || i + j == c.size())
                continue;
            const QString& next = c[i + j];
            if (i < n1 && next == a[i] && (j == n2 || (*va)[i] <= (*vb)[j]))
                reached[i + 1][j] = true;
            if (j < n2 && next == b[j] && (i == n1 || (*vb)[j] <= (*va)[i]))
                reached[i][j + 1] = true;
        }
    }
    return reached[n1][n2];
}

// A field's text after text went in at the caret or over the selection
// [start, end), as far as the field's length limit allows.
QString Inserted(const QLineEdit* edit, const QString& before, int start, int end, const QString& text)
{
    const qsizetype room = edit->maxLength() - (before.size() - (end - start));
    return before.left(start) + text.left(std::max<qsizetype>(room, 0)) + before.mid(end);
}

bool Ascending(std::span<const double> values)
{
    return std::is_sorted(values.begin(), values.end());
}

// The three messages that end a show by an error, as the error display
// writes them, and the program's two own messages.
bool IsErrorText(const QString& text)
{
    static const QRegularExpression conversion(
        u"\\A'.*' is not a valid (integer|floating point) value\\.\\z"_s,
        QRegularExpression::DotMatchesEverythingOption);
    return conversion.match(text).hasMatch() || text == u"Floating point overflow."_s;
}

bool IsProgramMessage(const QString& text)
{
    return text == kEnterData || text == kCountTooLarge;
}

// Whether a conversion's error names a text of the group that could fail so:
// the count as an integer, the first element or the step as a floating point
// value.
bool QuotesItsField(const QString& error, const QStringList& texts)
{
    static const QRegularExpression conversion(u"\\A'(.*)' is not a valid (integer|floating point) value\\.\\z"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = conversion.match(error);
    if (!match.hasMatch())
        return error == u"Floating point overflow."_s;
    const QString quoted = match.captured(1);
    if (match.captured(2) == u"integer"_s)
        return quoted == texts[0];
    return quoted == texts[1] || quoted == texts[2];
}

// One hostile text and what its show must end in, in a count field and in a
// first-element or step field.
enum class Expect { NotInteger, NotFloat, Overflow, CountMessage, Ordinary };

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void session();
    void hostilePaste_data();
    void hostilePaste();

private:
    QLineEdit* Edit(int n) const { return Find<QLineEdit>(u"Edit%1"_s.arg(n)); }
    QPlainTextEdit* Memo(int n) const { return Find<QPlainTextEdit>(u"Memo%1"_s.arg(n)); }
    QPushButton* Button(int n) const { return Find<QPushButton>(u"Button%1"_s.arg(n)); }
    template <class T>
    T* Find(const QString& name) const
    {
        T* control = form->findChild<T*>(name);
        if (control == nullptr)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    // The session's steps. Each returns what went wrong, or an empty text.
    enum class Effect { Type, Backspace, Delete, Nothing };
    struct Key {
        QString description;
        Effect effect;
        QChar typed; // the character the key types, for Effect::Type
    };
    Key TypeCharacter(QLineEdit* edit);
    Key TypeCyrillic(QLineEdit* edit);
    Key PressChord(QLineEdit* edit);
    Key PressDeletion(QLineEdit* edit);
    Key MoveCaret(QLineEdit* edit);
    Key PressTab(QLineEdit* edit);
    Key ClickMouse(QLineEdit* edit);
    bool Admitted(int field, QChar c);
    QString CheckKey(const Key& key, const QString& before, const QString& after, int start, int end,
                     const QLineEdit* edit);
    QString TypeKey(int field);
    QString Paste(int field, bool replace);
    QString ClickButton(int n);
    QString CheckWindow() const;

    QString RandomText();
    int Pick(int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

    QString FieldTexts() const;
    QString ExpectShow(int group, const QStringList& texts, const QList<Box>& boxes, const QString& memoBefore);
    QString ExpectMerge(const QList<Box>& boxes);

    std::unique_ptr<MainWindow> form;
    std::mt19937 random;
    // The line each group's memo took at its last show that wrote one: what
    // the group's array holds, which the clear button leaves.
    QString shown[2];
    int lastField = 1;
    std::deque<QString> recent; // the last events, for a failure message
    // What the session went through, told at its end.
    struct {
        int lines = 0, messages = 0, errors = 0, known = 0, merges = 0, ascendingMerges = 0, randomRuns = 0;
    } seen;
};

// The offscreen platform warns at every message box that it cannot pass on
// size hints; the warning says nothing about the program.
QtMessageHandler defaultHandler = nullptr;

void SkipPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == u"This plugin does not support propagateSizeHints()"_s)
        return;
    defaultHandler(type, context, message);
}

void TestSession::initTestCase()
{
    defaultHandler = qInstallMessageHandler(SkipPlatformNoise);
    StartApplication(*qApp);
    QVERIFY2(QLocale::system().decimalPoint() == u","_s,
             "ctest runs this under LC_ALL=ru_RU.UTF-8, whose separator is the comma");
}

void TestSession::init()
{
    QApplication::clipboard()->clear();
    form = std::make_unique<MainWindow>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(form->Separator(), ','); // the locale's
}

void TestSession::cleanup()
{
    form.reset();
}

QString TestSession::FieldTexts() const
{
    QString texts;
    for (int n = 1; n <= 6; ++n)
        texts += u" Edit%1='%2'"_s.arg(n).arg(Visible(Edit(n)->text(), 24));
    return texts;
}

QString TestSession::RandomText()
{
    static const QString alphabet = u"0123456789,.-+ Ee$xXабЕ\t\n\r\x01\x1b\x7f\u00a0€"_s + QChar(u'\0');
    static const QStringList hostile = {
        QString(10000, u'9'), u"1"_s + QString(309, u'0'), u"1E4999"_s, u"1E5000"_s, u"1E308"_s,
        u"-1E308"_s, u"1,7976931348623E308"_s, u"4,9E-324"_s, u"INF"_s, u"NAN"_s, u"$FFFFFFFF"_s,
        u"$80000000"_s, u"2147483648"_s, u"-2147483648"_s, u"-1"_s, u"99"_s, u"100"_s, u","_s, u"-"_s,
    };
    const QChar separator = QChar::fromLatin1(form->Separator());
    switch (Pick(10)) {
    case 0:
    case 1:
    case 2: { // a count, now and then in an unusual but valid form
        QString count = QString::number(Pick(111));
        switch (Pick(8)) {
        case 0: return u"00"_s + count;
        case 1: return u" +"_s + count;
        case 2: return u"$"_s + QString::number(Pick(111), 16).toUpper();
        default: return count;
        }
    }
    case 3:
    case 4:
    case 5: { // a number, now and then negative or with an exponent
        QString number = Pick(4) == 0 ? u"-"_s : QString();
        number += QString::number(Pick(1000));
        if (Pick(2) == 0)
            number += (Pick(8) == 0 ? QChar(u'.') : separator) + QString::number(Pick(100));
        if (Pick(6) == 0)
            number += u"E"_s + (Pick(2) == 0 ? u"-"_s : QString()) + QString::number(Pick(400));
        return number;
    }
    case 6:
    case 7: { // anything of the alphabet
        QString text;
        for (int k = 1 + Pick(8); k > 0; --k)
            text += alphabet[Pick(int(alphabet.size()))];
        return text;
    }
    case 8:
        return hostile[Pick(int(hostile.size()))];
    default:
        return Pick(2) == 0 ? QString() : u" "_s;
    }
}

// The keys a user presses in a field, each with what it must do there.
TestSession::Key TestSession::TypeCharacter(QLineEdit* edit)
{
    static const QString printable = u"0123456789,.-+ Ee$xXaz'"_s;
    const QChar c = Pick(2) == 0 ? QChar(u'0' + Pick(10)) : printable[Pick(int(printable.size()))];
    QTest::keyClick(edit, c.toLatin1());
    return {u"types '%1'"_s.arg(c), Effect::Type, c};
}

TestSession::Key TestSession::TypeCyrillic(QLineEdit* edit)
{
    static const QString cyrillic = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяЁЖЯ"_s;
    const QChar c = cyrillic[Pick(int(cyrillic.size()))];
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    return {u"types '%1'"_s.arg(c), Effect::Type, c};
}

// Keys that make control characters, and Alt with a digit: none reaches the
// field.
TestSession::Key TestSession::PressChord(QLineEdit* edit)
{
    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Chord chords[] = {
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},        {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Enter"},
        {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"}, {Qt::Key_5, Qt::AltModifier, "Alt+5"},
    };
    const Chord& chord = chords[Pick(int(std::size(chords)))];
    QTest::keyClick(edit, chord.key, chord.modifiers);
    return {QString::fromLatin1(chord.name), Effect::Nothing, {}};
}

TestSession::Key TestSession::PressDeletion(QLineEdit* edit)
{
    if (Pick(2) == 0) {
        QTest::keyClick(edit, Qt::Key_Backspace);
        return {u"Backspace"_s, Effect::Backspace, {}};
    }
    QTest::keyClick(edit, Qt::Key_Delete);
    return {u"Delete"_s, Effect::Delete, {}};
}

// The caret moves, with Shift selecting.
TestSession::Key TestSession::MoveCaret(QLineEdit* edit)
{
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
    const Qt::Key key = keys[Pick(4)];
    const bool shift = Pick(2) == 0;
    QTest::keyClick(edit, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    return {u"%1key %2"_s.arg(shift ? u"Shift+"_s : QString()).arg(int(key), 0, 16), Effect::Nothing, {}};
}

// Tab and Shift+Tab move on; the next field takes the keys.
TestSession::Key TestSession::PressTab(QLineEdit* edit)
{
    const bool back = Pick(2) == 0;
    QTest::keyClick(edit, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    for (int n = 1; n <= 6; ++n) {
        if (QApplication::focusWidget() == Edit(n))
            lastField = n;
    }
    return {back ? u"Shift+Tab"_s : u"Tab"_s, Effect::Nothing, {}};
}

// The mouse puts the caret somewhere, or selects a word.
TestSession::Key TestSession::ClickMouse(QLineEdit* edit)
{
    const QPoint at(2 + Pick(edit->width() - 4), edit->height() / 2);
    if (Pick(3) == 0)
        QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    return {u"mouse at %1"_s.arg(at.x()), Effect::Nothing, {}};
}

// Whether the field's filter lets the typed character through: the digits
// into every field, the comma into the first elements and steps, nothing else.
bool TestSession::Admitted(int field, QChar c)
{
    const bool count = field == 1 || field == 4;
    return (c >= u'0' && c <= u'9') || (!count && c == u',');
}

QString TestSession::TypeKey(int field)
{
    QLineEdit* edit = Edit(field);
    const QString before = edit->text();
    const int start = edit->hasSelectedText() ? int(edit->selectionStart()) : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? start + int(edit->selectedText().size()) : start;

    using Press = Key (TestSession::*)(QLineEdit*);
    // Characters most often, so that the fields fill.
    static const Press presses[] = {
        &TestSession::TypeCharacter, &TestSession::TypeCharacter, &TestSession::TypeCharacter,
        &TestSession::TypeCharacter, &TestSession::TypeCyrillic,  &TestSession::PressChord,
        &TestSession::PressDeletion, &TestSession::PressDeletion, &TestSession::MoveCaret,
        &TestSession::MoveCaret,     &TestSession::PressTab,      &TestSession::ClickMouse,
    };
    Key key = (this->*presses[Pick(int(std::size(presses)))])(edit);
    recent.push_back(u"Edit%1: %2"_s.arg(field).arg(key.description));
    if (key.effect == Effect::Type && !Admitted(field, key.typed))
        key.effect = Effect::Nothing; // the filter drops it: the field never sees it
    return CheckKey(key, before, edit->text(), start, end, edit);
}

// The field's text after a key: the character inserted at the caret or over
// the selection, the selection or one character at the caret removed, or
// nothing changed.
QString TestSession::CheckKey(const Key& key, const QString& before, const QString& after, int start, int end,
                              const QLineEdit* edit)
{
    switch (key.effect) {
    case Effect::Type:
        if (after != Inserted(edit, before, start, end, QString(key.typed)))
            return u"a typed character was not inserted at the caret: '%1' became '%2'"_s.arg(Visible(before),
                                                                                           Visible(after));
        break;
    case Effect::Backspace:
    case Effect::Delete: {
        const qsizetype removed = before.size() - after.size();
        bool right;
        if (end > start)
            right = after == before.left(start) + before.mid(end);
        else if (key.effect == Effect::Backspace)
            right = removed >= 0 && removed <= start && after == before.left(start - removed) + before.mid(start);
        else
            right = removed >= 0 && after == before.left(start) + before.mid(start + removed);
        if (!right)
            return u"Backspace or Delete did more than remove at the caret: '%1' became '%2'"_s.arg(
                Visible(before), Visible(after));
        break;
    }
    case Effect::Nothing:
        if (after != before)
            return u"a key that types nothing here changed the field: '%1' became '%2'"_s.arg(Visible(before),
                                                                                            Visible(after));
        break;
    }
    return {};
}

QString TestSession::Paste(int field, bool replace)
{
    QLineEdit* edit = Edit(field);
    const QString text = RandomText();
    QApplication::clipboard()->setText(text);
    if (replace) { // select the whole text first, as a user would
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    }
    const QString before = edit->text();
    const int start = edit->hasSelectedText() ? int(edit->selectionStart()) : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? start + int(edit->selectedText().size()) : start;
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    recent.push_back(u"Edit%1: %2 '%3'"_s.arg(field).arg(replace ? u"replace by pasting"_s : u"paste"_s,
                                                         Visible(text)));

    // The field takes the clipboard's text unchanged.
    const QString expected = Inserted(edit, before, start, end, text);
    if (edit->text() != expected)
        return u"the paste did not insert the clipboard's text: expected '%1', got '%2'"_s.arg(
            Visible(expected), Visible(edit->text()));
    return {};
}

// How a show ended: as ExpectedShow says where it knows, and for any texts
// either a line of at most 99 numbers or one box of the program's own, which
// leaves the memo as it was.
QString TestSession::ExpectShow(int group, const QStringList& texts, const QList<Box>& boxes,
                                const QString& memoBefore)
{
    using Kind = Outcome::Kind;
    const QString memo = Memo(group)->toPlainText();
    const Outcome expected = ExpectedShow(texts);
    const QString shownTexts = u"'%1', '%2', '%3'"_s.arg(Visible(texts[0]), Visible(texts[1]), Visible(texts[2]));
    if (expected.kind != Kind::Unknown)
        ++seen.known;
    if (boxes.isEmpty()) {
        if (expected.kind != Kind::Unknown && expected.kind != Kind::Line)
            return u"the show of %1 showed no box, expected '%2'"_s.arg(shownTexts, expected.text);
        const std::optional<std::vector<double>> numbers = Numbers(memo);
        if (!WellFormed(memo) || !numbers || numbers->size() > 99)
            return u"Memo%1 is not a line of at most 99 numbers: '%2'"_s.arg(group).arg(Visible(memo, 200));
        if (expected.kind == Kind::Line) {
            const QString wrong = Progression(memo, expected);
            if (!wrong.isEmpty())
                return u"Memo%1 is not the progression of %2: %3 in '%4'"_s.arg(group).arg(shownTexts, wrong,
                                                                                        Visible(memo, 200));
        }
        shown[group - 1] = memo;
        ++seen.lines;
        return {};
    }
    if (expected.kind == Kind::Line)
        return u"the show of %1 showed a box: '%2'"_s.arg(shownTexts, Visible(boxes[0].text));
    if (boxes.size() != 1)
        return u"a failed show showed %1 boxes instead of one"_s.arg(boxes.size());
    const Box& box = boxes[0];
    const bool message = box.icon == QMessageBox::Information;
    ++(message ? seen.messages : seen.errors);
    if (message && (box.title != u"Ошибка!"_s || !IsProgramMessage(box.text)))
        return u"expected one of the program's messages, got '%1' titled '%2'"_s.arg(Visible(box.text), box.title);
    if (!message && (box.icon != QMessageBox::Critical || !QuotesItsField(box.text, texts)))
        return u"expected an error of the texts %1, got '%2'"_s.arg(shownTexts, Visible(box.text));
    if (expected.kind != Kind::Unknown && (box.text != expected.text || message != (expected.kind == Kind::Message)))
        return u"the show of %1 said '%2', expected '%3'"_s.arg(shownTexts, Visible(box.text), expected.text);
    if (memo != memoBefore)
        return u"a failed show changed Memo%1"_s.arg(group);
    return {};
}

// The merge's line: the simple merge of the lines the two groups last showed.
QString TestSession::ExpectMerge(const QList<Box>& boxes)
{
    if (!boxes.isEmpty())
        return u"the merge showed a box: '%1'"_s.arg(Visible(boxes[0].text));
    const QString merged = Memo(3)->toPlainText();
    if (!WellFormed(merged) || !IsMergeOf(merged, shown[0], shown[1]))
        return u"Memo3 is not the merge of '%1' and '%2': '%3'"_s.arg(Visible(shown[0], 200), Visible(shown[1], 200),
                                                                      Visible(merged, 200));
    ++seen.merges;
    const std::optional<std::vector<double>> first = Numbers(shown[0]);
    const std::optional<std::vector<double>> second = Numbers(shown[1]);
    if (first && second && Ascending(*first) && Ascending(*second)) {
        ++seen.ascendingMerges;
        const std::optional<std::vector<double>> numbers = Numbers(merged);
        if (!numbers || !Ascending(*numbers))
            return u"the merge of two ascending arrays does not read as ascending: '%1'"_s.arg(Visible(merged, 200));
    }
    return {};
}

QString TestSession::ClickButton(int n)
{
    QPushButton* button = Button(n);
    QStringList before;
    for (int k = 1; k <= 6; ++k)
        before << Edit(k)->text();
    const QString memo1 = Memo(1)->toPlainText();
    const QString memo2 = Memo(2)->toPlainText();

    // By the mouse, or by Space or Enter on the focused button.
    const int way = Pick(4);
    const QList<Box> boxes = CloseBoxes([&] {
        if (way < 2) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, way == 2 ? Qt::Key_Space : Qt::Key_Return);
        }
    });
    recent.push_back(u"Button%1 %2"_s.arg(n).arg(way < 2 ? u"clicked"_s : way == 2 ? u"Space"_s : u"Enter"_s));
    for (const Box& box : boxes) {
        const bool known = (box.icon == QMessageBox::Information && IsProgramMessage(box.text)) ||
                           (box.icon == QMessageBox::Critical && IsErrorText(box.text));
        if (!known)
            return u"a box that is neither of the program's messages nor an error of its own: '%1'"_s.arg(
                Visible(box.text));
    }

    QStringList after;
    for (int k = 1; k <= 6; ++k)
        after << Edit(k)->text();
    switch (n) {
    case 1:
    case 2: {
        if (after != before)
            return u"a show changed a field"_s;
        if (Memo(3 - n)->toPlainText() != (n == 1 ? memo2 : memo1))
            return u"a show changed the other group's memo"_s;
        const int base = n == 1 ? 0 : 3;
        return ExpectShow(n, before.mid(base, 3), boxes, n == 1 ? memo1 : memo2);
    }
    case 3:
        if (after != before || Memo(1)->toPlainText() != memo1 || Memo(2)->toPlainText() != memo2)
            return u"the merge changed a field or an input memo"_s;
        return ExpectMerge(boxes);
    case 4: {
        if (!boxes.isEmpty())
            return u"the random run showed a box: '%1'"_s.arg(Visible(boxes[0].text));
        static const QRegularExpression drawn(u"\\A(0|[1-9][0-9]?)\\z"_s);
        for (const QString& text : after)
            if (!drawn.match(text).hasMatch())
                return u"the random run wrote '%1', not a whole number from 0 to 98"_s.arg(Visible(text));
        ++seen.randomRuns;
        for (int group = 1; group <= 2; ++group) {
            const int base = group == 1 ? 0 : 3;
            const QString failure = ExpectShow(group, after.mid(base, 3), {}, {});
            if (!failure.isEmpty())
                return u"random run: "_s + failure;
        }
        return ExpectMerge({});
    }
    default:
        if (!boxes.isEmpty())
            return u"the clear button showed a box"_s;
        for (int k = 1; k <= 6; ++k)
            if (!Edit(k)->text().isEmpty())
                return u"the clear button left Edit%1 filled"_s.arg(k);
        for (int k = 1; k <= 3; ++k)
            if (!Memo(k)->toPlainText().isEmpty())
                return u"the clear button left Memo%1 filled"_s.arg(k);
        return {};
    }
}

QString TestSession::CheckWindow() const
{
    if (!form->isVisible())
        return u"the window is gone"_s;
    for (int n = 1; n <= 3; ++n) {
        const QString text = Memo(n)->toPlainText();
        if (Memo(n)->document()->blockCount() != 1 || text.contains(u'\n') || text.contains(QChar::LineSeparator))
            return u"Memo%1 holds more than one line"_s.arg(n);
        const qsizetype numbers = text.split(u"   "_s, Qt::SkipEmptyParts).size();
        if (numbers > (n == 3 ? 198 : 99))
            return u"Memo%1 shows %2 numbers"_s.arg(n).arg(numbers);
    }
    return {};
}

void TestSession::session()
{
    const std::uint32_t seed = qEnvironmentVariableIsSet("SESSION_SEED")
                                   ? qEnvironmentVariable("SESSION_SEED").toUInt()
                                   : kSessionSeed;
    const int events = qEnvironmentVariableIsSet("SESSION_EVENTS") ? qEnvironmentVariableIntValue("SESSION_EVENTS")
                                                                    : kSessionEvents;
    qInfo("session with seed %u and %d events; rerun: SESSION_SEED=%u SESSION_EVENTS=%d tst_session session", seed,
          events, seed, events);
    random.seed(seed);
    shown[0] = shown[1] = QString();
    Edit(1)->setFocus();

    for (int event = 1; event <= events; ++event) {
        QString failure;
        const QString memosBefore = Memo(1)->toPlainText() + u'|' + Memo(2)->toPlainText() + u'|' +
                                    Memo(3)->toPlainText();
        const int kind = Pick(100);
        if (kind < 82) {
            if (kind < 8) { // the mouse moves to another field
                lastField = 1 + Pick(6);
                QTest::mouseClick(Edit(lastField), Qt::LeftButton);
            }
            Edit(lastField)->setFocus();
            QList<Box> boxes = CloseBoxes([&] {
                failure = kind < 62 ? TypeKey(lastField) : Paste(lastField, kind < 74);
            });
            if (failure.isEmpty() && !boxes.isEmpty())
                failure = u"typing showed a box: '%1'"_s.arg(Visible(boxes[0].text));
            const QString memosAfter = Memo(1)->toPlainText() + u'|' + Memo(2)->toPlainText() + u'|' +
                                       Memo(3)->toPlainText();
            if (failure.isEmpty() && memosAfter != memosBefore)
                failure = u"typing changed a memo"_s;
        } else {
            // Show buttons most often, so that many shows find full fields.
            static const int buttons[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5};
            failure = ClickButton(buttons[Pick(int(std::size(buttons)))]);
        }
        if (failure.isEmpty())
            failure = CheckWindow();
        if (recent.size() > 8)
            recent.erase(recent.begin(), recent.end() - 8);
        if (!failure.isEmpty()) {
            QString trail;
            for (const QString& step : recent)
                trail += u"\n  "_s + step;
            QFAIL(qPrintable(u"seed %1, event %2: %3\nlast events:%4\nfields:%5"_s.arg(seed).arg(event).arg(
                failure, trail, FieldTexts())));
        }
    }
    qInfo("shows: %d lines, %d messages, %d errors, %d of them of texts read here; %d merges, %d of ascending "
          "arrays; %d random runs",
          seen.lines, seen.messages, seen.errors, seen.known, seen.merges, seen.ascendingMerges, seen.randomRuns);
}

void TestSession::hostilePaste_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Expect>("expect");

    const QString nul(QChar(0));
    struct Row {
        const char* name;
        QString text;
        Expect count;  // in Edit1 and Edit4
        Expect number; // in the other four
    };
    const Row rows[] = {
        {"ten thousand digits", QString(10000, u'7'), Expect::NotInteger, Expect::NotFloat},
        {"an exponent of 4999 is beyond any range", u"1E4999"_s, Expect::NotInteger, Expect::NotFloat},
        {"an exponent of 5000 leaves a digit unread", u"1E5000"_s, Expect::NotInteger, Expect::NotFloat},
        {"1 and 309 zeros overflows the double", u"1"_s + QString(309, u'0'), Expect::NotInteger, Expect::Overflow},
        {"NUL between digits", u"1"_s + nul + u"2"_s, Expect::NotInteger, Expect::NotFloat},
        {"NUL alone", nul, Expect::NotInteger, Expect::NotFloat},
        {"control character before digits", u"\x01" "5"_s, Expect::NotInteger, Expect::NotFloat},
        {"escape", u"\x1b"_s, Expect::NotInteger, Expect::NotFloat},
        {"DEL after digits", u"5\x7f"_s, Expect::NotInteger, Expect::NotFloat},
        {"line break after digits", u"5\r\n"_s, Expect::NotInteger, Expect::NotFloat},
        {"tab before digits", u"\t5"_s, Expect::NotInteger, Expect::NotFloat},
        {"tab after digits", u"5\t"_s, Expect::NotInteger, Expect::NotFloat},
        {"lone minus", u"-"_s, Expect::NotInteger, Expect::NotFloat},
        {"lone plus", u"+"_s, Expect::NotInteger, Expect::NotFloat},
        {"Cyrillic letters", u"пять"_s, Expect::NotInteger, Expect::NotFloat},
        {"Cyrillic Е as the exponent", u"1Е5"_s, Expect::NotInteger, Expect::NotFloat},
        {"a second separator", u"1,,5"_s, Expect::NotInteger, Expect::NotFloat},
        {"three separated groups", u"1,2,3"_s, Expect::NotInteger, Expect::NotFloat},
        {"the other separator", u"1.5"_s, Expect::NotInteger, Expect::NotFloat},
        {"blank as thousands separator", u"1 000"_s, Expect::NotInteger, Expect::NotFloat},
        {"no-break blank as thousands separator", u"1\u00a0000"_s, Expect::NotInteger, Expect::NotFloat},
        {"INF", u"INF"_s, Expect::NotInteger, Expect::NotFloat},
        {"NAN", u"NAN"_s, Expect::NotInteger, Expect::NotFloat},
        {"-INF", u"-INF"_s, Expect::NotInteger, Expect::NotFloat},
        {"hexadecimal 7FFFFFFF is too large a count", u"$7FFFFFFF"_s, Expect::CountMessage, Expect::NotFloat},
        {"hexadecimal 80000000 is the least count", u"$80000000"_s, Expect::CountMessage, Expect::NotFloat},
        {"hexadecimal FFFFFFFF is -1", u"0xFFFFFFFF"_s, Expect::CountMessage, Expect::NotFloat},
        {"hexadecimal with nine digits", u"$100000000"_s, Expect::NotInteger, Expect::NotFloat},
        {"negative hexadecimal 80000000", u"-$80000000"_s, Expect::CountMessage, Expect::NotFloat},
        {"count -1", u"-1"_s, Expect::CountMessage, Expect::Ordinary},
        {"count 2147483648 is beyond 32 bits", u"2147483648"_s, Expect::NotInteger, Expect::Ordinary},
        {"count -2147483649 is beyond 32 bits", u"-2147483649"_s, Expect::NotInteger, Expect::Ordinary},
    };
    for (const Row& row : rows) {
        for (int field = 1; field <= 6; ++field) {
            const Expect expect = field == 1 || field == 4 ? row.count : row.number;
            if (expect != Expect::Ordinary)
                QTest::addRow("%s in Edit%d", row.name, field) << field << row.text << expect;
        }
    }
}

void TestSession::hostilePaste()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(Expect, expect);

    // Both groups shown and merged before.
    const QStringList start = {u"3"_s, u"1"_s, u"1"_s, u"2"_s, u"5"_s, u"1"_s};
    for (int n = 1; n <= 6; ++n)
        Edit(n)->setText(start[n - 1]);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(CloseBoxes([&] { QTest::mouseClick(Button(n), Qt::LeftButton); }).isEmpty());
    const QStringList memos = {u"1   2   3   "_s, u"5   6   "_s, u"1   2   3   5   6   "_s};
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(Memo(n)->toPlainText(), memos[n - 1]);

    QLineEdit* edit = Edit(field);
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), text);

    const int group = field <= 3 ? 1 : 2;
    const QList<Box> boxes = CloseBoxes([&] { QTest::mouseClick(Button(group), Qt::LeftButton); });
    QCOMPARE(boxes.size(), 1);
    QString expected;
    switch (expect) {
    case Expect::NotInteger: expected = u"'%1' is not a valid integer value."_s.arg(text); break;
    case Expect::NotFloat: expected = u"'%1' is not a valid floating point value."_s.arg(text); break;
    case Expect::Overflow: expected = u"Floating point overflow."_s; break;
    case Expect::CountMessage: expected = kCountTooLarge; break;
    case Expect::Ordinary: QFAIL("no row expects an ordinary number"); break;
    }
    QCOMPARE(boxes[0].text, expected);
    QCOMPARE(boxes[0].icon, expect == Expect::CountMessage ? QMessageBox::Information : QMessageBox::Critical);

    // Nothing changed: the fields, the memos, and the arrays, which a merge
    // shows again as before.
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(Edit(n)->text(), n == field ? text : start[n - 1]);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(Memo(n)->toPlainText(), memos[n - 1]);
    QVERIFY(CloseBoxes([&] { QTest::mouseClick(Button(3), Qt::LeftButton); }).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), memos[2]);
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
