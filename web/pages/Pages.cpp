// Writes the site's pages on the machine that builds the site: each
// template of web/site/ with its {{NAME}} fields filled from the program's
// own table and texts, so that the pages carry the whole form, the title
// and the names before any script runs.
//   merge-demo-pages TEMPLATE OUTPUT     (TEMPLATE ends in ".in")
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "Controls.h"
#include "window/Texts.h"

namespace mergedemo::web {

namespace {

// The colour of the window's caption bar, which an installed site's own
// title bar and a phone's address bar take too.
constexpr std::string_view kThemeColour = "#ffffff";

// Text as a JSON string's content.
std::string EscapeJson(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::map<std::string, std::string, std::less<>> Fields()
{
    return {
        {"TITLE", EscapeHtml(kFormCaption)},
        {"TITLE_JSON", EscapeJson(kFormCaption)},
        {"SHORT_TITLE_JSON", EscapeJson(kShortCaption)},
        {"THEME_COLOUR", std::string(kThemeColour)},
        {"WINDOW", WindowMarkup("icons/merge-demo-48.png")},
        {"WINDOW_RECTANGLES", WindowRectangles()},
        {"WIDE", WideScreens()},
        {"NARROW", NarrowScreens()},
    };
}

// text with every {{NAME}} replaced; false for a name it does not know.
bool Fill(std::string_view text, std::string& out, std::string& unknown)
{
    const auto fields = Fields();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find("{{", at);
        const std::size_t close = open == std::string_view::npos ? open : text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const auto field = fields.find(name);
        if (field == fields.end()) {
            unknown = name;
            return false;
        }
        out += text.substr(at, open - at);
        out += field->second;
        at = close + 2;
    }
    return true;
}

} // namespace

} // namespace mergedemo::web

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: merge-demo-pages TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "merge-demo-pages: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page;
    std::string unknown;
    if (!mergedemo::web::Fill(text.str(), page, unknown)) {
        std::cerr << "merge-demo-pages: " << argv[1] << ": no field {{" << unknown << "}}\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    if (!out) {
        std::cerr << "merge-demo-pages: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
