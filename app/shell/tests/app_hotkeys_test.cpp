// The program's system-wide hot keys: registration with the system, the one
// table of the program, and delivery of a pressed key to its window.
#include "kestrow/PHotKey.h"
#include "shell/HotKeys.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using namespace apptest;

namespace {
constexpr UINT kStyleEvent = 1284;
constexpr UINT kEffectEvent = 1287;

class AppHotKeys : public ::testing::Test {
protected:
    RecordingWindow* makeWindow(bool* deleted = nullptr) {
        auto* w = new RecordingWindow(&app, deleted);
        EXPECT_EQ(app.makeWindow(w), w);
        return w;
    }
    // The event the hot-key table would register: it names the window.
    static PEvent styleEvent(PWindowObject* w, WPARAM style) { return PEvent(w, kStyleEvent, style, 0); }
    static PEvent hotKeyMessage(const PHotKeyHandle& key) { return PEvent(nullptr, WM_HOTKEY, key.getId(), 0); }

    StartedBaseApp app;
    const PHotKeyHandle ctrlF5{VK_F1 + 4, PHotKeyHandle::MOD_CONTROL_KEY};
    const PHotKeyHandle altShiftQ{'Q', PHotKeyHandle::MOD_ALT_KEY | PHotKeyHandle::MOD_SHIFT_KEY};
};

TEST_F(AppHotKeys, RegistrationCases) {
    RecordingWindow* w = makeWindow();
    auto* notCreated = new RecordingWindow(&app);  // a window object without its window
    struct Case {
        const char* what;
        PHotKeyHandle key;
        PEvent event;
        int answer;
        int usedAfter;
        bool systemHolds;
    };
    platform::hotkey::claimForOtherProgram(MOD_CONTROL, 'Q');
    const Case cases[] = {
        {"a free key", ctrlF5, styleEvent(w, 7), 0, 1, true},
        {"the same identifier again", ctrlF5, styleEvent(w, 8), 1, 1, true},
        {"an event naming no window", altShiftQ, styleEvent(nullptr, 7), 3, 0, false},
        {"a window object without its window", altShiftQ, styleEvent(notCreated, 7), 3, 0, false},
        {"a key another program holds", PHotKeyHandle('Q', PHotKeyHandle::MOD_CONTROL_KEY), styleEvent(w, 9), 1, 0,
         false},
        {"another free key", altShiftQ, PEvent(w, kEffectEvent, 3, 0), 0, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app.registerHotKey(c.key, c.event), c.answer) << c.what;
        EXPECT_EQ(app.isHotKeyUsed(c.key), c.usedAfter) << c.what;
        EXPECT_EQ(platform::hotkey::isRegistered(w->getHWND(), c.key.getId()), c.systemHolds) << c.what;
    }
    // The same identifier registered twice keeps the first event.
    HotKeyData kept;
    ASSERT_TRUE(gHotKeyTable.find(HashedWord(ctrlF5.getId()), kept));
    EXPECT_EQ(kept.event.getWParam(), 7u);
    EXPECT_EQ(kept.window, w->getHWND());
    EXPECT_EQ(gHotKeyTable.length(), 2);
    delete notCreated;
    delete w;
}

TEST_F(AppHotKeys, UnregisteringRemovesTheEntryAndTheSystemRegistration) {
    RecordingWindow* w = makeWindow();
    ASSERT_EQ(app.registerHotKey(ctrlF5, styleEvent(w, 1)), 0);
    EXPECT_EQ(app.unregisterHotKey(ctrlF5), 0);
    EXPECT_EQ(app.isHotKeyUsed(ctrlF5), 0);
    EXPECT_FALSE(platform::hotkey::isRegistered(w->getHWND(), ctrlF5.getId()));
    EXPECT_EQ(app.unregisterHotKey(ctrlF5), 1);
    // The combination is free again.
    EXPECT_EQ(app.registerHotKey(ctrlF5, styleEvent(w, 2)), 0);
    delete w;
}

TEST_F(AppHotKeys, APressedKeyReachesTheWindowThatRegisteredIt) {
    RecordingWindow* w = makeWindow();
    ASSERT_EQ(app.registerHotKey(ctrlF5, styleEvent(w, 42)), 0);
    ASSERT_EQ(app.registerHotKey(altShiftQ, PEvent(w, kEffectEvent, 5, 0)), 0);

    // Through the system: the key posts WM_HOTKEY to the window, whose
    // handling hands it to the application.
    ASSERT_TRUE(platform::hotkey::press(MOD_CONTROL, VK_F1 + 4));
    platform::automation::pumpMessages();
    ASSERT_EQ(w->events.size(), 1u);
    EXPECT_EQ(w->events[0].getMessage(), kStyleEvent);
    EXPECT_EQ(w->events[0].getWParam(), 42u);

    // Directly, as the window library would.
    PEvent message = hotKeyMessage(altShiftQ);
    EXPECT_EQ(app.processHotKey(message), 1);
    ASSERT_EQ(w->events.size(), 2u);
    EXPECT_EQ(w->events[1].getMessage(), kEffectEvent);
    EXPECT_EQ(w->events[1].getWParam(), 5u);

    // An identifier nobody registered changes nothing.
    PEvent unknown(nullptr, WM_HOTKEY, 0x1234, 0);
    EXPECT_EQ(app.processHotKey(unknown), 1);
    EXPECT_EQ(w->events.size(), 2u);
    delete w;
}

TEST_F(AppHotKeys, AKeyWhoseWindowIsGoneDoesNothing) {
    bool deleted = false;
    RecordingWindow* w = makeWindow(&deleted);
    ASSERT_EQ(app.registerHotKey(ctrlF5, styleEvent(w, 1)), 0);
    delete w;
    ASSERT_TRUE(deleted);
    PEvent message = hotKeyMessage(ctrlF5);
    EXPECT_EQ(app.processHotKey(message), 1);  // no delivery to the deleted object
    EXPECT_FALSE(platform::hotkey::press(MOD_CONTROL, VK_F1 + 4));

    // Unregistering skips the system but still removes the entry.
    EXPECT_EQ(app.unregisterHotKey(ctrlF5), 0);
    EXPECT_EQ(app.isHotKeyUsed(ctrlF5), 0);
}

TEST_F(AppHotKeys, AWindowThatOutlivedItsObjectGetsNothing) {
    // The stored window handle still names a window, but a different object
    // now stands for it: the key is not delivered to the stale object.
    RecordingWindow* w = makeWindow();
    ASSERT_EQ(app.registerHotKey(ctrlF5, styleEvent(w, 1)), 0);
    RecordingWindow other(&app);
    PEvent stale(&other, kStyleEvent, 1, 0);
    HotKeyData* data = gHotKeyTable.lookup(HashedWord(ctrlF5.getId()));
    ASSERT_NE(data, nullptr);
    data->event = stale;
    PEvent message = hotKeyMessage(ctrlF5);
    EXPECT_EQ(app.processHotKey(message), 1);
    EXPECT_TRUE(w->events.empty());
    EXPECT_TRUE(other.events.empty());
    delete w;
}

TEST_F(AppHotKeys, ARegistrationOfAWindowThatIsGoneGivesWayToANewOne) {
    RecordingWindow* first = makeWindow();
    ASSERT_EQ(app.registerHotKey(ctrlF5, styleEvent(first, 1)), 0);
    delete first;
    RecordingWindow* second = makeWindow();
    EXPECT_EQ(app.registerHotKey(ctrlF5, styleEvent(second, 2)), 0);
    ASSERT_TRUE(platform::hotkey::press(MOD_CONTROL, VK_F1 + 4));
    platform::automation::pumpMessages();
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(second->events[0].getWParam(), 2u);
    delete second;
}

TEST(HotKeyTable, IsEmptyAtTheStartOfEveryTest) { EXPECT_EQ(gHotKeyTable.length(), 0); }

TEST(HotKeyTable, KeysShareBucketsByTheirValueModulo211) {
    // 5 and 216 fall into one bucket; both are found, in insertion order.
    PHashTable<int, HashedWord> table;
    EXPECT_EQ(table.insert(1, HashedWord(5)), 0);
    EXPECT_EQ(table.insert(2, HashedWord(216)), 0);
    EXPECT_EQ(table.insert(3, HashedWord(5)), 1);
    int v = 0;
    EXPECT_TRUE(table.find(HashedWord(216), v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(table.find(HashedWord(5), v));
    EXPECT_EQ(v, 1);
}
}  // namespace
