// merge-demo-test-data FOLDER: the data the browser window's tests check the
// page against, written as JSON into FOLDER, so that no test of the page
// reads the program's source.
//   controls.json   {"controls": [...], "tabOrder": [...]}: every row of the
//                   control table in creation order, with its screen-reader
//                   name and description, and the order Tab walks
//   scenarios.json  {"scenarios": [...]}: window.scenario as Scenario.h
//                   holds it, each scenario's name, line, windows and steps
// The site's build runs it on the build machine and writes both beside the
// site, not into it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"
#include "window/Controls.h"

namespace mergedemo {

namespace {

// A JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8 included) as it is.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// "[a, b]" of items already written as JSON, on one line.
std::string Inline(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t k = 0; k < items.size(); ++k)
        out += (k == 0 ? "" : ", ") + items[k];
    return out + "]";
}

// The same with one item a line, indented.
std::string Array(const std::vector<std::string>& items, std::string_view indent = "")
{
    if (items.empty())
        return "[]";
    std::string out = "[";
    for (std::size_t k = 0; k < items.size(); ++k)
        out += (k == 0 ? "\n" : ",\n") + std::string(indent) + "  " + items[k];
    return out + "\n" + std::string(indent) + "]";
}

std::string KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Form: return "Form";
    case ControlKind::Label: return "Label";
    case ControlKind::Edit: return "Edit";
    case ControlKind::Button: return "Button";
    case ControlKind::Memo: return "Memo";
    case ControlKind::GroupBox: return "GroupBox";
    case ControlKind::Panel: return "Panel";
    case ControlKind::StatusBar: return "StatusBar";
    case ControlKind::Manifest: return "Manifest";
    }
    return "?";
}

std::string RoleName(Role role)
{
    switch (role) {
    case Role::None: return "None";
    case Role::Count: return "Count";
    case Role::First: return "First";
    case Role::Step: return "Step";
    case Role::Show: return "Show";
    case Role::Shown: return "Shown";
    case Role::Merge: return "Merge";
    case Role::Merged: return "Merged";
    case Role::RandomRun: return "RandomRun";
    case Role::Clear: return "Clear";
    case Role::Link: return "Link";
    }
    return "?";
}

std::string NameOf(Control control)
{
    return Quoted(RowOf(control).name);
}

// One row on one line; a screen reader's name and description are empty
// where the control has none.
std::string RowJson(const ControlRow& row)
{
    const Rect& r = row.rect;
    return "{\"name\": " + Quoted(row.name) + ", \"kind\": " + Quoted(KindName(row.kind)) +
           ", \"role\": " + Quoted(RoleName(row.role)) + ", \"parent\": " + NameOf(row.parent) +
           ", \"rect\": {\"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top) +
           ", \"width\": " + std::to_string(r.width) + ", \"height\": " + std::to_string(r.height) +
           "}, \"caption\": " + Quoted(row.caption) + ", \"tab\": " + std::to_string(row.tab) +
           ", \"accessibleName\": " + Quoted(AccessibleName(row.id)) +
           ", \"accessibleDescription\": " + Quoted(AccessibleDescription(row.id)) + "}";
}

std::string ControlsJson()
{
    std::vector<std::string> rows;
    for (const ControlRow& row : Controls())
        rows.push_back(RowJson(row));
    std::vector<std::string> order;
    for (const Control control : TabOrder())
        order.push_back(NameOf(control));
    return "{\n\"controls\": " + Array(rows) + ",\n\"tabOrder\": " + Array(order) + "\n}\n";
}

std::string StepJson(const scenario::Step& step, const std::string& indent)
{
    std::vector<std::string> words;
    for (const std::string& word : step.words)
        words.push_back(Quoted(word));
    std::vector<std::string> body;
    for (const scenario::Step& inner : step.body)
        body.push_back(StepJson(inner, indent + "  "));
    return "{\"line\": " + std::to_string(step.line) + ", \"words\": " + Inline(words) +
           ", \"body\": " + Array(body, indent) + "}";
}

std::string ScenarioJson(const scenario::Scenario& scenario)
{
    std::vector<std::string> windows;
    for (const std::string& window : scenario.windows)
        windows.push_back(Quoted(window));
    std::vector<std::string> steps;
    for (const scenario::Step& step : scenario.steps)
        steps.push_back(StepJson(step, "    "));
    return "{\"name\": " + Quoted(scenario.name) + ", \"line\": " + std::to_string(scenario.line) +
           ", \"windows\": " + Inline(windows) + ",\n   \"steps\": " + Array(steps, "  ") + "}";
}

std::string ScenariosJson()
{
    std::vector<std::string> scenarios;
    for (const scenario::Scenario& scenario : scenario::WindowScenarios())
        scenarios.push_back(ScenarioJson(scenario));
    return "{\n\"scenarios\": " + Array(scenarios) + "\n}\n";
}

bool Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::fprintf(stderr, "merge-demo-test-data: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

} // namespace

} // namespace mergedemo

int main(int argc, char** argv)
{
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: merge-demo-test-data FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(args[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "merge-demo-test-data: cannot make %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    try {
        const bool written = mergedemo::Write(folder / "controls.json", mergedemo::ControlsJson()) &&
                             mergedemo::Write(folder / "scenarios.json", mergedemo::ScenariosJson());
        return written ? 0 : 1;
    } catch (const std::exception& failure) {
        // window.scenario's parser names the line it could not read.
        std::fprintf(stderr, "merge-demo-test-data: %s\n", failure.what());
        return 1;
    }
}
