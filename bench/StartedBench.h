// What the benchmarks of the started program share: one application for
// the process, modals answered at once, and a design window of stitch
// segments, all selected.
#pragma once
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <memory>
#include <vector>

namespace benchapp {

inline apptest::StartedApp& app() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

// A window of `segments` stitch segments holding n stitches in all, every
// segment selected.
inline UnifiedWindow* selectedStitchWindow(int n, int segments) {
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("bench.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    auto* selection = new PSelection;
    const int per = n / segments;
    for (int k = 0; k < segments; ++k) {
        std::vector<PStitch> stitches;
        stitches.reserve(static_cast<size_t>(per));
        for (int i = 0; i < per; ++i)
            stitches.push_back(PStitch(static_cast<int16_t>((k * 37 + i) % 2000 - 1000),
                                       static_cast<int16_t>((k * 11 + i * 7) % 2000 - 1000)));
        d.addSegment(std::make_unique<PStitchSeg>(stitches));
        selection->add(d.segment(k));
    }
    d.updateStitchDesign();
    w->setSelectionQuietly(selection, 1);
    return w;
}

}  // namespace benchapp
