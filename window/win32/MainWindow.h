// The window on Win32: builds Form1's controls from the table as the
// system's own controls, routes their messages to TForm1's handlers and
// stands in for the system calls the handlers need. No C++ exception leaves
// a window procedure: each is caught there and shown by the error display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

#include "window/FormView.h"
#include "window/Unit1.h"

namespace mergedemo {

class MainWindow : private FormView {
public:
    // What the link does with its address; the shell's default action
    // unless a test stands in for it.
    using AddressOpener = std::function<void(HWND owner, const std::wstring& address)>;

    explicit MainWindow(HINSTANCE instance, AddressOpener openAddress = {});
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window with the focus in Edit1.
    void Show(int showCommand);
    // Hands msg to the dialog manager for the keyboard (Tab, Shift+Tab,
    // Enter, Space); true when it took the message.
    bool TakeDialogMessage(MSG& msg);

    HWND Handle() const { return Handle(Control::Form1); }
    // The window of a control of the table (nullptr for XPManifest1).
    HWND Handle(Control control) const { return handles_[static_cast<std::size_t>(control)]; }
    TForm1& Form() { return form_; }
    int Dpi() const { return dpi_; }
    // A length of the layout at the current density.
    int Scaled(int value) const { return Scale(value); }
    char Separator() const { return separator_; }

    // The control id of a table row: never IDOK or IDCANCEL, which the
    // dialog manager sends for Enter and Escape.
    static int IdOf(Control control) { return 100 + static_cast<int>(control); }

private:
    std::string FieldText(Control field) const override;
    void SetFieldText(Control field, std::string_view text) override;
    void SetMemoLine(Control memo, std::string_view line) override;
    void ClearMemo(Control memo) override;
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void OpenAddress(std::string_view address) override;
    char DecimalSeparator() const override { return separator_; }
    std::uint32_t ClockSeed() override;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam);
    LRESULT OnFieldChar(Control field, WPARAM wParam, LPARAM lParam);
    // Runs a handler; an error it throws goes to the error display.
    template <class Handler>
    void Run(Handler&& handler);

    // Every control at its place, in its font.
    void CreateControls(HINSTANCE instance);
    // The window's fonts at dpi.
    void SetFonts(int dpi);
    HFONT FontOf(Control control) const;
    // Where a control goes in its parent at the current density.
    RECT PlaceOf(const ControlRow& row) const;
    // Fonts, every control's place and the window's size for a new dpi,
    // with the frame's top left at origin.
    void ApplyDpi(int dpi, POINT origin);
    SIZE FrameSize() const;
    // A length of the layout, scaled for the current font.
    int Scale(int value) const;
    SIZE TextSize(const std::wstring& text) const; // in the window's font
    bool CaptionsFit() const;
    bool TabStopsInOrder(Control parent) const;
    Control ControlOf(HWND window) const;

    std::array<HWND, static_cast<std::size_t>(Control::XPManifest1) + 1> handles_{};
    TForm1 form_;
    AddressOpener openAddress_;
    HFONT font_ = nullptr;
    HFONT linkFont_ = nullptr;
    mutable HDC measure_ = nullptr; // where text is measured, made at the first need
    HWND focus_ = nullptr; // the control that had the focus when the window was deactivated
    int dpi_ = 96;
    char separator_ = '.';
};

} // namespace mergedemo
