/*
 * Turns Qt input into calls on the form. Watch picks the route from the control's row: buttons go
 * through their clicked signal, while fields and the link are entered in watched_ and filtered. A
 * key in a field passes from KeyOf to TypeKey, and text committed by an input method goes to
 * TypeText; both answers decide what the field receives. Click handlers run inside HandleEvent, so
 * that their errors end at the view.
 */
#include "window/qt/Events.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>

#include "window/ErrorDisplay.h"
#include "window/qt/Platform.h"
#include "window/Unit1.h"

namespace mergedemo {

TypedKey KeyOf(const QKeyEvent& event, std::string& text)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    TypedKey typed;
    typed.ctrl = modifiers.testFlag(Qt::ControlModifier);
    typed.alt = modifiers.testFlag(Qt::AltModifier);
    typed.meta = modifiers.testFlag(Qt::MetaModifier);
    // These keys are settled by their code alone and return before the event's text is read, so a
    // control character carried there, such as "\b", never becomes typed text.
    switch (key) {
    case Qt::Key_Backspace: typed.kind = TypedKey::Kind::Backspace; return typed;
    case Qt::Key_Return:
    case Qt::Key_Enter: typed.kind = TypedKey::Kind::Enter; return typed;
    case Qt::Key_Escape: typed.kind = TypedKey::Kind::Escape; return typed;
    default: break;
    }
    // Qt gives the other keys that type no character codes from Key_Escape
    // on (Tab among them); under X11 Delete still carries the text "\x7f".
    // A key that Qt cannot name is judged by its text.
    if (key >= Qt::Key_Escape && key != Qt::Key_unknown)
        return typed;
    typed.kind = TypedKey::Kind::Character;
    // The range keeps the cast within ASCII. A Cyrillic letter key has a code above it, so place
    // keeps its default and only the text tells what was typed.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        typed.place = static_cast<char>(key);
    const QString typedText = event.text();
    // Control characters are left out: Ctrl+V arriving with "\x16" adds no text, and is known by
    // ctrl and the place 'V'.
    if (!typedText.isEmpty() && typedText.front() >= u' ' && typedText.front() != u'\x7f')
        text = Utf8(typedText);
    typed.text = text;
    return typed;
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
        // With this as the context object, the connection ends when either the button or this
        // object is destroyed.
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
        // The event must go on even after its commit string was replaced, because the field itself
        // does the inserting.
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
    std::string text;
    const std::optional<Typed> typed = TypeKey(form_, view_, field, KeyOf(event, text));
    if (!typed || !typed->taken)
        return false; // the field acts on the key, or takes it as it came
    // A taken key with empty text is swallowed and leaves the field unchanged. Otherwise insert
    // replaces the selection, as typing does.
    if (!typed->text.empty())
        static_cast<QLineEdit*>(edit)->insert(Text(typed->text));
    return true;
}

void ControlEvents::OnInputMethod(Control field, QInputMethodEvent& event)
{
    const Typed typed = TypeText(form_, view_, field, Utf8(event.commitString()));
    // The replacement range is passed on because setCommitString would otherwise reset it to 0, 0
    // and the text meant to be replaced would stay.
    if (typed.taken)
        event.setCommitString(Text(typed.text), event.replacementStart(), event.replacementLength());
}

// A click: the left button let go over the control.
void ControlEvents::OnRelease(Control control, const QWidget* widget, const QMouseEvent& event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // dragging off the link before letting go cancels the click. The role test leaves out the
    // fields, which are watched too.
    if (RowOf(control).role == Role::Link && event.button() == Qt::LeftButton &&
        widget->rect().contains(event.position().toPoint()))
        HandleEvent(view_, [&] { form_.Click(control); });
}

} // namespace mergedemo
