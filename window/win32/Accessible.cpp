/*
 * Answers a screen reader's question about a control with an object that speaks the form's texts
 * and leaves the rest to the system's. The subclass procedure waits for the client-object
 * question, loads the system functions on the first one, has the system build its standard object
 * and wraps that in one of its own. The wrapper replies itself only where the form knows better
 * and the question concerns the control as a whole. If the loading or the standard object fails,
 * the control answers as it would without the subclass.
 */
#include "window/win32/Accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include "window/win32/Platform.h"
#include "window/Texts.h"

namespace mergedemo {

namespace {

// Windows tells subclasses apart by procedure and id together, so calling again with this pair on
// the same window replaces the data and adds no second layer.
constexpr UINT_PTR kAccessibleSubclass = 4;

// {618736E0-3C3D-11CF-810C-00AA00389B71}
constexpr IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The functions of oleacc, oleaut32 and ole32 that the objects need, from the
// system's folder, at the first question of a screen reader.
struct Ole {
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
    using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);

    // Null until loading succeeds, and Ready() must be asked before a call goes through any of the
    // three.
    CreateStdAccessibleObjectFunction createStdAccessibleObject = nullptr;
    LresultFromObjectFunction lresultFromObject = nullptr;
    SysAllocStringFunction sysAllocString = nullptr;

    // The static local is filled once per process, and a failed load is kept too: later questions
    // get the same unready table and nothing is tried again.
    static const Ole& Get()
    {
        static const Ole ole = [] {
            Ole loaded;
            // The modules are not freed here, since the pointers taken from them stay in use as
            // long as the table does.
            const HMODULE com = LoadSystemLibrary(L"ole32.dll");
            const HMODULE automation = LoadSystemLibrary(L"oleaut32.dll");
            const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
            if (com == nullptr || automation == nullptr || oleacc == nullptr)
                return loaded;
            // The objects are handed out through COM's marshalling: the
            // window's thread joins a single-threaded apartment for good.
            const auto coInitializeEx = reinterpret_cast<CoInitializeExFunction>(
                reinterpret_cast<void*>(GetProcAddress(com, "CoInitializeEx")));
            // FAILED lets S_FALSE through, the answer when the thread is already in such an
            // apartment. A thread that had joined the multithreaded one gets an error, and the
            // table stays empty.
            if (coInitializeEx == nullptr || FAILED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
                return loaded;
            // A function missing from its library leaves a null pointer here, which Ready()
            // catches.
            loaded.createStdAccessibleObject = reinterpret_cast<CreateStdAccessibleObjectFunction>(
                reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
            loaded.lresultFromObject = reinterpret_cast<LresultFromObjectFunction>(
                reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")));
            loaded.sysAllocString = reinterpret_cast<SysAllocStringFunction>(
                reinterpret_cast<void*>(GetProcAddress(automation, "SysAllocString")));
            return loaded;
        }();
        return ole;
    }

    // All three or none: a table with one gap counts as not loaded.
    bool Ready() const { return createStdAccessibleObject && lresultFromObject && sysAllocString; }
};

// The type is tested first because lVal means something only under VT_I4. CHILDID_SELF is 0, so
// VT_I4 with 0 is the control itself, while VT_I4 with 2 is a child and goes to the standard
// object.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's accessible object of a control with the form's name and
// description, and the link's role and action. Everything else, and every
// question about a child, goes to the system's object.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to standard without adding one. Both texts are converted
    // once, here, so the object keeps them for its whole life.
    NamedAccessible(IAccessible* standard, HWND window, Control control)
        : standard_(standard)
        , window_(window)
        , control_(control)
        , name_(Utf16(AccessibleName(control)))
        , description_(Utf16(AccessibleDescription(control)))
    {
    }
    // A copy would release the same standard object a second time.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The system's object's enumeration of children and its window answer
        // for the same control. Nothing else is handed on: COM asks for
        // IMarshal and the like, which must be this object's own.
        if (IsEqualIID(riid, IID_IEnumVARIANT) || IsEqualIID(riid, IID_IOleWindow))
            return standard_->QueryInterface(riid, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is judged by the decrement's own result: once it is lowered, another thread's
        // Release may already have deleted the object, so the field must not be read again.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override
    {
        return standard_->Invoke(id, riid, locale, flags, parameters, result, exception, argumentError);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // An empty form name means the form has nothing to say, and the system's name is used.
        if (!IsSelf(child) || name_.empty())
            return standard_->get_accName(child, name);
        return Text(name_, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!IsSelf(child) || description_.empty())
            return standard_->get_accDescription(child, description);
        return Text(description_, description);
    }
    // The link's role is the link's; a button's is said outright, since
    // not every system's standard object knows the class of push buttons.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const bool button = RowOf(control_).kind == ControlKind::Button;
        if (!IsSelf(child) || (!IsLink() && !button))
            return standard_->get_accRole(child, role);
        // Checked here because on this path the standard object, with its own checks, is not
        // asked.
        if (role == nullptr)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = IsLink() ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // The system's object goes first, as it knows the control's current state; the link flag
        // is only added to it. A state of 0x40 (read-only) becomes 0x400040.
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && IsLink() && state->vt == VT_I4)
            state->lVal |= STATE_SYSTEM_LINKED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!IsSelf(child) || !IsLink())
            return standard_->get_accDefaultAction(child, action);
        // The converted text is a temporary that lives until Text has copied it.
        return Text(Utf16(kLinkActionName), action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsSelf(child) || !IsLink())
            return standard_->accDoDefaultAction(child);
        // As a click does: the label tells its parent.
        PostMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), STN_CLICKED),
                     reinterpret_cast<LPARAM>(window_));
        // The message is posted, not sent, so the screen reader gets its answer before the click
        // is handled. The low word holds the control id and the high word the notification code,
        // as OnCommand takes them apart.
        return S_OK;
    }

    // These questions pass through unchanged, result codes included.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override
    {
        return standard_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    // The new name goes to the standard object alone; name_ stays, so get_accName still gives the
    // form's name where there is one.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release and never live on the stack.
    ~NamedAccessible() { standard_->Release(); }

    bool IsLink() const { return RowOf(control_).role == Role::Link; }

    // The string is newly allocated and belongs to the caller, who frees it. The function pointer
    // is sure to be there, since AccessibleProc makes these objects only after Ready().
    static HRESULT Text(const std::wstring& text, BSTR* out)
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = Ole::Get().sysAllocString(text.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    HWND window_;
    Control control_;
    std::wstring name_;
    std::wstring description_;
    // Starts at 1 for the creator, which AccessibleProc gives back.
    LONG references_ = 1;
};

LRESULT CALLBACK AccessibleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR control)
{
    // Object ids are 32-bit and negative: OBJID_CLIENT is -4, or 0xFFFFFFFC. In a 64-bit process
    // lParam may carry it with or without the sign extended, and the cast makes both compare
    // equal.
    if (message != WM_GETOBJECT || static_cast<LONG>(lParam) != OBJID_CLIENT)
        return DefSubclassProc(window, message, wParam, lParam);
    const Ole& ole = Ole::Get();
    IAccessible* standard = nullptr;
    // Ready() stands first so that no null pointer is called.
    if (!ole.Ready() || FAILED(ole.createStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible,
                                                             reinterpret_cast<void**>(&standard))))
        return DefSubclassProc(window, message, wParam, lParam);
    auto* named = new NamedAccessible(standard, window, static_cast<Control>(control));
    // On success the system holds its own reference to the object, and the result must go back as
    // the message's answer unchanged.
    const LRESULT result = ole.lresultFromObject(kIidAccessible, wParam, named);
    // Drops the creator's reference. Had the line above failed, this is the last one, and the
    // wrapper goes together with the standard object it owns.
    named->Release();
    return result;
}

} // namespace

// A button named by its own caption and without a description gives false; the same button with a
// description gives true.
bool NeedsAccessibleObject(Control control)
{
    const ControlRow& row = RowOf(control);
    return row.role == Role::Link || AccessibleName(control) != row.caption || !AccessibleDescription(control).empty();
}

// Must run on the thread that owns the window, as subclassing does not work across threads. The
// control's number travels as the subclass's data, and AccessibleProc casts it back.
void ExposeToScreenReaders(HWND window, Control control)
{
    SetWindowSubclass(window, AccessibleProc, kAccessibleSubclass, static_cast<DWORD_PTR>(control));
}

} // namespace mergedemo
