// Translating keys through the accelerator table into commands of the main
// window.
#include "kestrow/PAccel.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using namespace apptest;

namespace {
// Feeds key-down events through the application's accelerator translation and checks which
// WM_COMMAND reaches a recording main window. The modifier state is held by the platform rather
// than carried in the event, so a test sets it with press() before it translates. The last test
// leaves the application out: it loads tables from named resources and counts the live ones.
constexpr WORD kSave = 101, kSaveAs = 102, kPlainS = 103, kAppAccelClose = 104, kSecondSave = 105;

class AppAccelerators : public ::testing::Test {
protected:
    void SetUp() override {
        main = new RecordingWindow(&app);
        ASSERT_EQ(app.makeWindow(main), main);
        app.setMainWindow(main);
        app.setAccelerators(&table);
    }
    // The table is declared after the application and so is destroyed first; unhooking it here
    // leaves the application no pointer to a dead table.
    void TearDown() override { app.setAccelerators(nullptr); }
    // All three modifiers are set on each call, up as well as down, so a key held in one case
    // cannot carry over into the next.
    void press(bool alt, bool control, bool shift) {
        platform::automation::setKeyDown(VK_MENU, alt);
        platform::automation::setKeyDown(VK_CONTROL, control);
        platform::automation::setKeyDown(VK_SHIFT, shift);
    }
    static PEvent key(int vk) { return PEvent(nullptr, WM_KEYDOWN, static_cast<WPARAM>(vk), 0); }

    static constexpr ACCEL kEntries[] = {
        {FCONTROL | FVIRTKEY, 'S', kSave},
        {FCONTROL | FSHIFT | FVIRTKEY, 'S', kSaveAs},
        {FVIRTKEY, 'S', kPlainS},
        {FALT | FVIRTKEY, VK_F1 + 3, kAppAccelClose},
        // Without the virtual-key flag: the flag is not consulted, and the
        // earlier Ctrl+S entry wins anyway.
        {FCONTROL, 'S', kSecondSave},
    };
    StartedBaseApp app;
    RecordingWindow* main = nullptr;  // owned by the application
    PAccel table{kEntries, 5};
};

TEST_F(AppAccelerators, TheFirstEntryMatchingKeyAndModifiersSendsItsCommand) {
    struct Case {
        const char* what;
        bool alt, control, shift;
        int vk;
        int command;
    };
    // Modifiers have to match exactly: Ctrl+Shift+S passes over the first entry and sends 102, not
    // 101. Command 0 marks a case where nothing may be sent, and VK_F1 + 3 is F4.
    const Case cases[] = {
        {"Ctrl+S", false, true, false, 'S', kSave},
        {"Ctrl+Shift+S is not Ctrl+S", false, true, true, 'S', kSaveAs},
        {"S", false, false, false, 'S', kPlainS},
        {"Shift+S has no entry", false, false, true, 'S', 0},
        {"Alt+Ctrl+S has no entry", true, true, false, 'S', 0},
        {"Alt+F4", true, false, false, VK_F1 + 3, kAppAccelClose},
        {"F4 alone has no entry", false, false, false, VK_F1 + 3, 0},
        {"another key", false, true, false, 'T', 0},
    };
    for (const auto& c : cases) {
        // The window keeps recording across cases, and the check below expects exactly one event.
        main->events.clear();
        press(c.alt, c.control, c.shift);
        PEvent e = key(c.vk);
        EXPECT_EQ(app.translateAccelerator(e), c.command ? 1 : 0) << c.what;
        if (c.command) {
            ASSERT_EQ(main->events.size(), 1u) << c.what;
            EXPECT_EQ(main->events[0].getMessage(), static_cast<UINT>(WM_COMMAND));
            EXPECT_EQ(main->events[0].getWParam(), static_cast<WPARAM>(c.command)) << c.what;
            EXPECT_EQ(main->events[0].getLParam(), 0);
        } else {
            EXPECT_TRUE(main->events.empty()) << c.what;
        }
    }
}

TEST_F(AppAccelerators, OnlyTheLow16BitsNameTheKey) {
    press(false, true, false);
    // The value is 0x70053; compared in full it would differ from 'S' (0x53) and match no entry.
    PEvent e(nullptr, WM_KEYDOWN, 0x70000 | 'S', 0);
    EXPECT_EQ(app.translateAccelerator(e), 1);
}

TEST_F(AppAccelerators, NothingIsSentWithoutATableOrAMainWindow) {
    press(false, true, false);
    PEvent e = key('S');

    app.setAccelerators(nullptr);
    EXPECT_EQ(app.translateAccelerator(e), 0);

    ACCEL none{0, 0, 0};
    PAccel empty(&none, 0);
    EXPECT_FALSE(empty.isValid());
    app.setAccelerators(&empty);
    EXPECT_EQ(app.translateAccelerator(e), 0);

    app.setAccelerators(&table);
    // The table is valid again and the application still points at the window object, so only the
    // lost window can make the result 0.
    main->destroy();  // the object stays, its window is gone
    EXPECT_EQ(app.translateAccelerator(e), 0);
    app.setMainWindow(nullptr);
    EXPECT_EQ(app.translateAccelerator(e), 0);
    // Deleted last, once the application has let go of the pointer.
    delete main;
}

TEST(AcceleratorTables, LoadedFromTheModulesResourceByName) {
    const ACCEL entries[] = {{FCONTROL | FVIRTKEY, 'N', 57600}, {FCONTROL | FVIRTKEY, 'O', 57601}};
    platform::accel::addResource("TESTACCEL", entries, 2);
    // Counted after the resource is registered, so the comparison at the end covers just the two
    // PAccel objects of the inner scope.
    const int before = platform::accel::liveTables();
    {
        PAccel loaded(nullptr, "testaccel");  // resource names ignore case
        ASSERT_TRUE(loaded.isValid());
        // With no buffer and a count of 0 the call returns the number of entries.
        EXPECT_EQ(CopyAcceleratorTableA(loaded.getHandle(), nullptr, 0), 2);
        // Zeroed, so that the second entry's command still being 0 shows it was not written.
        ACCEL copy[2]{};
        EXPECT_EQ(CopyAcceleratorTableA(loaded.getHandle(), copy, 1), 1);  // no more than asked for
        EXPECT_EQ(copy[0].cmd, 57600);
        EXPECT_EQ(copy[1].cmd, 0);
        PAccel missing(nullptr, "NOSUCHACCEL");
        EXPECT_FALSE(missing.isValid());
        EXPECT_EQ(CopyAcceleratorTableA(missing.getHandle(), copy, 2), 0);
    }
    EXPECT_EQ(platform::accel::liveTables(), before);
}
}  // namespace
