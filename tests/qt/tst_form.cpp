// The main window end to end: its controls, the keyboard, the key filters,
// every action through clicks with its message boxes read and closed, the
// error display, the link and the pictures of the window.
//
// ctest runs it under a comma locale, a point locale and at a scale factor of
// 1.5 (LC_ALL, QT_SCALE_FACTOR); FORM_PICTURE names the pictures of each run.
#include <cmath>
#include <functional>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include "Application.h"
#include "DecimalSeparator.h"
#include "GroupBox.h"
#include "MainWindow.h"
#include "ModalBoxes.h"
#include "window/Controls.h"

using namespace Qt::StringLiterals;
using namespace mergedemo;

namespace {

QList<Box> Click(QWidget* control)
{
    return CloseBoxes([control] { QTest::mouseClick(control, Qt::LeftButton); });
}

// Types text into a field key by key, as a keyboard would: ASCII through
// QTest::keyClick, other characters as key events with their Unicode key.
void Type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The line a memo shows for whole numbers: each followed by three blanks.
QString Line(const QList<long long>& values)
{
    QString line;
    for (const long long value : values)
        line += QString::number(value) + u"   "_s;
    return line;
}

QList<long long> Progression(long long count, long long first, long long step)
{
    QList<long long> values;
    for (long long k = 0; k < count; ++k)
        values.append(first + k * step);
    return values;
}

// The separator that the locale of the test run must give, and whether Qt's
// own texts are then Russian.
struct LocaleRun {
    QByteArray lcAll;
    char separator;
    bool russian;
};
const LocaleRun kLocaleRuns[] = {
    {"ru_RU.UTF-8", ',', true},
    {"en_US.UTF-8", '.', false},
};

// The Qt class that shows each kind of control.
const char* ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "QLabel";
    case ControlKind::Edit: return "QLineEdit";
    case ControlKind::Button: return "QPushButton";
    case ControlKind::Memo: return "QPlainTextEdit";
    case ControlKind::GroupBox: return "mergedemo::GroupBox";
    case ControlKind::Panel: return "mergedemo::Panel";
    case ControlKind::StatusBar: return "QStatusBar";
    case ControlKind::Form:
    case ControlKind::Manifest: break;
    }
    return nullptr;
}

// The table's rows that Qt shows as widgets: all but Form1 and XPManifest1.
QList<const ControlSpec*> Widgets()
{
    QList<const ControlSpec*> rows;
    for (const ControlSpec& spec : Controls()) {
        if (ClassOf(spec.kind) != nullptr)
            rows.append(&spec);
    }
    return rows;
}

QString Name(const ControlSpec& spec)
{
    return QString::fromLatin1(spec.name.data(), qsizetype(spec.name.size()));
}

QString CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* bar = qobject_cast<const QStatusBar*>(control))
        return bar->currentMessage();
    return {};
}

// What a click on a show button ends in.
enum class Outcome { Line, Message, Error };

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void record(const QUrl& url) { urls.append(url); }
};

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void window();
    void tabOrder();
    void tabSelectsFieldText();
    void captionsFit_data();
    void captionsFit();
    void accessibleNames_data();
    void accessibleNames();
    void toolkitTranslations();
    void decimalSeparatorOfTheLocale();

    void keyFilter_data();
    void keyFilter();
    void editingKeys_data();
    void editingKeys();
    void clipboardKeys_data();
    void clipboardKeys();
    void inputMethod_data();
    void inputMethod();
    void enterAndEscapeInAFieldClickNothing_data();
    void enterAndEscapeInAFieldClickNothing();
    void keysClickTheFocusedButton_data();
    void keysClickTheFocusedButton();

    void show_data();
    void show();
    void merge_data();
    void merge();
    void longResultStaysOnOneLine();
    void memoLineCanBeSelectedAndCopied();
    void clear();
    void randomRun();
    void randomRunStopsAtTheFirstError();
    void boxesGiveBackTheFocus_data();
    void boxesGiveBackTheFocus();
    void link_data();
    void link();
    void linkLooksLikeALink();

    void groupBoxCaptionOnTheFrame();
    void panelBevelIsOneDevicePixel();
    void pictures();

private:
    template <class T>
    T* Find(const char* name) const
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* Edit(int n) const { return Find<QLineEdit>(qPrintable(u"Edit%1"_s.arg(n))); }
    QPlainTextEdit* Memo(int n) const { return Find<QPlainTextEdit>(qPrintable(u"Memo%1"_s.arg(n))); }
    QPushButton* Button(int n) const { return Find<QPushButton>(qPrintable(u"Button%1"_s.arg(n))); }
    void SetGroup(int group, const QString& count, const QString& first, const QString& step) const;
    QList<QWidget*> TabChain() const;
    int TabPosition(const QWidget* control) const;

    // A number text with "," standing for the separator in force, and with
    // "," standing for the other one of "," and ".".
    QString L(QString text) const { return text.replace(u',', QChar::fromLatin1(locale.separator)); }
    QString Other(QString text) const { return text.replace(u',', locale.separator == ',' ? u'.' : u','); }
    bool Comma() const { return locale.separator == ','; }

    LocaleRun locale{};
    std::unique_ptr<MainWindow> form;
};

void TestForm::initTestCase()
{
    StartApplication(*qApp);
    const QByteArray lcAll = qgetenv("LC_ALL");
    const auto* run = std::find_if(std::begin(kLocaleRuns), std::end(kLocaleRuns),
                                   [&](const LocaleRun& r) { return r.lcAll == lcAll; });
    QVERIFY2(run != std::end(kLocaleRuns), "run with LC_ALL=ru_RU.UTF-8 or LC_ALL=en_US.UTF-8, as ctest does");
    locale = *run;
}

void TestForm::init()
{
    QApplication::clipboard()->clear();
    form = std::make_unique<MainWindow>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestForm::cleanup()
{
    form.reset();
}

void TestForm::SetGroup(int group, const QString& count, const QString& first, const QString& step) const
{
    const int base = group == 1 ? 1 : 4;
    Edit(base)->setText(count);
    Edit(base + 1)->setText(first);
    Edit(base + 2)->setText(step);
}

QList<QWidget*> TestForm::TabChain() const
{
    QList<QWidget*> chain;
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form.get()) && w->isEnabled())
            chain.append(w);
    }
    return chain;
}

int TestForm::TabPosition(const QWidget* control) const
{
    const QList<QWidget*> chain = TabChain();
    for (qsizetype i = 0; i < chain.size(); ++i) {
        if (chain[i] == control || control->isAncestorOf(chain[i]))
            return int(i);
    }
    return -1;
}

void TestForm::controls_data()
{
    QTest::addColumn<int>("row");
    for (const ControlSpec* spec : Widgets())
        QTest::newRow(spec->name.data()) << int(spec->id);
}

void TestForm::controls()
{
    QFETCH(int, row);
    const ControlSpec& expected = SpecOf(Control(row));
    const QWidget* control = Find<QWidget>(expected.name.data());

    QCOMPARE(control->metaObject()->className(), ClassOf(expected.kind));
    QCOMPARE(control->parentWidget()->objectName(), Name(SpecOf(expected.parent)));
    const Rect& rect = expected.rect;
    QCOMPARE(control->geometry(), QRect(rect.left, rect.top, rect.width, rect.height));
    QCOMPARE(CaptionOf(control), QString::fromUtf8(expected.caption.data(), qsizetype(expected.caption.size())));
    QVERIFY(control->isVisible());

    if (expected.tab < 0) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        return;
    }
    // Among its parent's controls, those with a lower tab index come first in
    // the window's tab order and those with a higher one after it.
    const int position = TabPosition(control);
    QVERIFY(position >= 0);
    for (const ControlSpec* sibling : Widgets()) {
        if (sibling->tab < 0 || sibling == &expected || sibling->parent != expected.parent)
            continue;
        const int siblingPosition = TabPosition(Find<QWidget>(sibling->name.data()));
        QVERIFY2((siblingPosition < position) == (sibling->tab < expected.tab),
                 qPrintable(Name(*sibling) + u" against "_s + Name(expected)));
    }
}

void TestForm::window()
{
    QCOMPARE(form->objectName(), u"Form1"_s);
    QCOMPARE(form->windowTitle(), u"Сортировка слиянием"_s);
    QCOMPARE(form->size(), QSize(461, 498));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(262, 97));

    // Dragging the frame cannot change the size; a window manager is told the
    // same (the smoke test on a real X server checks the hints).
    form->resize(600, 600);
    QCOMPARE(form->size(), QSize(461, 498));

    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(u"no icon image of %1"_s.arg(size)));
}

void TestForm::tabOrder()
{
    QStringList order;
    for (const Control control : TabOrder())
        order.append(Name(SpecOf(control)));
    order.append(order.front());
    QCOMPARE(QApplication::focusWidget()->objectName(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
}

void TestForm::tabSelectsFieldText()
{
    Edit(2)->setText(u"12"_s);
    QTest::keyClick(Edit(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Edit(2));
    QCOMPARE(Edit(2)->selectedText(), u"12"_s);
    Type(Edit(2), u"5"_s);
    QCOMPARE(Edit(2)->text(), u"5"_s);

    // Back into the field with Shift+Tab selects it as well.
    Edit(1)->setText(u"34"_s);
    QTest::keyClick(Edit(2), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Edit(1)->selectedText(), u"34"_s);
}

void TestForm::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const ControlSpec* spec : Widgets()) {
        if (!spec->caption.empty() && (spec->kind == ControlKind::Label || spec->kind == ControlKind::Button))
            QTest::newRow(spec->name.data()) << Name(*spec);
    }
}

void TestForm::captionsFit()
{
    QFETCH(QString, name);
    const QWidget* control = Find<QWidget>(qPrintable(name));
    const QString caption = CaptionOf(control);
    const QFontMetrics metrics(control->font());
    QRect room = control->contentsRect();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    const int width = metrics.horizontalAdvance(caption);
    QVERIFY2(width <= room.width(), qPrintable(u"%1 needs %2 pixels of %3 in %4"_s.arg(caption)
                                                   .arg(width)
                                                   .arg(room.width())
                                                   .arg(control->font().family())));
    QVERIFY2(metrics.height() <= room.height(),
             qPrintable(u"%1 needs %2 pixels of height, has %3"_s.arg(caption).arg(metrics.height()).arg(room.height())));
}

void TestForm::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    QTest::newRow("Edit1") << u"Edit1"_s << u"Первый массив: Размерность"_s << QString();
    QTest::newRow("Edit2") << u"Edit2"_s << u"Первый массив: Первый элемент"_s << QString();
    QTest::newRow("Edit3") << u"Edit3"_s << u"Первый массив: Шаг"_s << QString();
    QTest::newRow("Edit4") << u"Edit4"_s << u"Второй массив: Размерность"_s << QString();
    QTest::newRow("Edit5") << u"Edit5"_s << u"Второй массив: Первый элемент"_s << QString();
    QTest::newRow("Edit6") << u"Edit6"_s << u"Второй массив: Шаг"_s << QString();
    QTest::newRow("Memo1") << u"Memo1"_s << u"Первый массив: результат"_s << QString();
    QTest::newRow("Memo2") << u"Memo2"_s << u"Второй массив: результат"_s << QString();
    QTest::newRow("Memo3") << u"Memo3"_s << u"Общий массив: результат"_s << QString();
    QTest::newRow("Button1 by caption, group in the description")
        << u"Button1"_s << u"Вывести массив"_s << u"Первый массив"_s;
    QTest::newRow("Button2 by caption, group in the description")
        << u"Button2"_s << u"Вывести массив"_s << u"Второй массив"_s;
    QTest::newRow("Button3 by caption")
        << u"Button3"_s << u"Отсортировать массивы в один общий способом простого слияния"_s << QString();
    QTest::newRow("Button5 by caption") << u"Button5"_s << u"Очистить параметры и результаты"_s << QString();
    QTest::newRow("GroupBox2 by caption") << u"GroupBox2"_s << u" Второй массив "_s << QString();
    QTest::newRow("Label2 by caption") << u"Label2"_s << u"Первый элемент:"_s << QString();
    QTest::newRow("Label7 by its address") << u"Label7"_s << QString::fromUtf8(LinkAddress().data(), qsizetype(LinkAddress().size())) << QString();
}

void TestForm::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find<QWidget>(qPrintable(name)));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestForm::toolkitTranslations()
{
    // The fields' context menu: Undo, Redo, Cut, Copy, Paste, Delete, Select All.
    const QStringList english = {u"&Undo"_s, u"&Redo"_s, u"Cu&t"_s, u"&Copy"_s,
                                 u"&Paste"_s, u"Delete"_s, u"Select All"_s};
    const std::unique_ptr<QMenu> menu(Edit(1)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    QCOMPARE(texts.size(), english.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (locale.russian) {
            QVERIFY2(std::any_of(texts[i].begin(), texts[i].end(),
                                 [](QChar c) { return c.script() == QChar::Script_Cyrillic; }),
                     qPrintable(texts[i]));
        } else {
            QCOMPARE(texts[i], english[i]);
        }
    }
}

void TestForm::decimalSeparatorOfTheLocale()
{
    QCOMPARE(DecimalSeparator(), locale.separator);
}

void TestForm::keyFilter_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("12a3 in Edit1 leaves 123") << 1 << u"12a3"_s << u"123"_s;
    QTest::newRow("-5 in Edit2 leaves 5") << 2 << u"-5"_s << u"5"_s;
    QTest::newRow("0.5 in Edit3") << 3 << u"0.5"_s << (Comma() ? u"05"_s : u"0.5"_s);
    QTest::newRow("0,5 in Edit3") << 3 << u"0,5"_s << (Comma() ? u"0,5"_s : u"05"_s);
    QTest::newRow("a second separator is admitted") << 5 << L(u"1,,5"_s) << L(u"1,,5"_s);
    QTest::newRow("the separator is dropped in Edit1") << 1 << L(u"1,5"_s) << u"15"_s;
    QTest::newRow("the separator is dropped in Edit4") << 4 << L(u"1,5"_s) << u"15"_s;
    QTest::newRow("a blank is dropped in Edit2") << 2 << u"1 2"_s << u"12"_s;
    QTest::newRow("a blank is dropped in Edit4") << 4 << u"1 2"_s << u"12"_s;
    QTest::newRow("signs, letters and the exponent in Edit6") << 6 << u"+e-E/x*"_s << QString();
    QTest::newRow("every digit in Edit1") << 1 << u"0123456789"_s << u"0123456789"_s;
    QTest::newRow("every digit in Edit6") << 6 << u"0123456789"_s << u"0123456789"_s;
    QTest::newRow("Cyrillic letters in Edit2") << 2 << u"1бЖё2"_s << u"12"_s;
    QTest::newRow("the numero sign in Edit5") << 5 << u"№7"_s << u"7"_s;
    QTest::newRow("a letter outside the code page in Edit3") << 3 << u"ü8"_s << u"8"_s;
}

void TestForm::keyFilter()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Edit(field)->setFocus();
    Type(Edit(field), typed);
    QCOMPARE(Edit(field)->text(), text);
}

void TestForm::editingKeys_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("Backspace in Edit1") << 1 << u"123"_s << QKeySequence(Qt::Key_Backspace) << QString() << u"12"_s;
    QTest::newRow("Backspace in Edit3") << 3 << u"123"_s << QKeySequence(Qt::Key_Backspace) << QString() << u"12"_s;
    QTest::newRow("Home and Delete") << 2 << u"123"_s << QKeySequence(Qt::Key_Home, Qt::Key_Delete) << QString()
                                     << u"23"_s;
    QTest::newRow("Shift+Left selects, a digit replaces")
        << 4 << u"123"_s << QKeySequence(Qt::ShiftModifier | Qt::Key_Left) << u"9"_s << u"129"_s;
    QTest::newRow("Left and End move the caret")
        << 5 << u"123"_s << QKeySequence(Qt::Key_Left, Qt::Key_Left, Qt::Key_End) << u"4"_s << u"1234"_s;
    QTest::newRow("Ctrl+A is a character and dropped")
        << 1 << u"123"_s << QKeySequence(Qt::ControlModifier | Qt::Key_A) << u"4"_s << u"1234"_s;
    QTest::newRow("Ctrl+Z is a character and dropped")
        << 6 << QString() << QKeySequence(Qt::ControlModifier | Qt::Key_Z) << QString() << QString();
    QTest::newRow("Enter is dropped") << 2 << u"1"_s << QKeySequence(Qt::Key_Return) << QString() << u"1"_s;
    QTest::newRow("Escape is dropped") << 2 << u"1"_s << QKeySequence(Qt::Key_Escape) << QString() << u"1"_s;
    QTest::newRow("Alt+digit types nothing") << 1 << u"1"_s << QKeySequence(Qt::AltModifier | Qt::Key_5) << QString()
                                             << u"1"_s;
}

void TestForm::editingKeys()
{
    QFETCH(int, field);
    QFETCH(QString, start);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QLineEdit* edit = Edit(field);
    edit->setFocus();
    Type(edit, start); // typed, so that an undo would have something to undo
    QTest::keySequence(edit, keys);
    Type(edit, typed);
    QCOMPARE(edit->text(), text);
}

void TestForm::clipboardKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    const QString pasted = u"-1,5abc"_s;
    QTest::newRow("Ctrl+V does nothing") << QKeySequence(Qt::ControlModifier | Qt::Key_V) << u"78"_s << pasted;
    QTest::newRow("Shift+Insert pastes the text unchanged")
        << QKeySequence(Qt::ShiftModifier | Qt::Key_Insert) << pasted << pasted;
    QTest::newRow("Ctrl+C does nothing") << QKeySequence(Qt::ControlModifier | Qt::Key_C) << u"78"_s << pasted;
    QTest::newRow("Ctrl+Insert copies") << QKeySequence(Qt::ControlModifier | Qt::Key_Insert) << u"78"_s << u"78"_s;
    QTest::newRow("Ctrl+X does nothing") << QKeySequence(Qt::ControlModifier | Qt::Key_X) << u"78"_s << pasted;
    QTest::newRow("Shift+Delete cuts") << QKeySequence(Qt::ShiftModifier | Qt::Key_Delete) << QString() << u"78"_s;
}

void TestForm::clipboardKeys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QApplication::clipboard()->setText(u"-1,5abc"_s);
    QLineEdit* edit = Edit(1);
    edit->setFocus();
    edit->setText(u"78"_s);
    edit->selectAll();
    QTest::keySequence(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestForm::inputMethod_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("Edit1 keeps the digits") << 1 << L(u"1a2,5"_s) << u"125"_s;
    QTest::newRow("Edit2 keeps the separator too") << 2 << L(u"1a2,5"_s) << L(u"12,5"_s);
    QTest::newRow("Cyrillic is dropped") << 3 << u"бв3"_s << u"3"_s;
    QTest::newRow("all digits pass as they are") << 4 << u"42"_s << u"42"_s;
}

void TestForm::inputMethod()
{
    QFETCH(int, field);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QLineEdit* edit = Edit(field);
    edit->setFocus();
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), text);
}

void TestForm::enterAndEscapeInAFieldClickNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestForm::enterAndEscapeInAFieldClickNothing()
{
    QFETCH(int, key);
    SetGroup(1, u"2"_s, u"1"_s, u"1"_s);
    SetGroup(2, u"2"_s, u"5"_s, u"1"_s);
    for (QLineEdit* edit : {Edit(1), Edit(3), Edit(6)}) {
        edit->setFocus();
        const QList<Box> boxes = CloseBoxes([&] { QTest::keyClick(edit, Qt::Key(key)); });
        QVERIFY(boxes.isEmpty());
    }
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(Memo(n)->toPlainText(), QString());
}

void TestForm::keysClickTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestForm::keysClickTheFocusedButton()
{
    QFETCH(int, key);
    SetGroup(1, u"2"_s, u"1"_s, u"1"_s);
    Button(1)->setFocus();
    const QList<Box> boxes = CloseBoxes([&] { QTest::keyClick(Button(1), Qt::Key(key)); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(Memo(1)->toPlainText(), u"1   2   "_s);

    // With empty fields the click shows its message.
    Button(5)->setFocus();
    QTest::keyClick(Button(5), Qt::Key(key));
    Button(2)->setFocus();
    const QList<Box> message = CloseBoxes([&] { QTest::keyClick(Button(2), Qt::Key(key)); });
    QCOMPARE(message.size(), 1);
    QCOMPARE(message[0].text, u"Введите данные."_s);
}

// Each outcome through the window's widgets and boxes; what the show
// action makes of every kind of text is the core's and the form's to test.
void TestForm::show_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("step");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("expected"); // the memo's line or the box's text

    auto row = [](const char* name, int group, bool typed, const QString& count, const QString& first,
                  const QString& step) -> QTestData& {
        return QTest::newRow(name) << group << typed << count << first << step;
    };
    const QString enterData = u"Введите данные."_s;
    const QString tooLarge = u"Размерность не должна быть более 99."_s;
    const QString notFloat = u"'%1' is not a valid floating point value."_s;
    const QString notInteger = u"'%1' is not a valid integer value."_s;
    const Outcome line = Outcome::Line;
    const Outcome message = Outcome::Message;
    const Outcome error = Outcome::Error;

    row("3, 1, 0,5", 1, false, u"3"_s, u"1"_s, L(u"0,5"_s)) << line << L(u"1   1,5   2   "_s);
    row("3, 1, 0,5 typed", 1, true, u"3"_s, u"1"_s, L(u"0,5"_s)) << line << L(u"1   1,5   2   "_s);
    row("3, 1, 0,5 in the second group", 2, false, u"3"_s, u"1"_s, L(u"0,5"_s)) << line << L(u"1   1,5   2   "_s);
    row("count 0 shows an empty line", 1, true, u"0"_s, u"7"_s, u"3"_s) << line << QString();
    QString ninetyNine;
    for (int k = 1; k <= 99; ++k)
        ninetyNine += QString::number(k) + u"   "_s;
    row("count 99", 2, false, u"99"_s, u"1"_s, u"1"_s) << line << ninetyNine;
    row("a pasted negative step descends", 2, false, u"3"_s, u"5"_s, u"-1"_s) << line << u"5   4   3   "_s;

    row("count 100 is refused", 1, true, u"100"_s, u"1"_s, u"1"_s) << message << tooLarge;
    row("empty first element", 2, false, u"2"_s, QString(), u"1"_s) << message << enterData;

    row("two separators", 1, true, u"3"_s, L(u"1,,5"_s), u"1"_s) << error << notFloat.arg(L(u"1,,5"_s));
    row("1 and 309 zeros overflows", 1, true, u"2"_s, u"1"_s + QString(309, u'0'), u"1"_s)
        << error << u"Floating point overflow."_s;
}

void TestForm::show()
{
    QFETCH(int, group);
    QFETCH(bool, typed);
    QFETCH(QString, count);
    QFETCH(QString, first);
    QFETCH(QString, step);
    QFETCH(Outcome, outcome);
    QFETCH(QString, expected);

    // The group shows 10 and 11 before; the other group's array stays empty,
    // so the merge shows exactly the group's array.
    QPushButton* show = Button(group);
    QPlainTextEdit* memo = Memo(group);
    SetGroup(group, u"2"_s, u"10"_s, u"1"_s);
    QVERIFY(Click(show).isEmpty());
    QCOMPARE(memo->toPlainText(), u"10   11   "_s);

    if (typed) {
        const int base = group == 1 ? 1 : 4;
        SetGroup(group, QString(), QString(), QString());
        Type(Edit(base), count);
        Type(Edit(base + 1), first);
        Type(Edit(base + 2), step);
        QCOMPARE(Edit(base)->text() + u'|' + Edit(base + 1)->text() + u'|' + Edit(base + 2)->text(),
                 count + u'|' + first + u'|' + step);
    } else {
        SetGroup(group, count, first, step);
    }
    const QList<Box> boxes = Click(show);

    if (outcome == Outcome::Line) {
        QVERIFY(boxes.isEmpty());
        QCOMPARE(memo->toPlainText(), expected);
        QVERIFY(Click(Button(3)).isEmpty());
        QCOMPARE(Memo(3)->toPlainText(), expected);
        return;
    }
    QCOMPARE(boxes.size(), 1);
    const Box& box = boxes.front();
    QCOMPARE(box.text, expected);
    if (outcome == Outcome::Message) {
        QCOMPARE(box.title, u"Ошибка!"_s);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.parent, form.get());
        QCOMPARE(box.modality, Qt::WindowModal);
    } else {
        QCOMPARE(box.title, u"tst_form"_s);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.parent, nullptr);
        QCOMPARE(box.modality, Qt::ApplicationModal);
    }
    // A show that fails changes neither the memo nor the array.
    QCOMPARE(memo->toPlainText(), u"10   11   "_s);
    QVERIFY(Click(Button(3)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), u"10   11   "_s);
}

void TestForm::merge_data()
{
    QTest::addColumn<QStringList>("firstGroup");
    QTest::addColumn<QStringList>("secondGroup");
    QTest::addColumn<QString>("line");
    QTest::newRow("0, 2, 4 and 2, 3") << QStringList{u"3"_s, u"0"_s, u"2"_s}
                                      << QStringList{u"2"_s, u"2"_s, u"1"_s} << u"0   2   2   3   4   "_s;
    QString full; // 0,5 1 1,5 2 ... 98,5 99
    for (int k = 1; k <= 99; ++k)
        full += L(u"%1,5   %2   "_s.arg(k - 1).arg(k));
    QTest::newRow("99 and 99 fill 198 slots")
        << QStringList{u"99"_s, u"1"_s, u"1"_s} << QStringList{u"99"_s, L(u"0,5"_s), u"1"_s} << full;
}

void TestForm::merge()
{
    QFETCH(QStringList, firstGroup);
    QFETCH(QStringList, secondGroup);
    QFETCH(QString, line);
    SetGroup(1, firstGroup[0], firstGroup[1], firstGroup[2]);
    SetGroup(2, secondGroup[0], secondGroup[1], secondGroup[2]);
    QVERIFY(Click(Button(1)).isEmpty());
    QVERIFY(Click(Button(2)).isEmpty());
    QVERIFY(Click(Button(3)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), line);
}

void TestForm::longResultStaysOnOneLine()
{
    SetGroup(1, u"99"_s, u"1000000"_s, u"1"_s);
    SetGroup(2, u"99"_s, u"2000000"_s, u"1"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    QPlainTextEdit* memo = Memo(3);
    QCOMPARE(memo->document()->blockCount(), 1);
    QCOMPARE(memo->document()->firstBlock().layout()->lineCount(), 1);
    QVERIFY(memo->horizontalScrollBar()->isVisible());
    QVERIFY(memo->horizontalScrollBar()->maximum() > 0);
    QVERIFY(!memo->verticalScrollBar()->isVisible());
}

void TestForm::memoLineCanBeSelectedAndCopied()
{
    SetGroup(1, u"3"_s, u"1"_s, u"1"_s);
    QVERIFY(Click(Button(1)).isEmpty());
    QPlainTextEdit* memo = Memo(1);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"1   2   3   "_s);

    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Right);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"   2"_s);

    // Typing, Delete and Backspace change nothing.
    QTest::keyClicks(memo, u"9x"_s);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCOMPARE(memo->toPlainText(), u"1   2   3   "_s);
}

void TestForm::clear()
{
    SetGroup(1, u"2"_s, u"1"_s, u"1"_s);
    SetGroup(2, u"2"_s, u"5"_s, u"1"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), u"1   2   5   6   "_s);

    QVERIFY(Click(Button(5)).isEmpty());
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(Edit(n)->text(), QString());
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(Memo(n)->toPlainText(), QString());

    // The arrays stay as they were built.
    QVERIFY(Click(Button(3)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), u"1   2   5   6   "_s);
    for (int n = 1; n <= 2; ++n) {
        const QList<Box> boxes = Click(Button(n));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, u"Введите данные."_s);
    }
}

void TestForm::randomRun()
{
    // Each run draws from a seed of its own; the fields tell what was drawn.
    for (int run = 0; run < 25; ++run) {
        QVERIFY(Click(Button(4)).isEmpty());
        QList<long long> merged;
        QString drawn;
        for (int group = 1; group <= 2; ++group) {
            const int base = group == 1 ? 1 : 4;
            long long parameters[3];
            for (int i = 0; i < 3; ++i) {
                const QString text = Edit(base + i)->text();
                drawn += text + u' ';
                bool whole = false;
                parameters[i] = text.toLongLong(&whole);
                QVERIFY2(whole && parameters[i] >= 0 && parameters[i] <= 98 && text == QString::number(parameters[i]),
                         qPrintable(u"drawn: "_s + drawn));
            }
            const QList<long long> values = Progression(parameters[0], parameters[1], parameters[2]);
            QVERIFY2(Memo(group)->toPlainText() == Line(values), qPrintable(u"drawn: "_s + drawn));
            merged += values;
        }
        std::sort(merged.begin(), merged.end());
        QVERIFY2(Memo(3)->toPlainText() == Line(merged), qPrintable(u"drawn: "_s + drawn));

        // The fields show what was drawn: a show reads them back unchanged.
        const QString line = Memo(1)->toPlainText();
        QVERIFY(Click(Button(1)).isEmpty());
        QCOMPARE(Memo(1)->toPlainText(), line);
    }
}

void TestForm::randomRunStopsAtTheFirstError()
{
    SetGroup(1, u"1"_s, u"5"_s, u"0"_s);
    SetGroup(2, u"1"_s, u"2"_s, u"3"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    QCOMPARE(Memo(3)->toPlainText(), u"2   5   "_s);

    // A field that reads the first element written to it back with two more
    // commas: its show fails under either separator.
    Edit(2)->setInputMask(u"9,9,9"_s);
    const QList<Box> boxes = Click(Button(4));
    QCOMPARE(boxes.size(), 1);
    const QString written = Edit(2)->text();
    QCOMPARE(boxes[0].text, u"'%1' is not a valid floating point value."_s.arg(written));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].title, u"tst_form"_s);

    // Neither the second group nor the merge was reached.
    QCOMPARE(Memo(1)->toPlainText(), u"5   "_s);
    QCOMPARE(Memo(2)->toPlainText(), u"2   "_s);
    QCOMPARE(Memo(3)->toPlainText(), u"2   5   "_s);
    QCOMPARE(Edit(4)->text() + Edit(5)->text() + Edit(6)->text(), u"123"_s);
}

void TestForm::boxesGiveBackTheFocus_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("the program's message") << QString() << QMessageBox::Information;
    QTest::newRow("the error display") << L(u"1,,5"_s) << QMessageBox::Critical;
}

void TestForm::boxesGiveBackTheFocus()
{
    QFETCH(QString, first);
    QFETCH(QMessageBox::Icon, icon);
    SetGroup(1, u"3"_s, first, u"1"_s);
    Button(1)->setFocus();
    const QList<Box> boxes = CloseBoxes([&] { QTest::keyClick(Button(1), Qt::Key_Space); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, icon);
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), Button(1));

    // And the program goes on.
    SetGroup(1, u"1"_s, u"4"_s, u"1"_s);
    QVERIFY(Click(Button(1)).isEmpty());
    QCOMPARE(Memo(1)->toPlainText(), u"4   "_s);
}

void TestForm::link_data()
{
    QTest::addColumn<QPoint>("offset"); // from the label's top left, or its bottom right when negative
    QTest::newRow("middle") << QPoint();
    QTest::newRow("top left corner") << QPoint(1, 1);
    QTest::newRow("bottom right corner") << QPoint(-2, -2);
}

void TestForm::link()
{
    QFETCH(QPoint, offset);
    QLabel* label = Find<QLabel>("Label7");
    QPoint position = label->rect().center();
    if (offset.x() > 0)
        position = offset;
    else if (offset.x() < 0)
        position = label->rect().bottomRight() + offset + QPoint(1, 1);

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"https"_s, &recorder, "record");
    QDesktopServices::setUrlHandler(u"http"_s, &recorder, "record");
    QTest::mouseClick(label, Qt::LeftButton, {}, position);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QDesktopServices::unsetUrlHandler(u"http"_s);

    QString address = QString::fromUtf8(LinkAddress().data(), qsizetype(LinkAddress().size()));
    QVERIFY(address.endsWith(u'/'));
    address.chop(1);
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(address)});
}

void TestForm::linkLooksLikeALink()
{
    const QLabel* label = Find<QLabel>("Label7");
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(!label->font().underline());
    QCOMPARE(label->font(), Find<QLabel>("Label1")->font());
}

void TestForm::groupBoxCaptionOnTheFrame()
{
    // The caption sits on the top frame line 8 pixels from the left; the
    // line is one device pixel, dark, with the light one under it, at any
    // scale.
    auto* group = Find<GroupBox>("GroupBox1");
    const QRect caption = group->CaptionRect();
    QCOMPARE(caption.left(), 8);
    const QImage image = group->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRgb dark = group->palette().color(QPalette::Dark).rgb();
    const QRgb light = group->palette().color(QPalette::Light).rgb();
    const int line = int(std::lround(caption.center().y() * scale));
    const int right = image.width() - 3;
    for (int x = int(std::ceil(caption.right() * scale)) + 2; x < right; ++x) {
        QCOMPARE(image.pixel(x, line), dark);
        QCOMPARE(image.pixel(x, line + 1), light);
        QVERIFY(image.pixel(x, line - 1) != dark);
    }
    // Left of the caption the line runs too; under the caption it does not.
    QCOMPARE(image.pixel(int(4 * scale), line), dark);
    bool interrupted = false;
    for (int x = int(std::ceil(caption.left() * scale)); x < int(caption.right() * scale); ++x)
        interrupted = interrupted || image.pixel(x, line) != dark;
    QVERIFY(interrupted);
}

void TestForm::panelBevelIsOneDevicePixel()
{
    auto* panel = Find<QFrame>("Panel1");
    const QImage image = panel->grab().toImage();
    const QRgb light = panel->palette().color(QPalette::Light).rgb();
    const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
    const QRgb face = panel->palette().color(QPalette::Window).rgb();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 1; x < right - 1; x += 7) {
        QCOMPARE(image.pixel(x, 0), light);
        QCOMPARE(image.pixel(x, 1), face);
        QCOMPARE(image.pixel(x, bottom), dark);
        QCOMPARE(image.pixel(x, bottom - 1), face);
    }
    for (int y = 1; y < bottom - 1; y += 7) {
        QCOMPARE(image.pixel(0, y), light);
        QCOMPARE(image.pixel(right, y), dark);
    }
}

void TestForm::pictures()
{
    const QString name = qEnvironmentVariable("FORM_PICTURE");
    if (name.isEmpty())
        QSKIP("writes the window's pictures only when FORM_PICTURE names them");
    const QImage empty = form->grab().toImage();
    QVERIFY(empty.save(name + u".png"_s));

    SetGroup(1, u"3"_s, u"1"_s, L(u"0,5"_s));
    SetGroup(2, u"30"_s, L(u"0,25"_s), u"1"_s);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(Click(Button(n)).isEmpty());
    const QImage filled = form->grab().toImage();
    QVERIFY(filled.save(name + u"-filled.png"_s));
    // The memos' lines show in the picture; the link stays as it was.
    const qreal scale = filled.devicePixelRatio();
    for (int n = 1; n <= 3; ++n) {
        const QRect memo(Memo(n)->mapTo(form.get(), QPoint()), Memo(n)->size());
        const QRect pixels(memo.topLeft() * scale, memo.size() * scale);
        QVERIFY2(empty.copy(pixels) != filled.copy(pixels), qPrintable(u"Memo%1 shows nothing"_s.arg(n)));
    }
    const QRect label(Find<QLabel>("Label7")->geometry());
    QCOMPARE(empty.copy(QRect(label.topLeft() * scale, label.size() * scale)),
             filled.copy(QRect(label.topLeft() * scale, label.size() * scale)));
    qInfo("pictures of the window: %s.png and %s-filled.png", qPrintable(name), qPrintable(name));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
