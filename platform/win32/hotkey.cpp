/*
 * Keeps a table of key combinations and turns a press into a WM_HOTKEY message for the
 * combination's owner. Each entry point locks the table's mutex and works on one vector.
 * Registrations of destroyed windows are swept out under that lock before a combination is looked
 * up or registrations are counted. Combinations held by another program sit in the same vector
 * under a flag, so they block registration but are not delivered, counted or removed.
 */
#include "win32/hotkey.h"
#include "core/platform.h"
#include "win32/windows.h"
#include <algorithm>
#include <mutex>
#include <vector>

namespace {
struct Registration {
    HWND hwnd;       // null: the thread's own
    DWORD threadId;  // the registering thread
    int id;
    UINT modifiers;  // MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN
    UINT vk;
    bool foreign;  // held by another program
};

struct Registrations {
    std::vector<Registration> entries;
};
using HotkeyTable = platform::Guarded<Registrations>;
HotkeyTable& hotkeyTable() { return platform::processState<HotkeyTable>(); }

constexpr UINT kModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

// A window's registrations end with the window; handles are never reused, so
// dropping them when next looked at is the same as dropping them at once.
void dropDeadLocked(HotkeyTable& t) {
    // The caller must hold t.m. Thread registrations have a null window, for which IsWindow is
    // false, so without the r.hwnd test a sweep would drop them.
    t.entries.erase(std::remove_if(t.entries.begin(), t.entries.end(),
                                   [](const Registration& r) { return !r.foreign && r.hwnd && !IsWindow(r.hwnd); }),
                    t.entries.end());
}
}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Other bits are dropped before comparing: MOD_CONTROL | MOD_NOREPEAT (0x4002) becomes 0x0002
    // and collides with plain MOD_CONTROL on the same key.
    UINT mods = modifiers & kModifierMask;
    vk &= 0xFF;
    auto& t = hotkeyTable();
    std::lock_guard<std::mutex> g(t.m);
    dropDeadLocked(t);
    // Only the combination must be unique. One window may hold several under the same id, and
    // UnregisterHotKey then removes them together.
    for (const auto& r : t.entries) {
        if (r.modifiers == mods && r.vk == vk) {
            SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return FALSE;
        }
    }
    t.entries.push_back({hwnd, GetCurrentThreadId(), id, mods, vk, false});
    platform::record("win32", "RegisterHotKey", [&] { return std::to_string(id); });
    return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
    auto& t = hotkeyTable();
    std::lock_guard<std::mutex> g(t.m);
    DWORD thread = GetCurrentThreadId();
    // A window's entry matches from whichever thread asks; with a null window the thread must
    // match too, since threads may use the same id.
    auto mine = [&](const Registration& r) {
        return !r.foreign && r.id == id && r.hwnd == hwnd && (hwnd || r.threadId == thread);
    };
    auto before = t.entries.size();
    t.entries.erase(std::remove_if(t.entries.begin(), t.entries.end(), mine), t.entries.end());
    if (t.entries.size() == before) {
        SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
        return FALSE;
    }
    platform::record("win32", "UnregisterHotKey", [&] { return std::to_string(id); });
    return TRUE;
}

namespace platform::hotkey {
bool press(UINT modifiers, UINT vk) {
    // The entry is copied out so that the message is posted after the lock is released.
    Registration hit{};
    {
        auto& t = hotkeyTable();
        std::lock_guard<std::mutex> g(t.m);
        dropDeadLocked(t);
        UINT mods = modifiers & kModifierMask;
        auto it = std::find_if(t.entries.begin(), t.entries.end(),
                               [&](const Registration& r) { return r.modifiers == mods && r.vk == (vk & 0xFF); });
        if (it == t.entries.end() || it->foreign) return false;
        hit = *it;
    }
    // Going through uint32_t keeps a negative id from being sign-extended in a wider WPARAM.
    // Control and Alt with key 0x41 give an lParam of 0x00410003.
    WPARAM wp = static_cast<WPARAM>(static_cast<uint32_t>(hit.id));
    LPARAM lp = MAKELPARAM(static_cast<int>(hit.modifiers), static_cast<int>(hit.vk));
    if (hit.hwnd) return PostMessage(hit.hwnd, WM_HOTKEY, wp, lp) != FALSE;
    return PostThreadMessage(hit.threadId, WM_HOTKEY, wp, lp) != FALSE;
}

void claimForOtherProgram(UINT modifiers, UINT vk) {
    auto& t = hotkeyTable();
    std::lock_guard<std::mutex> g(t.m);
    t.entries.push_back({nullptr, 0, -1, modifiers & kModifierMask, vk & 0xFF, true});
}

bool isRegistered(HWND hwnd, int id) {
    auto& t = hotkeyTable();
    std::lock_guard<std::mutex> g(t.m);
    dropDeadLocked(t);
    DWORD thread = GetCurrentThreadId();
    return std::any_of(t.entries.begin(), t.entries.end(), [&](const Registration& r) {
        return !r.foreign && r.id == id && r.hwnd == hwnd && (hwnd || r.threadId == thread);
    });
}

int registrationCount() {
    auto& t = hotkeyTable();
    std::lock_guard<std::mutex> g(t.m);
    dropDeadLocked(t);
    return static_cast<int>(
        std::count_if(t.entries.begin(), t.entries.end(), [](const Registration& r) { return !r.foreign; }));
}
}  // namespace platform::hotkey
