// Resizing and moving an embedded object undoably: the handle's edges follow
// the drag (handing over to the opposite edge when they cross) and come back
// on undo, the object is found again by its identifier whatever is selected
// later, and an object that is gone answers 0.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/OleCmds.h"
#include <gtest/gtest.h>

namespace {
namespace ole = platform::ole;

// Each test gets a fixture made with 0, so the canvas starts with no object on it; the constructor
// body then replaces the null default of `canvas`.
struct OleCmds : ::testing::Test {
    OleCmds() : f(0) { canvas = dynamic_cast<POleWin*>(f.w->getCanvas()); }
    // An object with the rectangle, selected.
    PSite* object(const GRect& r, const ole::FakeObjectTraits& t = ole::FakeObjectTraits()) {
        ole::DataSpec spec;
        spec.object = t;
        IDataObject* data = ole::makeDataObject(spec);
        HRESULT hr = canvas->dropData(data, DPoint(r.left, r.top), DVASPECT_CONTENT);
        // Released before the result is looked at, so a failed drop gives up this reference too.
        data->Release();
        if (FAILED(hr)) return nullptr;
        // A new object arrives at index 0; otherwise a second call would hand back the first site
        // again.
        PSite* site = canvas->siteAt(0);
        static_cast<RRect&>(*site) = r;
        canvas->selectSite(site, 0);
        return site;
    }
    static GRect rectOf(const PSite* s) { return s->getRect(); }
    edittest::EditFixture f;
    POleWin* canvas = nullptr;
};

TEST_F(OleCmds, ALeftEdgeDraggedPastTheRightHandsOverAndUndoPutsItBack) {
    PSite* site = object(GRect(0, 0, 100, 50));
    ASSERT_NE(site, nullptr);
    // The left edge goes from 0 to 150, past the right edge at 100. The edges swap roles, giving
    // 100 to 150, and the height stays as it was because a side handle ignores y.
    auto* cmd = new PMoveOleHandleCmd(f.w, RRect::kLeft, DPoint(0, 25), DPoint(150, 25));
    f.run(cmd);
    EXPECT_EQ(rectOf(site), GRect(100, 0, 150, 50));
    // The way back drags the right edge, since that is the one now at 150. Taking it to 0 crosses
    // the left edge at 100 and gives 0 to 100 again, held by the left handle.
    EXPECT_EQ(cmd->getUndoFlags(), RRect::kRight);
    f.log().undo();
    EXPECT_EQ(rectOf(site), GRect(0, 0, 100, 50));
    EXPECT_EQ(cmd->getExecuteFlags(), RRect::kLeft);
    f.log().execute();
    EXPECT_EQ(rectOf(site), GRect(100, 0, 150, 50));
}

TEST_F(OleCmds, ACornerUsesBothCoordinatesAndTheServerHearsTheSize) {
    ole::FakeObjectTraits t;
    // With this status bit the server wants to be told of a new size, which the last check of this
    // test counts.
    t.miscStatus = OLEMISC_RECOMPOSEONRESIZE;
    PSite* site = object(GRect(0, 0, 100, 50), t);
    ASSERT_NE(site, nullptr);
    f.w->getCanvas()->repaint(0);
    UpdateWindow(canvas->getHWND());  // measures the object's scale
    // Set again after painting, so that the drag starts from known edges whatever the paint did to
    // them.
    static_cast<RRect&>(*site) = GRect(0, 0, 100, 50);
    f.run(new PMoveOleHandleCmd(f.w, RRect::kLeft | RRect::kTop, DPoint(0, 0), DPoint(-20, -10)));
    EXPECT_EQ(rectOf(site), GRect(-20, -10, 100, 50));
    EXPECT_EQ(ole::fakeObject(site->getOleObject())->extentsSet.size(), 1u);
}

TEST_F(OleCmds, AMoveIsUndoneOnTheSameObjectWhateverIsSelected) {
    PSite* first = object(GRect(0, 0, 10, 10));
    PSite* second = object(GRect(100, 100, 110, 110));
    ASSERT_TRUE(first && second);
    // Making the second object left it selected, and the command is to take the first.
    canvas->selectSite(first, 0);
    float dx = 3, dy = -2;
    PMoveOleObjectCmd move(f.w, dx, dy);
    ASSERT_EQ(move.execute(), 1);
    EXPECT_EQ(rectOf(first), GRect(3, -2, 13, 8));
    canvas->selectSite(second, 0);
    ASSERT_EQ(move.undo(), 1);
    EXPECT_EQ(rectOf(first), GRect(0, 0, 10, 10));
    EXPECT_EQ(rectOf(second), GRect(100, 100, 110, 110));
    ASSERT_EQ(move.execute(), 1);  // redo too
    EXPECT_EQ(rectOf(first), GRect(3, -2, 13, 8));
}

TEST_F(OleCmds, AnObjectThatIsGoneOrNeverSelectedAnswersZero) {
    float dx = 1, dy = 1;
    PMoveOleObjectCmd none(f.w, dx, dy);
    EXPECT_EQ(none.execute(), 0);

    PSite* site = object(GRect(0, 0, 10, 10));
    ASSERT_NE(site, nullptr);
    PMoveOleHandleCmd resize(f.w, RRect::kRight, DPoint(10, 5), DPoint(20, 5));
    ASSERT_EQ(resize.execute(), 1);
    PMoveOleObjectCmd move(f.w, dx, dy);
    ASSERT_EQ(move.execute(), 1);
    PDeleteOleObjectCmd erase(f.w);
    ASSERT_EQ(erase.execute(), 1);
    EXPECT_EQ(canvas->getSiteCount(), 0);
    // Both commands ran while the object existed, so only its absence can make these calls answer
    // 0.
    EXPECT_EQ(resize.undo(), 0);
    EXPECT_EQ(move.undo(), 0);
    EXPECT_EQ(move.execute(), 0);
    // Back again, the object is found by its identifier.
    ASSERT_EQ(erase.undo(), 1);
    // The refused undo and redo above did not use up the command: it can still be undone once the
    // object is back.
    EXPECT_EQ(move.undo(), 1);
}

// Nothing is ever dropped here, so these answers must not depend on finding an object.
TEST_F(OleCmds, BothAreUndoableLoggedAndKeepStitchEditsWithoutASelection) {
    float dx = 0, dy = 0;
    PMoveOleObjectCmd move(f.w, dx, dy);
    PMoveOleHandleCmd resize(f.w, 0, DPoint(0, 0), DPoint(0, 0));
    for (PSelCmd* c : {static_cast<PSelCmd*>(&move), static_cast<PSelCmd*>(&resize)}) {
        EXPECT_EQ(c->canUndo(), 1);
        EXPECT_EQ(c->canLog(), 1);
        EXPECT_EQ(c->canPreserveStcEdits(), 1);
        EXPECT_EQ(c->getStcEditWarningType(), 0);
        EXPECT_EQ(c->getScale(), 1.0);
    }
}

}  // namespace
