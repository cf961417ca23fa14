// The bundled sample designs, opened as shipped in the started program: the
// Segment Settings command on each segment opens the settings sheet on the
// pages of its stitch type (and its commands), and two segments of other
// types selected together show the pages of both.
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace pagestest;

namespace {

constexpr int kSamplePagesSegmentSettingsCommand = 1007;

// The pages the sheet shows on the window's selection; empty when no sheet
// opened.
std::vector<std::string> sheetPages(apptest::StartedMainApp& s, UnifiedWindow* w, PList<GenericSegment*> chosen) {
    w->setSelection(new PSelection(chosen), 1);
    std::vector<std::string> shown;
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        shown = titles(d);
        d.click(IDCANCEL);
    });
    PEvent e(s.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(kSamplePagesSegmentSettingsCommand), 0);
    s.app.getMainFrame()->processEvent(e);
    EXPECT_TRUE(automation::unusedDialogScripts().empty()) << "the sheet opened";
    return shown;
}

bool has(const std::vector<std::string>& pages, const std::string& title) {
    return std::find(pages.begin(), pages.end(), title) != pages.end();
}

TEST(SamplePages, EachSegmentOfTheBundledDesignsShowsItsStitchTypesPages) {
    apptest::StartedMainApp s;
    const struct {
        const char* file;
        std::vector<std::vector<std::string>> pages;  // per segment, in the design's order
    } samples[] = {
        {"shapes.tvx",
         {{"Run", "Commands"},
          {"Steil", "Satin", "Satin Path/Column Effects", "Pull comp.", "Underlay", "Commands"},
          {"Complex Fills", "Satin Path/Column Effects", "Pull comp.", "Underlay", "Commands"}}},
        {"compound.tvx",
         {{"Satin", "Satin Path/Column Effects", "Pull comp.", "Underlay", "Commands"},
          {"Run", "Commands"},
          {"Complex Fills", "Satin Path/Column Effects", "Pull comp.", "Underlay", "Commands"}}},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.file);
        const std::string path = std::string(brind_test_paths::samplesDir) + "/designs/" + sample.file;
        UnifiedWindow* w = s.app.getMainFrame()->openFileWithOwnFormat(PString(path), 0, 1);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->getDesign()->numSegs(), static_cast<int>(sample.pages.size()));
        for (int i = 0; i < w->getDesign()->numSegs(); ++i) {
            SCOPED_TRACE(i);
            PList<GenericSegment*> one;
            one.add(w->getDesign()->segment(i));
            const std::vector<std::string> shown = sheetPages(s, w, one);
            EXPECT_EQ(shown, sample.pages[static_cast<size_t>(i)]);
        }
        // The run and the fill together: the pages of both.
        PList<GenericSegment*> two;
        two.add(w->getDesign()->segment(w->getDesign()->numSegs() - 1));
        two.add(w->getDesign()->segment(std::string(sample.file) == "shapes.tvx" ? 0 : 1));
        const std::vector<std::string> both = sheetPages(s, w, two);
        EXPECT_TRUE(has(both, "Run") && has(both, "Complex Fills") && has(both, "Commands"));
    }
}

}  // namespace
