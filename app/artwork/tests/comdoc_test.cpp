// The hosted drawing's site against the fake drawing server: opening,
// in-place activation through a frame, the automation connection, the
// document window's steps, and closing that lets go of exactly what the
// site holds.
#include "althrom/ThreadPalette.h"
#include "artwork/CComDoc.h"
#include "corel/server.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PStringResManager.h"
#include "rastock/rastock.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/registry.h"
#include "win32/windows.h"
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A frame that takes what the drawing asks of it.
class Frame final : public IOleInPlaceFrame {
public:
    // Counts a reference for each interface handed out, so a test can check at the end that all
    // were given back. The caller must pass a place for the result, since it is written before
    // anything else.
    HRESULT QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleInPlaceFrame) ||
            IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleWindow))
            *out = static_cast<IOleInPlaceFrame*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetWindow(HWND* w) override {
        *w = window;
        return S_OK;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT GetBorder(RECT*) override { return S_OK; }
    HRESULT RequestBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
    HRESULT SetBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
    HRESULT SetActiveObject(IOleInPlaceActiveObject* o, LPCOLESTR) override {
        // Kept without a reference of its own, so the tests compare it with null and do not call
        // through it.
        active = o;
        return S_OK;
    }
    HRESULT InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return S_OK; }
    HRESULT SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT RemoveMenus(HMENU) override { return S_OK; }
    HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return S_OK; }
    HRESULT TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }
    // Starts at 0 instead of the usual 1, so the value is exactly the number of references others
    // still hold.
    ULONG refs = 0;
    HWND window = nullptr;
    IOleInPlaceActiveObject* active = nullptr;
};

struct HostFixture {
    FakeToolApp app;
    TempDir dir;
    Frame frame;
    // The fake server is installed before a test makes its document. The frame window is shown
    // because a child window counts as visible only while its parents are, and one test checks
    // that of the document window.
    HostFixture() {
        platform::corel::installServer();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "CorelHostTestFrame";
        RegisterClass(&wc);
        frame.window = CreateWindowEx(0, "CorelHostTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                      nullptr, nullptr, nullptr);
        ShowWindow(frame.window, SW_SHOW);
    }
    // The tests declare their documents after the fixture, so those are destroyed before this
    // window goes.
    ~HostFixture() { DestroyWindow(frame.window); }
    // The drawing program of version 14 as its setup leaves it.
    void install() {
        // Leaves three traces: the class id in the registry, the setup's folder, and a program
        // file inside it. The file is a few letters of text and is not meant to run. The tests
        // call this before they make the CComDoc.
        std::string folder = dir.file("corel14");
        platform::registry::setString(HKEY_CLASSES_ROOT,
                                      "CLSID\\{" + guidToString(platform::corel::CLSID_Drawing14).str() + "}", "", "x");
        platform::registry::setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14",
                                      "Destination", folder);
        fs::create_directories(fs::path(folder) / "Programs");
        std::ofstream(fs::path(folder) / "Programs" / "CorelDRW.EXE") << "program";
    }
    // Opens as the frame does: each step must succeed.
    void open(CComDoc& doc) {
        // The same order as openCorelDocument. A failed ASSERT leaves this helper but not the test
        // that called it, so the checks after the call still run.
        doc.setFrame(&frame, frame.window);
        ASSERT_EQ(doc.createWindow(frame.window), 1);
        ASSERT_EQ(doc.createObject(), 1);
        ASSERT_EQ(doc.showDocument(), 1);
        ASSERT_EQ(doc.connectAutomation(), 1);
    }
};

TEST(CorelHostedDocument, TheSiteAnswersItsOwnInterfacesAndCountsWithoutFreeing) {
    HostFixture f;
    CComDoc doc(1);
    // Starts non-null, so the null check below proves that a refused query clears the pointer.
    void* out = &doc;
    EXPECT_EQ(doc.QueryInterface(IID_IOleWindow, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(doc.QueryInterface(IID_IOleInPlaceUIWindow, &out), E_NOINTERFACE);
    EXPECT_EQ(doc.QueryInterface(IID_IOleInPlaceSite, nullptr), E_INVALIDARG);
    ASSERT_EQ(doc.QueryInterface(IID_IOleInPlaceSite, &out), S_OK);
    EXPECT_EQ(out, static_cast<IOleInPlaceSite*>(&doc));
    // The site is born with one reference and the successful query made it two, so the releases
    // count 1, 0 and -1. The document lies on the stack and is still used after 0, which shows
    // that the count frees nothing.
    EXPECT_EQ(doc.Release(), 1u);
    EXPECT_EQ(doc.Release(), 0u);
    EXPECT_EQ(static_cast<LONG>(doc.Release()), -1);
}

// install() is left out on purpose. The document window can still be made, though hidden, while
// the object is refused before any drawing reaches the server.
TEST(CorelHostedDocument, WithoutAnInstalledVersionNoDrawingStarts) {
    HostFixture f;
    CComDoc doc(1);
    EXPECT_EQ(doc.getVersion(), nullptr);
    ASSERT_EQ(doc.createWindow(f.frame.window), 1);
    EXPECT_FALSE(IsWindowVisible(doc.getWindow()));
    EXPECT_EQ(doc.createObject(), 0);
    EXPECT_EQ(platform::corel::lastDocument(), nullptr);
    // The handle is taken before the close so that it can be tested afterwards.
    HWND window = doc.getWindow();
    doc.closeDocument();
    EXPECT_FALSE(IsWindow(window));
}

TEST(CorelHostedDocument, OpensInPlaceConnectsAndClosesOnce) {
    HostFixture f;
    f.install();
    {
        CComDoc doc(1);
        ASSERT_NE(doc.getVersion(), nullptr);
        f.open(doc);
        platform::corel::Document& model = *platform::corel::lastDocument();
        EXPECT_EQ(model.property13, 3);
        EXPECT_NE(f.frame.active, nullptr);
        EXPECT_TRUE(IsWindowVisible(doc.getWindow()));
        EXPECT_EQ(doc.setupCorelIdField(), 1);
        EXPECT_TRUE(model.hasField(L"Tavik"));

        // The document window takes the steps; 994 and others are not its.
        model.addShape(platform::corel::Shape());
        // A step the window takes answers 1 through WM_COMMAND; an id it does not know falls
        // through to 0.
        EXPECT_EQ(SendMessage(doc.getWindow(), WM_COMMAND, kCorelReadAll, 0), 1);
        EXPECT_EQ(doc.getData().shapes.size(), 1u);
        EXPECT_EQ(SendMessage(doc.getWindow(), WM_COMMAND, kCorelClearShapes, 0), 1);
        EXPECT_TRUE(doc.getData().shapes.empty());
        EXPECT_EQ(SendMessage(doc.getWindow(), WM_COMMAND, 994, 0), 0);
        EXPECT_EQ(SendMessage(doc.getWindow(), WM_COMMAND, 1001, 0), 0);
        EXPECT_EQ(SendMessage(doc.getWindow(), kCorelDocGetSite, 0, 0), reinterpret_cast<LRESULT>(&doc));

        // Another thread is answered nothing.
        std::atomic<bool> done{false};
        // Starts at -1, so the 0 checked at the end is known to be an answer that arrived.
        std::atomic<LRESULT> answer{-1};
        HWND window = doc.getWindow();
        // A SendMessage from another thread waits until the thread that owns the window handles
        // messages. The loop below has to pump for that; a plain join here would leave both
        // threads waiting for each other.
        std::thread other([&] {
            answer = SendMessage(window, kCorelDocGetSite, 0, 0);
            done = true;
        });
        // Puts a limit of ten seconds on the pumping.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG m;
        while (!done && std::chrono::steady_clock::now() < until) {
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            std::this_thread::yield();
        }
        other.join();
        EXPECT_EQ(answer.load(), 0);

        // Closing lets go of the connection and the drawing; a second close
        // does nothing more.
        doc.closeDocument();
        EXPECT_EQ(platform::ole::disconnections(static_cast<IOleClientSite*>(&doc)), 1);
        EXPECT_EQ(platform::corel::liveObjects(), 0);
        EXPECT_EQ(f.frame.active, nullptr);
        EXPECT_FALSE(IsWindow(window));
        // The count of disconnections stays at 1 after this second call, and a shape count on the
        // closed document gives 0 instead of reaching for the drawing.
        doc.closeDocument();
        EXPECT_EQ(platform::ole::disconnections(static_cast<IOleClientSite*>(&doc)), 1);
        EXPECT_EQ(doc.getCorelShapeCount(0), 0);
    }
    // Checked outside the inner block, when the site is destroyed too: every reference it or the
    // drawing took on the frame has come back.
    EXPECT_EQ(f.frame.refs, 0u);
}

TEST(CorelHostedDocument, TheDrawingsOwnWorkspaceComesBackWhenTheSiteGoes) {
    HostFixture f;
    f.install();
    const char* key = "Software\\Corel\\CorelDRAW\\14.0\\CorelDRAW";
    platform::registry::setString(HKEY_CURRENT_USER, key, "LastWorkspaceUsed", "theirs.cwf");
    {
        CComDoc doc(1);
        // A second version object reads the registry value from outside the site. Making the
        // document is enough to switch the workspace; nothing has been opened yet at this point.
        CorelVersion14 v;
        PString now;
        v.getLastWorkspaceUsed(now);
        EXPECT_TRUE(now.endsWith("Tavik Workspace.CW_")) << now.str();
        f.open(doc);
        doc.closeDocument();
    }
    // Read after the inner block, so both the close and the destruction of the site have run.
    CorelVersion14 v;
    PString after;
    v.getLastWorkspaceUsed(after);
    EXPECT_EQ(after, PString("theirs.cwf"));
}

}  // namespace

namespace {

// A design of run squares whose paths and clients the fixture keeps.
struct SmallDesign {
    // The segments are given plain pointers to their paths and clients, so the two vectors have to
    // keep these alive for as long as the design is used.
    PDesign design;
    ThreadPalette palette;
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;
    // Adds a closed square of side 10 whose left edge is at x.
    void add(double x) {
        auto path = std::make_unique<SimplePath>();
        for (DPoint v : {DPoint(x, 0), DPoint(x + 10, 0), DPoint(x + 10, 10), DPoint(x, 10)})
            path->addTriple(SimplePathVertexTriple(v));
        path->setClosed(1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(path.get());
        auto client = std::make_unique<GenericStitchClient>(SCT_Run);
        seg->addStitchClient(client.get());
        // Ids count from 1: the first square finds 0 segments and gets 1, the second gets 2.
        seg->setId(static_cast<int>(design.getNumSegments()) + 1);
        design.addSegment(std::move(seg));
        paths.push_back(std::move(path));
        clients.push_back(std::move(client));
    }
};

TEST(CorelHostedDocument, SendingReplacesTheLayerOnlyWhenEveryShapeIsWritten) {
    HostFixture f;
    f.install();
    CComDoc doc(1);
    f.open(doc);
    ASSERT_EQ(doc.setupCorelIdField(), 1);
    platform::corel::Document& model = *platform::corel::lastDocument();
    // One shape is there from the start, so the number and content of the shapes tell whether a
    // send touched the layer.
    model.addShape(platform::corel::Shape());
    getStringResManager()->setString(3144, "Curve");
    SmallDesign design;
    design.add(0);
    design.add(20);
    doc.setLinkedDesign(&design.design, &design.palette);
    // The callback answers 0, which is the refusal, and counts its calls so that the test can tell
    // a refused send from one that did not ask.
    int asked = 0;
    auto refuse = [&] {
        ++asked;
        return 0;
    };

    // The sheet's Cancel sends nothing.
    doc.sendDesignToCorel(refuse);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model.current->shapes.size(), 1u);

    // A write that fails part-way leaves the drawing as it was.
    platform::corel::failNext("Layer.0020", S_OK);
    platform::corel::failNext("Layer.0020", E_FAIL);
    doc.sendDesignToCorel();
    ASSERT_EQ(model.current->shapes.size(), 1u);
    // No field values means that this is still the shape added at the start, not one the failed
    // send wrote.
    EXPECT_TRUE(model.current->shapes[0]->values.empty());

    doc.sendDesignToCorel();
    // Two squares replace the one old shape. The second carries the text set for 3144 followed by
    // its segment's id.
    ASSERT_EQ(model.current->shapes.size(), 2u);
    EXPECT_EQ(model.current->shapes[1]->values[L"Tavik"], L"Curve Id=2");

    // "Refresh" off sends nothing.
    f.app.workstation().setcorelRefreshCorel(0);
    // The design now has three segments while the drawing stays at two shapes, so a send that went
    // ahead would show in the count.
    design.add(40);
    doc.sendDesignToCorel();
    EXPECT_EQ(model.current->shapes.size(), 2u);
    // The design was declared after the document and is destroyed before it, so the document is
    // closed while its linked design still exists.
    doc.closeDocument();
}

}  // namespace
