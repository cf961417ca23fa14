// A design window of the program, active in the test frame, beside the main
// window's real needle bar (set as the outline layer's needle bar), both
// showing the same palette of n threads; segments on chosen needles. For the
// tests of the thread and palette commands.
#pragma once
#include "althrom/ThreadPalette.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace apptest {

// Thread i is coloured RGB(10 * i, 100, 200).
inline ThreadPalette numberedPalette(int n) {
    ThreadPalette p;
    for (int i = 0; i < n; ++i) p.add(ThreadProperty(RGB(10 * i, 100, 200)));
    return p;
}

struct PaletteWindow {
    StartedApp app;
    PTNeedleBar* bar = nullptr;
    UnifiedWindow* window = nullptr;

    explicit PaletteWindow(int threads, std::initializer_list<int> segmentNeedles = {}) {
        bar = new PTNeedleBar(app.frame(), nullptr, 22, &app);
        EXPECT_NE(app.makeWindow(bar), nullptr);
        outlineSeams().needleBar = bar;
        bar->size(600, PTNeedleBar::kHeight);
        window = app.openWindow<UnifiedWindow>(PString("Palette.tvx"));
        window->setDesignPalette(numberedPalette(threads));
        bar->setPalette(numberedPalette(threads));
        for (int needle : segmentNeedles) {
            auto s = std::make_unique<GenericSegment>();
            s->setVirtualNeedle(needle);
            design().addSegment(std::move(s));
        }
        bar->repaint(0);
    }
    UnifiedDesign& design() { return *window->getUnifiedDesign(); }
    std::vector<int> needles() {
        std::vector<int> n;
        for (int i = 0; i < design().numSegs(); ++i) n.push_back(design().segment(i)->getVirtualNeedle());
        return n;
    }
    // The design's palette as colours, and whether the bar shows the same.
    std::vector<COLORREF> colours() {
        std::vector<COLORREF> c;
        const ThreadPalette& p = design().getPalette();
        for (int i = 0; i < p.length(); ++i) c.push_back(p[i].colour);
        return c;
    }
    bool barInStep() { return bar->getPalette() == design().getPalette(); }
};

}  // namespace apptest
