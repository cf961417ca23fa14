// Design windows of the real main window taking turns: the window losing
// activation gives back the needle bar and the current tool before the one
// gaining it takes them, the snap indicator is the active window's, closing
// the active window hands over to another; and the main window's settings
// ribbon shows the active window's selection or entry tool.
#include "core/platform.h"
#include "corvane/PSRibbon.h"
#include "corvane/PTool.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "editcmds/PAutoTrimAndLockStitchCmd.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/PTNeedleBar.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The made-up settings share this one label, so the tests tell them apart by address.
const PLabel kShown(9101, "shown setting");

// A tool that shows one setting and says which window it works in.
class Tool : public PTool {
public:
    // The setting is optional: a tool made without one adds nothing to the list. It is not owned
    // and has to outlive the tool.
    explicit Tool(PSetting* setting = nullptr) : setting_(setting) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    void getSettingList(PList<PSetting*>& list) override {
        if (setting_) list.add(setting_);
    }
    void setActiveWindow(PWindowObject* w) override {
        // The title goes into the call log, with "-" for no window, so that a test can read who
        // held the tool and in which order.
        platform::record("test", "tool.setActiveWindow", w ? w->getTitle().str() : "-");
    }
    void cleanup(int flag) override { platform::record("test", "tool.cleanup", std::to_string(flag)); }

private:
    PSetting* setting_;
};

// A segment that shows one setting of its own.
class ShownSegment : public GenericSegment {
public:
    // Public so that a test can compare its address with what the ribbon holds. It lives only as
    // long as the segment.
    PSetting setting{&kShown, 1.0};
    void getSettingList(PList<PSetting*>& list) override { list.add(&setting); }
};

// Starts the application for one test and gives short ways to its windows. A test declares it
// first, so it is destroyed last, after the test's own tools, settings and clients.
struct Windows {
    apptest::StartedMainApp s;
    MainWindow* main() { return s.app.getMainFrame(); }
    // The main window's own needle bar.
    PTNeedleBar& bar() { return *main()->getNeedleBar(); }
    // The name is also the window's title, which is what the recorded tool calls show.
    DozWin* open(const char* name) { return main()->newDesignWindow(PString(name)); }
    // The main window's settings ribbon, made for the test.
    PSRibbon* makeRibbon() {
        auto* ribbon = new PSRibbon(main(), 24, 2, 2, 2, &s.app);
        if (!s.app.makeWindow(ribbon)) return nullptr;
        // Only a ribbon whose window could be made is handed to the main window; the tests stop on
        // the null answer otherwise.
        main()->setRibbon(ribbon);
        return ribbon;
    }
    // The recorded calls of the tool, in order.
    std::vector<std::string> turns() {
        // Joins operation and arguments with a space, as in "tool.cleanup 1"; an empty argument
        // leaves the operation alone. Calls recorded by others are dropped by the "tool." prefix.
        std::vector<std::string> r;
        for (const platform::Call& c : platform::callLog())
            if (c.op.rfind("tool.", 0) == 0) r.push_back(c.op + (c.args.empty() ? "" : " " + c.args));
        return r;
    }
};

TEST(WindowTurns, TheWindowLosingActivationGivesBackBeforeTheOtherTakes) {
    Windows t;
    Tool tool;
    PTool* current = &tool;
    t.s.app.setCurrentTool(current);
    DozWin* a = t.open("A");
    ASSERT_NE(a, nullptr);
    // A has snap on and B has it off, so the status text tells which window it speaks for.
    a->setSnapOn(1, 0);
    // Four threads and needle 2 mark the needle bar's content as A's in the checks below.
    ThreadPalette four;
    for (COLORREF c : {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)}) four.add(ThreadProperty(c));
    a->setDesignPalette(four);
    a->selectVirtualNeedle(2);
    DozWin* b = t.open("B");
    ASSERT_NE(b, nullptr);
    b->setSnapOn(0, 0);
    // Opening B made it the active window, so the bar already shows B's threads.
    EXPECT_EQ(t.bar().getPalette().length(), b->getThreadPalette()->length());

    // Opening the windows recorded tool calls too; clearing the log leaves only those of the
    // switch back to A.
    platform::callLog().clear();
    t.main()->activateChild(a);
    // The order is the point: the tool is first detached from B, then cleaned up, and only then
    // given to A.
    EXPECT_EQ(t.turns(),
              (std::vector<std::string>{"tool.setActiveWindow -", "tool.cleanup 1", "tool.setActiveWindow A"}));
    // B gave back what the bar showed for it before A took the bar.
    EXPECT_EQ(b->getNeedleBarState().saved, 1);
    EXPECT_EQ(b->getNeedleBarState().palette, *b->getThreadPalette());
    EXPECT_STREQ(getStatusText(3), "Snap to Grid");
    EXPECT_EQ(t.bar().getPalette().length(), 4);
    EXPECT_EQ(t.bar().getCurrentNeedle(), 2);
    EXPECT_EQ(a->getCurrentNeedle(), 2);

    t.main()->activateChild(b);
    // B has snap off, so the text has to be blank again rather than left over from A.
    EXPECT_STREQ(getStatusText(3), "") << "A's snap indicator does not stay";
    EXPECT_EQ(t.main()->getActiveDesignWin(), b);

    // Closing the active window hands activation to the other.
    platform::callLog().clear();
    ASSERT_EQ(b->closeWindow(), 1);
    EXPECT_EQ(t.main()->getActiveChild(), a);
    // (The closing canvas's own destroy message reaches the tool afterwards.)
    std::vector<std::string> turns = t.turns();
    // Only the first three calls belong to the handover. The minimum keeps resize from padding a
    // shorter list with empty strings, which would blur the failure message.
    turns.resize(std::min<size_t>(turns.size(), 3));
    EXPECT_EQ(turns, (std::vector<std::string>{"tool.setActiveWindow -", "tool.cleanup 1", "tool.setActiveWindow A"}));
    EXPECT_EQ(t.bar().getPalette().length(), 4) << "A's threads again";
    EXPECT_EQ(t.bar().getCurrentNeedle(), 2);
    EXPECT_STREQ(getStatusText(3), "Snap to Grid");
    // The tool is a local that dies before the fixture, so the application must let go of it here.
    PTool* none = nullptr;
    t.s.app.setCurrentTool(none);
}

TEST(SettingsRibbon, ShowsTheSelectionOrTheEntryToolAndWaitsOutAnUpdate) {
    Windows t;
    PSRibbon* ribbon = t.makeRibbon();
    ASSERT_NE(ribbon, nullptr);
    DozWin* w = t.open("Ribbon");
    ASSERT_NE(w, nullptr);
    // The design takes ownership below; the plain pointers are kept to select the segments and to
    // compare their settings.
    auto *first = new ShownSegment, *second = new ShownSegment;
    w->getDesign()->addSegment(std::unique_ptr<GenericSegment>(first));
    w->getDesign()->addSegment(std::unique_ptr<GenericSegment>(second));
    PSetting shownBefore{&kShown, 0.0}, punchSetting{&kShown, 2.0}, textSetting{&kShown, 3.0};
    Tool punch(&punchSetting), text(&textSetting);

    // Names whose settings the ribbon must hold after the refresh; kBefore means it was left
    // untouched.
    enum Source { kBefore, kSelection, kPunch, kText, kEmpty };
    // One row of the table. The int fields up to byMessage are switches of 0 or 1, with renew
    // passed on as the refresh argument; renewed is the expected number of renewSettings calls. In
    // "mid-update, renew 1" the update right is held, so the ribbon keeps shownBefore and is
    // renewed once, whereas renew 0 gives no such call.
    struct Case {
        const char* name;
        int selectTool, punch, text, selected, updating, renew, byMessage;
        Source shows;
        int renewed;
    } cases[] = {
        {"selection tool, two selected", 1, 0, 0, 1, 0, 0, 0, kSelection, 0},
        {"selection tool, nothing selected: cleared", 1, 0, 0, 0, 0, 0, 0, kEmpty, 0},
        {"no tool that shows settings: kept", 0, 0, 0, 1, 0, 1, 0, kBefore, 0},
        {"punch tool", 0, 1, 0, 1, 0, 0, 0, kPunch, 0},
        {"text tool", 0, 0, 1, 1, 0, 0, 0, kText, 0},
        {"punch before text", 0, 1, 1, 1, 0, 0, 0, kPunch, 0},
        {"mid-update, renew 0", 1, 0, 0, 1, 1, 0, 0, kBefore, 0},
        {"mid-update, renew 1", 1, 0, 0, 1, 1, 1, 0, kBefore, 1},
        {"the refresh message", 1, 0, 0, 1, 0, 0, 1, kSelection, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSelectToolActive(c.selectTool);
        outlineSeams().activePunchTool = [&]() -> PTool* { return c.punch ? &punch : nullptr; };
        outlineSeams().activeTextTool = [&]() -> PTool* { return c.text ? &text : nullptr; };
        PList<GenericSegment*> both;
        both.add(first);
        both.add(second);
        w->setSelection(c.selected ? new PSelection(both) : nullptr, 1);
        // What the ribbon showed before the refresh (the selection refilled it).
        PList<PSetting*> before;
        before.add(&shownBefore);
        // Gives each row the same known content, so that a refresh that does nothing can be told
        // from one that fills or clears the ribbon.
        ribbon->clearAndReplaceWith(before, w);
        // Holding the right makes the ribbon count as updating during the refresh. It is released
        // below under the same condition, and isUpdating is checked at the end of each row.
        if (c.updating) ribbon->getUpdateRight();
        // Cleared after the set-up, so that the count of renewSettings calls covers the refresh
        // alone.
        platform::callLog().clear();
        if (c.byMessage) {
            // The same refresh, reached through the window's message handling instead of a direct
            // call.
            PEvent e(w, WM_USER + 262, 0, 0);
            w->processEvent(e);
        } else {
            w->refreshSettingsRibbon(c.renew);
        }
        if (c.updating) ribbon->releaseUpdateRight();
        std::vector<PSetting*> want;
        switch (c.shows) {
        case kBefore: want = {&shownBefore}; break;
        case kSelection: want = {&first->setting, &second->setting}; break;
        case kPunch: want = {&punchSetting}; break;
        case kText: want = {&textSetting}; break;
        case kEmpty: break;
        }
        std::vector<PSetting*> shown;
        for (PSetting* setting : ribbon->getSettingBag()) shown.push_back(setting);
        // The vectors are compared in order, so the first segment's setting has to come before the
        // second's.
        EXPECT_EQ(shown, want);
        EXPECT_EQ(platform::countCalls("kestrow", "PRibbon.renewSettings"), c.renewed);
        EXPECT_FALSE(ribbon->isUpdating());
    }
    // A closing window takes its segments' settings off the ribbon.
    setSelectToolActive(1);
    // The last row left both segments selected, which gives two settings, one from each.
    w->refreshSettingsRibbon(0);
    EXPECT_EQ(ribbon->getSettingBag().length(), 2);
    ASSERT_EQ(w->closeWindow(), 1);
    // The ribbon holds pointers to settings inside the segments, so they have to be gone once the
    // window is closed.
    EXPECT_EQ(ribbon->getSettingBag().length(), 0);
    setSelectToolActive(0);
}

// A path segment has no setting of its own here; what the ribbon shows must come from the stitch
// client attached to it.
TEST(SettingsRibbon, ASelectedPathSegmentShowsTheSettingsOfItsStitchClient) {
    Windows t;
    PSRibbon* ribbon = t.makeRibbon();
    ASSERT_NE(ribbon, nullptr);
    DozWin* w = t.open("Path");
    ASSERT_NE(w, nullptr);
    GenericStitchClient client(SCT_Run);  // outlives the window's segment
    PSetting length(&gStitchLength, 2.5);
    PList<PSetting*> settings;
    settings.add(&length);
    client.setSettingList(settings);
    auto* path = new PathSeg;
    path->addStitchClient(&client);
    w->getDesign()->addSegment(std::unique_ptr<GenericSegment>(path));
    PList<GenericSegment*> one;
    one.add(path);
    w->setSelection(new PSelection(one), 1);
    setSelectToolActive(1);
    w->refreshSettingsRibbon(0);
    ASSERT_EQ(ribbon->getSettingBag().length(), 1);
    // Compared with what the client answers for the label, not with the local length, so that an
    // edit in the ribbon reaches the client.
    EXPECT_EQ(ribbon->getSettingBag()[0], client.getSetting(gStitchLength)) << "the client's own setting, to edit";
    // The client is declared after the fixture and would die before it, so the window and its
    // segment are closed while the client still exists.
    ASSERT_EQ(w->closeWindow(), 1);
    setSelectToolActive(0);
}

// The automatic start/stop and trim/lock commands change the selected
// clients' commands: the ribbon shows the selection again after each
// execute and undo, not what it showed before.
TEST(SettingsRibbon, TheStartStopAndTrimCommandsShowTheSelectionAgain) {
    Windows t;
    PSRibbon* ribbon = t.makeRibbon();
    ASSERT_NE(ribbon, nullptr);
    DozWin* w = t.open("Commands");
    ASSERT_NE(w, nullptr);
    GenericStitchClient client(SCT_Run);
    PSetting length(&gStitchLength, 2.5);
    PList<PSetting*> settings;
    settings.add(&length);
    client.setSettingList(settings);
    auto* path = new PathSeg;
    path->addStitchClient(&client);
    w->getDesign()->addSegment(std::unique_ptr<GenericSegment>(path));
    PList<GenericSegment*> one;
    one.add(path);
    w->setSelection(new PSelection(one), 1);
    setSelectToolActive(1);
    // It carries the same label as the client's setting, so a ribbon that was not refreshed also
    // has one entry for that label; only the address gives it away.
    PSetting stale{&gStitchLength, 9.0};
    struct Made {
        const char* what;
        std::unique_ptr<PCommand> command;
    } made[] = {
        {"start/stop", std::unique_ptr<PCommand>(createAutoStartStopCmd(w, w->getSelection(0), 1))},
        {"trim/lock", std::unique_ptr<PCommand>(
                          createAutoTrimAndLockStitchCmd(w, w->getSelection(0), 0, 0.0, 0, nullptr, nullptr, 0))},
    };
    for (Made& m : made) {
        SCOPED_TRACE(m.what);
        // The first pass executes the command and the second undoes that same command, so the two
        // commands give four checks.
        for (int undoing = 0; undoing < 2; ++undoing) {
            PList<PSetting*> before;
            before.add(&stale);
            // The stale setting is put back before each pass, otherwise the undo could pass on
            // what the execute had shown.
            ribbon->clearAndReplaceWith(before, w);
            if (undoing)
                m.command->undo();
            else
                m.command->execute();
            ASSERT_EQ(ribbon->getSettingBag().length(), 1);
            EXPECT_EQ(ribbon->getSettingBag()[0], client.getSetting(gStitchLength));
        }
    }
    ASSERT_EQ(w->closeWindow(), 1);
    setSelectToolActive(0);
}

TEST(SettingsRibbon, ALoadedDesignIsShownAtOnce) {
    Windows t;
    PSRibbon* ribbon = t.makeRibbon();
    ASSERT_NE(ribbon, nullptr);
    DozWin* w = t.open("Loaded");
    ASSERT_NE(w, nullptr);
    TempDir dir;
    const PString path(dir.file("saved.tvx"));
    // Saving first gives the load a valid file to read.
    ASSERT_EQ(w->save(path), 0);
    PSetting shownBefore{&kShown, 0.0}, punchSetting{&kShown, 2.0};
    Tool punch(&punchSetting);
    // With a punch tool active, a refreshed ribbon must show that tool's setting, which sets it
    // apart from shownBefore.
    outlineSeams().activePunchTool = [&]() -> PTool* { return &punch; };
    PList<PSetting*> before;
    before.add(&shownBefore);
    ribbon->clearAndReplaceWith(before, w);
    // No refresh is asked for here; the load itself has to bring the ribbon up to date.
    ASSERT_EQ(w->loadDesignFile(path), 0);
    std::vector<PSetting*> shown;
    for (PSetting* setting : ribbon->getSettingBag()) shown.push_back(setting);
    EXPECT_EQ(shown, std::vector<PSetting*>{&punchSetting}) << "the ribbon still showed what it held before the load";
    // The function refers to the local punch tool, so it is taken out before that tool goes out of
    // scope.
    outlineSeams().activePunchTool = nullptr;
    ASSERT_EQ(w->closeWindow(), 1);
}

}  // namespace
