#include "window/ErrorDisplay.h"

#include <cstdint>

namespace mergedemo {

namespace {

// One UTF-8 sequence from text[at]; a byte that starts none stands for itself.
char32_t Decode(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || at + more > text.size())
        return lead;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

void Encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The capitals that a program file's name can carry on a Russian system.
char32_t Lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x0410 && c <= 0x042F))
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

} // namespace

std::string ErrorText(std::string_view message)
{
    std::string text(message);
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
    std::string_view name = filePath.substr(filePath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    std::string title;
    for (std::size_t at = 0; at < name.size();) {
        const bool first = at == 0;
        const std::size_t start = at;
        const char32_t c = Decode(name, at);
        if (first)
            title.append(name.substr(start, at - start));
        else
            Encode(Lower(c), title);
    }
    return title;
}

} // namespace mergedemo
