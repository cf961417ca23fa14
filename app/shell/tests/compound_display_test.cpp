// A person at the test X server breaks compound outlines up and combines
// them again in the real program started on the bundled "compound.tvx": the
// outline strip's move to the start, then "Move by 1" forward (its right
// button), selects the run of three sub-paths; Ctrl+K puts three runs in
// its place, selected, so that Ctrl+L makes one run of them again; Ctrl+Z
// twice shows the canvas, pixel for pixel, as it was before Ctrl+K. The
// move to the end selects the fill, and Ctrl+K breaks it into its two
// polygons. What the window held after each step is read from design files
// written by File > Save As and opened again. The places of the buttons are
// read from the same program laid out in this process, whose pixels the
// display shows. Skipped without the test server, and when another test ran
// before it in its process.
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each segment of the window's design as its stitch-client type and its
// sub-paths' vertices: "8: x,y x,y | x,y x,y".
std::vector<std::string> compoundOutlines(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        if (!path) {
            out.push_back("not a path");
            continue;
        }
        std::string one = std::to_string(path->getStitchClientType()) + ":";
        bool firstPath = true;
        for (const auto& sub : path->getSimplePaths()) {
            one += firstPath ? "" : " |";
            firstPath = false;
            for (const auto& t : sub->getTripleList())
                one += " " + std::to_string(static_cast<int>(t.vertex.x)) + "," +
                       std::to_string(static_cast<int>(t.vertex.y));
        }
        out.push_back(one);
    }
    return out;
}

class CompoundOnDisplay : public apptest::LaidOutWalk {
protected:
    // The walk's folder holds the bundled "compound.tvx" as shipped.
    std::vector<std::string> outlinesIn(const fs::path& file) {
        return compoundOutlines(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(CompoundOnDisplay, TheRunBreaksUpCombinesAndUndoesToTheSamePixelsAndTheFillComesApart) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "compound.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<std::string> original = compoundOutlines(laidOut);
    ASSERT_EQ(original.size(), 3u);
    measureCanvas(laidOut->getCanvas());

    ASSERT_TRUE(startOn(work / "compound.tvx"));
    std::vector<uint32_t> beforeBreakup = settled();  // the window drawn whole, not half way
    // To the start (the satin path), then one forward: the run.
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 1}, {Strip::ByOne, 3}}, beforeBreakup));

    // Ctrl+K: three runs in the run's place; they are selected, so Ctrl+L
    // makes one run of them again.
    person->type(keysym::kK, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "broken.tvx")) << program->standardError();
    person->type(keysym::kL, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "combined.tvx")) << program->standardError();
    // Ctrl+Z twice: as it was before Ctrl+K, pixel for pixel.
    person->type(keysym::kZ, {keysym::kControl});
    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(beforeBreakup)) << "two undos show what was there before the break-up";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();

    // To the end: the fill, broken into its two polygons.
    std::vector<uint32_t> undone = settled();
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, undone)) << "the fill is selected";
    person->type(keysym::kK, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "fill.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::string satinPath = original[0], run = original[1], fill = original[2];
    ASSERT_EQ(run, "8: -300,100 -200,140 -100,100 | -50,100 50,140 150,100 | 200,100 250,140 300,100");
    EXPECT_EQ(outlinesIn(work / "broken.tvx"),
              (std::vector<std::string>{satinPath, "8: -300,100 -200,140 -100,100", "8: -50,100 50,140 150,100",
                                        "8: 200,100 250,140 300,100", fill}));
    EXPECT_EQ(outlinesIn(work / "combined.tvx"), original);
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original);
    EXPECT_EQ(outlinesIn(work / "fill.tvx"),
              (std::vector<std::string>{satinPath, run,
                                        "1: -300,-300 -50,-300 -50,-50 -300,-50 | -220,-220 -130,-220 -130,-130 "
                                        "-220,-130",
                                        "1: 50,-300 300,-300 300,-50 50,-50"}));
}

}  // namespace
