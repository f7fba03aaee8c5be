#include "Events.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>

#include "window/ErrorDisplay.h"
#include "window/KeyFilters.h"
#include "window/Unit1.h"

namespace mergedemo {

std::string TypedChars(const QString& text)
{
    std::string codes;
    for (const char32_t c : text.toUcs4())
        codes += static_cast<char>(Cp1251Code(c));
    return codes;
}

std::optional<std::string> TypedChars(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);

    std::string codes;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    case Qt::Key_Backspace:
        codes = ctrl ? "\x7f" : "\b";
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        codes = ctrl ? "\n" : "\r";
        break;
    case Qt::Key_Escape:
        codes = "\x1b";
        break;
    default:
        // Qt gives the other keys that type no character codes from
        // Key_Escape on; under X11 Delete still carries the text "\x7f".
        // A key that Qt cannot name is judged by its text.
        if (key >= Qt::Key_Escape && key != Qt::Key_unknown)
            return std::nullopt;
        if (ctrl && !alt) {
            // Ctrl with "@", a letter, "[", "\", "]", "^" or "_" makes the
            // control character 0 to 31; with any other key it makes none.
            // Ctrl with Alt is AltGr on Windows and types as usual. Ctrl+A
            // selects the whole text, as a Windows field does at the key
            // itself, before any character is made.
            if (key < Qt::Key_At || key > Qt::Key_Underscore || key == Qt::Key_A)
                return std::nullopt;
            codes = static_cast<char>(key - Qt::Key_At);
            break;
        }
        const QString text = event.text();
        if (text.isEmpty() || text.front() < u' ' || text.front() == u'\x7f')
            return std::nullopt;
        codes = TypedChars(text);
        break;
    }
    if (alt && !ctrl)
        codes.clear();
    return codes;
}

ControlEvents::ControlEvents(TForm1& form, FormView& view, QObject* parent)
    : QObject(parent)
    , form_(form)
    , view_(view)
{
}

void ControlEvents::Watch(Control control, QWidget* widget)
{
    const ControlRow& row = RowOf(control);
    if (row.kind == ControlKind::Button) {
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [this, control] { HandleEvent(view_, [&] { form_.Click(control); }); });
    } else if (row.kind == ControlKind::Edit || row.role == Role::Link) {
        watched_.insert(widget, control);
        widget->installEventFilter(this);
    }
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = watched_.constFind(watched);
    if (found == watched_.cend())
        return false;
    const Control control = found.value();
    auto* widget = static_cast<QWidget*>(watched);
    const bool field = RowOf(control).kind == ControlKind::Edit;
    switch (event->type()) {
    case QEvent::KeyPress:
        return field && OnKeyPress(control, widget, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        if (field)
            OnInputMethod(control, *static_cast<QInputMethodEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease:
        OnRelease(control, widget, *static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

// Returns whether the event was taken: the field never sees it.
bool ControlEvents::OnKeyPress(Control field, QWidget* edit, const QKeyEvent& event)
{
    const std::optional<std::string> codes = TypedChars(event);
    if (!codes)
        return false; // no character: the field acts on the key
    QString kept;
    bool changed = true; // a filter that fails drops the key
    HandleEvent(view_, [&] { changed = FilterChars(field, *codes, kept); });
    if (!changed && !codes->empty())
        return false; // the field takes the key as it came
    if (!kept.isEmpty())
        static_cast<QLineEdit*>(edit)->insert(kept);
    return true;
}

void ControlEvents::OnInputMethod(Control field, QInputMethodEvent& event)
{
    QString kept;
    bool changed = true;
    HandleEvent(view_, [&] { changed = FilterChars(field, TypedChars(event.commitString()), kept); });
    if (changed)
        event.setCommitString(kept, event.replacementStart(), event.replacementLength());
}

// A click: the left button let go over the control.
void ControlEvents::OnRelease(Control control, const QWidget* widget, const QMouseEvent& event)
{
    if (RowOf(control).role == Role::Link && event.button() == Qt::LeftButton &&
        widget->rect().contains(event.position().toPoint()))
        HandleEvent(view_, [&] { form_.Click(control); });
}

bool ControlEvents::FilterChars(Control field, const std::string& codes, QString& kept)
{
    bool changed = false;
    for (const char code : codes) {
        const auto typed = static_cast<unsigned char>(code);
        unsigned char key = typed;
        form_.KeyPress(field, key);
        changed = changed || key != typed;
        if (key >= ' ' && key != 0x7f)
            kept += QChar(Cp1251Char(key));
    }
    return changed;
}

} // namespace mergedemo
