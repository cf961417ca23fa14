// The canvas as a container of embedded objects: two temporary storages and
// elements named by the objects' numbers in hex, dropping, selecting (the
// selected object comes to the front and is drawn last), deleting, undo and
// redo that bring an object back as it was, and a set-up that fails showing
// its message and leaving a plain canvas that works.
#include "corvane/PBaseCmd.h"
#include "corvane/PCommandLog.h"
#include "designwin/DesignWin.h"
#include "designwin/POleWin.h"
#include "hestor/PTemporaryFileManager.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace automation = platform::automation;
namespace ole = platform::ole;

namespace {

// Takes the selected object out; undo brings it back as it was (the
// editing commands fill this seam in the program).
class OleCanvasDeleteCmd : public PBaseCmd {
public:
    explicit OleCanvasDeleteCmd(DesignWin* window) : PBaseCmd(window), window_(window) {}
    int execute() override {
        auto* c = dynamic_cast<POleWin*>(window_->getCanvas());
        PSite* site = c ? c->getSelectedSite() : nullptr;
        if (!site) return 0;
        record_.id = site->getId();
        return SUCCEEDED(c->removeSite(record_)) ? 1 : 0;
    }
    int undo() override {
        auto* c = dynamic_cast<POleWin*>(window_->getCanvas());
        return c && SUCCEEDED(c->restoreSite(record_)) ? 1 : 0;
    }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    DesignWin* window_;
    PSiteRecord record_;
};

struct OleCanvas : ::testing::Test {
    OleCanvas() {
        oleSeams().deleteObject = [](DesignWin* w) -> PCommand* { return new OleCanvasDeleteCmd(w); };
        win = app.openWindow<TestDesignWin>(false, 1.0, 1);
        canvas = dynamic_cast<POleWin*>(win->getCanvas());
    }
    // An object dropped at the design point.
    PSite* drop(double x, double y, HRESULT kind = S_OK) {
        IDataObject* data = ole::makeDataObject(kind);
        HRESULT hr = canvas->dropData(data, DPoint(x, y), DVASPECT_CONTENT);
        data->Release();
        return SUCCEEDED(hr) ? canvas->siteAt(0) : nullptr;
    }
    std::vector<std::wstring> objectElements() { return ole::elementNames(canvas->getObjectStorage().getRoot()); }
    std::vector<std::wstring> undoElements() { return ole::elementNames(canvas->getUndoStorage().getRoot()); }
    StartedApp app;
    TestDesignWin* win = nullptr;
    POleWin* canvas = nullptr;
};

TEST_F(OleCanvas, SetUpMakesTwoTemporaryStoragesAndRegistersTheDropTarget) {
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getOleState(), POleWin::kOleReady);
    PObjectStorage &objects = canvas->getObjectStorage(), &undo = canvas->getUndoStorage();
    ASSERT_NE(objects.getRoot(), nullptr);
    ASSERT_NE(undo.getRoot(), nullptr);
    EXPECT_FALSE(objects.getFileName().isEmpty());
    EXPECT_NE(objects.getFileName(), undo.getFileName());
    EXPECT_NE(ole::dropTargetFor(canvas->getHWND()), nullptr);
    EXPECT_TRUE(canvas->getHostName().isIdentical(PWideText(L"Tavik Brindlemar")));
    EXPECT_TRUE(canvas->getDocumentName().isEmpty());
}

TEST_F(OleCanvas, ElementsAreNamedByTheNumberInHex) {
    for (int i = 0; i < 17; ++i) ASSERT_NE(drop(i, i), nullptr);
    std::vector<std::wstring> names = objectElements();
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[9], L"a");
    EXPECT_EQ(names[15], L"10");
    EXPECT_EQ(canvas->siteAt(0)->getId(), 17);
}

TEST_F(OleCanvas, SelectingAnObjectBringsItToTheFrontAndDrawsItLast) {
    PSite* a = drop(0, 0);
    PSite* b = drop(1000, 0);
    PSite* c = drop(2000, 0);  // list: c b a
    ASSERT_TRUE(a && b && c);
    canvas->selectIndex(2, 0);
    EXPECT_EQ(canvas->siteAt(0), a);
    EXPECT_EQ(canvas->siteAt(2), c);
    EXPECT_EQ(canvas->getSelectedSite(), a);
    platform::callLog().clear();
    win->getCanvas()->repaint(0);
    UpdateWindow(canvas->getHWND());
    // Drawn back to front: c, b, then the selected a on top.
    std::vector<int> lefts;
    for (const auto& call : platform::callLog())
        if (call.library == "ole" && call.op == "IViewObject::Draw") lefts.push_back(std::stoi(call.args));
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_GT(lefts[0], lefts[1]);
    EXPECT_GT(lefts[1], lefts[2]);
    EXPECT_EQ(ole::fakeObject(a->getOleObject())->draws, 1);

    // Painted, each object has its extent (500 units square here).
    EXPECT_EQ(canvas->siteAtPoint(DPoint(1100, 400), 1, 0), b);
    EXPECT_EQ(canvas->getSelectedSite(), b);
    EXPECT_EQ(canvas->siteAtPoint(DPoint(700, 700), 1, 0), nullptr);
    EXPECT_EQ(canvas->getSelectedSite(), nullptr);
}

TEST_F(OleCanvas, UndoAndRedoOfADropKeepIdentifierAspectAndRectangle) {
    PSite* first = drop(30, 40);
    ASSERT_NE(first, nullptr);
    GRect rect = first->getRect();
    ASSERT_NE(drop(500, 500), nullptr);
    PCommandLog* log = win->getCommandLog();
    EXPECT_EQ(log->length(), 2);
    canvas->selectIndex(1, 0);  // the first object is selected now
    log->undo();                // the second drop goes, not the selected object
    ASSERT_EQ(canvas->getSiteCount(), 1);
    EXPECT_EQ(canvas->siteAt(0), first);
    log->undo();
    EXPECT_EQ(canvas->getSiteCount(), 0);
    EXPECT_EQ(undoElements(), (std::vector<std::wstring>{L"2", L"1"}));
    log->execute();  // redo
    ASSERT_EQ(canvas->getSiteCount(), 1);
    PSite* back = canvas->siteAt(0);
    EXPECT_EQ(back->getId(), 1);
    EXPECT_EQ(back->getAspect(), static_cast<DWORD>(DVASPECT_CONTENT));
    EXPECT_EQ(back->getRect(), rect);
    EXPECT_EQ(canvas->getSelectedSite(), back);
    EXPECT_EQ(undoElements(), std::vector<std::wstring>{L"2"});
    EXPECT_EQ(objectElements(), std::vector<std::wstring>{L"1"});
    // A new object never takes a number handed out before.
    EXPECT_EQ(drop(0, 0)->getId(), 3);
}

TEST_F(OleCanvas, WhatADropMakesDependsOnTheData) {
    struct Case {
        const char* what;
        HRESULT query;
        HRESULT result;
        int kind;
    } cases[] = {
        {"embedded", S_OK, S_OK, PSite::kFromData},
        {"a picture only", OLE_S_STATIC, S_OK, PSite::kStatic},
        {"nothing usable", S_FALSE, E_FAIL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int before = canvas->getSiteCount();
        PSite* site = drop(0, 0, c.query);
        EXPECT_EQ(site != nullptr, SUCCEEDED(c.result));
        if (site) {
            EXPECT_EQ(site->getKind(), c.kind);
        }
        EXPECT_EQ(canvas->getSiteCount(), before + (site ? 1 : 0));
    }
    oleSeams().hostsArtwork = [] { return true; };
    IDataObject* data = ole::makeDataObject(S_OK);
    EXPECT_EQ(canvas->dropData(data, DPoint(0, 0), DVASPECT_CONTENT), STG_E_ACCESSDENIED);
    data->Release();
    EXPECT_EQ(canvas->getSiteCount(), 2);
    EXPECT_TRUE(automation::shownMessageBoxes().empty());
}

TEST_F(OleCanvas, TheDeleteCommandTakesTheSelectedObjectOutUndoably) {
    drop(0, 0);
    drop(10, 10);
    canvas->selectIndex(1, 0);  // object 1
    SendMessage(canvas->getHWND(), WM_COMMAND, POleWin::kDeleteCommand, 0);
    ASSERT_EQ(canvas->getSiteCount(), 1);
    EXPECT_EQ(canvas->siteAt(0)->getId(), 2);
    win->getCommandLog()->undo();
    EXPECT_NE(canvas->findSite(1), nullptr);
}

TEST_F(OleCanvas, HostNamesGoToTheObjects) {
    PSite* a = drop(0, 0);
    canvas->setDocumentName(L"rose.tvx");
    auto* object = ole::fakeObject(a->getOleObject());
    EXPECT_EQ(object->document, L"rose.tvx");
    EXPECT_EQ(object->application, L"Tavik Brindlemar");
    PSite* b = drop(5, 5);  // a new object hears the name given before
    EXPECT_EQ(ole::fakeObject(b->getOleObject())->document, L"rose.tvx");
}

TEST(OleCanvasSetUp, AFailedStepShowsItsMessageAndLeavesAPlainCanvasThatWorks) {
    struct Case {
        const char* op;
        HRESULT code;
        const char* message;
        int state;
    } cases[] = {
        {"StgCreateDocfile", STG_E_FILENOTFOUND, "Cannot allocate a temporary file", POleWin::kOleStarted},
        {"RegisterDragDrop", E_OUTOFMEMORY, "Out of Memory", POleWin::kOleStarted},
        {"OleInitialize", E_FAIL, nullptr, POleWin::kOleNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        StartedApp app;
        ole::failNext(c.op, c.code);
        if (c.message) automation::expectMessageBox(c.message, 0);
        auto* w = app.openWindow<TestDesignWin>(false, 1.0, 1);
        auto* canvas = dynamic_cast<POleWin*>(w->getCanvas());
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->getOleState(), c.state);
        EXPECT_EQ(ole::dropTargetFor(canvas->getHWND()), nullptr);
        IDataObject* data = ole::makeDataObject(S_OK);
        EXPECT_EQ(canvas->dropData(data, DPoint(0, 0), DVASPECT_CONTENT), E_FAIL);
        data->Release();
        // The canvas still keeps the window's commands and its view.
        app.logCommand(canvas, new TestCommand(canvas));
        EXPECT_EQ(w->getCommandLog()->length(), 1);
    }
}

// A storage that cannot be made gives its reserved file back; one made
// later takes a new file, which goes when the storage is let go.
TEST(ObjectStorage, AStorageThatCannotBeMadeLeavesNoReservedFile) {
    StartedApp app;
    auto reserved = [] {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(PTemporaryFileManager::getTempFolder().str()))
            n += e.path().filename().string().rfind("stg", 0) == 0 ? 1 : 0;
        return n;
    };
    const int before = reserved();
    PObjectStorage storage;
    ole::failNext("StgCreateDocfile", STG_E_FILENOTFOUND);
    EXPECT_EQ(storage.create(), STG_E_FILENOTFOUND);
    EXPECT_EQ(storage.getRoot(), nullptr);
    EXPECT_TRUE(storage.getFileName().isEmpty());
    EXPECT_EQ(reserved(), before);
    EXPECT_EQ(storage.create(), S_OK);
    EXPECT_FALSE(storage.getFileName().isEmpty());
    EXPECT_EQ(reserved(), before + 1);
    storage.release();
    EXPECT_EQ(reserved(), before);
}

}  // namespace

namespace {

// The state and id of the object menu's entries, by position.
std::vector<std::pair<UINT, UINT>> entries(HMENU popup) {
    std::vector<std::pair<UINT, UINT>> r;
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        r.emplace_back(GetMenuItemID(popup, i), GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED);
    return r;
}

TEST_F(OleCanvas, TheObjectMenuOffersTheSelectedObjectAndRunsItsVerb) {
    HMENU popup = GetSubMenu(canvas->getObjectMenu(), 0);
    ASSERT_NE(popup, nullptr);
    using E = std::pair<UINT, UINT>;
    // Without a selected object the entry is there, greyed, and the menu
    // opens at the origin.
    EXPECT_EQ(canvas->showObjectMenu(), DPoint(0, 0));
    EXPECT_EQ(entries(popup), (std::vector<E>{{POleWin::kDeleteCommand, 0}, {POleWin::kObjectCommand, MF_GRAYED}}));

    PSite* site = drop(30, 40);
    ASSERT_NE(site, nullptr);
    canvas->selectSite(site, 0);
    DPoint at = canvas->showObjectMenu();
    EXPECT_EQ(at, DPoint(site->getRect().left, site->getRect().top));
    EXPECT_EQ(entries(popup), (std::vector<E>{{POleWin::kDeleteCommand, 0}, {POleWin::kObjectCommand, 0}}));

    // The person picks the object's entry: its first verb runs.
    automation::expectPopupMenu(POleWin::kObjectCommand);
    TrackPopupMenu(popup, TPM_LEFTALIGN, 0, 0, 0, canvas->getHWND(), nullptr);
    automation::pumpMessages();
    EXPECT_EQ(ole::fakeObject(site->getOleObject())->verbs, std::vector<LONG>{0});
}

}  // namespace
