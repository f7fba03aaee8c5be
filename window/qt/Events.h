// What the user's input in the window's controls becomes: a click on a button
// or on the link runs the form's handler for it, and each character typed
// into a field goes through the field's key filter first, as its 8-bit code
// (Windows-1251), exactly as on Windows.
#pragma once

#include <optional>
#include <string>

#include <QHash>
#include <QObject>

#include "window/Controls.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace mergedemo {

class FormView;
class TForm1;

// std::nullopt: the press types nothing and the field acts on the key itself
// (Tab, Delete, the arrows, Home, End, Insert, the function keys, and with
// them Shift+Insert, Ctrl+Insert and Shift+Delete). Otherwise the codes of
// the characters typed, decided from the key and its modifiers where Windows
// makes a control character, so Ctrl+V is 22 whether the event's text is
// "\x16" (X11) or "v" (Qt Test). An empty string: Alt with a key, which
// Windows hands to the menu instead of the field.
//   "5" -> "5"   Backspace -> "\b"   Enter -> "\r"   Escape -> "\x1b"
//   Ctrl+V -> "\x16"   Ctrl+A -> std::nullopt (selects all)
//   "б" -> "\xe1"   "ü" -> "?"   Alt+5 -> ""
std::optional<std::string> TypedChars(const QKeyEvent& event);

// The codes of text committed by an input method, one for each character.
//   "1б" -> "1\xe1"
std::string TypedChars(const QString& text);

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
    // The characters of codes that field's filter lets through; returns
    // whether any was dropped or changed.
    bool FilterChars(Control field, const std::string& codes, QString& kept);

    TForm1& form_;
    FormView& view_;
    QHash<const QObject*, Control> watched_;
};

} // namespace mergedemo
