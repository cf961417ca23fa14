/*
 * Machines, work areas and laser bridges are imported or added, saved as text and read back into a
 * second context, which must hold the same data. A context has to be given its file name by
 * initSEITContext before anything is saved, and the second one loads through the same call. Import
 * adds to what is there and answers how many entries it took, so lines that cannot be used lower
 * the count without stopping the rest. Each test works in its own temporary folder.
 */
#include "fosmere/PSEITContext.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SEITContext, ImportSaveAndReadBack) {
    TempDir temp;
    const fs::path& dir = temp.path;
    {
        // The inner block closes the stream, so the whole text is on disk before the import opens
        // it.
        std::ofstream smd(dir / "laser.smd");
        smd << "machine;Cutter 1;600;400\narea;7;Small;200;100\narea;9;Large;600;400\nnonsense\nmachine;Cutter 1;1;1\n";
    }
    PSEITContext c;
    c.initSEITContext((dir / "seit.txt").string().c_str(), 0);
    EXPECT_EQ(c.getWorkareaDefaultIdx(), -1);
    // Five lines give one machine and two areas; the nonsense line is passed over.
    EXPECT_EQ(c.importSMDFile((dir / "laser.smd").string().c_str()), 3);  // the duplicate machine is not added
    // A file that cannot be opened answers -1, distinct from 0 for one with nothing to add.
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
    // There is a single bridge, so index 3 is out of range and nothing is removed.
    EXPECT_EQ(back.removeLaserBridge(3), 0);
}

TEST(SEITContext, AWorkAreasDisplayWidthIsReadCheckedAndKept) {
    TempDir temp;
    const fs::path& dir = temp.path;
    {
        std::ofstream smd(dir / "areas.smd");
        smd << "area;1;Plain;200;100\n"
               "area;2;Wide;200;100;4.5\n"
               "area;3;Negative;200;100;-2\n"
               "area;4;Huge;200;100;1e9\n"
               "area;5;Word;200;100;wide\n"
               "area;6;Too many;200;100;2;7\n";
    }
    PSEITContext c;
    c.initSEITContext((dir / "seit.txt").string().c_str(), 0);
    // A bad width costs an area only its width, which becomes 0, but a field too many costs the
    // whole line: six lines give five areas.
    EXPECT_EQ(c.importSMDFile((dir / "areas.smd").string().c_str()), 5);
    const float expected[] = {0, 4.5f, 0, 0, 0};
    ASSERT_EQ(c.getSEITWorkAreasTable().length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.getSEITWorkAreasTable()[i].displayWidth, expected[i]) << i;
    ASSERT_EQ(c.saveSEITContext(), 1);

    // An area without a width of its own keeps its five-field line, so
    // that the file reads as it did.
    std::ifstream saved(dir / "seit.txt");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("area;1;Plain;200;100\n"), std::string::npos);
    EXPECT_NE(text.find("area;2;Wide;200;100;4.5\n"), std::string::npos);
    PSEITContext back;
    back.initSEITContext((dir / "seit.txt").string().c_str(), 0);
    ASSERT_EQ(back.getSEITWorkAreasTable().length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(back.getSEITWorkAreasTable()[i].displayWidth, expected[i]) << i;
}
