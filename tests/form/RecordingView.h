// A window without a toolkit, for testing the form: fields and memos are
// strings, message boxes and opened addresses are recorded, the separator and
// the clock's seed are whatever the test sets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/FormView.h"

namespace mergedemo {

struct Message {
    std::string text;
    std::string caption;
    friend bool operator==(const Message&, const Message&) = default;
};

class RecordingView : public FormView {
public:
    std::map<Control, std::string> fields;
    std::map<Control, std::string> memos;
    std::vector<Message> messages;
    std::vector<Message> errors; // the error display's boxes
    std::vector<std::string> opened;
    // Every write to a field or memo, in order: "Edit1=3", "Memo1=1   ".
    std::vector<std::string> writes;
    char separator = ',';
    std::uint32_t seed = 0;
    std::string programFile = "/usr/bin/merge-demo";
    // Stands in for a field that keeps another text than the one written.
    std::function<std::string(Control, std::string_view)> keeps;

    std::string FieldText(Control field) const override
    {
        const auto found = fields.find(field);
        return found == fields.end() ? std::string() : found->second;
    }
    void SetFieldText(Control field, std::string_view text) override
    {
        fields[field] = keeps ? keeps(field, text) : std::string(text);
        writes.push_back(std::string(RowOf(field).name) + "=" + std::string(text));
    }
    void SetMemoLine(Control memo, std::string_view line) override
    {
        memos[memo] = line;
        writes.push_back(std::string(RowOf(memo).name) + "=" + std::string(line));
    }
    void ClearMemo(Control memo) override
    {
        memos[memo].clear();
        writes.push_back(std::string(RowOf(memo).name) + " cleared");
    }
    void ShowMessage(std::string_view text, std::string_view caption) override
    {
        messages.push_back({std::string(text), std::string(caption)});
    }
    void ShowErrorBox(std::string_view text, std::string_view caption) override
    {
        errors.push_back({std::string(text), std::string(caption)});
    }
    void OpenAddress(std::string_view address) override { opened.emplace_back(address); }
    char DecimalSeparator() const override { return separator; }
    std::uint32_t ClockSeed() override { return seed; }
    std::string ProgramFile() const override { return programFile; }

    std::string Memo(Control memo) const
    {
        const auto found = memos.find(memo);
        return found == memos.end() ? std::string() : found->second;
    }
};

} // namespace mergedemo
