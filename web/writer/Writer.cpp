// Writes the site's pages on the machine that builds the site: each
// template of a page's folder with its {{NAME}} fields filled from the
// program's own table and texts (the fields every page gives, Fields.h),
// so that the pages carry the whole form, the title and the names before
// any script runs. A page's index.html must hold every id its module binds.
//   merge-demo-pages PAGE TEMPLATE OUTPUT     (PAGE: form, method; TEMPLATE ends in ".in")
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "web/writer/Fields.h"

namespace mergedemo::web {

namespace {

std::vector<const PageFields*>& Registry()
{
    static std::vector<const PageFields*> pages;
    return pages;
}

} // namespace

PageFields::PageFields(std::string_view page, void (*add)(FieldMap&), std::vector<std::string> (*ids)())
    : page(page), add(add), ids(ids)
{
    Registry().push_back(this);
}

const std::vector<const PageFields*>& AllPages()
{
    return Registry();
}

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

namespace {

FieldMap Fields()
{
    FieldMap fields;
    for (const PageFields* page : AllPages())
        page->add(fields);
    return fields;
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

// The first id of page's module that written lacks, or nothing.
std::string MissingId(std::string_view page, const std::string& written)
{
    for (const PageFields* fields : AllPages()) {
        if (fields->page != page || fields->ids == nullptr)
            continue;
        for (const std::string& id : fields->ids()) {
            if (written.find("id=\"" + id + "\"") == std::string::npos)
                return id;
        }
    }
    return {};
}

int Write(std::string_view page, const char* templatePath, const char* outputPath)
{
    std::ifstream in(templatePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "merge-demo-pages: cannot read " << templatePath << "\n";
        return 1;
    }
    std::string written;
    std::string unknown;
    if (!Fill(text.str(), written, unknown)) {
        std::cerr << "merge-demo-pages: " << templatePath << ": no field {{" << unknown << "}}\n";
        return 1;
    }
    const std::filesystem::path output(outputPath);
    if (output.filename() == "index.html") {
        if (const std::string id = MissingId(page, written); !id.empty()) {
            std::cerr << "merge-demo-pages: " << templatePath << ": no element id=\"" << id
                      << "\", which the page's module binds\n";
            return 1;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::ofstream out(output, std::ios::binary);
    out << written;
    if (!out) {
        std::cerr << "merge-demo-pages: cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace

} // namespace mergedemo::web

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: merge-demo-pages PAGE TEMPLATE OUTPUT\n";
        return 2;
    }
    return mergedemo::web::Write(argv[1], argv[2], argv[3]);
}
