#include "fosmere/PSEITContext.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SEITContext, ImportSaveAndReadBack) {
    TempDir temp;
    const fs::path& dir = temp.path;
    {
        std::ofstream smd(dir / "laser.smd");
        smd << "machine;Cutter 1;600;400\narea;7;Small;200;100\narea;9;Large;600;400\nnonsense\nmachine;Cutter 1;1;1\n";
    }
    PSEITContext c;
    c.initSEITContext((dir / "seit.txt").string().c_str(), 0);
    EXPECT_EQ(c.getWorkareaDefaultIdx(), -1);
    EXPECT_EQ(c.importSMDFile((dir / "laser.smd").string().c_str()), 3);  // the duplicate machine is not added
    EXPECT_EQ(c.importSMDFile((dir / "missing.smd").string().c_str()), -1);
    c.addLaserBridge(LaserBridge{1.5, 20});
    c.setWorkareaDefaultIdx(1);
    ASSERT_EQ(c.saveSEITContext(), 1);

    PSEITContext back;
    back.initSEITContext((dir / "seit.txt").string().c_str(), 0);
    EXPECT_EQ(back.getSEITMachinesTable(), c.getSEITMachinesTable());
    EXPECT_EQ(back.getWorkareasID(), c.getWorkareasID());
    EXPECT_EQ(back.getWorkareaDefaultIdx(), 1);
    EXPECT_EQ(back.getLaserBridges().length(), 1);
    EXPECT_EQ(back.removeMachine("Cutter 1"), 1);
    EXPECT_EQ(back.removeMachine("Cutter 1"), 0);
    EXPECT_EQ(back.removeLaserBridge(3), 0);
}
