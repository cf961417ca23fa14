// The main window's needle bar for tests that have no main window: the real
// bar without a window, set as the outline layer's needle bar while it lives
// (it takes itself out when it goes).
#pragma once
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PTNeedleBar.h"

class TestNeedleBar : public PTNeedleBar {
public:
    TestNeedleBar() : PTNeedleBar(nullptr, nullptr, 0) { outlineSeams().needleBar = this; }
};
