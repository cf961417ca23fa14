// The unified design window: its edit state, the table of stitch-type names,
// its reactions to the design's update messages (selection, locks, hiding,
// showing, artwork) and the 278 it sends, its background colour and fitting.
#include "corvane/UpdateMsg.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RecordingObserver.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using apptest::StartedApp;

namespace {

// The arguments keep their order in the list, which the selection tests depend on: asking for
// segments 2 and 1 must give back 2, 1 and not 1, 2.
PList<GenericSegment*> unifiedwindowListOf(std::initializer_list<GenericSegment*> items) {
    PList<GenericSegment*> l;
    for (GenericSegment* s : items) l.add(s);
    return l;
}

// A window over a design of n plain segments, needles 1 .. n, and a
// listener beside it.
struct UnifiedwindowFixture {
    // Declared before the listener, so it is destroyed after it; the destructor below has to allow
    // for that.
    UnifiedWindow win{nullptr, "Design.tvx"};
    RecordingObserver heard;
    explicit UnifiedwindowFixture(int n) {
        for (int i = 0; i < n; ++i) {
            auto s = std::make_unique<GenericSegment>();
            // Each segment gets a needle of its own, so turning off one thread hides one segment
            // until a test makes two of them share a needle.
            s->setVirtualNeedle(i + 1);
            win.getDesign()->addSegment(std::move(s));
        }
        // Attached only after the segments are in, so nothing sent while the design is filled can
        // appear in heard.ids.
        win.getDesign()->attach(&heard);
    }
    // The body runs before the members are destroyed. Since heard goes before win, the design
    // would otherwise still point to a dead listener while the window is taken down.
    ~UnifiedwindowFixture() { win.getDesign()->detach(&heard); }
    GenericSegment* seg(int i) { return win.getDesign()->segment(i); }
    PFilterMap& filter() { return win.getDesign()->getFilterMap(); }
    void send(const UnifiedUpdateMsg& m) { win.getDesign()->notify(m); }
    // Sets the selection without any message, so a test can prepare one and still compare
    // heard.ids exactly.
    void select(std::initializer_list<GenericSegment*> l) {
        win.setSelectionQuietly(new PSelection(unifiedwindowListOf(l)), 1);
    }
    // No selection object and an empty one both give an empty vector; otherwise the segments come
    // in selection order.
    std::vector<GenericSegment*> selected() {
        std::vector<GenericSegment*> r;
        if (PSelection* s = win.getSelection(1))
            for (int i = 0; i < s->getNumSegments(); ++i) r.push_back(s->getSegment(i));
        return r;
    }
    // Counts by the design's filter map. A segment counts as hidden there when its thread is
    // turned off and also when its own visible flag is cleared, as the tests below show with both.
    int shown() {
        int n = 0;
        for (int i = 0; i < win.getDesign()->numSegs(); ++i) n += filter().isHidden(seg(i)) ? 0 : 1;
        return n;
    }
};

TEST(UnifiedWindow, TheEditStateFollowsModeAndViewOnly) {
    // View-only matters in outline mode alone, where it turns state 1 into 3. Stitch mode gives 2
    // with or without it.
    struct Case {
        int mode, viewOnly, state;
    } cases[] = {{0, 0, 1}, {0, 1, 3}, {1, 0, 2}, {1, 1, 2}};
    for (const Case& c : cases) {
        UnifiedWindow w(nullptr, "x", c.viewOnly);
        w.setStitchMode(c.mode);
        EXPECT_EQ(w.getEditState(), c.state) << c.mode << c.viewOnly;
        EXPECT_EQ(w.isInStitchMode(), c.mode);
    }
    UnifiedWindow w(nullptr, "x");
    // The window plays both roles itself, so each getter must return this same object, seen
    // through the other interface.
    EXPECT_EQ(w.getOutlineWin(), static_cast<IOutlineWin*>(&w));
    EXPECT_EQ(w.getStitchWin(), static_cast<IStitchWin*>(&w));
    EXPECT_EQ(w.getUserStyleId().str(), "Normal");
    EXPECT_EQ(UnifiedWindow(nullptr, "y", 0, "Mine").getUserStyleId().str(), "Mine");
}

TEST(UnifiedWindow, StitchTypeNamesAreReadOnceFromTheStrings) {
    StartedApp app;
    UnifiedWindow first(nullptr, "first");
    // Names are matched in full, and -1 means the table has no such name: "Art segment" gives 9
    // while "Artwork" gives -1.
    struct Case {
        const char* name;
        int toolType;
    } cases[] = {{"Enhanced Column", 0}, {"Complex Fill", 1},        {"Art segment", 9},
                 {"Artwork", -1},        {"Auto Boring Square", 64}, {"Satin Path", 4}};
    for (const Case& c : cases) EXPECT_EQ(toolTypeOfName(c.name), c.toolType) << c.name;

    // A later window keeps the names of the first.
    getStringResManager()->setString(1474, "Komplex");
    // Made after the string was replaced. If this window read the strings again, "Komplex" would
    // answer 1 and "Complex Fill" -1.
    UnifiedWindow second(nullptr, "second");
    EXPECT_EQ(toolTypeOfName("Complex Fill"), 1);
    EXPECT_EQ(toolTypeOfName("Komplex"), -1);
}

TEST(UnifiedWindow, SelectionRequestsSelectWithoutAnEcho) {
    UnifiedwindowFixture f(4);
    f.send(UnifiedUpdateMsg(UUM_SelectionChanged, unifiedwindowListOf({f.seg(2), f.seg(1)})));
    EXPECT_EQ(f.selected(), (std::vector<GenericSegment*>{f.seg(2), f.seg(1)}));
    EXPECT_EQ(f.win.getNavigatorPosition(), 2);
    f.send(UnifiedUpdateMsg(UUM_SelectSegment, f.seg(3)));
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(3)});
    // An empty list is a valid request and clears the selection.
    f.send(UnifiedUpdateMsg(UUM_SelectionChanged, PList<GenericSegment*>()));
    EXPECT_TRUE(f.selected().empty());
    // Only what the test sent: the window answered none of it.
    EXPECT_EQ(f.heard.ids, (std::vector<int>{UUM_SelectionChanged, UUM_SelectSegment, UUM_SelectionChanged}));

    // The window's own selection, told to everyone, comes back to it equal.
    auto* mine = new PSelection(f.seg(0));
    f.win.setSelection(mine, 1);
    // Compares pointers, not contents: the window must still hold the very object it was given, so
    // swapping it for an equal copy on the way back would fail here.
    EXPECT_EQ(f.win.getSelection(1), mine);
}

TEST(UnifiedWindow, HidingShowingAndShowAllTellTheOthers278) {
    UnifiedwindowFixture f(4);
    // 275 with the flag: the hidden segments leave the selection.
    f.select({f.seg(1)});
    // Two of the four segments are listed, which leaves two shown. Segment 1 was the whole
    // selection, so nothing stays selected.
    f.send(UnifiedUpdateMsg(UUM_SegmentsHidden, unifiedwindowListOf({f.seg(1), f.seg(2)}), 1));
    EXPECT_EQ(f.shown(), 2);
    EXPECT_TRUE(f.selected().empty());
    // The window, attached first, answers before the listener hears the request.
    EXPECT_EQ(f.heard.ids, (std::vector<int>{UUM_VisibilityChanged, UUM_SegmentsHidden}));

    // 276: a type or thread turned on shows only the listed segment of it.
    f.filter().showHiddenSegments();
    // Segment 3 is then given segment 0's needle, so one thread turned off hides both and 2 of the
    // 4 remain shown.
    f.filter().turnThreadOff(PFilterMap::getThread(f.seg(0)));
    f.seg(3)->setVirtualNeedle(f.seg(0)->getVirtualNeedle());
    EXPECT_EQ(f.shown(), 2);
    // Only segment 0 is listed, but it shares its thread with segment 3. Turning the thread on
    // would bring back both, so segment 3 has to stay hidden although its thread is on again. With
    // the flag set, the shown segment also becomes the selection.
    f.send(UnifiedUpdateMsg(UUM_SegmentsShown, unifiedwindowListOf({f.seg(0)}), 1));
    EXPECT_EQ(f.filter().isHidden(f.seg(0)), 0);
    EXPECT_EQ(f.filter().isHidden(f.seg(3)), 1);
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(0)});

    GenericStitchClient artwork(9);
    auto art = std::make_unique<PathSeg>();
    art->addStitchClient(&artwork);
    // The move below empties art, so the plain pointer is taken first; the design owns the segment
    // from then on.
    PathSeg* a = art.get();
    f.win.getDesign()->addSegment(std::move(art));
    f.filter().turnTypeOff(PFilterMap::kArtworkType);
    f.send(UnifiedUpdateMsg(UUM_SegmentsShown, unifiedwindowListOf({a}), 0));
    EXPECT_EQ(f.filter().isHidden(a), 0);

    // 279: everything shown, the list selected.
    f.heard.ids.clear();
    f.send(UnifiedUpdateMsg(UUM_ShowAll, unifiedwindowListOf({f.seg(1)})));
    // The four segments of the fixture and the artwork segment added above, with segment 3 visible
    // again.
    EXPECT_EQ(f.shown(), 5);
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(1)});
    f.send(UnifiedUpdateMsg(UUM_SelectAndRefresh, unifiedwindowListOf({f.seg(2)})));
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(2)});
    // Both requests bring a 278 ahead of themselves, and neither brings a 256 although both change
    // the selection.
    EXPECT_EQ(f.heard.ids,
              (std::vector<int>{UUM_VisibilityChanged, UUM_ShowAll, UUM_VisibilityChanged, UUM_SelectAndRefresh}));

    // The window's own operations.
    f.heard.ids.clear();
    // The result is the number of segments hidden: 1 for the single selected one, then 0.
    EXPECT_EQ(f.win.hideSelectedAndNotify(0), 1);
    EXPECT_EQ(f.win.hideSelectedAndNotify(0), 0);  // nothing selected any more: nothing said
    EXPECT_EQ(f.win.showAllSegmentsAndNotify(), 1);
    f.select({f.seg(0)});
    // Five segments less the selected one gives 4.
    EXPECT_EQ(f.win.hideUnselectedAndNotify(0), 4);
    // Hiding the selected clears the selection for everyone (256).
    EXPECT_EQ(f.heard.ids, (std::vector<int>{UUM_SelectionChanged, UUM_VisibilityChanged, UUM_SelectionChanged,
                                             UUM_VisibilityChanged, UUM_VisibilityChanged}));
}

TEST(UnifiedWindow, LocksTakeLockedSegmentsOutOfTheSelectionOnlyWithTheFlag) {
    UnifiedwindowFixture f(3);
    f.select({f.seg(0), f.seg(1)});
    // The segments themselves are not locked anywhere in this test; the window goes by the list in
    // the message. Without the flag both stay selected, with it the listed one leaves and the
    // other stays.
    f.send(UnifiedUpdateMsg(UUM_SegmentsLocked, unifiedwindowListOf({f.seg(0)}), 0));
    EXPECT_EQ(f.selected().size(), 2u);
    f.send(UnifiedUpdateMsg(UUM_SegmentsLocked, unifiedwindowListOf({f.seg(0)}), 1));
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(1)});
    f.send(UnifiedUpdateMsg(UUM_SegmentsLocked, unifiedwindowListOf({f.seg(1)}), 1));
    EXPECT_TRUE(f.selected().empty());
}

TEST(UnifiedWindow, OtherCodesChangeNothingAnd278IsIgnoredAlsoItsOwn) {
    UnifiedwindowFixture f(3);
    f.select({f.seg(1)});
    // Makes a wrong reaction visible: showing everything would raise the count from 2 to 3, and
    // selecting the listed segment 2 would replace segment 1.
    f.seg(0)->setVisible(0);
    const int codes[] = {258, 259, 260, 261, 263, 264, 265, 266, 268, 269, 270, 272, 273, 277, 278, 280};
    for (int code : codes) f.send(UnifiedUpdateMsg(code, unifiedwindowListOf({f.seg(2)})));
    f.win.getDesign()->notify(&f.win, UnifiedUpdateMsg(UUM_VisibilityChanged));
    EXPECT_EQ(f.selected(), std::vector<GenericSegment*>{f.seg(1)});
    EXPECT_EQ(f.shown(), 2);
    // The 16 codes and the one 278 sent in the window's name make 17; a single answer from the
    // window would make it 18.
    EXPECT_EQ(f.heard.ids.size(), std::size(codes) + 1);  // no answer among them
}

TEST(UnifiedWindow, ArtworkFlagAndBackgroundColourReachTheOthers) {
    TestNeedleBar bar;
    UnifiedwindowFixture f(1);
    f.win.toggleArtworkVisibility();
    EXPECT_EQ(f.win.getArtworkHidden(), 1);
    // The window's flag and the filter's artwork type have to change together, or the flag would
    // not match what is drawn.
    EXPECT_EQ(f.filter().isTypeOn(PFilterMap::kArtworkType), 0);
    f.win.toggleArtworkVisibility();
    EXPECT_EQ(f.win.getArtworkHidden(), 0);

    f.heard.ids.clear();
    f.win.getDesign()->getPalette().add(ThreadProperty(RGB(1, 2, 3)));
    f.win.setBackgroundColour(GColor(10, 20, 30));
    GColor c;
    EXPECT_EQ(f.win.getBackgroundColour(c), GColor(10, 20, 30));
    EXPECT_EQ(f.heard.ids, std::vector<int>{UUM_BackgroundColour});
    // The one thread added to the design's palette has reached the needle bar by this point.
    EXPECT_EQ(bar.getPalette().length(), 1);
}

TEST(UnifiedWindow, FittingTheDesignAndTheSelection) {
    StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    // The path lives on the stack and the segment only refers to it, so the segment must be out of
    // the design before this test returns.
    SimplePath path;
    path.addTriple(SimplePathVertexTriple(DPoint(100, 100), DPoint(100, 100), DPoint(100, 100)));
    path.addTriple(SimplePathVertexTriple(DPoint(900, 500), DPoint(900, 500), DPoint(900, 500)));
    auto* seg = new PathSeg;
    seg->addSimplePath(&path);
    w->insertSegment(seg, 0, 0);
    w->fitDesign();
    // The extent is ordered left, top, right, bottom, with y growing upwards, so e[1] is compared
    // with the largest y and e[3] with the smallest.
    const float* e = w->getViewExtent();
    EXPECT_LE(e[0], 100);
    EXPECT_GE(e[2], 900);
    EXPECT_LE(e[3], 100);
    EXPECT_GE(e[1], 500);

    double scale = w->getZoomScale();
    // With nothing selected the call answers 0 and must leave the scale alone.
    EXPECT_EQ(w->zoomToSelection(), 0);
    EXPECT_EQ(w->getZoomScale(), scale);
    w->setSelection(new PSelection(seg), 1);
    EXPECT_EQ(w->zoomToSelection(), 1);
    // The selection goes first so that it does not keep a segment about to be deleted. Removing
    // the segment then hands it back to the test, and the assertion prevents the delete if the
    // design still has it.
    w->setSelection(nullptr, 1);
    ASSERT_EQ(w->removeSegment(seg), 0);
    delete seg;
}

TEST(UnifiedWindow, ZoomingToTheDesignAndItsFramesTakesEveryFrame) {
    StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    // Neither geometry nor frames: the view stays.
    const std::vector<float> before(w->getViewExtent(), w->getViewExtent() + 4);
    w->zoomToDesignAndFrames();
    EXPECT_EQ(std::vector<float>(w->getViewExtent(), w->getViewExtent() + 4), before);
    // Frames alone: their box, each frame widening it on the sides where
    // it reaches further; then a segment beyond both on the right.
    d.addFrame(DesignFrame{DPoint(-300, 50), DPoint(100, 400), 0, 0});
    // The first frame gives the left -300 and top 400, the second the bottom -200 and right 250,
    // so leaving out either frame makes a check fail.
    d.addFrame(DesignFrame{DPoint(-100, -200), DPoint(250, 100), 0, 1});
    SimplePath path;
    path.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    // Lies within the frames' heights and reaches past them only on the right, so the second case
    // differs from the first in that side alone, 3000 for 250.
    path.addTriple(SimplePathVertexTriple(DPoint(3000, 10)));
    auto* seg = new PathSeg;
    seg->addSimplePath(&path);
    struct Case {
        bool withSegment;
        double left, bottom, right, top;
    } cases[] = {{false, -300, -200, 250, 400}, {true, -300, -200, 3000, 400}};
    for (const Case& c : cases) {
        // Inserted once, in the second round, after the frames have been fitted by themselves.
        if (c.withSegment) w->insertSegment(seg, 0, 0);
        w->zoomToDesignAndFrames();
        const float* e = w->getViewExtent();
        EXPECT_LE(e[0], c.left) << c.withSegment;
        EXPECT_LE(e[3], c.bottom) << c.withSegment;
        EXPECT_GE(e[2], c.right) << c.withSegment;
        EXPECT_GE(e[1], c.top) << c.withSegment;
        // Fitted, not merely wide: about twenty pixels of margin on the
        // sides of the axis that fills the view.
        const double m = 21 * w->getZoomScale();
        // The scale is design units per pixel, so m is 21 pixels in design units. One axis being
        // tight is enough, because the view keeps its own proportions: a box of 3300 by 600 fills
        // the width and leaves spare height.
        EXPECT_TRUE((e[0] >= c.left - m && e[2] <= c.right + m) || (e[3] >= c.bottom - m && e[1] <= c.top + m))
            << c.withSegment << ": " << e[0] << " " << e[3] << " " << e[2] << " " << e[1];
    }
    // The path is destroyed before the window, so the segment is taken back and deleted here,
    // while its path still exists.
    ASSERT_EQ(w->removeSegment(seg), 0);
    delete seg;
}

}  // namespace
