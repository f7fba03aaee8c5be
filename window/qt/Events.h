// What the user's input in the window's controls becomes: a click on a button
// or on the link runs the form's handler for it, and what is typed into a
// field goes the form's way of typing (window/Typing.h) through the field's
// key filter. As in each window, ControlEvents is made over the form and the
// view and watches each control's own widget.
#pragma once

#include <QHash>
#include <QObject>

#include "window/Controls.h"
#include "window/Typing.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QString;
class QWidget;

namespace mergedemo {

class FormView;
class TForm1;

// The key of event as the form's typing names it; text holds its text in
// UTF-8 while the key is in use. Qt names the character keys by what they
// type on a US layout from Key_Space to Key_AsciiTilde, so Ctrl+V is 'V'
// whether the event's text is "\x16" (X11) or "v" (Qt Test).
TypedKey KeyOf(const QKeyEvent& event, std::string& text);

// Routes the events of the controls it watches to form; an error that escapes
// a handler reaches view's error display.
class ControlEvents : public QObject {
public:
    ControlEvents(TForm1& form, FormView& view, QObject* parent);

    // Routes the events of widget, the widget of control, as its kind and
    // role say: a button's clicks, a field's typed characters, the link's
    // clicks.
    void Watch(Control control, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKeyPress(Control field, QWidget* edit, const QKeyEvent& event);
    void OnInputMethod(Control field, QInputMethodEvent& event);
    void OnRelease(Control control, const QWidget* widget, const QMouseEvent& event);

    TForm1& form_;
    FormView& view_;
    QHash<const QObject*, Control> watched_;
};

} // namespace mergedemo
