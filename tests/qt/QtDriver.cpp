/*
 * Turns the steps of a scenario into Qt input on one MainWindow and reads the window's state back
 * as UTF-8 for comparison. Keys go to whatever widget has the focus, so a scenario has to place
 * the focus before it types or presses. Typing, key chords, pasting and clicking run inside
 * WithBoxes, which stores the message boxes they raise; links that Qt is asked to open arrive in
 * Open. Both records pile up until TakeBoxes or TakeOpened hands them over and empties them.
 */
#include "QtDriver.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "window/qt/MainWindow.h"
#include "window/qt/Platform.h"
#include "window/Controls.h"
#include "window/ErrorDisplay.h"

using namespace Qt::StringLiterals;

namespace mergedemo {

namespace {

// A name outside the table must be one capital letter or digit, since only its first character
// counts: "A" gives 65, which is Qt::Key_A.
int KeyOf(const std::string& key)
{
    static const std::pair<const char*, Qt::Key> named[] = {
        {"Tab", Qt::Key_Tab},         {"Enter", Qt::Key_Return},   {"Escape", Qt::Key_Escape},
        {"Space", Qt::Key_Space},     {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Insert", Qt::Key_Insert},   {"Home", Qt::Key_Home},      {"End", Qt::Key_End},
        {"Left", Qt::Key_Left},       {"Right", Qt::Key_Right},
    };
    for (const auto& [name, code] : named) {
        if (key == name)
            return code;
    }
    return key[0]; // Qt's codes of letters and digits are their ASCII capitals
}

} // namespace

QtDriver::QtDriver(MainWindow& form)
    : form_(form)
{
    // The handlers hold for the whole process, and Qt finds the slot by this name at run time, so
    // Open must stay a slot that takes one QUrl.
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s})
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

QtDriver::~QtDriver()
{
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s})
        QDesktopServices::unsetUrlHandler(scheme);
}

void QtDriver::Open(const QUrl& url)
{
    opened_.append(url);
}

// Never returns null: a control of another widget class ends the test through qFatal, so callers
// use the result unchecked.
template <class T>
T* QtDriver::As(Control control) const
{
    auto* widget = qobject_cast<T*>(form_.Widget(control));
    if (widget == nullptr)
        qFatal("%s is no %s", RowOf(control).name.data(), T::staticMetaObject.className());
    return widget;
}

void QtDriver::WithBoxes(const std::function<void()>& action)
{
    const QList<Box> boxes = CloseBoxes(action);
    // The window manager hands the activation back to the window once a box
    // is gone, a moment later.
    if (!boxes.isEmpty())
        static_cast<void>(QTest::qWaitForWindowActive(&form_));
    // Appended, not assigned: several actions may run before the scenario asks for its boxes.
    boxes_ += boxes;
}

void QtDriver::SetText(Control field, std::string_view text)
{
    // The namespace is spelled out because inside the class plain Text means the member that reads
    // a control.
    As<QLineEdit>(field)->setText(mergedemo::Text(text));
}

void QtDriver::SelectAll(Control field)
{
    As<QLineEdit>(field)->selectAll();
}

void QtDriver::Focus(Control control)
{
    // A line edit selects its whole text when the focus comes by Tab or a shortcut; this reason
    // leaves its selection alone.
    form_.Widget(control)->setFocus(Qt::OtherFocusReason);
}

void QtDriver::Type(std::string_view text)
{
    // ASCII as Qt Test types it, other characters as key events that carry
    // them, with the key of their capital where they have one.
    WithBoxes([&] {
        // Going by code points keeps a character outside the basic plane, two UTF-16 units, as one
        // keystroke.
        for (const char32_t c : mergedemo::Text(text).toUcs4()) {
            // Asked anew for each character, as the one before may have moved the focus.
            QWidget* focus = QApplication::focusWidget();
            if (c < 0x80) {
                QTest::keyClick(focus, static_cast<char>(c));
            } else {
                const QString typed = QString::fromUcs4(&c, 1);
                // For U+0436 the capital is U+0416, so the key is 0x416; a character of two UTF-16
                // units gets Key_unknown and is carried by its text alone.
                const int key = typed.size() == 1 ? int(typed.toUpper().front().unicode()) : int(Qt::Key_unknown);
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key), typed, Qt::NoModifier);
            }
        }
    });
}

void QtDriver::Press(const scenario::Chord& chord)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, chord.ctrl);
    modifiers.setFlag(Qt::ShiftModifier, chord.shift);
    modifiers.setFlag(Qt::AltModifier, chord.alt);
    int key = KeyOf(chord.key);
    // Qt reports Shift+Tab as a key of its own, with the Shift modifier still set.
    if (key == Qt::Key_Tab && chord.shift)
        key = Qt::Key_Backtab;
    WithBoxes([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers); });
}

void QtDriver::Paste(Control field)
{
    // What the field's context menu runs for Paste.
    WithBoxes([&] { As<QLineEdit>(field)->paste(); });
}

void QtDriver::Click(Control control)
{
    // With no position given, Qt Test clicks the widget's centre, so a link in a label has to lie
    // there.
    WithBoxes([&] { QTest::mouseClick(form_.Widget(control), Qt::LeftButton); });
}

void QtDriver::SetClipboard(std::string_view text)
{
    QApplication::clipboard()->setText(mergedemo::Text(text));
}

std::string QtDriver::Text(Control control)
{
    QWidget* widget = form_.Widget(control);
    if (const auto* edit = qobject_cast<QLineEdit*>(widget))
        return Utf8(edit->text());
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return Utf8(memo->toPlainText());
    // Neither a line edit nor a memo, so it must be a label; its text comes as it was set, markup
    // included.
    return Utf8(As<QLabel>(control)->text());
}

std::string QtDriver::Selected(Control field)
{
    // Qt separates the paragraphs of such a selection with U+2029, not with a newline.
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(form_.Widget(field)))
        return Utf8(memo->textCursor().selectedText());
    return Utf8(As<QLineEdit>(field)->selectedText());
}

std::optional<Control> QtDriver::Focused()
{
    // No focus, or focus in another window such as a message box, counts as none of the form's
    // controls.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != &form_ && !form_.isAncestorOf(focus)))
        return std::nullopt;
    return FindControl(Utf8(focus->objectName()));
}

std::string QtDriver::Clipboard()
{
    return Utf8(QApplication::clipboard()->text());
}

bool QtDriver::OneLine(Control memo)
{
    const auto* edit = As<QPlainTextEdit>(memo);
    const QScrollBar* sideways = edit->horizontalScrollBar();
    // One block means no line break and one layout line means no wrapping. The sideways bar must
    // also have room to scroll, so a line short enough to fit gives false.
    return edit->document()->blockCount() == 1 && edit->document()->firstBlock().layout()->lineCount() == 1 &&
           sideways->isVisible() && sideways->maximum() > 0 && !edit->verticalScrollBar()->isVisible();
}

std::vector<scenario::Box> QtDriver::TakeBoxes()
{
    std::vector<scenario::Box> taken;
    for (const Box& box : boxes_) {
        scenario::Box seen;
        seen.icon = box.icon == QMessageBox::Information ? scenario::Box::Icon::Information
                    : box.icon == QMessageBox::Critical  ? scenario::Box::Icon::Stop
                                                         : scenario::Box::Icon::Other;
        seen.caption = Utf8(box.title);
        seen.text = Utf8(box.text);
        seen.ownedByWindow = box.parent == &form_;
        // An application-modal box blocks the window whoever its parent is, a window-modal one
        // only as the form's own child.
        seen.windowBlocked = box.modality == Qt::ApplicationModal ||
                             (box.modality == Qt::WindowModal && box.parent == &form_);
        taken.push_back(seen);
    }
    boxes_.clear();
    return taken;
}

std::vector<std::string> QtDriver::TakeOpened()
{
    std::vector<std::string> taken;
    for (const QUrl& url : opened_)
        taken.push_back(Utf8(url.toString()));
    opened_.clear();
    return taken;
}

std::string QtDriver::Placeholder(std::string_view name)
{
    // With no web address set, the link opens the method's page of the site
    // installed beside the program's folder (this test's has none, nor a
    // build's beside it).
    if (name == "opened" && LinkAddress().empty()) {
        const QString page = QCoreApplication::applicationDirPath() +
                             u"/../share/merge-demo/site/sort_sliyaniem/index.html"_s;
        // The address is compared as text, so the ".." is folded away: /p/bin/../share becomes
        // /p/share.
        return Utf8(QUrl::fromLocalFile(QDir::cleanPath(page)).toString());
    }
    return scenario::Placeholder(name, form_.Separator(), ApplicationTitle(ProgramFile()));
}

} // namespace mergedemo
