// A person at the test X server copies the settings of the run of the
// bundled "shapes.tvx" in the real program with Ctrl+Alt+C and pastes them
// onto the fill with Ctrl+Alt+V. The run and the fill differ only in their
// segment colour, which the painter never copies: the design saved after the
// paste holds the fill as it was, and so does the one saved after Ctrl+Z.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "fosmere/PathSegGlobals.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// A segment's settings, by label, as their texts.
using PainterSettings = std::map<int, std::string>;

PainterSettings painterSettingsOf(UnifiedWindow* w, int segment) {
    PainterSettings out;
    if (!w || segment >= w->getDesign()->numSegs()) return out;
    PList<PSetting*> list;
    w->getDesign()->segment(segment)->getSettingList(list);
    for (PSetting* s : list)
        if (s && s->getLabel()) out[s->getLabel()->getId()] = s->getString().str();
    return out;
}

class FormatPainterOnDisplay : public apptest::SelectionWalk {
protected:
    PainterSettings fillIn(const fs::path& file) {
        return painterSettingsOf(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1), 2);
    }
};

TEST_F(FormatPainterOnDisplay, TheRunsColourIsNeverPaintedOntoTheFill) {
    ASSERT_TRUE(layOut());
    const PainterSettings run = painterSettingsOf(laidOut, 0), fill = painterSettingsOf(laidOut, 2);
    ASSERT_FALSE(fill.empty()) << "the fill carries settings";
    // The settings both carry with values of their own: the colour only.
    std::vector<int> differing;
    for (const auto& [label, text] : fill)
        if (run.count(label) && run.at(label) != text) differing.push_back(label);
    ASSERT_EQ(differing, std::vector<int>{gSegmentColor.getId()});
    auto* path = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(path && !path->getSimplePaths().isEmpty() && path->getSimplePaths()[0]);
    const DPoint onRun = path->getSimplePaths()[0]->getTripleList().front().vertex;

    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const std::vector<uint32_t> opened = settled();
    const HWND selectButton = toolButton(kSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onRun), opened)) << "the run is selected" << program->standardError();
    person->type(keysym::kC, {keysym::kControl, keysym::kAlt});
    (void)settled();
    ASSERT_FALSE(selectAt(DPoint(-200, -100)).empty()) << "the fill is selected" << program->standardError();
    person->type(keysym::kV, {keysym::kControl, keysym::kAlt});
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "pasted.tvx", work / "undone.tvx"));

    EXPECT_EQ(fillIn(work / "pasted.tvx"), fill) << "the fill keeps its colour";
    EXPECT_EQ(fillIn(work / "undone.tvx"), fill);
}

}  // namespace
