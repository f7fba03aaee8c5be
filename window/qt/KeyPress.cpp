#include "KeyPress.h"

#include <QKeyEvent>
#include <QString>

#include "window/CodePage.h"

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
            // Ctrl with Alt is AltGr on Windows and types as usual.
            if (key < Qt::Key_At || key > Qt::Key_Underscore)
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

} // namespace mergedemo
