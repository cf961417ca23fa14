// A person at the test X server, in the real program started on the bundled
// "edits.tvx" as shipped, with the data folder as installed (its sequin
// shapes and connection ends) and "Generate stitches on right click"
// unticked, so that a right click opens the group menu: a click selects the
// artwork outline; the group menu's Save > Sequin Shape... opens the dialog
// with the first free name, and Return keeps the outline as "Sequin 1" in
// the sequin-shape folder, where the program reads its shapes at the next
// start; asked again, Escape in the dialog writes nothing. Save >
// Connection End..., a typed name and Return keep the outline as a
// connection end in its folder. Each file reads back with the outline and
// the identifier its name gives. Skipped without the test server, and when
// another test ran before it in its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCmdSaveSequinShape = 32805, kCmdSaveConnectionEnd = 32807;
// Screen pixels above the outline's top where the group menu is asked for,
// when the canvas reaches so far.
constexpr int kAboveOutline = 120;

class SaveShapeOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
        // The data folder as the installer lays it down.
        for (const char* library : {"SequinShapes", "ConnectionEnds"})
            fs::copy(fs::path(BRIND_SAMPLES_DIR) / "data" / library, program->folder().data() / library,
                     fs::copy_options::recursive);
    }
    // Right click above the outline's box, on no segment, then the Save
    // pop-up's item.
    ::testing::AssertionResult saveItem(const DPoint& top, int itemRow) {
        POINT at = onScreen(top);
        const XClient::Rect g = person->geometry(main);
        at.y = std::max<LONG>(at.y - kAboveOutline, g.y + canvasArea.top + 10);
        clickOn(at, 3);
        (void)settled();
        return chooseInPopup(savePopupRow, itemRow);
    }
    uint32_t dialog(const char* caption) {
        const uint32_t d = shownWindow(caption, 10000);
        if (!d || !person->waitForFocus(d, 5000)) return 0;
        return d;
    }
    bool gone(const char* caption) {
        return XClient::waitFor([&] { return !person->isShown(caption); }, 10000);
    }

    int savePopupRow = -1;
};

TEST_F(SaveShapeOnDisplay, AnArtworkOutlineIsKeptAsASequinShapeAndAConnectionEndWhereTheLibrariesReadThem) {
    ASSERT_TRUE(layOut("edits.tvx"));
    // The artwork outline: the segment whose group menu offers its Save >
    // Sequin Shape...; the rows of the menu as the program prepares them.
    int artwork = -1, sequinRow = -1, endRow = -1;
    for (int i = 0; i < laidOut->getDesign()->numSegs() && artwork < 0; ++i) {
        GenericSegment* s = laidOut->getDesign()->segment(i);
        laidOut->setSelection(new PSelection(s), 1);
        laidOut->showGroupMenu(s);
        HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
        if (!group) continue;
        for (int pos = 0, row = 0; pos < GetMenuItemCount(group); ++pos) {
            if (GetMenuState(group, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) continue;
            if (HMENU sub = GetSubMenu(group, pos); sub && apptest::keyboardRow(sub, "", kCmdSaveSequinShape) >= 0) {
                artwork = i;
                savePopupRow = row;
                sequinRow = apptest::keyboardRow(sub, "", kCmdSaveSequinShape);
                endRow = apptest::keyboardRow(sub, "", kCmdSaveConnectionEnd);
            }
            ++row;
        }
    }
    laidOut->setSelection(nullptr, 1);
    ASSERT_GE(artwork, 0) << "the sample has an artwork outline";
    ASSERT_GE(endRow, 0);
    auto* outline = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(artwork));
    ASSERT_TRUE(outline && outline->getSimplePaths().length() == 1);
    const SimplePath shipped = *outline->getSimplePaths()[0];
    const DPoint onOutline = shipped.getTripleList().front().vertex;
    DPoint lo, hi;
    ASSERT_TRUE(outline->getMinMax(lo, hi));
    const DPoint top((lo.x + hi.x) / 2, hi.y);
    const fs::path shapes = program->folder().data() / "SequinShapes",
                   ends = program->folder().data() / "ConnectionEnds";

    ASSERT_TRUE(startOn(work / "edits.tvx"));
    (void)settled();
    clickOn(onScreen(onOutline));
    const std::string named = "1:Segment No. " + std::to_string(artwork + 1);
    ASSERT_TRUE(statusSays(named)) << "the status line names the outline" << program->standardError();

    // Save > Sequin Shape...: Return takes the offered name.
    ASSERT_TRUE(saveItem(top, sequinRow)) << program->standardError();
    ASSERT_NE(dialog("Save Sequin Shape"), 0u) << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(gone("Save Sequin Shape"));
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(shapes / "Sequin 1.pss"); }, 10000))
        << "the shape lies where the library reads it" << program->standardError();
    PSequinShape back;
    ASSERT_EQ(back.read(PString((shapes / "Sequin 1.pss").string())), 0);
    EXPECT_EQ(back.getName().str(), "Sequin 1");
    EXPECT_EQ(back.getID(), sequinShapeIdOfName(PString("Sequin 1")));
    ASSERT_EQ(back.getPaths().size(), 1u);
    EXPECT_EQ(back.getPaths()[0].getTripleList().size(), shipped.getTripleList().size());

    // Asked again the dialog offers the next name; Escape writes nothing.
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(saveItem(top, sequinRow)) << program->standardError();
    ASSERT_NE(dialog("Save Sequin Shape"), 0u) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(gone("Save Sequin Shape"));
    ASSERT_TRUE(person->caughtUp(main, 10000));
    EXPECT_FALSE(fs::exists(shapes / "Sequin 2.pss"));

    // Save > Connection End...: a typed name, Return.
    ASSERT_TRUE(saveItem(top, endRow)) << program->standardError();
    ASSERT_NE(dialog("Save As Connection End"), 0u) << program->standardError();
    person->typeText("Tail");
    person->type(keysym::kReturn);
    ASSERT_TRUE(gone("Save As Connection End"));
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(ends / "Tail.connectionEnd"); }, 10000))
        << "the end lies where the library reads it" << program->standardError();
    PCustomConnectionEnd end;
    ASSERT_EQ(end.read(PString((ends / "Tail.connectionEnd").string())), 0);
    EXPECT_EQ(end.getName().str(), "Tail");
    EXPECT_EQ(end.getID(), connectionEndIdOfName(PString("Tail")));
    EXPECT_EQ(end.getPath().getTripleList().size(), shipped.getTripleList().size());

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    EXPECT_FALSE(fs::exists(work / "Sequin 1.pss")) << "nothing in the working folder";
}

}  // namespace
