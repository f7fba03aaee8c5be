// The window in the browser: takes over Form1's controls, which the page
// already shows (written from the table when the site was built), routes
// their events to TForm1's handlers and stands in for the system calls the
// handlers need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "window/web/Events.h"
#include "window/FormView.h"
#include "window/Unit1.h"

namespace mergedemo::web {

class MainWindow final : private FormView {
public:
    MainWindow();

private:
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

    // The steps of taking the page over.
    void BindControls();
    void RouteEvents();
    // The browser's language changed: the separator is read again.
    void OnLocaleChange();
    void ReadSeparator();
    template <void (MainWindow::*Call)()>
    static void Handled(void* data);

    TForm1 form_;
    ControlEvents events_;
    // Read when first needed, at the latest just after start-up (the
    // browser takes its time over a language's number format), and again
    // whenever the browser's language changes.
    mutable std::optional<char> separator_;
};

} // namespace mergedemo::web
