// A person at the test X server draws lines across outlines of the bundled
// "edits.tvx" in the real program: with the satin path selected, D chooses
// the angle-line tool and a drag from its top side to its bottom side adds
// an angle line while the status line reads the direction in degrees; Y
// chooses the slice-line tool and a drag from its left side to its right
// side adds a virtual slice line; the artwork outline, selected, becomes a
// satin path with the angle line D and a drag across it draw. What the
// window held after each step is read from design files written by File >
// Save As and opened again; Ctrl+Z three times gives the sample back, the
// canvas as it showed the artwork selected. On the complex fill, ~ runs its
// chain through entry, exit and a dragged fill angle; on the wave fill the
// chain passes the fill angle by and takes two clicked waves, and each undo
// after them leaves a program that paints and saves. Skipped without the test
// server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each segment as "type angle-lines/slice-lines" of its first client.
std::vector<std::string> lineCounts(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        StitchClientBase* client = path && path->getNumClients() ? path->getClient(0).get() : nullptr;
        if (!client) {
            out.push_back("-");
            continue;
        }
        int angle = -1, slice = -1;
        StitchClientQuery_NumAngleLines a(angle);
        StitchClientQuery_NumSliceLines s(slice);
        client->query(a);
        client->query(s);
        out.push_back(std::to_string(client->getClientType()) + " " + std::to_string(angle) + "/" +
                      std::to_string(slice));
    }
    return out;
}

class LinesOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<std::string> countsIn(const fs::path& file) {
        return lineCounts(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(LinesOnDisplay, AngleAndSliceLinesAreDrawnTheArtworkBecomesASatinPathAndUndoGivesTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const std::vector<std::string> original = lineCounts(laidOut);
    ASSERT_EQ(original.size(), 6u);
    ASSERT_EQ(original[0], "0 0/0");
    ASSERT_EQ(original[4], "9 0/0");
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();

    ASSERT_FALSE(selectAt(DPoint(-300, 300)).empty()) << "the satin path is selected";
    person->type(keysym::kD);
    (void)settled();
    drag(DPoint(-250, 300), DPoint(-250, 150));
    EXPECT_TRUE(statusSays("0:270 deg")) << "the readout shows the line straight down";
    ASSERT_TRUE(saveAs(work / "angle.tvx")) << program->standardError();

    person->type(keysym::kY);
    (void)settled();
    drag(DPoint(-300, 220), DPoint(-100, 220));
    ASSERT_TRUE(saveAs(work / "slice.tvx")) << program->standardError();

    ASSERT_FALSE(selectAt(DPoint(-300, -100)).empty()) << "the artwork is selected";
    person->type(keysym::kD);
    const std::vector<uint32_t> chosen = settled();
    drag(DPoint(-250, -100), DPoint(-150, -175));
    ASSERT_TRUE(saveAs(work / "artwork.tvx")) << program->standardError();

    for (int i = 0; i < 3; ++i) person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(chosen)) << "the canvas as before the artwork's line";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    std::vector<std::string> expected = original;
    expected[0] = "0 1/0";
    EXPECT_EQ(countsIn(work / "angle.tvx"), expected);
    expected[0] = "0 1/1";
    EXPECT_EQ(countsIn(work / "slice.tvx"), expected);
    expected[4] = "0 1/0";
    EXPECT_EQ(countsIn(work / "artwork.tvx"), expected) << "the artwork is a satin path with one line";
    EXPECT_EQ(countsIn(work / "undone.tvx"), original);
}

// The complex fill's angle line as its two ends, "none" without one;
// "-" when the file does not hold the fill as its second segment.
std::string fillLineIn(UnifiedWindow* w) {
    auto* fill = w && w->getDesign()->numSegs() == 6 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(1)) : nullptr;
    StitchClientBase* client = fill && fill->getNumClients() ? fill->getClient(0).get() : nullptr;
    std::unique_ptr<StitchClientPath> path = fill ? fill->getStitchClientPath() : nullptr;
    if (!client || !path) return "-";
    StitchClientGenericPoint a, b;
    StitchClientQuery_GetFillAngleLine q(a, b);
    DPoint east, west;
    if (client->query(q) != 0 || path->locatePosition(a.getPos(), east) != 0 ||
        path->locatePosition(b.getPos(), west) != 0)
        return "none";
    return std::to_string(std::lround(west.x)) + "," + std::to_string(std::lround(west.y)) + " " +
           std::to_string(std::lround(east.x)) + "," + std::to_string(std::lround(east.y));
}

TEST_F(LinesOnDisplay, TheFillsChainTakesEntryExitAndFillAngleAndUndoGivesTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    ASSERT_EQ(fillLineIn(laidOut), "none");
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> selected = selectAt(DPoint(0, 300));
    ASSERT_FALSE(selected.empty()) << "the fill is selected";

    // ~: the fill's chain. Entry on the left side, exit on the right, then
    // the fill angle from the top side to the bottom side.
    person->type(0x60, {0xffe1});
    (void)settled();
    drag(DPoint(0, 230), DPoint(0, 180));
    drag(DPoint(300, 200), DPoint(300, 260));
    drag(DPoint(100, 300), DPoint(200, 150));
    EXPECT_TRUE(statusSays("0:304 deg")) << "the readout follows the fill angle's line";
    ASSERT_TRUE(saveAs(work / "angle.tvx")) << program->standardError();
    for (int i = 0; i < 3; ++i) person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(fillLineIn(here->app.getMainFrame()->openFileWithOwnFormat((work / "angle.tvx").c_str(), 0, 1)),
              "100,300 200,150");
    EXPECT_EQ(fillLineIn(here->app.getMainFrame()->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1)), "none");
}

// The wave fill's entry and exit, "-" when the file does not hold the wave
// fill as its third segment.
std::string wavePointsIn(UnifiedWindow* w) {
    auto* fill = w && w->getDesign()->numSegs() == 6 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(2)) : nullptr;
    auto* client =
        fill && fill->getNumClients() ? dynamic_cast<GenericStitchClient*>(fill->getClient(0).get()) : nullptr;
    if (!client) return "-";
    const DPoint in = client->getEntryPoint(), out = client->getExitPoint();
    return std::to_string(std::lround(in.x)) + "," + std::to_string(std::lround(in.y)) + " " +
           std::to_string(std::lround(out.x)) + "," + std::to_string(std::lround(out.y));
}

// The wave fill's waves as their vertex counts, "-" when the file does not
// hold the wave fill as its third segment.
std::string wavesIn(UnifiedWindow* w) {
    auto* fill = w && w->getDesign()->numSegs() == 6 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(2)) : nullptr;
    auto* client =
        fill && fill->getNumClients() ? dynamic_cast<GenericStitchClient*>(fill->getClient(0).get()) : nullptr;
    if (!client) return "-";
    std::string out;
    for (int i = 0; i < 2; ++i)
        out += (i ? " " : "") + (client->getWavePath(i) ? std::to_string(client->getWavePath(i)->numTriples()) : "0");
    return out;
}

TEST_F(LinesOnDisplay, TheWaveFillsChainSkipsTheFillAngleTakesTwoWavesAndUndoGivesTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const std::string original = wavePointsIn(laidOut);
    ASSERT_NE(original, "-");
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    ASSERT_FALSE(selectAt(DPoint(-300, 100)).empty()) << "the wave fill is selected";

    // ~: the fill's chain: entry on the left side, exit on the right; the
    // fill angle does not take a wave fill, so two waves of two and three
    // clicked points follow, each ended with Enter.
    person->type(0x60, {0xffe1});
    (void)settled();
    drag(DPoint(-300, 50), DPoint(-300, 0));
    drag(DPoint(-100, 0), DPoint(-100, 50));
    const std::vector<uint32_t> beforeWaves = settled();
    const std::vector<std::vector<DPoint>> waves{{DPoint(-280, 60), DPoint(-120, 70)},
                                                 {DPoint(-280, 0), DPoint(-200, 20), DPoint(-120, 0)}};
    for (const std::vector<DPoint>& wave : waves) {
        for (const DPoint& p : wave) {
            const POINT at = onScreen(p);
            person->moveTo(at.x, at.y);
            person->click(at.x, at.y);
        }
        person->type(0xff0d);
        (void)settled();
    }
    EXPECT_TRUE(changesFrom(beforeWaves)) << "the waves show";
    ASSERT_TRUE(saveAs(work / "waves.tvx")) << program->standardError();
    // Each undo leaves a program that paints and saves: the waves, then the
    // exit, then the entry.
    for (int i = 0; i < 3; ++i) {
        person->type(keysym::kZ, {keysym::kControl});
        ASSERT_TRUE(saveAs(work / ("undone" + std::to_string(i) + ".tvx"))) << i << program->standardError();
    }
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    auto pointsIn = [&](const char* name) {
        return wavePointsIn(here->app.getMainFrame()->openFileWithOwnFormat((work / name).c_str(), 0, 1));
    };
    auto wavesInFile = [&](const char* name) {
        return wavesIn(here->app.getMainFrame()->openFileWithOwnFormat((work / name).c_str(), 0, 1));
    };
    EXPECT_EQ(wavesInFile("edits.tvx"), "0 0");
    EXPECT_EQ(wavesInFile("waves.tvx"), "2 3") << "two waves of two and three points";
    EXPECT_EQ(wavesInFile("undone0.tvx"), "0 0");
    EXPECT_EQ(pointsIn("waves.tvx"), "-300,0 -100,50");
    EXPECT_EQ(pointsIn("undone0.tvx"), "-300,0 -100,50") << "the first undo takes the waves";
    EXPECT_EQ(pointsIn("undone2.tvx"), original);
}

}  // namespace
