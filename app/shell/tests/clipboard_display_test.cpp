// A person at the test X server copies and pastes a segment in the real
// program started on the bundled "shapes.tvx": the outline strip's move to
// the start, then "Move by 1" forward (its right button), selects the satin
// column; Ctrl+V before any copy changes nothing; after Ctrl+C, Ctrl+V puts a
// copy in front of the column; Ctrl+Z takes it away and the canvas is again,
// pixel for pixel, what it was before the paste (Ctrl+Y pastes again, as a
// file saved then shows); Ctrl+X takes the column away and Ctrl+Z brings it
// back; saved as a design file and opened again, the segments are in the
// order the screen showed. The
// places of the buttons are read from the same program laid out in this
// process, whose pixels the display shows. Skipped without the test server.
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> segmentNames(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) out.push_back(w->getDesign()->segment(i)->getName().str());
    return out;
}

class ClipboardOnDisplay : public apptest::LaidOutWalk {
protected:
    std::vector<std::string> namesIn(const fs::path& file) {
        return segmentNames(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(ClipboardOnDisplay, ACopyPastesInFrontOfTheColumnUndoesAndACutComesBack) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<std::string> original = segmentNames(laidOut);
    ASSERT_EQ(original.size(), 3u);
    measureCanvas(laidOut->getCanvas());

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();  // the window drawn whole, not half way
    // To the start (the run), then one forward: the satin column.
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 1}, {Strip::ByOne, 3}}, now));

    // Paste before any copy: nothing.
    person->type(keysym::kV, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "nothing.tvx")) << program->standardError();

    // Copy, paste: a copy in front of the column, selected and shown.
    person->type(keysym::kC, {keysym::kControl});
    const std::vector<uint32_t> beforePaste = settled();
    // (The copy lies exactly on the column: the canvas may look the same.)
    person->type(keysym::kV, {keysym::kControl});
    // Undo: the canvas as before the paste, pixel for pixel.
    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(beforePaste)) << "undo shows what was there before the paste";
    // Pasted again (redo: there was a paste to undo) and kept in a file.
    person->type(keysym::kY, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "pasted.tvx")) << program->standardError();
    EXPECT_EQ(namesIn(work / "nothing.tvx"), original);
    EXPECT_EQ(namesIn(work / "pasted.tvx"),
              (std::vector<std::string>{original[0], original[1], original[1], original[2]}));
    person->type(keysym::kZ, {keysym::kControl});

    // Cut takes the column away; undo brings it back.
    const std::vector<uint32_t> beforeCut = settled();
    person->type(keysym::kX, {keysym::kControl});
    ASSERT_TRUE(changesFrom(beforeCut)) << "the column is gone" << program->standardError();
    ASSERT_TRUE(saveAs(work / "cut.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "final.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(namesIn(work / "nothing.tvx"), original);
    EXPECT_EQ(namesIn(work / "pasted.tvx"),
              (std::vector<std::string>{original[0], original[1], original[1], original[2]}));
    EXPECT_EQ(namesIn(work / "cut.tvx"), (std::vector<std::string>{original[0], original[2]}));
    EXPECT_EQ(namesIn(work / "final.tvx"), original);
}

}  // namespace
