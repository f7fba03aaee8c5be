// What each page gives the site's writer: the {{NAME}} fields its templates
// use, and the DOM ids its module binds, which the written page must hold.
// Each page's folder has one source that defines a PageFields at namespace
// scope (form/FormFields.cpp, method/MethodFields.cpp); the writer is linked
// with every page's (web/CMakeLists.txt).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mergedemo::web {

using FieldMap = std::map<std::string, std::string, std::less<>>;

struct PageFields {
    std::string_view page;               // the page's folder under web/
    void (*add)(FieldMap& fields);       // adds the page's fields
    std::vector<std::string> (*ids)();   // the ids its module binds, or nullptr

    PageFields(std::string_view page, void (*add)(FieldMap&), std::vector<std::string> (*ids)() = nullptr);
};

// Every page's fields, in the order the writer was linked.
const std::vector<const PageFields*>& AllPages();

// Text as a JSON string's content: "a\"b" -> a\"b
std::string EscapeJson(std::string_view text);

} // namespace mergedemo::web
