// A person at the test X server gives the fill of the bundled "shapes.tvx" a
// Steil border in the real program: the select tool's click on the fill's
// corner selects it, Shift+B (the group menu's "Steil Border\tShift+B")
// adds the border, which File > Save As keeps as the fill's second stitch
// type; after Ctrl+Z, saved again, the fill has its one stitch type back.
// The run and the satin column are left as they were. Skipped without the
// test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/PathSegGlobals.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each segment's stitch types, in order, as "1,2".
std::vector<std::string> steilBorderTypes(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        std::string one;
        for (int c = 0; path && c < path->getNumClients(); ++c)
            one += (c ? "," : "") + std::to_string(path->getClient(c) ? path->getClient(c)->getClientType() : -1);
        out.push_back(one);
    }
    return out;
}

class SteilBorderOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<std::string> typesIn(const fs::path& file) {
        return steilBorderTypes(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(SteilBorderOnDisplay, ShiftBGivesTheFillASteilBorderAndCtrlZTakesItOff) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> before = steilBorderTypes(laidOut);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[2], std::to_string(SCT_ComplexFill)) << "the third segment is the fill";
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();

    const std::vector<uint32_t> selected = selectAt(DPoint(-200, -100));
    ASSERT_FALSE(selected.empty()) << "the fill is selected";
    person->type(keysym::kB, {keysym::kShift});
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "border.tvx", work / "undone.tvx"));

    std::vector<std::string> bordered = before;
    bordered[2] += "," + std::to_string(SCT_Steil);
    EXPECT_EQ(typesIn(work / "border.tvx"), bordered);
    EXPECT_EQ(typesIn(work / "undone.tvx"), before);
}

}  // namespace
