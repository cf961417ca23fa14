#include "testing/stubs/PTNeedleBar.h"
#include "core/platform.h"
#include <string>

PTNeedleBar::PTNeedleBar() { outlineSeams().needleBar = this; }

PTNeedleBar::~PTNeedleBar() {
    if (outlineSeams().needleBar == this) outlineSeams().needleBar = nullptr;
}

void PTNeedleBar::setPalette(const ThreadPalette& palette) {
    platform::record("stubs", "PTNeedleBar.setPalette", [&] { return std::to_string(palette.length()); });
    palette_ = palette;
    current_ = 0;
}

void PTNeedleBar::selectNeedle(int needle) {
    platform::record("stubs", "PTNeedleBar.selectNeedle", [&] { return std::to_string(needle); });
    if (needle < 0 || needle >= palette_.length() || needle == current_) return;
    current_ = needle;
}
