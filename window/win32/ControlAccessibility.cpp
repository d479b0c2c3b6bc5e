#include "window/win32/ControlAccessibility.h"

#include "platform/win32/WideText.h"
#include "window/win32/WindowText.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace veldra {

namespace {

// The calls of the accessibility and COM libraries, loaded the first time a
// screen reader asks for a control's object: loading them at start-up would
// cost every start for the few runs that have a reader.
struct AccessibilityCalls {
    decltype(&CoInitializeEx) coInitializeEx = nullptr;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
};

template <typename Call> void Load(Call& call, const wchar_t* library, const char* name) {
    // Through the generic function type, which a cast to any other may take.
    using Generic = void (*)();
    call = reinterpret_cast<Call>(
        reinterpret_cast<Generic>(GetProcAddress(LoadLibraryW(library), name)));
}

// Null when a library or call is missing.
const AccessibilityCalls* Calls() {
    static const AccessibilityCalls calls = [] {
        AccessibilityCalls loaded;
        Load(loaded.coInitializeEx, L"ole32.dll", "CoInitializeEx");
        Load(loaded.createStdAccessibleObject, L"oleacc.dll", "CreateStdAccessibleObject");
        Load(loaded.lresultFromObject, L"oleacc.dll", "LresultFromObject");
        Load(loaded.sysAllocString, L"oleaut32.dll", "SysAllocString");
        return loaded;
    }();
    const bool complete = calls.coInitializeEx != nullptr &&
                          calls.createStdAccessibleObject != nullptr &&
                          calls.lresultFromObject != nullptr && calls.sysAllocString != nullptr;
    return complete ? &calls : nullptr;
}

// A string for the caller to free; only made once Calls() has loaded.
BSTR NewString(const wchar_t* text) {
    return Calls()->sysAllocString(text);
}

// The interface id from the header's declaration: MinGW-w64's 64-bit
// import library for oleacc.dll has IID_IAccessible as a function stub, not
// the GUID.
const IID& kIAccessible = __uuidof(IAccessible);

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT Text(std::string_view text, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = NewString(WideFromUtf8(text).c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Windows' standard object for the control, with the properties the layout
// table names put in its place; everything else is the standard object's.
class AnnotatedAccessible final : public IAccessible {
public:
    AnnotatedAccessible(HWND control, const layout::ControlEntry& entry, IAccessible* standard)
        : control_(control), entry_(entry), standard_(standard) {}

    // IUnknown. Other interfaces of the standard object (IEnumVARIANT,
    // IOleWindow) are handed out as they are.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, kIAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception,
                                 badArgument);
    }

    // IAccessible: the changed properties.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && !entry_.accessibleName.empty()) {
            return Text(entry_.accessibleName, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (IsSelf(child) && IsNamedLabel()) {
            // The name is the heading; what the label shows is its value.
            if (value == nullptr) {
                return E_INVALIDARG;
            }
            *value = NewString(WindowText(control_).c_str());
            return *value != nullptr ? S_OK : E_OUTOFMEMORY;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child)) {
            if (!entry_.accessibleDescription.empty()) {
                return Text(entry_.accessibleDescription, description);
            }
            if (!entry_.tooltip.empty()) {
                return Text(entry_.tooltip, description);
            }
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // The role of the control's kind: the standard object's own for
        // Windows' controls (some stand-ins, such as Wine's, call them all
        // "client"), a link for the picture.
        if (IsSelf(child)) {
            if (role == nullptr) {
                return E_INVALIDARG;
            }
            role->vt = VT_I4;
            role->lVal = RoleOfKind();
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && IsLink() && state->vt == VT_I4) {
            state->lVal |= STATE_SYSTEM_LINKED;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child) && IsLink()) {
            return Text("Jump", action);
        }
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child) && IsLink()) {
            // As a click would; posted, since a screen reader's call must
            // not wait for what the click does.
            if (!IsWindowEnabled(control_)) {
                return S_FALSE;
            }
            const auto id = static_cast<WORD>(GetDlgCtrlID(control_));
            PostMessageW(GetParent(control_), WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                         reinterpret_cast<LPARAM>(control_));
            return S_OK;
        }
        return standard_->accDoDefaultAction(child);
    }

    // IAccessible: the standard object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~AnnotatedAccessible() { standard_->Release(); }

    bool IsLink() const { return entry_.kind == layout::ControlKind::Image; }
    LONG RoleOfKind() const {
        switch (entry_.kind) {
        case layout::ControlKind::Edit:
        case layout::ControlKind::Memo:
            return ROLE_SYSTEM_TEXT;
        case layout::ControlKind::Button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case layout::ControlKind::Image:
            return ROLE_SYSTEM_LINK;
        case layout::ControlKind::Label:
        case layout::ControlKind::Bevel:
            break;
        }
        return ROLE_SYSTEM_STATICTEXT;
    }
    bool IsNamedLabel() const {
        return entry_.kind == layout::ControlKind::Label && !entry_.accessibleName.empty();
    }

    HWND control_;
    const layout::ControlEntry& entry_;
    IAccessible* standard_;
    ULONG references_ = 1;
};

// A control with its own window procedure before it was annotated. Kept
// here rather than as a window property, which Windows' own subclassing
// uses: under Wine every look-up of a property is a round trip to the
// server, made for every message to every control.
struct Annotated {
    HWND control;
    WNDPROC original;
    const layout::ControlEntry* entry;
};

// The annotated controls of the window's thread, a few dozen at most.
std::vector<Annotated>& AnnotatedControls() {
    static thread_local std::vector<Annotated> controls;
    return controls;
}

const Annotated* Find(HWND control) {
    for (const Annotated& annotated : AnnotatedControls()) {
        if (annotated.control == control) {
            return &annotated;
        }
    }
    return nullptr;
}

LRESULT CALLBACK AccessibleProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const Annotated* found = Find(control);
    if (found == nullptr) {
        return DefWindowProcW(control, message, wParam, lParam);
    }
    const WNDPROC original = found->original;
    const AccessibilityCalls* calls = nullptr;
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
        (calls = Calls()) != nullptr) {
        // Handing an object out goes through COM; the window's thread joins
        // an apartment the first time a screen reader asks, not at start-up.
        static thread_local const HRESULT apartment =
            calls->coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        (void)apartment;
        IAccessible* standard = nullptr;
        if (SUCCEEDED(calls->createStdAccessibleObject(control, OBJID_CLIENT, kIAccessible,
                                                       reinterpret_cast<void**>(&standard)))) {
            auto* annotated = new AnnotatedAccessible(control, *found->entry, standard);
            const LRESULT result = calls->lresultFromObject(kIAccessible, wParam, annotated);
            annotated->Release();
            return result;
        }
    }
    if (message == WM_NCDESTROY) {
        // The last message: what is subclassed above this procedure goes
        // with the window, and the original procedure is called directly.
        std::erase_if(AnnotatedControls(), [control](const Annotated& annotated) {
            return annotated.control == control;
        });
    }
    return CallWindowProcW(original, control, message, wParam, lParam);
}

} // namespace

void AnnounceForAccessibility(HWND control, const layout::ControlEntry& entry) {
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
    AnnotatedControls().push_back({control, original, &entry});
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AccessibleProcedure));
}

} // namespace veldra
