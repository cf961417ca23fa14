// A person at the test X server opens the segment list of the bundled
// "shapes.tvx" in the real program with Shift+T: the sequence view shows the
// design's colour blocks, one layer per needle. The fill's layer is dragged
// above the run's, which puts the fill first in the sewing order; the pane
// closed by its close button, File > Save As keeps that order, Ctrl+Z gives the shipped order back and Ctrl+Y
// the new one again, each saved and read back here. The rows' places are
// read from the same program laid out in this process. Skipped without the
// test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "mainwin/CListElementsDlg.h"
#include "mainwin/CSequenceView.h"
#include "outlinewin/OutlineSeams.h"
#include "testing/platform/Keysyms.h"
#include "threads/CLayerFilmStripCtrl.h"
#include "threads/FilmStripSegData.h"
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class SequenceViewOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<std::string> orderIn(const std::filesystem::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        std::vector<std::string> names;
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i)
            names.push_back(w->getDesign()->segment(i)->getName().str());
        return names;
    }
};

TEST_F(SequenceViewOnDisplay, AFillDraggedAboveTheRunSewsFirstAndUndoAndRedoFollow) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> shipped{"Run", "Satin column", "Fill"};
    ASSERT_EQ(orderIn(work / "shapes.tvx"), shipped);
    PDesign* design = laidOut->getDesign();

    // The pane laid out here as the program lays it out: where the layers of
    // the run and the fill lie from the pane's top-left corner.
    ASSERT_TRUE(outlineSeams().makeSequenceView) << "the program makes its sequence view";
    ASSERT_EQ(laidOut->dockSequenceView(0), 0);
    auto* pane = dynamic_cast<CSequenceView*>(laidOut->getSequenceView());
    ASSERT_NE(pane, nullptr);
    CLayerFilmStripCtrl* strip = pane->getTabs().getLayerStrip();
    ASSERT_NE(strip, nullptr);
    int layers = 0;
    for (CFilmStripData* l = strip->getRootItem()->getFirstChild(); l; l = l->getNext()) ++layers;
    EXPECT_EQ(layers, 3) << "a layer per needle";
    RECT paneRect{}, stripRect{};
    GetWindowRect(pane->getPaneWindow(), &paneRect);
    GetWindowRect(strip->GetSafeHwnd(), &stripRect);
    RECT client{};
    GetClientRect(strip->GetSafeHwnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(strip->GetSafeHwnd(), &origin);
    auto layerAt = [&](int segment) {
        CFilmStripData* layer = strip->rowOf(design->segment(segment))->getParent();
        const int top = strip->itemTop(layer) - strip->getScrollPos();
        return POINT{origin.x - paneRect.left + 150, origin.y - paneRect.top + top + 10};
    };
    const POINT runLayer = layerAt(0), fillLayer = layerAt(2);
    const std::string title = pane->getTitle().str();
    laidOut->dockSequenceView(0);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    person->type(keysym::kT, {keysym::kShift});
    const uint32_t shown = shownWindow(title, 10000);
    ASSERT_TRUE(shown) << "Shift+T shows the segment list " << program->standardError();
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    const XClient::Rect g = person->geometry(shown);
    // The pointer comes from the side, as a hand does, and drags the fill's
    // layer onto the run's.
    person->moveTo(g.x + fillLayer.x + 40, g.y + fillLayer.y);
    person->press(g.x + fillLayer.x, g.y + fillLayer.y);
    for (int step = 1; step <= 4; ++step)
        person->moveTo(g.x + fillLayer.x, g.y + fillLayer.y + step * (runLayer.y - fillLayer.y) / 4);
    person->release(g.x + runLayer.x, g.y + runLayer.y);
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    ASSERT_TRUE(program->isRunning()) << program->standardError();
    // The pane closed by its close button; the design window has the
    // keyboard again.
    person->close(shown);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(title); }, 5000)) << "the pane closes";
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the design window has the keyboard again";

    ASSERT_TRUE(saveAs(work / "moved.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "moved.tvx"), (std::vector<std::string>{"Fill", "Run", "Satin column"}));
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "undone.tvx"), shipped) << "Ctrl+Z";
    person->type(keysym::kY, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "redone.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "redone.tvx"), (std::vector<std::string>{"Fill", "Run", "Satin column"})) << "Ctrl+Y";
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

// With Shift+T the segment list again: the run's row
// clicked and the satin column's Ctrl-clicked (Collapse All, then both
// colour blocks opened by their boxes first), the "Elements" page, "Add Selection to Element",
// "New..." and "Logo": File > Save As keeps the element "Logo" holding both
// segments, read back here.
TEST_F(SequenceViewOnDisplay, TwoRowsBecomeTheElementLogoThatTheFileKeeps) {
    ASSERT_TRUE(layOut());
    PDesign* design = laidOut->getDesign();
    ASSERT_EQ(laidOut->dockSequenceView(0), 0);
    auto* pane = dynamic_cast<CSequenceView*>(laidOut->getSequenceView());
    ASSERT_NE(pane, nullptr);
    CLayerFilmStripCtrl* strip = pane->getTabs().getLayerStrip();
    RECT paneRect{};
    GetWindowRect(pane->getPaneWindow(), &paneRect);
    POINT origin{0, 0};
    ClientToScreen(strip->GetSafeHwnd(), &origin);
    auto inPane = [&](int x, int y) { return POINT{origin.x - paneRect.left + x, origin.y - paneRect.top + y}; };
    // All blocks closed, then the run's and the satin column's opened by
    // their boxes, as the person will.
    strip->collapseAll();
    auto boxOf = [&](int segment) {
        auto* layer = static_cast<CFilmStripLayerData*>(strip->rowOf(design->segment(segment))->getParent());
        const CRect box = layer->expandRect(0, strip->itemTop(layer));
        const POINT at = inPane(box.CenterPoint().x, box.CenterPoint().y);
        strip->setExpanded(layer, 1);
        return at;
    };
    const POINT runBox = boxOf(0), satinBox = boxOf(1);
    auto rowAt = [&](int segment) {
        CFilmStripData* row = strip->rowOf(design->segment(segment));
        return inPane(40, strip->itemTop(row) + row->getHeight(0) / 2);
    };
    const POINT runRow = rowAt(0), satinRow = rowAt(1);
    POINT paneClient{0, 0};
    ClientToScreen(pane->getPaneWindow(), &paneClient);
    const CRect add = pane->buttonRect(CSequenceView::kAddToElement);
    const CRect collapse = pane->buttonRect(CSequenceView::kCollapseAll);
    const POINT collapseAt{paneClient.x - paneRect.left + collapse.CenterPoint().x,
                           paneClient.y - paneRect.top + collapse.CenterPoint().y};
    const POINT addAt{paneClient.x - paneRect.left + add.CenterPoint().x,
                      paneClient.y - paneRect.top + add.CenterPoint().y};
    POINT tabs{0, 0};
    ClientToScreen(pane->getTabs().GetSafeHwnd(), &tabs);
    const CRect tab = pane->getTabs().tabRect(1);
    const POINT elementsAt{tabs.x - paneRect.left + tab.CenterPoint().x, tabs.y - paneRect.top + tab.CenterPoint().y};
    const std::string title = pane->getTitle().str();
    laidOut->dockSequenceView(0);
    POINT newAt{};
    {
        Element none;
        CListElementsDlg d(CWnd::FromHandle(laidOut->getHWND()), nullptr, nullptr, CListElementsDlg::kAdding, &none);
        d.Create(static_cast<UINT>(CListElementsDlg::IDD), nullptr);
        newAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, CListElementsDlg::kNewButton));
        d.DestroyWindow();
    }

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    person->type(keysym::kT, {keysym::kShift});
    const uint32_t shown = shownWindow(title, 10000);
    ASSERT_TRUE(shown) << program->standardError();
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    const XClient::Rect g = person->geometry(shown);
    auto click = [&](POINT at, const std::vector<uint32_t>& keys = {}) {
        person->moveTo(g.x + at.x, g.y + at.y);
        person->click(g.x + at.x, g.y + at.y, 1, keys);
        return person->caughtUp(shown, 5000);
    };
    ASSERT_TRUE(click(collapseAt));
    ASSERT_TRUE(click(runBox));
    ASSERT_TRUE(click(satinBox));
    ASSERT_TRUE(click(runRow));
    ASSERT_TRUE(click(satinRow, {keysym::kControl}));
    ASSERT_TRUE(click(elementsAt));
    person->moveTo(g.x + addAt.x, g.y + addAt.y);
    person->click(g.x + addAt.x, g.y + addAt.y);
    const uint32_t list = shownWindow("Add to Element", 10000);
    ASSERT_TRUE(list) << "the two rows are the design window's selection " << program->standardError();
    ASSERT_TRUE(person->caughtUp(list, 5000));
    const XClient::Rect l = person->geometry(list);
    person->click(l.x + newAt.x, l.y + newAt.y);
    const uint32_t name = shownWindow("Set Element Name", 10000);
    ASSERT_TRUE(name) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(name, 5000));
    ASSERT_TRUE(person->typeText("Logo"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Add to Element"); }, 5000)) << "both dialogs end";
    person->close(shown);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(title); }, 5000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));

    ASSERT_TRUE(saveAs(work / "logo.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat((work / "logo.tvx").c_str(), 0, 1);
    ASSERT_NE(read, nullptr);
    const std::list<Element> elements = read->getUnifiedDesign()->getElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements.front().getName().str(), "Logo");
    Element logo = elements.front();
    PList<GenericSegment*> members;
    read->getUnifiedDesign()->getSegmentsWithElement(logo, members);
    ASSERT_EQ(members.length(), 2);
    EXPECT_EQ(members[0]->getName().str(), "Run");
    EXPECT_EQ(members[1]->getName().str(), "Satin column");
}

// With Shift+T the segment list, made shorter by the person: the pointer
// resting on the first button of its tool bar shows the tip "Expand All", on a colour block's eye
// "Hide/Show". Expand All clicked, the list is longer than the pane. The
// run's block is then dragged down past the bottom of the list, which
// scrolls on its own while the pointer waits there, so the block is dropped
// at the far end that was out of sight: File > Save As sews the run after
// the satin column, Ctrl+Z gives the shipped order back.
TEST_F(SequenceViewOnDisplay, TipsNameTheButtonsAndPartsAndADragPastTheEdgeScrollsToTheEnd) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> shipped{"Run", "Satin column", "Fill"};
    PDesign* design = laidOut->getDesign();
    ASSERT_EQ(laidOut->dockSequenceView(0), 0);
    auto* pane = dynamic_cast<CSequenceView*>(laidOut->getSequenceView());
    ASSERT_NE(pane, nullptr);
    // Laid out here at the height the person gives it, every block open as
    // Expand All leaves them.
    constexpr int kShortHeight = 240;
    RECT paneRect{};
    GetWindowRect(pane->getPaneWindow(), &paneRect);
    const int paneWidth = paneRect.right - paneRect.left;
    ::MoveWindow(pane->getPaneWindow(), paneRect.left, paneRect.top, paneWidth, kShortHeight, TRUE);
    RECT paneClient0{};
    ::GetClientRect(pane->getPaneWindow(), &paneClient0);
    ::SendMessage(pane->getPaneWindow(), WM_SIZE, 0, MAKELPARAM(paneClient0.right, paneClient0.bottom));
    GetWindowRect(pane->getPaneWindow(), &paneRect);
    CLayerFilmStripCtrl* strip = pane->getTabs().getLayerStrip();
    ASSERT_NE(strip, nullptr);
    strip->expandAll();
    RECT client{};
    GetClientRect(strip->GetSafeHwnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(strip->GetSafeHwnd(), &origin);
    auto inPane = [&](int x, int y) { return POINT{origin.x - paneRect.left + x, origin.y - paneRect.top + y}; };
    auto* runLayer = static_cast<CFilmStripLayerData*>(strip->rowOf(design->segment(0))->getParent());
    const int runTop = strip->itemTop(runLayer);
    const POINT runAt = inPane(150, runTop + 10);
    const CRect eye = runLayer->eyeRect(0, runTop);
    const POINT eyeAt = inPane(eye.CenterPoint().x, eye.CenterPoint().y);
    ASSERT_GT(strip->contentHeight(), client.bottom + 40) << "the fill's row lies below the short pane's end";
    const POINT belowAt = inPane(150, client.bottom + 130);
    POINT paneClient{0, 0};
    ClientToScreen(pane->getPaneWindow(), &paneClient);
    const CRect expand = pane->buttonRect(CSequenceView::kExpandAll);
    const POINT expandAt{paneClient.x - paneRect.left + expand.CenterPoint().x,
                         paneClient.y - paneRect.top + expand.CenterPoint().y};
    const std::string title = pane->getTitle().str();
    laidOut->dockSequenceView(0);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    person->type(keysym::kT, {keysym::kShift});
    const uint32_t shown = shownWindow(title, 10000);
    ASSERT_TRUE(shown) << program->standardError();
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    XClient::Rect g = person->geometry(shown);
    person->place(shown, g.x, g.y, paneWidth, kShortHeight);
    ASSERT_TRUE(XClient::waitFor([&] { return person->geometry(shown).height == kShortHeight; }, 5000))
        << "the pane takes the person's height";
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    g = person->geometry(shown);
    auto restOn = [&](POINT at) {
        // As a hand does: onto the place and a little within it.
        person->moveTo(g.x + at.x + 2, g.y + at.y + 1);
        person->moveTo(g.x + at.x, g.y + at.y);
    };
    restOn(expandAt);
    EXPECT_TRUE(XClient::waitFor([&] { return person->isShown("Expand All"); }, 5000)) << "the button's tip";
    person->click(g.x + expandAt.x, g.y + expandAt.y);
    EXPECT_TRUE(XClient::waitFor([&] { return !person->isShown("Expand All"); }, 5000)) << "a click hides the tip";
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    restOn(eyeAt);
    EXPECT_TRUE(XClient::waitFor([&] { return person->isShown("Hide/Show"); }, 5000)) << "the eye's tip";

    // The run's block dragged below the list; the pointer waits there.
    person->press(g.x + runAt.x, g.y + runAt.y);
    for (int step = 1; step <= 4; ++step)
        person->moveTo(g.x + runAt.x, g.y + runAt.y + step * (belowAt.y - runAt.y) / 4);
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    person->release(g.x + belowAt.x, g.y + belowAt.y);
    ASSERT_TRUE(person->caughtUp(shown, 5000));
    EXPECT_FALSE(person->isShown("Hide/Show")) << "a press hides the tip";
    person->close(shown);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(title); }, 5000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(saveAs(work / "scrolled.tvx")) << program->standardError();
    const std::vector<std::string> dropped = orderIn(work / "scrolled.tvx");
    ASSERT_EQ(dropped.size(), 3u);
    const auto run = std::find(dropped.begin(), dropped.end(), "Run");
    const auto satin = std::find(dropped.begin(), dropped.end(), "Satin column");
    EXPECT_GT(run - satin, 0) << "the run lands beyond the satin column, out of sight before the list scrolled";
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "unscrolled.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "unscrolled.tvx"), shipped) << "Ctrl+Z";
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

}  // namespace
