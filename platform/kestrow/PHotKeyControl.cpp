#include "kestrow/PHotKeyControl.h"

namespace {
constexpr const char* kClassName = "msctls_hotkey32";

// The edit field's procedure: the hot-key field looks and paints as one.
WNDPROC editProcedure() {
    WNDCLASS wc{};
    return GetClassInfo(nullptr, "EDIT", &wc) ? wc.lpfnWndProc : nullptr;
}

LRESULT passOn(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    WNDPROC edit = editProcedure();
    return edit ? edit(h, m, wp, lp) : DefWindowProc(h, m, wp, lp);
}

bool isModifierKey(WPARAM vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

void showKey(HWND h, uint16_t id, bool tellParent) {
    SetWindowLongPtr(h, GWLP_USERDATA, static_cast<LONG_PTR>(id));
    PHotKeyHandle key;
    key.setId(id);
    passOn(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(key.getHotKeyString().c_str()));
    if (tellParent)
        if (HWND parent = GetParent(h))
            SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), EN_CHANGE), reinterpret_cast<LPARAM>(h));
}

LRESULT hotKeyProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case PHotKey::HKM_SETHOTKEY: showKey(h, static_cast<uint16_t>(wp), false); return 0;
    case PHotKey::HKM_GETHOTKEY: return static_cast<LRESULT>(GetWindowLongPtr(h, GWLP_USERDATA) & 0xFFFF);
    case WM_GETDLGCODE: {
        // Tab, Return and Escape on their own leave the field as in any
        // other (to the next field, the default button, Cancel); with Ctrl
        // or Alt they are keys to choose.
        const MSG* msg = reinterpret_cast<const MSG*>(lp);
        const bool leaves = msg && msg->message == WM_KEYDOWN &&
                            (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) &&
                            GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
        return leaves ? DLGC_WANTCHARS : DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    }
    case WM_CREATE: {
        // The field shows its key, never the text its template gave it.
        const LRESULT made = passOn(h, m, wp, lp);
        showKey(h, 0, false);
        return made;
    }
    case WM_SETTEXT: return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (isModifierKey(wp)) return 0;
        uint8_t mods = 0;
        if (GetKeyState(VK_CONTROL) < 0) mods |= PHotKeyHandle::MOD_CONTROL_KEY;
        if (GetKeyState(VK_SHIFT) < 0) mods |= PHotKeyHandle::MOD_SHIFT_KEY;
        if (m == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0) mods |= PHotKeyHandle::MOD_ALT_KEY;
        // Backspace or Delete alone clears the field.
        const bool clears = mods == 0 && (wp == VK_BACK || wp == VK_DELETE);
        showKey(h, clears ? 0 : PHotKeyHandle(static_cast<uint8_t>(wp), mods).getId(), true);
        return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP: return 0;
    default: return passOn(h, m, wp, lp);
    }
}
}  // namespace

void PHotKey::registerControlClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kClassName, &wc)) return;
    wc.lpfnWndProc = hotKeyProc;
    wc.lpszClassName = kClassName;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
}

PHotKey::PHotKey(PWindowObject* parent, int id) : PControl(parent, id, kClassName) {}

void PHotKey::forceControl() { forced_ = true; }

PHotKeyHandle PHotKey::getHotKey() const {
    PHotKeyHandle key;
    key.setId(static_cast<uint16_t>(send(HKM_GETHOTKEY)));
    return key;
}

void PHotKey::setHotKey(const PHotKeyHandle& key) { send(HKM_SETHOTKEY, key.getId()); }
