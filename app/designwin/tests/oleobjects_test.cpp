// Embedded objects as their servers and a person dragging data meet them:
// what an object is made of (refusing links), its verbs, its companions'
// shared count and notifications, its extent, and the canvas's drop target
// with its effects, its scrolling at the edges and the dragged descriptor.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWin.h"
#include "designwin/PAdviseSink.h"
#include "designwin/PDropTarget.h"
#include "designwin/POleClientSite.h"
#include "designwin/POleWin.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/clock.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace ole = platform::ole;

namespace {

// Drives a design window's canvas against fake OLE servers and data objects, first by dropping
// data straight onto the canvas, then through its registered drop target as a drag would. The
// fixture for drags builds on the one for objects, so the window and canvas exist before the drop
// target is looked up. Results are read from the site, from the fake object behind it, from the
// recorded platform calls or from the window's view. An object's rectangle takes its extent at a
// paint, so size checks paint first. The helper here builds a descriptor's bytes and can cut them
// short.
std::string objectsDescriptor(DWORD aspect, LONG grabX, LONG grabY, size_t keep = sizeof(OBJECTDESCRIPTOR)) {
    OBJECTDESCRIPTOR d{};
    d.cbSize = sizeof d;
    d.dwDrawAspect = aspect;
    d.pointl.x = grabX;
    d.pointl.y = grabY;
    std::string bytes(reinterpret_cast<const char*>(&d), sizeof d);
    return bytes.substr(0, keep);
}

struct Objects : ::testing::Test {
    Objects() {
        win = app.openWindow<TestDesignWin>(false, 1.0, 1);
        canvas = dynamic_cast<POleWin*>(win->getCanvas());
    }
    // Drops one object and returns its site, or null when the drop is refused. Reading index 0
    // relies on a new object going to the front of the canvas's list. The local reference to the
    // data is released whatever the outcome.
    PSite* dropSpec(const ole::DataSpec& spec, double x = 10, double y = 20) {
        IDataObject* data = ole::makeDataObject(spec);
        HRESULT hr = canvas->dropData(data, DPoint(x, y), DVASPECT_CONTENT);
        data->Release();
        return SUCCEEDED(hr) ? canvas->siteAt(0) : nullptr;
    }
    PSite* dropTraits(const ole::FakeObjectTraits& t, HRESULT kind = S_OK) {
        ole::DataSpec spec;
        spec.createAnswer = kind;
        spec.object = t;
        return dropSpec(spec);
    }
    // Reads a reference count without changing it: AddRef raises it by one and Release returns
    // what is left. The caller must already hold the object alive.
    static ULONG count(IUnknown* u) {
        u->AddRef();
        return u->Release();
    }
    // UpdateWindow makes the pending paint happen before the call returns, so a test can check
    // what painting changed on the next line.
    void paint() {
        canvas->repaint(0);
        UpdateWindow(canvas->getHWND());
    }
    StartedApp app;
    TestDesignWin* win = nullptr;
    POleWin* canvas = nullptr;
};

// Three refusals come first, then two objects that are accepted. The link is the one refusal here
// that expects a message; the other two return null with no message box expected.
TEST_F(Objects, WhatTheServerAnswersDecidesWhatIsMade) {
    ole::FakeObjectTraits linked;
    linked.miscStatus = OLEMISC_ISLINKOBJECT;
    platform::automation::expectMessageBox("Cannot accept linked objects", 0);
    EXPECT_EQ(dropTraits(linked), nullptr);
    ole::FakeObjectTraits mute;
    mute.viewAndPersist = false;
    EXPECT_EQ(dropTraits(mute), nullptr);
    ole::FakeObjectTraits broken;
    broken.miscAnswer = E_FAIL;
    EXPECT_EQ(dropTraits(broken), nullptr);
    EXPECT_EQ(canvas->getSiteCount(), 0);
    // A refused object must not leave its element behind in the storage, so the root is empty
    // after all three attempts.
    EXPECT_TRUE(ole::elementNames(canvas->getObjectStorage().getRoot()).empty());

    // A server that cannot save where it was made saves into the storage.
    ole::FakeObjectTraits readOnly;
    readOnly.saveSameAsLoadAnswer = STG_E_ACCESSDENIED;
    PSite* site = dropTraits(readOnly);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->getState(), PSite::kLoaded);
    ole::FakeOleObject* object = ole::fakeObject(site->getOleObject());
    // The count of two takes in the refused same-as-load save as well as the one that follows it.
    EXPECT_EQ(object->saves, 2);
    EXPECT_TRUE(object->contained);
    EXPECT_EQ(object->sinks.size(), 1u);
    // The cast picks the IAdviseSink part of the companion, so that the same interface pointer is
    // compared as the one the view was given.
    EXPECT_EQ(object->viewSink, static_cast<IAdviseSink*>(site->getAdviseSink()));

    PSite* picture = dropTraits(ole::FakeObjectTraits(), OLE_S_STATIC);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getKind(), PSite::kStatic);
    // A static picture has no server to run, so it is not told that it is contained.
    EXPECT_FALSE(ole::fakeObject(picture->getOleObject())->contained);
}

TEST_F(Objects, VerbsRunOnTheObjectAndAFailedPrimaryVerbOpensIt) {
    PSite* picture = dropTraits(ole::FakeObjectTraits(), OLE_S_STATIC);
    ASSERT_NE(picture, nullptr);
    // Verb 0 is OLEIVERB_PRIMARY. On a static picture doVerb returns 0 and nothing reaches the
    // object, whereas below the same verb is passed on.
    EXPECT_EQ(picture->doVerb(0), 0);
    EXPECT_TRUE(ole::fakeObject(picture->getOleObject())->verbs.empty());

    ole::FakeObjectTraits stubborn;
    stubborn.primaryVerbAnswer = E_FAIL;
    PSite* site = dropTraits(stubborn);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->doVerb(OLEIVERB_PRIMARY), 1);
    // The order matters: the primary verb is tried and fails, then OLEIVERB_OPEN is sent, and
    // doVerb reports 1 because the second one worked.
    EXPECT_EQ(ole::fakeObject(site->getOleObject())->verbs, (std::vector<LONG>{OLEIVERB_PRIMARY, OLEIVERB_OPEN}));
}

// Sink, client site and site share one reference count, kept by the site. Each answers
// IID_IUnknown with its own pointer, while the sink also hands out the client site's interface.
TEST_F(Objects, TheCompanionsCountOnTheSiteAndHandTheirInterfacesAround) {
    PSite* site = dropTraits(ole::FakeObjectTraits());
    ASSERT_NE(site, nullptr);
    PAdviseSink* sink = site->getAdviseSink();
    POleClientSite* client = site->getClientSite();
    const ULONG before = count(site);
    void* got = nullptr;
    ASSERT_EQ(sink->QueryInterface(IID_IUnknown, &got), S_OK);
    EXPECT_EQ(got, static_cast<IUnknown*>(sink));
    EXPECT_EQ(count(site), before + 1);
    ASSERT_EQ(sink->QueryInterface(IID_IAdviseSink, &got), S_OK);
    EXPECT_EQ(got, static_cast<IAdviseSink*>(sink));
    ASSERT_EQ(client->QueryInterface(IID_IUnknown, &got), S_OK);
    EXPECT_EQ(got, static_cast<IUnknown*>(client));
    ASSERT_EQ(sink->QueryInterface(IID_IOleClientSite, &got), S_OK);
    EXPECT_EQ(got, static_cast<IOleClientSite*>(client));
    ASSERT_EQ(site->QueryInterface(IID_IUnknown, &got), S_OK);
    EXPECT_EQ(got, static_cast<IUnknown*>(site));
    // Five queries have succeeded by now: two on the sink for its own interfaces, one on the
    // client, one through the sink for the client site and one on the site. Each added one
    // reference to the shared count.
    EXPECT_EQ(count(site), before + 5);
    EXPECT_EQ(sink->QueryInterface(IID_IStorage, &got), E_NOINTERFACE);
    // A failed query must clear the out pointer, which still held the site's interface from the
    // query before. It also adds no reference, as the count after the five releases shows.
    EXPECT_EQ(got, nullptr);
    // All five references are given back through the sink, although some were taken through the
    // client and the site. This balances only because the count is shared.
    for (int i = 0; i < 5; ++i) sink->Release();
    EXPECT_EQ(count(site), before);
    IMoniker* moniker = nullptr;
    IOleContainer* container = nullptr;
    EXPECT_EQ(client->GetMoniker(0, 0, &moniker), E_NOTIMPL);
    EXPECT_EQ(client->GetContainer(&container), E_NOINTERFACE);
    EXPECT_EQ(client->RequestNewObjectLayout(), E_NOTIMPL);
}

TEST_F(Objects, TheServersNotificationsReachTheSite) {
    PSite* site = dropTraits(ole::FakeObjectTraits());
    ASSERT_NE(site, nullptr);
    paint();
    // The paint has used up the pending extent refresh, so the 1 seen further down can only come
    // from the view changes.
    EXPECT_EQ(site->getExtentRefresh(), 0);
    platform::callLog().clear();
    site->getAdviseSink()->OnViewChange(DVASPECT_CONTENT, -1);
    site->getAdviseSink()->OnViewChange(DVASPECT_CONTENT, -1);
    // Two view changes leave 1 and not 2: the refresh is a mark that the next paint has work to
    // do, not a count of notifications.
    EXPECT_EQ(site->getExtentRefresh(), 1);
    EXPECT_GE(platform::countCalls("win32", "InvalidateRect"), 1);
    // The server's window shows: the object is open and shaded over.
    EXPECT_EQ(site->getClientSite()->OnShowWindow(TRUE), S_OK);
    EXPECT_EQ(site->getState(), PSite::kOpen);
    paint();
    site->getAdviseSink()->OnClose();
    EXPECT_EQ(site->getState(), PSite::kLoaded);
    // Closing the server's window ends the open state but keeps the object loaded, so the site can
    // still draw and save it.
    EXPECT_NE(site->getOleObject(), nullptr);
    EXPECT_EQ(site->getClientSite()->SaveObject(), S_OK);
}

// The view's extent of 5000 by 2500 becomes 500 by 250 design units here, a tenth of each number.
// Without IViewObject2 the same extent goes unread and the rectangle is 500 square. The drop point
// stays the left edge in both cases.
TEST_F(Objects, TheRectangleTakesTheObjectsExtentAtThePaint) {
    struct Case {
        const char* what;
        bool view2;
        SIZEL extent;
        double width, height;
    } cases[] = {
        {"told by the view", true, {5000, 2500}, 500, 250},
        {"no view extent: the default", false, {5000, 2500}, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ole::FakeObjectTraits t;
        t.viewObject2 = c.view2;
        t.extent = c.extent;
        PSite* site = dropTraits(t);
        ASSERT_NE(site, nullptr);
        paint();
        EXPECT_DOUBLE_EQ(site->getRect().left, 10);
        EXPECT_DOUBLE_EQ(site->getRect().width(), c.width);
        EXPECT_DOUBLE_EQ(site->getRect().height(), c.height);
        EXPECT_TRUE(site->hitTest(DPoint(10, 20)));
        // The far corner itself still counts as a hit, so the edges belong to the object; 20 units
        // further right is a miss.
        EXPECT_TRUE(site->hitTest(DPoint(10 + c.width, 20 + c.height)));
        EXPECT_FALSE(site->hitTest(DPoint(10 + c.width + 20, 20)));
    }
}

TEST_F(Objects, TheServerHearsANewSizeAndIsStartedWhenNotRunning) {
    ole::FakeObjectTraits t;
    t.miscStatus = OLEMISC_RECOMPOSEONRESIZE;
    t.running = false;
    PSite* site = dropTraits(t);
    ASSERT_NE(site, nullptr);
    // The scale is above zero once the object has been painted, and the size sent to the server is
    // checked only after that.
    paint();
    ASSERT_GT(site->getScale(), 0);
    EXPECT_EQ(site->updateServerExtent(), S_OK);
    ole::FakeOleObject* object = ole::fakeObject(site->getOleObject());
    ASSERT_EQ(object->extentsSet.size(), 1u);
    // The call log is not cleared in this test, so a single OleRun also means that neither the
    // drop nor the paint started the server on top of the size update.
    EXPECT_EQ(platform::countCalls("ole", "OleRun"), 1);
    EXPECT_GT(object->extentsSet[0].cx, 0);
}

// ---- the drop target ----

struct Dragging : Objects {
    Dragging() {
        target = ole::dropTargetFor(canvas->getHWND());
        size = canvas->getClientSize();
    }
    // IDropTarget methods take screen coordinates, while the tests think in pixels of the canvas's
    // client area.
    POINT screen(int x, int y) {
        POINT p{x, y};
        ClientToScreen(canvas->getHWND(), &p);
        return p;
    }
    // An empty descriptor means the format is not offered at all, which differs from offering one
    // that is too short. The caller releases the returned object.
    IDataObject* data(const std::string& descriptor, HRESULT kind = S_OK) {
        ole::DataSpec spec;
        spec.createAnswer = kind;
        if (!descriptor.empty())
            spec.formats.emplace_back(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Object Descriptor")),
                                      descriptor);
        return ole::makeDataObject(spec);
    }
    // An unchecked downcast that holds because the canvas registers a PDropTarget for its window.
    // It gives access to state that the COM interface does not show.
    PDropTarget* own() { return static_cast<PDropTarget*>(target); }
    IDropTarget* target = nullptr;
    GPoint size;
};

TEST_F(Dragging, TheEffectIsAMoveOrWithCtrlACopyAndNothingForUnusableData) {
    ASSERT_NE(target, nullptr);
    struct Case {
        const char* what;
        HRESULT kind;
        DWORD keys;
        DWORD effect;
    } cases[] = {
        {"move", S_OK, 0, DROPEFFECT_MOVE},
        {"copy", OLE_S_STATIC, MK_CONTROL, DROPEFFECT_COPY},
        {"unusable", S_FALSE, 0, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDataObject* d = data(objectsDescriptor(DVASPECT_CONTENT, 0, 0), c.kind);
        // 99 is no effect the test expects, so a target that left the value unwritten would fail
        // the next check.
        DWORD effect = 99;
        EXPECT_EQ(target->DragEnter(d, c.keys, screen(size.x / 2, size.y / 2), &effect), S_OK);
        EXPECT_EQ(effect, c.effect);
        int before = canvas->getSiteCount();
        EXPECT_EQ(target->Drop(d, c.keys, screen(size.x / 2, size.y / 2), &effect), S_OK);
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(canvas->getSiteCount(), before + (c.effect ? 1 : 0));
        d->Release();
    }
    // While artwork is hosted nothing is made and no effect reported.
    oleSeams().hostsArtwork = [] { return true; };
    IDataObject* d = data("");
    DWORD effect = 99;
    target->DragEnter(d, 0, screen(5, 5), &effect);
    target->Drop(d, 0, screen(size.x / 2, size.y / 2), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    d->Release();
}

TEST_F(Dragging, ADragRestingAtTheRightEdgeScrollsATenthAfterTheDelay) {
    IDataObject* d = data(objectsDescriptor(DVASPECT_CONTENT, 0, 0));
    const float* v = win->getViewExtent();
    // Left edge and width are copied before any scrolling, so the later checks measure from the
    // starting view.
    const float left = v[0], width = v[2] - v[0];
    POINT edge = screen(size.x - 3, size.y / 2);
    DWORD effect = 0;
    target->DragEnter(d, 0, edge, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE | DROPEFFECT_SCROLL));
    EXPECT_EQ(own()->getScrollDirections(), PDropTarget::kScrollRight);
    EXPECT_EQ(own()->getScrollState(), PDropTarget::kWaiting);
    // The delay must be exceeded, not just reached: after 110 on the test clock the view has not
    // moved, and one more starts the scrolling.
    platform::clock::advance(110);
    target->DragOver(0, edge, &effect);
    EXPECT_FLOAT_EQ(win->getViewExtent()[0], left);
    platform::clock::advance(1);
    target->DragOver(0, edge, &effect);
    EXPECT_EQ(own()->getScrollState(), PDropTarget::kScrolling);
    EXPECT_NEAR(win->getViewExtent()[0], left + width / 10, 1e-3);
    target->DragOver(0, edge, &effect);  // every further move scrolls again
    EXPECT_NEAR(win->getViewExtent()[0], left + 2 * width / 10, 1e-3);
    // Away from the edges the scrolling stops.
    target->DragOver(0, screen(size.x / 2, size.y / 2), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(own()->getScrollState(), PDropTarget::kIdle);
    target->DragLeave();
    d->Release();
}

TEST_F(Dragging, TheTopLeftCornerScrollsBothWaysAndOutsideIsNoDrop) {
    IDataObject* d = data(objectsDescriptor(DVASPECT_CONTENT, 0, 0));
    DWORD effect = 0;
    target->DragEnter(d, 0, screen(2, 2), &effect);
    EXPECT_EQ(own()->getScrollDirections(), PDropTarget::kScrollLeft | PDropTarget::kScrollTop);
    // A point left of the client area ends both scroll directions as well as the drop effect, even
    // though the drag was scrolling that way a moment ago.
    target->DragOver(0, screen(-30, 40), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(own()->getScrollDirections(), 0);
    target->DragLeave();
    d->Release();
}

// Each drag enters two pixels from the right edge, where scrolling would be reported, so the
// scroll flag shows whether a descriptor was accepted. The 40-byte one holds the icon aspect and
// the grab point in full, yet neither is used because the record is incomplete. Aspect 77 falls
// back to content, but its descriptor still counts and scrolling stays on.
TEST_F(Dragging, TheDescriptorIsReadOnlyWhenWhole) {
    struct Case {
        const char* what;
        std::string descriptor;
        DWORD aspect;
        bool scrolls;
    } cases[] = {
        {"none: aspect 1, no scrolling", "", DVASPECT_CONTENT, false},
        {"icon", objectsDescriptor(DVASPECT_ICON, 0, 0), DVASPECT_ICON, true},
        {"shorter than its record: ignored", objectsDescriptor(DVASPECT_ICON, 2540, 2540, 40), DVASPECT_CONTENT, false},
        {"an aspect it cannot be drawn in", objectsDescriptor(77, 0, 0), DVASPECT_CONTENT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDataObject* d = data(c.descriptor);
        DWORD effect = 0;
        target->DragEnter(d, 0, screen(size.x - 2, size.y / 2), &effect);
        EXPECT_EQ(own()->getAspect(), c.aspect);
        EXPECT_EQ(own()->getGrabOffset(), DPoint(0, 0));
        EXPECT_EQ((effect & DROPEFFECT_SCROLL) != 0, c.scrolls);
        target->DragLeave();
        // Leaving resets the aspect to content, so an icon drag cannot affect the next one.
        EXPECT_EQ(own()->getAspect(), static_cast<DWORD>(DVASPECT_CONTENT));
        d->Release();
    }
}

TEST_F(Dragging, TheGrabPointMovesTheDropAndNeverOverflows) {
    // One inch right and down at 96 pixels per inch, one design unit a
    // pixel: the object lands 96 units left of and 96 units off the point.
    IDataObject* d = data(objectsDescriptor(DVASPECT_CONTENT, 2540, 2540));
    DWORD effect = 0;
    POINT at = screen(size.x / 2, size.y / 2);
    target->DragEnter(d, 0, at, &effect);
    DPoint grab = own()->getGrabOffset();
    // The point is in hundredths of a millimetre: 2540 is one inch, or 96 pixels, which is then
    // scaled by the design width of one pixel.
    EXPECT_NEAR(std::fabs(grab.x), 96 * win->deviceToDesign(1, 0).x - 96 * win->deviceToDesign(0, 0).x, 1e-6);
    target->Drop(d, 0, at, &effect);
    ASSERT_EQ(canvas->getSiteCount(), 1);
    DPoint point = win->deviceToDesign(size.x / 2, size.y / 2);
    EXPECT_NEAR(canvas->siteAt(0)->getRect().left, point.x - grab.x, 1e-6);
    d->Release();

    // The largest and smallest LONG values. The second is written as a subtraction because the hex
    // literal for it would be unsigned.
    IDataObject* far = data(objectsDescriptor(DVASPECT_CONTENT, 0x7FFFFFFF, -0x7FFFFFFF - 1));
    target->DragEnter(far, 0, at, &effect);
    grab = own()->getGrabOffset();
    EXPECT_TRUE(std::isfinite(grab.x) && std::isfinite(grab.y));
    // The expected offset is about 81 million pixels (2147483647 / 2540 * 96) in design units,
    // with one percent of slack. Multiplying by 96 first in 32 bits would overflow, and a wrapped
    // value would fail this bound or the sign check on y.
    EXPECT_GT(grab.x,
              0x7FFFFFFF / 2540.0 * 96 * 0.99 * std::fabs(win->deviceToDesign(1, 0).x - win->deviceToDesign(0, 0).x));
    EXPECT_LT(grab.y, 0);
    target->DragLeave();
    far->Release();
}

TEST_F(Dragging, DropUndoAndRedoKeepTheIdentifier) {
    IDataObject* d = data(objectsDescriptor(DVASPECT_ICON, 0, 0));
    DWORD effect = 0;
    POINT at = screen(40, 40);
    target->DragEnter(d, 0, at, &effect);
    target->Drop(d, 0, at, &effect);
    d->Release();
    ASSERT_EQ(canvas->getSiteCount(), 1);
    // The number is copied because the undo takes the site off the canvas; the site is fetched
    // afresh after the redo.
    const uint16_t id = canvas->siteAt(0)->getId();
    EXPECT_EQ(canvas->siteAt(0)->getAspect(), static_cast<DWORD>(DVASPECT_ICON));
    PCommandLog* log = win->getCommandLog();
    ASSERT_EQ(log->length(), 1);
    log->undo();
    EXPECT_EQ(canvas->getSiteCount(), 0);
    log->execute();
    ASSERT_EQ(canvas->getSiteCount(), 1);
    PSite* back = canvas->siteAt(0);
    EXPECT_EQ(back->getId(), id);
    // The redo brings the object back by restoring it rather than from the dragged data, which has
    // been released by then. Hence the kind differs while number and aspect stay the same.
    EXPECT_EQ(back->getKind(), PSite::kRestore);
    EXPECT_EQ(back->getAspect(), static_cast<DWORD>(DVASPECT_ICON));
    EXPECT_EQ(back->getState(), PSite::kLoaded);
}

TEST_F(Dragging, ALinkedObjectIsRefusedWithTheCanvasMessage) {
    ole::DataSpec spec;
    spec.object.miscStatus = OLEMISC_ISLINKOBJECT;
    IDataObject* d = ole::makeDataObject(spec);
    DWORD effect = 0;
    POINT at = screen(40, 40);
    target->DragEnter(d, 0, at, &effect);
    platform::automation::expectMessageBox("Cannot accept linked objects", 0);
    target->Drop(d, 0, at, &effect);
    // Drop must overwrite the effect with none when the object is refused, so that the drag's
    // source is not told a move took place.
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(canvas->getSiteCount(), 0);
    d->Release();
}

}  // namespace
