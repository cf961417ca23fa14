// An outline window holds embedded objects: choosing one clears the outline
// selection, so objects and outlines are never selected together.
#include "designwin/POleWin.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

TEST(EmbeddedObjects, SelectingAnObjectClearsTheOutlineSelection) {
    StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("a.tvx"));
    auto* canvas = dynamic_cast<POleWin*>(w->getCanvas());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->getOleState(), POleWin::kOleReady);
    IDataObject* data = platform::ole::makeDataObject(S_OK);
    ASSERT_EQ(canvas->dropData(data, DPoint(0, 0), DVASPECT_CONTENT), S_OK);
    data->Release();
    canvas->selectIndex(-1, 0);
    w->insertSegment(new GenericSegment, 0, 0);
    w->setSelection(new PSelection(w->getDesign()->segment(0)), 1);
    ASSERT_EQ(w->hasSelection(), 1);
    canvas->selectIndex(0, 0);
    EXPECT_EQ(w->hasSelection(), 0);
    EXPECT_NE(canvas->getSelectedSite(), nullptr);
}

}  // namespace
