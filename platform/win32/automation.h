// The one test seam of the platform layer: scripted answers for message boxes
// (and later dialogs), injected input, screen metrics, the fake clock, message
// pumping and rendering a window to PNG.
#pragma once
#include "wintypes.h"
#include "clock.h"
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::automation {

// A modal that no script answered. It fails the test that caused it.
struct UnscriptedModal : std::runtime_error {
    UnscriptedModal(std::string kit, std::string caption, std::string text);
    std::string kit, caption, text;
};

// The next message box whose caption or text contains 'match' (empty: any)
// ends with 'answer', in the encoding of the kit that shows it (Windows:
// IDOK/IDYES/...; the in-house window library: 0 OK, 1 Cancel, 2 Yes, 3 No).
// Scripts are used in order.
void expectMessageBox(std::string match, int answer);
// Called by a kit when it would show a message box. Throws UnscriptedModal
// when no script waits.
int takeMessageBox(const std::string& kit, const std::string& caption, const std::string& text, UINT type);
struct ShownMessageBox {
    std::string kit, caption, text;
    UINT type;
    int answer;
};
const std::vector<ShownMessageBox>& shownMessageBoxes();
// Scripts that were never used; tear-down fails on any.
std::vector<std::string> unusedScripts();

// Input.
void setKeyDown(int vk, bool down);
bool isKeyDown(int vk);
void setCursorPos(int x, int y);

// Screen metrics: 96 dpi and a 1280 x 1024 screen by default.
struct ScreenMetrics {
    int width = 1280;
    int height = 1024;
    int dpiX = 96;
    int dpiY = 96;
};
ScreenMetrics& screenMetrics();

// Dispatches every message waiting for this thread without blocking;
// answers how many were dispatched.
int pumpMessages();

// Paints the window and its visible children into an image of its size and
// writes it as PNG. False when the window does not exist or writing fails.
bool renderWindowToPng(HWND hwnd, const std::string& path);
// The colour (0x00RRGGBB) of one pixel of the window as last rendered or drawn.
uint32_t pixelAt(HWND hwnd, int x, int y);

} // namespace platform::automation
