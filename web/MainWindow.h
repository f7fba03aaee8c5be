// The window in the browser: builds Form1's controls from the table as
// elements of the page, routes their events to TForm1's handlers and stands
// in for the system calls the handlers need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Events.h"
#include "window/FormView.h"
#include "window/Unit1.h"

namespace mergedemo::web {

class MainWindow final : private FormView, private EventSink {
public:
    MainWindow();

private:
    // FormView
    std::string FieldText(Control field) const override;
    void SetFieldText(Control field, std::string_view text) override;
    void SetMemoLine(Control memo, std::string_view line) override;
    void ClearMemo(Control memo) override;
    // Both boxes return at once and stay modal: no handler does anything
    // after it has shown one.
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;
    void OpenAddress(std::string_view address) override;
    char DecimalSeparator() const override;
    std::uint32_t ClockSeed() override;
    std::string ProgramFile() const override;

    // EventSink
    void Clicked(Control control) override;
    bool Filter(Control control, unsigned char& key) override;
    void LanguageChanged() override;

    // The steps of building the window.
    void CreateControls();
    void NameForScreenReaders();
    void RouteEvents();

    TForm1 form_;
    // Read when first needed, at the latest just after start-up: the
    // browser takes its time to load a language's number formats, and the
    // form is ready before that.
    mutable std::optional<char> separator_;
};

// The decimal separator of the browser's language: its decimal point where
// that is one ASCII character, else ".".
//   "," (ru) -> ','   "." (en) -> '.'   "٫" (ar-EG) -> '.'
char SeparatorOf(std::string_view decimalPoint);

} // namespace mergedemo::web
