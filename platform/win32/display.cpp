// The choice between the headless window system and the display, and what
// the display asks the windows' own threads to do.
#include "win32/display.h"
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/internal.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>

namespace win32impl {
namespace {

struct DisplayState {
    std::mutex m;
    std::shared_ptr<DisplayBackEnd> backEnd;
    std::atomic<bool> open{false};

    std::shared_ptr<DisplayBackEnd> take() {
        std::lock_guard<std::mutex> g(m);
        open = false;
        return std::move(backEnd);
    }
    // A test reset closes the display a test opened.
    void resetState() { take().reset(); }
};

DisplayState& state() { return platform::processState<DisplayState>(); }

}  // namespace

std::shared_ptr<DisplayBackEnd> display() {
    DisplayState& s = state();
    if (!s.open.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard<std::mutex> g(s.m);
    return s.backEnd;
}

namespace {
// The keys kDisplayKeys tells the state of, one bit each.
constexpr int kStateKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
constexpr int kKeyShift = 8, kHasKey = 1 << 16, kKeyDown = 1 << 17;
}  // namespace

WPARAM packDisplayKeys(const std::vector<int>& held, int vk, bool down) {
    WPARAM packed = 0;
    for (size_t i = 0; i < std::size(kStateKeys); ++i)
        if (std::find(held.begin(), held.end(), kStateKeys[i]) != held.end()) packed |= WPARAM(1) << i;
    if (vk) packed |= (static_cast<WPARAM>(vk & 0xFF) << kKeyShift) | kHasKey | (down ? kKeyDown : 0);
    return packed;
}

void applyDisplayKeys(WPARAM packed) {
    for (size_t i = 0; i < std::size(kStateKeys); ++i)
        platform::automation::setKeyDown(kStateKeys[i], (packed >> i) & 1);
    if (packed & kHasKey)
        platform::automation::setKeyDown(static_cast<int>((packed >> kKeyShift) & 0xFF), (packed & kKeyDown) != 0);
}

HWND keyInputTarget(HWND typedIn) {
    HWND target = typedIn;
    const HWND focus = GetFocus();
    if (auto f = find(focus); f && f->threadId == GetCurrentThreadId()) {
        // A focus left in a window that a modal window now stands in front
        // of does not take the keys typed into that modal window.
        const HWND focusTop = topLevelOf(focus);
        if (focusTop == typedIn || IsWindowEnabled(focusTop)) target = focus;
    }
    if (!IsWindow(target) || !IsWindowEnabled(target) || !IsWindowEnabled(topLevelOf(target))) return nullptr;
    return target;
}

bool runDisplayMessage(const MSG& msg) {
    switch (msg.message) {
    case kDisplayKeys: applyDisplayKeys(msg.wParam); return true;
    case kDisplayMenuBar: trackMenuBarAt(msg.hwnd, static_cast<int>(msg.wParam)); return true;
    case kDisplayPing:
        if (auto shown = display()) shown->answerPing(msg.hwnd, static_cast<uint32_t>(msg.wParam));
        return true;
    case kDisplayActivate: {
        HWND top = msg.hwnd;
        if (!IsWindow(top)) return true;
        if (msg.lParam == kTellActivation) {
            tellActivation(top, msg.wParam != 0);
            return true;
        }
        // The display's keyboard focus moved (a person, a window manager):
        // the active window follows it, once focus changes the window system
        // asked for have arrived.
        auto shown = display();
        HWND focused = nullptr;
        if (!shown || !shown->settledFocus(focused)) return true;
        activateTopLevel(focused, false);
        return true;
    }
    case kDisplayPlace: {
        auto w = find(msg.hwnd);
        if (!w) return true;
        // Posted before the program placed the window again: the program's
        // later place stands.
        if (auto shown = display(); shown && !shown->isPlaceNoticeCurrent(msg.hwnd, msg.wParam)) return true;
        auto field = [&](int i) {
            return static_cast<int16_t>((static_cast<uint64_t>(msg.lParam) >> (16 * i)) & 0xFFFF);
        };
        w->placedByDisplay = true;
        SetWindowPos(msg.hwnd, nullptr, field(0), field(1), static_cast<uint16_t>(field(2)),
                     static_cast<uint16_t>(field(3)), 0);
        if (auto again = find(msg.hwnd)) again->placedByDisplay = false;
        return true;
    }
    }
    return false;
}

}  // namespace win32impl

namespace platform::display {

bool open(std::string* why) {
    std::string reason;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        if (why) *why = "DISPLAY is not set";
        return false;
    }
    auto& s = win32impl::state();
    close();
    std::unique_ptr<win32impl::DisplayBackEnd> made = win32impl::connectX11(name, reason);
    if (!made) {
        if (why) *why = reason;
        return false;
    }
    std::shared_ptr<win32impl::DisplayBackEnd> shown = std::move(made);
    {
        std::lock_guard<std::mutex> g(s.m);
        s.backEnd = shown;
        s.open = true;
    }
    // Windows shown before the display opened appear on it now.
    for (HWND top : win32impl::allTopLevels())
        if (IsWindowVisible(top)) shown->showWindow(top, SW_SHOWNA);
    return true;
}

void close() { win32impl::state().take().reset(); }

bool isOpen() { return win32impl::display() != nullptr; }

bool isBroken() {
    auto d = win32impl::display();
    return d && d->isBroken();
}

uint32_t xWindowOf(HWND top) {
    auto d = win32impl::display();
    return d ? d->displayWindowOf(top) : 0;
}

}  // namespace platform::display
