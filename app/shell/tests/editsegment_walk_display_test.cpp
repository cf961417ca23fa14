// A person at the test X server works the Edit and Segment keys of the real
// program started on the bundled "shapes.tvx" (a run, a satin column and a
// fill): Ctrl+A and Ctrl+G make one group of the three; Ctrl+Z puts them
// back with the first selected, and Shift+End sends that run to the end of
// the design; Ctrl+Z takes that back and Esc empties the selection. Each
// state is saved with File > Save As and read back here. Skipped without the
// test server.
#include "fosmere/GenericSegment.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EditSegmentOnDisplay : public apptest::LaidOutWalk {
protected:
    // The design of the file as its segments' kinds: the stitch type of each
    // path segment ("r" run, "s" satin column, "f" fill, "?" another), a
    // group as "g" and its members in brackets; empty when it does not open.
    std::string kindsIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w) return {};
        std::string out;
        for (int i = 0; i < w->getDesign()->numSegs(); ++i) out += kindOf(w->getDesign()->segment(i));
        return out;
    }
    std::string kindOf(GenericSegment* s) {
        if (auto* group = dynamic_cast<PGroupSeg*>(s)) {
            std::string members = "g[";
            for (int i = 0; i < group->getNumMembers(); ++i) members += kindOf(group->getMember(i));
            return members + "]";
        }
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!path) return "?";
        const auto known = firstKinds.find(path->getStitchClientType());
        return known == firstKinds.end() ? "?" : known->second;
    }
    std::map<int, std::string> firstKinds;
};

TEST_F(EditSegmentOnDisplay, GroupUndoBringToEndAndEscapeByTheirKeys) {
    // The sample's three segments name the kinds in the order they come.
    {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->getDesign()->numSegs(), 3);
        const char* names[] = {"r", "s", "f"};
        for (int i = 0; i < 3; ++i) {
            auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            ASSERT_NE(path, nullptr);
            firstKinds[path->getStitchClientType()] = names[i];
        }
        ASSERT_EQ(firstKinds.size(), 3u);
        measureCanvas(w->getCanvas());
    }
    ASSERT_EQ(kindsIn(work / "shapes.tvx"), "rsf");

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    // Select All, Group.
    person->type(keysym::kA, {keysym::kControl});
    person->type(keysym::kG, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "grouped.tvx")) << program->standardError();
    // Undo: the three again, the run selected; Shift+End sends it last.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kEnd, {keysym::kShift});
    ASSERT_TRUE(saveAs(work / "moved.tvx")) << program->standardError();
    // Undo once more and Esc: the sample's order, nothing selected.
    person->type(keysym::kZ, {keysym::kControl});
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(kindsIn(work / "grouped.tvx"), "g[rsf]");
    EXPECT_EQ(kindsIn(work / "moved.tvx"), "sfr");
    EXPECT_EQ(kindsIn(work / "undone.tvx"), "rsf");
}

}  // namespace
