// A design window of the program, active in the test frame, beside the main
// window's real needle bar (set as the outline layer's needle bar), both
// showing the same palette of n threads; segments on chosen threads. A
// segment's needle number counts from 1: the thread at palette entry e is
// needle e + 1. For the tests of the thread and palette commands.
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

    // segmentThreads: each segment's palette entry (-1: a segment without a
    // thread, needle number 0).
    explicit PaletteWindow(int threads, std::initializer_list<int> segmentThreads = {}) {
        bar = new PTNeedleBar(app.frame(), nullptr, 22, &app);
        EXPECT_NE(app.makeWindow(bar), nullptr);
        outlineSeams().needleBar = bar;
        bar->size(600, PTNeedleBar::kHeight);
        window = app.openWindow<UnifiedWindow>(PString("Palette.tvx"));
        window->setDesignPalette(numberedPalette(threads));
        bar->setPalette(numberedPalette(threads));
        for (int thread : segmentThreads) {
            auto s = std::make_unique<GenericSegment>();
            s->setVirtualNeedle(thread + 1);
            design().addSegment(std::move(s));
        }
        bar->repaint(0);
    }
    UnifiedDesign& design() { return *window->getUnifiedDesign(); }
    // Each segment's needle number, and the palette entry it stands for.
    std::vector<int> needles() {
        std::vector<int> n;
        for (int i = 0; i < design().numSegs(); ++i) n.push_back(design().segment(i)->getVirtualNeedle());
        return n;
    }
    std::vector<int> threads() {
        std::vector<int> n = needles();
        for (int& e : n) e -= 1;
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
