// A window's client area as the headless render paints it, and whether the
// test display shows a window so: the walks that check a dialog looks on the
// display as it does headless.
#pragma once
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testpicture {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

inline Picture pictureOf(HWND window) {
    Picture p;
    RECT client{};
    GetClientRect(window, &client);
    p.width = client.right;
    p.height = client.bottom;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(platform::automation::pixelAt(window, x, y) & 0xFFFFFF);
    return p;
}

// Whether the display shows the window as the picture has it, within a
// little for the text's antialiasing, before twenty seconds are up: a
// loaded machine may take long to show a dialog's page, and only a window
// that never shows so waits that long.
inline bool showsAs(XClient& person, uint32_t window, const Picture& headless) {
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
        return true;
    };
    return XClient::waitFor(
        [&] {
            int w = 0, h = 0;
            const std::vector<uint32_t> shot = person.screenshot(window, w, h);
            if (w != headless.width || h != headless.height || shot.size() != headless.pixels.size()) return false;
            for (size_t i = 0; i < shot.size(); ++i)
                if (!near(shot[i] & 0xFFFFFF, headless.pixels[i])) return false;
            return true;
        },
        20000);
}

}  // namespace testpicture
