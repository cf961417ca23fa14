// A person at the test X server places a fill's entry and exit points in
// the real program started on the bundled "edits.tvx": the select tool's
// click selects the complex fill, ~ starts the complex-fill chain, whose
// entry tool takes a press, a drag along the fill's left side and a
// release, and whose exit tool then takes the same on its right side. What
// the window held after each step is read from design files written by
// File > Save As and opened again; Ctrl+Z twice gives the sample's points
// back. Skipped without the test server, and when another test ran before
// it in its process.
#include "SelectionWalk.h"
#include "rastock/rastock.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

struct Ends {
    DPoint entry, exit;
};

class EntryExitOnDisplay : public apptest::SelectionWalk {
protected:
    // The complex fill's entry and exit in the file; nullopt when it does
    // not hold the fill as its second segment.
    std::optional<Ends> endsIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        auto* fill = w && w->getDesign()->numSegs() == 6 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(1)) : nullptr;
        auto* client = fill && fill->getNumClients() == 1
                           ? dynamic_cast<GenericStitchClient*>(fill->getStitchClients()[0].get())
                           : nullptr;
        if (!client) return std::nullopt;
        return Ends{client->getEntryPoint(), client->getExitPoint()};
    }
    // A press at the design point, a move to the other and a release there.
    void dragAlong(const DPoint& from, const DPoint& to) {
        const POINT a = onScreen(from), b = onScreen(to);
        person->moveTo(a.x, a.y);
        (void)settled();
        person->press(a.x, a.y);
        person->moveTo((a.x + b.x) / 2, (a.y + b.y) / 2);
        person->moveTo(b.x, b.y);
        person->release(b.x, b.y);
        (void)settled();
    }
};

TEST_F(EntryExitOnDisplay, TheFillsEntryAndExitFollowTheDragsAndUndoGivesThemBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const std::optional<Ends> original = endsIn(work / "edits.tvx");
    ASSERT_TRUE(original);
    const double pixel = laidOut->getZoomScale();
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();

    // The select tool's click on the fill's top-left corner selects it.
    const std::vector<uint32_t> opened = settled();
    const HWND selectButton = toolButton(kSelectToolButton);
    const auto select = selectButton ? screenCentreOf(selectButton) : std::nullopt;
    ASSERT_TRUE(select);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(DPoint(0, 300)), opened)) << "the fill is selected";

    // ~: the entry tool; a drag down the left side. Then the exit tool; a
    // drag up the right side.
    person->type(keysym::kGrave, {keysym::kShift});
    (void)settled();
    dragAlong(DPoint(0, 230), DPoint(0, 180));
    ASSERT_TRUE(saveAs(work / "entry.tvx")) << program->standardError();
    dragAlong(DPoint(300, 200), DPoint(300, 260));
    ASSERT_TRUE(saveAs(work / "exit.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::optional<Ends> entry = endsIn(work / "entry.tvx"), exit = endsIn(work / "exit.tvx"),
                              undone = endsIn(work / "undone.tvx");
    ASSERT_TRUE(entry && exit && undone);
    EXPECT_NEAR(entry->entry.x, 0, 1e-6) << "on the left side";
    EXPECT_NEAR(entry->entry.y, 180, 1.5 * pixel);
    EXPECT_EQ(entry->exit, original->exit);
    EXPECT_EQ(exit->entry, entry->entry);
    EXPECT_NEAR(exit->exit.x, 300, 1e-6) << "on the right side";
    EXPECT_NEAR(exit->exit.y, 260, 1.5 * pixel);
    EXPECT_EQ(undone->entry, original->entry);
    EXPECT_EQ(undone->exit, original->exit);
}

}  // namespace
