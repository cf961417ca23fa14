// A person at the test X server writes the shipped shapes design as a DXF
// drawing with File > Save As, typing a ".dxf" name, and then saves the
// design again as a design file: the drawing holds the design's outlines,
// and the window, still the design's, writes the second file whole.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "brevin/PTGDxf.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class DxfSaveWalk : public apptest::LaidOutWalk {};

TEST_F(DxfSaveWalk, SaveAsADrawingThenAsADesignAgain) {
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(saveAs(work / "shapes.dxf")) << program->standardError();
    ASSERT_TRUE(saveAs(work / "again.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    PTGDxf drawing;
    ASSERT_EQ(drawing.load(PString((work / "shapes.dxf").c_str())), 0);
    PList<ColourInfo> colours;
    UnifiedWindow* shipped = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_TRUE(shipped);
    EXPECT_GE(drawing.getOutlinesPaths(colours).length(), shipped->getUnifiedDesign()->numSegs());
    UnifiedWindow* again = here->app.getMainFrame()->openFileWithOwnFormat((work / "again.tvx").c_str(), 0, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getUnifiedDesign()->numSegs(), shipped->getUnifiedDesign()->numSegs());
}

}  // namespace
