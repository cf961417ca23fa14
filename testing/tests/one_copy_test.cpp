// Every library is linked into a process once: what one library registers in
// a process-wide object, the others see, because the platform layer's state
// lives in one shared object each.
#include "broskel/Broskel.h"
#include "core/platform.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/PToolWin.h"
#include "hestor/PProfile.h"
#include "kestrow/PWindowObject.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <gtest/gtest.h>

namespace {

struct NoToolApp : PAppInterface {};

// Holds no tool: the getters answer null and the setters ignore their argument, so setCurrentTool
// leaves the caller's pointer as it was.
class ToolApp : public IToolApp {
public:
    int isToolApp() override { return 1; }
    int logCommand(PToolWin*, PCommand*) override { return 1; }
    int dispatchToolEvent(PEvent&) override { return 0; }
    int interceptsEvent(PEvent&) override { return 0; }
    int showStitchLossWarning(const PString&, const PString&) override { return 6; }
    int newEffectPreset(IDesignWin*) override { return 2; }
    PTool* getCurrentTool() override { return nullptr; }
    void setCurrentTool(PTool*&) override {}
    PTool* getPreviousTool() override { return nullptr; }
    PTool* getPreviousSequenceHead() override { return nullptr; }
    PTool* getSequenceHead() override { return nullptr; }
    void forgetTool(PTool*) override {}
    PTool* getDefaultTool() override { return nullptr; }
    void setDefaultTool(PTool*) override {}
    int getNextToolMode() override { return 0; }
    PHandle<PHotTable> getHotTable() override { return {}; }
};

// The second half shows that the getter follows the latest setApplication call and gives null for
// an application that is no IToolApp. Both applications are locals, so the pointer is cleared
// before they go out of scope.
TEST(OneCopy, TheApplicationSetThroughTheWindowLibraryIsTheGuiLibrarysToolApplication) {
    ToolApp app;
    setApplication(&app);
    EXPECT_EQ(getToolApp(), &app);
    NoToolApp plain;
    setApplication(&plain);
    EXPECT_EQ(getToolApp(), nullptr);
    setApplication(nullptr);
}

// The message box answer has to be scripted before InitBroskel, which shows the box. Exactly one
// call is expected, so the log must start empty.
TEST(OneCopy, ACallRecordedInTheMachineFormatLibraryIsInTheOneLog) {
    platform::automation::expectMessageBox("Unable to locate Broskin.DLL", IDOK);  // none beside the test program
    InitBroskel();
    EXPECT_EQ(platform::countCalls("broskel", "InitBroskel"), 1);
}

// The first read proves that the setting was stored; without it, the empty result after the reset
// could come from a failed write. The variable still holds the old text before the second read, so
// that read has to overwrite it.
TEST(OneCopy, TheGuiLibrarysResetHookRunsOnTheProcessReset) {
    CORVANE_SetSetting("key", "value");
    PString value;
    CORVANE_GetSetting("key", value);
    ASSERT_EQ(value, PString("value"));
    platform::resetForTests();
    CORVANE_GetSetting("key", value);
    EXPECT_EQ(value, PString(""));
}

// Checks both directions: title to handle, then handle back to the same PWindow object.
TEST(OneCopy, AWindowMadeThroughTheWindowLibraryIsFoundThroughTheWindowSystem) {
    NoToolApp app;
    PWindow w(nullptr, "One copy", &app);
    ASSERT_TRUE(app.makeWindow(&w));
    HWND found = FindWindow(nullptr, "One copy");
    EXPECT_EQ(found, w.getHWND());
    EXPECT_EQ(PWindowObject::getWinPtr(found), &w);
    w.destroy();
}

// The temporary PProfile is gone before the read. The default is empty, so a missing key could not
// pass for 42.
TEST(OneCopy, AProfileValueWrittenThroughOneLibraryIsReadThroughTheOther) {
    TempDir dir;
    const std::string path = dir.file("one.ini");
    PProfile(path.c_str()).setIntVal("Section", "Key", 42);
    char text[16] = {};
    GetPrivateProfileString("Section", "Key", "", text, sizeof text, path.c_str());
    EXPECT_STREQ(text, "42");
}

}  // namespace
