// The progress texts of a transfer and the hand-over of a sent file.
#include "BroskelFixture.h"
#include "broskel/SendToMachine.h"
#include "testing/corvane/RecordingDeviceBackEnd.h"
#include "win32/module.h"

namespace {

class SendTest : public BroskelTest {
protected:
    SendTest() { EXPECT_EQ(InitBroskel(), 1); }
};

TEST_F(SendTest, SizesTurnToMegabytesAboveOneThousandAndTwentyFourKilobytes) {
    struct Case {
        uint32_t sent, total;
        const char* text;
        int percent;
    } cases[] = {
        {30 * 1024, 300 * 1024, "(30.0 KB of 300.0 KB copied.)", 10},
        {1023, 2047, "(0.0 KB of 1.0 KB copied.)", 49},
        {512 * 1024, 1024 * 1024, "(512.0 KB of 1024.0 KB copied.)", 50},
        {512 * 1024, 1025 * 1024, "(0.5 MB of 1.0 MB copied.)", 49},
        {50u << 20, 100u << 20, "(50.0 MB of 100.0 MB copied.)", 50},
        {99u << 20, 100u << 20, "(99.0 MB of 100.0 MB copied.)", 99},
        {4000000000u, 4000000000u, "(3814.7 MB of 3814.7 MB copied.)", 100},
        {0, 0, "(0.0 KB of 0.0 KB copied.)", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressSizeText(c.sent, c.total), PString(c.text)) << c.sent;
        EXPECT_EQ(progressPercent(c.sent, c.total), c.percent) << c.sent;
    }
}

TEST_F(SendTest, RemainingTimes) {
    struct Case {
        uint32_t seconds;
        const char* text;
    } cases[] = {{75, "01 min 15 sec"}, {3700, "01 hours 01 minutes"}, {5, "05 sec"}, {0, "00 sec"}};
    for (const Case& c : cases) EXPECT_EQ(remainingTimeText(c.seconds), PString(c.text)) << c.seconds;
    EXPECT_EQ(remainingSeconds(50u << 20, 100u << 20, 60), 60u);  // no overflow at 100 MB
    EXPECT_EQ(remainingSeconds(0, 100, 60), 0u);
}

TEST_F(SendTest, TheSentFileIsHandedToTheClientBesideTheProgram) {
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/Brosk1.tmp", "C:\\Designs\\rose.dst", 1), 0);  // none there
    std::filesystem::copy_file(RECORDING_DROSMERE, file("Drosmere.DLL"));
    // Held here as well, so that its record outlives the library's own load.
    HMODULE held = LoadLibrary(file("Drosmere.DLL").c_str());
    ASSERT_NE(held, nullptr);
    auto text = reinterpret_cast<const char* (*)(int)>(GetProcAddress(held, "RecordedSwayText"));
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/Brosk1.tmp", "C:\\Designs\\rose.dst", 1), 7);
    EXPECT_STREQ(text(0), "Shop");
    EXPECT_STREQ(text(1), "/tmp/Brosk1.tmp");
    EXPECT_STREQ(text(2), "rose.BAR");
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/x", "design", 20), 7);
    EXPECT_STREQ(text(5), "design.DST");
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/x", "rose.dst", 33), 87);
    EXPECT_EQ(handOverToMachineManager(CString(std::string(260, 'a')), "/tmp/x", "rose.dst", 1), 87);
    EXPECT_EQ(text(6), nullptr);  // nothing more was handed over
    FreeLibrary(held);
}

TEST_F(SendTest, MachinesAreTheBackEndsNames) {
    CStringList machines;
    machines.AddTail("stale");
    GetMachines(machines);
    EXPECT_EQ(machines.GetCount(), 0);
    RecordingDeviceBackEnd backEnd;
    backEnd.names = {"A", "B"};
    GetMachines(machines);
    EXPECT_EQ(machines.GetCount(), 2);
}

}  // namespace
