// The services other subsystems call on a design window, as one table run
// against the shared fake window and against the real unified window: where
// the two differ, the fake is wrong.
#include "corvane/UpdateMsg.h"
#include "designwin/WindowKind.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/RecordingObserver.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// One window of either kind, seen through the interfaces the services
// belong to, with a listener on its design.
struct ServicesWindow {
    // Owns the window; the interface and design pointers below are views of it and own nothing. As
    // the first member it is destroyed last, after the listener.
    std::unique_ptr<IDesignWin> owner;
    IDesignWin* win = nullptr;
    IOutlineWin* outline = nullptr;
    IStitchWin* stitch = nullptr;
    UnifiedDesign* design = nullptr;
    // The stitch selections in the table are made over this design and not over one belonging to
    // the window.
    VorStcDesign stitches;
    // The table reaches these two through functions because each maker binds them to its own
    // concrete window type.
    std::function<void(int)> setStitchMode;
    std::function<PStcSelection*()> stitchSelection;
    RecordingObserver heard;

    // Needs owner to be set, so each maker calls it last, and once, since it also attaches the
    // listener.
    void bind() {
        win = owner.get();
        outline = win->getOutlineWin();
        stitch = win->getStitchWin();
        design = win->getUnifiedDesign();
        design->attach(&heard);
    }
    // The listener is destroyed before the window that owns the design, so it must be detached
    // here or the design would be left with a dangling observer.
    ~ServicesWindow() {
        if (design) design->detach(&heard);
    }
    GenericSegment* seg(int i) { return design->segment(i); }
    std::string order() {
        std::string r;
        for (int i = 0; i < design->numSegs(); ++i) r += (i ? " " : "") + design->segment(i)->getName().str();
        return r;
    }
};

// The segment is allocated for insertSegment, which takes it over when it accepts it.
GenericSegment* servicesNamed(const char* name, int index = 0) {
    auto* s = new GenericSegment;
    s->setName(name);
    s->setIndex(index);
    return s;
}

std::unique_ptr<ServicesWindow> makeFake() {
    auto w = std::make_unique<ServicesWindow>();
    auto* fake = new FakeDesignWin(nullptr);
    w->owner.reset(fake);
    // The raw pointer stays valid as long as the functions do, since the same ServicesWindow owns
    // both.
    w->setStitchMode = [fake](int m) { fake->setStitchMode(m); };
    w->stitchSelection = [fake] { return fake->getStitchSelection(); };
    w->bind();
    return w;
}

std::unique_ptr<ServicesWindow> makeReal() {
    auto w = std::make_unique<ServicesWindow>();
    auto* real = new UnifiedWindow(nullptr, "Design");
    w->owner.reset(real);
    w->setStitchMode = [real](int m) { real->setStitchMode(m); };
    w->stitchSelection = [real] { return real->getStitchSelection(); };
    w->bind();
    return w;
}

struct ServiceCase {
    const char* name;
    std::function<void(ServicesWindow&)> run;
};

const ServiceCase kCases[] = {
    {"both layers, one design",
     [](ServicesWindow& w) {
         EXPECT_EQ(isOutlineWindow(w.win), 1);
         EXPECT_EQ(isStitchWindow(w.win), 1);
         EXPECT_EQ(w.win->isUnified(), 1);
         EXPECT_EQ(static_cast<PDesign*>(w.design), w.win->getDesign());
         // Entry 4 is the one that is off; the other entries are on.
         BeadArray beads = w.outline->getBeadArray();
         for (int i = 0; i < beads.length(); ++i) EXPECT_EQ(beads[i], i == 4 ? 0 : 1) << i;
     }},
    {"segments go in at the index, each told 259; null and owned ones are refused",
     [](ServicesWindow& w) {
         EXPECT_EQ(w.outline->insertSegment(servicesNamed("a"), 0, 0), 0);
         EXPECT_EQ(w.outline->insertSegment(servicesNamed("c"), 1, 0), 1);
         // Going in at 1 pushes "c" from 1 to 2.
         EXPECT_EQ(w.outline->insertSegment(servicesNamed("b"), 1, 0), 1);
         // With a last argument of 1 the segment's own index counts and not the 0 passed beside
         // it. That index, 99, lies past the end, so the segment goes last, at 3.
         EXPECT_EQ(w.outline->insertSegment(servicesNamed("x", 99), 0, 1), 3);
         EXPECT_EQ(w.outline->insertSegment(nullptr, 0, 0), -1);
         EXPECT_EQ(w.outline->insertSegment(w.seg(0), 2, 0), -1);
         EXPECT_EQ(w.order(), "a b c x");
         // Four notices for six calls: the two refused insertions tell the listener nothing.
         EXPECT_EQ(w.heard.ids, std::vector<int>(4, UUM_SegmentInserted));
     }},
    {"a removed segment is the caller's, told 261; an outsider answers 2",
     [](ServicesWindow& w) {
         w.outline->insertSegment(servicesNamed("a"), 0, 0);
         w.outline->insertSegment(servicesNamed("b"), 1, 0);
         // The pointer is kept because the segment can't be reached through the design once it is
         // removed.
         GenericSegment* a = w.seg(0);
         EXPECT_EQ(w.outline->removeSegment(a), 0);
         EXPECT_EQ(a->getGenericSegDesign(), nullptr);
         // Asked again while the segment is still alive but belongs to no design. The delete has
         // to come after this call.
         EXPECT_EQ(w.outline->removeSegment(a), 2);
         delete a;
         EXPECT_EQ(w.order(), "b");
         EXPECT_EQ(w.heard.ids.back(), UUM_SegmentRemoved);
     }},
    {"the selection is owned, an equal one keeps the current, everyone hears 256",
     [](ServicesWindow& w) {
         w.outline->insertSegment(servicesNamed("a"), 0, 0);
         w.outline->insertSegment(servicesNamed("b"), 1, 0);
         // Drops the notices of the two insertions, so that what is heard below comes from
         // setSelection alone.
         w.heard.clear();
         auto* first = new PSelection(w.seg(1));
         w.outline->setSelection(first, 1);
         w.outline->setSelection(new PSelection(w.seg(1)), 1);  // freed by the window
         EXPECT_EQ(w.outline->getSelection(1), first);
         auto* second = new PSelection(w.seg(0));
         w.outline->setSelection(second, 1);  // the first freed by the window
         EXPECT_EQ(w.outline->getSelection(1), second);
         w.outline->setSelection(nullptr, 1);
         EXPECT_EQ(w.outline->getSelection(1), nullptr);
         // Four calls give four notices, even the one whose equal selection was not taken. The
         // counts follow the segments selected: one, one, one, and none after the null.
         EXPECT_EQ(w.heard.ids, std::vector<int>(4, UUM_SelectionChanged));
         EXPECT_EQ(w.heard.counts, (std::vector<int>{1, 1, 1, 0}));
     }},
    {"an envelope selection is answered only when asked for",
     [](ServicesWindow& w) {
         w.outline->insertSegment(servicesNamed("a"), 0, 0);
         PList<GenericSegment*> one;
         one.add(w.seg(0));
         // The second constructor argument makes this an envelope selection.
         w.outline->setSelection(new PSelection(one, 1), 1);
         EXPECT_EQ(w.outline->getSelection(0), nullptr);
         EXPECT_NE(w.outline->getSelection(1), nullptr);
     }},
    {"a stitch selection is kept only in stitch mode, and owned either way",
     [](ServicesWindow& w) {
         // Outside stitch mode the window doesn't keep this selection, but it has still taken it
         // over, so the test must not delete it.
         w.stitch->setStcSelection(new PStcSelection(w.stitches));
         EXPECT_EQ(w.stitchSelection(), nullptr);
         w.setStitchMode(1);
         auto* kept = new PStcSelection(w.stitches);
         w.stitch->setStcSelection(kept);
         EXPECT_EQ(w.stitchSelection(), kept);
         w.stitch->setStcSelection(nullptr);
         EXPECT_EQ(w.stitchSelection(), nullptr);
     }},
    {"the needle new segments take",
     [](ServicesWindow& w) {
         w.win->setCurrentNeedle(3);
         EXPECT_EQ(w.win->getCurrentNeedle(), 3);
     }},
};

TEST(WindowServices, TheFakeAndTheRealWindowAnswerAlike) {
    struct Kind {
        const char* name;
        std::unique_ptr<ServicesWindow> (*make)();
    } kinds[] = {{"fake", makeFake}, {"UnifiedWindow", makeReal}};
    for (const Kind& k : kinds)
        for (const ServiceCase& c : kCases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            // Each case gets a window of its own, so none depends on the segments, selection or
            // stitch mode that another left behind.
            auto w = k.make();
            c.run(*w);
        }
}

}  // namespace
