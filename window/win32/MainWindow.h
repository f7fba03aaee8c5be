// The window on Win32: builds Form1's controls from the table as the
// system's own controls, routes their messages to TForm1's handlers and
// stands in for the system calls the handlers need. No C++ exception leaves
// a window procedure: each reaches the error display there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <windows.h>

#include "window/win32/Events.h"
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
    // The control whose window is window, if any.
    std::optional<Control> ControlOf(HWND window) const;
    TForm1& Form() { return form_; }
    int Dpi() const { return dpi_; }
    // A length of the layout at the current density.
    int Scaled(int value) const;
    char Separator() const { return separator_; }

private:
    std::string FieldText(Control field) const override;
    void SetFieldText(Control field, std::string_view text) override;
    void SetMemoLine(Control memo, std::string_view line) override;
    void ClearMemo(Control memo) override;
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;
    void OpenAddress(std::string_view address) override;
    char DecimalSeparator() const override { return separator_; }
    std::uint32_t ClockSeed() override;
    std::string ProgramFile() const override;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnStaticColours(HDC dc, HWND control);
    bool OnSetCursor(HWND control);
    bool OnActivate(WPARAM wParam);
    void OnGetMinMaxInfo(MINMAXINFO& limits) const;
    void OnWindowPosChanging(WINDOWPOS& position) const;
    void OnDpiChanged(int dpi, const RECT& suggested);
    // The system's regional settings changed: the separator is read again.
    void OnLocaleChange();

    // Every control at its place, in its font, its input routed.
    void CreateControls(HINSTANCE instance);
    // The dialog manager walks each parent's controls in their z-order:
    // where a parent's tab stops do not stand in the table's order, put each
    // after the one before.
    void OrderTabStops();
    // The window's fonts at dpi.
    void SetFonts(int dpi);
    HFONT FontOf(const ControlRow& row) const;
    // Where a control goes in its parent at the current density.
    RECT PlaceOf(const ControlRow& row) const;
    // Fonts, every control's place and the window's size for a new dpi,
    // with the frame's top left at origin.
    void ApplyDpi(int dpi, POINT origin);
    SIZE FrameSize() const;
    SIZE TextSize(const std::wstring& text) const; // in the window's font
    bool CaptionsFit() const;

    std::array<HWND, kControlCount> handles_{};
    TForm1 form_;
    ControlEvents events_;
    AddressOpener openAddress_;
    HFONT font_ = nullptr;
    HFONT linkFont_ = nullptr;
    mutable HDC measure_ = nullptr; // where text is measured, made at the first need
    HWND focus_ = nullptr; // the control that had the focus when the window was deactivated
    int dpi_ = 96;
    char separator_ = '.';
};

} // namespace mergedemo
