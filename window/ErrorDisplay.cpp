/*
 * Prepares what an error box shows: ErrorText finishes the message, and ShowError passes its text
 * on unchanged under a title made from the program file's name.
 */
#include "window/ErrorDisplay.h"

#include "window/Utf8.h"

#include <cstdint>

namespace mergedemo {

namespace {

// The capitals that a program file's name can carry on a Russian system.
char32_t Lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x0410 && c <= 0x042F))
        return c + 0x20;
    // Ё, 0x0401, becomes ё, 0x0451.
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

} // namespace

std::string ErrorText(std::string_view message)
{
    std::string text(message);
    // Letters and digits lie above '.', so they get a full stop, while '.' and '!' do not.
    // Unsigned, the bytes of Cyrillic letters count as above it too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        text += '.';
    return text;
}

void ShowError(FormView& view, std::string_view text)
{
    view.ShowErrorBox(text, ApplicationTitle(view.ProgramFile()));
}

std::string ApplicationTitle(std::string_view filePath)
{
    // Without a slash npos + 1 is 0, which keeps the whole path. "C:\PROJECT1.EXE" gives
    // "Project1".
    std::string_view name = filePath.substr(filePath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    std::string title;
    for (std::size_t at = 0; at < name.size();) {
        const bool first = at == 0;
        const std::size_t start = at;
        const char32_t c = DecodeUtf8(name, at);
        if (first)
            title.append(name.substr(start, at - start));
        else
            AppendUtf8(Lower(c), title);
    }
    return title;
}

} // namespace mergedemo
