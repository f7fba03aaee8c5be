// What the form's handlers and its error display ask of the window that
// shows it. Each window (Qt, Win32, the browser) implements this over its own
// controls and system calls; a test implements it over plain strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "window/Controls.h"

namespace mergedemo {

class FormView {
public:
    virtual ~FormView() = default;

    // A field's whole text (Edit1 to Edit6), UTF-8; empty exactly when the
    // field holds no character.
    virtual std::string FieldText(Control field) const = 0;
    // Replaces the field's whole text. Writing the text it holds changes
    // nothing, not even its selection; a written text does not pass the key
    // filters.
    virtual void SetFieldText(Control field, std::string_view text) = 0;
    // Replaces the one line of a memo (Memo1 to Memo3); the user cannot undo
    // it.
    virtual void SetMemoLine(Control memo, std::string_view line) = 0;
    virtual void ClearMemo(Control memo) = 0;

    // The program's own message: owned by the window, information icon, one
    // OK button; returns once the user has closed it, or at once where the
    // box stays modal without a loop of its own.
    virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
    // The error display's box: stop icon, one OK button, owned by the
    // application and blocking every window of the program; afterwards the
    // window that was active and its focus have them again.
    virtual void ShowErrorBox(std::string_view text, std::string_view caption) = 0;
    // Hands address to the system's default action (a web address opens in
    // the default browser). Whether that succeeds is not reported.
    virtual void OpenAddress(std::string_view address) = 0;

    // The decimal separator of the regional settings in force now.
    virtual char DecimalSeparator() const = 0;
    // A seed that differs from run to run, read from the clock.
    virtual std::uint32_t ClockSeed() = 0;
    // The path of the program's file, UTF-8, whose name is the application's
    // title.
    virtual std::string ProgramFile() const = 0;

protected:
    FormView() = default;
    FormView(const FormView&) = default;
    FormView& operator=(const FormView&) = default;
};

} // namespace mergedemo
