// A person at the test X server opens the segment list of the bundled
// "shapes.tvx" in the real program with Shift+T: the sequence view shows the
// design's colour blocks, one layer per needle. The fill's layer is dragged
// above the run's, which puts the fill first in the sewing order; the pane
// closed by its close button, File > Save As keeps that order, Ctrl+Z gives the shipped order back and Ctrl+Y
// the new one again, each saved and read back here. The rows' places are
// read from the same program laid out in this process. Skipped without the
// test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "mainwin/CSequenceView.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/CLayerFilmStripCtrl.h"
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kXkShift = 0xffe1, kXkT = 0x74, kXkY = 0x79;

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
    person->type(kXkT, {kXkShift});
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
    person->type(kWalkXkZ, {kWalkXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "undone.tvx"), shipped) << "Ctrl+Z";
    person->type(kXkY, {kWalkXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "redone.tvx")) << program->standardError();
    EXPECT_EQ(orderIn(work / "redone.tvx"), (std::vector<std::string>{"Fill", "Run", "Satin column"})) << "Ctrl+Y";
    person->close(main);
    if (program->wait(10000) != 0) person->type(kWalkXkEscape);
}

}  // namespace
