// A person at the test X server pastes a drawing another program copied
// (xclip stands for it, offering SVG alone) into the real program on the
// bundled "shapes.tvx": Ctrl+V brings a filled bar and an open curve as two
// artwork segments, ten design units to the millimetre and upright (the bar
// drawn above the curve stays above it); the design saved with Save As
// reads back with them, and after Ctrl+Z with the sample's three segments.
// Skipped without the test server.
#include "fosmere/PDesign.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SvgPasteOnDisplay : public apptest::LaidOutWalk {
protected:
    // The outlines of the segments of a saved design, each as its vertices.
    std::vector<std::vector<SimplePathLocationTriple>> outlinesIn(const fs::path& file, double& unitFactor) {
        std::vector<std::vector<SimplePathLocationTriple>> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w || !w->getDesign()) return out;
        unitFactor = w->getDesign()->getUnitFactor() > 0 ? w->getDesign()->getUnitFactor() : 1.0;
        for (int i = 0; i < w->getDesign()->numSegs(); ++i) {
            out.emplace_back();
            if (auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i)))
                if (path->getSimplePaths().length() > 0) path->getSimplePaths()[0]->getLocationTripleList(out.back());
        }
        return out;
    }
};

TEST_F(SvgPasteOnDisplay, ADrawingCopiedAsSvgPastesAsArtworkUprightAndUndoTakesItBack) {
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();

    // Another program copies a drawing: a bar 20 x 5 mm at its top, a curve
    // 20 mm wide 10 mm below. It serves the clipboard until another program
    // takes it, at most 30 s.
    const fs::path drawing = work / "copied.svg";
    std::ofstream(drawing) << R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="30mm" height="20mm" viewBox="0 0 30 20">
  <path d="M 0 0 L 20 0 L 20 5 L 0 5 Z" fill="#ff0000" stroke="none"/>
  <path d="M 0 15 C 5 10 15 10 20 15" fill="none" stroke="#0000ff"/>
</svg>
)";
    commandOutput("DISPLAY=" + XClient::testDisplay() +
                  " timeout 30 xclip -quiet -selection clipboard -t image/svg+xml -i '" + drawing.string() +
                  "' >/dev/null 2>&1 &");
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            return commandOutput("DISPLAY=" + XClient::testDisplay() +
                                 " timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null")
                       .find("image/svg+xml") != std::string::npos;
        },
        5000));

    person->type(keysym::kV, {keysym::kControl});
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(savedThenUndone(work / "pasted.tvx", work / "undone.tvx"));

    double unitFactor = 1;
    const auto pasted = outlinesIn(work / "pasted.tvx", unitFactor);
    ASSERT_EQ(pasted.size(), 5u) << program->standardError();
    const auto& bar = pasted[3];
    const auto& curve = pasted[4];
    ASSERT_EQ(bar.size(), 4u);
    ASSERT_EQ(curve.size(), 2u);
    const double mm = 10.0 * unitFactor;
    EXPECT_NEAR(bar[1].vertex.x - bar[0].vertex.x, 20 * mm, 1e-3);
    EXPECT_NEAR(bar[0].vertex.y - bar[2].vertex.y, 5 * mm, 1e-3);
    EXPECT_NEAR(bar[0].vertex.y - curve[0].vertex.y, 15 * mm, 1e-3) << "the bar stays above the curve";
    EXPECT_NEAR(curve[1].vertex.x - curve[0].vertex.x, 20 * mm, 1e-3);
    EXPECT_EQ(outlinesIn(work / "undone.tvx", unitFactor).size(), 3u) << "Ctrl+Z takes the paste back";
}

}  // namespace
