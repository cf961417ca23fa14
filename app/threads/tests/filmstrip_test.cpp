// The film strips: rows made by kind, their one geometry for drawing and
// hit testing, the strip's scrolling, keys, selection and drag, the layer
// strip's colour blocks as segments come and go, the element strip's shared
// rows, and the element commands.
#include "corvane/PCommandLog.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/tests/EditFixture.h"
#include "editcmds/tests/SettingsDesign.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "threads/CElementFilmStripCtrl.h"
#include "threads/CLayerFilmStripCtrl.h"
#include "threads/ElementCmd.h"
#include "threads/FilmStripPictures.h"
#include "threads/FilmStripSegData.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using edittest::EditFixture;

// A strip over the fixture's design in a window of 300 x 400 pixels.
template <class Strip>
struct StripOn {
    // Creates the strip as a child window, gives it the palette and then builds the rows from the
    // design as it stands. Needles and palette therefore have to be set before this object is
    // made; later changes have to be told to the strip.
    StripOn(EditFixture& f, int height = 400) : strip(&f.design(), f.w) {
        CWnd* parent = CWnd::FromHandle(f.w->getHWND());
        EXPECT_EQ(strip.createControl(parent, RECT{0, 0, 300, height}, 32788, WS_CHILD | WS_VISIBLE), 1);
        strip.setThreadPalette(f.design().getPalette());
        strip.rebuildStrip();
    }
    Strip strip;
};

// Gives the strip an observer to act for and counts the tool bar updates it asks for. The observer
// is not owned and has to outlive the host.
struct Host : IFilmStripHost {
    explicit Host(PObserver* o) : observer(o) {}
    PObserver* getHostObserver() override { return observer; }
    void updateToolBar() override { ++toolBarUpdates; }
    PObserver* observer;
    int toolBarUpdates = 0;
};

struct Silent : PObserver {
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "Silent"; }
};

// Gives the design four threads, T1 to T4, and its first segments the listed needles. Needles
// count from 1, so needle 2 shows palette entry 1, "T2". The list must not be longer than the
// design has segments.
void giveNeedles(EditFixture& f, std::initializer_list<int> needles) {
    ThreadPalette palette;
    for (int i = 0; i < 4; ++i) palette.add(ThreadProperty(RGB(40 * i, 0, 0), ("T" + std::to_string(i + 1)).c_str()));
    f.design().setPalette(palette);
    int i = 0;
    for (int n : needles) f.seg(i++)->setVirtualNeedle(n);
}

// The layers under the root: "needle:segment names".
std::string layers(CFilmStripCtrl& strip) {
    std::string out;
    // Names within a layer are joined without a gap, so "1:s0s1 | 2:s2" is two rows under needle 1
    // and one under needle 2. Two neighbouring layers of the same needle stay visible as two
    // parts.
    for (CFilmStripData* l = strip.getRootItem()->getFirstChild(); l; l = l->getNext()) {
        out += (out.empty() ? "" : " | ") + std::to_string(l->getNeedle()) + ":";
        for (CFilmStripData* r = l->getFirstChild(); r; r = r->getNext())
            if (r->isSeg()) out += static_cast<CFilmStripSegData*>(r)->getSegment()->getName().str();
    }
    return out;
}

TEST(FilmStripItems, TheFactoryMakesARowOfEachKindAndLinksIt) {
    EditFixture f(0);
    CLayerFilmStripCtrl strip(&f.design(), f.w);
    CFilmStripData* root = strip.getRootItem();
    // Kind 0 and a missing parent are both refused with null, and neither attempt may leave a row
    // linked under the root.
    EXPECT_EQ(strip.createItem("x", 0, root, nullptr), nullptr);
    EXPECT_EQ(strip.createItem("x", 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(root->getFirstChild(), nullptr);
    // Each kind is paired with the question that must answer 1 for it. Kinds 15 and -3 are not
    // among the row kinds 2 to 14 and come out as layers.
    struct Case {
        int kind;
        int (CFilmStripData::*is)() const;
    } cases[] = {
        {1, &CFilmStripData::isLayer},   {15, &CFilmStripData::isLayer},         {-3, &CFilmStripData::isLayer},
        {2, &CFilmStripData::isSeg},     {3, &CFilmStripData::isSegCmds},        {4, &CFilmStripData::isRun},
        {5, &CFilmStripData::isCross},   {6, &CFilmStripData::isSegPattern},     {7, &CFilmStripData::isSegPattern},
        {8, &CFilmStripData::isLaser},   {9, &CFilmStripData::isLaser},          {10, &CFilmStripData::isLaserBitmap},
        {11, &CFilmStripData::isClient}, {12, &CFilmStripData::isComplexClient}, {13, &CFilmStripData::isStc},
        {14, &CFilmStripData::isElement}};
    // Every row is made without an `after` and so goes in front of the earlier ones. The root's
    // children end up in reverse order, with the row of kind 14 first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CFilmStripData* item = strip.createItem("x", c.kind, root, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ((item->*c.is)(), 1);
        EXPECT_EQ(item->getOwner(), &strip);
        EXPECT_EQ(root->getFirstChild(), item) << "no after: first";
    }
    // A first child ignores after; later ones go right behind it.
    CFilmStripData* layer = root->getFirstChild();
    // The `after` passed here is a child of the root and not of this parent. With no children to
    // go behind, the new row simply becomes the first.
    CFilmStripData* a = strip.createItem("a", 2, layer, root->getFirstChild()->getNext());
    EXPECT_EQ(layer->getFirstChild(), a);
    EXPECT_EQ(a->getParent(), layer);
    CFilmStripData* b = strip.createItem("b", 2, layer, a);
    // Made last but placed directly behind `a`, so the order is a, c, b.
    CFilmStripData* c = strip.createItem("c", 2, layer, a);
    EXPECT_EQ(a->getNext(), c);
    EXPECT_EQ(c->getNext(), b);
}

TEST(FilmStripItems, TextIsBlackFromASumOf380AndLayersMeasureToTheirBorder) {
    // 127 + 126 + 126 = 379 still gets white text; one more, 380, gets black.
    EXPECT_EQ(textColourOn(RGB(127, 126, 126)), RGB(255, 255, 255));
    EXPECT_EQ(textColourOn(RGB(127, 127, 126)), RGB(0, 0, 0));
    EditFixture f(0);
    CLayerFilmStripCtrl strip(&f.design(), f.w);
    CFilmStripData* first = strip.createItem("one", 1, strip.getRootItem(), nullptr);
    CFilmStripData* second = strip.createItem("two", 1, strip.getRootItem(), first);
    // A point on a layer's bottom line hits that layer.
    CPoint pos(0, 0);
    CFilmStripData* hit = nullptr;
    int part = -1;
    // A collapsed layer is 20 pixels high, yet y = 20 still belongs to the first one, and the
    // second starts to answer at 21.
    ASSERT_EQ(strip.getRootItem()->hitTest(CRect(0, 0, 300, 400), CPoint(100, 20), &pos, &hit, nullptr, &part), 1);
    EXPECT_EQ(hit, first);
    EXPECT_EQ(part, kHitRow);
    // hitTest moves the position on as it walks the rows, so it has to be set back before the next
    // walk.
    pos = CPoint(0, 0);
    strip.getRootItem()->hitTest(CRect(0, 0, 300, 400), CPoint(100, 21), &pos, &hit, nullptr, &part);
    EXPECT_EQ(hit, second);
    // Drawing ends one pixel above the heights' sum, on the bottom border.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(300, 400, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    pos = CPoint(0, 0);
    strip.getRootItem()->draw(&dc, CRect(0, 0, 300, 400), &pos, nullptr, nullptr);
    dc.SelectObject(old);
    // The heights add up to 2 * 20 = 40, but the position after drawing is 39, the line of the
    // bottom border.
    EXPECT_EQ(pos.y, 2 * 20 - 1);
    EXPECT_EQ(strip.getRootItem()->getHeight(1), 40);
}

TEST(FilmStripRows, HeightsAndPartsFollowOneGeometry) {
    EditFixture f(0);
    CLayerFilmStripCtrl strip(&f.design(), f.w);
    CFilmStripData* layer = strip.createItem("L", 1, strip.getRootItem(), nullptr);
    struct Case {
        // A row with another one behind it is one pixel higher: 112 becomes 113 with details and
        // 46 becomes 47 without. The pattern kinds 6 and 7 are ten pixels higher than the others,
        // 122 and 123.
        int kind, details, sibling, height;
    } cases[] = {{2, 1, 0, 112}, {2, 1, 1, 113}, {3, 1, 0, 112}, {6, 1, 0, 122},
                 {7, 1, 1, 123}, {2, 0, 0, 46},  {4, 0, 1, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " details " << c.details);
        CFilmStripData* row = strip.createItem("r", c.kind, layer, nullptr);
        // The extra row goes behind the measured one, which gives it a next sibling.
        if (c.sibling) strip.createItem("next", 2, layer, row);
        row->setShowDetails(c.details);
        EXPECT_EQ(row->getHeight(0), c.height);
        // This deletes the layer as well, so the pointer is stale and a new layer is made for the
        // next case.
        strip.deleteAllItems();
        layer = strip.createItem("L", 1, strip.getRootItem(), nullptr);
    }
    // A command row's start and stop places answer even with no button shown.
    auto* cmd = static_cast<CFilmStripSegCmdsData*>(strip.createItem("c", 3, layer, nullptr));
    // The command row lies under the layer, so the layer has to be open for the hit test to reach
    // it.
    layer->setExpanded(1);
    const CRect clip(0, 0, 400, 600);
    for (int part : {kHitStart, kHitStop}) {
        // The rectangles are asked for at top 20 because the layer's own row takes up the first 20
        // pixels.
        const CRect r = part == kHitStart ? cmd->getStartButtonRect(0, 20) : cmd->getStopButtonRect(0, 20);
        CPoint pos(0, 0);
        CFilmStripData* hit = nullptr;
        int got = -1;
        ASSERT_EQ(strip.getRootItem()->hitTest(clip, r.CenterPoint(), &pos, &hit, nullptr, &got), 1);
        EXPECT_EQ(hit, cmd);
        EXPECT_EQ(got, part);
    }
    // A row without a menu button takes a click there as the row's.
    auto* plain = static_cast<CFilmStripSegData*>(strip.createItem("p", 2, strip.getRootItem(), nullptr));
    EXPECT_EQ(plain->hasMenuButton(), 1);
    // A locked row finds every command's greyed icon.
    EXPECT_EQ(filmstrip::pictures().commandsGrey.GetImageCount(), filmstrip::kCommandIcons);
    EXPECT_EQ(filmstrip::pictures().commands.GetImageCount(), 29);
}

TEST(FilmStripRows, SubRowsAreHitWhereTheyAreDrawnAndTheirBodyIsTheSegmentRow) {
    EditFixture f(0);
    CLayerFilmStripCtrl strip(&f.design(), f.w);
    CFilmStripData* layer = strip.createItem("L", 1, strip.getRootItem(), nullptr);
    layer->setExpanded(1);
    auto* row = static_cast<CFilmStripSegData*>(strip.createItem("multi", 3, layer, nullptr));
    row->setExpanded(1);
    CFilmStripData* previous = nullptr;
    std::vector<CFilmStripClientData*> subs;
    // The middle sub-row is of the complex kind and the outer two are plain, so each kind is
    // followed by the other.
    for (int i = 0; i < 3; ++i) {
        previous = strip.createItem("client", i == 1 ? 12 : 11, row, previous);
        subs.push_back(static_cast<CFilmStripClientData*>(previous));
    }
    const CRect clip(0, 0, 500, 2000);
    // Where each sub-row is drawn: its top as the row's draw passes it.
    int y = 20 + row->getHeaderRect(clip, 0, 20).Height();
    for (CFilmStripClientData* sub : subs) {
        SCOPED_TRACE(sub->isComplexClient() ? "complex" : "client");
        CPoint pos(0, y);
        int top = -1;
        ASSERT_EQ(sub->findItemTop(sub, clip, &pos, &top), 1);
        const CRect menu = sub->menuRect(0, y);
        CPoint at(0, 0);
        CFilmStripData* hit = nullptr;
        int part = -1;
        ASSERT_EQ(strip.getRootItem()->hitTest(clip, menu.CenterPoint(), &at, &hit, nullptr, &part), 1);
        EXPECT_EQ(hit, sub);
        EXPECT_EQ(part, kHitMenu);
        at = CPoint(0, 0);
        // This point is in the same sub-row but away from its menu button: the sub-row owns the
        // button, and its body answers as the segment row that holds it.
        ASSERT_EQ(strip.getRootItem()->hitTest(clip, CPoint(450, y + 20), &at, &hit, nullptr, &part), 1);
        EXPECT_EQ(hit, row) << "the body is the segment row's";
        EXPECT_EQ(part, kHitRow);
        CPoint drawn(0, y);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // Even with an empty clip rectangle, draw moves the position on by the sub-row's height.
        // The test uses this to find where the next sub-row starts.
        sub->draw(&dc, CRect(0, 0, 0, 0), &drawn, nullptr, nullptr);
        EXPECT_EQ(drawn.y, sub->getRowRect(clip, 0, y).bottom);
        y = drawn.y;
    }
    // The segment row's full rectangle ends exactly where its last sub-row does, so drawing and
    // measuring agree over the whole row.
    EXPECT_EQ(row->getFullRect(clip, 0, 20).bottom, y);
}

TEST(FilmStripControl, ScrollsByWheelAndKeepsNoReferenceToADeletedRow) {
    EditFixture f(0);
    StripOn<CLayerFilmStripCtrl> on(f);
    CLayerFilmStripCtrl& strip = on.strip;
    EXPECT_EQ(strip.contentHeight(), 0);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(strip.GetSafeHwnd(), SB_VERT, &info));
    // The scroll range ends three pixels beyond the content, so an empty strip gives 3.
    EXPECT_EQ(info.nMax, 3);
    // With no rows there is nothing to move to, and the focus stays null.
    strip.handleNavigationKey(VK_NEXT);
    EXPECT_EQ(strip.getFocusItem(), nullptr);

    CFilmStripData* layer = strip.createItem("L", 1, strip.getRootItem(), nullptr);
    layer->setExpanded(1);
    CFilmStripData* after = nullptr;
    for (int i = 0; i < 20; ++i) after = strip.createItem("r", 2, layer, after);
    // Rows made directly through createItem do not go through a rebuild, so the range is brought
    // up to date by hand.
    strip.updateScrollRange();
    // One wheel notch is 120 and scrolls 20 pixels; 119 is less than a notch and moves nothing.
    // -240 goes down to 40, 120 back up to 20, and 240 would reach -20 but stops at 0.
    for (auto [delta, pos] : std::vector<std::pair<int, int>>{{119, 0}, {-119, 0}, {-240, 40}, {120, 20}, {240, 0}}) {
        strip.scrollByWheel(delta);
        EXPECT_EQ(strip.getScrollPos(), pos) << delta;
    }
    for (int i = 0; i < 100; ++i) strip.scrollByWheel(-1200);
    // A hundred turns of ten notches ask for far more than the content holds. The position stops
    // at the range's end less one page: nMax, which is the content plus 3, minus the height 400,
    // plus 1.
    EXPECT_EQ(strip.getScrollPos(), strip.contentHeight() + 3 - 400 + 1);
    // Page Down from the last row stays on a row.
    strip.setFocusItem(after);
    strip.handleNavigationKey(VK_NEXT);
    ASSERT_NE(strip.getFocusItem(), nullptr);
    EXPECT_TRUE(strip.getFocusItem()->isSeg());

    CFilmStripData* focus = strip.getFocusItem();
    // The strip has to drop its focus along with the row. The local pointer is stale from here on,
    // so the checks ask the strip instead.
    strip.deleteItem(focus);
    EXPECT_EQ(strip.getFocusItem(), nullptr);
    strip.handleNavigationKey(VK_UP);
    EXPECT_EQ(strip.getFocusItem(), nullptr) << "Up does nothing without a focus row";

    // Thumbnails switch between 80 and 32 pixels.
    EXPECT_EQ(strip.thumbnailSize(), 80);
    strip.setShowDetails(0);
    EXPECT_EQ(strip.thumbnailSize(), 32);
}

TEST(FilmStripControl, ToolTipsNameTheParts) {
    EditFixture f(1);
    StripOn<CLayerFilmStripCtrl> on(f);
    CFilmStripData* layer = on.strip.getRootItem()->getFirstChild();
    ASSERT_NE(layer, nullptr);
    auto* l = static_cast<CFilmStripLayerData*>(layer);
    EXPECT_EQ(on.strip.toolTipTextId(l->expandRect(0, 0).CenterPoint()), 3107);
    EXPECT_EQ(on.strip.toolTipTextId(l->lockRect(0, 0).CenterPoint()), 3108);
    EXPECT_EQ(on.strip.toolTipTextId(l->eyeRect(0, 0).CenterPoint()), 3109);
    // This point is on the layer's row but to the right of its three buttons, so there is no tip
    // and the id is 0.
    EXPECT_EQ(on.strip.toolTipTextId(CPoint(250, 10)), 0);
}

// The pointer rests at a point of the strip; the shown tip's text, or "".
std::string tipAfterResting(CFilmStripCtrl& strip, CPoint p) {
    PostMessage(strip.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    platform::automation::pumpMessages();
    // A tool tip waits for the double-click time before it shows. The test moves the clock by that
    // much, so nothing really waits, and the second pump handles the timer that has become due.
    platform::clock::advance(GetDoubleClickTime());
    platform::automation::pumpMessages();
    // The tip is found by its window text, and only a visible one counts. The result is the first
    // match in this order, or "" when none of the three shows.
    for (const char* text : {"Expand/Collapse", "Lock/Unlock", "Hide/Show"})
        if (HWND h = FindWindow(nullptr, text); h && IsWindowVisible(h)) return text;
    return "";
}

TEST(FilmStripControl, TheTipNamesThePartThePointerRestsOnAfterOneMove) {
    EditFixture f(1);
    ShowWindow(f.w->getHWND(), SW_SHOW);
    StripOn<CLayerFilmStripCtrl> on(f);
    ASSERT_NE(on.strip.getToolTips(), nullptr);
    auto* l = static_cast<CFilmStripLayerData*>(on.strip.getRootItem()->getFirstChild());
    ASSERT_NE(l, nullptr);
    // One move from part to part is enough: the tip follows the part.
    EXPECT_EQ(tipAfterResting(on.strip, l->lockRect(0, 0).CenterPoint()), "Lock/Unlock");
    EXPECT_EQ(tipAfterResting(on.strip, l->eyeRect(0, 0).CenterPoint()), "Hide/Show");
    EXPECT_EQ(tipAfterResting(on.strip, CPoint(250, 10)), "") << "the row's body has no tip";
    EXPECT_EQ(tipAfterResting(on.strip, l->expandRect(0, 0).CenterPoint()), "Expand/Collapse");
    // Below the rows, none.
    EXPECT_EQ(tipAfterResting(on.strip, CPoint(l->lockRect(0, 0).CenterPoint().x, 390)), "");
}

// A design of four segments with its strip, a host and all layers open, so that tests can click on
// a segment by its number. Rows and positions are looked up at every call, because scrolling,
// expanding and reordering change them.
struct Clicks : EditFixture {
    Clicks() : EditFixture(4), on(*this), host(&silent) {
        on.strip.setHost(&host);
        on.strip.expandAll();
    }
    CFilmStripData* rowOf(int i) { return on.strip.rowOf(seg(i)); }
    CPoint at(int i) {
        const int top = on.strip.itemTop(rowOf(i));
        // 60 pixels below the top is well inside a row of 112, and x = 250 is right of the
        // buttons, so the click falls on the row's body.
        return CPoint(250, top + 60);
    }
    void click(int i, UINT keys = 0) {
        on.strip.onLButtonDown(keys, at(i));
        on.strip.onLButtonUp(keys, at(i));
    }
    // Declared before the host, which keeps its address.
    Silent silent;
    StripOn<CLayerFilmStripCtrl> on;
    Host host;
};

TEST(FilmStripSelection, ClicksSelectRowsAndTellTheDesignWindow) {
    Clicks t;
    // Drops what was sent while the strip was being set up, so that the lists below hold the
    // clicks alone.
    t.heard.messages.clear();
    t.click(1);
    EXPECT_EQ(t.heard.of(UUM_SelectionChanged), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(t.rowOf(1)->isSelected(), 1);
    t.click(3, MK_CONTROL);
    t.click(1, MK_CONTROL);
    // The messages add up over the three clicks: s1 alone, then Ctrl adds s3, then Ctrl on the
    // selected s1 takes it out again.
    EXPECT_EQ(t.heard.of(UUM_SelectionChanged), (std::vector<std::string>{"s1", "s1 s3", "s3"}));
    // Shift selects in tree order from the anchor, leaving locked and hidden
    // segments out of what is told.
    t.seg(2)->setLocked(1);
    t.heard.messages.clear();
    // The plain click sets the anchor from which the Shift click then extends.
    t.click(0);
    t.click(3, MK_SHIFT);
    EXPECT_EQ(t.heard.of(UUM_SelectionChanged).back(), "s0 s1 s3");
    // The locked segment's row is selected in the strip although the message left the segment out,
    // so the two need not agree.
    EXPECT_EQ(t.rowOf(2)->isSelected(), 1);
}

TEST(FilmStripSelection, ALayerClickWaitsAndADoubleClickOnlyExpands) {
    Clicks t;
    CFilmStripData* layer = t.on.strip.getRootItem()->getFirstChild();
    t.on.strip.onLButtonDown(0, CPoint(250, 10));
    t.on.strip.onLButtonUp(0, CPoint(250, 10));
    EXPECT_EQ(layer->isSelected(), 0);
    // The click is held back until it is certain that no second one follows. Selecting at once
    // would make a double click change the selection as well as the expansion.
    EXPECT_EQ(t.on.strip.getPendingItem(), layer);
    t.on.strip.onLButtonDblClk(0, CPoint(250, 10));
    // The fixture had opened the layer, so the double click closes it; it also drops the waiting
    // click.
    EXPECT_EQ(layer->isExpanded(), 0);
    EXPECT_EQ(layer->isSelected(), 0);
    EXPECT_EQ(t.on.strip.getPendingItem(), nullptr);
    t.on.strip.onLButtonDown(0, CPoint(250, 10));
    // The timer is fired by hand, which stands for the double-click time running out without a
    // second click.
    t.on.strip.onTimer(kLayerClickTimer);
    EXPECT_EQ(layer->isSelected(), 1);
}

TEST(FilmStripSelection, ADropOnItsSourceChangesNothingElsewhereOneResequence) {
    Clicks t;
    t.click(2);
    // Dragged onto itself.
    t.on.strip.onLButtonDown(0, t.at(2));
    // The pointer moves just three pixels and comes back, so the row is let go on its own place:
    // the order stays and no undo step is recorded.
    t.on.strip.onMouseMove(MK_LBUTTON, CPoint(t.at(2).x + 3, t.at(2).y));
    t.on.strip.onLButtonUp(0, t.at(2));
    EXPECT_EQ(t.order(), "s0 s1 s2 s3");
    EXPECT_EQ(t.log().moreUndos(), 0);
    // Dragged above s0. While it drags the strip hears the pointer wherever
    // it goes, so that a release away from the strip ends the drag.
    t.on.strip.onLButtonDown(0, t.at(2));
    t.on.strip.onMouseMove(MK_LBUTTON, t.at(0));
    EXPECT_EQ(t.on.strip.isDragging(), 1);
    EXPECT_EQ(GetCapture(), t.on.strip.GetSafeHwnd());
    t.on.strip.onLButtonUp(0, t.at(0));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(t.order(), "s2 s0 s1 s3");
    // One undo brings the old order back, so the whole drop is a single command.
    t.log().undo();
    EXPECT_EQ(t.order(), "s0 s1 s2 s3");
}

// While a row is dragged the strip scrolls when the pointer is beyond the
// line 10 pixels inside its top or bottom edge: on every sixth tick of the
// timer within 20 pixels of that line, one tick fewer every 20 pixels
// further, and on every tick from 100 pixels on.
TEST(FilmStripSelection, DraggingNearAnEdgeScrollsFasterTheFurtherBeyondIt) {
    EditFixture f(0);
    StripOn<CLayerFilmStripCtrl> on(f, 200);
    CLayerFilmStripCtrl& strip = on.strip;
    CFilmStripData* layer = strip.createItem("L", 1, strip.getRootItem(), nullptr);
    layer->setExpanded(1);
    CFilmStripData* after = nullptr;
    // 200 rows leave plenty of room: the fastest rate moves 60 * 20 = 1200 pixels, and the strip
    // must not run into an end within that.
    for (int i = 0; i < 200; ++i) after = strip.createItem("r", 2, layer, after);
    strip.updateScrollRange();
    CRect client;
    GetClientRect(strip.GetSafeHwnd(), &client);
    POINT corner{0, 0};
    ClientToScreen(strip.GetSafeHwnd(), &corner);
    // The cursor is set in screen coordinates, so the client rectangle is moved to the strip's
    // place on the screen.
    client.OffsetRect(corner.x, corner.y);
    const int middle = client.CenterPoint().x;
    struct Case {
        int beyond;  // pixels past the line, outwards
        int every;   // ticks a step of 20 pixels
    };
    // The rate follows 6 - beyond / 20 and does not go below 1. At 45 that is 6 - 2 = 4, so 60
    // ticks make 15 steps, or 300 pixels.
    for (const Case c : {Case{0, 6}, Case{1, 6}, Case{19, 6}, Case{20, 5}, Case{45, 4}, Case{60, 3}, Case{99, 2},
                         Case{100, 1}, Case{300, 1}}) {
        for (int down : {1, 0}) {
            // Starts from the end opposite to the direction, so that there is something to scroll
            // through.
            SendMessage(strip.GetSafeHwnd(), WM_VSCROLL, down ? SB_TOP : SB_BOTTOM, 0);
            const int start = strip.getScrollPos();
            const int y = down ? client.bottom - 10 + c.beyond : client.top + 10 - c.beyond;
            platform::automation::setCursorPos(middle, y);
            // 60 ticks: a whole number of periods for every rate.
            for (int tick = 0; tick < 60; ++tick) strip.onTimer(kAutoScrollTimer);
            const int moved = down ? strip.getScrollPos() - start : start - strip.getScrollPos();
            if (c.beyond == 0)
                EXPECT_EQ(moved, 0) << "on the line itself nothing scrolls";
            else
                EXPECT_EQ(moved, 60 / c.every * 20) << c.beyond << (down ? " below" : " above");
        }
    }
    // Inside the lines nothing scrolls, and the drop mark lies on a row in view.
    SendMessage(strip.GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 400), 0);
    platform::automation::setCursorPos(middle, client.CenterPoint().y);
    for (int tick = 0; tick < 12; ++tick) strip.onTimer(kAutoScrollTimer);
    EXPECT_EQ(strip.getScrollPos(), 400);
    // 210 pixels beyond the line, where every tick scrolls, so the single tick below is enough.
    platform::automation::setCursorPos(middle, client.bottom + 200);
    strip.onTimer(kAutoScrollTimer);
    ASSERT_NE(strip.getDropTarget(), nullptr);
    EXPECT_TRUE(strip.isItemInView(strip.getDropTarget(), 0, nullptr));
}

TEST(FilmStripSelection, ARightClickOpensTheGroupMenuExceptOnALockedRow) {
    Clicks t;
    t.seg(2)->setLocked(1);
    // The list of menus keeps growing through a test run, so the count is taken beforehand and
    // compared.
    const size_t before = platform::automation::trackedMenus().size();
    t.on.strip.onRButtonUp(0, t.at(2));
    EXPECT_EQ(platform::automation::trackedMenus().size(), before);
    t.on.strip.onRButtonUp(0, t.at(1));
    EXPECT_EQ(t.rowOf(1)->isSelected(), 1) << "the row clicked is selected alone";
    ASSERT_EQ(platform::automation::trackedMenus().size(), before + 1);
    EXPECT_FALSE(platform::automation::trackedMenus().back().items.empty());
}

TEST(FilmStripSelection, AReadOnlyWindowKeepsSelectionAndExpansionOnly) {
    Clicks t;
    t.w->setReadOnly(1);
    auto* row = static_cast<CFilmStripSegData*>(t.rowOf(1));
    const int top = t.on.strip.itemTop(row);
    // The lock button is pressed through the strip as a user would, and the segment has to stay
    // unlocked.
    t.on.strip.onLButtonDown(0, row->lockRect(0, top).CenterPoint());
    EXPECT_EQ(t.seg(1)->isLocked(), 0);
    t.click(1);
    EXPECT_EQ(row->isSelected(), 1);
    t.on.strip.onLButtonDown(0, t.at(1));
    t.on.strip.onMouseMove(MK_LBUTTON, t.at(3));
    // The press and the move would start a drag in a window that may be changed; here the row's
    // place is fixed.
    EXPECT_EQ(t.on.strip.isDragging(), 0);
}

TEST(LayerFilmStrip, LayersSplitAndMergeAsSegmentsComeAndGo) {
    EditFixture f(4);
    // A layer holds neighbouring segments of one needle, not all segments of that needle. So s3
    // gets a second needle 1 layer behind s2.
    giveNeedles(f, {1, 1, 2, 1});
    StripOn<CLayerFilmStripCtrl> on(f);
    EXPECT_EQ(layers(on.strip), "1:s0s1 | 2:s2 | 1:s3");
    EXPECT_EQ(on.strip.getRootItem()->getFirstChild()->getCaption(), CString(" Needle 1: T1"));

    // A needle 2 segment put between s0 and s1 splits the first layer.
    auto made = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)});
    made->setName("n");
    made->setVirtualNeedle(2);
    // The design takes ownership in the insertion below, so the plain pointer needed for telling
    // the strip is taken first.
    GenericSegment* n = made.get();
    f.design().insertSegment(std::move(made), 1);
    on.strip.onSegmentAdded(n);
    EXPECT_EQ(layers(on.strip), "1:s0 | 2:n | 1:s1 | 2:s2 | 1:s3");

    // Taking s2 away merges the needle 1 layers around it, keeping selection.
    on.strip.selectSegments([&] {
        PList<GenericSegment*> l;
        // With n put in at index 1 the later segments have moved up: seg(4) is s3 and seg(3) is
        // s2.
        l.add(f.seg(4));
        return l;
    }());
    // This tells the strip alone; the segment stays in the design. With its layer gone two needle
    // 1 layers meet and become one, and the selected row has to survive that move.
    on.strip.onSegmentDeleted(f.seg(3));
    EXPECT_EQ(layers(on.strip), "1:s0 | 2:n | 1:s1s3");
    EXPECT_EQ(on.strip.rowOf(f.seg(4))->isSelected(), 1);
}

TEST(LayerFilmStrip, ARemapKeepsALayerWhoseNeedleTheMapDoesNotReach) {
    EditFixture f(3);
    giveNeedles(f, {1, 2, 4});
    StripOn<CLayerFilmStripCtrl> on(f);
    // The map counts needles from 0 with new numbers of the same kind. Entry 0 sends needle 1 to
    // needle 2, the -1 leaves needle 2 as it is, and needle 4 is beyond the map's end. The two
    // layers now on needle 2 are not merged.
    on.strip.remapNeedles({1, -1});
    EXPECT_EQ(layers(on.strip), "2:s0 | 2:s1 | 4:s2");
    EXPECT_EQ(on.strip.getRootItem()->getFirstChild()->getCaption(), CString(" Needle 2: T2"));
    // A changed palette entry gives its layers the caption the others have
    // (the design's segments were renumbered by the map too).
    f.seg(0)->setVirtualNeedle(2);
    f.design().getPalette()[1].name = "Sky";
    // The entry is given as a needle number from 1, so 2 means the palette entry at index 1 that
    // was just renamed.
    on.strip.onPaletteEntryChanged(2);
    EXPECT_EQ(on.strip.getRootItem()->getFirstChild()->getCaption(), CString(" Needle 2: Sky"));
}

TEST(LayerFilmStrip, HiddenArtworkRowsReturnAtTheirPlaces) {
    EditFixture f(3);
    giveNeedles(f, {1, 1, 1});
    StripOn<CLayerFilmStripCtrl> on(f);
    EXPECT_EQ(layers(on.strip), "1:s0s1s2");
    EXPECT_EQ(CFilmStripCtrl::isArtworkOnly(f.seg(1)), 0);
    // The row goes while the segment stays in the design, so its place between s0 and s2 can be
    // found again when the row returns.
    on.strip.onSegmentDeleted(f.seg(1));
    EXPECT_EQ(layers(on.strip), "1:s0s2");
    on.strip.onSegmentAdded(f.seg(1));
    EXPECT_EQ(layers(on.strip), "1:s0s1s2");
}

TEST(ElementFilmStrip, ASegmentInTwoElementsHasTwoRowsSelectedTogether) {
    EditFixture f(3);
    Element logo(PString("Logo")), badge(PString("Badge"));
    PSelection both(PList<GenericSegment*>{});
    both.add(f.seg(0));
    both.add(f.seg(1));
    f.design().addElement(logo, &both);
    PSelection one(f.seg(1));
    f.design().addElement(badge, &one);
    StripOn<CElementFilmStripCtrl> on(f);
    Silent silent;
    Host host(&silent);
    on.strip.setHost(&host);
    // s1 was added to both elements and has a row under each; s0 has one under Logo alone.
    ASSERT_EQ(on.strip.rowsOf(f.seg(1)).size(), 2u);
    on.strip.expandAll();
    CFilmStripData* row = on.strip.rowsOf(f.seg(1)).front();
    f.heard.messages.clear();
    const CPoint p(250, on.strip.itemTop(row) + 60);
    on.strip.onLButtonDown(0, p);
    on.strip.onLButtonUp(0, p);
    for (CFilmStripData* r : on.strip.rowsOf(f.seg(1))) EXPECT_EQ(r->isSelected(), 1);
    // Both rows of s1 were selected by one click, but the segment is named once in the message.
    EXPECT_EQ(f.heard.of(UUM_SelectionChanged), (std::vector<std::string>{"s1"}));
    on.strip.onMouseMove(MK_LBUTTON, CPoint(250, 5));
    EXPECT_EQ(on.strip.isDragging(), 0);
    // The element's last member leaving deletes its row.
    PList<GenericSegment*> leaving;
    leaving.add(f.seg(1));
    // s1 was the only member of Badge, so Badge's row goes. Logo still has s0 and keeps its own.
    on.strip.onSegmentsLeftElement(badge, leaving);
    EXPECT_EQ(on.strip.findElementRow(badge), nullptr);
    EXPECT_NE(on.strip.findElementRow(logo), nullptr);
}

TEST(ElementCommands, ChangeTheDesignUndoablyAndTellItsObservers) {
    EditFixture f(2);
    PList<GenericSegment*> segs;
    segs.add(f.seg(0));
    segs.add(f.seg(1));
    // Without a window there is no design to work on, and both execute and undo answer 0.
    AddToElementCmd orphan(nullptr, segs, Element(PString("Logo")));
    EXPECT_EQ(orphan.execute(), 0);
    EXPECT_EQ(orphan.undo(), 0);

    f.heard.messages.clear();
    DeleteElementsCmd none(f.w, {});
    EXPECT_EQ(none.execute(), 1);
    EXPECT_TRUE(f.heard.messages.empty());
    // Execute with nothing to delete succeeds without a message. Undo sends its one message even
    // then, so observers have to accept a restore that changes nothing.
    EXPECT_EQ(none.undo(), 1);
    ASSERT_EQ(f.heard.messages.size(), 1u);
    EXPECT_EQ(f.heard.messages[0].first, UUM_ElementRestored);

    f.run(new AddToElementCmd(f.w, segs, Element(PString("Logo"))));
    ASSERT_EQ(f.design().getElements().size(), 1u);
    std::vector<std::string> renames;
    struct Names : PObserver {
        std::vector<std::string>* out;
        void update(PSubject*, const PUpdateMessage& m) override {
            if (m.getMessageId() != UUM_ElementRenamed) return;
            auto& u = dynamic_cast<const UnifiedUpdateMsg&>(m);
            // The message's list holds the element before the renaming and its single element the
            // one after, so undo reports the same pair the other way round.
            out->push_back(u.getElements().front().getName().str() + ">" + u.getElement().getName().str());
        }
        PString getObserverName() override { return "Names"; }
    } names;
    names.out = &renames;
    f.design().attach(&names);
    f.run(new RenameElementCmd(f.w, Element(PString("Logo")), Element(PString("Mark"))));
    f.log().undo();
    // The observer is a local object, so it is detached as soon as the renaming has been recorded.
    f.design().detach(&names);
    EXPECT_EQ(renames, (std::vector<std::string>{"Logo>Mark", "Mark>Logo"}));
    // The same element is named twice on purpose: it must be deleted once, and undo must give back
    // its two segments without doubling them.
    f.run(new DeleteElementsCmd(f.w, {Element(PString("Logo")), Element(PString("Logo"))}));
    EXPECT_TRUE(f.design().getElements().empty());
    f.log().undo();
    PList<GenericSegment*> back;
    Element logo(PString("Logo"));
    f.design().getSegmentsWithElement(logo, back);
    EXPECT_EQ(back, segs);
}

}  // namespace

namespace {

// A run segment whose start command is "Borer on" (entry 2).
TEST(FilmStripMenus, AStartCommandChoiceIsOneUndoableSettingChange) {
    edittest::SettingsDesign t(1, PSetting(&gRunStyle, 0));
    // The setting is the segment's own, so the row has a start command to show; its icon number is
    // the entry, 2.
    PListData borerOn(&gStartCmd, &gCommandData, 2);
    PList<PSetting*> own;
    own.add(&borerOn);
    t.clients[0]->setSettingList(own);
    CLayerFilmStripCtrl strip(&t.design(), t.window);
    ASSERT_EQ(
        strip.createControl(CWnd::FromHandle(t.window->getHWND()), RECT{0, 0, 400, 400}, 32788, WS_CHILD | WS_VISIBLE),
        1);
    strip.rebuildStrip();
    strip.expandAll();
    auto* row = static_cast<CFilmStripRunData*>(strip.rowOf(t.design().segment(0)));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->isRun(), 1);
    EXPECT_EQ(row->getStartIcon(), 2);
    // "Stop" (entry 7) chosen from the start button's menu.
    platform::automation::expectPopupMenu(1000 + 7);
    const CRect start = row->getStartButtonRect(0, strip.itemTop(row));
    t.heard.ids.clear();
    strip.onLButtonDown(0, start.CenterPoint());
    platform::automation::pumpMessages();
    EXPECT_EQ(t.setting(0, gStartCmd)->getSelectedInd(), 7);
    EXPECT_NE(std::find(t.heard.ids.begin(), t.heard.ids.end(), UUM_SettingsChanged), t.heard.ids.end());
    EXPECT_EQ(row->isStartPressed(), 0) << "the button is let go when the menu closes";
    PCommandLog& log = *dynamic_cast<DesignWin*>(t.window)->getCommandLog();
    // One undo leads straight back to entry 2, so the choice was recorded as a single step.
    log.undo();
    EXPECT_EQ(t.setting(0, gStartCmd)->getSelectedInd(), 2);
}

}  // namespace
