#include "window/win32/Events.h"

#include <commctrl.h>

#include "window/ErrorDisplay.h"
#include "window/Typing.h"
#include "window/Unit1.h"

namespace mergedemo {

namespace {

constexpr int kFirstId = 100;

std::optional<Control> ControlOfId(int id)
{
    const int index = id - kFirstId;
    if (index < 0 || index >= static_cast<int>(kControlCount))
        return std::nullopt;
    return static_cast<Control>(index);
}

} // namespace

int IdOf(Control control)
{
    return kFirstId + static_cast<int>(control);
}

ControlEvents::ControlEvents(TForm1& form, FormView& view)
    : form_(form)
    , view_(view)
{
}

void ControlEvents::Watch(Control control, HWND window)
{
    // The subclass's id is the field's control, its data this router.
    if (RowOf(control).kind == ControlKind::Edit)
        SetWindowSubclass(window, FieldProc, static_cast<UINT_PTR>(control), reinterpret_cast<DWORD_PTR>(this));
}

void ControlEvents::OnCommand(WPARAM wParam, std::optional<Control> focused)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDOK) {
        // Enter: the dialog manager asks for the default button, and there is
        // none; on a focused button, Enter clicks it as Space does.
        if (focused && RowOf(*focused).kind == ControlKind::Button)
            form_.Click(*focused);
        return;
    }
    const std::optional<Control> control = ControlOfId(id);
    if (!control)
        return;
    const ControlRow& row = RowOf(*control);
    if ((row.kind == ControlKind::Button && code == BN_CLICKED) || (row.role == Role::Link && code == STN_CLICKED))
        form_.Click(*control);
}

LRESULT CALLBACK ControlEvents::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self)
{
    // Ctrl+A selects the whole text at the key itself, where the system's
    // field does not; its character, Ctrl+A's code 1, no filter admits.
    if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        SendMessageW(field, EM_SETSEL, 0, -1);
        return 0;
    }
    if (message != WM_CHAR)
        return DefSubclassProc(field, message, wParam, lParam);
    // The filter sees the character's Windows-1251 code; a character
    // outside that code page is no member of any field's set.
    auto* events = reinterpret_cast<ControlEvents*>(self);
    const std::optional<char16_t> passed =
        TypeChar(events->form_, events->view_, static_cast<Control>(id), static_cast<char16_t>(wParam));
    if (!passed)
        return 0;
    return DefSubclassProc(field, WM_CHAR, static_cast<WPARAM>(*passed), lParam);
}

} // namespace mergedemo
