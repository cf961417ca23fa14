// A person at the test X server edits the satin path of the bundled
// "edits.tvx" three ways in the real program and takes every edit back: D
// and a drag across it add an angle line, Y and a drag a virtual slice line,
// N and a drag move a vertex thirty pixels. File > Save As writes what the
// window holds, read back here; then Ctrl+Z three times, S and a click on
// an empty spot give the canvas as it showed when the program opened, pixel
// for pixel, and a design file with the satin path as in the sample. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "SelectionWalk.h"
#include "rastock/rastock.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The satin path (the first segment) as its first path's vertices and its
// client's tagged and slice line counts.
struct EditsRoundSatin {
    std::vector<DPoint> vertices;
    size_t lines = 0, slices = 0;
};

EditsRoundSatin editsRoundSatinOf(UnifiedWindow* w) {
    EditsRoundSatin out;
    auto* satin = w ? dynamic_cast<PathSeg*>(w->getDesign()->segment(0)) : nullptr;
    if (!satin || satin->getSimplePaths().isEmpty()) return out;
    for (const auto& t : satin->getSimplePaths()[0]->getTripleList()) out.vertices.push_back(t.vertex);
    if (auto* c = satin->getNumClients() ? dynamic_cast<GenericStitchClient*>(satin->getClient(0).get()) : nullptr) {
        out.lines = c->getTaggedLines().size();
        out.slices = c->getSliceLines().size();
    }
    return out;
}

class EditsRoundOnDisplay : public apptest::SelectionWalk {
protected:
    EditsRoundSatin satinIn(const fs::path& file) {
        return editsRoundSatinOf(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(EditsRoundOnDisplay, ThreeEditsOfTheSatinPathUndoneGiveTheFirstPictureAndTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const EditsRoundSatin original = editsRoundSatinOf(laidOut);
    ASSERT_GE(original.vertices.size(), 3u);
    ASSERT_EQ(original.lines, 0u);
    const double pixel = laidOut->getZoomScale();
    // An empty spot near the canvas's top left corner.
    const float* view = laidOut->getViewExtent();
    const DPoint empty(view[0] + 8 * pixel, view[1] - 8 * pixel);
    for (const apptest::SegmentExtent& e : apptest::segmentExtents(laidOut))
        ASSERT_FALSE(apptest::holds(e, empty)) << "the spot is empty";
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> first = settled();
    ASSERT_FALSE(first.empty());

    ASSERT_FALSE(selectAt(DPoint(-300, 300)).empty()) << "the satin path is selected";
    person->type(keysym::kD);
    (void)settled();
    drag(DPoint(-250, 300), DPoint(-250, 150));
    person->type(keysym::kY);
    (void)settled();
    drag(DPoint(-300, 220), DPoint(-100, 220));
    person->type(keysym::kN);
    (void)settled();
    drag(original.vertices[1], DPoint(original.vertices[1].x, original.vertices[1].y - 30 * pixel));
    ASSERT_TRUE(saveAs(work / "edited.tvx")) << program->standardError();

    for (int i = 0; i < 3; ++i) person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kS);
    (void)settled();
    const POINT spot = onScreen(empty);
    clickOn(spot);
    EXPECT_TRUE(shows(first)) << "the canvas as the program first showed it";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const EditsRoundSatin edited = satinIn(work / "edited.tvx");
    EXPECT_EQ(edited.lines, 1u) << "the angle line";
    EXPECT_EQ(edited.slices, 1u) << "the slice line";
    ASSERT_EQ(edited.vertices.size(), original.vertices.size());
    EXPECT_NEAR(edited.vertices[1].x, original.vertices[1].x, pixel) << "the vertex under the pointer";
    EXPECT_NEAR(edited.vertices[1].y, original.vertices[1].y - 30 * pixel, pixel);
    const EditsRoundSatin undone = satinIn(work / "undone.tvx");
    EXPECT_EQ(undone.vertices, original.vertices) << "the satin path as in the sample";
    EXPECT_EQ(undone.lines, 0u);
    EXPECT_EQ(undone.slices, 0u);
}

}  // namespace
