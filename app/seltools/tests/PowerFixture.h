// A started application with one unified design window and a design of
// stitch segments "s0", "s1", ...: segment i holds stitches at (10 i, 0),
// (10 i + 5, 5) and (10 i, 10), and new segments go after the last. The
// selection is made quietly, as a selection tool would leave it.
#pragma once
#include "corvane/PCommandLog.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include <initializer_list>
#include <memory>
#include <string>

namespace powertest {

class PowerFixture {
public:
    explicit PowerFixture(int n) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        for (int i = 0; i < n; ++i) {
            const auto x = static_cast<int16_t>(10 * i);
            auto s = std::make_unique<PStitchSeg>(
                std::vector<PStitch>{PStitch(x, 0), PStitch(static_cast<int16_t>(x + 5), 5), PStitch(x, 10)});
            s->setName(("s" + std::to_string(i)).c_str());
            design().addSegment(std::move(s));
        }
        design().updateStitchDesign();
        // New segments go after the last, as in a design the program opened.
        w->setInsertIndex(n);
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    GenericSegment* seg(int i) { return design().segment(i); }
    PCommandLog& log() { return *w->getCommandLog(); }
    PSelection* select(std::initializer_list<int> indices) {
        auto* s = new PSelection;
        for (int i : indices) s->add(seg(i));
        w->setSelectionQuietly(s, 1);
        return w->getSelection(0);
    }
    // Stitch points of a segment, "x,y x,y".
    static std::string points(const GenericSegment* s) {
        std::string r;
        for (const PStitch& st : s->getStitches())
            r += (r.empty() ? "" : " ") + std::to_string(st.xval()) + "," + std::to_string(st.yval());
        return r;
    }

    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
};

}  // namespace powertest
